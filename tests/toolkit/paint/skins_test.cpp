// The Office 2007 and 2010 skins: identity, data and colour maps of the eight data sets, the
// light control text of the dark skins, and the pictures each skin loads and prepares from the
// test skin module (which the layout table and the skins' metrics must agree on).
#include <gtest/gtest.h>

#include <algorithm>

#include "canvas.h"
#include "toolkit/controls/group_box.h"
#include "toolkit/paint/pm_glyphs.h"
#include "toolkit/paint/pm_skins_probe.h"
#include "skin_test_support.h"

namespace {

using namespace extpaint;
using ctltest::ColorText;
// Tests that need an installed manager hand one to this global holder. Facts such as screen depth
// or system colours are set here before the calls that should see them, and the fixture clears
// them again afterwards.
auto& holder = g_PaintManagerHolder;

// Tests on this fixture hold no skin module, so the skins they make have blank pictures and use
// their drawn fallbacks. SkinModuleTest derives from it and adds the module.
class SkinsTest : public skintest::SkinFactsTest {};

// Builds each row's class directly, without installing it in the holder. Construction has to
// succeed with no pictures to load and leave the bitmaps blank. Kind codes are not unique: the R3
// Luna Blue and plain Blue classes both answer 29761, so the trace name is what tells a failing
// row apart.
TEST_F(SkinsTest, EverySkinConstructsWithoutPicturesAndAnswersItsKindCode) {
  for (const skintest::SkinClass& c : skintest::SkinClasses()) {
    SCOPED_TRACE(c.name);
    // make() returns a raw pointer from new. The unique_ptr takes it over, so the skin is deleted
    // at the end of its round even when an expectation fails.
    std::unique_ptr<CExtPaintManagerOffice2007_Impl> pm(c.make());
    EXPECT_EQ(pm->GetThemeKindCode(), c.kindCode);
    EXPECT_EQ(SkinsProbe::SkinSetIndex(*pm), c.set);
    EXPECT_TRUE(SkinsProbe::Frame(*pm)[0].IsBlank());
    EXPECT_TRUE(SkinsProbe::CommandButton(*pm)[0].IsBlank());
    for (const auto& skin : SkinsProbe::ScrollSkins(*pm)) EXPECT_TRUE(skin.IsBlank());
    // Blank skins are not handed out: the bars keep their drawn look.
    EXPECT_EQ(pm->GetScrollBarSkinData(true, nullptr, 0, true), nullptr);
    EXPECT_EQ(pm->LookupShadowColor(), kColorNone);
  }
}

// Colour ids of each data set, every id the skins set (the skins' table, and ids 3006 to 3009
// of the skin base; a value of kSkinNone: the set leaves the id to the Office 2003 map).
struct MapCase {
  // The id handed to LookupColor, and the key by which the palette test finds its row.
  int id;
  // Indexed directly by data set, so the columns must stay in SkinSet order: 2007 R1, Luna Blue,
  // Silver, Obsidian, then 2010 R1, Blue, Silver, Black. For id 3000, v[3] is the Obsidian value
  // RGB(83, 83, 83).
  COLORREF v[SkinSetCount];
};
constexpr COLORREF N = kSkinNone;
// Row order does not matter, but an id should appear once, because the palette test stops at the
// first row with a matching id. Id 2005 has no row; it is checked against 2004 instead.
const MapCase kMap[] = {
    {7, {N, N, N, N, RGB(57, 60, 63), RGB(57, 60, 63), RGB(57, 60, 63), RGB(57, 60, 63)}},
    {16, {RGB(141, 141, 141), RGB(141, 141, 141), RGB(141, 141, 141), RGB(141, 141, 141), RGB(141, 141, 141),
            RGB(141, 141, 141), RGB(141, 141, 141), RGB(141, 141, 141)}},
    {1001, {N, RGB(255, 231, 162), RGB(255, 238, 194), RGB(255, 231, 162), RGB(220, 226, 232), RGB(220, 226, 232),
            RGB(220, 226, 232), RGB(220, 226, 232)}},
    {1015, {N, N, N, N, RGB(57, 60, 63), RGB(57, 60, 63), RGB(57, 60, 63), RGB(57, 60, 63)}},
    {1016, {N, N, N, N, RGB(57, 60, 63), RGB(57, 60, 63), RGB(57, 60, 63), RGB(57, 60, 63)}},
    {1017, {RGB(141, 141, 141), RGB(141, 141, 141), RGB(141, 141, 141), RGB(141, 141, 141), RGB(141, 141, 141),
            RGB(141, 141, 141), RGB(141, 141, 141), RGB(141, 141, 141)}},
    {1018, {N, N, N, N, RGB(57, 60, 63), RGB(57, 60, 63), RGB(57, 60, 63), RGB(57, 60, 63)}},
    {1019, {N, N, N, N, RGB(57, 60, 63), RGB(57, 60, 63), RGB(57, 60, 63), RGB(57, 60, 63)}},
    {1032, {RGB(140, 140, 140), RGB(101, 147, 207), RGB(169, 177, 184), RGB(132, 132, 132), RGB(169, 177, 184),
            RGB(169, 177, 184), RGB(169, 177, 184), RGB(169, 177, 184)}},
    {1033, {RGB(140, 140, 140), RGB(101, 147, 207), RGB(169, 177, 184), RGB(132, 132, 132), RGB(169, 169, 169),
            RGB(169, 169, 169), RGB(169, 169, 169), RGB(169, 169, 169)}},
    {2004, {RGB(83, 96, 125), RGB(255, 189, 105), RGB(255, 189, 105), RGB(255, 189, 105), RGB(255, 189, 105),
            RGB(255, 189, 105), RGB(255, 189, 105), RGB(255, 189, 105)}},
    {2008, {RGB(83, 96, 125), RGB(101, 147, 207), RGB(124, 124, 148), RGB(145, 153, 164), RGB(167, 171, 176),
            RGB(167, 171, 176), RGB(167, 171, 176), RGB(167, 171, 176)}},
    {2009, {N, RGB(194, 220, 255), RGB(219, 218, 228), RGB(115, 130, 140), RGB(219, 218, 228), RGB(219, 218, 228),
            RGB(219, 218, 228), RGB(219, 218, 228)}},
    {2010, {N, RGB(194, 220, 255), RGB(219, 218, 228), RGB(115, 130, 140), RGB(219, 218, 228), RGB(219, 218, 228),
            RGB(219, 218, 228), RGB(219, 218, 228)}},
    {2011, {RGB(177, 187, 198), RGB(171, 193, 222), RGB(169, 177, 184), RGB(137, 137, 137), RGB(212, 214, 217),
            RGB(212, 214, 217), RGB(212, 214, 217), RGB(212, 214, 217)}},
    {2012, {RGB(177, 187, 198), RGB(171, 193, 222), RGB(169, 177, 184), RGB(137, 137, 137), RGB(228, 231, 235),
            RGB(228, 231, 235), RGB(228, 231, 235), RGB(228, 231, 235)}},
    {3000, {RGB(205, 205, 205), RGB(191, 219, 255), RGB(243, 243, 247), RGB(83, 83, 83), RGB(243, 243, 247),
            RGB(237, 245, 253), RGB(255, 255, 255), RGB(189, 189, 189)}},
    {3001, {RGB(205, 205, 205), RGB(191, 219, 255), RGB(215, 215, 229), RGB(83, 83, 83), RGB(215, 215, 229),
            RGB(216, 228, 242), RGB(234, 237, 241), RGB(145, 145, 145)}},
    {3002, {RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255),
            RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)}},
    {3003, {RGB(130, 135, 146), RGB(111, 157, 217), RGB(84, 84, 117), RGB(55, 60, 67), RGB(144, 144, 144),
            RGB(139, 160, 188), RGB(139, 144, 151), RGB(78, 78, 78)}},
    {3004, {RGB(178, 183, 191), RGB(215, 232, 255), RGB(179, 178, 200), RGB(178, 183, 191), RGB(209, 213, 219),
            RGB(216, 228, 242), RGB(238, 240, 243), RGB(145, 145, 145)}},
    {3005, {RGB(76, 83, 92), RGB(111, 157, 217), RGB(118, 116, 146), RGB(76, 83, 92), RGB(181, 184, 191),
            RGB(139, 160, 188), RGB(139, 144, 151), RGB(78, 78, 78)}},
    {3006, {RGB(255, 251, 214), RGB(255, 251, 214), RGB(255, 251, 214), RGB(255, 251, 214), RGB(255, 251, 214),
            RGB(255, 251, 214), RGB(255, 251, 214), RGB(255, 251, 214)}},
    {3007, {RGB(255, 195, 115), RGB(255, 195, 115), RGB(255, 195, 115), RGB(255, 195, 115), RGB(255, 195, 115),
            RGB(255, 195, 115), RGB(255, 195, 115), RGB(255, 195, 115)}},
    {3008, {RGB(255, 219, 148), RGB(255, 219, 148), RGB(255, 219, 148), RGB(255, 219, 148), RGB(255, 219, 148),
            RGB(255, 219, 148), RGB(255, 219, 148), RGB(255, 219, 148)}},
    {3009, {RGB(255, 150, 82), RGB(255, 150, 82), RGB(255, 150, 82), RGB(255, 150, 82), RGB(255, 150, 82),
            RGB(255, 150, 82), RGB(255, 150, 82), RGB(255, 150, 82)}},
    {3010, {RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255), RGB(221, 224, 227), RGB(255, 255, 255),
            RGB(255, 255, 255), RGB(255, 255, 255), RGB(188, 188, 188)}},
    {3011, {RGB(130, 135, 146), RGB(154, 198, 255), RGB(110, 109, 143), RGB(145, 153, 164), RGB(170, 170, 170),
            RGB(139, 160, 188), RGB(139, 144, 151), RGB(78, 78, 78)}},
    {3015, {RGB(239, 239, 239), RGB(233, 238, 238), RGB(239, 239, 239), RGB(239, 239, 239), RGB(255, 255, 255),
            RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)}},
    {3016, {RGB(239, 239, 239), RGB(233, 238, 238), RGB(239, 239, 239), RGB(239, 239, 239), RGB(255, 255, 255),
            RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)}},
    {3017, {RGB(239, 239, 239), RGB(233, 238, 238), RGB(239, 239, 239), RGB(239, 239, 239), RGB(255, 255, 255),
            RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)}},
    {3018, {RGB(242, 242, 242), RGB(215, 227, 234), RGB(215, 215, 226), RGB(210, 213, 218), RGB(230, 230, 230),
            RGB(230, 230, 230), RGB(230, 230, 230), RGB(230, 230, 230)}},
    {3019, {RGB(224, 224, 224), RGB(215, 227, 234), RGB(184, 185, 202), RGB(187, 192, 199), RGB(230, 230, 230),
            RGB(230, 230, 230), RGB(230, 230, 230), RGB(230, 230, 230)}},
    {3020, {RGB(186, 186, 186), RGB(215, 227, 234), RGB(128, 126, 158), RGB(197, 201, 207), RGB(230, 230, 230),
            RGB(230, 230, 230), RGB(230, 230, 230), RGB(230, 230, 230)}},
    {3021, {RGB(255, 247, 206), RGB(255, 245, 204), RGB(255, 245, 204), RGB(255, 245, 204), RGB(255, 245, 204),
            RGB(255, 245, 204), RGB(255, 245, 204), RGB(255, 245, 204)}},
    {3022, {RGB(255, 219, 115), RGB(255, 219, 117), RGB(255, 219, 117), RGB(255, 219, 117), RGB(255, 219, 117),
            RGB(255, 219, 117), RGB(255, 219, 117), RGB(255, 219, 117)}},
    {3023, {RGB(255, 150, 57), RGB(255, 245, 204), RGB(255, 245, 204), RGB(255, 245, 204), RGB(255, 245, 204),
            RGB(255, 245, 204), RGB(255, 245, 204), RGB(255, 245, 204)}},
    {3024, {RGB(255, 186, 90), RGB(255, 219, 117), RGB(255, 219, 117), RGB(255, 219, 117), RGB(255, 219, 117),
            RGB(255, 219, 117), RGB(255, 219, 117), RGB(255, 219, 117)}},
    {3025, {RGB(255, 150, 57), RGB(252, 151, 61), RGB(252, 151, 61), RGB(252, 151, 61), RGB(252, 151, 61),
            RGB(252, 151, 61), RGB(252, 151, 61), RGB(252, 151, 61)}},
    {3026, {RGB(255, 186, 90), RGB(255, 184, 94), RGB(255, 184, 94), RGB(255, 184, 94), RGB(255, 184, 94),
            RGB(255, 184, 94), RGB(255, 184, 94), RGB(255, 184, 94)}},
    {3037, {RGB(242, 242, 242), RGB(231, 239, 255), RGB(249, 249, 255), RGB(148, 154, 165), RGB(249, 249, 255),
            RGB(249, 249, 255), RGB(249, 249, 255), RGB(249, 249, 255)}},
    {3038, {RGB(186, 186, 186), RGB(140, 182, 239), RGB(159, 157, 185), RGB(99, 109, 123), RGB(159, 157, 185),
            RGB(159, 157, 185), RGB(159, 157, 185), RGB(159, 157, 185)}},
    {3039, {RGB(242, 242, 242), RGB(227, 239, 255), RGB(243, 244, 250), RGB(205, 208, 213), RGB(235, 237, 240),
            RGB(237, 245, 253), RGB(255, 255, 255), RGB(188, 188, 188)}},
    {3040, {RGB(224, 224, 224), RGB(227, 239, 255), RGB(225, 226, 236), RGB(187, 192, 198), RGB(232, 234, 236),
            RGB(216, 229, 244), RGB(251, 250, 250), RGB(188, 188, 188)}},
    {3041, {RGB(186, 186, 186), RGB(167, 205, 255), RGB(134, 130, 166), RGB(138, 147, 157), RGB(222, 224, 226),
            RGB(216, 228, 242), RGB(238, 240, 243), RGB(145, 145, 145)}},
    {3042, {RGB(83, 96, 125), RGB(111, 157, 217), RGB(124, 124, 148), RGB(76, 83, 92), RGB(181, 184, 191),
            RGB(139, 160, 188), RGB(139, 144, 151), RGB(78, 78, 78)}},
    {3043, {RGB(239, 239, 239), RGB(227, 239, 254), RGB(232, 233, 241), RGB(145, 153, 164), RGB(232, 233, 241),
            RGB(232, 233, 241), RGB(232, 233, 241), RGB(232, 233, 241)}},
    {3044, {RGB(239, 239, 239), RGB(131, 176, 236), RGB(172, 170, 194), RGB(97, 106, 118), RGB(172, 170, 194),
            RGB(172, 170, 194), RGB(172, 170, 194), RGB(172, 170, 194)}},
};

