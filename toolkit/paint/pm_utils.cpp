// Stateless drawing and window utilities of the paint manager.
#include <cwchar>
#include <set>

#include "toolkit/paint/dib32.h"
#include "toolkit/paint/paint_manager.h"
#include "toolkit/richcontent/rich_draw_text.h"
#include "toolkit/richcontent/rich_layout.h"

namespace {

// Lets callers pass kColorNone to mean the given system colour.
COLORREF OrSys(COLORREF c, int sysColor) { return c == kColorNone ? CExtPaintManager::SysColor(sysColor) : c; }

using extpaint::CreateDib32;

// A 16x16 icon drawn by `paint` into a screen-compatible colour bitmap and a 1-bit mask, both
// starting transparent (black colour, white mask).
template <typename Paint>
HICON BuildIcon16(Paint paint) {
  // The screen DC serves just to create compatible objects. The colour bitmap must be made from it
  // and not from colorDC, because a new memory DC holds a monochrome bitmap and would yield
  // another one.
  HDC screen = ::GetDC(nullptr);
  HDC colorDC = ::CreateCompatibleDC(screen);
  HDC maskDC = ::CreateCompatibleDC(screen);
  HBITMAP color = ::CreateCompatibleBitmap(screen, 16, 16);
  HBITMAP mask = ::CreateBitmap(16, 16, 1, 1, nullptr);
  ::ReleaseDC(nullptr, screen);
  HICON icon = nullptr;
  // One failed handle skips the drawing; the icon then stays null and the clean-up below frees
  // whatever was created.
  if (colorDC && maskDC && color && mask) {
    HGDIOBJ oldColor = ::SelectObject(colorDC, color);
    HGDIOBJ oldMask = ::SelectObject(maskDC, mask);
    const RECT all{0, 0, 16, 16};
    ::FillRect(colorDC, &all, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    ::FillRect(maskDC, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    // The callback must leave both DCs with the bitmaps still selected. They are taken out right
    // after it, before the icon is built and the bitmaps are deleted.
    paint(colorDC, maskDC);
    ::SelectObject(colorDC, oldColor);
    ::SelectObject(maskDC, oldMask);
    ICONINFO ii{};
    ii.fIcon = TRUE;
    ii.hbmColor = color;
    ii.hbmMask = mask;
    // CreateIconIndirect copies both bitmaps, so the originals are still ours to delete. The
    // caller owns the returned icon and has to destroy it.
    icon = ::CreateIconIndirect(&ii);
  }
  if (color) ::DeleteObject(color);
  if (mask) ::DeleteObject(mask);
  if (colorDC) ::DeleteDC(colorDC);
  if (maskDC) ::DeleteDC(maskDC);
  return icon;
}

// Makes a rectangle of the icon opaque in `color` (or transparent again).
void IconArea(HDC colorDC, HDC maskDC, RECT rc, COLORREF color, bool opaque) {
  // In an icon a black mask pixel shows the colour bitmap, while a white one over black colour
  // leaves the background as it is. Both bitmaps are therefore written together. The stock brush
  // is shared and is not deleted.
  HBRUSH brush = opaque ? ::CreateSolidBrush(color) : static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH));
  ::FillRect(colorDC, &rc, brush);
  if (opaque) ::DeleteObject(brush);
  ::FillRect(maskDC, &rc, static_cast<HBRUSH>(::GetStockObject(opaque ? BLACK_BRUSH : WHITE_BRUSH)));
}

}  // namespace

int CExtPaintManager::ScreenBitsPerPixel() {
  // A value set in the holder's facts takes precedence over the real screen.
  if (const auto& bits = g_PaintManagerHolder.m_facts.bitsPerPixel) return *bits;
  HDC screen = ::GetDC(nullptr);
  // Callers that compare the depth with 8 treat this 0 like a palette screen.
  if (screen == nullptr) return 0;
  const int bits = ::GetDeviceCaps(screen, BITSPIXEL);
  ::ReleaseDC(nullptr, screen);
  return bits;
}

