/*
 * Resizes a DIB block with two one-dimensional passes, one along the rows and one along the
 * columns. A pass turns the kernel into a single contribution table for its direction, then
 * applies that table to each row or column in turn. The passes know a kernel only as a width and a
 * function; the formulas that can stand behind it are kept apart, chosen by kind number. Channel
 * values are rounded and held to their range after each pass, so the intermediate block carries
 * ordinary pixels of the source's format, not fractions.
 */
#include "toolkit/foundation/bmp_resample.h"
#include "toolkit/foundation/bmp_resample_probe.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

namespace {

constexpr double kPi = 3.14159265358979323846;

struct KindInfo {
  const wchar_t* name;
  double width;
  bool adjustable;
};

// Indexed directly by Kind, so the rows must stay in the order of the enum.
const KindInfo kKinds[dibkernel::KindCount] = {
    {L"Box", 0.5, true},     {L"Linear", 1.0, false},      {L"Bilinear", 1.0, true},  {L"Hermite", 1.0, false},
    {L"Sinc", 1.0, false},   {L"Catmull-Rom", 2.0, false}, {L"B-Spline", 2.0, false}, {L"Blackman", 0.5, true},
    {L"Lanczos", 3.0, true}, {L"Quadratic", 1.0, false},   {L"Gaussian", 3.0, true},  {L"Hamming", 0.5, true},
    {L"Bicubic", 2.0, false},
};

bool KnownKind(int kind) { return kind >= 0 && kind < dibkernel::KindCount; }

double SincOf(double t) {
  // The limit at zero; the division below would give 0/0 there.
  if (t == 0.0) return 1.0;
  const double a = kPi * t;
  return std::sin(a) / a;
}

}  // namespace

