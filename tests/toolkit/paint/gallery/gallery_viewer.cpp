// A window that shows the theme gallery so a developer can look at the themes: the Theme menu,
// N and P or the digit keys switch the theme at run time through ReplaceManager; the scroll
// bars, arrow keys, Page Up/Down, Home/End and the wheel (with Shift: sideways) scroll.
// An argument naming a theme ("xp", "<theme>-<scheme>") starts with it.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "gallery_sheet.h"
#include "gallery_themes.h"

namespace {

// Runs one window around a rendered sheet. wWinMain fills the global viewer's variants, builds the
// menu and the window from them and shows the first one; after that the window procedure turns
// messages into calls on the same viewer. Show replaces the image and ScrollTo moves the origin,
// and both invalidate the window so that Paint copies the image again from that origin. The
// variants must be filled before the menu is built and stay unchanged afterwards, because command
// ids and digit keys are indexes into them.
constexpr UINT kCmdThemeFirst = 1000;  // one command per theme and scheme, in table order
constexpr UINT kCmdNext = 1, kCmdPrevious = 2, kCmdExit = 3;
constexpr int kLine = 24;

struct Viewer {
  HWND wnd = nullptr;
  HMENU themes = nullptr;
  std::vector<gallery::Variant> variants;
  size_t current = 0;
  std::unique_ptr<ctltest::Canvas> image;
  POINT origin{0, 0};  // the image point at the client area's top left

  // The index wraps, so callers may step past either end: with 5 variants, N on the last asks for
  // 5 and gets 0, and P on the first asks for 0 + 5 - 1 = 4.
  void Show(size_t index) {
    if (variants.empty()) return;
    current = index % variants.size();
    const std::wstring name = variants[current].Name();
    // On a refusal the previous image, title and menu mark stay, while current already holds the
    // new index, so N and P step on from the refused variant.
    if (!gallery::InstallVariant(variants[current])) return;
    image = gallery::RenderGallery(name);
    ::SetWindowTextW(wnd, (L"Theme gallery - " + name).c_str());
    ::CheckMenuRadioItem(themes, kCmdThemeFirst, kCmdThemeFirst + static_cast<UINT>(variants.size()) - 1,
                         kCmdThemeFirst + static_cast<UINT>(current), MF_BYCOMMAND);
    UpdateScrollBars();
    ::InvalidateRect(wnd, nullptr, FALSE);
  }

  // Brings the origin back into range before the bars are set, so it has to run after a change of
  // image, window size or origin.
  void UpdateScrollBars() {
    RECT client;
    ::GetClientRect(wnd, &client);
    const int width = image ? image->width() : 0, height = image ? image->height() : 0;
    // With an image 1000 wide and a client area of 600, x is held to 0..400. The inner max gives 0
    // when the image is narrower than the window, which keeps the upper bound from falling below
    // the lower one.
    origin.x = std::clamp(static_cast<int>(origin.x), 0, std::max(0, width - static_cast<int>(client.right)));
    origin.y = std::clamp(static_cast<int>(origin.y), 0, std::max(0, height - static_cast<int>(client.bottom)));
    // The bar's last position is nMax - nPage + 1, so width - 1 as the maximum gives 999 - 600 + 1
    // = 400, the same limit as the clamp. SIF_DISABLENOSCROLL greys a bar out instead of hiding
    // it, so the client area does not change size with the image.
    SCROLLINFO si{sizeof si, SIF_ALL | SIF_DISABLENOSCROLL, 0, width - 1, static_cast<UINT>(client.right),
                  origin.x, 0};
    ::SetScrollInfo(wnd, SB_HORZ, &si, TRUE);
    si = SCROLLINFO{sizeof si, SIF_ALL | SIF_DISABLENOSCROLL, 0, height - 1, static_cast<UINT>(client.bottom),
                    origin.y, 0};
    ::SetScrollInfo(wnd, SB_VERT, &si, TRUE);
  }