// Walks the fourteen classes rather than the eight sets, so the R3 and plain 2007 classes are held
// to the same column as the R2 class that shares their data. Each skin is installed in the holder
// first and its colours are read through the current manager.
TEST_F(SkinsTest, ColourMapOfEveryDataSet) {
  for (const skintest::SkinClass& c : skintest::SkinClasses()) {
    SCOPED_TRACE(c.name);
    // The new skin is passed as a raw pointer and this test does not delete it. The assertion
    // stops the test if the holder refuses it, since the lookups below would then question some
    // other manager.
    ASSERT_TRUE(holder.ReplaceManager(c.make()));
    CExtPaintManager* pm = holder.CurrentManager();
    for (const MapCase& m : kMap) {
      // A cell without a value is skipped, so this test does not check which colour the Office
      // 2003 map gives there. Id 7, for instance, is compared for the four 2010 sets only.
      if (m.v[c.set] == N) continue;
      EXPECT_EQ(ColorText(pm->LookupColor(m.id, nullptr, 0)), ColorText(m.v[c.set])) << "id " << m.id;
    }
    // Id 2005 follows 2004 wherever the map stands.
    EXPECT_EQ(pm->LookupColor(2005, nullptr, 0), pm->LookupColor(2004, nullptr, 0));
  }
}

