// The two operations the XP family's colour maps are written in: W, a weighted mix (weights
// below 100 are percent, larger ones per mille), and Hls, a colour moved in hue, lightness and
// saturation.
#pragma once

#include "toolkit/foundation/ext_bitmap.h"
#include "toolkit/paint/paint_manager.h"

namespace extpaint::formulas {

inline COLORREF W(COLORREF c1, COLORREF c2, int weight) { return CExtBitmap::MixColorsByWeight(c1, c2, weight); }
inline COLORREF Hls(COLORREF c, double dh, double dl, double ds) {
  return CExtPaintManager::AdjustColorHls(c, dh, dl, ds);
}

}  // namespace extpaint::formulas
