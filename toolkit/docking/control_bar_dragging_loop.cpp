// The start of a bar drag and its modal loop: the wait for the mouse to pass the drag threshold
// after a press on the caption or gripper, the grab offsets, and the loop that feeds mouse moves,
// Ctrl presses and a timer's re-sent cursor point to DraggingUpdate until the button is released
// or something cancels the drag.
#include <algorithm>
#include <cstdlib>

#include "toolkit/docking/control_bar.h"
#include "toolkit/docking/control_bar_dragging_queue.h"
#include "toolkit/docking/dock_bar_util.h"
#include "toolkit/docking/dock_marker_wnd.h"
#include "toolkit/docking/dragging_state.h"
#include "toolkit/paint/paint_manager.h"

namespace {

constexpr UINT kDraggingTimerMs = 50;
constexpr UINT kLastKeyMessage = 0x108;
constexpr UINT kLastMouseMessage = 0x209;

bool IsKeyMessage(UINT message) { return message >= WM_KEYFIRST && message <= kLastKeyMessage; }
bool IsMouseMessage(UINT message) { return message >= WM_MOUSEFIRST && message <= kLastMouseMessage; }
bool IsKeyDown(int vk) { return (::GetKeyState(vk) & 0x8000) != 0; }

using extdock::RunIdleWhileTracking;
using extdock::WaitForInput;

// Takes the peeked message itself off the queue (a thread message by its own filter).
bool TakeMessage(const MSG& peeked, MSG& taken) {
  HWND filter = peeked.hwnd != nullptr ? peeked.hwnd : reinterpret_cast<HWND>(-1);
  return dragqueue::Take(taken, filter, peeked.message, peeked.message);
}

void RemoveMessage(const MSG& msg) {
  MSG removed;
  TakeMessage(msg, removed);
}

// Dispatches the peeked message itself: the pump would take a message posted meanwhile first.
void DispatchPeeked(const MSG& msg) {
  MSG taken;
  if (!TakeMessage(msg, taken)) return;
  ::TranslateMessage(&taken);
  ::DispatchMessageW(&taken);
}

// The messages that end a drag whatever window they are for.
bool CancelsDragging(UINT message) {
  switch (message) {
    case WM_ACTIVATEAPP: case WM_CANCELMODE: case WM_CONTEXTMENU: case WM_NCLBUTTONUP: case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONUP: case WM_NCMBUTTONDOWN: case WM_NCMBUTTONUP: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      return true;
    default:
      return false;
  }
}

// Decision of the threshold wait for one pending message.
enum class WaitStep { Remove, Pump, Start, End, EndWithFocus };

WaitStep ThresholdStep(const MSG& msg, HWND self, POINT start, int thresholdX, int thresholdY) {
  const UINT message = msg.message;
  if (message == WM_ACTIVATEAPP || message == WM_CANCELMODE || message == WM_CONTEXTMENU) return WaitStep::End;
  if (message == WM_KEYDOWN && msg.wParam == VK_CONTROL) return WaitStep::Remove;
  if (msg.hwnd == self) {
    if (message == WM_LBUTTONUP) return WaitStep::EndWithFocus;
    if (message == WM_MOUSEMOVE) {
      const bool passed = std::abs(msg.pt.x - start.x) >= thresholdX || std::abs(msg.pt.y - start.y) >= thresholdY;
      return passed ? WaitStep::Start : WaitStep::Remove;
    }
    if (message == WM_CAPTURECHANGED)
      return reinterpret_cast<HWND>(msg.lParam) == self ? WaitStep::Remove : WaitStep::End;
  }
  if (IsKeyMessage(message) || IsMouseMessage(message)) return WaitStep::End;
  return WaitStep::Pump;
}

}  // namespace

