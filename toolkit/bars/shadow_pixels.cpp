/*
 * Paints a shadow into an existing picture by darkening pixels to the right of and below a shape.
 * ShadowBandsFor decides which strips and rounded ends apply when the shape consists of two
 * rectangles, and DarkenShadowBands paints them through DarkenShadowPixel. Each visit scales the
 * value already there, so a pixel painted twice ends darker.
 */
#include "toolkit/bars/shadow_pixels.h"

#include <algorithm>
#include <cmath>

namespace extbars {

namespace {

// MulDiv's rounding for the non-negative values used here.
int MulDivRound(int a, int b, int c) { return static_cast<int>((static_cast<long long>(a) * b + c / 2) / c); }

}  // namespace

void DarkenShadowPixel(const ShadowImage& image, int factor, int x, int y, std::uint32_t tint) {
  // Pixels outside the image are dropped, so callers need no clipping of their own.
  if (image.bits == nullptr || x < 0 || y < 0 || x >= image.width || y >= image.height) return;
  const int row = image.bottomUp ? image.height - 1 - y : y;
  std::uint32_t& pixel = image.bits[static_cast<long>(row) * image.width + x];
  // Pixel channels: blue at bit 0, green 8, red 16; tint (a colour reference): red at bit 0.
  const int tintShift[3] = {16, 8, 0};
  std::uint32_t out = 0;
  for (int c = 0; c < 3; ++c) {
    const int shift = c * 8;
    int f = factor;
    // The factor is a percentage that the tint raises towards 100: factor 60 with tint 128 gives
    // 80, so a channel of 200 becomes 160, and tint 255 leaves the channel unchanged.
    if (tint != kNoTint) f = std::min(100, factor + MulDivRound(100 - factor, (tint >> tintShift[c]) & 0xFF, 255));
    const int channel = static_cast<int>((pixel >> shift) & 0xFF);
    out |= static_cast<std::uint32_t>(channel * f / 100) << shift;
  }
  pixel = out;
}

ShadowBands ShadowBandsFor(int W, int H, int D, const ShadowRect& target, const ShadowRect& A, const ShadowRect& B) {
  ShadowBands bands;
  // With D 4 and W 100 the curved end covers columns 5 to 8, this strip 9 to 99 and the corner 100
  // to 103.
  bands.bottomStart = 2 * D + 1;
  bands.bottomEnd = W - 1;
  bands.rightStart = 2 * D + 1;
  bands.rightEnd = H - 1;
  if (A.IsEmpty() || B.IsEmpty()) return bands;
  // B's edges as columns and rows of the work image.
  const int bRightColumn = B.right + target.right - A.right - target.left;
  const int bBottomRow = B.bottom + target.top - A.top - target.top;
  if (A.right == B.right) {
    if (A.top < B.top) {
      bands.corner = false;
      bands.rightEnd = H - 1 + D;
    } else {
      bands.rightCurve = false;
      bands.rightStart = D + 1;
    }
  }
  if (A.left == B.left) {
    // The 1 lets rectangles with a one-pixel gap still count as touching.
    if (B.bottom >= A.top - 1 && B.top < A.top && B.Width() >= A.Width()) {
      bands.rightCurve = false;
      bands.bottomStartsDiagonal = true;
      bands.rightStartsDiagonal = true;
    } else if (A.bottom >= B.top - 1 && A.top < B.top && A.Width() >= B.Width()) {
      bands.bottomCurve = false;
      bands.bottomStart = std::max(0, bRightColumn);
    }
  }
  if (A.bottom == B.bottom) {
    if (A.left < B.left) {
      bands.corner = false;
      bands.bottomEnd = W - 1 + D;
    } else {
      bands.bottomCurve = false;
      bands.bottomStart = D + 1;
    }
  }
  if (A.right == B.left + 1) bands.skipRightFrom = bBottomRow;
  if (B.right == A.left + 1) bands.bottomCurve = false;
  return bands;
}

void DarkenShadowBands(const ShadowImage& image, int W, int H, int D, int darkest, int lightest, std::uint32_t tint,
                       const ShadowBands& bands) {
  if (D <= 0) return;
  const int range = lightest - darkest;
  for (int i = 0; i < D; ++i) {
    // With darkest 60, lightest 100 and D 4 the steps are 60, 70, 80 and 90; the early return for
    // D 0 protects this division.
    const int f = darkest + i * range / D;
    const int bottomFrom = bands.bottomStartsDiagonal ? i + 1 : bands.bottomStart;
    for (int x = bottomFrom; x <= bands.bottomEnd; ++x) DarkenShadowPixel(image, f, x, H + i, tint);
    const int rightFrom = bands.rightStartsDiagonal ? i + 1 : bands.rightStart;
    for (int y = rightFrom; y <= bands.rightEnd; ++y) {
      // The gap grows by one row per column outwards, leaving a slanted edge: with skipRightFrom
      // 40, column W + 3 misses rows 40 to 42.
      if (bands.skipRightFrom >= 0 && y >= bands.skipRightFrom && y < bands.skipRightFrom + i) continue;
      DarkenShadowPixel(image, f, W + i, y, tint);
    }
  }
  for (int i = 0; i < D; ++i) {
    for (int j = 0; j < D; ++j) {
      if (i * i + j * j > D * D) continue;
      // The distance is cut to a whole number, so i 2 and j 3 give 3 and the same factor as strip
      // step 3.
      const int f = darkest + static_cast<int>(std::floor(std::sqrt(static_cast<double>(i * i + j * j)))) * range / D;
      if (bands.corner) DarkenShadowPixel(image, f, W + i, H + j, tint);
      if (bands.bottomCurve) DarkenShadowPixel(image, f, 2 * D - i, H + j, tint);
      if (bands.rightCurve) DarkenShadowPixel(image, f, W + i, 2 * D - j, tint);
    }
  }
}

}  // namespace extbars
