// The tool bar's messages and the control-bar operations it answers itself: arranging after
// every move or size, the hover timer, re-layout requests, docking toggles, tracking a button's
// menu now or posted, and the child windows of buttons.
#include "toolkit/bars/bar_button.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/bars/popup_tip_wnd.h"
#include "toolkit/bars/tool_control_bar.h"
#include "toolkit/paint/paint_manager.h"

namespace {
constexpr UINT kIdleLayoutAndNotify = CFrameWnd::idleLayout | CFrameWnd::idleNotify;
constexpr int kDeferredBatch = 64;
}  // namespace

bool CExtToolControlBar::g_bBroadcastingBarHook = false;

BEGIN_MESSAGE_MAP(CExtToolControlBar, CExtControlBar)
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONUP()
  ON_WM_CANCELMODE()
  ON_WM_NCCALCSIZE()
  ON_WM_SIZE()
  ON_WM_TIMER()
  ON_WM_CAPTURECHANGED()
  ON_WM_SETTINGCHANGE()
  ON_REGISTERED_MESSAGE(CExtToolControlBar::g_nMsgTrackButtonMenu, &CExtToolControlBar::OnTrackButtonMenu)
  ON_REGISTERED_MESSAGE(CExtPopupMenuWnd::g_nMsgNotifyMenuClosed, &CExtToolControlBar::OnMenuClosed)
END_MESSAGE_MAP()

LRESULT CExtToolControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_WINDOWPOSCHANGED:
      ArrangeButtons();
      RedrawBar();
      break;
    case WM_SIZE:
      RedrawBar();
      break;
    case WM_DESTROY:
    case WM_NCDESTROY:
      m_ptLastHover = POINT{-32767, -32767};
      break;
    default:
      break;
  }
  return CExtControlBar::WindowProc(message, wParam, lParam);
}

void CExtToolControlBar::OnSize(UINT nType, int cx, int cy) {
  CExtControlBar::OnSize(nType, cx, cy);
  if (GetDraggedBar() == this) ArrangeButtons();
  else RequestFrameRecalcLayout();
}

void CExtToolControlBar::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kHoverTimerId) {
    OnHoverTimer();
    return;
  }
  CExtControlBar::OnTimer(nIDEvent);
}

void CExtToolControlBar::OnSettingChange(UINT uFlags, LPCTSTR lpszSection) {
  CExtControlBar::OnSettingChange(uFlags, lpszSection);
  if (IsHosted()) {
    RequestFrameRecalcLayout();
  } else if (CFrameWnd* frame = GetParentFrame()) {
    frame->m_nIdleFlags |= kIdleLayoutAndNotify;
  }
}

void CExtToolControlBar::RequestFrameRecalcLayout() {
  CExtControlBar::RequestFrameRecalcLayout();
  if (m_hWnd == nullptr || !::IsWindow(m_hWnd)) return;
  ArrangeButtons();
  Invalidate(TRUE);
  if (IsHosted()) UpdateWindow();
}

void CExtToolControlBar::ToggleDockedState() {
  if (m_pDockSite == nullptr || m_pDockBar == nullptr || m_pDockContext == nullptr) return;
  if (IsFloating()) {
    if (CFrameWnd* mini = GetParentFrame()) mini->ShowWindow(SW_HIDE);
  }
  m_pDockContext->ToggleDocking();
  if (m_pDockSite != nullptr) m_pDockSite->m_nIdleFlags |= kIdleLayoutAndNotify;
  RecalcNonClientFrame();
}

void CExtToolControlBar::OnAnimationTimerReleased(UINT timerId) {
  CExtControlBar::OnAnimationTimerReleased(timerId);
  if (m_hWnd == nullptr || !::IsWindow(m_hWnd) || !IsWindowEnabled()) return;
  if (m_pDockSite == nullptr || !m_pDockSite->IsWindowEnabled()) return;
  if (CFrameWnd* frame = GetParentFrame(); frame != nullptr && !frame->IsWindowEnabled()) return;
  UpdateHover(POINT{-1, -1}, false);
}

