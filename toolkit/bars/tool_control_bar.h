// The dockable bar of buttons that the tool bar and the menu bar are made of: an ordered array
// of owned CExtBarButton objects (bar_button.h), the services the buttons call (lookup by index,
// invalidation, the bar font, the redraw lock, the button whose menu is open), the class-wide
// menu-tracking state popup menus read and set while a button's menu is open, and the idle
// command update of the buttons (tool_control_bar_cmdui.cpp). Layout, painting of the whole
// bar, hover tracking and mouse handling grow on it.
#pragma once

#include "toolkit/docking/control_bar.h"

class CExtBarButton;
class CExtBarContentExpandButton;
class CExtPopupBaseWnd;

class CExtToolControlBar : public CExtControlBar {
  DECLARE_DYNCREATE(CExtToolControlBar)

 public:
  class CExtToolControlBarCmdUI;

  // Bits of m_barFlags.
  enum : BYTE {
    kBarChevronOffersBarsMenu = 0x01,
    kBarPanelMode = 0x02,
    kBarRowGradients = 0x04,
    kBarDropDownHot = 0x10,
    kBarNavigateAcross = 0x20,
    kBarNavigateAlong = 0x40,
  };

  CExtToolControlBar();
  ~CExtToolControlBar() override;

  // ---- class-wide state ----
  // True while a button of some bar has its menu open (the menu bar's titles included).
  static bool g_bMenuTracking;
  // The button whose menu is open, or null.
  static CExtBarButton* g_pTrackedButton;
  // The open button menu was opened expanded.
  static bool g_bMenuExpanded;
  // Settings every bar reads: large icons off, tool tips on, shortcuts in tips off.
  static bool g_bLargeIcons;
  static bool g_bShowToolTips;
  static bool g_bShowShortcutInTips;
  static const UINT g_nMsgTrackButtonMenu;
  static const UINT g_nMsgContinueTrackMenu;

  // Closes whatever button menu is open: clears the tracking flag, takes every bar's open
  // button down and asks the root menu to cancel.
  static void CloseAllButtonMenus();
  // Handed to TrackAt with the bar's window handle as cookie: draws the open button joined to
  // the menu, in the menu's DC.
  static bool PaintOpenButtonCallback(UINT cookie, CDC* dc, CExtPopupBaseWnd* popup, const RECT& exclude);
  // The context-help loop run while a button's menu is open in help mode: waits for a click on
  // a bar, a menu command or a system command and answers its help id; -3 when help mode or
  // the windows end, or when the loop already runs.
  static INT_PTR RunContextHelpMenuLoop(CExtToolControlBar* bar, CWnd* helpFrame);
  // The cookie PaintOpenButtonCallback takes for a bar, and back.
  static UINT CookieOf(const CExtToolControlBar* bar);
  static CExtToolControlBar* FromCookie(UINT cookie);

