// The messages of the windows the menu bar hooks: the frame and its top-level ancestor (or the
// dialog it lives in), the active MDI child and the MDI client. Frame activity ends keyboard
// mode and closes the titles' menus; clicks on the icon and caption open themed system menus;
// the popup menus' Right and Left past their ends move to the next title or system menu; MDI
// menu changes schedule a rebuild of the titles.
#include "toolkit/bars/bar_button.h"
#include "toolkit/bars/menu_control_bar.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/paint/pm_holder.h"

namespace {

// A command counts when it comes from a menu (high word 0) or an accelerator (high word 1) and
// lParam is zero, so wParam 0x0001E101 passes. Control notifications carry the control's handle in
// lParam, so a button click in the frame does not end keyboard mode.
bool IsFrameActivity(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) return HIWORD(wParam) <= 1 && lParam == 0;
  return message == WM_SIZE || message == WM_ACTIVATEAPP || message == WM_SYSCOMMAND;
}

POINT CursorPos() {
  POINT point{};
  ::GetCursorPos(&point);
  return point;
}
}  // namespace

// True means the message is consumed and result is its answer; false lets it go on to the window.
// The handlers below keep to this, even where they have already acted on the message.
bool CExtMenuControlBar::FilterMessage(LRESULT& result, HWND hWnd, UINT message, WPARAM& wParam, LPARAM& lParam) {
  AFX_MANAGE_STATE(AfxGetModuleState());
  // Nothing is filtered unless this object is permanently attached to its window handle, nor while
  // a control bar is being dragged.
  if (CWnd::FromHandlePermanent(m_hWnd) != this || GetDraggedBar() != nullptr) return false;
  // In a hosted bar the hooked child plays the frame's part, so FilterChildMessage is reached only
  // when the bar is not hosted.
  const bool frameWindow = IsHosted() ? hWnd == m_hookedChild
                                      : (m_pDockSite != nullptr && (hWnd == m_pDockSite->m_hWnd || hWnd == TopLevelFrameWindow()));
  if (frameWindow) return FilterFrameMessage(result, hWnd, message, wParam, lParam);
  if (hWnd == m_hookedChild) return FilterChildMessage(result, hWnd, message, wParam, lParam);
  return FilterClientMessage(result, hWnd, message, wParam, lParam);
}

void CExtMenuControlBar::EndFrameActivity(bool childWindow) {
  // Cleared ahead of the ignore test, so activity ends a keypad entry even while the bar ignores
  // it otherwise.
  m_altKeypadEntry = 0;
  if (m_ignoreFrameActivity) return;
  HWND capture = ::GetCapture();
  // Capture is taken away from this bar or another control bar, so that an unfinished mouse
  // operation does not outlive the activity. A capture held by some other kind of window stays.
  if (capture != nullptr) {
    auto* holder = DYNAMIC_DOWNCAST(CExtControlBar, CWnd::FromHandlePermanent(capture));
    // A live row resize moves a maximized child at every step: the child's move must not end it.
    const bool resizing = childWindow && holder != nullptr && (holder->IsRowResizing() || holder->IsInRowResizing());
    if (capture == m_hWnd || (holder != nullptr && !resizing)) ::ReleaseCapture();
  }
  LeaveKeyboardMode(true);
  // The frame closes the titles' menus when one is open, the child whatever is open.
  if (g_bMenuTracking || childWindow) CloseAllButtonMenus();
  if (childWindow) CExtPopupMenuWnd::DismissTrackedMenus();
}

