/*
 * Runs one draw callback against whichever DC a paint or print message supplies, and gathers the
 * repaint requests and font lookup that go with it. Each paint or print helper lends the raw DC to
 * a temporary CDC and detaches it again, because the handle belongs to BeginPaint or to the
 * message's sender.
 */
#include "toolkit/controls/control_drawing.h"

#include "toolkit/bars/memory_dc.h"

namespace extcontrols {

void RedrawNow(HWND hwnd) {
  if (hwnd == nullptr || !::IsWindow(hwnd)) return;
  ::InvalidateRect(hwnd, nullptr, TRUE);
  ::UpdateWindow(hwnd);
}

void RedrawLater(HWND hwnd) {
  if (hwnd != nullptr && ::IsWindow(hwnd)) ::InvalidateRect(hwnd, nullptr, TRUE);
}

HFONT ControlFont(HWND hwnd) {
  // A null answer is normal and means the window was given no font, so the search goes on to the
  // parent.
  HFONT font = hwnd != nullptr ? reinterpret_cast<HFONT>(::SendMessageW(hwnd, WM_GETFONT, 0, 0)) : nullptr;
  if (font == nullptr && hwnd != nullptr) {
    if (HWND parent = ::GetParent(hwnd)) font = reinterpret_cast<HFONT>(::SendMessageW(parent, WM_GETFONT, 0, 0));
  }
  if (font == nullptr) font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
  if (font == nullptr) font = static_cast<HFONT>(::GetStockObject(SYSTEM_FONT));
  return font;
}

void PaintBuffered(HWND hwnd, const ClientDraw& draw, bool skipHidden) {
  PAINTSTRUCT ps{};
  HDC hdc = ::BeginPaint(hwnd, &ps);
  {
    CDC target;
    target.Attach(hdc);
    RECT client{};
    ::GetClientRect(hwnd, &client);
    if (!skipHidden || target.RectVisible(&client)) {
      CExtMemoryDC surface(&target, &client, CExtMemoryDC::ToMemory | CExtMemoryDC::FillBackground);
      draw(surface, client);
    }
    // Detached before the CDC is destroyed, since EndPaint still has to release the handle.
    target.Detach();
  }
  ::EndPaint(hwnd, &ps);
}

void PaintDirect(HWND hwnd, const ClientDraw& draw) {
  PAINTSTRUCT ps{};
  HDC hdc = ::BeginPaint(hwnd, &ps);
  RECT client{};
  ::GetClientRect(hwnd, &client);
  if (!::IsRectEmpty(&client)) {
    CDC dc;
    dc.Attach(hdc);
    draw(dc, client);
    dc.Detach();
  }
  ::EndPaint(hwnd, &ps);
}

void PrintClient(HWND hwnd, WPARAM wParam, const ClientDraw& draw) {
  CDC dc;
  dc.Attach(reinterpret_cast<HDC>(wParam));
  RECT client{};
  ::GetClientRect(hwnd, &client);
  draw(dc, client);
  dc.Detach();
}

}  // namespace extcontrols
