// Resampling of DIB blocks: the reconstruction kernels (box to bicubic), the per-direction
// contribution tables and the separable two-pass resampler behind CExtBitmap::Scale. No window
// calls, so it runs natively under the sanitizers.
#pragma once

#include <functional>
#include <vector>

#include "toolkit/foundation/bmp_dib.h"

// The reconstruction kernels of CExtBitmap::Filter: their kinds, default widths, names and
// values, apart from the class so that the passes below run without it.
namespace dibkernel {

enum Kind : int {
  Box = 0,
  Linear = 1,
  Bilinear = 2,
  Hermite = 3,
  Sinc = 4,
  CatmullRom = 5,
  BSpline = 6,
  Blackman = 7,
  Lanczos = 8,
  Quadratic = 9,
  Gaussian = 10,
  Hamming = 11,
  Bicubic = 12,
  KindCount = 13,
};
constexpr int kParamCount = 10;

// 0 for an unknown kind.
double DefaultWidth(int kind);
// True for an unknown kind too.
bool IsWidthAdjustable(int kind);
// "" for an unknown kind.
const wchar_t* Name(int kind);
// The parameters a kernel starts with: `count` of the given ones (at most ten), the rest 0. A
// bicubic kernel given fewer than two uses B = C = 1/3; its polynomial coefficients are computed
// from B (parameter 0) and C (parameter 1) into parameters 2 to 8.
void InitialParams(int kind, const double* given, int count, double (&params)[kParamCount]);
// K(x) with that support width and parameters; 0 outside the kernel's range and for an unknown
// kind.
double Evaluate(int kind, double width, const double (&params)[kParamCount], double x);

}  // namespace dibkernel

// What the passes ask of a kernel: its support width and K(x).
struct ResampleKernel {
  double width = 0.5;
  std::function<double(double)> evaluate;
};

// The contribution table of one direction: per destination index the weights of the source
// indexes left..right (weights[0] belongs to left).
struct ResampleWeights {
  struct Entry {
    std::vector<double> weights;
    int left = 0;
    int right = -1;
  };
  int windowSize = 0;
  std::vector<Entry> entries;
};

// The source resampled into a new block of the new size with the source's depth, masks and
// flags, in two passes (rows, then columns, or the other way round: the one that keeps the
// intermediate block smaller first). With alphaWeighted, the colours of 32-bit blocks with an
// alpha mask are weighted by their alpha, so transparent pixels lend no colour to their
// neighbours. Null for unsupported depths or on allocation failure.
DibPtr ResampleDib(const DibBlock& source, int newWidth, int newHeight, const ResampleKernel& kernel, bool alphaWeighted);
