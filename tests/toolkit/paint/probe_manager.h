// The probe manager for drawing tests: a theme whose every colour id and system colour index
// has a colour of its own, so that a pixel names the id the drawing chose.
//
//   ProbeManager<CExtPaintManagerXP> pm;          // or installed: ReplaceManager(new ...)
//   pm.RebuildFontsAndSysColors(); pm.BuildColorIdMap(); pm.BuildHelperBrushes();
//   ctltest::Canvas canvas(40, 20, kProbeBackground);   // a 32-bit top-down DIB (canvas.h)
//   pm.DrawSomething(*canvas.dc(), ...);
//   EXPECT_EQ(ProbeIdAt(canvas, 5, 5), 1001) << ProbeName(canvas.At(5, 5));
//
// While a probe manager lives, the holder's system-colour facts hold the probe colours too,
// so rules that read system colours directly (CExtPaintManager::SysColor) also show their
// index. Colours the rules compute (mixes, literals such as black) are not probe colours:
// ProbeId answers kNotProbe for them.
#pragma once

#include <climits>
#include <optional>
#include <string>

#include "canvas.h"
#include "toolkit/paint/paint_manager.h"

namespace pmtest {

constexpr int kNotProbe = INT_MIN;
// A background no probe colour equals.
constexpr COLORREF kProbeBackground = RGB(255, 0, 255);

// The colour of a colour id (1000 and up) or system colour index (0-49).
COLORREF ProbeColor(int idOrIndex);
// The id or index a probe colour stands for, kNotProbe for any other colour.
int ProbeId(COLORREF color);
// "id 1001", "sys 15" or "RGB(r, g, b)", for messages.
std::string ProbeName(COLORREF color);
inline int ProbeIdAt(const ctltest::Canvas& canvas, int x, int y) { return ProbeId(canvas.At(x, y)); }

// Resets the holder's system facts to a 32-bit desktop whose controls and application draw with
// visual styles, in the XP scheme the native theme reads.
inline void UseThemedDesktopFacts() {
  auto& f = g_PaintManagerHolder.m_facts;
  f.Clear();
  f.controlsThemed = true;
  f.appThemed = true;
  f.xpColorScheme = 1;
  f.bitsPerPixel = 32;
}

// The pixels that differ between two canvases of the same size, and the pixels of one colour.
inline int Differences(const ctltest::Canvas& a, const ctltest::Canvas& b) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.At(x, y) != b.At(x, y);
  return n;
}
inline int CountOf(const ctltest::Canvas& canvas, COLORREF color) {
  int n = 0;
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) n += canvas.At(x, y) == color;
  return n;
}

// Sets every system colour fact to its probe colour while alive, and restores the facts.
class ProbeSysColors {
 public:
  ProbeSysColors();
  ~ProbeSysColors();
  ProbeSysColors(const ProbeSysColors&) = delete;
  ProbeSysColors& operator=(const ProbeSysColors&) = delete;

 private:
  decltype(CExtPmSystemFacts::sysColors) m_saved;
};

// A brush cache for probe colours (the manager owns what GetColorBrush hands out).
class ProbeBrushes {
 public:
  ~ProbeBrushes();
  HBRUSH Of(int index);

 private:
  HBRUSH m_brushes[CExtPmSystemFacts::kSysColorCount] = {};
};

template <class Theme>
class ProbeManager : public Theme {
 public:
  // Ids at 1000 and up each show their own colour, mapped or not; indexes outside the
  // system colours fall back to the button face as in every theme.
  COLORREF LookupColor(int idOrIndex, CObject*, LPARAM) override {
    if (idOrIndex >= 1000) return ProbeColor(idOrIndex);
    if (idOrIndex < 0 || idOrIndex >= CExtPmSystemFacts::kSysColorCount) return ProbeColor(COLOR_BTNFACE);
    return ProbeColor(idOrIndex);
  }
  HBRUSH GetColorBrush(int index) override { return m_brushes.Of(index); }

 private:
  ProbeSysColors m_sysColors;
  ProbeBrushes m_brushes;
};

}  // namespace pmtest
