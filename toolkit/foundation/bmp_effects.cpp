/*
 * Applies colour, opacity, fill and mirror effects to bitmap blocks in place, and builds rotated
 * copies of frame strips. Effects that alter existing colours clip their area to the image, then
 * read each pixel as a straight colour, compute a new one and write it back; DibReadPixel and
 * DibWritePixel deal with depth and premultiplication. The colour-space arithmetic is delegated to
 * extpaint. Mirroring swaps raw pixel bytes instead. Palette depths have no direct pixels, so the
 * recolouring effects refuse them.
 */
#include "toolkit/foundation/bmp_effects.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace dibfx {

namespace {

using extpaint::Blue;
using extpaint::Green;
using extpaint::Red;
using extpaint::Rgb;

bool HasDirectPixels(const DibBlock& b) { return b.Depth() >= 15; }

Color ColorOf(const DibColor& c) { return Rgb(c.red, c.green, c.blue); }

// Alpha is carried over from the pixel passed in, which keeps the recolouring effects from
// touching opacity.
DibColor WithColor(DibColor c, Color color) {
  c.red = static_cast<std::uint8_t>(Red(color));
  c.green = static_cast<std::uint8_t>(Green(color));
  c.blue = static_cast<std::uint8_t>(Blue(color));
  return c;
}

// Visits every pixel of a clipped area, top row first; the visitor answers whether to write the
// pixel back (colour and alpha) or leave it.
template <typename Visit>
void ForEachPixel(DibBlock& block, const Area& a, Visit visit) {
  for (int y = a.top; y < a.bottom; ++y)
    for (int x = a.left; x < a.right; ++x) {
      DibColor c{};
      if (!DibReadPixel(block, x, y, &c)) continue;
      if (visit(c)) DibWritePixel(block, x, y, c, true, true, true, true);
    }
}

int BytesPerPixel(const DibBlock& b) { return b.Depth() == 32 ? 4 : b.Depth() == 24 ? 3 : 2; }

std::uint8_t* PixelAddress(DibBlock& b, int x, int y) {
  return b.Row(b.Height() - y - 1) + static_cast<std::size_t>(x) * BytesPerPixel(b);
}

void SwapPixels(DibBlock& b, int x1, int y1, int x2, int y2) {
  // Raw bytes: exact at every direct depth, premultiplied or not.
  std::uint8_t* p = PixelAddress(b, x1, y1);
  std::uint8_t* q = PixelAddress(b, x2, y2);
  std::swap_ranges(p, p + BytesPerPixel(b), q);
}

// The area clipped to the image (the whole image for null); false when nothing is left.
bool ClipArea(const DibBlock& block, const Area* area, Area* out) {
  Area a{0, 0, block.Width(), block.Height()};
  if (area) {
    a.left = std::max(area->left, 0);
    a.top = std::max(area->top, 0);
    a.right = std::min(area->right, block.Width());
    a.bottom = std::min(area->bottom, block.Height());
  }
  *out = a;
  return a.left < a.right && a.top < a.bottom;
}

// Whether the colour lies in the key box: per channel key .. min(255, key + tolerance).
bool InKeyBox(Color color, Color key, Color tolerance) {
  // The key is the lower corner of the box, not its centre: key 100 with tolerance 10 accepts 100
  // to 110 and rejects 99.
  auto in = [](int v, int k, int t) { return v >= k && v <= std::min(255, k + t); };
  return in(Red(color), Red(key), Red(tolerance)) && in(Green(color), Green(key), Green(tolerance)) &&
         in(Blue(color), Blue(key), Blue(tolerance));
}

}  // namespace

Color HslToRgb(double hue, double lightness, double saturation) {
  // Lightness comes before saturation here, while RgbToHsl returns saturation before lightness;
  // mind the order when passing the results of one to the other.
  return extpaint::ColorFromHls(hue, lightness, saturation);
}

void RgbToHsl(Color color, double* hue, double* saturation, double* lightness) {
  const extpaint::Hls hls = extpaint::RgbToHls(color);
  if (hue) *hue = hls.hue;
  if (saturation) *saturation = hls.saturation;
  if (lightness) *lightness = hls.lightness;
}

