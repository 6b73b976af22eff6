// The drop highlight: its shape rules, the layered image and the shaded screen image, and the
// paint manager's two operations over them (with the Office 2003 scheme colours).
#include "toolkit/paint/pm_dock_highlight_probe.h"

#include <vector>

#include "toolkit/paint/color_math.h"
#include "toolkit/paint/dib32.h"
#include "toolkit/paint/pm_office2003.h"

namespace extpaint {

namespace {

using dockhighlightprobe::DockHighlightShape;

// Paints a drop highlight in two ways from one per-pixel shape test: as a half-transparent image
// handed to a layered window, or by shading a captured screen image in place. The paint manager's
// two operations resolve the colours, pack their arguments with ShapeOf and run the matching pixel
// loop. The Office 2003 overrides only swap in a scheme colour before calling the XP versions.
// Shapes are described top-down while the pixels are stored bottom-up, so both loops flip the row.
// The dockhighlightprobe functions forward to the same code.
bool Inside(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// A COLORREF has red in its low byte, a 32-bit DIB pixel has blue there. RGB(0, 64, 196) becomes
// 0x0040C4, with a zero top byte that callers fill from the old pixel.
std::uint32_t Bgr(COLORREF c) {
  return (static_cast<std::uint32_t>(GetRValue(c)) << 16) | (static_cast<std::uint32_t>(GetGValue(c)) << 8) |
         GetBValue(c);
}

COLORREF FromBgr(std::uint32_t p) { return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF); }

// 0 outside the shape, 1 inside, 2 on the border ring; (x, y) top-down.
int DockHighlightPixelKind(const DockHighlightShape& s, int x, int y) {
  const int bw = s.borderWidth;
  if (!s.tabbed) {
    if (x < 0 || y < 0 || x >= s.width || y >= s.height) return 0;
    // With width 10 and border 3 the ring covers columns 0 to 2 and 7 to 9. A border of 0 gives no
    // ring pixels at all.
    return x < bw || y < bw || x >= s.width - bw || y >= s.height - bw ? 2 : 1;
  }
  const RECT& b = s.body;
  const RECT& t = s.tab;
  // The body is tested before the tab, so a pixel inside both follows the body's rules.
  if (Inside(b, x, y)) {
    if (x < b.left + bw || x >= b.right - bw) return 2;
    const bool outsideTabColumns = x < t.left || x >= t.right;
    const bool nearTop = y < b.top + bw, nearBottom = y >= b.bottom - bw;
    // The edge that meets the tab stays open over the tab's columns.
    if (nearTop && (!s.tabOnTop || outsideTabColumns)) return 2;
    // With the tab on top, the body's bottom edge has a full ring and its top edge has one only
    // left and right of the tab.
    if (nearBottom && (s.tabOnTop || outsideTabColumns)) return 2;
    return 1;
  }
  if (Inside(t, x, y)) {
    if (x < t.left + bw || x >= t.right - bw) return 2;
    // Only the tab's far edge gets a ring. The edge towards the body has none, so the fill runs
    // through from one to the other.
    if (s.tabOnTop ? y < t.top + bw : y >= t.bottom - bw) return 2;
    return 1;
  }
  return 0;
}

// The layered image: bottom-up 32-bit pixels, zero outside the shape, the colour (or the
// border colour on the ring) premultiplied at half opacity inside.
void FillDockHighlightLayered(std::uint32_t* pixels, const DockHighlightShape& shape, COLORREF color,
                              COLORREF border) {
  // Alpha is 128 and each channel is halved to match, so 196 becomes 98. The largest result, 255 /
  // 2 = 127, stays below the alpha, as premultiplied pixels require.
  auto premultiplied = [](COLORREF c) {
    return 0x80000000u | (static_cast<std::uint32_t>(GetRValue(c) / 2) << 16) |
           (static_cast<std::uint32_t>(GetGValue(c) / 2) << 8) | (GetBValue(c) / 2);
  };
  const std::uint32_t fill = premultiplied(color), ring = premultiplied(border);
  for (int y = 0; y < shape.height; ++y) {
    // With height 10, y = 0 goes to stored row 9. Rows need no padding because each pixel is four
    // bytes.
    std::uint32_t* row = pixels + static_cast<size_t>(shape.height - 1 - y) * shape.width;
    for (int x = 0; x < shape.width; ++x) {
      const int kind = extpaint::DockHighlightPixelKind(shape, x, y);
      row[x] = kind == 0 ? 0 : kind == 2 ? ring : fill;
    }
  }
}

// A captured bottom-up image shaded in place: a checkerboard of `checker` at 8 bits or less,
// else each shaped pixel mixed halfway with the colour and lightened by 0.1.
void ShadeDockHighlight(std::uint32_t* pixels, const DockHighlightShape& shape, COLORREF color, COLORREF border,
                        bool paletted, COLORREF checker) {
  for (int y = 0; y < shape.height; ++y) {
    const int row = shape.height - 1 - y;  // counted from the bottom row
    std::uint32_t* line = pixels + static_cast<size_t>(row) * shape.width;
    for (int x = 0; x < shape.width; ++x) {
      const int kind = extpaint::DockHighlightPixelKind(shape, x, y);
      if (kind == 0) continue;
      std::uint32_t& p = line[x];
      if (paletted) {
        // The pattern is anchored at the bottom-left: the bottom row colours odd columns, the row
        // above it even ones. Ring and fill pixels are treated alike here.
        if ((row & 1) != (x & 1)) p = (p & 0xFF000000u) | Bgr(checker);
        continue;
      }
      const COLORREF c = kind == 2 ? border : color;
      const COLORREF old = FromBgr(p);
      const COLORREF mixed = MixHalf(old, c);
      // The captured pixel's top byte is kept; only the three colour channels change.
      p = (p & 0xFF000000u) | Bgr(AdjustColorHls(mixed, 0.0, 0.1, 0.0));
    }
  }
}

}  // namespace

}  // namespace extpaint