  // Takes positions outside the image as well; UpdateScrollBars clamps them, so callers need no
  // range checks.
  void ScrollTo(int x, int y) {
    origin = POINT{x, y};
    UpdateScrollBars();
    ::InvalidateRect(wnd, nullptr, FALSE);
  }

  // The new position of one scroll bar for a WM_HSCROLL or WM_VSCROLL request.
  int Scrolled(int bar, int request) const {
    // SIF_ALL includes the 32-bit track position; the scroll message itself carries only 16 bits
    // of it.
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
    ::GetScrollInfo(wnd, bar, &si);
    switch (request) {
      case SB_LINEUP: return si.nPos - kLine;
      case SB_LINEDOWN: return si.nPos + kLine;
      case SB_PAGEUP: return si.nPos - static_cast<int>(si.nPage);
      case SB_PAGEDOWN: return si.nPos + static_cast<int>(si.nPage);
      case SB_TOP: return 0;
      // Lies past the last reachable position; ScrollTo pulls it back.
      case SB_BOTTOM: return si.nMax;
      case SB_THUMBTRACK:
      case SB_THUMBPOSITION: return si.nTrackPos;
      default: return si.nPos;
    }
  }

  void Paint() {
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(wnd, &ps);
    RECT client;
    ::GetClientRect(wnd, &client);
    // What is left of the image to the right of and below the origin. Without an image both are 0,
    // and the right strip alone then covers the window.
    const int width = image ? image->width() - origin.x : 0, height = image ? image->height() - origin.y : 0;
    if (image) ::BitBlt(dc, 0, 0, width, height, image->dc()->GetSafeHdc(), origin.x, origin.y, SRCCOPY);
    HBRUSH rest = ::CreateSolidBrush(gallery::kBackground);
    // The two strips do not overlap: the right one takes the full height, the lower one stops at
    // the image's right edge. Where the image reaches past the window, a strip falls outside the
    // client area.
    const RECT right{width, 0, client.right, client.bottom}, below{0, height, width, client.bottom};
    ::FillRect(dc, &right, rest);
    ::FillRect(dc, &below, rest);
    ::DeleteObject(rest);
    ::EndPaint(wnd, &ps);
  }

  // Returns whether the key was used; the window procedure hands the others to the default
  // handling. The Next and Previous menu commands come through here too.
  bool Key(WPARAM key) {
    RECT client;
    ::GetClientRect(wnd, &client);
    switch (key) {
      case 'N': Show(current + 1); return true;
      case 'P': Show(current + variants.size() - 1); return true;
      case VK_UP: ScrollTo(origin.x, origin.y - kLine); return true;
      case VK_DOWN: ScrollTo(origin.x, origin.y + kLine); return true;
      case VK_LEFT: ScrollTo(origin.x - kLine, origin.y); return true;
      case VK_RIGHT: ScrollTo(origin.x + kLine, origin.y); return true;
      case VK_PRIOR: ScrollTo(origin.x, origin.y - client.bottom); return true;
      case VK_NEXT: ScrollTo(origin.x, origin.y + client.bottom); return true;
      case VK_HOME: ScrollTo(0, 0); return true;
      case VK_END: ScrollTo(origin.x, image ? image->height() : 0); return true;
      default:
        // The size check keeps a digit beyond the table from wrapping round in Show.
        if (key >= '1' && key <= '9' && key - '1' < variants.size()) {
          Show(key - '1');
          return true;
        }
        return false;
    }
  }
};

// The window procedure has no other way to the viewer, so there can be only one window.
Viewer g_viewer;

HMENU BuildMenu(const std::vector<gallery::Variant>& variants, HMENU* themes) {
  *themes = ::CreatePopupMenu();
  for (size_t i = 0; i < variants.size(); ++i) {
    std::wstring text = variants[i].Name();
    // Only the first nine entries have a digit key to advertise.
    if (i < 9) text += L"\t" + std::to_wstring(i + 1);
    ::AppendMenuW(*themes, MF_STRING, kCmdThemeFirst + i, text.c_str());
  }
  ::AppendMenuW(*themes, MF_SEPARATOR, 0, nullptr);
  ::AppendMenuW(*themes, MF_STRING, kCmdNext, L"&Next theme\tN");
  ::AppendMenuW(*themes, MF_STRING, kCmdPrevious, L"&Previous theme\tP");
  ::AppendMenuW(*themes, MF_SEPARATOR, 0, nullptr);
  ::AppendMenuW(*themes, MF_STRING, kCmdExit, L"E&xit");
  HMENU bar = ::CreateMenu();
  ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(*themes), L"&Theme");
  return bar;
}