Color ShiftColorHsl(Color color, double dHue, double dLightness, double dSaturation) {
  return extpaint::AdjustColorHls(color, dHue, dLightness, dSaturation);
}

Color MixColorsByWeight(Color c1, Color c2, int weight) {
  // Weights below 100 are parts of 100, from 100 up parts of 1000, so 100 means a tenth of c1.
  // Half of the divisor is added to round: 255 and 0 at weight 50 give 12800 / 100 = 128.
  const long long d = weight < 100 ? 100 : 1000;
  // 64-bit products: any int weight is allowed, and 255 x weight leaves the int range early.
  auto mix = [&](long long a, long long b) {
    return static_cast<int>(((a * weight + b * (d - weight) + d / 2) / d) & 0xFF);
  };
  return Rgb(mix(Red(c1), Red(c2)), mix(Green(c1), Green(c2)), mix(Blue(c1), Blue(c2)));
}

Color MixColorsByAlpha(Color c1, Color c2, int alpha) { return extpaint::MixColors(c1, c2, alpha); }

bool GrayAndTint(DibBlock& block, Color tint, const Area* area) {
  Area a;
  if (!HasDirectPixels(block) || !ClipArea(block, area, &a)) return false;
  double hue = 0.0, saturation = 0.0;
  const bool tinted = tint != kNoColor;
  if (tinted) RgbToHsl(tint, &hue, &saturation, nullptr);
  ForEachPixel(block, a, [&](DibColor& c) {
    // The weights add up to 1 and favour green: pure green 255 gives 150.45, cut to 150.
    const int grey = static_cast<int>(std::min(255.0, 0.30 * c.red + 0.59 * c.green + 0.11 * c.blue));
    c = WithColor(c, tinted ? HslToRgb(hue, grey / 255.0, saturation) : Rgb(grey, grey, grey));
    return true;
  });
  return true;
}

bool RecolorKeepLightness(DibBlock& block, Color key, Color color, const Area* area) {
  Area a;
  if (!HasDirectPixels(block) || !ClipArea(block, area, &a)) return false;
  double hue = 0.0, saturation = 0.0;
  RgbToHsl(color, &hue, &saturation, nullptr);
  ForEachPixel(block, a, [&](DibColor& c) {
    const Color pixel = ColorOf(c);
    // Pixels of exactly the key colour are left alone; there is no tolerance here.
    if (key != kNoColor && pixel == key) return false;
    double lightness = 0.0;
    RgbToHsl(pixel, nullptr, nullptr, &lightness);
    c = WithColor(c, HslToRgb(hue, lightness, saturation));
    return true;
  });
  return true;
}

bool ShiftHsl(DibBlock& block, Color key, Color tolerance, double dHue, double dLightness, double dSaturation,
              const Area* area) {
  if (!HasDirectPixels(block)) return false;
  // A zero shift succeeds before the area is looked at, even for one that lies off the image.
  if (dHue == 0.0 && dLightness == 0.0 && dSaturation == 0.0) return true;
  Area a;
  if (!ClipArea(block, area, &a)) return false;
  ForEachPixel(block, a, [&](DibColor& c) {
    const Color pixel = ColorOf(c);
    // The key box shields pixels here, whereas in SetAlphaByColorKey it selects those to change.
    if (key != kNoColor && InKeyBox(pixel, key, tolerance)) return false;
    c = WithColor(c, ShiftColorHsl(pixel, dHue, dLightness, dSaturation));
    return true;
  });
  return true;
}

bool ScaleOpacity(DibBlock& block, double delta, const Area* area) {
  if (!HasDirectPixels(block)) return false;
  if (delta == 0.0) return true;
  Area a;
  if (!ClipArea(block, area, &a)) return false;
  ForEachPixel(block, a, [&](DibColor& c) {
    if (c.alpha == 0) return false;  // transparent stays transparent
    double m = c.alpha / 255.0;
    // A positive delta closes that share of the gap to opaque, a negative one removes that share
    // of the opacity: alpha 128 becomes 191 at 0.5 and 89 at -0.3. Blocks of 16 and 24 bits read
    // as alpha 255 and store none, so they stay unchanged.
    m = delta > 0.0 ? m + delta * (1.0 - m) : m * (1.0 + delta);
    const auto alpha = static_cast<std::uint8_t>(std::clamp(255.0 * m, 0.0, 255.0));
    // Skipping unchanged pixels also spares premultiplied colours the rounding of a read and a
    // write.
    if (alpha == c.alpha) return false;
    c.alpha = alpha;
    return true;
  });
  return true;
}

