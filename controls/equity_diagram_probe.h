// The chart's fixed measures and colours, its plot mapping and its erase step, for checks of
// the drawn pixels without repeating the numbers.
#pragma once

#include "controls/equity_diagram.h"

struct OwnerdrawedDiagrammProbe {
  static constexpr int kLevels = COwnerdrawedDiagramm::kLevels;
  static constexpr COLORREF kRangeVsRangeColor = COwnerdrawedDiagramm::kRangeVsRangeColor;
  static constexpr COLORREF kHandVsHandColor = COwnerdrawedDiagramm::kHandVsHandColor;
  static constexpr COLORREF kHandVsRangeColor = COwnerdrawedDiagramm::kHandVsRangeColor;
  static CPoint PointOf(int level, int count, int total) {
    return COwnerdrawedDiagramm::PointOf(level, count, total);
  }
  static void DrawBackground(COwnerdrawedDiagramm& diagram, CDC* dc) { diagram.DrawBackground(dc); }
};
