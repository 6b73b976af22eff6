// What the popup-menu drawing tests share: a ready probe manager of a theme, the box of the
// pixels that show one colour id, and a colour's place between two others.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "canvas.h"
#include "probe_manager.h"
#include "toolkit/paint/pm_themes.h"

namespace menutest {

template <class Theme>
struct Probe : pmtest::ProbeManager<Theme> {
  Probe() {
    this->RebuildFontsAndSysColors();
    this->BuildColorIdMap();
    this->BuildHelperBrushes();
  }
};

// Smallest rectangle holding every pixel of the id inside the area; empty when none.
inline RECT BoxOf(const ctltest::Canvas& canvas, int id, RECT area = RECT{0, 0, 10000, 10000}) {
  return ctltest::BoxWhere(canvas, area, [id](COLORREF c) { return pmtest::ProbeId(c) == id; });
}

inline bool IsEmptyBox(const RECT& rc) { return ::IsRectEmpty(&rc) != FALSE; }

// How far the colour lies from `from` toward `to`, 0 to 1, judged on the channel that differs
// most; -1 when some channel lies outside the two.
inline double FractionBetween(COLORREF c, COLORREF from, COLORREF to) {
  const int channels[3][3] = {{GetRValue(c), GetRValue(from), GetRValue(to)},
                              {GetGValue(c), GetGValue(from), GetGValue(to)},
                              {GetBValue(c), GetBValue(from), GetBValue(to)}};
  int widest = 0;
  for (int i = 0; i < 3; ++i) {
    const int lo = std::min(channels[i][1], channels[i][2]), hi = std::max(channels[i][1], channels[i][2]);
    if (channels[i][0] < lo - 1 || channels[i][0] > hi + 1) return -1;
    if (std::abs(channels[i][2] - channels[i][1]) > std::abs(channels[widest][2] - channels[widest][1])) widest = i;
  }
  const int span = channels[widest][2] - channels[widest][1];
  return span == 0 ? 0 : double(channels[widest][0] - channels[widest][1]) / span;
}

}  // namespace menutest