  // ---- buttons ----
  virtual void RemoveAllButtons();
  virtual int GetButtonsCount() const { return static_cast<int>(m_buttons.GetSize()); }
  virtual void RedrawBar();
  virtual bool InsertButton(int index = -1, UINT cmdId = 0, bool recalc = true);
  virtual bool InsertButtonObject(int index, CExtBarButton* button, bool recalc = true);
  virtual bool RemoveButton(int index, bool recalc = true);
  virtual bool IsButtonShown(CExtBarButton* /*button*/) { return true; }
  virtual bool SetButtons(const UINT* ids, int count);
  virtual CRect GetButtonRect(int index) const;
  virtual bool UsesLargeIcons() const { return g_bLargeIcons; }
  virtual bool ShowsToolTips() const { return g_bShowToolTips; }
  virtual bool ShowsShortcutInTips() const { return g_bShowShortcutInTips; }
  virtual CExtBarButton* CreateButton(UINT cmdId, DWORD style);
  // The per-button colour query: -1.
  virtual COLORREF QueryButtonColor(CExtBarButton* /*button*/) { return static_cast<COLORREF>(-1); }
  // Hooks that may consume a button's click, right click, double click and command delivery.
  virtual bool OnButtonClickHook(CExtBarButton* /*button*/, CPoint /*point*/, bool /*down*/) { return false; }
  virtual bool OnButtonRClickHook(CExtBarButton* /*button*/, CPoint /*point*/) { return false; }
  virtual bool OnButtonDblClickHook(CExtBarButton* /*button*/, CPoint /*point*/) { return false; }
  virtual bool OnDeliverCmdHook(CExtBarButton* /*button*/) { return false; }
  virtual bool OnDeliverCmdLateHook(CExtBarButton* /*button*/) { return false; }
  virtual CExtBarButton* GetButton(int index) const;
  virtual void InvalidateButton(int index);
  virtual void UpdateButtonCmdUI(int index);
  virtual bool LockRedraw() { return ++m_nRedrawLock != 0; }
  virtual bool UnlockRedraw() { return --m_nRedrawLock == 0; }
  virtual bool IsRedrawLocked() const { return m_nRedrawLock != 0; }
  virtual bool CanRedraw() const { return m_nRedrawLock == 0; }
  virtual void SyncButtonsChildWindows();
  // Menu buttons take part in command update (the menu bar exempts them).
  virtual bool ExemptsMenuButtonsFromCmdUI() const { return false; }
  // Hovering a button while another button's menu is open moves the menu to it.
  virtual bool CanHoverSwitchMenu(CExtBarButton* /*button*/) { return true; }
  // The chevron builds its menu mirroring the hidden buttons.
  virtual bool ChevronMirrorsButtons() const { return true; }
  // Buttons lay out horizontally whatever the dock side (never in this system's bars).
  virtual bool IsAlwaysHorizontal() const { return false; }
  // Null when wanted is false; else the theme's tool-bar font, else its normal font.
  virtual HFONT GetBarFont(bool vertical, bool wanted, CExtBarButton* button);
  virtual bool IsMenuBar() const { return false; }

  // ---- non-virtual operations ----
  CExtBarButton* ButtonByIndex(int index) const { return GetButton(index); }
  DWORD GetButtonStyle(int index) const;
  void SetButtonStyle(int index, DWORD style);
  bool IsContentExpandButton(int index) const;
  int FindButtonIndex(const CExtBarButton* button) const;
  bool SetButtonMenu(int index, HMENU menu, bool takeFirstSubMenu = true, bool owned = true, bool relayout = true);
  bool SetButtonAppendMdiWindowList(int index, bool on = true);
  // The button whose menu is open: pressed with its open mark; -1 takes the old one down.
  void SetMenuOpenButton(int index);
  int GetMenuOpenIndex() const { return m_nMenuOpenIndex; }
  int GetCapturedIndex() const { return m_nCapturedIndex; }
  BYTE GetBarFlags() const { return m_barFlags; }
  void PutBarFlag(BYTE bit, bool on) { m_barFlags = static_cast<BYTE>(on ? (m_barFlags | bit) : (m_barFlags & ~bit)); }
  // Where the buttons' commands and updates go: the owner, else the parent window; null when
  // neither exists.
  CWnd* CmdTargetWindow() const;

  // ---- framework overrides ----
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

  // ---- what the paint rules ask of a tool bar ----
  DWORD PaintQueryBarFlags() override { return m_barFlags; }
  CObject* PaintQueryOpenButton() override;
  bool PaintQueryPanelMode() override { return (m_barFlags & kBarPanelMode) != 0; }

 protected:
  // ---- members, in order ----
  CExtBarContentExpandButton* m_pContentExpandButton = nullptr;
  CArray<CExtBarButton*, CExtBarButton*> m_buttons;
  BYTE m_barFlags = kBarChevronOffersBarsMenu;
  POINT m_ptLastHover{-32767, -32767};
  BYTE m_layoutFlags = 0;
  int m_nMenuOpenIndex = -1;
  int m_nCapturedIndex = -1;
  int m_nHoverIndex = -1;
  int m_nRedrawLock = 0;

};

// The command update of one button: writes the state the update handlers give into the
// button's style word, only when it changes.
class CExtToolControlBar::CExtToolControlBarCmdUI : public CCmdUI {
 public:
  void Enable(BOOL bOn = TRUE) override;
  void SetCheck(int nCheck = 1) override;
  void SetRadio(BOOL bOn = TRUE) override;
  void SetText(LPCTSTR lpszText) override;

 private:
  CExtToolControlBar* Bar() const { return static_cast<CExtToolControlBar*>(m_pOther); }
};
