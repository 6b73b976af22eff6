/*
 * Paints backgrounds, bitmaps, icons, shadows, frames and lines with plain GDI. Pixel effects
 * share one path: the source is copied into a 32-bit DIB section, its pixels are changed in
 * memory, and the result is blitted back. Icons and bitmaps go through MakeEffectBitmap, which
 * also records in m_sourceHasAlpha whether the source carries alpha; the painters reset that
 * member first and read it afterwards to choose between alpha blending and mask blits. Pattern
 * backgrounds are computed as palette indices in m_pattern. Bitmaps must be deselected from one
 * device context before the next step selects or deletes them.
 */
#include "controls/html/draw_manager.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// A 32-bit DIB section of width × height; bits points at its pixels.
HBITMAP CreateSection32(int width, int height, DWORD** bits) {
  // Callers index the pixels as row * width + column, which holds because 32-bit rows need no
  // padding. The positive height below makes memory row 0 the bottom row on screen. The caller
  // owns the returned section and deletes it.
  if (width <= 0 || height <= 0) return nullptr;
  BITMAPINFO bi = {};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = width;
  bi.bmiHeader.biHeight = height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  bi.bmiHeader.biSizeImage = static_cast<DWORD>(width) * height;
  void* p = nullptr;
  HBITMAP section = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &p, nullptr, 0);
  // A section without a pixel pointer is useless to the callers, so it counts as a failure and
  // bits stays untouched.
  if (section && !p) {
    ::DeleteObject(section);
    return nullptr;
  }
  *bits = static_cast<DWORD*>(p);
  return section;
}

// A colour reference in pixel order (red and blue swapped), alpha 0.
DWORD ToPixel(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

// A memory device context with one bitmap selected for the scope.
class Selected {
 public:
  // If the device context can't be created, dc() is null and the caller has to test for that
  // before drawing.
  Selected(HDC compatible, HBITMAP bitmap) : m_dc(::CreateCompatibleDC(compatible)) {
    if (m_dc) m_old = ::SelectObject(m_dc, bitmap);
  }
  // The old bitmap goes back first, so that the caller's bitmap is no longer selected and can be
  // deleted or selected elsewhere. Deleting a bitmap that is still selected fails in GDI.
  ~Selected() {
    if (m_dc) {
      ::SelectObject(m_dc, m_old);
      ::DeleteDC(m_dc);
    }
  }
  // A copy would delete the same device context a second time.
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;
  HDC dc() const { return m_dc; }

 private:
  HDC m_dc;
  HGDIOBJ m_old = nullptr;
};

// Unlisted styles fall back to a solid pen. CreatePen also turns the dashed and dotted styles
// solid when the pen is wider than one pixel.
int PenStyle(int style) {
  switch (style) {
    case 2: return PS_DASH;
    case 3: return PS_DOT;
    case 4: return PS_DASHDOT;
    case 5: return PS_DASHDOTDOT;
    default: return PS_SOLID;
  }
}

void Segment(HDC hdc, int x1, int y1, int x2, int y2) {
  ::MoveToEx(hdc, x1, y1, nullptr);
  ::LineTo(hdc, x2, y2);
}

// The sums of every blurX × blurY window of a plane (planeWidth × planeHeight): running sums
// along the rows, then along the columns, so a pixel costs four additions whatever the window.
std::vector<long long> BoxFilterSums(const std::vector<int>& plane, int planeWidth, int planeHeight, int blurX,
                                     int blurY) {
  // Number of window positions that fit: a plane 14 wide with a window of 5 gives 10 sums per row.
  // Both windows must fit into the plane.
  const int width = planeWidth - blurX + 1, height = planeHeight - blurY + 1;
  std::vector<long long> rowSums(static_cast<size_t>(width) * planeHeight);
  for (int r = 0; r < planeHeight; ++r) {
    const int* row = plane.data() + static_cast<size_t>(r) * planeWidth;
    long long sum = 0;
    for (int c = 0; c < blurX; ++c) sum += row[c];
    for (int c = 0; c < width; ++c) {
      rowSums[static_cast<size_t>(r) * width + c] = sum;
      // Slides the window one step: the entering value is added and the leaving one removed. The
      // test stops the last step from reading past the end of the row.
      if (c + 1 < width) sum += row[c + blurX] - row[c];
    }
  }
  std::vector<long long> sums(static_cast<size_t>(width) * height);
  for (int c = 0; c < width; ++c) {
    long long sum = 0;
    // The first window of a column adds up row sums, so each term already covers blurX values.
    for (int r = 0; r < blurY; ++r) sum += rowSums[static_cast<size_t>(r) * width + c];
    for (int r = 0; r < height; ++r) {
      sums[static_cast<size_t>(r) * width + c] = sum;
      if (r + 1 < height)
        sum += rowSums[static_cast<size_t>(r + blurY) * width + c] - rowSums[static_cast<size_t>(r) * width + c];
    }
  }
  return sums;
}

// Darkens the area b by the blurred shadow a (both width × height, blur sizes odd): a's blue
// bytes are padded by half a window on every side with white, and each pixel of b is scaled by
// its window's mean.
void BoxBlurShadow(DWORD* b, const DWORD* a, int width, int height, int blurX, int blurY) {
  // With an odd window, the padding makes the plane exactly large enough for one window centred on
  // each pixel. For width 10 and blur 5 the plane is 14 wide, and 14 - 5 + 1 gives 10 again.
  const int px = blurX / 2, py = blurY / 2;
  const int planeWidth = width + 2 * px, planeHeight = height + 2 * py;
  std::vector<int> plane(static_cast<size_t>(planeWidth) * planeHeight, 255);
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c)
      plane[static_cast<size_t>(r + py) * planeWidth + c + px] = a[static_cast<size_t>(r) * width + c] & 0xFF;
  const std::vector<long long> sums = BoxFilterSums(plane, planeWidth, planeHeight, blurX, blurY);
  // Dividing by the window area gives the mean, and by 255 turns it into a factor from 0 to 1,
  // where white leaves the target as it is.
  const double scale = 1.0 / (static_cast<double>(blurX) * blurY * 255);
  for (size_t i = 0; i < sums.size(); ++i) b[i] = CPPDrawManager::ScaleColour(b[i], sums[i] * scale);
}

}  // namespace