namespace dibkernel {

double DefaultWidth(int kind) { return KnownKind(kind) ? kKinds[kind].width : 0.0; }

bool IsWidthAdjustable(int kind) { return KnownKind(kind) ? kKinds[kind].adjustable : true; }

const wchar_t* Name(int kind) { return KnownKind(kind) ? kKinds[kind].name : L""; }

void InitialParams(int kind, const double* given, int count, double (&params)[kParamCount]) {
  for (double& p : params) p = 0.0;
  if (given)
    for (int i = 0; i < std::min(count, kParamCount); ++i) params[i] = given[i];
  if (kind == Bicubic) {
    // With fewer than two values even a single given one is replaced, so B and C always come as a
    // pair.
    if (!given || count < 2) params[0] = params[1] = 1.0 / 3.0;
    const double b = params[0], c = params[1];
    // The curve is P0 + P2 x² + P3 |x|³ below 1 and a cubic in Q0..Q3 from 1 to 2. With B = C =
    // 1/3, P0 = 8/9, P2 = -2 and P3 = 7/6, which gives 1/18 at 1; the Q part gives 1/18 there too,
    // so the pieces join. Values the caller gave for parameters 2 to 8 are overwritten.
    params[2] = (6.0 - 2.0 * b) / 6.0;                // P0
    params[3] = (-18.0 + 12.0 * b + 6.0 * c) / 6.0;   // P2
    params[4] = (12.0 - 9.0 * b - 6.0 * c) / 6.0;     // P3
    params[5] = (8.0 * b + 24.0 * c) / 6.0;           // Q0
    params[6] = (-12.0 * b - 48.0 * c) / 6.0;         // Q1
    params[7] = (6.0 * b + 30.0 * c) / 6.0;           // Q2
    params[8] = (-b - 6.0 * c) / 6.0;                 // Q3
  }
}

// The width matters only to the kinds marked adjustable in kKinds; the others have fixed ranges or
// none. Values need not sum to 1 over the contributors, since the weight table divides by their
// total.
double Evaluate(int kind, double width, const double (&params)[kParamCount], double x) {
  const double w = width;
  const double ax = std::fabs(x);
  switch (kind) {
  case Box:
    return ax <= w ? 1.0 : 0.0;
  case Linear:
    if (x >= -1.0 && x < 0.0) return x + 1.0;
    if (x >= 0.0 && x < 1.0) return 1.0 - x;
    return 0.0;
  case Bilinear:  // an infinite width would give infinite weights, and NaN once normalised
    return ax < w && std::isfinite(w) ? w - ax : 0.0;
  case Hermite:
    if (x >= -1.0 && x < 0.0) return -2.0 * x * x * x - 3.0 * x * x + 1.0;
    if (x >= 0.0 && x < 1.0) return 2.0 * x * x * x - 3.0 * x * x + 1.0;
    return 0.0;
  case Sinc:
    // Has no cut-off of its own: the contributor range in the table is what ends it.
    return SincOf(x);
  case CatmullRom:
    if (x >= -2.0 && x < -1.0) return 0.5 * (x * x * x + 5.0 * x * x + 8.0 * x + 4.0);
    if (x >= -1.0 && x < 0.0) return 0.5 * (-3.0 * x * x * x - 5.0 * x * x + 2.0);
    if (x >= 0.0 && x < 1.0) return 0.5 * (3.0 * x * x * x - 5.0 * x * x + 2.0);
    if (x >= 1.0 && x < 2.0) return 0.5 * (-x * x * x + 5.0 * x * x - 8.0 * x + 4.0);
    return 0.0;
  case BSpline:
    if (ax < 1.0) return (3.0 * ax * ax * ax - 6.0 * ax * ax + 4.0) / 6.0;
    if (ax < 2.0) return (2.0 - ax) * (2.0 - ax) * (2.0 - ax) / 6.0;
    return 0.0;
  case Blackman: {  // divides by the width: one that is not a positive number weighs nothing
    if (!(w > 0.0) || ax > w) return 0.0;
    // t runs from -0.5 to 0.5 over the support, so the window is 1 in the centre and falls to 0.42
    // - 0.5 + 0.08 = 0 at both edges.
    const double t = x / (2.0 * w);
    return 0.42 + 0.5 * std::cos(2.0 * kPi * t) + 0.08 * std::cos(4.0 * kPi * t);
  }
  case Lanczos:
    // The strict comparison also keeps a zero width away from the division.
    return ax < w ? SincOf(ax) * SincOf(ax / w) : 0.0;
  case Quadratic:
    if (x >= -1.5 && x < -0.5) return 0.5 * (x + 1.5) * (x + 1.5);
    if (x >= -0.5 && x < 0.5) return 0.75 - x * x;
    if (x >= 0.5 && x < 1.5) return 0.5 * (x - 1.5) * (x - 1.5);
    return 0.0;
  case Gaussian:
    return ax <= w ? std::exp(-x * x / 2.0) / std::sqrt(2.0 * kPi) : 0.0;
  case Hamming:
    return ax <= w ? (0.54 + 0.46 * std::cos(2.0 * kPi * x)) * SincOf(x) : 0.0;
  case Bicubic: {  // coefficients from parameters the caller set: one not a number weighs nothing
    const double* p = params;
    double k = 0.0;
    // Both pieces are evaluated in nested form from the coefficients InitialParams stored, which
    // must therefore have run for this kind.
    if (ax < 1.0) k = p[2] + ax * ax * (p[3] + p[4] * ax);
    else if (ax < 2.0) k = p[5] + ax * (p[6] + ax * (p[7] + p[8] * ax));
    return std::isfinite(k) ? k : 0.0;
  }
  default:
    return 0.0;
  }
}

}  // namespace dibkernel