// A palette screen leaves Office 2003 with its plain map; the skins' own colours still go in
// over it, while a monochrome face keeps the base map.
TEST_F(SkinsTest, ColourMapOnAPaletteScreenAndOnAMonochromeFace) {
  // The depth is set before the skins are made and installed, so they meet a palette screen from
  // the start.
  holder.m_facts.bitsPerPixel = 8;
  for (int set : {Skin2007R1, Skin2010Black}) {
    SCOPED_TRACE(set);
    // release() gives up the unique_ptr's ownership; without it the skin would be deleted at the
    // end of the statement while still installed.
    ASSERT_TRUE(holder.ReplaceManager(skintest::MakeSkin(set).release()));
    CExtPaintManager* pm = holder.CurrentManager();
    // A sample from both sources of skin colours: 3006 belongs to the skin base, the others to the
    // skins' table. None of the four rows has an empty cell in the two sets tried, so no check for
    // kSkinNone is needed.
    for (int id : {3000, 3006, 3042, 2004}) {
      const MapCase* m = std::find_if(std::begin(kMap), std::end(kMap), [&](const MapCase& c) { return c.id == id; });
      ASSERT_NE(m, std::end(kMap));
      EXPECT_EQ(ColorText(pm->LookupColor(id, nullptr, 0)), ColorText(m->v[set])) << "id " << id;
    }
  }
  // Puts the depth back to unset so that the white button face is the one fact that differs in the
  // second half. That face colour stays in force until TearDown clears the facts.
  holder.m_facts.bitsPerPixel.reset();
  holder.m_facts.sysColors[COLOR_BTNFACE] = RGB(255, 255, 255);
  ASSERT_TRUE(holder.ReplaceManager(skintest::MakeSkin(Skin2010Black).release()));
  CExtPaintManager* pm = holder.CurrentManager();
  // The two values are the 2010 Black column of kMap for ids 3000 and 3006. The inequality shows
  // that the skin's colours stayed out; it does not pin down what the base map answers.
  EXPECT_NE(ColorText(pm->LookupColor(3000, nullptr, 0)), ColorText(RGB(189, 189, 189)));
  EXPECT_NE(ColorText(pm->LookupColor(3006, nullptr, 0)), ColorText(RGB(255, 251, 214)));
}