// Weighted luminance, truncated to a whole number: pure red gives 0.299 * 255 = 76 in all three
// channels. The top byte of the input is dropped.
DWORD CPPDrawManager::ToGrey(DWORD p) {
  const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
  const DWORD v = static_cast<DWORD>(static_cast<int>(0.299 * r + 0.587 * g + 0.114 * b)) & 0xFF;
  return (v << 16) | (v << 8) | v;
}

// Multiplies each channel and truncates, so 200 at 0.75 becomes 150. From 1 upwards the pixel is
// returned unchanged with its top byte; below 1 the top byte is cleared.
DWORD CPPDrawManager::ScaleColour(DWORD p, double f) {
  if (f >= 1) return p;
  const DWORD r = static_cast<DWORD>(((p >> 16) & 0xFF) * f), g = static_cast<DWORD>(((p >> 8) & 0xFF) * f),
              b = static_cast<DWORD>((p & 0xFF) * f);
  return (r << 16) | (g << 8) | b;
}

// Raises each channel by the fraction f and caps it at 255: with 0.25, 100 becomes 125 and 220
// stops at 255. A channel of 0 stays 0, so black is not brightened. Above 1 the pixel is returned
// unchanged.
DWORD CPPDrawManager::BrightenColour(DWORD p, double f) {
  if (f > 1) return p;
  auto up = [f](DWORD c) { return static_cast<DWORD>(std::min(c * (1 + f), 255.0)); };
  return (up((p >> 16) & 0xFF) << 16) | (up((p >> 8) & 0xFF) << 8) | up(p & 0xFF);
}

// The weights are expected to add up to 1, as they do in the blend methods; the final mask cuts
// larger sums instead of capping them. Example: 200 and 100 with weights 0.25 and 0.75 give 125.
// The top byte of the result is 0.
DWORD CPPDrawManager::MixColours(DWORD a, DWORD b, double wa, double wb) {
  auto mix = [&](int shift) {
    return static_cast<DWORD>(static_cast<int>(wa * ((a >> shift) & 0xFF) + wb * ((b >> shift) & 0xFF))) & 0xFF;
  };
  return (mix(16) << 16) | (mix(8) << 8) | mix(0);
}

// Fills the rectangle with up to 64 solid bands. The last band still holds 1/64 of the start
// colour, so a channel running from 0 to 255 ends at 251.
void CPPDrawManager::PaintGradient(HDC hdc, const RECT& rect, COLORREF from, COLORREF to, bool horizontal) {
  const int start = horizontal ? rect.left : rect.top;
  const long long extent = horizontal ? rect.right - rect.left : rect.bottom - rect.top;
  for (int k = 0; k < 64; ++k) {
    // Both edges come from the same formula, so each band starts where the previous one ended and
    // rounding leaves no gaps. With an extent of 100, the first bands cover 0 to 1 and 1 to 3.
    const int a = start + static_cast<int>((k * extent) >> 6);
    const int b = start + static_cast<int>(((k + 1) * extent) >> 6);
    // Below 64 pixels some bands are empty; a reversed rectangle draws nothing at all.
    if (b <= a) continue;
    const COLORREF c = RGB((GetRValue(from) * (64 - k) + GetRValue(to) * k) >> 6,
                           (GetGValue(from) * (64 - k) + GetGValue(to) * k) >> 6,
                           (GetBValue(from) * (64 - k) + GetBValue(to) * k) >> 6);
    RECT band = horizontal ? RECT{a, rect.top, b, rect.bottom} : RECT{rect.left, a, rect.right, b};
    HBRUSH brush = ::CreateSolidBrush(c);
    ::FillRect(hdc, &band, brush);
    ::DeleteObject(brush);
  }
}