namespace dockhighlightprobe {

int DockHighlightPixelKind(const DockHighlightShape& shape, int x, int y) {
  // The qualification matters: an unqualified call would find this function itself and recurse.
  return extpaint::DockHighlightPixelKind(shape, x, y);
}

void FillDockHighlightLayered(std::uint32_t* pixels, const DockHighlightShape& shape, COLORREF color,
                              COLORREF border) {
  extpaint::FillDockHighlightLayered(pixels, shape, color, border);
}

void ShadeDockHighlight(std::uint32_t* pixels, const DockHighlightShape& shape, COLORREF color, COLORREF border,
                        bool paletted, COLORREF checker) {
  extpaint::ShadeDockHighlight(pixels, shape, color, border, paletted, checker);
}

}  // namespace dockhighlightprobe

namespace {

// Body and tab are copied even for an untabbed shape, where the pixel test ignores them.
dockhighlightprobe::DockHighlightShape ShapeOf(int width, int height, bool tabbed, bool tabOnTop, const RECT& body,
                                     const RECT& tab, int borderWidth) {
  dockhighlightprobe::DockHighlightShape s;
  s.width = width;
  s.height = height;
  s.tabbed = tabbed;
  s.tabOnTop = tabOnTop;
  s.body = body;
  s.tab = tab;
  s.borderWidth = borderWidth;
  return s;
}

// The colours both highlights use: the system highlight for -1, the plated families' own blue.
void ResolveColors(int family, int borderWidth, COLORREF& color, COLORREF& border) {
  if (color == kColorNone) color = CExtPaintManager::SysColor(COLOR_HIGHLIGHT);
  // Styles 2 and 3 replace the colour even when the caller passed one, so this has to follow the
  // default above.
  if (family == 2 || family == 3) color = RGB(0, 64, 196);
  // With no border width the border may stay -1, since no pixel is then classed as ring.
  if (border == kColorNone && borderWidth > 0) border = CExtPaintManager::SysColor(COLOR_ACTIVEBORDER);
}

}  // namespace

