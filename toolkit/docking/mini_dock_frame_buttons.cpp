// The floating frame's caption buttons: those of the bar it holds (hit test, hover, tips, the
// click of a release) and, for a frame without a toolkit bar, the hover of its close rectangle.
#include <cstdlib>

#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/docking/control_bar.h"
#include "toolkit/docking/mini_dock_frame.h"
#include "toolkit/paint/paint_manager.h"

namespace {

constexpr UINT kHoverTimerElapse = 20;
constexpr UINT_PTR kFrameToolId = 1;

}  // namespace

POINT CExtMiniDockFrameWnd::WindowPointOf(POINT screen) const {
  CRect window;
  GetWindowRect(&window);
  return POINT{screen.x - window.left, screen.y - window.top};
}

UINT CExtMiniDockFrameWnd::HitTestCaptionButtons(CExtControlBar* bar, POINT screen) {
  const UINT hit = bar->NcButtonsHitTest(screen, nullptr);
  if (hit == HTCLIENT) {
    bar->m_nStateBits &= static_cast<BYTE>(~CExtControlBar::StateNcButtonHot);
    return HTCLIENT;
  }
  bar->m_nStateBits |= CExtControlBar::StateNcButtonHot;
  if (bar->QueryKeepPlacement()) SetTimer(ButtonTrackingTimerId, kHoverTimerElapse, nullptr);
  return hit;
}

void CExtMiniDockFrameWnd::TrackCaptionButtons() {
  CExtControlBar* bar = FindControlBar(false);
  if (bar == nullptr || CExtControlBar::GetDraggedBar() != nullptr ||
      !(bar->m_nStateBits & CExtControlBar::StateNcButtonHot)) {
    KillTimer(ButtonTrackingTimerId);
    return;
  }
  POINT cursor{};
  ::GetCursorPos(&cursor);
  CExtBarNcAreaButton* button = nullptr;
  // Asked with an out parameter the hit test clears the hover of the buttons it misses.
  if (bar->NcButtonsHitTest(cursor, &button) != HTCLIENT) return;
  PostMessage(WM_NCPAINT);
  bar->m_nStateBits &= static_cast<BYTE>(~CExtControlBar::StateNcButtonHot);
  KillTimer(ButtonTrackingTimerId);
}

void CExtMiniDockFrameWnd::UpdateCaptionHover(POINT screen, bool showTip) {
  if (m_hWnd == nullptr) return;
  if (CExtControlBar* bar = FindControlBar(false)) {
    CExtBarNcAreaButton* button = nullptr;
    bar->NcButtonsHitTest(screen, &button);
    if (showTip && button != nullptr) bar->ShowNcButtonTip();
    return;
  }
  const BYTE hover = m_rcCloseButton.PtInRect(WindowPointOf(screen)) ? 1 : 0;
  if (hover != m_bCloseHover) {
    m_bCloseHover = hover;
    PostMessage(WM_NCPAINT);
  }
  // Without a mouse message once the cursor left the frame, the timer notices the leaving.
  if (hover) SetTimer(CaptionHoverTimerId, kHoverTimerElapse, nullptr);
  else KillTimer(CaptionHoverTimerId);
}

bool CExtMiniDockFrameWnd::ReleaseOverCaptionButton(POINT screen) {
  const POINT inWindow = WindowPointOf(screen);
  CExtControlBar* bar = FindControlBar(false);
  if (bar == nullptr || !(bar->m_nStateBits & CExtControlBar::StateNcButtonHot)) return false;
  bar->m_nStateBits &= static_cast<BYTE>(~CExtControlBar::StateNcButtonHot);
  HWND self = m_hWnd;
  bar->ClickNcButtonAt(inWindow);
  if (::IsWindow(self)) PostMessage(WM_NCPAINT);
  return true;
}

BOOL CExtMiniDockFrameWnd::PreTranslateMessage(MSG* pMsg) {
  if (m_wndToolTip.m_hWnd != nullptr && pMsg != nullptr) {
    MSG relay = *pMsg;
    // The caption tools lie above the client area: the control sees non-client moves as moves
    // in client coordinates.
    if (relay.message == WM_NCMOUSEMOVE && relay.hwnd == m_hWnd) {
      POINT point = relay.pt;
      ScreenToClient(&point);
      relay.message = WM_MOUSEMOVE;
      relay.lParam = MAKELPARAM(point.x, point.y);
    }
    m_wndToolTip.RelayEvent(&relay);
  }
  return CMiniDockFrameWnd::PreTranslateMessage(pMsg);
}

INT_PTR CExtMiniDockFrameWnd::OnToolHitTest(CPoint point, TOOLINFO*) const {
  auto* self = const_cast<CExtMiniDockFrameWnd*>(this);
  if (m_wndToolTip.m_hWnd == nullptr) return -1;
  CControlBar* bar = self->GetFirstBar();
  if (bar == nullptr || bar->m_hWnd == nullptr || !(bar->m_dwStyle & CBRS_TOOLTIPS)) return -1;
  CPoint inBar = point;
  ClientToScreen(&inBar);
  bar->ScreenToClient(&inBar);
  TOOLINFO info{};
  info.cbSize = TTTOOLINFOW_V2_SIZE;
  const INT_PTR hit = bar->OnToolHitTest(inBar, &info);
  const bool ownText = info.lpszText != nullptr && info.lpszText != LPSTR_TEXTCALLBACKW;
  if (hit != -1 && ownText && info.lpszText[0] != L'\0') {
    // The one tool of the frame's control follows the button under the mouse; replaced only
    // when it changes, since a replaced tool restarts the control's wait before it shows.
    TTTOOLINFOW current{};
    CString shown;
    const bool same = self->m_wndToolTip.GetToolInfo(current, self, kFrameToolId) &&
                      ::EqualRect(&current.rect, &info.rect) &&
                      (self->m_wndToolTip.GetText(shown, self, kFrameToolId), shown == info.lpszText);
    if (!same) {
      self->m_wndToolTip.DelTool(self, kFrameToolId);
      self->m_wndToolTip.AddTool(self, info.lpszText, &info.rect, kFrameToolId);
    }
  }
  if (ownText) std::free(info.lpszText);
  return -1;
}