namespace {

// False when the sizes are not positive or memory runs out (the table is left empty then).
bool BuildResampleWeights(const ResampleKernel& kernel, int sourceSize, int destinationSize, ResampleWeights* table) {
  table->entries.clear();
  table->windowSize = 0;
  if (sourceSize < 1 || destinationSize < 1) return false;
  const double scale = static_cast<double>(destinationSize) / sourceSize;
  double width = kernel.width;
  double kernelScale = 1.0;
  if (scale < 1.0) {  // shrinking widens the kernel over the source
    width /= scale;
    kernelScale = scale;
  }
  // A width the caller set badly (negative, not a number, vast) is held to what the source can
  // give: no contributor range grows past the whole source anyway.
  if (!(width >= 0.0))
    width = 0.0;
  else if (width > sourceSize + 2.0)
    width = sourceSize + 2.0;
  // Room for the centre and the rounded-up width on each side. The cap above has to come first:
  // casting an infinite or vast double to int is undefined.
  const int window = 2 * static_cast<int>(std::ceil(width)) + 1;
  try {
    table->windowSize = window;
    table->entries.resize(static_cast<std::size_t>(destinationSize));
    for (int i = 0; i < destinationSize; ++i) {
      ResampleWeights::Entry& e = table->entries[static_cast<std::size_t>(i)];
      // Maps pixel centres, not corners: (i + 0.5) / scale - 0.5. Going from 4 to 2 pixels, index
      // 0 lands at 0.5, midway between sources 0 and 1. A box of width 0.5 has been widened to 1,
      // so sources 0 to 2 are visited and weigh 0.5, 0.5 and 0.
      const double centre = i / scale + (0.5 / scale - 0.5);
      int left = std::max(0, static_cast<int>(std::floor(centre - width)));
      int right = std::min(sourceSize - 1, static_cast<int>(std::ceil(centre + width)));
      // Rounding outwards can take in one index too many: width 1 at centre 5.5 gives 4..7, four
      // indexes for a window of three. Index 4 is dropped, being further from the centre than the
      // width. Without this the weights below would be written past the end of their vector.
      if (right - left + 1 > window) {
        if (left < sourceSize)
          ++left;
        else
          --right;
      }
      e.left = left;
      e.right = right;
      e.weights.assign(static_cast<std::size_t>(window), 0.0);
      double total = 0.0;
      for (int j = left; j <= right; ++j) {
        // The leading factor makes up for the larger number of contributors when shrinking, so the
        // total stays near 1.
        const double weight = kernelScale * kernel.evaluate(kernelScale * (centre - j));
        e.weights[static_cast<std::size_t>(j - left)] = weight;
        total += weight;
      }
      // Contributors cut off at the image edge would otherwise darken the border. Going from 2 to
      // 4 pixels with Bilinear, index 0 has its centre at -0.25 and weights 0.75 and 0; division
      // makes them 1 and 0, and the trailing zero is trimmed. Only the right end is trimmed,
      // because weights[0] must keep belonging to left. A total of zero or less is left undivided.
      if (total > 0.0 && total != 1.0) {
        for (int j = left; j <= right; ++j) e.weights[static_cast<std::size_t>(j - left)] /= total;
        while (e.right > e.left && e.weights[static_cast<std::size_t>(e.right - e.left)] == 0.0) --e.right;
      }
    }
  } catch (const std::bad_alloc&) {
    table->entries.clear();
    table->entries.shrink_to_fit();
    table->windowSize = 0;
    return false;
  }
  return true;
}

// How the bytes of one pixel are read and written.
struct PixelLayout {
  int bytes = 0;          // per pixel
  int channels = 0;       // accumulated channels
  bool packed16 = false;  // 16-bit fields resampled one by one
  bool alphaWeighted = false;
  int shift[3] = {};
  unsigned maximum[3] = {};
};

// Refuses palette depths, whose pixels are table indexes and cannot be averaged.
bool LayoutOf(const DibBlock& block, bool alphaWeighted, PixelLayout* layout) {
  switch (block.Depth()) {
  case 16: {
    layout->bytes = 2;
    layout->channels = 3;
    layout->packed16 = true;
    // All three masks must match for 5-6-5; any other set is handled as 5-5-5.
    const bool is565 = block.redMask == kDibMasks565.red && block.greenMask == kDibMasks565.green &&
                       block.blueMask == kDibMasks565.blue;
    const int shifts[3] = {0, 5, is565 ? 11 : 10};  // blue, green, red fields
    const unsigned maxima[3] = {31, is565 ? 63u : 31u, 31};
    for (int c = 0; c < 3; ++c) {
      layout->shift[c] = shifts[c];
      layout->maximum[c] = maxima[c];
    }
    return true;
  }
  case 24:
    layout->bytes = 3;
    layout->channels = 3;
    return true;
  case 32:
    layout->bytes = 4;
    layout->channels = 4;
    // Without an alpha mask the fourth byte is still resampled as a channel, but it does not
    // weight the colours.
    layout->alphaWeighted = alphaWeighted && block.alphaMask != 0;
    return true;
  default:
    return false;
  }
}

int RoundHeld(double v, double maximum) {
  // Kernels with negative lobes overshoot, so -3.2 becomes 0 and 258.4 becomes 255; an unheld
  // value would wrap in the byte or spill into the neighbouring 16-bit field.
  const double r = std::trunc(v + 0.5);
  return static_cast<int>(std::clamp(r, 0.0, maximum));
}

// Resamples one line of pixels (a row or a column): `step` bytes from one pixel to the next.
void ResampleLine(const PixelLayout& layout, const ResampleWeights& table, const std::uint8_t* source,
                  std::ptrdiff_t sourceStep, std::uint8_t* target, std::ptrdiff_t targetStep) {
  for (std::size_t i = 0; i < table.entries.size(); ++i) {
    const ResampleWeights::Entry& e = table.entries[i];
    double sum[4] = {};
    double weighted[3] = {};  // alpha-weighted colours
    double weightTotal = 0.0;
    for (int j = e.left; j <= e.right; ++j) {
      const double w = e.weights[static_cast<std::size_t>(j - e.left)];
      const std::uint8_t* p = source + sourceStep * j;
      if (layout.packed16) {
        const unsigned v = p[0] | (p[1] << 8);
        // Fields are summed separately, as averaging the whole word would carry bits from one
        // colour into the next.
        for (int c = 0; c < 3; ++c) sum[c] += w * ((v >> layout.shift[c]) & layout.maximum[c]);
        continue;
      }
      for (int c = 0; c < layout.channels; ++c) sum[c] += w * p[c];
      if (layout.alphaWeighted) {
        for (int c = 0; c < 3; ++c) weighted[c] += w * p[3] * p[c];
        weightTotal += w;
      }
    }
    std::uint8_t* out = target + targetStep * static_cast<std::ptrdiff_t>(i);
    if (layout.packed16) {
      unsigned v = 0;
      for (int c = 0; c < 3; ++c)
        v |= static_cast<unsigned>(RoundHeld(sum[c], layout.maximum[c])) << layout.shift[c];
      out[0] = static_cast<std::uint8_t>(v);
      out[1] = static_cast<std::uint8_t>(v >> 8);
      continue;
    }
    // An opaque pixel of 200 and a transparent one of 0, weighing 0.5 each, give weighted = 25500
    // and sum[3] = 127.5, hence 200 where the plain sum says 100. Below 0.5 the alpha rounds to 0,
    // so the plain sum is kept and no tiny divisor is used.
    if (layout.alphaWeighted && sum[3] >= 0.5) {
      // Colours weighted by alpha and divided by the alpha weight again: transparent pixels
      // lend no colour (no dark fringes), and where the alpha is even the result is the plain
      // weighted sum.
      for (int c = 0; c < 3; ++c) sum[c] = weighted[c] * weightTotal / sum[3];
    }
    for (int c = 0; c < layout.channels; ++c) out[c] = static_cast<std::uint8_t>(RoundHeld(sum[c], 255.0));
  }
}

}  // namespace

