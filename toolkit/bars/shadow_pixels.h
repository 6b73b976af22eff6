// The arithmetic of a painted popup shadow: darkening one pixel (with an optional tint), the
// bands along the right and bottom edges with their quarter-circle ends, and how a popup body
// and the opener joined to it leave out the shadow where they touch. Pure arithmetic over
// 32-bit 0x00RRGGBB pixels, so it builds natively.
#pragma once

#include <cstdint>

namespace extbars {

constexpr std::uint32_t kNoTint = 0xFFFFFFFFu;

struct ShadowRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
};

// The work image: the target (W x H) grown by the depth to the right and bottom.
struct ShadowImage {
  std::uint32_t* bits = nullptr;
  int width = 0;   // W + D
  int height = 0;  // H + D
  bool bottomUp = true;
};

// Darkens the pixel at column x, row y (from 0 at the top-left) to factor percent; with a tint
// (a COLORREF, 0x00BBGGRR) each channel uses min(100, f + MulDiv(100 - f, tint channel, 255)).
// Points outside the image are ignored.
void DarkenShadowPixel(const ShadowImage& image, int factor, int x, int y, std::uint32_t tint);

// How the bands are laid out; the defaults are those of a popup that stands alone.
struct ShadowBands {
  int bottomStart = 0;     // first column of the bottom band (each row)
  int bottomEnd = 0;       // last column of the bottom band
  bool bottomStartsDiagonal = false;  // row H + i starts at column i + 1
  int rightStart = 0;      // first row of the right band
  int rightEnd = 0;        // last row of the right band
  bool rightStartsDiagonal = false;   // column W + i starts at row i + 1
  bool corner = true;      // the bottom-right quarter circle
  bool bottomCurve = true; // the curved start of the bottom band
  bool rightCurve = true;  // the curved start of the right band
  int skipRightFrom = -1;  // column W + i skips i rows from this row (-1: none)
};

// The bands of a W x H target of depth D, changed by the joins of body A and joined
// rectangle B (both in the target's coordinates; either empty: no joins).
ShadowBands ShadowBandsFor(int W, int H, int D, const ShadowRect& target, const ShadowRect& body,
                           const ShadowRect& joined);

// Darkens the bands: darkest next to the body, towards lightest outwards.
void DarkenShadowBands(const ShadowImage& image, int W, int H, int D, int darkest, int lightest,
                       std::uint32_t tint, const ShadowBands& bands);

}  // namespace extbars