// Chooses between gradients, a generated pattern and, for other kinds, a solid fill with the begin
// colour. mid is used only by the three-colour gradients and the patterns.
void CPPDrawManager::PaintBackground(HDC hdc, const RECT& rect, int kind, COLORREF begin, COLORREF mid,
                                     COLORREF end, int granularity, int tint) {
  const int width = rect.right - rect.left, height = rect.bottom - rect.top;
  if (width <= 0 || height <= 0) return;
  // The halves share this edge, so an odd size is covered completely: a width of 5 splits into 2
  // and 3.
  const int halfX = rect.left + width / 2, halfY = rect.top + height / 2;
  switch (kind) {
    case kHGradient:
    case kVGradient:
      PaintGradient(hdc, rect, begin, end, kind == kHGradient);
      return;
    case kHCGradient:
      PaintGradient(hdc, {rect.left, rect.top, halfX, rect.bottom}, begin, end, true);
      PaintGradient(hdc, {halfX, rect.top, rect.right, rect.bottom}, end, begin, true);
      return;
    case kVCGradient:
      PaintGradient(hdc, {rect.left, rect.top, rect.right, halfY}, begin, end, false);
      PaintGradient(hdc, {rect.left, halfY, rect.right, rect.bottom}, end, begin, false);
      return;
    case k3HGradient:
      PaintGradient(hdc, {rect.left, rect.top, halfX, rect.bottom}, begin, mid, true);
      PaintGradient(hdc, {halfX, rect.top, rect.right, rect.bottom}, mid, end, true);
      return;
    case k3VGradient:
      PaintGradient(hdc, {rect.left, rect.top, rect.right, halfY}, begin, mid, false);
      PaintGradient(hdc, {rect.left, halfY, rect.right, rect.bottom}, mid, end, false);
      return;
    default:
      break;
  }
  // The range test relies on the pattern kinds having consecutive values from kNoise to kMetal.
  if (kind >= kNoise && kind <= kMetal) {
    RenderPattern(width, height, kind, granularity, tint, begin, mid, end);
    m_pattern.Blit(hdc, rect.left, rect.top);
    return;
  }
  HBRUSH brush = ::CreateSolidBrush(begin);
  ::FillRect(hdc, &rect, brush);
  ::DeleteObject(brush);
}