int CExtPaintManager::ScreenFontHeight(HFONT font) {
  HDC screen = ::GetDC(nullptr);
  // The same result as for a font height of zero, so callers get the two spare pixels in either
  // case.
  if (screen == nullptr) return 2;
  const HGDIOBJ old = ::SelectObject(screen, font);
  TEXTMETRICW tm{};
  ::GetTextMetricsW(screen, &tm);
  ::SelectObject(screen, old);
  ::ReleaseDC(nullptr, screen);
  return tm.tmHeight + 2;
}

// Lays the text out without drawing and returns its size as a rectangle at the origin. A null DC
// or text gives an empty rectangle, and a null font measures with the font already selected in the
// DC.
RECT CExtPaintManager::MeasureTextRect(CDC& dc, HFONT font, LPCWSTR text, UINT format, UINT extraFormat) {
  RECT rc{};
  HDC hdc = dc.GetSafeHdc();
  if (hdc == nullptr || text == nullptr) return rc;
  HGDIOBJ oldFont = font ? ::SelectObject(hdc, font) : nullptr;
  format |= DT_CALCRECT;
  // Tabs are expanded whenever the text holds one, even if the caller did not ask for it, so
  // drawing needs DT_EXPANDTABS as well to match the measured width.
  if (std::wcschr(text, L'\t') != nullptr) format |= DT_EXPANDTABS;
  DrawRichTextAutoSz(hdc, text, &rc, format, extraFormat, nullptr, nullptr, 0, 0, 0, nullptr, nullptr);
  if (oldFont) ::SelectObject(hdc, oldFont);
  ::OffsetRect(&rc, -rc.left, -rc.top);
  // After the move to the origin, right and bottom are simply the width and height, even if the
  // layout had shifted the rectangle.
  return rc;
}

// Blends from left to right, or from bottom to top when vertical. The system's gradient function
// is used where it was found on the NT family; otherwise the area is filled band by band, and only
// then does steps matter.
void CExtPaintManager::FillTwoColorGradient(CDC& dc, const RECT& rc, COLORREF first, COLORREF second, bool vertical,
                                            unsigned steps) {
  if (rc.left >= rc.right || rc.top >= rc.bottom) return;
  auto& holder = g_PaintManagerHolder;
  if (holder.m_pfnGradientFill != nullptr && holder.HasOs(extpaint::OsIsNT)) {
    COLORREF c1 = first, c2 = second;
    // The first vertex is the top left corner, so the colours change places to put the first one
    // at the bottom.
    if (vertical) std::swap(c1, c2);
    TRIVERTEX v[2] = {};
    v[0].x = rc.left;
    v[0].y = rc.top;
    // TRIVERTEX channels have 16 bits with the colour in the high byte: 0x80 becomes 0x8000 and
    // 0xFF becomes 0xFF00.
    v[0].Red = static_cast<COLOR16>(GetRValue(c1) << 8);
    v[0].Green = static_cast<COLOR16>(GetGValue(c1) << 8);
    v[0].Blue = static_cast<COLOR16>(GetBValue(c1) << 8);
    v[1].x = rc.right;
    v[1].y = rc.bottom;
    v[1].Red = static_cast<COLOR16>(GetRValue(c2) << 8);
    v[1].Green = static_cast<COLOR16>(GetGValue(c2) << 8);
    v[1].Blue = static_cast<COLOR16>(GetBValue(c2) << 8);
    GRADIENT_RECT mesh{0, 1};
    holder.m_pfnGradientFill(dc.GetSafeHdc(), v, 2, &mesh, 1, vertical ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H);
    return;
  }
  const bool lowColor = dc.GetDeviceCaps(BITSPIXEL) <= 8;
  // The colours go in unswapped here, together with the direction flag, unlike in the branch
  // above.
  const auto bands = vertical ? extpaint::GradientBands(rc.top, rc.bottom, first, second, true, steps, lowColor)
                              : extpaint::GradientBands(rc.left, rc.right, first, second, false, steps, lowColor);
  for (const auto& b : bands) {
    const RECT band = vertical ? RECT{rc.left, b.from, rc.right, b.to} : RECT{b.from, rc.top, b.to, rc.bottom};
    if (!lowColor) {
      dc.FillSolidRect(&band, b.color);
    } else {
      // On a palette device GDI can dither a brush to approximate the band's colour, which a fill
      // with the nearest solid colour would not do.
      HBRUSH brush = ::CreateSolidBrush(b.color);
      ::FillRect(dc.GetSafeHdc(), &band, brush);
      ::DeleteObject(brush);
    }
  }
}

