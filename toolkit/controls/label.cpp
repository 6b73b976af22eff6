#include "toolkit/controls/label.h"

#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/pm_holder.h"

IMPLEMENT_DYNCREATE(CExtLabel, CStatic)

void CExtLabel::SetBkColor(COLORREF color) {
  m_clrBackground = color;
  if (m_hWnd != nullptr && ::IsWindow(m_hWnd)) Invalidate();
}

LRESULT CExtLabel::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps{};
      HDC hdc = ::BeginPaint(m_hWnd, &ps);
      RECT client{};
      ::GetClientRect(m_hWnd, &client);
      COLORREF color = m_clrBackground;
      if (color == COLORREF(-1)) {
        CExtPaintManager* pm = g_PaintManagerHolder.CurrentManager();
        color = pm != nullptr ? pm->LookupColor(1000, this) : ::GetSysColor(COLOR_BTNFACE);
      }
      if (hdc != nullptr) CDC::FromHandle(hdc)->FillSolidRect(&client, color);
      ::EndPaint(m_hWnd, &ps);
      return 0;
    }
    default: break;
  }
  return CStatic::WindowProc(message, wParam, lParam);
}
