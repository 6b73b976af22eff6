// The probe manager ready to draw control elements: fonts, colour map and brushes built, and
// the controls drawn with or without the visual style while it lives.
#pragma once

#include "probe_manager.h"

namespace pmtest {

template <class Theme>
struct ControlProbe : ProbeManager<Theme> {
  explicit ControlProbe(bool styled = false) {
    g_PaintManagerHolder.m_facts.controlsThemed = styled;
    this->RebuildFontsAndSysColors();
    this->BuildColorIdMap();
    this->BuildHelperBrushes();
  }
  ~ControlProbe() override { g_PaintManagerHolder.m_facts.controlsThemed.reset(); }
};

inline bool SamePixels(const ctltest::Canvas& a, const ctltest::Canvas& b) {
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.At(x, y) != b.At(x, y)) return false;
  return true;
}

}  // namespace pmtest
