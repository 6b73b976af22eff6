// The dockable bar of menu titles that replaces a frame's native menu. It takes the frame's menu
// (or a menu resource) and makes one tool-bar button per top-level item whose drop-down is the
// item's sub-menu; it hooks the frame, its top-level ancestor, the MDI client and the active MDI
// child to follow menu changes and to drive its keyboard access (Alt, mnemonics, arrows between
// titles, Alt+Space and Alt+minus); system menus are shown as themed popup menus.
// Files: menu_control_bar.cpp (creation, menu loading, titles), menu_control_bar_keys.cpp
// (TranslateFrameMessage), menu_control_bar_hook.cpp (the hooked windows' messages and the
// arrows between open menus), menu_control_bar_sysmenu.cpp (system menus), menu_control_bar_mdi.cpp
// (MDI awareness), menu_control_bar_mdi_buttons.cpp (the document buttons of a maximized child).
#pragma once

#include "toolkit/bars/tool_control_bar.h"
#include "toolkit/foundation/hook_chains.h"

class CExtBarMdiRightButton;
class CExtPopupMenuWnd;

class CExtMenuControlBar : public CExtToolControlBar, public CExtHookSink {
  DECLARE_DYNCREATE(CExtMenuControlBar)

 public:
  CExtMenuControlBar();
  ~CExtMenuControlBar() override;

  // Sent to the dock-site frame (or the parent) before a system menu is shown: WPARAM the filled
  // CExtPopupMenuWnd*, LPARAM the CWnd* whose system menu it is.
  static const UINT g_nMsgPrepareSystemMenu;

  static bool IsUsableCommandId(UINT id) { return static_cast<int>(id) > 0; }

  // ---- added operations ----
  // The caption parts of the MDI right button (defined in bar_mdi_right_button.h).
  struct MdiRightButtonLayout_t;
  virtual void GetMdiRightButtonLayout(MdiRightButtonLayout_t& layout, CExtBarMdiRightButton* button,
                                       bool horizontal);
  virtual bool IsKeyboardMode() const { return m_keyboardMode != 0; }
  virtual void SetKeyboardModeBit(bool on) { m_keyboardMode = on ? 1 : 0; }
  virtual int GetHotIndex() const { return m_hotIndex; }
  virtual void SetHotIndex(int index) { m_hotIndex = index; }
  virtual void UpdateHotTracking(bool redraw);
  virtual void LeaveKeyboardMode(bool redraw);
  virtual bool IsMdiMode() const { return m_mdiMode != 0; }
  virtual bool UpdateMenuBar(bool relayout);
  virtual CMenu* GetMenu();
  virtual HWND GetActiveMdiChild(BOOL* maximized);
  virtual bool SyncMdiButtons(bool relayout);
  virtual void RehookActiveMdiChild();
  virtual bool TrackSystemMenu(CWnd* window, POINT* point, bool selectAny, RECT* exclude, int flags, bool owned);
  virtual bool HookMdiClient(HWND client);
  virtual ACCEL* GetHelpAccelerator() { return nullptr; }
  virtual void DeferRehook();
  virtual void DeferRebuild();
  virtual void SetMdiWindowMenuName(LPCWSTR name);
  virtual bool LoadMenuBar(UINT menuId);
  virtual bool TranslateFrameMessage(MSG* msg);
  virtual bool TrackFrameSystemMenu(POINT* point, bool selectAny);
  virtual bool TrackMdiChildSystemMenu(POINT* point, bool selectAny);
  virtual void RemoveFrameMenu();
  virtual bool IgnoresFrameActivity() const { return m_ignoreFrameActivity != 0; }
  virtual bool UsesMdiDocumentButtons() const { return true; }

  // ---- overrides ----
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void RequestFrameRecalcLayout() override;
  // The menu bar always keeps a row of its own.
  bool WantsOwnRow() const override { return true; }
  void ShowTrackingStatusText() override;
  bool RestoreIdleStatusText(const InternalDraggingState_t* shown, const InternalDraggingState_t* next,
                             bool cancel) override;
  bool ProcessMouseMove(UINT flags, CPoint client) override;
  CExtBarContentExpandButton* CreateContentExpandButton() override;
  bool TrackButtonMenu(int index, bool selectAny, bool post, bool keyboard) override;
  bool IsRightToLeft() const override;
  bool InsertsButtonsReversed() const override { return IsRightToLeft(); }
  void ArrangeButtons() override;
  CSize GetDefaultButtonSize() const override;
  bool IsRowFiller() const override;
  bool IsMenuBar() const override { return true; }
  bool FilterMessage(LRESULT& result, HWND hWnd, UINT message, WPARAM& wParam, LPARAM& lParam) override;

