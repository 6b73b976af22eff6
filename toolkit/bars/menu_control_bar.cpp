// The menu bar's creation and destruction, its titles built from the menu, the menu sources, the
// deferred re-hook and rebuild, keyboard-mode marking of the hot title, and the tool-bar
// operations it answers differently (posting the track message, sizes, row filling, mouse).
#include "toolkit/bars/menu_control_bar.h"

#include "toolkit/bars/bar_button.h"
#include "toolkit/bars/bar_content_expand_button.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/foundation/cmd_item.h"
#include "toolkit/foundation/cmd_manager.h"
#include "toolkit/foundation/resource_manager.h"

IMPLEMENT_DYNCREATE(CExtMenuControlBar, CExtToolControlBar)

const UINT CExtMenuControlBar::g_nMsgPrepareSystemMenu =
    ::RegisterWindowMessageW(L"CExtMenuControlBar::g_nMsgPrepareSystemMenu");
bool CExtMenuControlBar::g_altUsed = false;
bool CExtMenuControlBar::g_keypadWithAlt = false;

namespace {
// Rehook and rebuild start no timer: DeferRehook and DeferRebuild post WM_TIMER with these ids, so
// the work runs from the queue after the current message. The MDI client search uses a real timer.
constexpr UINT kTimerRehook = 13;
constexpr UINT kTimerRebuild = 14;
constexpr UINT kTimerFindMdiClient = 15;
constexpr UINT kFindMdiClientDelay = 10;
constexpr int kTitleTextLength = 1024;
constexpr UINT kMenuItemMask = MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_CHECKMARKS | MIIM_TYPE | MIIM_DATA;

// Blanks trimmed at both ends and every '&' removed, until no '&' is left; the blanks a removed
// '&' uncovers ("& Window") are trimmed too, so that the name matches its title.
CString PlainTitle(CString text) {
  // Remove takes out all '&' in one pass, so "&File" becomes "File" and a doubled "A&&B" becomes
  // "AB".
  do {
    text.Trim();
    text.Remove(L'&');
  } while (text.Find(L'&') >= 0);
  text.Trim();
  return text;
}
}  // namespace

// The row-fill and post flags start set, so by default the bar gets no content-expand button and
// TrackButtonMenu posts its message instead of sending it.
CExtMenuControlBar::CExtMenuControlBar()
    : CExtHookSink(true),
      m_keyboardMode(0),
      m_barMenuOpen(0),
      m_createMissingCommands(0),
      m_mdiMode(0),
      m_fillRow(1),
      m_postTrackMessage(1),
      m_rehookPending(0),
      m_rebuildPending(0),
      m_openWithoutCursor(1),
      m_systemMenuTracking(1),
      m_childSystemMenuTracking(1),
      m_classicDocumentButton(1),
      m_altKeypadEntry(0),
      m_ignoreFrameActivity(0) {}

CExtMenuControlBar::~CExtMenuControlBar() {
  // The titles hold submenu handles taken from the two menus, so they go before the menus are
  // destroyed.
  RemoveAllButtons();
  // Runs from the end so that removing an entry does not shift one not yet looked at.
  for (INT_PTR i = g_arrAllControlBars.GetSize() - 1; i >= 0; --i)
    if (g_arrAllControlBars[i] == this) g_arrAllControlBars.RemoveAt(i);
  m_frameMenu.DestroyMenu();
  m_documentMenu.DestroyMenu();
  m_windowMenuName.Empty();
}

// ---- the window ----

void CExtMenuControlBar::PreSubclassWindow() {
  // The base call comes first because subclassing is what may mark the bar as hosted. Recording
  // the parent in m_hookedChild keeps OnCreateHooks from attaching to the same window a second
  // time.
  CExtToolControlBar::PreSubclassWindow();
  m_altKeypadEntry = 0;
  if (IsHosted() && m_hookedChild == nullptr) {
    m_hookedChild = ::GetParent(m_hWnd);
    if (m_hookedChild != nullptr) SetWindowAttachment(m_hookedChild, false, false);
  }
}

BOOL CExtMenuControlBar::PreTranslateMessage(MSG* pMsg) {
  if (IsHosted() && TranslateFrameMessage(pMsg)) return TRUE;
  return CExtToolControlBar::PreTranslateMessage(pMsg);
}

