// The dockable bar of buttons that the tool bar and the menu bar are made of: an ordered array
// of owned CExtBarButton objects (bar_button.h) followed by the chevron that lists what does
// not fit (bar_content_expand_button.h), the services the buttons call (lookup by index,
// invalidation, the bar font, the redraw lock, the button whose menu is open) and the
// class-wide menu-tracking state popup menus read and set while a button's menu is open.
//
// Files: tool_control_bar.cpp (buttons, redraw, the open button), tool_control_bar_content.cpp
// (loading, setting and removing buttons), tool_control_bar_layout.cpp (sizes for every dock
// state and the wrapping of rows), tool_control_bar_arrange.cpp (button rectangles, the
// chevron's list, row backgrounds), tool_control_bar_paint.cpp (the client and non-client
// area), tool_control_bar_mouse.cpp (hit tests, hover, clicks, tips), tool_control_bar_keys.cpp
// (keyboard navigation and mnemonics), tool_control_bar_wndproc.cpp (messages and the other
// overrides), tool_control_bar_cmdui.cpp (command update), tool_control_bar_help.cpp (context
// help while a menu is open).
#pragma once

#include <vector>

#include "toolkit/bars/bar_button.h"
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
    kBarParentBackground = 0x08,  // the themes show the parent's background instead of the face
    kBarDropDownHot = 0x10,
    kBarNavigateAcross = 0x20,
    kBarNavigateAlong = 0x40,
    kBarOwnRow = 0x80,  // docked alone in its row; a bit no theme reads
  };

  // Bits of m_layoutFlags.
  enum : BYTE {
    kLayoutWrapped = 0x01,
    kLayoutReentryGuard = 0x02,
    kLayoutDblClkToControlBar = 0x04,
  };
  // The hover timer: polls while a button is hovered, every 100 ms.
  enum : UINT { kHoverTimerId = 9950, kHoverTimerPeriod = 100 };

  // The row rectangles of a tool bar behind a window placed on it, for themes that paint the
  // bar's row backgrounds behind such a window.
  struct RowRectsQuery_t {
    RowRectsQuery_t() = default;
    ~RowRectsQuery_t() { Reset(); }
    RowRectsQuery_t(const RowRectsQuery_t&) = delete;
    RowRectsQuery_t& operator=(const RowRectsQuery_t&) = delete;
    void Reset();
    // Finds the tool bar the window sits on and collects its rows; false when there is none.
    bool CollectForWindow(HWND window);
    // The rows from the bar's client coordinates to the window's client (window) coordinates.
    void MapToClientOf();
    void MapToWindowOf();
    void PaintRows(CDC& dc);

    CArray<RECT, const RECT&> m_rows;
    CArray<int, int> m_rowEnds;
    CExtToolControlBar* m_pBar = nullptr;
    CFrameWnd* m_pFrame = nullptr;
    HWND m_hWndAsking = nullptr;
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
  // Calls the bar hook of every live tool bar; a call from inside a hook does nothing.
  static void BroadcastBarHook();

  // ---- layout (tool_control_bar_layout.cpp) ----
  // Borders and gripper from the theme; false when the theme leaves them to the bar (1, 1, 0, 0
  // borders, grippers 8 and 10).
  virtual bool CalcNcMetrics();

  // ---- buttons ----
  virtual void RemoveAllButtons();
  virtual int GetButtonsCount() const { return static_cast<int>(m_buttons.GetSize()); }
  virtual void RedrawBar();
  // Imports the toolbar resource into the bar window's command profile (each command gets its
  // icon cut from the bitmap, `transparent` being its background) and makes its buttons.
  virtual bool LoadToolBar(UINT resourceId, COLORREF transparent);
  virtual bool InsertButton(int index, UINT cmdId, bool recalc);
  virtual bool InsertButtonObject(int index, CExtBarButton* button, bool recalc);
  virtual bool RemoveButton(int index, bool recalc);
  virtual bool IsButtonShown(CExtBarButton* /*button*/) { return true; }
  virtual bool SetButtons(const UINT* ids, int count);
  virtual CRect GetButtonRect(int index) const;
  // Hands a deferred-position batch to every button's child window; true when done or skipped.
  virtual bool RepositionChildWindows(HDWP* deferred);
  virtual void NotifyButtonsChanged();
  virtual bool UsesLargeIcons() const { return g_bLargeIcons; }
  virtual bool ShowsToolTips() const { return g_bShowToolTips; }
  virtual bool ShowsShortcutInTips() const { return g_bShowShortcutInTips; }
  virtual CExtBarButton* CreateButton(UINT cmdId, DWORD style);
  // The chevron; null in panel mode.
  virtual CExtBarContentExpandButton* CreateContentExpandButton();
  // The per-button colour query: -1.
  virtual COLORREF QueryButtonColor(CExtBarButton* /*button*/) { return static_cast<COLORREF>(-1); }
  // Opens the button's menu now, or posted through g_nMsgTrackButtonMenu; false when it cannot.
  virtual bool TrackButtonMenu(int index, bool selectAny, bool post, bool keyboard);
  // The button a navigation key moves to from `current`; -1 unless bar flags 0x20 or 0x40 allow it.
  virtual int NavigateByKey(UINT vk, int current);
  virtual bool AcceptNavigation(UINT /*vk*/, int /*pass*/, int /*from*/, int /*to*/) { return true; }
  // Empties the array, then adds every navigable button.
  virtual bool GetNavigableButtons(CObArray& buttons);

 private:
  // A candidate NavigateByKey leaves out.
  virtual bool SkipsNavigationTo(CExtBarButton* /*button*/, UINT /*vk*/) { return false; }

 public:
  // Hooks that may consume a button's click, right click, double click and command delivery.
  virtual bool OnButtonClickHook(CExtBarButton* /*button*/, CPoint /*point*/, bool /*down*/) { return false; }
  virtual bool OnButtonRClickHook(CExtBarButton* /*button*/, CPoint /*point*/) { return false; }
  virtual bool OnButtonDblClickHook(CExtBarButton* /*button*/, CPoint /*point*/) { return false; }
  virtual bool OnDeliverCmdHook(CExtBarButton* /*button*/) { return false; }
  virtual bool OnDeliverCmdLateHook(CExtBarButton* /*button*/) { return false; }
  virtual CExtBarButton* GetButton(int index) const;
  virtual void InvalidateButton(int index);
  virtual void UpdateButtonCmdUI(int index);
  // A point with both coordinates >= 0 stays (client coordinates); otherwise the cursor in
  // client coordinates, or (32767, 32767) and false when the cursor is unknown.
  virtual bool ResolveBarPoint(POINT& point);
  // Moves the hover to the button under the point; true when it changed.
  virtual bool UpdateHover(POINT point, bool updateNow);
  virtual bool IsRightToLeft() const { return false; }
  virtual bool InsertsButtonsReversed() const { return false; }
  // Gives every button its rectangle and visibility and fills the chevron's list.
  virtual void ArrangeButtons();

 private:
  // Called after each arrangement.
  virtual void OnArrangeButtonsHook() {}

 public:
  void CalcInsideRect(CRect& rect, BOOL bHorz) const override;
  virtual CSize CalcLayout(DWORD mode, int length);
  virtual CSize CalcSize(bool vertical);
  virtual void SizeToolBar(int length, bool vertical);
  virtual int WrapToColumns(int height);
  virtual int WrapToolBar(int width, int height);
  virtual CSize GetDefaultButtonSize() const { return CSize(23, 22); }
  // The chevron builds its menu mirroring the hidden buttons.
  virtual bool ChevronMirrorsButtons() const { return true; }

 private:
  // Called on every live tool bar by BroadcastBarHook.
  virtual void OnBarHook() {}

 public:
  virtual bool LockRedraw() { return ++m_nRedrawLock != 0; }
  virtual bool UnlockRedraw() { return --m_nRedrawLock == 0; }
  virtual bool IsRedrawLocked() const { return m_nRedrawLock != 0; }
  virtual bool CanRedraw() const { return m_nRedrawLock == 0; }
  virtual void SyncButtonsChildWindows();
  // The bar fills its dock row (the menu bar): never a tool bar of this system.
  virtual bool IsRowFiller() const;
  // Menu buttons take part in command update (the menu bar exempts them).
  virtual bool ExemptsMenuButtonsFromCmdUI() const { return false; }
  // Buttons lay out horizontally whatever the dock side (never in this system's bars).
  virtual bool IsAlwaysHorizontal() const { return false; }
  // Null when wanted is false; else the theme's tool-bar font, else its normal font.
  virtual HFONT GetBarFont(bool vertical, bool wanted, CExtBarButton* button);
  virtual int HitTestButton(POINT client) { return HitTestButtonEx(client, 0, TBBS_SEPARATOR, false); }
  // Hovering a button while another button's menu is open moves the menu to it.
  virtual bool CanHoverSwitchMenu(CExtBarButton* /*button*/) { return true; }
  virtual bool IsMenuBar() const { return false; }

  // ---- non-virtual operations ----
  CExtBarButton* ButtonByIndex(int index) const { return GetButton(index); }
  DWORD GetButtonStyle(int index) const;
  void SetButtonStyle(int index, DWORD style);
  bool IsContentExpandButton(int index) const;
  int FindButtonIndex(const CExtBarButton* button) const;
  bool SetButtonMenu(int index, HMENU menu, bool takeFirstSubMenu, bool owned, bool relayout);
  bool SetButtonAppendMdiWindowList(int index, bool on);
  // The button whose menu is open: pressed with its open mark; -1 takes the old one down.
  void SetMenuOpenButton(int index);
  // The next navigable button from index, wrapping; index itself when none other; -1 without
  // buttons.
  int NextNavigableButton(int index, bool forward, bool skipDisabled) const;
  // The button under a client point among those with every `required` and no `excluded` style
  // bit; with nearest, the nearest one when none contains it.
  int HitTestButtonEx(POINT client, DWORD required, DWORD excluded, bool nearest);
  // The ordinary button whose caption has "&" before ch (upper-cased); -1 when none.
  int FindButtonByMnemonic(WCHAR ch) const;
  // Emits the row background pieces of a themed bar; false when the theme has none.
  bool CollectRowRects(RowRectsQuery_t* query, CDC* dc);
  // True when a screen point lies over the button of this bar whose menu is open (the press
  // that would reopen the menu it closes).
  bool IsOverMenuOpenButton(POINT screen) const;
  CExtBarContentExpandButton* GetContentExpandButton() const { return m_pContentExpandButton; }
  int GetMenuOpenIndex() const { return m_nMenuOpenIndex; }
  int GetCapturedIndex() const { return m_nCapturedIndex; }
  BYTE GetBarFlags() const { return m_barFlags; }
  void PutBarFlag(BYTE bit, bool on) { m_barFlags = static_cast<BYTE>(on ? (m_barFlags | bit) : (m_barFlags & ~bit)); }
  // Where the buttons' commands and updates go: the owner, else the parent window; null when
  // neither exists.
  CWnd* CmdTargetWindow() const;

  // ---- framework and control-bar overrides ----
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  CSize CalcDynamicLayout(int nLength, DWORD nMode) override;
  // A bar shown by a pending show gets its buttons laid out for the place it shows in.
  DWORD RecalcDelayShow(AFX_SIZEPARENTPARAMS* lpLayout) override;
  CSize GetMinimumSize() const override;
  // The smallest size that still shows the chevron and one button along the bar.
  CSize GetMinimumSize(bool horizontal) const;
  OuterDockInfo* GetOuterDockInfo() override { return &m_outerDockInfo; }
  void SetOuterDockInfo(const OuterDockInfo& info) override { m_outerDockInfo.Assign(info); }
  bool SharesRowThickness() const override { return !(m_barFlags & kBarPanelMode); }
  bool WantsOwnRow() const override { return (m_barFlags & kBarOwnRow) != 0; }
  // Dragged with the toolkit's own loop, re-docked at once at every step, never beside a bar.
  bool IsImmediateDockingMode() const override { return true; }
  bool UsesResizableDocking() const override { return false; }
  void RequestFrameRecalcLayout() override;
  void SetBarCursor(const POINT& client) override;
  void ToggleDockedState() override;
  LRESULT HelpHitTestAt(CPoint client) override;
  bool ProcessMouseMove(UINT flags, CPoint client) override;
  void DraggingUpdate(const POINT& cursor, bool noDocking) override { CExtControlBar::DraggingUpdate(cursor, noDocking); }
  void OnAnimationTimerReleased(UINT timerId) override;

 protected:
  void DoPaint(CDC* pDC) override;

  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnCancelMode();
  afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnCaptureChanged(CWnd* pWnd);
  afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
  afx_msg LRESULT OnTrackButtonMenu(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnMenuClosed(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  // ---- members, in order ----
  CExtBarContentExpandButton* m_pContentExpandButton = nullptr;  // the menu bar makes its own

 private:
  CArray<CExtBarButton*, CExtBarButton*> m_buttons;
  BYTE m_barFlags = kBarChevronOffersBarsMenu;
  POINT m_ptLastHover{-32767, -32767};
  OuterDockInfo m_outerDockInfo;
  BYTE m_layoutFlags = 0;
  int m_nMenuOpenIndex = -1;
  int m_nCapturedIndex = -1;
  int m_nHoverIndex = -1;
  int m_nRedrawLock = 0;

  friend struct CExtToolControlBarProbe;  // tool_control_bar_probe.h

  // A double click on an empty part of a docked bar goes to the control bar (new bars copy it).
  static bool g_bDblClkToControlBar;
  // Settings every bar reads: large icons off, tool tips on, shortcuts in tips off.
  static bool g_bLargeIcons;
  static bool g_bShowToolTips;
  static bool g_bShowShortcutInTips;

  // ---- what the paint rules ask of a tool bar (through extpaint::QueryOf) ----
  DWORD PaintQueryBarFlags() override { return m_barFlags; }
  CObject* PaintQueryOpenButton() override;
  bool PaintQueryPanelMode() override { return (m_barFlags & kBarPanelMode) != 0; }
  // The bar's flags (0) and layout flags (1).
  DWORD PaintQueryBarStateWord(int word) override { return word == 0 ? m_barFlags : m_layoutFlags; }
  bool PaintQueryRowPieces(HWND window, std::vector<RECT>& rows, std::vector<int>& rowEnds) override;

  // The open button while a menu draws it joined to itself, else null.
  static CExtBarButton* g_pPaintingOpenButton;
  // The button counts in layout and painting: not hidden, and not a separator right before a
  // hidden button.
  bool IsButtonInLayout(int index) const;
  // The hover timer's tick.
  void OnHoverTimer();
  // Shows the hovered button's tip in the shared tip window; true when the tip changed.
  bool ShowHoverTip();
  // Measures the chevron for the orientation with the bar font; (0, 0) without one.
  CSize MeasureChevron(CDC& dc, bool horizontal);
  // The enter notification of the hovered button at the point; false when the bar window died.
  bool EnterHover(CExtBarButton* button, POINT point);
  // 2 hosted, floating or without a window, 1 docked vertically, 0 otherwise: which of a
  // button's row breaks the layout uses.
  int GetLayoutModeIndex() const;

  static bool g_bBroadcastingBarHook;
};

// The command update of one button: writes the state the update handlers give into the
// button's style word, only when it changes.
class CExtToolControlBar::CExtToolControlBarCmdUI : public CCmdUI {
 public:
  void Enable(BOOL bOn = TRUE) override;
  void SetCheck(int nCheck = 1) override;
  void SetRadio(BOOL bOn = TRUE) override;
  void SetText(LPCTSTR lpszText) override;
};