bool SetAlphaByColorKey(DibBlock& block, Color key, Color tolerance, std::uint8_t alpha, const Area* area) {
  Area a;
  if (block.Depth() != 32 || !ClipArea(block, area, &a)) return false;
  for (int y = a.top; y < a.bottom; ++y)
    for (int x = a.left; x < a.right; ++x) {
      DibColor c{};
      if (!DibReadPixel(block, x, y, &c) || !InKeyBox(ColorOf(c), key, tolerance)) continue;
      c.alpha = alpha;
      DibWritePixel(block, x, y, c, false, false, false, true);
    }
  return true;
}

bool SetAlphaInRect(DibBlock& block, const Area& area, std::uint8_t alpha, Color transparentColor,
                    Color opaqueColor) {
  Area a;
  if (block.Depth() != 32 || !ClipArea(block, &area, &a)) return false;
  // Without either colour the whole area gets alpha. Otherwise the transparent colour is tested
  // first, so it wins if both are the same.
  const bool everyPixel = transparentColor == kNoColor && opaqueColor == kNoColor;
  for (int y = a.top; y < a.bottom; ++y)
    for (int x = a.left; x < a.right; ++x) {
      DibColor c{};
      if (!DibReadPixel(block, x, y, &c)) continue;
      const Color pixel = ColorOf(c);
      if (everyPixel)
        c.alpha = alpha;
      else if (pixel == transparentColor)
        c.alpha = 0;
      else if (pixel == opaqueColor)
        c.alpha = 255;
      else
        c.alpha = alpha;
      DibWritePixel(block, x, y, c, false, false, false, true);
    }
  return true;
}

std::array<Area, 4> BorderStrips(const Area& outer, const Area& widths) {
  // Top and bottom strips span the full width and the side strips fit between them, so corners are
  // covered once. An outer area of 0, 0, 10, 8 with widths of 1 gives a left strip of 0, 1, 1, 7.
  return {{
      {outer.left, outer.top, outer.right, outer.top + widths.top},
      {outer.left, outer.bottom - widths.bottom, outer.right, outer.bottom},
      {outer.left, outer.top + widths.top, outer.left + widths.left, outer.bottom - widths.bottom},
      {outer.right - widths.right, outer.top + widths.top, outer.right, outer.bottom - widths.bottom},
  }};
}

bool FillRectColor(DibBlock& block, Color color, const Area& area, std::uint8_t alpha) {
  Area a;
  if (!ClipArea(block, &area, &a)) return false;
  const DibColor value = WithColor(DibColor{0, 0, 0, alpha}, color);
  // Stays false when no pixel could be written, as at palette depths. The write stands left of ||
  // in the loop so that it runs for each pixel.
  bool any = false;
  for (int y = a.top; y < a.bottom; ++y)
    for (int x = a.left; x < a.right; ++x) any = DibWritePixel(block, x, y, value, true, true, true, true) || any;
  return any;
}

bool FillRectGradient(DibBlock& block, Color c1, Color c2, bool vertical, const Area& area, unsigned steps,
                      std::uint8_t alpha1, std::uint8_t alpha2) {
  Area a;
  // The area is clipped before the bands are computed, so a partly hidden area shows the whole
  // gradient squeezed into what is left, not a cut-out of it.
  if (steps == 0 || !ClipArea(block, &area, &a)) return false;
  steps = std::min(steps, 256u);
  // The geometry and colours of the bands are those of the themes' own gradient fill.
  const std::vector<extpaint::GradientBand> bands =
      vertical ? extpaint::GradientBands(a.top, a.bottom, c1, c2, true, steps, false)
               : extpaint::GradientBands(a.left, a.right, c1, c2, false, steps, false);
  const int n = static_cast<int>(bands.size());
  bool any = false;
  for (int k = 0; k < n; ++k) {
    // The first band has alpha1 and the last stops one step short of alpha2: four bands from 0 to
    // 200 get 0, 50, 100 and 150.
    const auto alpha = static_cast<std::uint8_t>((alpha1 * (n - k) + alpha2 * k) / n);
    const Area band = vertical ? Area{a.left, bands[k].from, a.right, bands[k].to}
                               : Area{bands[k].from, a.top, bands[k].to, a.bottom};
    any = FillRectColor(block, bands[k].color, band, alpha) || any;
  }
  return any;
}