HWND CExtMenuControlBar::TopLevelFrameWindow() const {
  CWnd* top = GetFirstNonChildAncestor(m_pDockSite);
  return top != nullptr ? top->GetSafeHwnd() : nullptr;
}

// Runs once the base has created the window. A bar without a frame hooks its parent and is done; a
// bar in a frame takes over the frame's menu, then hooks the frame, a separate top-level window if
// there is one, and the MDI client. A failed attachment ends the sequence.
void CExtMenuControlBar::OnCreateHooks() {
  // A bar outside a frame works for its parent window, as in a dialog. Subclassing marks only
  // a bar whose parent is neither a frame nor a control bar, so the mark is set here as well.
  if (m_pDockSite == nullptr) {
    m_nBarFlags |= BarHosted;
    HWND parent = ::GetParent(m_hWnd);
    if (m_hookedChild == nullptr && parent != nullptr) {
      m_hookedChild = parent;
      SetWindowAttachment(parent, false, false);
    }
    return;
  }
  CFrameWnd* frame = m_pDockSite;
  // Known before the titles are built, so that the window-menu title gets its list at once.
  if (frame->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd))) m_mdiMode = 1;
  // The frame's menu becomes the titles.
  if (!(frame->GetStyle() & WS_CHILD)) {
    // Reached for non-child frames because GetMenu has no defined result for a child window.
    if (HMENU menu = ::GetMenu(frame->m_hWnd)) {
      // Attached before UpdateMenuBar, which reads its titles through m_frameMenu. Taking the menu
      // off the frame afterwards does not destroy it, so the handle stays valid and the destructor
      // disposes of it.
      m_frameMenu.Attach(menu);
      UpdateMenuBar(false);
      ::SetMenu(frame->m_hWnd, nullptr);
    }
  }
  if (!SetWindowAttachment(frame->m_hWnd, false, false)) return;
  HWND top = TopLevelFrameWindow();
  if (top != nullptr && top != frame->m_hWnd && !SetWindowAttachment(top, false, false)) return;
  if (m_mdiMode) {
    // The client window may not exist yet while the bar is being created; the timer makes one more
    // attempt shortly after.
    if (HWND client = FindMdiClient()) HookMdiClient(client);
    else SetTimer(kTimerFindMdiClient, kFindMdiClientDelay, nullptr);
  }
}

LRESULT CExtMenuControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const LRESULT result = CExtToolControlBar::WindowProc(message, wParam, lParam);
      // A result of -1 means creation failed, and then nothing must be hooked.
      if (result != -1) OnCreateHooks();
      return result;
    }
    case WM_DESTROY: {
      // The profile name is looked up through the window handle, so the command has to be dropped
      // while the window still exists.
      if (m_mdiCmdId != 0) {
        if (LPCTSTR profile = g_CommandManagerHolder->LookupWindowProfileName(m_hWnd))
          g_CommandManagerHolder->DropCommand(profile, m_mdiCmdId, nullptr);
        m_mdiCmdId = 0;
      }
      DetachFromAllWindows();
      break;
    }
    case WM_TIMER: {
      AFX_MANAGE_STATE(AfxGetModuleState());
      if (wParam == kTimerRehook) {
        KillTimer(kTimerRehook);
        // A cleared flag means a rebuild has taken over this request, and the message then does
        // nothing. The flag is cleared before the work so that a request made during it can post
        // again.
        if (m_rehookPending) {
          m_rehookPending = 0;
          RehookActiveMdiChild();
        }
        return 0;
      }
      if (wParam == kTimerRebuild) {
        KillTimer(kTimerRebuild);
        if (m_rebuildPending) {
          m_rebuildPending = 0;
          // In MDI mode this also rehooks the active child, which is why a pending rebuild
          // replaces a pending rehook.
          UpdateMenuBar(true);
        }
        return 0;
      }
      if (wParam == kTimerFindMdiClient) {
        KillTimer(kTimerFindMdiClient);
        if (HWND client = FindMdiClient()) HookMdiClient(client);
        return 0;
      }
      break;
    }
    case WM_LBUTTONDOWN: {
      // A press on the title whose menu is already open is swallowed, so the base class does not
      // act on it; in keyboard mode it goes through as usual.
      const int open = GetMenuOpenIndex();
      if (!IsKeyboardMode() && open >= 0 &&
          HitTestButton(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}) == open)
        return 0;
      break;
    }
    case WM_LBUTTONUP: {
      if (!IsKeyboardMode()) break;
      // Keyboard mode ends before the base handles the release. That handling may destroy the
      // window, hence the test before Invalidate.
      LeaveKeyboardMode(false);
      const LRESULT result = CExtToolControlBar::WindowProc(message, wParam, lParam);
      if (::IsWindow(m_hWnd)) Invalidate();
      return result;
    }
    default:
      // The message number comes from RegisterWindowMessage at run time and so cannot be a case
      // label.
      if (message == g_nMsgTrackButtonMenu) {
        OnTrackTitleMessage(wParam, lParam);
        return 0;
      }
      break;
  }
  return CExtToolControlBar::WindowProc(message, wParam, lParam);
}