bool CExtControlBar::WaitForDraggingThreshold(int thresholdX, int thresholdY) {
  const HWND self = m_hWnd;
  // Idle work runs before every sleep; the sleep ends at once while anything is queued.
  auto idleThenWait = [] {
    RunIdleWhileTracking();
    WaitForInput();
  };
  idleThenWait();
  POINT start{};
  ::GetCursorPos(&start);
  for (;;) {
    if (!::IsWindow(self)) return false;
    MSG msg;
    if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      idleThenWait();
      continue;
    }
    switch (ThresholdStep(msg, self, start, thresholdX, thresholdY)) {
      case WaitStep::Start:
        return true;
      case WaitStep::Remove:
        RemoveMessage(msg);
        break;
      case WaitStep::Pump:
        // A quit request ends the wait (and stays queued for the application's loop).
        if (!extdock::PumpOneMessage()) return false;
        if (::IsWindow(self)) idleThenWait();
        break;
      case WaitStep::EndWithFocus: {
        // A click without a move: the focus goes to the bar's content, else to the bar.
        const HWND child = FirstChildWindow();
        if (child != nullptr && IsFocusChangingEnabled(this, child)) ::SetFocus(child);
        else if (::IsWindow(self) && IsFocusChangingEnabled(this, self)) ::SetFocus(self);
        return false;
      }
      case WaitStep::End:
        return false;
    }
  }
}

void CExtControlBar::SetDraggingGrabOffsets(const POINT& grab) {
  const CRect caption = GetNcCaptionRect();
  const int c = std::min(caption.Width(), caption.Height());
  const int half = ::GetSystemMetrics(SM_CYSMCAPTION) / 2;
  const POINT fallback = c > 2 ? POINT{c, c / 2} : POINT{half, half};
  m_ptGrabFloating = m_ptGrabDockedH = m_ptGrabDockedV = fallback;
  if (grab.x == 0 && grab.y == 0) return;
  if (IsFloating()) m_ptGrabFloating = grab;
  else if (IsDockedHorizontally()) m_ptGrabDockedH = grab;
  else m_ptGrabDockedV = grab;
}

void CExtControlBar::DraggingBegin(const POINT& cursor, const POINT& grab, int thresholdX, int thresholdY) {
  if (FindFrameInFlagMap(GetDockSiteFrame(), nullptr) || !CanStartDragging()) return;
  const HWND self = m_hWnd;
  MSG msg;
  while (dragqueue::Take(msg, nullptr, WM_KEYFIRST, kLastKeyMessage)) {
  }
  POINT client = cursor;
  ::ScreenToClient(self, &client);
  CExtMouseCaptureSink::SetCapture(self);
  SetBarCursor(client);
  m_nTrackingFlags |= TrackDragPending;
  if (thresholdX > 0 && thresholdY > 0 && !WaitForDraggingThreshold(thresholdX, thresholdY)) {
    if (!::IsWindow(self)) return;
    if (::GetCapture() == self) ::ReleaseCapture();
    m_nTrackingFlags &= static_cast<BYTE>(~TrackDragPending);
    return;
  }

  CExtMouseCaptureSink::SetCapture(self);
  SetBarCursor(client);
  m_nTrackingFlags &= static_cast<BYTE>(~TrackDragPending);
  g_DragStateShown.m_pBarDragged = this;
  g_DragStateNew.m_pBarDragged = this;
  g_DragStateNew.Reset(false);
  NotifyTrackingState(TrackingDrag, true, false);
  ShowTrackingStatusText();
  m_nTrackingFlags |= TrackDragging;
  SetDraggingGrabOffsets(grab);

  const bool ctrl = IsKeyDown(VK_CONTROL);
  if (GetDockMarkerStyle() < 1 || IsFixedMode() || UsesFixedDragging()) {
    DraggingUpdate(cursor, ctrl);
    NotifyTrackingState(TrackingDrag, false, false);
  } else {
    // With markers the bar floats at once and follows the cursor.
    DraggingUpdate(cursor, ctrl);
    if (g_DragStateNew.m_nKind == DTK_FLOAT) DraggingApplyState(g_DragStateNew, false);
    CExtDynDockMarkerWnd::ShowOuterDockMarkers(GetDockSiteFrame(), true, nullptr);
    CExtDynDockMarkerWnd::ChooseInnerDockMarkers(GetDockSiteFrame(), true, nullptr);
  }
  if (!::IsWindow(self)) return;
  ::SetTimer(self, DraggingTimerId, kDraggingTimerMs, nullptr);
  RunDraggingLoop();
  if (!::IsWindow(self)) return;
  ::KillTimer(self, DraggingTimerId);
  NotifyTrackingState(TrackingDrag, false, true);
}

