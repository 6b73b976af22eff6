// The shaded ring of the zoom slider's round buttons, for checks of its colours and pixels; and
// the pictures, margins and fill colours a scroll-bar skin holds by state and part.
#pragma once

#include "toolkit/paint/paint_manager.h"

namespace scrollskinprobe {

// The colour at the offset (dx, dy) from the centre: `a` at the top-left, `b` at the
// bottom-right, blended by the angle.
COLORREF ShadedRingColor(int dx, int dy, COLORREF a, COLORREF b);
// A one-pixel circle of radius r shaded from `a` to `b`.
void DrawShadedRing(HDC dc, int cx, int cy, int r, COLORREF a, COLORREF b);

}  // namespace scrollskinprobe

struct ScrollBarSkinDataProbe {
  using Skin = CExtPaintManager::SCROLLBARSKINDATA;
  static auto& Cells(Skin& skin) { return skin.m_cells; }
  static const auto& Cells(const Skin& skin) { return skin.m_cells; }
  static auto& Margins(Skin& skin) { return skin.m_margins; }
  static const auto& Margins(const Skin& skin) { return skin.m_margins; }
  static auto& Colors(Skin& skin) { return skin.m_colors; }
  static const auto& Colors(const Skin& skin) { return skin.m_colors; }
};