void CExtPaintManager::ShadeDockHighlightPixels(DWORD* pixels, int width, int height, bool tabbed, bool tabOnTop,
                                                const RECT& body, const RECT& tab, COLORREF color, COLORREF border,
                                                int borderWidth) {
  // Past this check the buffer must hold width * height 32-bit pixels.
  if (pixels == nullptr || width <= 0 || height <= 0) return;
  ResolveColors(m_dockMarkerStyle, borderWidth, color, border);
  extpaint::ShadeDockHighlight(reinterpret_cast<std::uint32_t*>(pixels),
                               ShapeOf(width, height, tabbed, tabOnTop, body, tab, borderWidth), color, border,
                               ScreenBitsPerPixel() <= 8, LookupColor(COLOR_BTNSHADOW, nullptr, 0));
}

void CExtPaintManager::RenderDockHighlightLayered(HWND layered, int width, int height, bool tabbed, bool tabOnTop,
                                                  const RECT& body, const RECT& tab, COLORREF color, COLORREF border,
                                                  int borderWidth) {
  if (layered == nullptr || width <= 0 || height <= 0) return;
  ResolveColors(m_dockMarkerStyle, borderWidth, color, border);
  HDC screen = ::GetDC(nullptr);
  HDC memory = ::CreateCompatibleDC(screen);
  void* bits = nullptr;
  HBITMAP dib = extpaint::CreateDib32(screen, width, height, &bits);
  // Drawing needs all three objects, but the clean-up below runs either way and tests the bitmap
  // and memory DC on its own.
  if (dib != nullptr && bits != nullptr && memory != nullptr) {
    extpaint::FillDockHighlightLayered(static_cast<std::uint32_t*>(bits),
                                       ShapeOf(width, height, tabbed, tabOnTop, body, tab, borderWidth), color,
                                       border);
    HGDIOBJ old = ::SelectObject(memory, dib);
    RECT window{};
    ::GetWindowRect(layered, &window);
    // The window's present top-left corner is passed back as its position, so the update changes
    // its picture and size without moving it.
    POINT at{window.left, window.top}, source{0, 0};
    SIZE size{width, height};
    // The constant alpha of 255 leaves the opacity to the pixels' own alpha.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    // The function is reached through a pointer that may be null; the window is then left as it
    // was.
    if (auto update = g_PaintManagerHolder.m_pfnUpdateLayeredWindow)
      update(layered, screen, &at, &size, memory, &source, 0, &blend, ULW_ALPHA);
    ::SelectObject(memory, old);
  }
  // By now the bitmap is out of the memory DC, which matters because GDI does not delete a bitmap
  // that is still selected.
  if (dib != nullptr) ::DeleteObject(dib);
  if (memory != nullptr) ::DeleteDC(memory);
  ::ReleaseDC(nullptr, screen);
}

// ---- Office 2003: the scheme's colour for -1 ----

COLORREF CExtPaintManagerOffice2003::DockHighlightSchemeColor(COLORREF color) {
  // A colour the caller chose passes through. On a monochrome face or at 8 bits or less, -1 also
  // stays -1, and ResolveColors later turns it into the system highlight.
  if (color != kColorNone || IsMonochromeFace() || ScreenBitsPerPixel() <= 8) return color;
  switch (GetSystemThemeKind()) {
    case 1: case 4: case 5: case 6: return RGB(0, 0, 128);
    case 2: return RGB(170, 187, 131);
    case 3: return RGB(96, 96, 144);
    default: return color;
  }
}

void CExtPaintManagerOffice2003::ShadeDockHighlightPixels(DWORD* pixels, int width, int height, bool tabbed,
                                                          bool tabOnTop, const RECT& body, const RECT& tab,
                                                          COLORREF color, COLORREF border, int borderWidth) {
  // The border is passed on unchanged; only the fill colour follows the scheme.
  CExtPaintManagerXP::ShadeDockHighlightPixels(pixels, width, height, tabbed, tabOnTop, body, tab,
                                               DockHighlightSchemeColor(color), border, borderWidth);
}

void CExtPaintManagerOffice2003::RenderDockHighlightLayered(HWND layered, int width, int height, bool tabbed,
                                                            bool tabOnTop, const RECT& body, const RECT& tab,
                                                            COLORREF color, COLORREF border, int borderWidth) {
  CExtPaintManagerXP::RenderDockHighlightLayered(layered, width, height, tabbed, tabOnTop, body, tab,
                                                 DockHighlightSchemeColor(color), border, borderWidth);
}
