// Resizing a floating frame by its borders: a modal loop that follows the mouse, tool bars
// growing from the far edge and laid out for the new length, resizable bars kept between their
// smallest size and the work area.
#include <algorithm>

#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/docking/control_bar.h"
#include "toolkit/docking/control_bar_dragging_queue.h"
#include "toolkit/docking/dock_bar_util.h"
#include "toolkit/docking/mini_dock_frame.h"

namespace {

bool DragsLeft(UINT hit) { return hit == HTLEFT || hit == HTTOPLEFT || hit == HTBOTTOMLEFT; }
bool DragsRight(UINT hit) { return hit == HTRIGHT || hit == HTTOPRIGHT || hit == HTBOTTOMRIGHT; }
bool DragsTop(UINT hit) { return hit == HTTOP || hit == HTTOPLEFT || hit == HTTOPRIGHT; }
bool DragsBottom(UINT hit) { return hit == HTBOTTOM || hit == HTBOTTOMLEFT || hit == HTBOTTOMRIGHT; }

// A tool bar's corners act as its top or bottom border.
UINT FixedModeCode(UINT hit) {
  if (hit == HTTOPLEFT || hit == HTTOPRIGHT) return HTTOP;
  if (hit == HTBOTTOMLEFT || hit == HTBOTTOMRIGHT) return HTBOTTOM;
  return hit;
}

}  // namespace

CSize CExtMiniDockFrameWnd::NonClientSize() const {
  CRect window, client;
  GetWindowRect(&window);
  GetClientRect(&client);
  return CSize(window.Width() - client.Width(), window.Height() - client.Height());
}

CSize CExtMiniDockFrameWnd::ResizeMinimum(CExtControlBar* bar) const {
  CSize minimum = NonClientSize();
  if (bar != nullptr) {
    minimum.cx = std::max(minimum.cx, static_cast<LONG>(bar->GetMinimumWidth()));
    minimum.cy = std::max(minimum.cy, static_cast<LONG>(bar->GetMinimumHeight()));
  }
  return minimum;
}

void CExtMiniDockFrameWnd::TrackResize(UINT hitTest, POINT screen) {
  CExtPopupMenuWnd::DismissTrackedMenus();
  CWnd::CancelToolTips();
  CExtControlBar* bar = FindControlBar(true);
  if (bar != nullptr && !bar->CanToggleDocking()) return;
  if (bar != nullptr && bar->IsFixedMode() && !bar->IsImmediateDockingMode()) {
    if (bar->m_pDockContext != nullptr) bar->m_pDockContext->StartResize(static_cast<int>(hitTest), CPoint(screen));
    return;
  }
  if (hitTest < HTLEFT || hitTest > HTBOTTOMRIGHT || IsResizing()) return;
  m_nResizeHitTest = static_cast<int>(hitTest);
  const bool resizable = bar != nullptr && !bar->IsFixedMode();
  if (resizable) ModifyStyle(FWS_SNAPTOBARS, 0);
  RaiseFrame();
  CExtMouseCaptureSink::SetCapture(m_hWnd);
  GetWindowRect(&m_rcResizeStart);
  const HWND self = m_hWnd;
  const HWND barWnd = bar != nullptr ? bar->m_hWnd : nullptr;
  auto notify = [&](bool started, bool ended) {
    if (bar != nullptr && ::IsWindow(barWnd)) bar->OnTrackingStateChanged(bar, CExtControlBar::TrackingFloatResize, started, ended);
  };
  notify(true, false);
  ResizeStep(screen);
  notify(false, false);
  while (::IsWindow(self) && m_nResizeHitTest != 0) {
    MSG msg{};
    if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      extdock::RunIdleWhileTracking();
      extdock::WaitForInput();
      continue;
    }
    if (msg.message == WM_ACTIVATEAPP || (msg.message >= 0x0100 && msg.message <= 0x0108) ||
        msg.message == WM_COMMAND) {
      // The message that ends the resize is used up by it.
      MSG taken{};
      dragqueue::Take(taken, msg.hwnd != nullptr ? msg.hwnd : reinterpret_cast<HWND>(-1), msg.message, msg.message);
      EndResize();
      break;
    }
    if (msg.message == WM_MOUSEMOVE) {
      // Only the newest position counts.
      MSG newer{};
      while (dragqueue::Take(newer, nullptr, WM_MOUSEMOVE, WM_MOUSEMOVE)) {
      }
      POINT cursor{};
      ::GetCursorPos(&cursor);
      ResizeStep(cursor);
      notify(false, false);
      continue;
    }
    if (CExtMouseCaptureSink::GetCapture() != m_hWnd) {
      EndResize();
      break;
    }
    // Through the thread's pre-translation, as the program's own loop does; a quit request is
    // posted again for that loop.
    if (!extdock::PumpOneMessage()) break;
  }
  if (::IsWindow(self) && m_nResizeHitTest != 0) EndResize();
  notify(false, true);
}