// Builds the texture in three steps: the palette becomes a ramp from end over mid to begin, the
// ramp is tinted, and each pixel gets an index computed from its position plus random noise. High
// indices therefore lean towards begin. Width and height must be above 0 because the formulas
// divide by them.
void CPPDrawManager::RenderPattern(int w, int h, int kind, int granularity, int tint, COLORREF begin, COLORREF mid,
                                   COLORREF end) {
  if (!m_pattern.Allocate(w, h)) return;
  RGBQUAD* palette = m_pattern.Palette();
  auto blend = [](int a, int b, int wa, int wb) { return static_cast<BYTE>((a * wa + b * wb) / 128); };
  // Index 0 is exactly the end colour, and the weight of mid grows by 1/128 per entry.
  for (int i = 0; i <= 128; ++i) {
    palette[i].rgbRed = blend(GetRValue(end), GetRValue(mid), 128 - i, i);
    palette[i].rgbGreen = blend(GetGValue(end), GetGValue(mid), 128 - i, i);
    palette[i].rgbBlue = blend(GetBValue(end), GetBValue(mid), 128 - i, i);
    palette[i].rgbReserved = 0;
  }
  for (int k = 1; k <= 128; ++k) {
    // Starts at index 128 and so replaces the last entry of the first ramp with the first step
    // from mid towards begin; index 255 is exactly begin.
    RGBQUAD& e = palette[127 + k];
    e.rgbRed = blend(GetRValue(mid), GetRValue(begin), 128 - k, k);
    e.rgbGreen = blend(GetGValue(mid), GetGValue(begin), 128 - k, k);
    e.rgbBlue = blend(GetBValue(mid), GetBValue(begin), 128 - k, k);
    e.rgbReserved = 0;
  }
  m_pattern.TintPalette(begin, tint & 0xFF);

  const int g = granularity & 0xFF;
  // The span left for shading once g is kept free at both ends for the noise.
  const int t = 255 - 2 * g;
  // Divisor that brings rand(), at most 32767 in the Microsoft runtime, down to the noise range.
  // For g = 10 it is 1638, so the quotient runs from 0 to 20 and the noise from -10 to 10. The max
  // avoids a division by zero when g is 0.
  const int R = 32767 / std::max(1, 2 * g);
  auto noise = [&]() { return std::rand() / R - g; };
  BYTE* bits = m_pattern.Pixels();
  const int stride = m_pattern.Stride();
  auto at = [&](int x, int r) -> BYTE& { return bits[static_cast<size_t>(r) * stride + x]; };
  // The sum is stored as a byte, so it wraps beyond 0 or 255 instead of stopping there. The
  // shading formulas keep a distance of about g from the ends for this reason.
  auto put = [&](int x, int r, long long base) {
    at(x, r) = static_cast<BYTE>(base);
    at(x, r) = static_cast<BYTE>(at(x, r) + noise());
  };
  // Flat around 0 and steep towards the ends: 32 gives 2, 64 gives 16 and 127 gives 125. Bumps
  // thus keep an even middle and change quickly near the edges.
  auto cube = [](long long c) { return c * c * c / 16384; };
  // Column-wise kinds visit columns left to right and, within a column, rows upward.
  const bool columnWise = kind == kVShade || kind == kVBump;
  // Every call of f draws random numbers, so the visiting order decides which number lands on
  // which pixel.
  auto each = [&](auto&& f) {
    if (columnWise) {
      for (int x = 0; x < w; ++x)
        for (int r = 0; r < h; ++r) f(x, r);
    } else {
      for (int r = 0; r < h; ++r)
        for (int x = 0; x < w; ++x) f(x, r);
    }
  };

  switch (kind) {
    case kNoise:
      each([&](int x, int r) { put(x, r, 128); });
      break;
    case kDiagShade: {
      // Each axis contributes up to half of the span. The index is highest at the top left, since
      // rows count upwards: for g = 10 it is at most 10 + 117 + 117 = 244 before noise.
      const long long s = t / 2;
      each([&](int x, int r) { put(x, r, g + (r * s) / h + (s * (w - x)) / w); });
      break;
    }
    case kHShade:
      // The index rises from the bottom row to the top.
      each([&](int x, int r) { put(x, r, g + (static_cast<long long>(r) * t) / h); });
      break;
    case kVShade:
      each([&](int x, int r) { put(x, r, g + (static_cast<long long>(t) * (w - x)) / w); });
      break;
    case kHBump:
      each([&](int x, int r) {
        // Maps the row to -127 at the bottom and up to 127 at the top. With g = 8 the bottom row
        // gets 128 - 117 = 11 before noise.
        const long long c = (255LL * r) / h - 127;
        put(x, r, 128 + (cube(c) * (128 - g)) / 128);
      });
      break;
    case kVBump:
      each([&](int x, int r) {
        const long long c = (255LL * (w - x)) / w - 127;
        put(x, r, 128 + (cube(c) * (128 - g)) / 128);
      });
      break;
    case kSoftBump:
      each([&](int x, int r) {
        // Adding both cubes can leave the index range in the corners, hence the limits that
        // follow.
        const long long cr = (255LL * r) / h - 127, cx = (255LL * (w - x)) / w - 127;
        long long v = 128 + ((cube(cr) + cube(cx)) * (128 - g)) / 128;
        // Spelled out rather than std::clamp: above 127 the bounds cross, which clamp may not take.
        if (v < g) v = g;
        else if (v > 255 - g) v = 255 - g;
        put(x, r, v);
      });
      break;
    case kHardBump: {
      each([&](int x, int r) {
        const long long c = (255LL * r) / h - 127;
        put(x, r, 128 + (cube(c) * (64 - g) * 2) / 128);
      });
      // Greatest width of the curved side bevels. It is 0 for textures narrower than 6 pixels,
      // which is why the divisions by b are guarded below.
      const long long b = std::min(w / 6, 16);
      const long long q = static_cast<long long>(h) * h / 4;
      if (q == 0) break;  // one row high: the first pass alone
      for (int r = 0; r < h; ++r) {
        const long long a = r - h / 2;
        // Distance from the centre column at which the bevel begins. It is smallest in the middle
        // row and reaches w / 2 at the bottom, so the bevel bulges at mid-height. For w = 120 and
        // h = 40, b is 16: the middle row gives 44, row 0 gives 60 and so has no bevel.
        const long long C = (a * b * a) / q + w / 2 - b;
        for (int x = 0; x < w; ++x) {
          const long long f = x - w / 2;
          // The right bevel falls towards g at the edge, while the left one starts at 255 - g and
          // falls inwards, so the two sides take opposite ends of the palette.
          if (b > 0 && f > C) at(x, r) = static_cast<BYTE>(((w - x) * 128LL) / b + g);
          if (b > 0 && f + C < 0) at(x, r) = static_cast<BYTE>((255 - g) - (x * 128LL) / b);
          at(x, r) = static_cast<BYTE>(at(x, r) + noise());
        }
      }
      break;
    }
    case kMetal: {
      // The streaks touch only some pixels and the last pass adds to what is stored, so the rows
      // must start at 0. They are cleared one by one because the stride may exceed the width.
      for (int r = 0; r < h; ++r) std::fill(&at(0, r), &at(0, r) + w, 0);
      // Above 32,767 pixels the quotient 32767 / size is 0: scale the random number instead.
      auto below = [](int size) {
        // The quotient can reach size itself: for 100 the divisor is 327, and 32767 / 327 is 100.
        // PutIndex ignores such positions outside the bitmap.
        const int d = 32767 / size;
        return d > 0 ? std::rand() / d : static_cast<int>(static_cast<long long>(std::rand()) * size / 32768);
      };
      for (int streak = 0; streak < 200; ++streak) {
        const int x0 = below(w);
        const int y0 = below(h);
        const int L = below(std::min(w, h)) / 2;
        // A streak index from 0 to 40; the shading below leaves room for it.
        const BYTE V = static_cast<BYTE>(std::rand() / 819);
        for (int j = 0; j < L; ++j) {
          if (x0 - j > 0 && y0 + j < h) m_pattern.PutIndex(x0 - j, y0 + j, V);
          if (x0 + j < w && y0 - j > 0) m_pattern.PutIndex(w - x0 + j, y0 - j, V);
        }
      }
      // Reserves 40 for the streaks and 2 * g for noise, which is only added here. For g = 10, s
      // is 97 and the largest sum is 40 + 97 + 97 + 20 = 254, so the byte does not wrap.
      const long long s = (255 - 2 * g - 40) / 2;
      for (int r = 0; r < h; ++r)
        for (int x = 0; x < w; ++x)
          at(x, r) = static_cast<BYTE>(at(x, r) + (r * s) / h + (s * (w - x)) / w + std::rand() / R);
      break;
    }
    default:
      break;
  }
}