bool CExtMenuControlBar::FilterFrameMessage(LRESULT& result, HWND hWnd, UINT message, WPARAM& wParam,
                                            LPARAM& lParam) {
  const bool frameMode = !IsHosted();
  // Activity is observed, not consumed: the menus are closed first, then the frame still gets its
  // command or size message.
  if (IsFrameActivity(message, wParam, lParam)) {
    EndFrameActivity(false);
    return false;
  }
  if (message == WM_PARENTNOTIFY && CExtPopupMenuWnd::AnyMenuTracked()) {
    result = 0;
    return true;
  }
  // The system menu opens on the button's release, so the press is swallowed while
  // m_systemMenuTracking is set or when it comes from a top-level ancestor other than the dock
  // site. Otherwise the dock site's own handling sees it.
  if (frameMode && (message == WM_NCLBUTTONDOWN || message == WM_NCRBUTTONDOWN) && wParam == HTSYSMENU) {
    if (!m_systemMenuTracking && hWnd == m_pDockSite->m_hWnd) return false;
    result = 0;
    return true;
  }
  if (frameMode && message == WM_NCRBUTTONDOWN && wParam == HTCAPTION) {
    if (IsInCustomizationMode()) return false;
    g_bMenuExpanded = false;
    POINT at = CursorPos();
    if (!TrackFrameSystemMenu(&at, false)) return false;
    result = 0;
    return true;
  }
  if (frameMode && ((message == WM_NCLBUTTONUP && wParam == HTSYSMENU) ||
                    (message == WM_NCRBUTTONUP && (wParam == HTCAPTION || wParam == HTSYSMENU)))) {
    if (IsInCustomizationMode()) {
      result = 0;
      return true;
    }
    g_bMenuExpanded = false;
    POINT at = CursorPos();
    // A right click opens the menu at the cursor. A left click on the icon passes no point and
    // leaves the placement to TrackFrameSystemMenu.
    if (!TrackFrameSystemMenu(message == WM_NCRBUTTONUP ? &at : nullptr, false)) return false;
    result = 0;
    return true;
  }
  if (message == CExtPopupMenuWnd::g_nMsgNotifyMenuClosed) {
    m_barMenuOpen = 0;
    return false;
  }
  if (message == CExtPopupMenuWnd::g_nMsgNotifyMenuExpanded) {
    g_bMenuExpanded = true;
    result = 0;
    return true;
  }
  if (message == CExtPopupMenuWnd::g_nMsgPopupNext || message == CExtPopupMenuWnd::g_nMsgPopupPrev) {
    if (!OnFramePopupNavigation(message == CExtPopupMenuWnd::g_nMsgPopupNext)) return false;
    result = 0;
    return true;
  }
  // A hosted bar stops here, so its remaining messages do not reach the key handling through this
  // hook.
  if (!frameMode || message == WM_STYLECHANGING || message == WM_STYLECHANGED) return false;
  RemoveFrameMenu();
  // Time and point are zero in this record, so TranslateFrameMessage can rely on just the window,
  // message and parameters when called from a hook.
  MSG record{hWnd, message, wParam, lParam, 0, {}};
  if (!TranslateFrameMessage(&record)) return false;
  result = 0;
  return true;
}

// Moves between menus as in a ring: Right on the last title goes to the frame's system menu, then
// to the MDI child's, then to the first title, and Left goes the other way round. False passes the
// message on; true also covers the cases where nothing moves.
bool CExtMenuControlBar::OnFramePopupNavigation(bool next) {
  const int openIndex = GetMenuOpenIndex();
  const bool preview = InPrintPreview();
  const int count = GetButtonsCount();
  auto openTitle = [&](int from, bool forward) {
    // A negative index means no title can be reached. A search that ends at the open title leaves
    // its menu alone instead of opening it again.
    const int index = NextNavigableButton(from, forward, false);
    if (index >= 0 && index != openIndex && !preview) TrackButtonMenu(index, true, false, true);
  };
  // A system menu is open.
  if (openIndex < 0) {
    if (preview || !m_barMenuOpen) return true;
    if (next && m_mdiMode && GetActiveMdiChild(nullptr) != nullptr) {
      // From the frame's system menu Right goes to the child's, when it opens.
      if (TrackMdiChildSystemMenu(nullptr, true)) return true;
      // The child's menu did not show but its tracking flag is set, so no title is opened over it.
      if (m_childSystemMenuTracking) return false;
    }
    // Both starts lie just outside the bar: with 6 buttons, Right searches forward from -1 and
    // Left backward from 6, so the end buttons are candidates too.
    openTitle(next ? -1 : count, next);
    return true;
  }
  // Find the first and last navigable titles.
  const int first = NextNavigableButton(-1, true, false);
  const int last = NextNavigableButton(count, false, false);
  if (next && openIndex == last && !IsHosted()) {
    if (IsInCustomizationMode()) return true;
    if (!TrackFrameSystemMenu(nullptr, true)) {
      if (m_systemMenuTracking) return false;
      openTitle(-1, true);
    }
    return true;
  }
  if (!next && openIndex == first && !IsHosted()) {
    bool opened = false;
    // Left tries the child's system menu before the frame's, the reverse of the order Right takes.
    // Print preview skips the child's.
    if (m_mdiMode && GetActiveMdiChild(nullptr) != nullptr && !preview) opened = TrackMdiChildSystemMenu(nullptr, true);
    if (!opened) opened = TrackFrameSystemMenu(nullptr, true);
    if (!opened) {
      if (m_systemMenuTracking) return false;
      openTitle(openIndex, false);
    }
    return true;
  }
  openTitle(openIndex, next);
  return true;
}