// ---- button menus ----

bool CExtToolControlBar::TrackButtonMenu(int index, bool selectAny, bool post, bool keyboard) {
  if (IsInCustomizationMode()) return false;
  if (g_bMenuTracking && index == m_nMenuOpenIndex) return true;
  if (!MakeBarVisible()) return false;
  CExtBarButton* button = GetButton(index);
  if (button == nullptr || (button->GetStyle() & (TBBS_DISABLED | TBBS_HIDDEN)) || !button->IsAbleToTrackMenu(false))
    return false;
  CPoint point(-32767, -32767);
  if (!(IsMenuBar() && keyboard)) {
    if (!::GetCursorPos(&point)) return false;
    ScreenToClient(&point);
  }
  if (post) {
    PostMessage(g_nMsgTrackButtonMenu, static_cast<WPARAM>(index), keyboard ? 1 : 0);
    return true;
  }
  button->OnTrackPopup(point, selectAny, keyboard);
  return true;
}

LRESULT CExtToolControlBar::OnTrackButtonMenu(WPARAM wParam, LPARAM lParam) {
  // A bar in a frame answers to its dock site; one that has none tracks nothing.
  CWnd* target = IsHosted() ? CmdTargetWindow() : static_cast<CWnd*>(m_pDockSite);
  if (target == nullptr || !target->IsWindowEnabled() || GetButtonsCount() == 0) return 0;
  const int index = static_cast<int>(wParam);
  CExtBarButton* button = GetButton(index);
  if (button == nullptr) {
    CloseAllButtonMenus();
    return 0;
  }
  if (button->IsAbleToTrackMenu(false) && CExtPopupMenuWnd::AnyMenuTracked()) {
    TrackButtonMenu(index, true, false, lParam != 0);
  } else {
    CloseAllButtonMenus();
    if (::GetCapture() == m_hWnd) CExtMouseCaptureSink::ReleaseCapture();
  }
  return 0;
}

LRESULT CExtToolControlBar::OnMenuClosed(WPARAM, LPARAM) {
  UpdateHover(POINT{-1, -1}, false);
  return 0;
}

// ---- child windows of buttons ----

bool CExtToolControlBar::RepositionChildWindows(HDWP* deferred) {
  MSG pending{};
  if (::PeekMessageW(&pending, nullptr, WM_ACTIVATEAPP, WM_ACTIVATEAPP, PM_NOREMOVE) && pending.wParam == FALSE)
    return true;
  if (m_hWnd == nullptr || !CExtPopupMenuWnd::CanHotTrackFor(m_hWnd, ::GetActiveWindow(), true, true, true)) return false;
  HDWP own = nullptr;
  HDWP* batch = deferred;
  if (batch == nullptr) {
    own = ::BeginDeferWindowPos(kDeferredBatch);
    batch = &own;
  }
  // No button class of this toolkit moves a window of its own through the batch (their child
  // windows follow SyncChildWindow); the batch is still opened and closed for derived bars.
  (void)batch;
  if (deferred == nullptr) {
    if (own != nullptr) ::EndDeferWindowPos(own);
    CExtPaintManager::FlushPaintMessages(true, true, true);
  }
  // Moved windows may have lost the see-through look of the tips above them.
  CExtPopupMenuTipWnd::ReapplyLayeredAlphaAll(nullptr);
  return true;
}

void CExtToolControlBar::NotifyButtonsChanged() {
  // No button class of this toolkit reacts to a change of its children.
}

void CExtToolControlBar::BroadcastBarHook() {
  if (g_bBroadcastingBarHook) return;
  g_bBroadcastingBarHook = true;
  for (INT_PTR i = 0; i < g_arrAllControlBars.GetSize(); ++i) {
    auto* bar = DYNAMIC_DOWNCAST(CExtToolControlBar, g_arrAllControlBars[i]);
    if (bar != nullptr && bar->GetSafeHwnd() != nullptr && ::IsWindow(bar->GetSafeHwnd())) bar->OnBarHook();
  }
  g_bBroadcastingBarHook = false;
}