// Mixes the source over the target with one weight for all pixels: at 25 percent a quarter comes
// from the source. If a section or device context can't be made, the target stays as it was.
void CPPDrawManager::BlendBlit(HDC srcDC, HDC dstDC, int x, int y, int width, int height, int percent) {
  if (percent >= 100) {
    ::BitBlt(dstDC, x, y, width, height, srcDC, 0, 0, SRCCOPY);
    return;
  }
  DWORD *src = nullptr, *dst = nullptr;
  HBITMAP a = CreateSection32(width, height, &src);
  HBITMAP b = CreateSection32(width, height, &dst);
  if (a && b) {
    // These close before the sections are deleted at the end, which GDI requires.
    Selected sa(dstDC, a), sb(dstDC, b);
    if (sa.dc() && sb.dc()) {
      ::BitBlt(sa.dc(), 0, 0, width, height, srcDC, 0, 0, SRCCOPY);
      ::BitBlt(sb.dc(), 0, 0, width, height, dstDC, x, y, SRCCOPY);
      ::GdiFlush();
      // GDI may batch its calls, so the flush just above has to come before the pixels are read
      // directly.
      const double w = percent / 100.0;
      for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i) dst[i] = MixColours(src[i], dst[i], w, 1 - w);
      ::BitBlt(dstDC, x, y, width, height, sb.dc(), 0, 0, SRCCOPY);
    }
  }
  if (a) ::DeleteObject(a);
  if (b) ::DeleteObject(b);
}

// Like BlendBlit, but each pixel's weight is its own top byte: 51 gives 0.2. Colours are
// multiplied by that weight here, so they are expected not to be premultiplied.
void CPPDrawManager::BlendBlitPerPixel(HDC srcDC, HDC dstDC, int x, int y, int width, int height) {
  DWORD *src = nullptr, *dst = nullptr;
  HBITMAP a = CreateSection32(width, height, &src);
  HBITMAP b = CreateSection32(width, height, &dst);
  if (a && b) {
    Selected sa(dstDC, a), sb(dstDC, b);
    if (sa.dc() && sb.dc()) {
      ::BitBlt(sa.dc(), 0, 0, width, height, srcDC, 0, 0, SRCCOPY);
      ::BitBlt(sb.dc(), 0, 0, width, height, dstDC, x, y, SRCCOPY);
      ::GdiFlush();
      for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i) {
        const double w = (src[i] >> 24) / 255.0;
        dst[i] = MixColours(src[i], dst[i], w, 1 - w);
      }
      ::BitBlt(dstDC, x, y, width, height, sb.dc(), 0, 0, SRCCOPY);
    }
  }
  if (a) ::DeleteObject(a);
  if (b) ::DeleteObject(b);
}

// Returns a new section that the caller must delete, or null. The bitmap must not be selected in
// another device context, because it is selected here.
HBITMAP CPPDrawManager::MakeEffectBitmap(HBITMAP bitmap, int width, int height, DWORD flags, bool useKey,
                                         COLORREF key, COLORREF colour) {
  DWORD* bits = nullptr;
  HBITMAP section = CreateSection32(width, height, &bits);
  if (!section) return nullptr;
  HDC screen = ::GetDC(nullptr);
  bool copied = false;
  {
    Selected from(screen, bitmap), to(screen, section);
    if (from.dc() && to.dc()) {
      ::BitBlt(to.dc(), 0, 0, width, height, from.dc(), 0, 0, SRCCOPY);
      copied = true;
    }
  }
  ::ReleaseDC(nullptr, screen);
  if (!copied) {  // an empty section would paint as black pixels
    ::DeleteObject(section);
    return nullptr;
  }
  ::GdiFlush();
  // The key is compared with the whole pixel, so a pixel with a non-zero top byte does not match
  // it.
  const DWORD keyPixel = ToPixel(key), single = ToPixel(colour);
  for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i) {
    const DWORD p = bits[i];
    // Only ever set here. A caller that wants the answer for one particular bitmap has to clear it
    // beforehand.
    if (p & 0xFF000000) m_sourceHasAlpha = 1;
    DWORD q;
    if (useKey && p == keyPixel) {
      q = 0;
    } else {
      q = p & 0xFFFFFF;
      // Grey, darker and brighter build on each other in this order, while the single colour
      // replaces their result.
      if (flags & FX_GREY) q = ToGrey(q);
      if (flags & FX_DARKER) q = ScaleColour(q, 0.75);
      if (flags & FX_BRIGHTER) q = BrightenColour(q, 0.25);
      if (flags & FX_SINGLE_COLOUR) q = single;
    }
    // Applies to key pixels too, which turn from 0 to white. The masks and shadows depend on this
    // to get a white surround.
    if (flags & FX_NEGATIVE) q = ~q & 0xFFFFFF;
    bits[i] = (p & 0xFF000000) | (q & 0xFFFFFF);
  }
  return section;
}

