#include "app/whole_show.h"

#include "toolkit/paint/paint_manager.h"

namespace {

// Every pixel of the window goes to the screen in one transfer: touching each pixel marks the
// whole window as changed.
void PresentWhole(HWND window) {
  RECT r{};
  ::GetWindowRect(window, &r);
  if (HDC dc = ::GetDCEx(window, nullptr, DCX_WINDOW | DCX_CACHE)) {
    ::BitBlt(dc, 0, 0, r.right - r.left, r.bottom - r.top, dc, 0, 0, SRCCOPY);
    ::ReleaseDC(window, dc);
  }
  HandOverToScreen();
}

}  // namespace

void HandOverToScreen() { ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT); }

void ShowWhenPainted(HWND window, const std::function<void()>& show, const std::function<void()>& beforeScreen) {
  // A layered window stays off the screen until its attributes are set: it is shown and painted
  // meanwhile, then made opaque, which puts it on the screen, and plain again.
  const LONG exStyle = ::GetWindowLongW(window, GWL_EXSTYLE);
  ::SetWindowLongW(window, GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
  show();
  // Under Wine the order of windows and their pixels travel to the screen apart: the order is
  // handed over well before the pixels.
  if (beforeScreen) beforeScreen();
  HandOverToScreen();
  constexpr UINT kAll = RDW_FRAME | RDW_ALLCHILDREN;
  ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ERASENOW | kAll);
  ::SetLayeredWindowAttributes(window, 0, 255, LWA_ALPHA);
  ::SetWindowLongW(window, GWL_EXSTYLE, exStyle);
  // Wine brings the active window forward once it is on the screen: the windows to stay above
  // it go back there before its pixels go.
  HandOverToScreen();
  if (beforeScreen) beforeScreen();
  PresentWhole(window);
  // Windows wants a window that stops being layered painted again. Wine keeps its pixels and
  // asks for a repaint with erasing itself, which would show the window erased and filling in
  // piece by piece: the pixels on the screen are the painted ones already.
  if (CExtPaintManager::CExtPaintManagerAutoPtr::IsWineHost())
    ::RedrawWindow(window, nullptr, nullptr, RDW_VALIDATE | RDW_NOERASE | kAll);
  else
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | kAll);
}