// Joins two gradients at a point numerator/denominator of the way along, both with c2 at the joint
// so that no step shows. From 10 to 210 with 1/4 the split is at 60. A piece left empty by the
// split is skipped by FillTwoColorGradient. The denominator must not be zero, as MulDiv then
// returns -1.
void CExtPaintManager::FillThreeColorGradient(CDC& dc, const RECT& rc, COLORREF c1, COLORREF c2, COLORREF c3,
                                              bool vertical, int numerator, int denominator, unsigned steps) {
  if (rc.left >= rc.right || rc.top >= rc.bottom) return;
  if (!vertical) {
    const int split = rc.left + ::MulDiv(rc.right - rc.left, numerator, denominator);
    FillTwoColorGradient(dc, RECT{rc.left, rc.top, split, rc.bottom}, c1, c2, false, steps);
    FillTwoColorGradient(dc, RECT{split, rc.top, rc.right, rc.bottom}, c2, c3, false, steps);
  } else {
    // A vertical two-colour piece puts its first colour at the bottom.
    const int split = rc.top + ::MulDiv(rc.bottom - rc.top, numerator, denominator);
    // The upper piece is given c2 first so that c1 ends up at the top; the lower one likewise has
    // c3 at the bottom and c2 at the split.
    FillTwoColorGradient(dc, RECT{rc.left, rc.top, rc.right, split}, c2, c1, true, steps);
    FillTwoColorGradient(dc, RECT{rc.left, split, rc.right, rc.bottom}, c3, c2, true, steps);
  }
}

HBITMAP CExtPaintManager::CreatePatternBitmap16(COLORREF a, COLORREF b, int xMask, int yMask, int xLineMask,
                                                int yLineMask, COLORREF c) {
  a = OrSys(a, COLOR_BTNFACE);
  b = OrSys(b, COLOR_BTNHIGHLIGHT);
  // Tested after a has been resolved, so the default is the real colour and not the kColorNone
  // marker.
  if (c == static_cast<COLORREF>(-1)) c = a;
  HDC screen = ::GetDC(nullptr);
  HBITMAP bmp = screen ? ::CreateCompatibleBitmap(screen, 16, 16) : nullptr;
  HDC mem = screen ? ::CreateCompatibleDC(screen) : nullptr;
  if (screen) ::ReleaseDC(nullptr, screen);
  // Either object may have been created without the other, so each is freed on its own.
  if (bmp == nullptr || mem == nullptr) {
    if (bmp) ::DeleteObject(bmp);
    if (mem) ::DeleteDC(mem);
    return nullptr;
  }
  HGDIOBJ old = ::SelectObject(mem, bmp);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      ::SetPixelV(mem, x, y, extpaint::PatternPixel(x, y, a, b, xMask, yMask, xLineMask, yLineMask, c));
  ::SelectObject(mem, old);
  ::DeleteDC(mem);
  // The bitmap is no longer selected in any DC, so the caller can select it or make a brush of it,
  // and has to delete it.
  return bmp;
}

HICON CExtPaintManager::CreateColorSwatchIcon(COLORREF color) {
  return BuildIcon16([color](HDC colorDC, HDC maskDC) { IconArea(colorDC, maskDC, RECT{0, 0, 16, 16}, color, true); });
}