// Scales the bitmap into a copy, derives a mask and an effect image from it, draws the shadow if
// asked for, and then the image on top.
void CPPDrawManager::PaintBitmap(HDC hdc, int x, int y, int width, int height, HBITMAP bitmap, bool useKey,
                                 COLORREF key, DWORD flags, bool shadowOn, int shadowDx, int shadowDy, int blurX,
                                 int blurY, COLORREF colour) {
  m_sourceHasAlpha = 0;
  if (!bitmap || width <= 0 || height <= 0) return;
  SIZE natural = {0, 0};
  GetBitmapSize(bitmap, natural);
  HBITMAP copy = ::CreateCompatibleBitmap(hdc, width, height);
  if (!copy) return;
  {
    // The scope ends before the effect bitmaps are made, because they select the copy again.
    Selected from(hdc, bitmap), to(hdc, copy);
    if (!from.dc() || !to.dc()) {
      ::DeleteObject(copy);
      return;
    }
    if (natural.cx == width && natural.cy == height) {
      ::BitBlt(to.dc(), 0, 0, width, height, from.dc(), 0, 0, SRCCOPY);
    } else {
      // Scaled the way the target device context scales.
      ::SetStretchBltMode(to.dc(), ::GetStretchBltMode(hdc));
      ::StretchBlt(to.dc(), 0, 0, width, height, from.dc(), 0, 0, natural.cx, natural.cy, SRCCOPY);
    }
  }
  // Key pixels become white and the others black. The AND blit then clears the target only under
  // the image, and the OR blit fills in the image there.
  HBITMAP mask = MakeEffectBitmap(copy, width, height, FX_SINGLE_COLOUR | FX_NEGATIVE, useKey, key, RGB(255, 255, 255));
  HBITMAP image = MakeEffectBitmap(copy, width, height, flags, useKey, key, colour);
  if (mask && image) {
    if (shadowOn) {
      const int sx = x + shadowDx, sy = y + shadowDy;
      if (flags & (FX_HARD_SHADOW | FX_SOFT_SHADOW)) {
        // The two inversions cancel out: the colour is flipped here and flipped back by
        // FX_NEGATIVE, leaving the shadow in its colour on white.
        HBITMAP shadow = MakeEffectBitmap(copy, width, height, FX_SINGLE_COLOUR | FX_NEGATIVE, useKey, key,
                                          colour ^ 0xFFFFFF);
        if (shadow) {
          PaintShadow(hdc, sx, sy, width, height, shadow, (flags & FX_SOFT_SHADOW) != 0, blurX, blurY);
          ::DeleteObject(shadow);
        }
      } else {
        // Without a shadow style, the offset moves the image itself.
        x = sx;
        y = sy;
      }
    }
    Selected img(hdc, image), msk(hdc, mask);
    if (img.dc() && msk.dc()) {
      if (m_sourceHasAlpha) {
        BlendBlitPerPixel(img.dc(), hdc, x, y, width, height);
      } else {
        ::BitBlt(hdc, x, y, width, height, msk.dc(), 0, 0, SRCAND);
        ::BitBlt(hdc, x, y, width, height, img.dc(), 0, 0, SRCPAINT);
      }
    }
  }
  if (mask) ::DeleteObject(mask);
  if (image) ::DeleteObject(image);
  ::DeleteObject(copy);
}

// Works on its own copy of the icon, already in the target size, and destroys it at the end, so
// the caller's icon is left alone.
void CPPDrawManager::PaintIcon(HDC hdc, int x, int y, int width, int height, HICON icon, bool shadowOn,
                               int shadowDx, int shadowDy, int blurX, int blurY, COLORREF colour, DWORD flags) {
  m_sourceHasAlpha = 0;
  if (!icon || width <= 0 || height <= 0) return;
  SIZE size = {0, 0};
  GetIconSize(icon, size);
  HICON copy = (size.cx == width && size.cy == height) ? ::CopyIcon(icon) : ScaleIcon(icon, width, height);
  if (!copy) return;
  ICONINFO info = {};
  if (!::GetIconInfo(copy, &info)) {
    ::DestroyIcon(copy);
    return;
  }
  const bool single = (flags & FX_SINGLE_COLOUR) != 0;
  // For a single colour the shape comes from the icon's mask, where white means transparent;
  // otherwise the colour bitmap is used with black as its key.
  HBITMAP source = single ? info.hbmMask : info.hbmColor;
  const COLORREF key = single ? RGB(255, 255, 255) : RGB(0, 0, 0);
  // The monochrome mask is turned into colour here, where black and white are known: blitted
  // straight onto the target it would take the target's background colour for its clear bits.
  // Only the image decides about per-pixel alpha.
  HBITMAP mask = MakeEffectBitmap(info.hbmMask, width, height, 0, false, 0, 0);
  m_sourceHasAlpha = 0;
  HBITMAP image = MakeEffectBitmap(source, width, height, flags, true, key, colour);
  if (mask && image) {
    if (shadowOn) {
      const int sx = x + shadowDx, sy = y + shadowDy;
      if (flags & (FX_HARD_SHADOW | FX_SOFT_SHADOW)) {
        HBITMAP shadow = MakeEffectBitmap(info.hbmMask, width, height, FX_SINGLE_COLOUR | FX_NEGATIVE, true,
                                          RGB(255, 255, 255), colour ^ 0xFFFFFF);
        if (shadow) {
          PaintShadow(hdc, sx, sy, width, height, shadow, (flags & FX_SOFT_SHADOW) != 0, blurX, blurY);
          ::DeleteObject(shadow);
        }
      } else {
        x = sx;
        y = sy;
      }
    }
    Selected img(hdc, image), msk(hdc, mask);
    if (img.dc() && msk.dc()) {
      if (m_sourceHasAlpha) {
        BlendBlitPerPixel(img.dc(), hdc, x, y, width, height);
      } else {
        const COLORREF oldText = ::SetTextColor(hdc, RGB(0, 0, 0));
        ::BitBlt(hdc, x, y, width, height, msk.dc(), 0, 0, SRCAND);
        ::BitBlt(hdc, x, y, width, height, img.dc(), 0, 0, SRCPAINT);
        ::SetTextColor(hdc, oldText);
      }
    }
  }
  if (mask) ::DeleteObject(mask);
  if (image) ::DeleteObject(image);
  // GetIconInfo hands out new bitmaps that the caller has to delete.
  if (info.hbmMask) ::DeleteObject(info.hbmMask);
  if (info.hbmColor) ::DeleteObject(info.hbmColor);
  ::DestroyIcon(copy);
}