// Gives outside callers the table builder the passes use, which is otherwise local to its unnamed
// namespace.
bool resampleprobe::BuildWeights(const ResampleKernel& kernel, int sourceSize, int destinationSize,
                                 ResampleWeights* table) {
  return BuildResampleWeights(kernel, sourceSize, destinationSize, table);
}

// The passes: the source's rows (horizontal) or columns (vertical) resampled into a target block
// of the other width (or height); the target's other size is the source's.
static bool ResampleHorizontal(const DibBlock& source, DibBlock& target, const ResampleKernel& kernel, bool alphaWeighted) {
  PixelLayout layout;
  if (!LayoutOf(source, alphaWeighted, &layout)) return false;
  // An unchanged width is copied, so even a smoothing kernel leaves that direction untouched. The
  // copy relies on both blocks having the same height and depth.
  if (target.Width() == source.Width()) {
    std::memcpy(target.Rows(), source.Rows(), source.RowsSize());
    return true;
  }
  ResampleWeights table;
  if (!BuildResampleWeights(kernel, source.Width(), target.Width(), &table)) return false;
  // One table serves all rows, since the weights depend only on the horizontal position.
  for (int row = 0; row < source.Height(); ++row)
    ResampleLine(layout, table, source.Row(row), layout.bytes, target.Row(row), layout.bytes);
  return true;
}