HICON CExtPaintManager::CreateColorFrameIcon(COLORREF color) {
  return BuildIcon16([color](HDC colorDC, HDC maskDC) {
    // The order matters: the 14 by 12 block is made opaque first, then its 10 by 8 inside is
    // cleared again, which leaves a border two pixels wide.
    IconArea(colorDC, maskDC, RECT{1, 2, 15, 14}, color, true);
    IconArea(colorDC, maskDC, RECT{3, 4, 13, 12}, color, false);
  });
}

HICON CExtPaintManager::CreateLetterColorIcon(COLORREF color, HFONT font, wchar_t letter) {
  return BuildIcon16([&](HDC colorDC, HDC maskDC) {
    const wchar_t text[2] = {letter, 0};
    // Black text in the mask makes the letter's pixels opaque, and the colour bitmap is black
    // there too, so the letter is black whatever the colour is. The colour shows just in the bar
    // below.
    for (HDC dc : {colorDC, maskDC}) {
      HGDIOBJ oldFont = font ? ::SelectObject(dc, font) : nullptr;
      ::SetTextColor(dc, RGB(0, 0, 0));
      ::SetBkMode(dc, TRANSPARENT);
      RECT rc{0, 0, 16, 12};
      DrawRichText(kRichTextPlain, 0, dc, text, 1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE, 0, nullptr, nullptr, 0,
                   0, 0, nullptr, nullptr);
      if (oldFont) ::SelectObject(dc, oldFont);
    }
    // The letter's rectangle ends at row 12 and the bar begins at row 13, which leaves one row
    // free between them.
    IconArea(colorDC, maskDC, RECT{2, 13, 14, 16}, color, true);
  });
}

void CExtPaintManager::GetPrimaryScreenRects(MonitorRects& out) {
  ::GetWindowRect(::GetDesktopWindow(), &out.m_rcMonitor);
  // Without a work area the whole screen is used, so the result is filled in either way.
  if (!::SystemParametersInfoW(SPI_GETWORKAREA, 0, &out.m_rcWorkArea, 0)) out.m_rcWorkArea = out.m_rcMonitor;
  out.m_bPrimary = true;
}

namespace {
// Returns false with the output untouched, so the callers can fall back to the primary screen.
bool FillFromMonitor(CExtPaintManager::MonitorRects& out, HMONITOR monitor) {
  // A preset area stands for both rectangles and is used even if no monitor was found.
  if (const auto& area = g_PaintManagerHolder.m_facts.monitorArea) {
    out.m_rcMonitor = out.m_rcWorkArea = *area;
    out.m_bPrimary = true;
    return true;
  }
  if (monitor == nullptr) return false;
  MONITORINFO mi{};
  // GetMonitorInfo fails unless the size is set beforehand.
  mi.cbSize = sizeof mi;
  if (!::GetMonitorInfoW(monitor, &mi)) return false;
  out.m_rcMonitor = mi.rcMonitor;
  out.m_rcWorkArea = mi.rcWork;
  out.m_bPrimary = (mi.dwFlags & MONITORINFOF_PRIMARY) != 0;
  return true;
}
}  // namespace

void CExtPaintManager::GetMonitorRectsFromPoint(MonitorRects& out, POINT pt) {
  // A point outside all screens still yields a monitor, the nearest one.
  if (!FillFromMonitor(out, ::MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST))) GetPrimaryScreenRects(out);
}

void CExtPaintManager::GetMonitorRectsFromRect(MonitorRects& out, const RECT& rc) {
  if (!FillFromMonitor(out, ::MonitorFromRect(&rc, MONITOR_DEFAULTTONEAREST))) GetPrimaryScreenRects(out);
}

