// The popup menu's scroll-arrow buttons and the hot show-all button: push-button faces drawn by
// the theme, or by the skinned menu-item hooks when one of them answers.
#include <memory>

#include "menu_test_sources.h"
#include "toolkit/paint/pm_skins.h"
#include "menu_test_util.h"

namespace {

using namespace pmtest;
using menutest::BoxOf;
using menutest::IsEmptyBox;

constexpr RECT kButton{0, 0, 40, 16};

// Width of the id's pixels in a row.
int RowWidth(const ctltest::Canvas& canvas, int y, int id) {
  int n = 0;
  for (int x = 0; x < canvas.width(); ++x) n += ProbeIdAt(canvas, x, y) == id;
  return n;
}

// An XP theme whose skinned menu-item hooks draw a colour of no id when told to, and count the
// times they were asked.
constexpr COLORREF kSkin = RGB(1, 2, 3);
template <class Theme>
struct HookCounting : menutest::Probe<Theme> {
  bool skinnedDraws = false, hotBitmapDraws = false;
  int skinnedAsked = 0, hotBitmapAsked = 0;
  RECT seen{};
  bool Answer(CDC& dc, const RECT& item, bool draws) {
    seen = item;
    if (draws) dc.FillSolidRect(&item, kSkin);
    return draws;
  }
  bool DrawPopupItemSkinnedHighlight(CDC& dc, CExtPaintManager::MenuItemPaintRequest&, const RECT& item) override {
    ++skinnedAsked;
    return Answer(dc, item, skinnedDraws);
  }
  bool DrawPopupItemHotBitmap(CDC& dc, CExtPaintManager::MenuItemPaintRequest&, const RECT& item) override {
    ++hotBitmapAsked;
    return Answer(dc, item, hotBitmapDraws);
  }
};
using SkinnedXp = HookCounting<CExtPaintManagerXP>;

TEST(MenuScrollArrowButton, FlatPushButtonPerThemeAndState) {
  menutest::Probe<CExtPaintManager> base;
  menutest::Probe<CExtPaintManagerXP> xp;
  CExtPopupMenuWnd menu;
  struct Case {
    const char* name;
    CExtPaintManager* pm;
    bool highlighted, pressed;
    int leftEdge, rightEdge, face;
  } cases[] = {
      {"base idle", &base, false, false, 1000, 1000, 1000},
      {"base highlighted", &base, true, false, 1010, 1007, 1001},
      {"base pressed", &base, false, true, 1010, 1007, 1001},
      {"xp idle", &xp, false, false, 1000, 1000, 1000},
      {"xp highlighted", &xp, true, false, 2004, 2004, 2003},
      {"xp pressed", &xp, false, true, 2004, 2004, 1001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ctltest::Canvas up(40, 16, kProbeBackground), down(40, 16, kProbeBackground);
    c.pm->DrawMenuScrollArrowButton(*up.dc(), c.highlighted, c.pressed, true, kButton, &menu, 0);
    c.pm->DrawMenuScrollArrowButton(*down.dc(), c.highlighted, c.pressed, false, kButton, &menu, 0);
    EXPECT_EQ(ProbeIdAt(up, 0, 8), c.leftEdge) << ProbeName(up.At(0, 8));
    EXPECT_EQ(ProbeIdAt(up, 39, 8), c.rightEdge) << ProbeName(up.At(39, 8));
    EXPECT_EQ(ProbeIdAt(up, 3, 3), c.face) << ProbeName(up.At(3, 3));
    // Marlett's arrows in the text colour, centred (moved by the pressed shift when pushed):
    // "t" points up (narrow at the top), "u" down.
    SIZE shift{};
    if (c.highlighted || c.pressed) c.pm->MeasurePressedShift(shift);
    for (const ctltest::Canvas* canvas : {&up, &down}) {
      const RECT arrow = BoxOf(*canvas, COLOR_BTNTEXT);
      ASSERT_FALSE(IsEmptyBox(arrow));
      EXPECT_NEAR((arrow.left + arrow.right) / 2.0, 20 + shift.cx, 1.5);
      EXPECT_NEAR((arrow.top + arrow.bottom) / 2.0, 8 + shift.cy, 1.5);
    }
    const RECT a = BoxOf(up, COLOR_BTNTEXT), b = BoxOf(down, COLOR_BTNTEXT);
    EXPECT_LT(RowWidth(up, a.top, COLOR_BTNTEXT), RowWidth(up, a.bottom - 1, COLOR_BTNTEXT));
    EXPECT_GT(RowWidth(down, b.top, COLOR_BTNTEXT), RowWidth(down, b.bottom - 1, COLOR_BTNTEXT));
  }
}

TEST(MenuScrollArrowButton, XpSkinnedHooksDrawTheHotBackground) {
  struct Case {
    const char* name;
    bool highlighted, pressed, skinnedDraws, hotBitmapDraws;
    int skinnedAsked, hotBitmapAsked;
    bool skinShows;
  } cases[] = {
      {"idle: not asked", false, false, true, true, 0, 0, false},
      {"highlight hook draws", true, false, true, true, 1, 0, true},
      {"hot bitmap draws", false, true, false, true, 1, 1, true},
      {"neither draws", true, false, false, false, 1, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SkinnedXp pm;
    pm.skinnedDraws = c.skinnedDraws;
    pm.hotBitmapDraws = c.hotBitmapDraws;
    ctltest::Canvas canvas(40, 16, kProbeBackground);
    pm.DrawMenuScrollArrowButton(*canvas.dc(), c.highlighted, c.pressed, false, kButton, nullptr, 0);
    EXPECT_EQ(pm.skinnedAsked, c.skinnedAsked);
    EXPECT_EQ(pm.hotBitmapAsked, c.hotBitmapAsked);
    if (c.skinShows) {
      // No face and no border over the skin: only the arrow.
      EXPECT_TRUE(::EqualRect(&pm.seen, &kButton));
      EXPECT_EQ(canvas.At(0, 8), kSkin);
      EXPECT_EQ(canvas.At(3, 3), kSkin);
    } else {
      EXPECT_EQ(ProbeIdAt(canvas, 3, 3), c.highlighted ? 2003 : 1000);
    }
    EXPECT_FALSE(IsEmptyBox(BoxOf(canvas, COLOR_BTNTEXT)));
  }
}

// The skins ask only the hot-bitmap hook and leave the background around the arrow to the menu.
TEST(MenuScrollArrowButton, SkinsAskOnlyTheHotBitmapOnATransparentBackground) {
  struct Case {
    const char* name;
    bool highlighted, pressed, hotBitmapDraws;
    int hotBitmapAsked;
    bool skinShows;
  } cases[] = {
      {"idle: not asked", false, false, true, 0, false},
      {"hot bitmap draws", true, false, true, 1, true},
      {"pressed, hot bitmap draws", false, true, true, 1, true},
      {"hot bitmap does not draw", true, false, false, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HookCounting<CExtPaintManagerOffice2007_R1> pm;
    ASSERT_FALSE(pm.IsMonochromeFace());
    pm.skinnedDraws = true;  // never asked by the skins
    pm.hotBitmapDraws = c.hotBitmapDraws;
    ctltest::Canvas canvas(40, 16, kProbeBackground);
    pm.DrawMenuScrollArrowButton(*canvas.dc(), c.highlighted, c.pressed, true, kButton, nullptr, 0);
    EXPECT_EQ(pm.skinnedAsked, 0);
    EXPECT_EQ(pm.hotBitmapAsked, c.hotBitmapAsked);
    // Without a drawn hot bitmap nothing fills the face: the canvas shows through.
    EXPECT_EQ(canvas.At(3, 3), c.skinShows ? kSkin : kProbeBackground) << ProbeName(canvas.At(3, 3));
    EXPECT_FALSE(IsEmptyBox(BoxOf(canvas, COLOR_BTNTEXT)));
  }
}

TEST(MenuShowAllButton, XpHotFaceIsAPushedButtonUnlessAHookDrawsIt) {
  // No hook draws: a flat pushed button (1001 framed in 2004) inset by one horizontally, under
  // the chevrons; the same in Office 2003 under its orb.
  for (bool office : {false, true}) {
    SCOPED_TRACE(office ? "office 2003" : "xp");
    std::unique_ptr<CExtPaintManager> pm;
    if (office) pm = std::make_unique<menutest::Probe<CExtPaintManagerOffice2003>>();
    else pm = std::make_unique<menutest::Probe<CExtPaintManagerXP>>();
    ctltest::Canvas canvas(40, 24, kProbeBackground);
    pm->DrawMenuShowAllButton(*canvas.dc(), RECT{0, 0, 40, 24}, true, false, nullptr, 0);
    EXPECT_EQ(canvas.At(0, 10), kProbeBackground);
    EXPECT_EQ(ProbeIdAt(canvas, 1, 10), 2004);
    EXPECT_EQ(ProbeIdAt(canvas, 38, 10), 2004);
    EXPECT_EQ(ProbeIdAt(canvas, 1, 0), 2004);
    EXPECT_EQ(ProbeIdAt(canvas, 3, 10), 1001);
    EXPECT_FALSE(IsEmptyBox(BoxOf(canvas, 1018)));
    // The orb's top row (mask 234 from x 17), between 3037 and 3038, over the face.
    EXPECT_EQ(ProbeIdAt(canvas, 17, 4), office ? kNotProbe : 1001) << ProbeName(canvas.At(17, 4));
  }
  // A hook that draws leaves no button face.
  SkinnedXp skinned;
  skinned.hotBitmapDraws = true;
  ctltest::Canvas canvas(40, 24, kProbeBackground);
  skinned.DrawMenuShowAllButton(*canvas.dc(), RECT{0, 0, 40, 24}, true, false, nullptr, 0);
  const RECT inset{1, 0, 39, 24};
  EXPECT_TRUE(::EqualRect(&skinned.seen, &inset));
  EXPECT_EQ(canvas.At(1, 10), kSkin);
  EXPECT_EQ(canvas.At(3, 10), kSkin);
  EXPECT_FALSE(IsEmptyBox(BoxOf(canvas, 1018)));
}

}  // namespace