TEST_F(SkinsTest, SchemeAccentAndShadowColours) {
  // The scheme base is a value of its own and cannot be taken from map id 3000. They agree for R1
  // and Luna Blue, but Silver has RGB(244, 247, 251) here and RGB(243, 243, 247) in the map. A
  // themeAccent of kColorNone means that the skin offers no theme accent.
  const struct {
    int set;
    COLORREF base, accent, themeAccent;
  } cases[] = {
      {Skin2007R1, RGB(205, 205, 205), RGB(156, 193, 234), RGB(114, 121, 138)},
      {Skin2007LunaBlue, RGB(191, 219, 255), RGB(255, 200, 91), RGB(191, 219, 255)},
      {Skin2007Silver, RGB(244, 247, 251), RGB(255, 227, 140), kColorNone},
      {Skin2007Obsidian, RGB(173, 174, 189), RGB(255, 227, 140), kColorNone},
      {Skin2010Black, RGB(188, 188, 188), RGB(255, 227, 140), RGB(114, 121, 138)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.set);
    auto pm = skintest::MakeSkin(c.set);
    // Both start at black, which no row expects, so a call that returned true without filling them
    // would fail the comparisons below.
    COLORREF base = 0, accent = 0;
    ASSERT_TRUE(pm->GetSchemeColors(&base, &accent));
    EXPECT_EQ(base, c.base);
    EXPECT_EQ(accent, c.accent);
    EXPECT_EQ(pm->GetThemeAccentColor(), c.themeAccent);
    EXPECT_DOUBLE_EQ(pm->GetThemeBlendFactor(), -0.5);
    // Office 2003 derives a shadow from the first scheme colour; the skins never do.
    EXPECT_EQ(pm->LookupShadowColor(), kColorNone);
  }
  // A monochrome face: no accent, the base theme's blend.
  holder.m_facts.sysColors[COLOR_BTNFACE] = RGB(255, 255, 255);
  // Made after the face colour is set. The same R1 set that gave RGB(114, 121, 138) and a blend of
  // -0.5 in the table now has to give no accent and 0.0.
  auto pm = skintest::MakeSkin(Skin2007R1);
  EXPECT_EQ(pm->GetThemeAccentColor(), kColorNone);
  EXPECT_DOUBLE_EQ(pm->GetThemeBlendFactor(), 0.0);
}

// Follows the choice of text colour: a button's or group box's own colour comes first, then the
// dark skin's light or grey text. Without a source object, or in a light skin, the answer is
// kColorNone, which leaves the choice to the caller.
TEST_F(SkinsTest, DarkSkinsGiveLightControlText) {
  CExtButton plain, coloured;
  // Slots are normal, hover, pressed and disabled. Slot 2 is left at kColorNone on purpose, so
  // that the pressed case has to fall back.
  coloured.colors[0] = RGB(1, 2, 3);
  coloured.colors[1] = RGB(4, 5, 6);
  coloured.colors[3] = RGB(7, 8, 9);
  CExtGroupBox box;
  // Sets the colour for the enabled state alone, which is why the disabled box in the table
  // expects the skin's grey.
  box.SetTextColor(true, RGB(10, 11, 12));
  CExtPaintManager other;  // any object that is neither a button nor a group box
  // White is the enabled text of 2007 Obsidian and the slightly darker light that of 2010 Black.
  // Both share the grey for disabled controls, the same value the map holds for ids 16 and 1017.
  const COLORREF white = RGB(255, 255, 255), light = RGB(220, 220, 220), grey = RGB(141, 141, 141);
  const struct {
    int set;
    CObject* source;
    bool enabled, hover, pressed;
    COLORREF expected;
  } cases[] = {
      {Skin2007Obsidian, &plain, true, false, false, white},
      {Skin2007Obsidian, &plain, false, false, false, grey},
      {Skin2007Obsidian, &coloured, true, true, false, RGB(4, 5, 6)},
      // No pressed colour: straight to the normal colour, not the hover one.
      {Skin2007Obsidian, &coloured, true, true, true, RGB(1, 2, 3)},
      {Skin2007Obsidian, &coloured, false, false, false, RGB(7, 8, 9)},
      {Skin2007Obsidian, &box, true, false, false, RGB(10, 11, 12)},
      {Skin2007Obsidian, &box, false, false, false, grey},
      {Skin2007Obsidian, &other, true, false, false, white},
      {Skin2007Obsidian, nullptr, true, false, false, kColorNone},
      {Skin2010Black, &plain, true, false, false, light},
      {Skin2010Black, &other, false, false, false, grey},
      {Skin2007LunaBlue, &plain, true, false, false, kColorNone},
      {Skin2010Silver, &plain, false, false, false, kColorNone},
  };
  // The canvas is here to supply a device context; its pixels are not looked at.
  ctltest::Canvas canvas(4, 4, RGB(0, 0, 0));
  for (const auto& c : cases) {
    auto pm = skintest::MakeSkin(c.set);
    EXPECT_EQ(ColorText(pm->LookupControlTextColor(*canvas.dc(), c.enabled, false, c.hover, c.pressed, c.source, 0)),
              ColorText(c.expected))
        << "set " << c.set << " enabled " << c.enabled << " hover " << c.hover << " pressed " << c.pressed;
  }
  // The Black class is the Obsidian data under another name.
  CExtPaintManagerOffice2007_Black black;
  EXPECT_EQ(black.LookupControlTextColor(*canvas.dc(), true, false, false, false, &plain, 0), white);
  // Under a monochrome face the control keeps its own colour.
  holder.m_facts.sysColors[COLOR_BTNFACE] = RGB(0, 0, 0);
  // A black face counts as monochrome just as the white one in the other tests does. The plain
  // button that got white from the same set above now gets no colour.
  auto pm = skintest::MakeSkin(Skin2007Obsidian);
  EXPECT_EQ(pm->LookupControlTextColor(*canvas.dc(), true, false, false, false, &plain, 0), kColorNone);
}

