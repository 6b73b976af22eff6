// The slider button's press: the part under it starts a modal loop on the bar window that
// steps a held arrow or page area on a timer and on moves, or drags the thumb, until the
// button is released, another button or a key is pressed, or the bar goes away.
#include <cstdlib>

#include "framework/app.h"
#include "framework/fwstate.h"
#include "toolkit/bars/bar_slider_button.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/bars/tool_control_bar.h"

namespace {

bool WindowAlive(HWND window) { return window != nullptr && ::IsWindow(window); }

// GetKeyState reports the state as of the messages this thread has already taken from its queue,
// not the key's state at this instant.
bool KeyDown(int vk) { return (::GetKeyState(vk) & 0x8000) != 0; }

// Messages that end tracking and stay queued for whoever comes next.
bool EndsTracking(UINT message) {
  // The mouse range runs from the left button's release through the double clicks and the right
  // and middle buttons. WM_MOUSEMOVE and WM_LBUTTONDOWN lie below it and the wheel above it, so
  // those do not end tracking here.
  return message == WM_ACTIVATEAPP || message == WM_CANCELMODE || message == WM_KEYDOWN || message == WM_KEYUP ||
         (message >= WM_LBUTTONUP && message <= WM_MBUTTONDBLCLK);
}

// Reads the cursor's present place instead of a message's coordinates: a timer tick carries none,
// and a queued move may be out of date.
CPoint CursorIn(HWND window) {
  POINT point{};
  ::GetCursorPos(&point);
  ::ScreenToClient(window, &point);
  return CPoint(point);
}

// Handles one message, waiting for it if need be. False means WM_QUIT arrived, and the tracking
// loop then stops. With a framework thread its own pump is used, so the usual message translation
// still takes place.
bool PumpOne() {
  CWinThread* thread = AfxGetThread();
  if (thread != nullptr) return thread->PumpMessage() != FALSE;
  MSG msg;
  if (!::GetMessageW(&msg, nullptr, 0, 0)) return false;
  ::TranslateMessage(&msg);
  ::DispatchMessageW(&msg);
  return true;
}

}  // namespace

// Moves by `step` and stops at 0 or the maximum: with a maximum of 90, a forward step of 10 from
// 85 gives 90. It returns the computed value and not the stored one, so a held part keeps
// advancing from its own count even when an override of SetScrollPosition stores something else.
// At an end it returns the stored position.
ULONG CExtBarSliderButton::StepFrom(ULONG current, bool forward, ULONG step) {
  const ULONG maximum = GetScrollMaxPosition();
  ULONG next = current;
  if (!forward) {
    if (current == 0) return GetScrollPosition();
    next = current < step ? 0 : current - step;
  } else {
    if (current >= maximum) return GetScrollPosition();
    // Compares the remaining room with the step instead of adding first, so the unsigned sum
    // cannot wrap round.
    next = (maximum - current < step) ? maximum : current + step;
  }
  if (next != GetScrollPosition()) ApplyTrackedPosition(next);
  return next;
}

// Works from the press position on every move, so rounding does not add up and bringing the mouse
// back restores the start. With a track of 100, a thumb of 20 and a maximum of 160, the travel is
// 80; 10 pixels give 160 * 10 / 80 = 20, and a press at 30 becomes 50.
bool CExtBarSliderButton::DragThumb(ULONG pressPosition, int delta) {
  const bool horizontal = IsPartLayoutHorizontal();
  const CRect track(m_partRects[kPartTrack]), thumb(m_partRects[kPartThumb]);
  const int travel = horizontal ? track.Width() - thumb.Width() : track.Height() - thumb.Height();
  if (travel < 1) return false;
  // Limiting the distance to the travel keeps the offset at or below the maximum, however far the
  // mouse goes outside the bar.
  if (delta > travel) delta = travel;
  if (delta < -travel) delta = -travel;
  const ULONG maximum = GetScrollMaxPosition();
  const ULONG offset =
      delta == 0 ? 0 : static_cast<ULONG>(::MulDiv(static_cast<int>(maximum), std::abs(delta), travel));
  ULONG next = 0;
  if (delta < 0) {
    next = offset >= pressPosition ? 0 : pressPosition - offset;
  } else {
    if (pressPosition > maximum) return false;
    next = (maximum - pressPosition < offset) ? maximum : pressPosition + offset;
  }
  if (next != GetScrollPosition()) ApplyTrackedPosition(next);
  m_pressedPart = kPartThumb;
  return true;
}

void CExtBarSliderButton::ApplyTrackedPosition(ULONG position) {
  // The order matters: the parts are computed from the stored position, and the face is drawn from
  // the parts.
  SetScrollPosition(position);
  RecalcSliderParts();
  Redraw(true);
}