void CExtControlBar::RunDraggingLoop() {
  const HWND self = m_hWnd;
  auto dragging = [&] { return ::IsWindow(self) && (m_nTrackingFlags & TrackDragging) != 0; };
  auto cancel = [&] {
    if (::IsWindow(self)) DraggingEnd(true);
  };
  auto postMoveAtCursor = [&](WPARAM flags) {
    POINT point{};
    ::GetCursorPos(&point);
    ::ScreenToClient(self, &point);
    ::PostMessageW(self, WM_MOUSEMOVE, flags, MAKELPARAM(point.x, point.y));
  };
  while (dragging()) {
    ::WaitMessage();
    MSG msg;
    while (dragging() && ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      const UINT message = msg.message;
      if (message == WM_TIMER) {
        if (msg.hwnd == self && msg.wParam == DraggingTimerId) {
          // The state follows the cursor also while the mouse rests.
          RemoveMessage(msg);
          postMoveAtCursor(0);
          continue;
        }
        DispatchPeeked(msg);
        continue;
      }
      if (message == WM_MOUSEMOVE) {
        MSG last = msg;
        while (dragqueue::Take(msg, nullptr, WM_MOUSEMOVE, WM_MOUSEMOVE)) last = msg;
        POINT point{static_cast<short>(LOWORD(last.lParam)), static_cast<short>(HIWORD(last.lParam))};
        if (last.hwnd != self) ::MapWindowPoints(last.hwnd, self, &point, 1);
        if (ProcessMouseMove(static_cast<UINT>(last.wParam), CPoint(point))) {
          if (::IsWindow(self)) NotifyTrackingState(TrackingDrag, false, false);
          continue;
        }
        if (::GetCapture() == self && IsKeyDown(VK_LBUTTON) && !IsKeyDown(VK_RBUTTON) && !IsKeyDown(VK_MBUTTON)) {
          ::DispatchMessageW(&last);
          continue;
        }
        cancel();
        break;
      }
      if (IsKeyMessage(message)) {
        if (g_bDraggingUpdateInProgress) {
          DispatchPeeked(msg);
          continue;
        }
        if ((message == WM_KEYDOWN || message == WM_KEYUP) && msg.wParam == VK_CONTROL) {
          // Ctrl re-evaluates the target where the cursor is: nudge the stored point so that the
          // same point is not skipped as a repeat.
          POINT point{};
          ::GetCursorPos(&point);
          if (point.x == m_ptLastDrag.x && point.y == m_ptLastDrag.y) --m_ptLastDrag.x;
          postMoveAtCursor(message == WM_KEYDOWN ? 0x11 : 0);
          DispatchPeeked(msg);
          continue;
        }
        cancel();
        break;
      }
      if (CancelsDragging(message) || ::GetCapture() != self || !IsKeyDown(VK_LBUTTON) || IsKeyDown(VK_RBUTTON) ||
          IsKeyDown(VK_MBUTTON)) {
        cancel();
        break;
      }
      // The release of the left button goes this way to OnLButtonUp, which ends the drag.
      if (!extdock::PumpOneMessage()) {
        cancel();
        break;
      }
    }
    // Also after the pass that ended the drag.
    RunIdleWhileTracking();
  }
}
