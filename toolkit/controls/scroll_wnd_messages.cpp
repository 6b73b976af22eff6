// The scrollable window's message table.
#include "toolkit/controls/scroll_wnd.h"

void CExtScrollWnd::OnSizeMessage(UINT type) {
  // A minimized window has no useful client area to measure, so the bars keep their state until it
  // is restored.
  if (type == SIZE_MINIMIZED) return;
  const bool horizontal = IsScrollBarAvailable(true), vertical = IsScrollBarAvailable(false);
  CRect view;
  LayoutScrollBars(view, true, nullptr);
  UpdateScrollBars();
  // A bar that appeared or vanished has changed the room for the content, so the needs are worked
  // out once more with the new size.
  if (horizontal != IsScrollBarAvailable(true) || vertical != IsScrollBarAvailable(false)) UpdateScrollBars();
  RefreshAfterResize();
}

void CExtScrollWnd::OnEnableMessage(bool enabled) {
  if (enabled) UpdateScrollBars();
  else EnableScrollBars(SB_BOTH, false);
  CRect view;
  LayoutScrollBars(view, true, nullptr);
  // RDW_FRAME takes in the non-client area, where the window's own bars are drawn, and
  // RDW_ALLCHILDREN the bars that are controls.
  RedrawWindow(nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW | RDW_FRAME);
}

LRESULT CExtScrollWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE: {
      // The base class handles the message first, so the layout below starts from its finished
      // state.
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      OnSizeMessage(static_cast<UINT>(wParam));
      return result;
    }
    case WM_HSCROLL:
    case WM_VSCROLL:
      OnScrollMessage(message == WM_HSCROLL, wParam, lParam);
      return 0;
    case WM_MOUSEWHEEL: {
      const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
      return HandleMouseWheel(GET_KEYSTATE_WPARAM(wParam), GET_WHEEL_DELTA_WPARAM(wParam), point) ? 1 : 0;
    }
    case WM_ERASEBKGND:
      // Claims the background as erased, which leaves PaintContent and the paint buffer to cover
      // it.
      if (m_nSwFlags & SWF_NO_ERASE_BKGND) return 1;
      break;
    case WM_PAINT:
      OnPaintMessage();
      return 0;
    case WM_PRINT:
    case WM_PRINTCLIENT:
      OnPrintMessage(reinterpret_cast<HDC>(wParam), lParam);
      return 1;
    case WM_ENABLE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      OnEnableMessage(wParam != 0);
      return result;
    }
    case WM_SETFONT: {
      // Only the handle is kept. Nothing here deletes the font, so it must outlive its use by this
      // window.
      m_hFont = reinterpret_cast<HFONT>(wParam);
      CRect view;
      LayoutScrollBars(view, true, nullptr);
      if (LOWORD(lParam) != 0) Invalidate();
      return 0;
    }
    case WM_GETFONT: return reinterpret_cast<LRESULT>(m_hFont);
    case WM_SYSCOLORCHANGE:
    case WM_DISPLAYCHANGE: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      Invalidate(TRUE);
      return result;
    }
    case WM_SETTINGCHANGE:
    case WM_THEMECHANGED: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      CRect view;
      // Either message can bring a new bar thickness, so the view rectangle may change as well as
      // the colours.
      LayoutScrollBars(view, true, nullptr);
      Invalidate(TRUE);
      return result;
    }
    default: break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