// Runs the whole press in a nested message loop and returns when tracking is over. The bar's
// window handle is kept in a local because handlers run from here may destroy the bar; after such
// calls the window is tested before members are used again.
void CExtBarSliderButton::OnClick(CPoint point, bool down) {
  CExtToolControlBar* bar = m_ownerBar;
  if (bar == nullptr || bar->OnButtonClickHook(this, point, down) || bar->IsInCustomizationMode()) return;
  const HWND barWindow = bar->GetSafeHwnd();
  CExtBarButton::OnClick(point, down);
  if (!WindowAlive(barWindow)) return;
  if (CExtControlBar::IsFrameInContextHelpMode(bar->m_pDockSite)) return;
  m_trackedPart = m_pressedPart = -1;
  // A release, or a slider with nowhere to scroll, just clears the part marks and repaints.
  if (!down || GetScrollMaxPosition() == 0) {
    Redraw(true);
    return;
  }
  const ULONG pressPosition = GetScrollPosition();
  // Page areas are tested first, then arrows, then the thumb, and the first hit wins. A press on
  // the label or on bare track finds no part and starts no tracking.
  for (int part = kPartPageBack; part <= kPartThumb; ++part) {
    if (!::IsRectEmpty(&m_partRects[part]) && ::PtInRect(&m_partRects[part], point)) {
      m_trackedPart = part;
      break;
    }
  }
  Redraw(true);
  if (m_trackedPart < 0) return;

  const bool horizontal = IsPartLayoutHorizontal();
  const int part = m_trackedPart;
  CRect partRect(m_partRects[part]);
  const bool dragging = part == kPartThumb;
  const bool forward = part == kPartPageForward || part == kPartArrowForward;
  const ULONG page = GetScrollPageSize();
  // A page size of 0 would make page steps stand still, so they move by 1 then.
  const ULONG step = (part == kPartPageBack || part == kPartPageForward) ? (page == 0 ? 1 : page) : 1;
  if (dragging) {
    m_pressedPart = kPartThumb;
    Redraw(false);
  }
  ::SetCapture(barWindow);
  // No step is taken at the press itself; the first comes with the first tick or mouse move. A
  // drag follows moves alone and needs no timer.
  if (!dragging) ::SetTimer(barWindow, kStepTimerId, kStepTimerPeriod, nullptr);

  ULONG current = pressPosition;
  for (;;) {
    if (!WindowAlive(barWindow)) return;
    MSG msg;
    // Looks without removing, so that a message that ends tracking is still in the queue for
    // normal handling afterwards.
    if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      ::WaitMessage();
      continue;
    }
    if (EndsTracking(msg.message)) break;
    if (msg.message == WM_CAPTURECHANGED) {
      // Only the bar taking the capture itself lets tracking go on.
      if (reinterpret_cast<HWND>(msg.lParam) != barWindow) break;
    } else if (!KeyDown(VK_LBUTTON) || KeyDown(VK_MBUTTON) || KeyDown(VK_RBUTTON) ||
               CExtPopupMenuWnd::AnyMenuTracked()) {
      break;
    }
    const bool move = msg.message == WM_MOUSEMOVE;
    const bool tick = msg.message == WM_TIMER && msg.wParam == kStepTimerId;
    if (dragging && move) {
      ::PeekMessageW(&msg, msg.hwnd, msg.message, msg.message, PM_REMOVE);
      const CPoint cursor = CursorIn(barWindow);
      const int delta = horizontal ? cursor.x - point.x : cursor.y - point.y;
      if (!DragThumb(pressPosition, delta)) break;
      continue;
    }
    if (!dragging && (move || tick)) {
      ::PeekMessageW(&msg, msg.hwnd, msg.message, msg.message, PM_REMOVE);
      const CPoint cursor = CursorIn(barWindow);
      // Off the held part the stepping pauses but tracking goes on, and it resumes when the cursor
      // returns. This also stops paging once the thumb has reached the cursor and the page area no
      // longer contains it.
      if (!partRect.PtInRect(cursor)) {
        if (m_pressedPart >= 0) {
          m_pressedPart = -1;
          Redraw(true);
        }
        continue;
      }
      current = StepFrom(current, forward, step);
      // The step may have moved the thumb and so resized the page area; the next test needs the
      // new rectangle.
      partRect = m_partRects[part];
      m_pressedPart = part;
      // An override of SetScrollPosition may have changed the range or the page, leaving nothing
      // to scroll.
      if (GetScrollMaxPosition() == 0) break;
      // Between steps the thread's next message gets its turn.
      if (!PumpOne()) break;
      continue;
    }
    if (!PumpOne()) break;
  }
  if (!WindowAlive(barWindow)) return;
  if (!dragging) ::KillTimer(barWindow, kStepTimerId);
  m_pressedPart = m_trackedPart = -1;
  Redraw(true);
  // Released only while the bar still holds the capture, so a capture another window has taken
  // since is left alone.
  if (::GetCapture() == barWindow) ::ReleaseCapture();
}