void CExtMiniDockFrameWnd::ResizeStep(POINT screen) {
  static bool s_stepping = false;
  if (s_stepping || CPoint(screen) == m_ptResizeLast) return;
  s_stepping = true;
  CExtControlBar* bar = FindControlBar(true);
  const bool fixed = bar != nullptr && bar->IsFixedMode();
  UINT hit = static_cast<UINT>(m_nResizeHitTest);
  if (fixed) hit = FixedModeCode(hit);
  CRect window;
  GetWindowRect(&window);
  int bx = 0, by = 0, ch = 0;
  GetNcMetrics(&bx, &by, &ch);
  if (m_ptResizeLast == CPoint(-32767, -32767)) {
    // The grab offset keeps the dragged edges at their distance to the cursor. A tool bar is
    // laid out for a border less than the dragged client height: its top and bottom edges are
    // measured that much further out.
    const int outY = fixed ? by : 0;
    m_sizeResizeGrab.cx = DragsLeft(hit) ? screen.x - window.left : DragsRight(hit) ? screen.x - window.right : 0;
    m_sizeResizeGrab.cy = DragsTop(hit) ? screen.y - (window.top - outY)
                          : DragsBottom(hit) ? screen.y - (window.bottom + outY) : 0;
  }
  m_ptResizeLast = screen;
  CPoint point(screen.x - m_sizeResizeGrab.cx, screen.y - m_sizeResizeGrab.cy);
  // A tool bar grows from its far edge: its left and top borders act mirrored.
  bool mirrored = false;
  if (fixed && hit == HTLEFT) {
    hit = HTRIGHT;
    point.x = window.left + window.right - point.x;
    mirrored = true;
  } else if (fixed && hit == HTTOP) {
    hit = HTBOTTOM;
    point.y = window.top + window.bottom - point.y;
    mirrored = true;
  }
  CRect rect = window;
  if (DragsLeft(hit)) rect.left = std::min(point.x, rect.right);
  if (DragsRight(hit)) rect.right = std::max(point.x, rect.left);
  if (DragsTop(hit)) rect.top = std::min(point.y, rect.bottom);
  if (DragsBottom(hit)) rect.bottom = std::max(point.y, rect.top);
  CSize minimum = ResizeMinimum(bar);
  if (bar != nullptr && !fixed) {
    const CSize smallest = bar->GetDefaultMinimumSize();
    minimum.cx = std::max(minimum.cx, smallest.cx);
    minimum.cy = std::max(minimum.cy, smallest.cy);
  }
  if (rect.Width() < minimum.cx) {
    if (DragsLeft(hit)) rect.left = rect.right - minimum.cx;
    else rect.right = rect.left + minimum.cx;
  }
  if (rect.Height() < minimum.cy) {
    if (DragsTop(hit)) rect.top = rect.bottom - minimum.cy;
    else rect.bottom = rect.top + minimum.cy;
  }
  if (fixed) {
    const bool horizontal = hit == HTRIGHT;
    const CSize nonClient = NonClientSize();
    // The client width, or the client height less the vertical border.
    const int length = horizontal ? rect.Width() - nonClient.cx : rect.Height() - nonClient.cy - by;
    // The bar's floating size before the layout commits the new one.
    const CSize floated = bar->m_sizeFloated;
    const CSize size =
        bar->CalcDynamicLayout(length, horizontal ? (LM_HORZ | LM_COMMIT) : (LM_HORZ | LM_LENGTHY | LM_COMMIT));
    if (size != floated) {
      bar->m_sizeFloated = size;
      // A mirrored drag keeps the far edge where it started.
      auto place = [&](CRect& rc) {
        if (mirrored && horizontal) rc.MoveToX(m_rcResizeStart.right - rc.Width());
        if (mirrored && !horizontal) rc.MoveToY(m_rcResizeStart.bottom - rc.Height());
      };
      CRect frame(window.TopLeft(), CSize(size.cx + nonClient.cx - bx, size.cy + nonClient.cy - by));
      place(frame);
      bar->m_ptFloatPos = frame.TopLeft();
      SetWindowPos(nullptr, frame.left, frame.top, frame.Width(), frame.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
      PostMessage(WM_NCPAINT);
      RecalcLayout();
      // The layout fits the frame around the bar again from its top-left: placed once more.
      CRect fitted;
      GetWindowRect(&fitted);
      place(fitted);
      if (fitted.TopLeft() != frame.TopLeft()) {
        bar->m_ptFloatPos = fitted.TopLeft();
        SetWindowPos(nullptr, fitted.left, fitted.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
      bar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW);
    }
  } else {
    const CRect area = WorkArea();
    if (!area.IsRectEmpty()) {
      if (rect.Width() > area.Width()) {
        if (DragsLeft(hit)) rect.left = rect.right - area.Width();
        else rect.right = rect.left + area.Width();
      }
      if (rect.Height() > area.Height()) {
        if (DragsTop(hit)) rect.top = rect.bottom - area.Height();
        else rect.bottom = rect.top + area.Height();
      }
    }
    if (bar != nullptr && rect != window) {
      // The bar's floating size changes by what the frame's size does.
      const CSize floated = bar->m_sizeFloated;
      bar->CalcDynamicLayout(floated.cx + rect.Width() - window.Width(), LM_HORZ);
      bar->CalcDynamicLayout(floated.cy + rect.Height() - window.Height(), LM_HORZ | LM_LENGTHY);
    }
    if (rect != window) {
      SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
      RecalcLayout();
      SetTimer(LayoutButtonsTimerId, 1, nullptr);
    }
  }
  s_stepping = false;
}

void CExtMiniDockFrameWnd::EndResize() {
  m_ptResizeLast = CPoint(-32767, -32767);
  m_sizeResizeGrab = CSize(0, 0);
  if (!IsResizing()) return;
  m_nResizeHitTest = 0;
  if (CExtMouseCaptureSink::GetCapture() == m_hWnd) CExtMouseCaptureSink::ReleaseCapture();
  CExtControlBar* bar = FindControlBar(true);
  if (bar != nullptr && !bar->IsFixedMode()) ModifyStyle(0, FWS_SNAPTOBARS);
}