static bool ResampleVertical(const DibBlock& source, DibBlock& target, const ResampleKernel& kernel, bool alphaWeighted) {
  PixelLayout layout;
  if (!LayoutOf(source, alphaWeighted, &layout)) return false;
  if (target.Height() == source.Height()) {
    std::memcpy(target.Rows(), source.Rows(), source.RowsSize());
    return true;
  }
  ResampleWeights table;
  if (!BuildResampleWeights(kernel, source.Height(), target.Height(), &table)) return false;
  const auto sourceStride = static_cast<std::ptrdiff_t>(source.Stride());
  const auto targetStride = static_cast<std::ptrdiff_t>(target.Stride());
  // Each column is walked with the stride as its step, starting at its first byte in the first
  // stored row. Source and target count rows the same way, so the orientation is kept.
  for (int x = 0; x < source.Width(); ++x) {
    const std::ptrdiff_t offset = static_cast<std::ptrdiff_t>(x) * layout.bytes;
    ResampleLine(layout, table, source.Rows() + offset, sourceStride, target.Rows() + offset, targetStride);
  }
  return true;
}

DibPtr ResampleDib(const DibBlock& source, int newWidth, int newHeight, const ResampleKernel& kernel, bool alphaWeighted) {
  if (newWidth < 1 || newHeight < 1) return nullptr;
  DibPtr result = DibAllocate(newWidth, newHeight, source.Depth(), source.Masks(), source.flags);
  if (!result) return nullptr;
  // Pixel counts of the two possible intermediates, in 64 bits because an int product could
  // overflow. For 100 x 100 to 200 x 50 they are 20000 and 5000, so the vertical pass goes first.
  const long long wideFirst = static_cast<long long>(newWidth) * source.Height();
  const long long tallFirst = static_cast<long long>(source.Width()) * newHeight;
  // The vertical pass first when that keeps the intermediate smaller; ties go horizontal first.
  const bool verticalFirst = wideFirst > tallFirst;
  // The intermediate has one new and one old side, which is what lets each pass change a single
  // dimension.
  DibPtr middle = verticalFirst
                      ? DibAllocate(source.Width(), newHeight, source.Depth(), source.Masks(), source.flags)
                      : DibAllocate(newWidth, source.Height(), source.Depth(), source.Masks(), source.flags);
  if (!middle) return nullptr;
  // The second pass runs only if the first succeeded, so it does not read an intermediate that was
  // never filled.
  const bool done = verticalFirst ? ResampleVertical(source, *middle, kernel, alphaWeighted) &&
                                        ResampleHorizontal(*middle, *result, kernel, alphaWeighted)
                                  : ResampleHorizontal(source, *middle, kernel, alphaWeighted) &&
                                        ResampleVertical(*middle, *result, kernel, alphaWeighted);
  // A failed pass yields null, not a partly filled block.
  return done ? std::move(result) : nullptr;
}