LRESULT CALLBACK ViewerProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Viewer& v = g_viewer;
  switch (msg) {
    case WM_PAINT: v.Paint(); return 0;
    case WM_ERASEBKGND: return 1;  // Paint covers the whole client area
    case WM_SIZE: v.UpdateScrollBars(); return 0;
    case WM_HSCROLL: v.ScrollTo(v.Scrolled(SB_HORZ, LOWORD(wParam)), v.origin.y); return 0;
    case WM_VSCROLL: v.ScrollTo(v.origin.x, v.Scrolled(SB_VERT, LOWORD(wParam))); return 0;
    case WM_MOUSEWHEEL: {
      // One notch away from the user is +120 and gives -48, two lines up. Multiplying before
      // dividing keeps the small deltas of fine wheels: 30 gives -12 instead of 0.
      const int step = -GET_WHEEL_DELTA_WPARAM(wParam) * 2 * kLine / WHEEL_DELTA;
      if (GET_KEYSTATE_WPARAM(wParam) & MK_SHIFT) v.ScrollTo(v.origin.x + step, v.origin.y);
      else v.ScrollTo(v.origin.x, v.origin.y + step);
      return 0;
    }
    case WM_KEYDOWN:
      if (v.Key(wParam)) return 0;
      break;
    case WM_COMMAND: {
      const UINT id = LOWORD(wParam);
      if (id == kCmdNext) v.Key('N');
      else if (id == kCmdPrevious) v.Key('P');
      else if (id == kCmdExit) ::DestroyWindow(wnd);
      else if (id >= kCmdThemeFirst && id < kCmdThemeFirst + v.variants.size()) v.Show(id - kCmdThemeFirst);
      return 0;
    }
    case WM_DESTROY: ::PostQuitMessage(0); return 0;
  }
  return ::DefWindowProcW(wnd, msg, wParam, lParam);
}

}  // namespace

extern "C" int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int show) {
  Viewer& v = g_viewer;
  v.variants = gallery::AllVariants();
  WNDCLASSW wc{};
  wc.lpfnWndProc = ViewerProc;
  wc.hInstance = instance;
  wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = L"PaintGalleryViewer";
  if (!::RegisterClassW(&wc)) return 1;
  HMENU menu = BuildMenu(v.variants, &v.themes);
  RECT work;
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  v.wnd = ::CreateWindowExW(0, wc.lpszClassName, L"Theme gallery", WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL,
                            CW_USEDEFAULT, CW_USEDEFAULT, (work.right - work.left) * 3 / 4,
                            (work.bottom - work.top) * 3 / 4, nullptr, menu, instance, nullptr);
  if (v.wnd == nullptr) return 1;
  // The argument must match a whole variant name; otherwise the first variant is shown.
  size_t first = 0;
  for (size_t i = 0; i < v.variants.size(); ++i)
    if (commandLine && v.variants[i].Name() == commandLine) first = i;
  // Needs the window and the menu to exist, and comes before ShowWindow so that the first paint
  // already has an image.
  v.Show(first);
  ::ShowWindow(v.wnd, show);
  MSG msg;
  // GetMessage returns 0 for WM_QUIT and -1 on an error; both end the loop.
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  // Takes back the last scheme's changes here, before global objects are destroyed at exit.
  gallery::LeaveScheme();
  return 0;
}