// Cuts one cell out of the strip and passes it to PaintBitmap, which scales it to width and height
// and applies the effects.
void CPPDrawManager::PaintImageListCell(HDC hdc, int x, int y, int width, int height, HBITMAP strip, int index,
                                        int cellWidth, int cellHeight, bool useKey, COLORREF key, DWORD flags,
                                        bool shadowOn, int shadowDx, int shadowDy, int blurX, int blurY,
                                        COLORREF colour) {
  if (!strip || cellWidth <= 0 || cellHeight <= 0 || index < 0) return;
  SIZE size = {0, 0};
  GetBitmapSize(strip, size);
  // Cells count row by row, and incomplete ones at the edges are ignored. A 64 by 32 strip with 16
  // by 16 cells has 4 columns, so index 6 is copied from (32, 16).
  const int columns = size.cx / cellWidth, rows = size.cy / cellHeight;
  if (columns <= 0 || rows <= 0 || index >= columns * rows) return;
  HBITMAP cell = ::CreateCompatibleBitmap(hdc, cellWidth, cellHeight);
  if (!cell) return;
  {
    Selected from(hdc, strip), to(hdc, cell);
    if (!from.dc() || !to.dc()) {
      ::DeleteObject(cell);
      return;
    }
    ::BitBlt(to.dc(), 0, 0, cellWidth, cellHeight, from.dc(), (index % columns) * cellWidth,
             (index / columns) * cellHeight, SRCCOPY);
  }
  PaintBitmap(hdc, x, y, width, height, cell, useKey, key, flags, shadowOn, shadowDx, shadowDy, blurX, blurY, colour);
  ::DeleteObject(cell);
}

// Darkens the target by the blue byte of the shadow image: 255 changes nothing, 128 halves the
// channels, and 0 gives black.
void CPPDrawManager::PaintShadow(HDC hdc, int x, int y, int width, int height, HBITMAP shadowImage, bool soft,
                                 int blurX, int blurY) {
  DWORD *a = nullptr, *b = nullptr;
  HBITMAP work = CreateSection32(width, height, &a);
  HBITMAP area = CreateSection32(width, height, &b);
  if (work && area) {
    Selected wa(hdc, work), ar(hdc, area), sh(hdc, shadowImage);
    if (wa.dc() && ar.dc() && sh.dc()) {
      // Makes the window odd and at least 1, as the blur needs a centre pixel: 0 becomes 1 and 4
      // becomes 5. For a soft shadow the image is then shrunk inside a white border, leaving room
      // for the blur to fade out.
      blurX = std::max(blurX, 1) | 1;
      blurY = std::max(blurY, 1) | 1;
      if (soft) {
        ::BitBlt(wa.dc(), 0, 0, width, height, nullptr, 0, 0, WHITENESS);
        ::StretchBlt(wa.dc(), blurX / 2, blurY / 2, width - blurX, height - blurY, sh.dc(), 0, 0, width, height,
                     SRCCOPY);
      } else {
        ::BitBlt(wa.dc(), 0, 0, width, height, sh.dc(), 0, 0, SRCCOPY);
      }
      ::BitBlt(ar.dc(), 0, 0, width, height, hdc, x, y, SRCCOPY);
      ::GdiFlush();
      // Memory rows of both sections run bottom-up alike, so indices match pixel for pixel.
      if (soft) {
        BoxBlurShadow(b, a, width, height, blurX, blurY);
      } else {
        for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i) b[i] = ScaleColour(b[i], (a[i] & 0xFF) / 255.0);
      }
      ::BitBlt(hdc, x, y, width, height, ar.dc(), 0, 0, SRCCOPY);
    }
  }
  if (work) ::DeleteObject(work);
  if (area) ::DeleteObject(area);
}

// Repeats the tile from the top left corner and cuts the last column and row to fit: a width of
// 100 with tiles of 32 ends in a piece 4 wide.
void CPPDrawManager::TileBlit(HDC hdc, int left, int top, int width, int height, HDC srcDC, int srcX, int srcY,
                              int tileWidth, int tileHeight) {
  // A size of 0 would keep the loops from advancing.
  if (tileWidth <= 0 || tileHeight <= 0) return;
  // Wide integers keep the far edges and the loop counters from overflowing near the int limit.
  const long long right = static_cast<long long>(left) + width, bottom = static_cast<long long>(top) + height;
  for (long long x = left; x < right; x += tileWidth)
    for (long long y = top; y < bottom; y += tileHeight)
      ::BitBlt(hdc, static_cast<int>(x), static_cast<int>(y), static_cast<int>(std::min<long long>(tileWidth, right - x)),
               static_cast<int>(std::min<long long>(tileHeight, bottom - y)), srcDC, srcX, srcY, SRCCOPY);
}

