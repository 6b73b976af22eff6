// An off-screen 32-bit drawing surface for drawing tests: a top-down DIB section selected into
// a memory device context, with direct pixel access and a PNG capture.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "framework/afxwin.h"
#include "gui_harness.h"

namespace ctltest {

class Canvas {
 public:
  Canvas(int width, int height, COLORREF fill);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  CDC* dc() { return &m_dc; }
  int width() const { return m_width; }
  int height() const { return m_height; }
  // The pixel as a colour reference.
  COLORREF At(int x, int y) const;
  void Fill(COLORREF color);
  gui::Image ToImage() const;
  // Saves a PNG under the captures folder and returns its path.
  std::wstring Save(const std::wstring& name) const;

 private:
  int m_width;
  int m_height;
  CDC m_dc;
  HBITMAP m_bitmap = nullptr;
  HGDIOBJ m_oldBitmap = nullptr;
  DWORD* m_bits = nullptr;
};

// The smallest rectangle, right and bottom exclusive, holding every pixel inside the area (clipped
// to the canvas) whose colour passes the test; empty (all zero) when none does.
template <class Test>
RECT BoxWhere(const Canvas& canvas, RECT area, Test test) {
  RECT box{canvas.width(), canvas.height(), 0, 0};
  for (int y = std::max<int>(area.top, 0); y < std::min<int>(area.bottom, canvas.height()); ++y)
    for (int x = std::max<int>(area.left, 0); x < std::min<int>(area.right, canvas.width()); ++x)
      if (test(canvas.At(x, y))) {
        box.left = std::min<LONG>(box.left, x);
        box.top = std::min<LONG>(box.top, y);
        box.right = std::max<LONG>(box.right, x + 1);
        box.bottom = std::max<LONG>(box.bottom, y + 1);
      }
  return box.left < box.right ? box : RECT{};
}
// Over the whole canvas.
template <class Test>
RECT BoxWhere(const Canvas& canvas, Test test) {
  return BoxWhere(canvas, RECT{0, 0, canvas.width(), canvas.height()}, test);
}

// A colour reference as "RGB(r, g, b)" for readable failures.
std::string ColorText(COLORREF c);

// The image's pixel as a colour reference.
inline COLORREF PixelOf(const gui::Image& image, int x, int y) {
  const std::uint32_t p = image.At(x, y);
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

// Pixels of exactly this colour in the region (clipped to the image).
inline int CountPixels(const gui::Image& image, RECT region, COLORREF colour) {
  int count = 0;
  for (int y = std::max<int>(region.top, 0); y < std::min<int>(region.bottom, image.height); ++y)
    for (int x = std::max<int>(region.left, 0); x < std::min<int>(region.right, image.width); ++x)
      count += PixelOf(image, x, y) == colour;
  return count;
}

}  // namespace ctltest