// ---- titles ----

CMenu* CExtMenuControlBar::GetMenu() {
  // A document menu takes precedence over the frame's own. With neither, UpdateMenuBar builds a
  // bar without menu titles.
  if (m_documentMenu.GetSafeHmenu() != nullptr) return &m_documentMenu;
  if (m_frameMenu.GetSafeHmenu() != nullptr) return &m_frameMenu;
  return nullptr;
}

// Stored in the same plain form the titles are compared in, so "&Window" matches "Window". A null
// name becomes empty, which switches the window-list match off.
void CExtMenuControlBar::SetMdiWindowMenuName(LPCWSTR name) { m_windowMenuName = PlainTitle(name != nullptr ? name : L""); }

// Throws all buttons away and builds them anew from the menu GetMenu picks, then adds the expand
// button and the MDI buttons and lays out the frame if asked. A failure returns false on the spot,
// with the titles inserted so far left in the bar.
bool CExtMenuControlBar::UpdateMenuBar(bool relayout) {
  RemoveAllButtons();
  LPCTSTR profile = m_hWnd != nullptr ? g_CommandManagerHolder->LookupWindowProfileName(m_hWnd) : nullptr;
  // Placeholder commands made for the previous titles go once their buttons are gone; otherwise
  // they would pile up with each rebuild.
  if (profile != nullptr) g_CommandManagerHolder->DropCommandsByFlags(profile, CExtCmdItem::kMenuBarPlaceholder, 0, false, false);
  if (CMenu* menu = GetMenu()) {
    const int count = ::GetMenuItemCount(menu->m_hMenu);
    const bool reversed = IsRightToLeft();
    for (int i = 0; i < count; ++i) {
      wchar_t text[kTitleTextLength] = {};
      MENUITEMINFOW info{};
      info.cbSize = sizeof(info);
      info.fMask = kMenuItemMask;
      info.dwTypeData = text;
      // GetMenuItemInfo overwrites this with the text length, so the structure is set up afresh
      // for each item.
      info.cch = kTitleTextLength;
      if (!::GetMenuItemInfoW(menu->m_hMenu, i, TRUE, &info)) return false;
      // Inserting at 0 turns the order round: File, Edit, View ends up as View, Edit, File from
      // left to right. -1 appends.
      const int at = reversed ? 0 : -1;
      // No submenu and no id marks a separator, inserted as a button with command 0.
      if (info.hSubMenu == nullptr && info.wID == 0) {
        if (!InsertButton(at, 0, false)) return false;
        continue;
      }
      // Submenu titles are not looked up; they get a new placeholder command in each build. Plain
      // items use the command registered under their id.
      CExtCmdItem* item = profile != nullptr && info.hSubMenu == nullptr ? g_CommandManagerHolder->FindCommand(profile, info.wID)
                                                                        : nullptr;
      if (item == nullptr) {
        // A plain item without a command is left out unless commands are made for it.
        if (info.hSubMenu == nullptr && !m_createMissingCommands) continue;
        if (profile == nullptr) return false;
        item = g_CommandManagerHolder->NewCommand(profile, 0);
        if (item == nullptr) return false;
        item->SetMenuBarPlaceholder(true);
        item->SetBasic(true);
        if (info.hSubMenu == nullptr) item->Enable(true);
      }
      // The menu's text fills gaps only, so a caption the command already has is kept.
      if (item->m_strToolBarText.IsEmpty()) item->m_strToolBarText = text;
      if (item->m_strMenuText.IsEmpty()) item->m_strMenuText = text;
      const bool windowMenu = m_mdiMode && !m_windowMenuName.IsEmpty() && PlainTitle(text) == m_windowMenuName;
      if (!InsertButton(at, item->m_nCommandId, false)) return false;
      // The place the new button has just taken: the front when reversed, otherwise the end.
      const int index = reversed ? 0 : GetButtonsCount() - 1;
      if (info.hSubMenu != nullptr) SetButtonMenu(index, info.hSubMenu, false, false, false);
      if (windowMenu) SetButtonAppendMdiWindowList(index, true);
    }
  }
  if (CExtBarContentExpandButton* chevron = CreateContentExpandButton()) {
    InsertButtonObject(-1, chevron, false);
    m_pContentExpandButton = chevron;
  }
  if (m_mdiMode) {
    // With an in-place active item in the frame the MDI buttons are left alone. When
    // SyncMdiButtons returns true, the layout is redone even if the caller passed false.
    if (!CExtControlBar::FrameHasInPlaceActiveItem(m_pDockSite) && SyncMdiButtons(false)) relayout = true;
    RehookActiveMdiChild();
  }
  if (relayout && m_pDockSite != nullptr && m_hWnd != nullptr) {
    if (CFrameWnd* parentFrame = GetParentFrame()) {
      parentFrame->RecalcLayout();
      if (IsFloating())
        parentFrame->SetWindowPos(nullptr, 0, 0, 0, 0, kSwpFrameChangedOnly);
    }
    Invalidate();
    RequestFrameRecalcLayout();
    UpdateWindow();
  }
  return true;
}