bool CExtMenuControlBar::FilterChildMessage(LRESULT& result, HWND hWnd, UINT message, WPARAM& wParam,
                                            LPARAM& lParam) {
  if (IsFrameActivity(message, wParam, lParam) || message == WM_WINDOWPOSCHANGED) {
    // The message test must come first, because lParam points to a WINDOWPOS for
    // WM_WINDOWPOSCHANGED alone.
    const bool frameChanged =
        message == WM_WINDOWPOSCHANGED && (reinterpret_cast<WINDOWPOS*>(lParam)->flags & SWP_FRAMECHANGED) != 0;
    EndFrameActivity(true);
    // Plain moves and sizes stop here, so dragging or resizing a child does not touch the frame's
    // menu or schedule rebuilds.
    if (message != WM_SIZE && (message != WM_WINDOWPOSCHANGED || frameChanged)) {
      RemoveFrameMenu();
      // A restored child, or a maximized one still without its document button, rebuilds.
      if (frameChanged && !IsInCustomizationMode() &&
          (!(::GetWindowLongW(hWnd, GWL_STYLE) & WS_MAXIMIZE) || !HasMdiDocButton()))
        DeferRebuild();
    }
    return false;
  }
  if (message == WM_PARENTNOTIFY && CExtPopupMenuWnd::AnyMenuTracked()) {
    result = 0;
    return true;
  }
  // In print preview the child's remaining messages are swallowed, so neither system menus nor
  // keys work through it. Activity was handled above and still reaches the child.
  if (InPrintPreview()) {
    result = 0;
    return true;
  }
  const bool iconic = ::IsIconic(hWnd) != FALSE;
  if ((message == WM_NCLBUTTONDOWN || message == WM_NCRBUTTONDOWN) && wParam == HTSYSMENU) {
    if (!m_childSystemMenuTracking) return false;
    result = 0;
    return true;
  }
  if (iconic && message == WM_NCLBUTTONDOWN && wParam == HTCAPTION && m_childSystemMenuTracking) {
    g_bMenuExpanded = false;
    POINT at = CursorPos();
    if (!TrackMdiChildSystemMenu(&at, false)) return false;
    result = 0;
    return true;
  }
  if (iconic && message == WM_NCLBUTTONUP && wParam == HTCAPTION) {
    result = 0;
    return true;
  }
  if (message == WM_NCRBUTTONDOWN && wParam == HTCAPTION) {
    if (iconic || IsInCustomizationMode()) return false;
    g_bMenuExpanded = false;
    POINT at = CursorPos();
    if (!TrackMdiChildSystemMenu(&at, false)) return false;
    result = 0;
    return true;
  }
  if ((message == WM_NCLBUTTONUP && wParam == HTSYSMENU) ||
      (message == WM_NCRBUTTONUP && (wParam == HTCAPTION || wParam == HTSYSMENU))) {
    // For a minimized child a right release on the caption is left to the window's own handling,
    // while one on the icon still opens the menu here.
    if (message == WM_NCRBUTTONUP && iconic && wParam == HTCAPTION) return false;
    if (IsInCustomizationMode()) {
      result = 0;
      return true;
    }
    g_bMenuExpanded = false;
    POINT at = CursorPos();
    if (!TrackMdiChildSystemMenu(message == WM_NCRBUTTONUP ? &at : nullptr, false)) return false;
    result = 0;
    return true;
  }
  if (message == CExtPopupMenuWnd::g_nMsgNotifyMenuClosed) {
    m_barMenuOpen = 0;
    result = 0;
    return true;
  }
  if (message == CExtPopupMenuWnd::g_nMsgPopupNext || message == CExtPopupMenuWnd::g_nMsgPopupPrev) {
    const int count = GetButtonsCount();
    // Left leads to the frame's system menu and, if that does not show, to the last title; Right
    // leads into the titles. This matches the ring in OnFramePopupNavigation.
    if (message == CExtPopupMenuWnd::g_nMsgPopupPrev) {
      if (!IsInCustomizationMode() && !TrackFrameSystemMenu(nullptr, true)) {
        if (m_systemMenuTracking) return false;
        const int index = NextNavigableButton(count, false, false);
        if (index >= 0) TrackButtonMenu(index, true, false, true);
      }
    } else if (g_bMenuTracking || m_barMenuOpen) {
      // After the open title (the document button's), or from the start for the bar's own.
      const int openIndex = g_bMenuTracking ? GetMenuOpenIndex() : -1;
      // With the document button open at index 0 the search starts after it, so title 1 is the
      // first candidate. With no title's menu open it starts from -1 and index 0 is.
      const int index = NextNavigableButton(openIndex, true, false);
      if (index >= 0 && index != openIndex) TrackButtonMenu(index, true, false, true);
    }
    result = 0;
    return true;
  }
  MSG record{hWnd, message, wParam, lParam, 0, {}};
  if (!TranslateFrameMessage(&record)) return false;
  result = 0;
  return true;
}