// ---- With the test skin module ----

class SkinModuleTest : public SkinsTest {
 protected:
  // As a fixture member the module exists before the test body makes its first skin, and it is
  // destroyed after TearDown, so it outlives the skins the body creates. Tests assert Loaded()
  // first, because a failed load would leave the skins on their picture-less fallbacks.
  skintest::SkinModule module;
};

// Every id a data set names, with the layout role the module must give it.
std::vector<std::pair<UINT, std::string>> NamedPictures(int set) {
  // Ids pushed without a check are expected of each data set, and the layout test fails if the
  // table lacks one. The ids tested first are optional: zero means that the set names no such
  // picture.
  const SkinSetData& d = SkinSetOf(set);
  std::vector<std::pair<UINT, std::string>> out;
  out.push_back({d.activeFrame, "frame"});
  out.push_back({d.inactiveFrame, "frame"});
  for (UINT id : {d.hoverBg, d.pressedBg, d.closeHoverBg, d.closePressedBg})
    if (id) out.push_back({id, "frame-button"});
  for (UINT id : {d.help, d.close, d.maximize, d.restore, d.minimize}) out.push_back({id, "glyph"});
  // Entries 0 and 1 are the two line buttons and share a role; entry 2 is the thumb.
  out.push_back({d.zoom[0], "zoom-button"});
  out.push_back({d.zoom[1], "zoom-button"});
  out.push_back({d.zoom[2], "zoom-thumb"});
  for (const SkinBarPictures& b : d.bars) {
    out.push_back({b.buttons, "bar-buttons"});
    out.push_back({b.gripper, "bar-gripper"});
    for (UINT id : b.arrows) out.push_back({id, "bar-arrow"});
    out.push_back({b.background, "bar-background"});
    out.push_back({b.pressedPage, "bar-page"});
  }
  if (d.windowFace_) out.push_back({d.windowFace_, "window-face"});
  for (UINT id : {d.menuCaption, d.resizeGrip})
    if (id) out.push_back({id, "picture"});
  for (int i = 0; i < 4; ++i) out.push_back({d.highlight[i], "highlight-piece"});
  out.push_back({d.highlight[4], "highlight-arrow"});
  out.push_back({d.checkColumn, "check-column"});
  out.push_back({d.iconBox, "icon-box"});
  out.push_back({d.popupBackground, "popup-background"});
  out.push_back({d.popupFrame, "popup-file"});
  // The two edge pictures come as a pair, so the first id decides for both.
  if (d.menuEdge[0]) {
    out.push_back({d.menuEdge[0], "menu-edge-strip"});
    out.push_back({d.menuEdge[1], "menu-edge-grip"});
  }
  out.push_back({d.checkMarks, "mark-strip"});
  out.push_back({d.radioMarks, "mark-strip"});
  out.push_back({d.combo, "combo-strip"});
  for (UINT id : d.command) out.push_back({id, "command-strip"});
  return out;
}

// Compares two independent descriptions of the same pictures: the sizes in the skin data, by which
// the skins cut up a strip, and the layout the test module is generated from. If they disagreed,
// the drawing tests would sample the wrong cells.
TEST_F(SkinModuleTest, LayoutTableHoldsEveryPictureAtTheSkinsMetrics) {
  ASSERT_TRUE(module.Loaded());
  for (int set = 0; set < SkinSetCount; ++set) {
    SCOPED_TRACE(SkinSetOf(set).name);
    const SkinSetData& d = SkinSetOf(set);
    for (const auto& [id, role] : NamedPictures(set)) {
      const skintest::PictureLayout* p = skintest::FindPicture(id);
      // Asserted rather than expected, because the lines below read through p.
      ASSERT_NE(p, nullptr) << id;
      EXPECT_EQ(p->role, role) << id;
      if (role == "glyph") {
        EXPECT_EQ(p->cellCx, d.glyphCell.cx) << id;
        EXPECT_EQ(p->cellCy, d.glyphCell.cy) << id;
        // Rows are numbered from zero, so a strip needs one cell more than its highest row number:
        // with 4 as the highest, at least five cells. Extra cells are accepted.
        EXPECT_GE(p->cells, 1 + std::max({d.rowDisabled, d.rowActive, d.rowInactive, d.rowHover, d.rowPressed}));
      } else if (role == "frame-button") {
        EXPECT_EQ(p->margins.left, d.bgMargin) << id;
      } else if (role == "bar-buttons") {
        EXPECT_EQ(p->cellCy, kSkinBarFrameHeight) << id;
        // The 2010 button strips hold three frames and the 2007 ones four, so a strip of the wrong
        // generation would be cut at the wrong places.
        EXPECT_EQ(p->cells, d.is2010 ? 3 : 4) << id;
      } else if (role == "bar-gripper" && d.is2010) {
        // The fixed gripper height is required of the 2010 sets alone; a 2007 gripper passes with
        // whatever height its layout gives.
        EXPECT_EQ(p->cellCy, kSkinGripperFrameHeight) << id;
      }
    }
  }
  // The frame pictures carry their measurements into the skin, so here the values a live skin
  // ended up with are compared with the layout's constants. Index 1 of the layout's margins is the
  // top one.
  auto pm = skintest::MakeSkin(Skin2007R1);
  EXPECT_EQ(SkinsProbe::FrameMargins(*pm)[0].top, skintest::kFrameMargins[1]);
  EXPECT_EQ(SkinsProbe::FrameCaptionHeight(*pm)[0], skintest::kFrameCaption);
}