void CExtPaintManager::GetMonitorRectsFromHwnd(MonitorRects& out, HWND hWnd) {
  RECT rc{};
  // A minimised window is parked away from its usual place, so the place it would be restored to
  // decides the monitor.
  if (hWnd && ::IsIconic(hWnd)) {
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    if (::GetWindowPlacement(hWnd, &wp)) rc = wp.rcNormalPosition;
    else ::GetWindowRect(::GetDesktopWindow(), &rc);
  } else {
    ::GetWindowRect(hWnd, &rc);
  }
  // For a null window the rectangle is still all zeros here, so the monitor nearest the origin is
  // chosen.
  GetMonitorRectsFromRect(out, rc);
}

HBITMAP CExtPaintManager::RenderWindowToDib(HWND hWnd, UINT printMessage, LPARAM printFlags, HDC source,
                                            const RECT* sourceRect) {
  RECT rc{};
  // Only the size is taken from this rectangle, so it does not matter that one call gives screen
  // and the other client coordinates.
  if (printFlags & PRF_NONCLIENT) ::GetWindowRect(hWnd, &rc);
  else ::GetClientRect(hWnd, &rc);
  const int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
  HDC screen = ::GetDC(nullptr);
  HDC mem = ::CreateCompatibleDC(screen);
  ::ReleaseDC(nullptr, screen);
  if (mem == nullptr) return nullptr;
  // A window without area yields no bitmap, and so a null result.
  HBITMAP dib = cx > 0 && cy > 0 ? CreateDib32(mem, cx, cy, nullptr) : nullptr;
  if (dib == nullptr) {
    ::DeleteDC(mem);
    return nullptr;
  }
  HGDIOBJ old = ::SelectObject(mem, dib);
  // The backdrop goes in before the window prints, so it shows wherever the window leaves pixels
  // alone. It is copied unscaled to the top left corner.
  if (source && sourceRect && !::IsRectEmpty(sourceRect))
    ::BitBlt(mem, 0, 0, sourceRect->right - sourceRect->left, sourceRect->bottom - sourceRect->top, source,
             sourceRect->left, sourceRect->top, SRCCOPY);
  ::SendMessageW(hWnd, printMessage, reinterpret_cast<WPARAM>(mem), printFlags);
  ::SelectObject(mem, old);
  ::DeleteDC(mem);
  // The caller owns the bitmap and has to delete it.
  return dib;
}

void CExtPaintManager::ForwardPrintToChildren(HWND parent, UINT printMessage, HDC hDC, LPARAM printFlags,
                                              bool recurse) {
  // Print handlers read the DC they are given (a null one would be dereferenced), so nothing
  // goes on without one.
  if (hDC == nullptr) return;
  RECT wr{};
  ::GetWindowRect(parent, &wr);
  POINT client{0, 0};
  ::ClientToScreen(parent, &client);
  POINT ncShift{0, 0};
  // When the frame is printed too, the DC's origin stands for the window's corner, but the child
  // offsets below count from the client corner. A window at (100, 100) with its client area at
  // (108, 131) shifts the origin by (8, 31).
  if ((printFlags & PRF_NONCLIENT) && (client.x != wr.left || client.y != wr.top)) {
    ncShift = POINT{client.x - wr.left, client.y - wr.top};
    ::OffsetViewportOrgEx(hDC, ncShift.x, ncShift.y, nullptr);
  }
  for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    // The style bit is read rather than IsWindowVisible, which would also reject visible children
    // of a hidden parent.
    if ((::GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE) == 0) continue;
    POINT at{0, 0};
    if (printFlags & PRF_NONCLIENT) {
      RECT cr{};
      ::GetWindowRect(child, &cr);
      at = POINT{cr.left, cr.top};
    } else {
      ::ClientToScreen(child, &at);
    }
    // Continuing the example, a child at (118, 141) has the offset (10, 10) and prints at (18, 41)
    // of the original DC.
    const POINT offset{at.x - client.x, at.y - client.y};
    const bool move = offset.x != 0 || offset.y != 0;
    if (move) ::OffsetViewportOrgEx(hDC, offset.x, offset.y, nullptr);
    ::SendMessageW(child, printMessage, reinterpret_cast<WPARAM>(hDC), printFlags);
    // Recursing before the move is undone lets the offsets of nested windows add up.
    if (recurse) ForwardPrintToChildren(child, printMessage, hDC, printFlags, true);
    if (move) ::OffsetViewportOrgEx(hDC, -offset.x, -offset.y, nullptr);
  }
  // Each shift is undone by its opposite, so the caller gets the DC back with the origin it had.
  if (ncShift.x != 0 || ncShift.y != 0) ::OffsetViewportOrgEx(hDC, -ncShift.x, -ncShift.y, nullptr);
}

