#include "app/whole_show.h"

#include <algorithm>
#include <vector>

#include "toolkit/paint/paint_manager.h"

namespace {

// Longest wait for the screen to show the window whole; past it the program goes on.
constexpr DWORD kScreenPatienceMs = 2000;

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

// The pixels of the given screen rectangle as `source` holds them (at `x`, `y`), top row first.
std::vector<DWORD> ReadPixels(HDC source, int x, int y, int width, int height) {
  std::vector<DWORD> pixels(static_cast<size_t>(width) * height);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC memory = ::CreateCompatibleDC(source);
  HBITMAP bitmap = ::CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (memory && bitmap) {
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, width, height, source, x, y, SRCCOPY);
    ::GdiFlush();
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<const DWORD*>(bits)[i] & 0xFFFFFF;
    ::SelectObject(memory, old);
  }
  if (bitmap) ::DeleteObject(bitmap);
  if (memory) ::DeleteDC(memory);
  return pixels;
}

// Whether the screen shows the window's own pixels wherever no other window lies above it.
bool ScreenShowsWindow(HWND window) {
  RECT bounds{};
  ::GetWindowRect(window, &bounds);
  HRGN visible = ::CreateRectRgnIndirect(&bounds);
  HRGN other = ::CreateRectRgn(::GetSystemMetrics(SM_XVIRTUALSCREEN), ::GetSystemMetrics(SM_YVIRTUALSCREEN),
                               ::GetSystemMetrics(SM_XVIRTUALSCREEN) + ::GetSystemMetrics(SM_CXVIRTUALSCREEN),
                               ::GetSystemMetrics(SM_YVIRTUALSCREEN) + ::GetSystemMetrics(SM_CYVIRTUALSCREEN));
  ::CombineRgn(visible, visible, other, RGN_AND);
  for (HWND above = ::GetWindow(window, GW_HWNDPREV); above; above = ::GetWindow(above, GW_HWNDPREV)) {
    if (!::IsWindowVisible(above)) continue;
    RECT r{};
    ::GetWindowRect(above, &r);
    ::SetRectRgn(other, r.left, r.top, r.right, r.bottom);
    ::CombineRgn(visible, visible, other, RGN_DIFF);
  }
  ::DeleteObject(other);
  RECT box{};
  bool same = true;
  if (::GetRgnBox(visible, &box) != NULLREGION) {
    const int width = box.right - box.left, height = box.bottom - box.top;
    HDC screenDc = ::GetDC(nullptr);
    const std::vector<DWORD> onScreen = ReadPixels(screenDc, box.left, box.top, width, height);
    ::ReleaseDC(nullptr, screenDc);
    HDC windowDc = ::GetWindowDC(window);
    const std::vector<DWORD> own = ReadPixels(windowDc, box.left - bounds.left, box.top - bounds.top, width, height);
    ::ReleaseDC(window, windowDc);
    std::vector<BYTE> data(::GetRegionData(visible, 0, nullptr));
    auto* region = reinterpret_cast<RGNDATA*>(data.data());
    if (!data.empty() && ::GetRegionData(visible, static_cast<DWORD>(data.size()), region)) {
      const RECT* rects = reinterpret_cast<const RECT*>(region->Buffer);
      for (DWORD i = 0; same && i < region->rdh.nCount; ++i)
        for (int y = rects[i].top - box.top; same && y < rects[i].bottom - box.top; ++y) {
          const size_t at = static_cast<size_t>(y) * width + (rects[i].left - box.left);
          same = std::equal(onScreen.begin() + at, onScreen.begin() + at + (rects[i].right - rects[i].left),
                            own.begin() + at);
        }
    }
  }
  ::DeleteObject(visible);
  return same;
}

// A question on the connection Wine hands pixels over on: once the X server answers it, it has
// dealt with every pixel handed over before.
void AwaitScreen() {
  if (HDC screen = ::GetDC(nullptr)) {
    ReadPixels(screen, 0, 0, 1, 1);
    ::ReleaseDC(nullptr, screen);
  }
}

// A question on the connection Wine maps and unmaps this thread's windows on (the pointer's
// place, asked of the X server while the mouse is still): once answered, a window mapped before
// is on the screen and one unmapped before is off it, and the pixels that follow land on what
// the screen shows now.
void AwaitMapping() {
  POINT place{};
  ::GetCursorPos(&place);
}