TEST_F(SkinModuleTest, PicturesArePreparedAsEachSkinSays) {
  ASSERT_TRUE(module.Loaded());
  for (int set = 0; set < SkinSetCount; ++set) {
    SCOPED_TRACE(SkinSetOf(set).name);
    auto pm = skintest::MakeSkin(set);
    // A range test on the set number: it relies on Luna Blue, Silver and Obsidian standing next to
    // each other in SkinSet. A set inserted between them would be treated as an R2 skin.
    const bool r2 = set >= Skin2007LunaBlue && set <= Skin2007Obsidian;
    for (int k = 0; k < 2; ++k) {
      const CExtBitmap& frame = SkinsProbe::Frame(*pm)[k];
      ASSERT_FALSE(frame.IsBlank());
      EXPECT_EQ(frame.GetBitsPerPixel(), 32);
      // Starts at the opposite of the expected 0, so a read that left alpha alone would fail. The
      // second read has the same guard, since alpha then holds 0 and 255 is expected.
      BYTE alpha = 255;
      frame.ReadPixelColor(0, 0, &alpha);
      EXPECT_EQ(alpha, 0) << "the key colour of frame " << k << " is transparent";
      frame.ReadPixelColor(1, 1, &alpha);
      EXPECT_EQ(alpha, 255);
      // Frames go the opposite way to the menu marks below: the R2 skins leave them unmarked,
      // while the R1 and 2010 skins have them premultiplied.
      EXPECT_EQ(frame.IsPremultiplied(), !r2);
    }
    EXPECT_FALSE(SkinsProbe::FrameGlyphs(*pm)[CExtPaintManagerOffice2007_Impl::FrameGlyphClose].IsBlank());
    EXPECT_FALSE(SkinsProbe::CommandButton(*pm)[0].IsBlank());
    EXPECT_FALSE(SkinsProbe::MenuTip(*pm).IsBlank());
    EXPECT_FALSE(SkinsProbe::Progress(*pm)[1].IsBlank());
    for (int i = 0; i < CExtPaintManagerOffice2007_Impl::ScrollSkinCount; ++i)
      EXPECT_FALSE(SkinsProbe::ScrollSkins(*pm)[i].IsBlank()) << "scroll-bar skin " << i;
    // The 2007 R2 skins only mark their menu marks and resize grip premultiplied; the check and
    // radio marks load as stored.
    const struct {
      const char* name;
      const CExtBitmap& picture;
      // Whether the picture must report itself premultiplied. It is fixed at false for the check
      // and radio marks and follows r2 for the two popup pictures.
      bool marked;
    } stored[] = {{"check-box marks", SkinsProbe::CheckBoxMarks(*pm), false},
                  {"radio marks", SkinsProbe::RadioMarks(*pm), false},
                  {"popup check column", SkinsProbe::PopupCheckColumn(*pm), r2},
                  {"popup icon box", SkinsProbe::PopupIconBox(*pm), r2}};
    for (const auto& p : stored) {
      ASSERT_FALSE(p.picture.IsBlank()) << p.name;
      EXPECT_EQ(p.picture.IsPremultiplied(), p.marked) << p.name;
    }
    if (r2) {
      EXPECT_TRUE(SkinsProbe::ResizeGrip(*pm).IsPremultiplied());
    }
  }
  // Silver shares Luna Blue's caption-button pictures and turns their magenta black.
  auto luna = skintest::MakeSkin(Skin2007LunaBlue);
  auto silver = skintest::MakeSkin(Skin2007Silver);
  // Covers the five caption glyphs. Pixel (0, 0) lies in the magenta area of the test pictures and
  // shows the recolouring; (2, 2) lies outside it and shows that the replacement touches nothing
  // else there.
  for (int g = 0; g < 5; ++g) {
    EXPECT_EQ(ColorText(SkinsProbe::FrameGlyphs(*luna)[g].ReadPixelColor(0, 0, nullptr)), ColorText(RGB(255, 0, 255)));
    EXPECT_EQ(ColorText(SkinsProbe::FrameGlyphs(*silver)[g].ReadPixelColor(0, 0, nullptr)), ColorText(RGB(0, 0, 0)));
    // Other pixels keep their colour.
    EXPECT_EQ(SkinsProbe::FrameGlyphs(*silver)[g].ReadPixelColor(2, 2, nullptr), SkinsProbe::FrameGlyphs(*luna)[g].ReadPixelColor(2, 2, nullptr));
  }
  EXPECT_EQ(ColorText(SkinsProbe::FrameButtonHover(*silver).ReadPixelColor(0, 0, nullptr)), ColorText(RGB(0, 0, 0)));
  // It shares their radio marks too, but leaves their magenta.
  EXPECT_EQ(ColorText(SkinsProbe::RadioMarks(*silver).ReadPixelColor(0, 0, nullptr)), ColorText(RGB(255, 0, 255)));
  // A second sample further down the strip, so that the check does not rest on the top-left pixel
  // alone.
  EXPECT_EQ(ColorText(SkinsProbe::RadioMarks(*silver).ReadPixelColor(0, 13, nullptr)), ColorText(RGB(255, 0, 255)));
}