bool CExtMenuControlBar::FilterClientMessage(LRESULT& result, HWND hWnd, UINT message, WPARAM& wParam,
                                             LPARAM& lParam) {
  if (message == WM_CONTEXTMENU && m_pDockSite != nullptr && !CExtControlBar::IsFrameInContextHelpMode(m_pDockSite)) {
    auto* menu = DYNAMIC_DOWNCAST(CExtPopupMenuWnd, CExtPopupMenuWnd::RequestMenuObject(
                                                       m_hWnd, RUNTIME_CLASS(CExtPopupMenuWnd), CookieOf(this), 0));
    // The order matters: the menu needs its top-level setup before the bar list is filled in, and
    // an empty list is dropped instead of shown.
    if (menu != nullptr && menu->PrepareTopLevel(m_pDockSite->m_hWnd) &&
        CExtControlBar::FillBarsVisibilityMenu(m_pDockSite, menu, POPUP_MENU_EVENT_DATA::MenuBarContextMenu, this,
                                               WM_CONTEXTMENU, nullptr) &&
        menu->ItemCount() > 0) {
      if (CWnd* owner = CmdTargetWindow()) owner->SetFocus();
      const POINT at = CursorPos();
      // The closing notice goes to the bar's own window, not to the frame, and must be set before
      // tracking starts.
      menu->m_hWndNotifyMenuClosed = m_hWnd;
      if (!menu->TrackAt(CExtPopupMenuWnd::kTrackOwnerDraw, at.x, at.y, nullptr, CookieOf(this), nullptr, nullptr,
                         true))
        CExtPopupMenuWnd::DeleteIfAlive(menu);
    } else {
      CExtPopupMenuWnd::DeleteIfAlive(menu);
    }
    result = 0;
    return true;
  }
  if (message == WM_PARENTNOTIFY && CExtPopupMenuWnd::AnyMenuTracked()) {
    result = 0;
    return true;
  }
  // The client switches children after this returns, so rehooking and rebuilding are deferred
  // until the new child is active. With an in-place active item the switch is blocked altogether.
  if (message == WM_MDINEXT) {
    if (CExtControlBar::FrameHasInPlaceActiveItem(m_pDockSite)) {
      result = 0;
      return true;
    }
    DeferRehook();
    DeferRebuild();
    return false;
  }
  if (message == WM_MDIDESTROY) {
    DeferRehook();
    DeferRebuild();
    return false;
  }
  if (message == WM_MDISETMENU) {
    // Detach gives up the old handle without destroying it, since the sender gets it back as the
    // message's result and may use it again.
    HMENU previous = m_documentMenu.Detach();
    if (wParam != 0) m_documentMenu.Attach(reinterpret_cast<HMENU>(wParam));
    if (m_pDockSite != nullptr) {
      // An in-place active item needs the real menu on the frame. Otherwise the native menu is
      // taken off and the titles are rebuilt from the new one.
      if (CExtControlBar::FrameHasInPlaceActiveItem(m_pDockSite)) {
        ::SetMenu(m_pDockSite->m_hWnd, reinterpret_cast<HMENU>(wParam));
      } else {
        ::SetMenu(m_pDockSite->m_hWnd, nullptr);
        DeferRebuild();
      }
    }
    // Null parameters tell the client to change no menu; passing the real ones would put the
    // native menu back on the frame.
    CallOriginalWithMessage(message, 0, 0);
    result = reinterpret_cast<LRESULT>(previous);
    RehookActiveMdiChild();
    // The rehook has just been done, so a pending one is dropped. A pending rebuild stays.
    m_rehookPending = 0;
    return true;
  }
  if (message == WM_MDIREFRESHMENU) {
    CallOriginalWithMessage(message, 0, 0);
    RehookActiveMdiChild();
    m_rehookPending = 0;
    result = 0;
    return true;
  }
  if (message == WM_MDIACTIVATE) {
    DeferRehook();
    DeferRebuild();
  }
  // Before XP the client's other messages pass the frame's keyboard handling.
  if (!g_PaintManagerHolder.HasOs(extpaint::OsLaterThan2000)) {
    MSG record{hWnd, message, wParam, lParam, 0, {}};
    if (!TranslateFrameMessage(&record)) return false;
    result = 0;
    return true;
  }
  if (message == WM_MDIACTIVATE) {
    // The old child and its maximized state must be read before the original handler runs, because
    // afterwards the query would return the new child.
    HWND previous = reinterpret_cast<HWND>(::SendMessageW(hWnd, WM_MDIGETACTIVE, 0, 0));
    const bool wasMaximized = previous != nullptr && ::IsZoomed(previous);
    result = CallOriginalWithMessage(message, wParam, lParam);
    HWND activated = reinterpret_cast<HWND>(wParam);
    // Activation runs the children's own handlers, which may destroy the window, hence the check.
    // The frame change makes the new child recalculate its non-client area after taking over from
    // a maximized one.
    if (wasMaximized && activated != nullptr && ::IsWindow(activated))
      ::SetWindowPos(activated, nullptr, 0, 0, 0, 0, kSwpFrameChangedOnly);
    return true;
  }
  return false;
}