HBITMAP CExtPaintManager::CaptureScreenRectToDib(const RECT& rc, void** bits) {
  // Cleared first, so the caller reads null after any of the early failures.
  if (bits) *bits = nullptr;
  const int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
  if (cx <= 0 || cy <= 0) return nullptr;
  HDC desktop = ::GetWindowDC(::GetDesktopWindow());
  HDC mem = desktop ? ::CreateCompatibleDC(desktop) : nullptr;
  HBITMAP dib = mem ? CreateDib32(mem, cx, cy, bits) : nullptr;
  if (dib) {
    HGDIOBJ old = ::SelectObject(mem, dib);
    ::BitBlt(mem, 0, 0, cx, cy, desktop, rc.left, rc.top, SRCCOPY);
    ::SelectObject(mem, old);
  }
  // Each handle is released only if it was obtained, so a failure at any step ends here with a
  // null bitmap. On success the caller owns the bitmap, and the pixel pointer is good only as long
  // as it exists.
  if (mem) ::DeleteDC(mem);
  if (desktop) ::ReleaseDC(::GetDesktopWindow(), desktop);
  return dib;
}

// Cuts the visible children out of the DC's clip region so that painting the parent leaves them
// alone. A child for which the filter returns true stays paintable; without a filter every visible
// child is cut out.
void CExtPaintManager::ExcludeChildWindowsFromClip(HDC hDC, HWND parent, ChildClipFilter filter, LPARAM cookie) {
  if (hDC == nullptr || parent == nullptr || !::IsWindow(parent)) return;
  for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    const LONG style = ::GetWindowLongW(child, GWL_STYLE);
    if ((style & WS_VISIBLE) == 0 || (style & WS_CHILD) == 0) continue;
    // The child's screen rectangle is converted to the parent's client coordinates, so the DC's
    // origin has to be the parent's client corner.
    RECT rc{};
    ::GetWindowRect(child, &rc);
    ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rc), 2);
    if (filter == nullptr || !filter(hDC, parent, child, cookie))
      ::ExcludeClipRect(hDC, rc.left, rc.top, rc.right, rc.bottom);
  }
}

// Dispatches the wanted kinds in a fixed order, frame, background, then content, and returns how
// many messages were dispatched. A null window covers all windows of the calling thread.
int CExtPaintManager::FlushWindowPaintMessages(HWND hWnd, bool nonClient, bool erase, bool paint) {
  int count = 0;
  const UINT kinds[3] = {WM_NCPAINT, WM_ERASEBKGND, WM_PAINT};
  const bool wanted[3] = {nonClient, erase, paint};
  for (int k = 0; k < 3; ++k) {
    if (!wanted[k]) continue;
    // A window that does not validate itself gets its paint message again and again: each
    // window is served once per kind, so the flush always ends.
    std::set<HWND> served;
    MSG msg;
    while (::PeekMessageW(&msg, hWnd, kinds[k], kinds[k], PM_NOREMOVE)) {
      // The message is looked at without being removed, to learn its window. A window already
      // served ends this kind and its message stays in the queue.
      if (!served.insert(msg.hwnd).second) break;
      // The queue may have changed since the first look, so an empty second result ends the loop
      // instead of dispatching a stale message.
      if (!::PeekMessageW(&msg, hWnd, kinds[k], kinds[k], PM_REMOVE)) break;
      ::DispatchMessageW(&msg);
      ++count;
    }
  }
  return count;
}
