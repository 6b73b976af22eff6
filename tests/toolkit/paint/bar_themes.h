// Probe themes for the bar drawing tests. Slots of other drawings that the bar rules call
// (the tool-bar gradient, the corner rounding, the row pieces) answer here by their own
// rule, so that the tests see which arguments the bar rules passed.
#pragma once

#include <vector>

#include "probe_manager.h"
#include "toolkit/paint/pm_office2003.h"

namespace bartest {

class Office2003Probe : public pmtest::ProbeManager<CExtPaintManagerOffice2003> {
 public:
  Office2003Probe() {
    RebuildFontsAndSysColors();
    BuildHelperBrushes();
  }
  bool themed = false;
  bool IsThemedDrawingOn() override { return themed; }
  SIZE MeasureToolbarRoundCorner() override { return SIZE{4, 4}; }
  // A horizontal bar: 3015 at the top to 3017 at the bottom; a vertical one left to right.
  void DrawGradientRect(const GradientPaintRequest& r) override {
    CDC& dc = *r.m_dc;
    if (r.m_vertical)
      FillTwoColorGradient(dc, r.m_rc, LookupColor(3017, nullptr, 0), LookupColor(3015, nullptr, 0), true, 256);
    else
      FillTwoColorGradient(dc, r.m_rc, LookupColor(3015, nullptr, 0), LookupColor(3017, nullptr, 0), false, 256);
  }
  struct RowPaint {
    int rowEnd;
    RECT rc;
  };
  std::vector<RowPaint> rowPaints;
  void DrawToolbarBackgroundPart(CDC&, CObject*, int rowEnd, const RECT& rc) override {
    rowPaints.push_back({rowEnd, rc});
  }
};

template <class Theme>
class Probe : public pmtest::ProbeManager<Theme> {
 public:
  Probe() {
    this->RebuildFontsAndSysColors();
    this->BuildHelperBrushes();
  }
};

}  // namespace bartest