TEST_F(SkinModuleTest, TheR3AndPlainClassesHoldTheirR2Data) {
  ASSERT_TRUE(module.Loaded());
  // Blue and Black are paired with their R3 classes, Silver with its R2 class. Kind codes are not
  // compared in the loop because Silver answers 29763 and R2 Silver 29760, although their data is
  // the same.
  const struct {
    CExtPaintManagerOffice2007_Impl* a;
    CExtPaintManagerOffice2007_Impl* b;
  } pairs[] = {
      {new CExtPaintManagerOffice2007_Blue, new CExtPaintManagerOffice2007_R3_LunaBlue},
      {new CExtPaintManagerOffice2007_Black, new CExtPaintManagerOffice2007_R3_Obsidian},
      {new CExtPaintManagerOffice2007_Silver, new CExtPaintManagerOffice2007_R2_Silver},
  };
  for (const auto& p : pairs) {
    // Takes over the two raw pointers of the row, so each pair is deleted at the end of its round.
    // Nothing in between may leave the test early, or the remaining pairs would leak.
    std::unique_ptr<CExtPaintManagerOffice2007_Impl> a(p.a), b(p.b);
    EXPECT_EQ(SkinsProbe::SkinSetIndex(*a), SkinsProbe::SkinSetIndex(*b));
    EXPECT_EQ(SkinsProbe::FrameCaptionText(*a)[0], SkinsProbe::FrameCaptionText(*b)[0]);
    EXPECT_EQ(SkinsProbe::Frame(*a)[0].ReadPixelColor(5, 10, nullptr), SkinsProbe::Frame(*b)[0].ReadPixelColor(5, 10, nullptr));
    EXPECT_EQ(SkinsProbe::FrameGlyphCell(*a).cx, SkinsProbe::FrameGlyphCell(*b).cx);
  }
  // The one kind-code comparison: Blue shares 29761 with R3 Luna Blue, whereas R2 Luna Blue has
  // 29758.
  EXPECT_EQ(CExtPaintManagerOffice2007_Blue().GetThemeKindCode(), CExtPaintManagerOffice2007_R3_LunaBlue().GetThemeKindCode());
}

// The menu caption and tip, the resize grip, group frames and the drop-button width, with the
// module's pictures and without them.
TEST_F(SkinModuleTest, MenuCaptionTipGripAndGroupFrameRows) {
  ASSERT_TRUE(module.Loaded());
  for (int set : {Skin2007R1, Skin2007LunaBlue, Skin2010Black}) {
    SCOPED_TRACE(SkinSetOf(set).name);
    const SkinSetData& d = SkinSetOf(set);
    auto pm = skintest::MakeSkin(set);
    // RGB(7, 7, 7) marks unpainted pixels: a sample that still has it was not drawn on. The canvas
    // is filled with it again before each further drawing, so that one picture cannot pass for the
    // next.
    ctltest::Canvas canvas(60, 40, RGB(7, 7, 7));
    const RECT rc{0, 0, 60, 40};
    pm->DrawMenuCaptionText(*canvas.dc(), rc, L"", nullptr, 0);
    EXPECT_EQ(ColorText(canvas.At(30, 20)), ColorText(skintest::SkinCellColor(d.menuCaption, 0, skintest::PartCentre)));
    canvas.Fill(RGB(7, 7, 7));
    EXPECT_TRUE(pm->DrawMenuTipBackground(*canvas.dc(), rc, nullptr, 0));
    EXPECT_EQ(ColorText(canvas.At(0, 20)), ColorText(skintest::SkinCellColor(29238, 0, skintest::PartLeft)));
    EXPECT_NE(canvas.At(30, 20), RGB(7, 7, 7));  // the gradient inside
    canvas.Fill(RGB(7, 7, 7));
    pm->DrawResizeGrip(*canvas.dc(), rc, nullptr, 0);
    // The grip at its own size in the bottom-right corner.
    EXPECT_EQ(ColorText(canvas.At(54, 34)), ColorText(skintest::SkinCellColor(d.resizeGrip, 0, skintest::PartCentre)));
    // Well inside rc but away from the corner. It would be painted if the grip were stretched over
    // the whole rectangle.
    EXPECT_EQ(canvas.At(40, 20), RGB(7, 7, 7));
  }
}

