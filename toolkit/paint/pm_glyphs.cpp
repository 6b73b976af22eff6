// The glyph record (copies and turns) and the two drawing operations every theme shares.
#include "toolkit/paint/pm_glyphs.h"

#include <algorithm>
#include <new>

namespace {

// A fresh pixel array for width x height entries; null when the size is refused (negative, or
// a billion entries or more, which no glyph comes near) or memory runs out.
std::uint32_t* NewPixels(int width, int height) {
  constexpr long long kMaxPixels = 0x40000000;
  const long long count = static_cast<long long>(width) * height;
  if (width < 0 || height < 0 || count >= kMaxPixels) return nullptr;
  return new (std::nothrow) std::uint32_t[static_cast<std::size_t>(count)];
}

}  // namespace

bool CExtPaintManager::Glyph::Assign(const Glyph& source) {
  // Read before clearing: the source may be this record.
  const int width = source.m_width, height = source.m_height, colorCount = source.m_colorCount;
  std::uint32_t* copy = nullptr;
  if (source.m_pixels != nullptr) {
    copy = NewPixels(width, height);
    if (copy == nullptr) {
      Clear();
      return false;
    }
    std::copy_n(source.m_pixels, static_cast<std::size_t>(width) * height, copy);
  }
  Clear();
  m_width = width;
  m_height = height;
  m_colorCount = colorCount;
  m_pixels = copy;
  m_ownsPixels = copy != nullptr;
  return true;
}

void CExtPaintManager::Glyph::Rotate(int angle) {
  if (m_pixels == nullptr || (angle != 90 && angle != 180 && angle != 270)) return;
  std::uint32_t* turned = NewPixels(m_width, m_height);
  if (turned == nullptr) return;
  const int w = m_width, h = m_height;
  const bool swapped = angle != 180;
  const int turnedWidth = swapped ? h : w;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int tx = 0, ty = 0;
      switch (angle) {
        case 90: tx = h - 1 - y, ty = x; break;
        case 180: tx = w - 1 - x, ty = h - 1 - y; break;
        default: tx = y, ty = w - 1 - x; break;
      }
      turned[ty * turnedWidth + tx] = m_pixels[y * w + x];
    }
  // The turn goes into a new array the record then owns, so constant pixels stay untouched.
  if (m_ownsPixels) delete[] m_pixels;
  m_pixels = turned;
  m_ownsPixels = true;
  if (swapped) std::swap(m_width, m_height);
}

void CExtPaintManager::DrawGlyphAt(CDC& dc, int x, int y, const Glyph& glyph, const COLORREF* colors) {
  const CSize size = glyph.GetSize();
  const RECT area{x, y, x + size.cx, y + size.cy};
  if (!dc.RectVisible(&area)) return;
  HDC hdc = dc.GetSafeHdc();
  const std::uint32_t* pixels = glyph.m_pixels;
  for (int row = 0; row < size.cy; ++row)
    for (int col = 0; col < size.cx; ++col, ++pixels)
      if (*pixels != 0) ::SetPixel(hdc, x + col, y + row, colors[*pixels]);
}

void CExtPaintManager::DrawGlyphInRect(CDC& dc, const RECT& rc, const Glyph& glyph, const COLORREF* colors) {
  RECT area = rc;
  if (area.left > area.right) std::swap(area.left, area.right);
  if (area.top > area.bottom) std::swap(area.top, area.bottom);
  const CSize size = glyph.GetSize();
  const int cx = area.right - area.left, cy = area.bottom - area.top;
  if (cx <= 0 || cy <= 0 || cx < size.cx || cy < size.cy) return;
  DrawGlyphAt(dc, area.left + (cx - size.cx) / 2, area.top + (cy - size.cy) / 2, glyph, colors);
}
