// The progress bar's messages: no system border, double-buffered painting, and an
// immediate redraw when the range or position changes.
#include "toolkit/controls/progress_wnd.h"

#include "toolkit/controls/control_drawing.h"

IMPLEMENT_DYNCREATE(CExtProgressWnd, CProgressCtrl)

void CExtProgressWnd::PreSubclassWindow() {
  CProgressCtrl::PreSubclassWindow();
  RECT window{};
  ::GetWindowRect(m_hWnd, &window);
  // Has the system drop the standard border (WM_NCCALCSIZE below).
  if (!::IsRectEmpty(&window))
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

LRESULT CExtProgressWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCALCSIZE: return 0;
    case WM_PAINT:
      extcontrols::PaintBuffered(m_hWnd, [this](CDC& dc, const RECT& client) { DrawProgress(dc, client); });
      return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PRINT:
    case WM_PRINTCLIENT:
      extcontrols::PrintClient(m_hWnd, wParam, [this](CDC& dc, const RECT& client) { DrawProgress(dc, client); });
      return 1;
    case PBM_SETRANGE:
    case PBM_SETPOS:
    case PBM_DELTAPOS:
    case PBM_STEPIT:
    case PBM_SETRANGE32: {
      const LRESULT result = CProgressCtrl::WindowProc(message, wParam, lParam);
      if (::IsWindowVisible(m_hWnd) && (m_nFlags & REDRAW_ON_POSITION)) extcontrols::RedrawNow(m_hWnd);
      return result;
    }
    default: break;
  }
  return CProgressCtrl::WindowProc(message, wParam, lParam);
}