bool CExtMenuControlBar::LoadMenuBar(UINT menuId) {
  // Both menus are dropped, since a document menu left behind would win in GetMenu over the one
  // loaded here.
  m_frameMenu.DestroyMenu();
  m_documentMenu.DestroyMenu();
  if (m_pDockSite != nullptr && m_hWnd == nullptr) return false;
  if (!g_ResourceManagerHolder->LoadMenuById(m_frameMenu, menuId, nullptr, nullptr)) return false;
  LPCTSTR profile = m_hWnd != nullptr ? g_CommandManagerHolder->LookupWindowProfileName(m_hWnd) : nullptr;
  // The import registers commands before the titles are built, so that UpdateMenuBar can find
  // those of plain items. The profile is found through the window, so a bar without one gets
  // false.
  if (profile == nullptr || !g_CommandManagerHolder->ImportMenuHandle(profile, m_frameMenu.m_hMenu, false, true, true))
    return false;
  return UpdateMenuBar(true);
}

void CExtMenuControlBar::RemoveFrameMenu() {
  if (m_pDockSite == nullptr || CExtControlBar::FrameHasInPlaceActiveItem(m_pDockSite)) return;
  // Nothing is rebuilt unless the frame really has a menu. The rebuild is deferred, so it runs
  // after the caller is done.
  if (::GetMenu(m_pDockSite->m_hWnd) == nullptr) return;
  ::SetMenu(m_pDockSite->m_hWnd, nullptr);
  DeferRebuild();
}

void CExtMenuControlBar::DeferRehook() {
  // One pending request is enough, and a pending rebuild already includes the rehook in MDI mode.
  if (m_rehookPending || m_rebuildPending || m_hWnd == nullptr) return;
  m_rehookPending = 1;
  PostMessage(WM_TIMER, kTimerRehook);
}

void CExtMenuControlBar::DeferRebuild() {
  if (m_rebuildPending || m_hWnd == nullptr) return;
  m_rebuildPending = 1;
  // A rehook message already in the queue finds its flag cleared and does nothing.
  m_rehookPending = 0;
  PostMessage(WM_TIMER, kTimerRebuild);
}

// ---- keyboard mode ----

void CExtMenuControlBar::EnterKeyboardMode() {
  m_keyboardMode = 1;
  for (int i = 0; i < GetButtonsCount(); ++i) GetButton(i)->OnEnterKeyboardMode(nullptr);
}