// Draws left and top in the light colour, right and bottom in the dark one.
void CPPDrawManager::PaintFrame(HDC hdc, int left, int top, int right, int bottom, COLORREF light, COLORREF dark,
                                int style, int penWidth) {
  if (penWidth <= 0) return;
  // GDI centres a wide pen on its line, so the lines move inwards by half a pen to stay within the
  // rectangle.
  const int h = penWidth / 2;
  const int l = left + h, t = top + h, r = right - h, b = bottom - h;
  // Leaves a gap of one pen width between double lines: with a pen of 3 the second line lies 6
  // further in.
  const int d = 2 * penWidth;
  HPEN pen = ::CreatePen(PenStyle(style), penWidth, light);
  HGDIOBJ old = ::SelectObject(hdc, pen);
  auto lightSides = [&](int inset) {
    ::MoveToEx(hdc, l + inset, b - inset, nullptr);
    ::LineTo(hdc, l + inset, t + inset);
    ::LineTo(hdc, r - inset, t + inset);
  };
  auto darkSides = [&](int inset) {
    ::MoveToEx(hdc, r - inset, t + inset, nullptr);
    ::LineTo(hdc, r - inset, b - inset);
    ::LineTo(hdc, l + inset, b - inset);
  };
  lightSides(0);
  if (style == kLineDouble) lightSides(d);
  // Equal colours reuse the first pen. Otherwise the dark pen is selected before the first is
  // deleted, since a selected pen can't be.
  if (dark != light) {
    HPEN darkPen = ::CreatePen(PenStyle(style), penWidth, dark);
    ::SelectObject(hdc, darkPen);
    ::DeleteObject(pen);
    pen = darkPen;
  }
  darkSides(0);
  if (style == kLineDouble) darkSides(d);
  ::SelectObject(hdc, old);
  ::DeleteObject(pen);
}

void CPPDrawManager::PaintLine(HDC hdc, int x1, int y1, int x2, int y2, COLORREF colour, int style, int penWidth) {
  // CreatePen treats a width of 0 as one pixel, so the line has to be suppressed here.
  if (penWidth <= 0) return;
  HPEN pen = ::CreatePen(PenStyle(style), penWidth, colour);
  HGDIOBJ old = ::SelectObject(hdc, pen);
  Segment(hdc, x1, y1, x2, y2);
  if (style == kLineDouble) {
    const int d = 2 * penWidth;
    // The second line is shifted across the first: down for a horizontal line, right for a
    // vertical one, and both ways for a slanted one.
    if (y1 == y2) Segment(hdc, x1, y1 + d, x2, y2 + d);
    else if (x1 == x2) Segment(hdc, x1 + d, y1, x2 + d, y2);
    else Segment(hdc, x1 + d, y1 + d, x2 + d, y2 + d);
  }
  ::SelectObject(hdc, old);
  ::DeleteObject(pen);
}

// Leaves size unchanged on failure, so callers set it to 0 first. An icon's hotspot is its centre,
// so doubling it gives the size; an odd size loses one pixel.
void CPPDrawManager::GetIconSize(HICON icon, SIZE& size) {
  ICONINFO info = {};
  if (!icon || !::GetIconInfo(icon, &info)) return;
  size.cx = static_cast<LONG>(info.xHotspot * 2);
  size.cy = static_cast<LONG>(info.yHotspot * 2);
  if (info.hbmMask) ::DeleteObject(info.hbmMask);
  if (info.hbmColor) ::DeleteObject(info.hbmColor);
}

void CPPDrawManager::GetBitmapSize(HBITMAP bitmap, SIZE& size) {
  BITMAP bm = {};
  if (bitmap && ::GetObject(bitmap, sizeof bm, &bm)) {
    size.cx = bm.bmWidth;
    size.cy = bm.bmHeight;
  }
}

// Returns a new icon that the caller must destroy, or null, also for an icon without a colour
// bitmap.
HICON CPPDrawManager::ScaleIcon(HICON icon, int width, int height) {
  ICONINFO info = {};
  if (!icon || !::GetIconInfo(icon, &info)) return nullptr;
  HICON result = nullptr;
  BITMAP bm = {};
  if (info.hbmColor && ::GetObject(info.hbmColor, sizeof bm, &bm)) {
    // Takes over the planes and depth of the original colour bitmap so that the scaled copy has
    // the same format.
    HBITMAP colour = ::CreateBitmap(width, height, bm.bmPlanes, bm.bmBitsPixel, nullptr);
    HBITMAP mask = ::CreateBitmap(width, height, 1, 1, nullptr);
    HDC screen = ::GetDC(nullptr);
    if (colour && mask && screen) {
      const int sw = static_cast<int>(info.xHotspot * 2), sh = static_cast<int>(info.yHotspot * 2);
      bool scaledBoth = false;
      {
        Selected fromColour(screen, info.hbmColor), toColour(screen, colour);
        Selected fromMask(screen, info.hbmMask), toMask(screen, mask);
        if (fromColour.dc() && toColour.dc() && fromMask.dc() && toMask.dc()) {
          ::StretchBlt(toColour.dc(), 0, 0, width, height, fromColour.dc(), 0, 0, sw, sh, SRCCOPY);
          ::StretchBlt(toMask.dc(), 0, 0, width, height, fromMask.dc(), 0, 0, sw, sh, SRCCOPY);
          scaledBoth = true;
        }
      }
      // Reached after the bitmaps were deselected, as CreateIconIndirect needs them free. It
      // copies them, so both can be deleted below.
      if (scaledBoth) {
        ICONINFO scaled = {};
        scaled.fIcon = TRUE;
        scaled.xHotspot = width / 2;
        scaled.yHotspot = height / 2;
        scaled.hbmMask = mask;
        scaled.hbmColor = colour;
        result = ::CreateIconIndirect(&scaled);
      }
    }
    if (screen) ::ReleaseDC(nullptr, screen);
    if (colour) ::DeleteObject(colour);
    if (mask) ::DeleteObject(mask);
  }
  if (info.hbmMask) ::DeleteObject(info.hbmMask);
  if (info.hbmColor) ::DeleteObject(info.hbmColor);
  return result;
}