// The same calls as in the test above but on a skin without pictures, so each has to take its
// drawn path. One skin object serves throughout, up to the change of face colour at the end.
TEST_F(SkinsTest, MenuCaptionTipGripAndGroupFrameFallBack) {
  auto pm = skintest::MakeSkin(Skin2007R1);
  ctltest::Canvas canvas(60, 40, RGB(7, 7, 7));
  const RECT rc{0, 0, 60, 40};
  // No caption picture: the base caption band in the button shadow.
  pm->DrawMenuCaptionText(*canvas.dc(), rc, L"", nullptr, 0);
  EXPECT_EQ(ColorText(canvas.At(30, 20)), ColorText(pm->LookupColor(COLOR_BTNSHADOW, nullptr, 0)));
  // No tip picture: the tip gradient still fills inside the margins (FillTwoColorGradient's
  // vertical order: the second colour at the top, the first, white, at the bottom).
  canvas.Fill(RGB(7, 7, 7));
  EXPECT_TRUE(pm->DrawMenuTipBackground(*canvas.dc(), rc, nullptr, 0));
  EXPECT_EQ(ColorText(canvas.At(30, 1)), ColorText(RGB(229, 229, 240)));
  // Row 38 is close to the bottom but not on the last row, so a channel may be one step short of
  // the full 255.
  EXPECT_GE(GetBValue(canvas.At(30, 38)), 254);
  EXPECT_GE(GetRValue(canvas.At(30, 38)), 254);
  // The left column lies in the margin, which the tip picture would have covered; without one it
  // stays unpainted.
  EXPECT_EQ(canvas.At(0, 20), RGB(7, 7, 7));
  EXPECT_EQ(pm->LookupMenuTipTextColor(nullptr, 0), RGB(64, 64, 64));
  // No grip picture: the Office 2003 grip.
  canvas.Fill(RGB(7, 7, 7));
  pm->DrawResizeGrip(*canvas.dc(), rc, nullptr, 0);
  ctltest::Canvas office(60, 40, RGB(7, 7, 7));
  // The qualified name bypasses the skin's override and runs the Office 2003 drawing on the same
  // object, so both canvases use the same colours. Equal starting fills make a count of zero mean
  // identical output.
  pm->CExtPaintManagerOffice2003::DrawResizeGrip(*office.dc(), rc, nullptr, 0);
  EXPECT_EQ(gui::CountDifferentPixels(canvas.ToImage(), office.ToImage(), rc), 0);
  // Group frames are always the rounded rectangle, in colour 1032 unless given.
  EXPECT_TRUE(pm->DrawGroupFrame(*canvas.dc(), rc, kColorNone, nullptr, 0));
  EXPECT_EQ(ColorText(canvas.At(0, 20)), ColorText(pm->LookupColor(1032, nullptr, 0)));
  EXPECT_EQ(canvas.At(0, 0), RGB(7, 7, 7));  // rounded corner
  EXPECT_TRUE(pm->DrawGroupFrame(*canvas.dc(), rc, RGB(1, 2, 3), nullptr, 0));
  EXPECT_EQ(ColorText(canvas.At(30, 0)), ColorText(RGB(1, 2, 3)));
  // The expected width goes through ScaleByDpi too, so the check does not depend on the resolution
  // of the machine it runs on.
  EXPECT_EQ(pm->MeasureDropButtonWidth(nullptr, 0), pm->ScaleByDpi(15, 0));
  EXPECT_EQ(pm->MeasureDropButtonWidthAlt(nullptr, 0), pm->ScaleByDpi(15, 0));
  // Under a monochrome face: the base theme's answers.
  holder.m_facts.sysColors[COLOR_BTNFACE] = RGB(0, 0, 0);
  // This is the same skin, built before the face colour changed, so these answers must consult the
  // facts at the time of the call. The tip text goes from RGB(64, 64, 64) to no colour.
  EXPECT_FALSE(pm->DrawMenuTipBackground(*canvas.dc(), rc, nullptr, 0));
  EXPECT_EQ(pm->LookupMenuTipTextColor(nullptr, 0), kColorNone);
}

// Gives the eight colour slots distinct values, draws the close glyph once for each slot and looks
// for that slot's colour on the canvas. The slot is twice the state's position plus one for a
// fixed bar: hovered is the third state, so on a fixed bar it is 2 * 2 + 1 = 5, drawn in RGB(15,
// 20, 30).
TEST_F(SkinsTest, CaptionButtonGlyphsTakeTheSkinColourOfTheirState) {
  auto pm = skintest::MakeSkin(Skin2007Silver);
  // Eight colours: pairs by state (disabled, pushed, hovered, idle), the second for fixed bars.
  for (int i = 0; i < 8; ++i) SkinsProbe::BarNcButton(*pm)[i] = RGB(10 + i, 20, 30);
  CExtControlBar bar;
  CExtBarNcAreaButton button;
  // The fixed mode belongs to the bar, and the skin reaches it by asking the button for its owner.
  // The link is null until set here.
  button.bar = &bar;
  // Some rows set several flags to fix their precedence: row 0 is disabled and hovered and expects
  // the disabled colour, and row 3 is pushed and hovered and expects the pushed one.
  const struct {
    bool enabled, hover, pushed, fixed;
    int index;
  } cases[] = {
      {false, true, false, false, 0}, {false, false, false, true, 1}, {true, false, true, false, 2},
      {true, true, true, true, 3},    {true, true, false, false, 4},  {true, true, false, true, 5},
      {true, false, false, false, 6}, {true, false, false, true, 7},
  };
  for (const auto& c : cases) {
    // One bar serves all the rows, so its mode is set anew before each drawing.
    bar.fixedMode = c.fixed;
    ctltest::Canvas canvas(20, 20, RGB(7, 7, 7));
    CExtPaintManager::NcButtonPaintRequest request(&button, RECT{2, 2, 16, 16}, GlyphClose, c.hover, c.pushed,
                                                   c.enabled, false, false, true);
    pm->DrawBarNcButton(*canvas.dc(), request);
    // Counts exact matches over the whole canvas. More than four are required, so that a few stray
    // pixels do not pass for a glyph.
    int glyphPixels = 0;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) glyphPixels += canvas.At(x, y) == RGB(10 + c.index, 20, 30);
    EXPECT_GT(glyphPixels, 4) << "colour " << c.index;
  }
  // Another source keeps the XP glyph colour.
  ctltest::Canvas canvas(20, 20, RGB(7, 7, 7));
  // Enabled, not hovered and not pushed is the idle state, which for a button on a bar that is not
  // fixed would be slot 6. Its colour, RGB(16, 20, 30), is therefore the one that must not appear
  // when there is no source object.
  CExtPaintManager::NcButtonPaintRequest request(nullptr, RECT{2, 2, 16, 16}, GlyphClose, false, false, true, false,
                                                 false, true);
  pm->DrawBarNcButton(*canvas.dc(), request);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) EXPECT_NE(canvas.At(x, y), RGB(16, 20, 30));
}

}  // namespace
