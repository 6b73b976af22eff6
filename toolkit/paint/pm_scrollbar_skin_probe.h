// The shaded ring of the zoom slider's round buttons, for checks of its colours and pixels.
#pragma once

#include "toolkit/paint/paint_manager.h"

namespace scrollskinprobe {

// The colour at the offset (dx, dy) from the centre: `a` at the top-left, `b` at the
// bottom-right, blended by the angle.
COLORREF ShadedRingColor(int dx, int dy, COLORREF a, COLORREF b);
// A one-pixel circle of radius r shaded from `a` to `b`.
void DrawShadedRing(HDC dc, int cx, int cy, int r, COLORREF a, COLORREF b);

}  // namespace scrollskinprobe
