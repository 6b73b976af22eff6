// The checkered outline of a docked fixed bar on a palette screen: square under the XP look's
// square-outline bit, with two-pixel cut corners without it.
#include <gtest/gtest.h>

#include "bar_stand_ins.h"
#include "bar_themes.h"
#include "canvas.h"
#include "toolkit/paint/paint_manager_xp.h"
#include "toolkit/paint/paint_manager_xp_probe.h"

namespace {

using pmtest::kProbeBackground;
using pmtest::ProbeIdAt;
using pmtest::ProbeName;
using Frame = CExtPaintManager::DockingFramePaintRequest;

struct EightBits {
  EightBits() { g_PaintManagerHolder.m_facts.bitsPerPixel = 8; }
  ~EightBits() { g_PaintManagerHolder.m_facts.bitsPerPixel.reset(); }
};

TEST(DockingOutline, SquareOrCutCornersByTheLookBit) {
  EightBits palette;
  bartest::Probe<CExtPaintManagerXP> xp;
  bartest::Office2003Probe office;
  bartest::StandIn bar(bartest::ControlBarClass());
  struct Case {
    const char* name;
    CExtPaintManagerXP* pm;
    BYTE lookBits;
    bool square;
  } cases[] = {
      {"xp as built", &xp, PaintManagerXPProbe::LookBits(xp), true},
      {"xp without the bit", &xp, CExtPaintManagerXP::XpLookHoverShadow, false},
      {"office 2003 as built", &office, PaintManagerXPProbe::LookBits(office), false},
      {"office 2003 with the bit", &office,
       CExtPaintManagerXP::XpLookSwapVerticalChevron | CExtPaintManagerXP::XpLookSquareDockingOutline, true},
  };
  const RECT window{0, 0, 40, 30}, client{4, 4, 36, 26};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PaintManagerXPProbe::SetLookBits(*c.pm, c.lookBits);
    ctltest::Canvas canvas(40, 30, kProbeBackground);
    Frame request(&bar, window, client, false, false, false, false);
    c.pm->DrawDockingFrame(*canvas.dc(), request);
    // The outline covers the fixed bar's one-pixel frame wherever it runs; a cut corner leaves
    // the frame's corner pixel and runs diagonally through (1, 1) instead.
    const POINT corners[] = {{0, 0}, {39, 0}, {0, 29}, {39, 29}};
    const POINT inside[] = {{1, 1}, {38, 1}, {1, 28}, {38, 28}};
    for (int i = 0; i < 4; ++i) {
      const POINT corner = corners[i], in = inside[i];
      EXPECT_EQ(ProbeIdAt(canvas, corner.x, corner.y) == COLOR_BTNFACE, !c.square)
          << corner.x << "," << corner.y << " " << ProbeName(canvas.At(corner.x, corner.y));
      EXPECT_EQ(ProbeIdAt(canvas, in.x, in.y) == 1000, c.square)
          << in.x << "," << in.y << " " << ProbeName(canvas.At(in.x, in.y));
    }
    // Along the edges both outlines run over the frame.
    EXPECT_NE(ProbeIdAt(canvas, 20, 0), COLOR_BTNFACE) << ProbeName(canvas.At(20, 0));
    EXPECT_NE(ProbeIdAt(canvas, 0, 15), COLOR_BTNFACE) << ProbeName(canvas.At(0, 15));
    EXPECT_EQ(ProbeIdAt(canvas, 5, 2), 1000);
  }
  // A resizable docked bar gets no outline.
  ctltest::Canvas resizable(40, 30, kProbeBackground);
  Frame request(&bar, window, client, false, false, true, true);
  xp.DrawDockingFrame(*resizable.dc(), request);
  EXPECT_EQ(ProbeIdAt(resizable, 0, 0), 1000);
  EXPECT_EQ(ProbeIdAt(resizable, 20, 0), 1000);
}

}  // namespace
