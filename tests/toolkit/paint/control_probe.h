// The probe manager ready to draw control elements: fonts, colour map and brushes built, and
// the controls drawn with or without the visual style while it lives.
#pragma once

#include "probe_manager.h"
#include "toolkit/paint/ux_theme.h"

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

// The system's own drawing of a visual-style part, to compare a theme's drawing with: a wrapper
// of its own, opened on a class for a window and closed when it goes.
class DirectPart {
 public:
  bool Open(HWND window, LPCWSTR classList) { return m_ux.OpenThemeData(window, classList) != nullptr; }
  ~DirectPart() { m_ux.CloseThemeData(false); }
  void Draw(ctltest::Canvas& canvas, int part, int state, const RECT& rc) {
    m_ux.DrawThemeBackground(nullptr, canvas.dc()->GetSafeHdc(), part, state, &rc, &rc);
  }
  CExtUxTheme& Wrapper() { return m_ux; }

 private:
  CExtUxTheme m_ux;
};

}  // namespace pmtest