 protected:
  void PreSubclassWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  friend struct MenuControlBarProbe;  // menu_control_bar_probe.h
  friend class CExtBarMdiDocButton;  // records whether the system menu it opens for the bar showed

  // Alt was combined with another key (or a menu command came while Alt was down): the next
  // Alt release does nothing. Shared by all menu bars of the thread.
  static bool g_altUsed;
  // A keypad key came with the Alt context bit outside keyboard mode: the next key is let
  // through once.
  static bool g_keypadWithAlt;

  // The index of the MDI right button (last, or before a trailing chevron); -1 when none.
  int FindMdiRightButtonIndex() const;
  // Moves a shown MDI right button to the far end of the bar (menu_control_bar_mdi_buttons.cpp).
  void AlignMdiRightButton();
  // The first button is the MDI document button.
  bool HasMdiDocButton() const;
  // SetWindowPos flags of a frame change alone: no move, size, z-order or activation.
  static constexpr UINT kSwpFrameChangedOnly =
      SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_NOOWNERZORDER;

  // The tool bar's own TrackButtonMenu, skipping this class's posting.
  bool TrackTitleMenu(int index, bool selectAny, bool keyboard) {
    return CExtToolControlBar::TrackButtonMenu(index, selectAny, false, keyboard);
  }
  void EnterKeyboardMode();
  // The window that must be enabled for keys to count: the dock-site frame, or in a dialog the
  // owner or parent.
  CWnd* KeyTargetWindow() const;
  // The frame's first ancestor without WS_CHILD.
  HWND TopLevelFrameWindow() const;
  // The MDI client of the frame: the MDI frame's own, else the class-name search.
  HWND FindMdiClient() const;
  void OnCreateHooks();
  void OnTrackTitleMessage(WPARAM wParam, LPARAM lParam);
  void CancelModeOfFocus();
  int FirstNavigableTitle();
  // The frame hook's parts (menu_control_bar_hook.cpp).
  bool FilterFrameMessage(LRESULT& result, HWND hWnd, UINT message, WPARAM& wParam, LPARAM& lParam);
  bool FilterChildMessage(LRESULT& result, HWND hWnd, UINT message, WPARAM& wParam, LPARAM& lParam);
  bool FilterClientMessage(LRESULT& result, HWND hWnd, UINT message, WPARAM& wParam, LPARAM& lParam);
  bool OnFramePopupNavigation(bool next);
  void EndFrameActivity(bool childWindow);
  // A key TranslateFrameMessage passes on while the bar is in keyboard mode: moves the hot
  // button or opens, runs or leaves it.
  bool NavigateKeyboardMode(UINT key, bool keyUp);
  // A mnemonic found in this bar or in another tool bar of the frame.
  bool OpenByMnemonic(WCHAR ch);
  bool InPrintPreview();
  // The drop-down combo box that has the focus (or whose child has it) with its list shown.
  static HWND DroppedComboOfFocus();

  // ---- members, in order ----
  UINT m_mdiCmdId = 0;
  HWND m_hookedChild = nullptr;
  CString m_windowMenuName;
  BYTE m_keyboardMode : 1;
  BYTE m_barMenuOpen : 1;
  int m_hotIndex = -1;
  int m_shownHotIndex = -1;
  CMenu m_frameMenu;
  CMenu m_documentMenu;
  // ---- options, after the menus ----
  BYTE m_createMissingCommands : 1;
  BYTE m_mdiMode : 1;
  BYTE m_fillRow : 1;
  BYTE m_postTrackMessage : 1;
  BYTE m_rehookPending : 1;
  BYTE m_rebuildPending : 1;
  BYTE m_openWithoutCursor : 1;
  BYTE m_systemMenuTracking : 1;
  BYTE m_childSystemMenuTracking : 1;
  BYTE m_classicDocumentButton : 1;
  BYTE m_altKeypadEntry : 1;
  BYTE m_ignoreFrameActivity : 1;

  // The command update of the tool bar leaves the title buttons alone (it asks the tool bar).
  bool ExemptsMenuButtonsFromCmdUI() const override { return true; }
};