void CExtMenuControlBar::LeaveKeyboardMode(bool redraw) {
  // This test also ends the mutual call with UpdateHotTracking: with no hot title that method
  // calls back here, the flag is cleared, and its second run returns at once.
  if (!m_keyboardMode) return;
  // Cleared before UpdateHotTracking, which then takes its branch for normal mode and resets the
  // hot title instead of marking one.
  m_keyboardMode = 0;
  for (int i = 0; i < GetButtonsCount(); ++i) GetButton(i)->OnLeaveKeyboardMode();
  UpdateHotTracking(redraw);
}

// Brings the marked title in line with m_hotIndex; m_shownHotIndex remembers which one carries the
// mark. In keyboard mode with 1 shown and 3 hot, title 1 loses the mark, title 3 gets it and the
// shown index becomes 3. Outside keyboard mode the mark is removed and both indexes return to -1.
void CExtMenuControlBar::UpdateHotTracking(bool redraw) {
  if (m_hotIndex < 0 && m_shownHotIndex < 0) {
    if (m_keyboardMode) LeaveKeyboardMode(redraw);
    return;
  }
  if (HWND combo = DroppedComboOfFocus()) ::SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
  if (m_keyboardMode) {
    if (m_hotIndex == m_shownHotIndex) return;
    // Either index may be -1 here, hence the null tests on both buttons.
    if (CExtBarButton* old = GetButton(m_shownHotIndex)) {
      old->ModifyStyle(0, TBBS_CHECKED | TBBS_PRESSED);
      if (redraw) InvalidateButton(m_shownHotIndex);
    }
    if (CExtBarButton* hot = GetButton(m_hotIndex)) {
      hot->ModifyStyle(TBBS_PRESSED, 0);
      if (redraw) InvalidateButton(m_hotIndex);
    }
    m_shownHotIndex = m_hotIndex;
    PumpAnimationMessages();
    return;
  }
  const int was = m_hotIndex >= 0 ? m_hotIndex : m_shownHotIndex;
  if (CExtBarButton* hot = GetButton(was)) hot->ModifyStyle(0, TBBS_PRESSED);
  m_hotIndex = m_shownHotIndex = -1;
  if (redraw) InvalidateButton(was);
}

CWnd* CExtMenuControlBar::KeyTargetWindow() const {
  if (!IsHosted() && m_pDockSite != nullptr) return m_pDockSite;
  return CmdTargetWindow();
}

// Receives what TrackButtonMenu sent: the title index in wParam and the keyboard flag in lParam.
// While a popup menu is tracked it opens the title's menu; otherwise it makes the title hot and
// enters keyboard mode. Without an enabled target window or without buttons it does nothing.
void CExtMenuControlBar::OnTrackTitleMessage(WPARAM wParam, LPARAM lParam) {
  CWnd* target = KeyTargetWindow();
  if (target == nullptr || !target->IsWindowEnabled() || GetButtonsCount() == 0) return;
  const int index = static_cast<int>(wParam);
  CExtBarButton* button = GetButton(index);
  // An index with no button, such as the -1 of a miss, survives the trip through WPARAM and ends
  // both keyboard mode and the open menus.
  if (button == nullptr) {
    LeaveKeyboardMode(true);
    CloseAllButtonMenus();
    return;
  }
  if (button->IsAbleToTrackMenu(false) && CExtPopupMenuWnd::AnyMenuTracked()) {
    TrackTitleMenu(index, true, lParam != 0);
    return;
  }
  CloseAllButtonMenus();
  if (::GetCapture() == m_hWnd) CExtMouseCaptureSink::ReleaseCapture();
  // Sent on entering keyboard mode, not when moving between titles within it.
  if (!m_keyboardMode) {
    if (HWND focus = ::GetFocus()) ::SendMessageW(focus, WM_CANCELMODE, 0, 0);
  }
  // The index and the mode are both set before UpdateHotTracking; outside keyboard mode it would
  // clear the index instead of marking the title.
  m_hotIndex = index;
  EnterKeyboardMode();
  UpdateHotTracking(true);
}

void CExtMenuControlBar::CancelModeOfFocus() {
  if (CExtPopupMenuWnd::AnyMenuTracked()) return;
  if (HWND focus = ::GetFocus()) ::SendMessageW(focus, WM_CANCELMODE, 0, 0);
}