bool Mirror(DibBlock& block, bool horizontal, bool vertical, const Area* area) {
  if (!horizontal && !vertical) return false;
  Area a{0, 0, block.Width(), block.Height()};
  if (area) {
    if (area->left >= 0) a.left = area->left;
    if (area->top > 0) a.top = area->top;
    if (area->right <= block.Width()) a.right = area->right;
    if (area->bottom <= block.Height()) a.bottom = area->bottom;
  }
  if (a.left >= a.right || a.top >= a.bottom) return false;
  if (!HasDirectPixels(block)) return true;  // palette images stay as they are
  // Only half the span is walked, since each swap settles two pixels; with an odd width of 5, two
  // pairs of columns swap and the middle one stays.
  if (horizontal)
    for (int i = 0; i < (a.right - a.left) / 2; ++i)
      for (int y = a.top; y < a.bottom; ++y) SwapPixels(block, a.left + i, y, a.right - 1 - i, y);
  if (vertical)
    for (int i = 0; i < (a.bottom - a.top) / 2; ++i)
      for (int x = a.left; x < a.right; ++x) SwapPixels(block, x, a.top + i, x, a.bottom - 1 - i);
  return true;
}

DibPtr RotatedFrames(const DibBlock& source, int angle, int frames, int frameCx, int frameCy, bool sourceAcross,
                     bool resultAcross) {
  if (!HasDirectPixels(source) || frames < 1 || frameCx < 1 || frameCy < 1) return nullptr;
  if (angle != 0 && angle != 90 && angle != 180 && angle != 270 && angle != 360) return nullptr;
  const bool turned = angle == 90 || angle == 270;
  const int w = turned ? frameCy : frameCx;  // result frame
  const int h = turned ? frameCx : frameCy;
  // Computed in 64 bits, because frames times the frame size can exceed an int; once the total
  // passes the check, rx and ry fit as well.
  const long long total = static_cast<long long>(frames) * (resultAcross ? w : h);
  if (total > 0x7FFFFFFF) return nullptr;
  DibPtr out = resultAcross ? DibAllocate(static_cast<int>(total), h, source.Depth(), source.Masks(), source.flags)
                            : DibAllocate(w, static_cast<int>(total), source.Depth(), source.Masks(), source.flags);
  if (!out) return nullptr;
  for (int f = 0; f < frames; ++f) {
    const long long sx = sourceAcross ? static_cast<long long>(f) * frameCx : 0;
    const long long sy = sourceAcross ? 0 : static_cast<long long>(f) * frameCy;
    const int rx = resultAcross ? f * w : 0;
    const int ry = resultAcross ? 0 : f * h;
    for (int i = 0; i < frameCy; ++i)
      for (int j = 0; j < frameCx; ++j) {
        // Tested before narrowing to int, so a far frame cannot wrap round to a valid coordinate.
        if (sx + j > 0x7FFFFFFF || sy + i > 0x7FFFFFFF) continue;
        DibColor c{};
        // Outside the source nothing is read and the result pixel stays zero.
        if (!DibReadPixel(source, static_cast<int>(sx + j), static_cast<int>(sy + i), &c)) continue;
        int tx = j, ty = i;
        switch (angle) {
        case 90:
          // Clockwise: in a frame 3 wide and 2 high, w is 2, so the bottom-left pixel (0, 1) lands
          // at (0, 0) and the top-left one at (1, 0).
          tx = w - i - 1;
          ty = j;
          break;
        case 180:
          tx = w - j - 1;
          ty = h - i - 1;
          break;
        case 270:
          tx = i;
          ty = h - j - 1;
          break;
        // Angles 0 and 360 keep the pixel's place within its frame, which still allows frames to
        // be rearranged from a row into a column or back.
        default:
          break;
        }
        DibWritePixel(*out, rx + tx, ry + ty, c, true, true, true, true);
      }
  }
  return out;
}

}  // namespace dibfx