// Under Wine, the window's pixels go to the screen again until it shows them (at most
// kScreenPatienceMs).
void PresentUntilShown(HWND window) {
  if (!CExtPaintManager::CExtPaintManagerAutoPtr::IsWineHost()) return;
  const DWORD start = ::GetTickCount();
  while (!ScreenShowsWindow(window) && ::GetTickCount() - start < kScreenPatienceMs) PresentWhole(window);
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
  // Drawn pixels wait to go to the screen, some already went while painting: all of them go
  // now, to a window not on the screen yet, and the X server deals with them before it maps the
  // window. Else the part painted last (the menu bar) could land on the mapped window, alone on
  // black until the rest follows. The whole window follows below.
  HandOverToScreen();
  AwaitScreen();
  ::SetLayeredWindowAttributes(window, 0, 255, LWA_ALPHA);
  ::SetWindowLongW(window, GWL_EXSTYLE, exStyle);
  // Wine brings the active window forward once it is on the screen: the windows to stay above
  // it go back there before its pixels go.
  HandOverToScreen();
  if (beforeScreen) beforeScreen();
  AwaitMapping();
  PresentWhole(window);
  // Wine hands the window's pixels to the X server on a connection of their own, apart from the
  // one that maps the window: on a busy machine they can arrive before the window is mapped and
  // are lost, and the window stays black, but for what repaints itself, until the program is
  // next idle. They go again until the screen shows them.
  PresentUntilShown(window);
  // Windows wants a window that stops being layered painted again. Wine keeps its pixels and
  // asks for a repaint with erasing itself, which would show the window erased and filling in
  // piece by piece: the pixels on the screen are the painted ones already.
  if (CExtPaintManager::CExtPaintManagerAutoPtr::IsWineHost())
    ::RedrawWindow(window, nullptr, nullptr, RDW_VALIDATE | RDW_NOERASE | kAll);
  else
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | kAll);
}

void UncoverWhenPainted(HWND window, HWND above, const std::function<void()>& hide) {
  RECT under{}, over{}, uncovered{};
  const bool covers = ::IsWindowVisible(window) && ::IsWindowVisible(above) && ::GetWindowRect(window, &under) &&
                      ::GetWindowRect(above, &over) && ::IntersectRect(&uncovered, &under, &over);
  // On its way out `above` takes no more input.
  ::EnableWindow(above, FALSE);
  if (!covers || !CExtPaintManager::CExtPaintManagerAutoPtr::IsWineHost()) {
    hide();
    ::RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    return;
  }
  // The X server keeps nothing of what a window covers: once `above` is off the screen, its
  // picture stays where it lay until `window`'s pixels get there, which takes a while on a busy
  // machine, painting them first even longer. So `window` paints that part beforehand and
  // `above` shows it, and its going changes nothing on the screen there. Wine only ever raises a
  // window on the screen: `above` steps behind `window` for the system while staying over it on
  // the screen, and `window` paints the part off the screen.
  constexpr UINT kOrderOnly = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_NOREDRAW;
  if (::GetWindowLongW(above, GWL_EXSTYLE) & WS_EX_TOPMOST) ::SetWindowPos(above, HWND_NOTOPMOST, 0, 0, 0, 0, kOrderOnly);
  ::SetWindowPos(above, window, 0, 0, 0, 0, kOrderOnly);
  RECT part = uncovered;
  ::MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&part), 2);
  ::RedrawWindow(window, &part, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW);
  const int width = uncovered.right - uncovered.left, height = uncovered.bottom - uncovered.top;
  HDC windowDc = ::GetDCEx(window, nullptr, DCX_WINDOW | DCX_CACHE);
  HDC memory = ::CreateCompatibleDC(windowDc);
  HBITMAP picture = ::CreateCompatibleBitmap(windowDc, width, height);
  HGDIOBJ old = ::SelectObject(memory, picture);
  ::BitBlt(memory, 0, 0, width, height, windowDc, uncovered.left - under.left, uncovered.top - under.top, SRCCOPY);
  ::ReleaseDC(window, windowDc);
  // `above` draws the part in front of `window`, where it may, and steps behind again before
  // its pixels go to the screen.
  ::SetWindowPos(above, HWND_TOP, 0, 0, 0, 0, kOrderOnly);
  HDC aboveDc = ::GetDCEx(above, nullptr, DCX_WINDOW | DCX_CACHE);
  ::BitBlt(aboveDc, uncovered.left - over.left, uncovered.top - over.top, width, height, memory, 0, 0, SRCCOPY);
  ::ReleaseDC(above, aboveDc);
  ::SetWindowPos(above, window, 0, 0, 0, 0, kOrderOnly);
  ::SelectObject(memory, old);
  ::DeleteObject(picture);
  ::DeleteDC(memory);
  HandOverToScreen();
  AwaitScreen();
  hide();
  // Whatever the screen lost meanwhile goes again.
  AwaitMapping();
  PresentUntilShown(window);
}