int CExtMenuControlBar::FirstNavigableTitle() {
  // The bar's own key navigation is asked first; the scan from the left is the fallback, and -1
  // means no title can be reached.
  const int across = NavigateByKey(VK_MENU, -1);
  if (across >= 0) return across;
  for (int i = 0; i < GetButtonsCount(); ++i)
    if (GetButton(i)->IsNavigable()) return i;
  return -1;
}

// ---- tool-bar operations answered differently ----

bool CExtMenuControlBar::TrackButtonMenu(int index, bool /*selectAny*/, bool /*post*/, bool keyboard) {
  // True means the request is settled or on its way, not that a menu has opened; the opening is
  // left to OnTrackTitleMessage. The selectAny and post arguments are ignored, and
  // m_postTrackMessage decides between posting and sending.
  if (g_bMenuTracking && index == GetMenuOpenIndex()) return true;
  if (!MakeBarVisible()) return false;
  LeaveKeyboardMode(true);
  if (m_postTrackMessage) PostMessage(g_nMsgTrackButtonMenu, static_cast<WPARAM>(index), keyboard ? 1 : 0);
  else SendMessage(g_nMsgTrackButtonMenu, static_cast<WPARAM>(index), keyboard ? 1 : 0);
  return true;
}

bool CExtMenuControlBar::IsRightToLeft() const { return g_ResourceManagerHolder->IsRightToLeft(); }

CSize CExtMenuControlBar::GetDefaultButtonSize() const {
  return IsDockedHorizontally() ? CSize(22, 19) : CSize(19, 22);
}

bool CExtMenuControlBar::IsRowFiller() const {
  // Hosted and floating bars are ruled out first, so customization forces row filling on docked
  // bars alone.
  if (IsHosted() || IsFloating()) return false;
  if (IsInCustomizationMode()) return true;
  return m_fillRow != 0;
}

CExtBarContentExpandButton* CExtMenuControlBar::CreateContentExpandButton() {
  // UpdateMenuBar takes null to mean no expand button.
  if (m_fillRow) return nullptr;
  return CExtToolControlBar::CreateContentExpandButton();
}

void CExtMenuControlBar::RequestFrameRecalcLayout() {
  CExtToolControlBar::RequestFrameRecalcLayout();
  if (m_pDockSite == nullptr || m_hWnd == nullptr || !IsFloating()) return;
  CFrameWnd* frame = GetParentFrame();
  // A frame already inside its layout must not be sent into it again, and a hidden one needs none.
  if (frame == nullptr || frame->m_bInRecalcLayout || !frame->IsWindowVisible()) return;
  bool flag = false;
  if (CExtControlBar::FindFrameInFlagMap(frame, &flag)) return;
  if (::IsIconic(frame->GetTopLevelParent()->GetSafeHwnd())) return;
  frame->RecalcLayout(TRUE);
}

void CExtMenuControlBar::ShowTrackingStatusText() {
  LeaveKeyboardMode(true);
  if (g_bMenuTracking) CloseAllButtonMenus();
  CExtToolControlBar::ShowTrackingStatusText();
}

bool CExtMenuControlBar::RestoreIdleStatusText(const InternalDraggingState_t* shown,
                                              const InternalDraggingState_t* next, bool cancel) {
  const bool result = CExtToolControlBar::RestoreIdleStatusText(shown, next, cancel);
  if (m_mdiMode) {
    // Synchronizing may change the set of buttons, so they are arranged afterwards.
    SyncMdiButtons(true);
    ArrangeButtons();
  }
  return result;
}

bool CExtMenuControlBar::ProcessMouseMove(UINT flags, CPoint client) {
  // In keyboard mode the mouse moves the hot title. Going from title 1 to title 2 calls
  // TrackButtonMenu, which leaves the mode, and its message enters it again with 2 as the hot
  // index. Moves within the same title change nothing, and the base does not see them.
  if (!m_keyboardMode) return CExtToolControlBar::ProcessMouseMove(flags, client);
  const int index = HitTestButton(client);
  if (index != m_hotIndex) TrackButtonMenu(index, false, false, false);
  return true;
}

void CExtMenuControlBar::ArrangeButtons() {
  CExtToolControlBar::ArrangeButtons();
  // Runs after the base has placed the buttons, since it adjusts that arrangement.
  AlignMdiRightButton();
}
