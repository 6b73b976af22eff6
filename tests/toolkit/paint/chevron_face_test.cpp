// The face of the tool-bar chevron in the classic and XP looks (and Office 2003 where it falls
// back to XP): a flat push button under the glyphs, in the button's state.
#include <gtest/gtest.h>

#include <memory>

#include "bar_sources.h"
#include "menu_test_util.h"

namespace {

using pmtest::kProbeBackground;
using pmtest::ProbeIdAt;
using pmtest::ProbeName;

using menutest::Probe;

class ChevronFace : public ::testing::Test {
 protected:
  void SetUp() override { g_PaintManagerHolder.m_facts.bitsPerPixel = 32; }
  void TearDown() override { g_PaintManagerHolder.m_facts.Clear(); }
};

bool AnyPixelOf(const ctltest::Canvas& canvas, const RECT& rc, int id) {
  for (int y = rc.top; y < rc.bottom; ++y)
    for (int x = rc.left; x < rc.right; ++x)
      if (ProbeIdAt(canvas, x, y) == id) return true;
  return false;
}

enum class Theme { Base, XP, Office2003AtEightBits };

std::unique_ptr<CExtPaintManager> Make(Theme theme) {
  switch (theme) {
    case Theme::Base: return std::make_unique<Probe<CExtPaintManager>>();
    case Theme::XP: return std::make_unique<Probe<CExtPaintManagerXP>>();
    default: return std::make_unique<Probe<CExtPaintManagerOffice2003>>();
  }
}

constexpr int kBackground = -1;  // the pixel keeps the canvas colour

TEST_F(ChevronFace, FlatPushButtonUnderTheGlyphs) {
  struct Case {
    const char* name;
    Theme theme;
    bool enabled, pushed, hover, transparent;
    int edge, face;  // ids at the left edge and inside, away from the glyphs
  } cases[] = {
      {"base idle", Theme::Base, true, false, false, false, 1000, 1000},
      {"base idle transparent", Theme::Base, true, false, false, true, kBackground, kBackground},
      {"base hot", Theme::Base, true, false, true, false, 1006, 1001},
      {"base pushed", Theme::Base, true, true, false, false, 1010, 1001},
      {"base disabled hot", Theme::Base, false, false, true, false, 1000, 1000},
      {"xp idle", Theme::XP, true, false, false, false, 1000, 1000},
      {"xp idle transparent", Theme::XP, true, false, false, true, kBackground, kBackground},
      {"xp hot", Theme::XP, true, false, true, false, 2004, 1001},
      {"xp hot transparent", Theme::XP, true, false, true, true, 2004, kBackground},
      {"xp pushed", Theme::XP, true, true, false, false, 2004, 1001},
      {"xp hot and pushed", Theme::XP, true, true, true, false, 2004, 2003},
      {"o3 8 bpp hot", Theme::Office2003AtEightBits, true, false, true, false, 2004, 1001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_PaintManagerHolder.m_facts.bitsPerPixel = c.theme == Theme::Office2003AtEightBits ? 8 : 32;
    auto pm = Make(c.theme);
    pmtest::CExtBarContentExpandButton button;
    auto idAt = [](const ctltest::Canvas& canvas, int x, int y) {
      return canvas.At(x, y) == kProbeBackground ? kBackground : ProbeIdAt(canvas, x, y);
    };
    // Horizontal 11 x 24: the glyphs lie in the top and bottom thirds, row 12 is face only.
    ctltest::Canvas h(11, 24, kProbeBackground);
    pm->DrawToolbarChevron(*h.dc(), RECT{0, 0, 11, 24}, true, false, c.enabled, c.pushed, c.hover, &button, 0,
                           c.transparent);
    EXPECT_EQ(idAt(h, 0, 12), c.edge) << ProbeName(h.At(0, 12));
    EXPECT_EQ(idAt(h, 2, 12), c.face) << ProbeName(h.At(2, 12));
    EXPECT_TRUE(AnyPixelOf(h, RECT{0, 12, 11, 24}, c.enabled ? 1015 : COLOR_BTNSHADOW));  // over the face
    // Vertical 24 x 11: the same face across.
    ctltest::Canvas v(24, 11, kProbeBackground);
    pm->DrawToolbarChevron(*v.dc(), RECT{0, 0, 24, 11}, false, false, c.enabled, c.pushed, c.hover, &button, 0,
                           c.transparent);
    EXPECT_EQ(idAt(v, 12, 0), c.edge) << ProbeName(v.At(12, 0));
    EXPECT_EQ(idAt(v, 12, 2), c.face) << ProbeName(v.At(12, 2));
  }
}

}  // namespace
