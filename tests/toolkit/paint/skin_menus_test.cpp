// The skins' popup-menu borders, backgrounds, resize strips and items, header backgrounds and
// docking frames: the skin's pictures, margins and colours for ribbon-style menus and resizable
// frames, the XP, Office 2003 or base look otherwise.
#include <gtest/gtest.h>

#include <cstdlib>

#include "canvas.h"
#include "menu_test_sources.h"
#include "skin_test_support.h"
#include "toolkit/paint/pm_skins_probe.h"

namespace {

using namespace extpaint;
using ctltest::Canvas;
using ctltest::ColorText;
using skintest::SkinCellColor;
using Skin = CExtPaintManagerOffice2007_Impl;
// Tests change the display facts, such as system colours and colour depth, through this reference
// to the shared holder. A changed fact stays in force for the rest of the test body, so the
// monochrome checks come last in their tests, after the skinned cases that need a coloured face.
auto& holder = g_PaintManagerHolder;

// Canvases start in this colour, so a pixel that still equals it was not painted. Its three equal
// channels of 7 also enter the blend arithmetic of the indeterminate check mark.
constexpr COLORREF kBack = RGB(7, 7, 7);
constexpr DWORD kFileMenu = 0x200000, kResizable = 0x4000000, kVerticalOnly = 0x8000000;

// The loops run over the size of a, so b must be at least as large; callers pass two canvases of
// one size. The fall-back tests use it to compare the skin's own call with the same call made on a
// base class.
bool SamePixels(const Canvas& a, const Canvas& b) {
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.At(x, y) != b.At(x, y)) return false;
  return true;
}

// A skin decides by both values together: the file-menu flag on a menu that is not ribbon-style
// changes nothing, as the border cases show. Other fields, such as rtl, are left alone and must be
// set separately.
void Style(CExtPopupMenuWnd& menu, bool ribbon, DWORD flags) {
  menu.ribbon = ribbon;
  menu.trackFlags = flags;
}

class SkinMenusTest : public skintest::SkinFactsTest {};
// The module is a member, so it is loaded before the test body makes its first skin and stays
// loaded until the body has ended. Tests on the plain fixture run without pictures and check what
// comes from margins and colours alone.
class SkinMenusModuleTest : public SkinMenusTest {
 protected:
  skintest::SkinModule module;
};

TEST_F(SkinMenusTest, BordersOfRibbonMenusAreTheSkinsMargins) {
  for (int set = 0; set < SkinSetCount; ++set) {
    SCOPED_TRACE(SkinSetOf(set).name);
    const RECT file = SkinSetOf(set).popupBorder;
    // The left margin alone serves all four sides of a ribbon menu that is not a file menu. The
    // top, right and bottom of popupBorder count for the file menu only, so {side, side, side,
    // side} would differ from the file case wherever those margins differ.
    const LONG side = file.left;
    const struct {
      bool ribbon;
      DWORD flags;
      RECT expected;
    } cases[] = {
        {true, kFileMenu, file},
        {true, 0, RECT{side, side, side, side}},
        {false, kFileMenu, RECT{1, 1, 1, 1}},  // not ribbon-style: XP
        {false, 0, RECT{1, 1, 1, 1}},
    };
    auto pm = skintest::MakeSkin(set);
    for (const auto& c : cases) {
      CExtPopupMenuWnd menu;
      Style(menu, c.ribbon, c.flags);
      RECT borders{};
      pm->MeasurePopupMenuBorders(&borders, &menu, 0);
      EXPECT_TRUE(::EqualRect(&borders, &c.expected))
          << "ribbon " << c.ribbon << " flags " << c.flags << ": " << borders.left << "," << borders.top << ","
          << borders.right << "," << borders.bottom;
    }
  }
  // Under a monochrome face: XP (29 at the bottom of a file menu).
  holder.m_facts.sysColors[COLOR_BTNFACE] = RGB(0, 0, 0);
  // The 29 needs the ribbon style as well as the file-menu flag: the plain menu with the same flag
  // in the table above gets 1 at the bottom too. The skin is made after the face colour changes,
  // so it starts out monochrome.
  auto pm = skintest::MakeSkin(Skin2007R1);
  CExtPopupMenuWnd menu;
  Style(menu, true, kFileMenu);
  RECT borders{};
  pm->MeasurePopupMenuBorders(&borders, &menu, 0);
  EXPECT_EQ(borders.bottom, 29);
  EXPECT_EQ(borders.left, 1);
}

// A 100 x 120 background: the file menu's picture nine-grid with the popup border, the other
// ribbon menus' picture with its left border all round.
TEST_F(SkinMenusModuleTest, RibbonMenuBackgroundsFromTheirPictures) {
  // A failed load leaves the module null without any other report, so this check ends the test at
  // once instead of letting every later pixel comparison fail for the same reason.
  ASSERT_TRUE(module.Loaded());
  for (int set = 0; set < SkinSetCount; ++set) {
    SCOPED_TRACE(SkinSetOf(set).name);
    const SkinSetData& d = SkinSetOf(set);
    auto pm = skintest::MakeSkin(set);
    for (bool file : {true, false}) {
      const UINT id = file ? d.popupFrame : d.popupBackground;
      const skintest::PictureLayout* picture = skintest::FindPicture(id);
      ASSERT_NE(picture, nullptr);
      const RECT margins = file ? SkinsProbe::PopupBorder(*pm) : SkinsProbe::PopupBorderNormal(*pm);
      // The margins the generated picture was drawn with must equal the ones the skin cuts it by.
      // If they differed, the samples below would land in other parts of the nine-grid and say
      // nothing about the painting.
      EXPECT_TRUE(::EqualRect(&picture->margins, &margins)) << id;
      CExtPopupMenuWnd menu;
      Style(menu, true, file ? kFileMenu : 0);
      Canvas canvas(100, 120, kBack);
      pm->DrawPopupBackground(*canvas.dc(), RECT{0, 0, 100, 120}, &menu, 0);
      EXPECT_EQ(ColorText(canvas.At(50, 50)), ColorText(SkinCellColor(id, 0, skintest::PartCentre))) << file;
      EXPECT_EQ(ColorText(canvas.At(1, 50)), ColorText(SkinCellColor(id, 0, skintest::PartLeft))) << file;
      // This row and the one above it pin the height of the bottom border exactly. With a bottom
      // margin of 10, row 120 - 10 = 110 is the first of the border and row 109 is still the
      // centre.
      EXPECT_EQ(ColorText(canvas.At(50, 120 - margins.bottom)), ColorText(SkinCellColor(id, 0, skintest::PartBottom)))
          << file;
      EXPECT_EQ(ColorText(canvas.At(50, 119 - margins.bottom)), ColorText(SkinCellColor(id, 0, skintest::PartCentre)))
          << file;
    }
  }
}

TEST_F(SkinMenusModuleTest, PlainMenusAndMissingPicturesKeepTheXpBackground) {
  ASSERT_TRUE(module.Loaded());
  auto pm = skintest::MakeSkin(Skin2010Blue);
  CExtPopupMenuWnd plain, file;
  Style(plain, false, 0);
  Style(file, true, kFileMenu);
  // The qualified call goes straight to the XP version and bypasses the skin's override, so equal
  // canvases mean the skin handed the work on. Both canvases start in the same colour, which makes
  // pixels that neither call paints count as equal.
  auto same = [&](CExtPopupMenuWnd& menu) {
    Canvas drawn(60, 60, kBack), xp(60, 60, kBack);
    pm->DrawPopupBackground(*drawn.dc(), RECT{0, 0, 60, 60}, &menu, 0);
    pm->CExtPaintManagerXP::DrawPopupBackground(*xp.dc(), RECT{0, 0, 60, 60}, &menu, 0);
    return SamePixels(drawn, xp);
  };
  EXPECT_TRUE(same(plain));
  // Without this check the last one could pass for the wrong reason: it proves that the file menu
  // does look different from XP while its picture is there.
  EXPECT_FALSE(same(file));
  // Emptying the picture inside the skin stands for a failed load while the module is still
  // present. It cannot be undone on this skin, so it must follow the check of the skinned look.
  SkinsProbe::PopupFrame(*pm).Empty();
  EXPECT_TRUE(same(file));
}

TEST_F(SkinMenusModuleTest, ResizeStripsFromTheEdgePictures) {
  ASSERT_TRUE(module.Loaded());
  const SIZE corner = skintest::kMenuCornerGrip, vertical = skintest::kMenuVerticalGrip;
  for (int set : {Skin2007LunaBlue, Skin2007Obsidian, Skin2010R1, Skin2010Blue}) {
    SCOPED_TRACE(SkinSetOf(set).name);
    const SkinSetData& d = SkinSetOf(set);
    auto pm = skintest::MakeSkin(set);
    const struct {
      DWORD flags;
      int height, grip;
    } measures[] = {{0, 0, 0}, {kResizable, corner.cy, 10}, {kResizable | kVerticalOnly, vertical.cy, 0}};
    for (const auto& m : measures) {
      CExtPopupMenuWnd menu;
      Style(menu, true, m.flags);
      // The outputs start at -1 because 0 is a valid answer: a menu that cannot be resized must
      // have both values written as 0, not merely left as they were.
      int height = -1, grip = -1;
      pm->MeasureMenuResizeStrip(&height, &grip, &menu, 0);
      EXPECT_EQ(height, m.height) << m.flags;
      EXPECT_EQ(grip, m.grip) << m.flags;
    }
    // Each grip at the bottom right of a 60 x 12 strip, the vertical-only one too.
    CExtPopupMenuWnd cornered, upright;
    Style(cornered, true, kResizable);
    Style(upright, true, kResizable | kVerticalOnly);
    Canvas a(60, 12, kBack), b(60, 12, kBack);
    // Of the four edge pictures, 0 and 1 are the strip and grip of a menu resizable both ways, 2
    // and 3 those of a vertical-only one. The samples near the right edge hit the grips, the ones
    // further left must still show the strip.
    pm->DrawMenuResizeStrip(*a.dc(), RECT{0, 0, 60, 12}, &cornered, 0);
    pm->DrawMenuResizeStrip(*b.dc(), RECT{0, 0, 60, 12}, &upright, 0);
    EXPECT_EQ(ColorText(a.At(20, 6)), ColorText(SkinCellColor(d.menuEdge[0], 0, skintest::PartCentre)));
    EXPECT_EQ(ColorText(a.At(57, 9)), ColorText(SkinCellColor(d.menuEdge[1], 0, skintest::PartCentre)));
    EXPECT_EQ(ColorText(a.At(48, 6)), ColorText(SkinCellColor(d.menuEdge[0], 0, skintest::PartCentre)));
    EXPECT_EQ(ColorText(b.At(10, 6)), ColorText(SkinCellColor(d.menuEdge[2], 0, skintest::PartCentre)));
    EXPECT_EQ(ColorText(b.At(52, 8)), ColorText(SkinCellColor(d.menuEdge[3], 0, skintest::PartCentre)));
    // Column 30 is the middle of the 60-pixel strip. A vertical-only grip that was centred would
    // cover it, so finding the strip's colour here proves the grip stands at the right.
    EXPECT_EQ(ColorText(b.At(30, 6)), ColorText(SkinCellColor(d.menuEdge[2], 0, skintest::PartCentre)));
    EXPECT_EQ(ColorText(b.At(20, 6)), ColorText(SkinCellColor(d.menuEdge[2], 0, skintest::PartCentre)));
  }
}

// 2007 R1 loads no edge strips; no skin has them without the module: the base strip.
TEST_F(SkinMenusModuleTest, ResizeStripsWithoutPicturesKeepTheBaseLook) {
  ASSERT_TRUE(module.Loaded());
  auto pm = skintest::MakeSkin(Skin2007R1);
  CExtPopupMenuWnd menu;
  Style(menu, true, kResizable);
  // Starting from 0 shows that the base class really writes its 10 and 10. Leftover zeros would
  // look like a menu that cannot be resized.
  int height = 0, grip = 0;
  pm->MeasureMenuResizeStrip(&height, &grip, &menu, 0);
  EXPECT_EQ(height, 10);
  EXPECT_EQ(grip, 10);
  Canvas drawn(60, 12, kBack), base(60, 12, kBack);
  pm->DrawMenuResizeStrip(*drawn.dc(), RECT{0, 0, 60, 12}, &menu, 0);
  pm->CExtPaintManagerOffice2003::DrawMenuResizeStrip(*base.dc(), RECT{0, 0, 60, 12}, &menu, 0);
  EXPECT_TRUE(SamePixels(drawn, base));
  // Two canvases that both stayed empty would also be equal, so one pixel near the bottom right
  // corner must have been painted.
  EXPECT_NE(drawn.At(55, 10), kBack);
}

TEST_F(SkinMenusTest, HeaderBackgroundRunsBetweenTheSkinsHeaderColours) {
  for (int set = 0; set < SkinSetCount; ++set) {
    SCOPED_TRACE(SkinSetOf(set).name);
    auto pm = skintest::MakeSkin(set);
    const COLORREF bottom = SkinsProbe::FaceRect(*pm)[Skin::FaceRectHeaderBottom];
    const COLORREF top = SkinsProbe::FaceRect(*pm)[Skin::FaceRectHeaderTop];
    // A missing colour would make the comparison with the gradient's ends meaningless, so both
    // header colours must be set before anything is drawn. No module is needed, since the header
    // comes from colours and not from pictures.
    ASSERT_NE(bottom, kColorNone);
    ASSERT_NE(top, kColorNone);
    Canvas canvas(20, 40, kBack);
    CExtPaintManager::HeaderBackgroundPaintRequest r;
    r.m_dc = canvas.dc();
    r.m_rc = RECT{0, 0, 20, 40};
    pm->DrawFaceRect(r);
    // The end rows need not hit the end colours exactly, so a channel may be off by 4. Over 40
    // rows a channel that runs through 156 values moves by 156 / 39 = 4 per row, so the tolerance
    // is about one row's step. The byte channels widen to int before subtraction and cannot wrap.
    auto close = [](COLORREF a, COLORREF b) {
      return std::abs(GetRValue(a) - GetRValue(b)) <= 4 && std::abs(GetGValue(a) - GetGValue(b)) <= 4 &&
             std::abs(GetBValue(a) - GetBValue(b)) <= 4;
    };
    EXPECT_TRUE(close(canvas.At(10, 39), bottom)) << ColorText(canvas.At(10, 39)) << " " << ColorText(bottom);
    EXPECT_TRUE(close(canvas.At(10, 0), top)) << ColorText(canvas.At(10, 0)) << " " << ColorText(top);
  }
  // A monochrome face: Office 2003's header (which falls back to XP's fill).
  holder.m_facts.sysColors[COLOR_BTNFACE] = RGB(255, 255, 255);
  // White counts as a monochrome face just as the black one of the border test does. The override
  // and the qualified base call get separate requests and canvases, so neither drawing can show
  // through in the other.
  auto pm = skintest::MakeSkin(Skin2010Black);
  Canvas drawn(20, 40, kBack), office(20, 40, kBack);
  CExtPaintManager::HeaderBackgroundPaintRequest a, b;
  a.m_dc = drawn.dc();
  b.m_dc = office.dc();
  a.m_rc = b.m_rc = RECT{0, 0, 20, 40};
  pm->DrawFaceRect(a);
  pm->CExtPaintManagerOffice2003::DrawFaceRect(b);
  EXPECT_TRUE(SamePixels(drawn, office));
}

// ---- Menu items ----

using ItemRequest = CExtPaintManager::MenuItemPaintRequest;
constexpr DWORD kRibbonTrack = 0x100000;

// The item and its whole row share one rectangle and the item starts enabled; tests then switch on
// the single states they need. The menu may be null, which the missing-picture check of the icon
// box uses.
ItemRequest Item(CObject* menu, const RECT& rc) {
  ItemRequest r;
  r.m_source = menu;
  r.m_rect = r.m_rowRect = rc;
  r.m_enabled = true;
  return r;
}

// A 100 x 22 item: the left piece up to 16 pixels before the right edge, the right piece the
// last 16 (mirrored right to left); rows by state, the hot row 2 in 2007 R1 and 1 elsewhere.
TEST_F(SkinMenusModuleTest, HighlightPiecesShowTheirStateRows) {
  ASSERT_TRUE(module.Loaded());
  for (int set : {Skin2007R1, Skin2007Silver, Skin2010Black}) {
    SCOPED_TRACE(SkinSetOf(set).name);
    const SkinSetData& d = SkinSetOf(set);
    auto pm = skintest::MakeSkin(set);
    const int hot = set == Skin2007R1 ? 2 : 1;
    EXPECT_EQ(SkinsProbe::PopupHighlightHotRow(*pm), hot);
    // Row height 0 belongs to plain items and pictures 0 and 1, row height 1 to styled items and
    // pictures 2 and 3. The skin finds a state's row by multiplying with these heights, so they
    // must match the picture's cells.
    EXPECT_EQ(skintest::FindPicture(d.highlight[0])->cellCy, SkinsProbe::PopupHighlightRowHeight(*pm)[0]);
    EXPECT_EQ(skintest::FindPicture(d.highlight[2])->cellCy, SkinsProbe::PopupHighlightRowHeight(*pm)[1]);
    // Hovering a split item lights its left piece in the hot row and gives the arrow piece row 2;
    // opening the sub-menu turns this into 2 and 1. For a hovered split item that means rows 2/2
    // in 2007 R1 but 1/2 in the other skins.
    const struct {
      bool selected, split, open;
      int leftRow, rightRow;
    } cases[] = {
        {false, false, false, 0, 0},
        {true, false, false, hot, hot},
        {true, true, false, hot, 2},
        {true, true, true, 2, 1},
    };
    for (bool styled : {false, true}) {
      const int height = SkinsProbe::PopupHighlightRowHeight(*pm)[styled ? 1 : 0];
      const UINT leftId = d.highlight[styled ? 2 : 0], rightId = d.highlight[styled ? 3 : 1];
      for (bool rtl : {false, true}) {
        for (const auto& c : cases) {
          CExtPopupMenuWnd menu;
          Style(menu, true, kRibbonTrack);
          menu.rtl = rtl;
          Canvas canvas(100, height, kBack);
          ItemRequest r = Item(&menu, RECT{0, 0, 100, height});
          r.m_selected = c.selected;
          r.m_splitArrow = c.split;
          r.m_submenuOpen = c.open;
          r.m_itemStyleBit = styled;
          ASSERT_TRUE(pm->DrawPopupItemSkinnedHighlight(*canvas.dc(), r, r.m_rect));
          const std::string what = "styled " + std::to_string(styled) + " rtl " + std::to_string(rtl) + " rows " +
                                   std::to_string(c.leftRow) + "/" + std::to_string(c.rightRow);
          const int mid = height / 2;
          // Right to left, the pictures keep their sides and swap their widths: the left picture
          // fills columns 0 to 15 and the right one 16 to 99. Column 8 then samples the left
          // picture and 40 the right; left to right, 40 is the left and 91 the right.
          const int leftX = rtl ? 8 : 40, rightX = rtl ? 40 : 91;
          EXPECT_EQ(ColorText(canvas.At(leftX, mid)), ColorText(SkinCellColor(leftId, c.leftRow, skintest::PartCentre)))
              << what;
          EXPECT_EQ(ColorText(canvas.At(rightX, mid)),
                    ColorText(SkinCellColor(rightId, c.rightRow, skintest::PartCentre)))
              << what;
          // Where the pieces meet: their inner borders only on a split item.
          const int seam = rtl ? 15 : 83;
          EXPECT_EQ(ColorText(canvas.At(seam, mid)),
                    ColorText(SkinCellColor(leftId, c.leftRow, c.split ? skintest::PartRight : skintest::PartCentre)))
              << what;
        }
      }
    }
    // The sub-menu arrow at its own size in the middle of the right piece, or of the left one
    // right to left.
    for (bool rtl : {false, true}) {
      CExtPopupMenuWnd menu;
      Style(menu, true, kRibbonTrack);
      menu.rtl = rtl;
      Canvas canvas(100, 22, kBack);
      ItemRequest r = Item(&menu, RECT{0, 0, 100, 22});
      r.m_selected = r.m_popup = true;
      ASSERT_TRUE(pm->DrawPopupItemSkinnedHighlight(*canvas.dc(), r, r.m_rect));
      const SIZE a = skintest::kHighlightArrow;
      const int pieceLeft = rtl ? 0 : 84;
      // The piece holding the arrow is 16 pixels wide in either direction. An arrow 6 pixels wide
      // would start at 84 + 5 = 89 left to right and at 5 right to left. The sample just left of
      // it must miss the arrow, which would fail if it were stretched.
      const int x = pieceLeft + (16 - a.cx) / 2, y = (22 - a.cy) / 2;
      EXPECT_EQ(ColorText(canvas.At(x + 1, y + 1)), ColorText(SkinCellColor(d.highlight[4], 0, skintest::PartCentre)))
          << rtl;
      EXPECT_NE(ColorText(canvas.At(x - 1, y + 1)), ColorText(SkinCellColor(d.highlight[4], 0, skintest::PartCentre)))
          << rtl;
    }
  }
}

TEST_F(SkinMenusModuleTest, HighlightLeavesOtherMenusAndMissingPicturesToXp) {
  ASSERT_TRUE(module.Loaded());
  auto pm = skintest::MakeSkin(Skin2010Blue);
  CExtPopupMenuWnd plain, ribbon;
  Style(plain, false, 0);
  Style(ribbon, true, kRibbonTrack);
  Canvas canvas(100, 22, kBack);
  ItemRequest a = Item(&plain, RECT{0, 0, 100, 22});
  a.m_selected = true;
  EXPECT_FALSE(pm->DrawPopupItemSkinnedHighlight(*canvas.dc(), a, a.m_rect));
  // This switch lets the same request from a plain menu through, so the refusal before it was due
  // to the menu's style and not to the request.
  SkinsProbe::PopupHighlightEverywhere(*pm) = true;
  EXPECT_TRUE(pm->DrawPopupItemSkinnedHighlight(*canvas.dc(), a, a.m_rect));
  ItemRequest b = Item(&ribbon, RECT{0, 0, 100, 22});
  // The item is not selected and has no sub-menu, so it would not show an arrow. The highlight is
  // refused all the same: the pictures are taken as a set.
  SkinsProbe::PopupHighlight(*pm)[Skin::HighlightArrow].Empty();
  EXPECT_FALSE(pm->DrawPopupItemSkinnedHighlight(*canvas.dc(), b, b.m_rect)) << "a missing arrow";
  // A row beyond a piece's picture (the row height too large): no highlight.
  auto tall = skintest::MakeSkin(Skin2010Blue);
  // An open split item asks for row 2 on the left. At 23 pixels a row that is rows 46 to 68, past
  // the end of the picture. The refusal must come before any painting, hence the untouched pixel
  // checked afterwards.
  SkinsProbe::PopupHighlightRowHeight(*tall)[0] = 23;
  Canvas untouched(100, 22, kBack);
  b.m_selected = b.m_splitArrow = b.m_submenuOpen = true;
  EXPECT_FALSE(tall->DrawPopupItemSkinnedHighlight(*untouched.dc(), b, b.m_rect));
  EXPECT_EQ(untouched.At(50, 11), kBack);
  holder.m_facts.sysColors[COLOR_BTNFACE] = RGB(0, 0, 0);
  // A new skin has its arrow and its proper row heights again, so the monochrome face is the one
  // reason left for the refusal.
  auto mono = skintest::MakeSkin(Skin2010Blue);
  EXPECT_FALSE(mono->DrawPopupItemSkinnedHighlight(*canvas.dc(), b, b.m_rect));
}

TEST_F(SkinMenusModuleTest, CheckColumnAndIconBoxCells) {
  ASSERT_TRUE(module.Loaded());
  for (int set : {Skin2007LunaBlue, Skin2010R1}) {
    SCOPED_TRACE(SkinSetOf(set).name);
    const SkinSetData& d = SkinSetOf(set);
    auto pm = skintest::MakeSkin(set);
    CExtPopupMenuWnd menu;
    Style(menu, true, kRibbonTrack);
    for (int mode : {0, 1}) {
      const UINT id = mode == 0 ? d.checkColumn : d.iconBox;
      const skintest::PictureLayout* p = skintest::FindPicture(id);
      // Mode 0 draws from the check column's picture and mode 1 from the icon box's; both hold the
      // enabled cell first and the disabled one second. The cell sizes must match the pictures, or
      // the second cell would be cut at the wrong place.
      const SIZE cell = mode == 0 ? SkinsProbe::PopupCheckCell(*pm) : SkinsProbe::PopupIconCell(*pm);
      EXPECT_EQ(p->cellCx, cell.cx);
      EXPECT_EQ(p->cellCy, cell.cy);
      for (bool enabled : {true, false}) {
        Canvas canvas(40, 40, kBack);
        ItemRequest r = Item(&menu, RECT{0, 0, 100, 22});
        r.m_enabled = enabled;
        ASSERT_TRUE(pm->DrawPopupItemCheckSkinned(*canvas.dc(), r, RECT{4, 4, 36, 36}, mode));
        const COLORREF expected = SkinCellColor(id, enabled ? 0 : 1, skintest::PartCentre);
        EXPECT_EQ(ColorText(canvas.At(20, 20)), ColorText(expected)) << mode << enabled;
        // The 2010 borders are taller than the cell: held inside it, the middle is still filled.
        EXPECT_EQ(ColorText(canvas.At(20, 12)), ColorText(expected)) << mode << enabled;
        // The box excludes its right and bottom edges, so (4, 35) is its bottom left pixel and
        // column 3 lies just outside. Together they show that the cell fills the box and does not
        // spill over.
        EXPECT_EQ(ColorText(canvas.At(4, 35)), ColorText(expected)) << mode << enabled;
        EXPECT_EQ(canvas.At(3, 20), kBack);
      }
      // Indeterminate: a quarter of the cell over what lies beneath.
      Canvas canvas(40, 40, kBack);
      ItemRequest r = Item(&menu, RECT{0, 0, 100, 22});
      r.m_indeterminate = true;
      ASSERT_TRUE(pm->DrawPopupItemCheckSkinned(*canvas.dc(), r, RECT{4, 4, 36, 36}, mode));
      const COLORREF full = SkinCellColor(id, 0, skintest::PartCentre), drawn = canvas.At(20, 20);
      // The cell is laid on with a weight of 64 out of 255. A blue of 255 over the 7 beneath gives
      // (255 * 64 + 7 * 191) / 255 = 69, and the tolerance of 2 absorbs rounding.
      EXPECT_NEAR(GetBValue(drawn), (GetBValue(full) * 64 + GetBValue(kBack) * 191) / 255, 2) << mode;
    }
  }
  auto pm = skintest::MakeSkin(Skin2007R1);
  SkinsProbe::PopupIconBox(*pm).Empty();
  Canvas canvas(40, 40, kBack);
  ItemRequest r = Item(nullptr, RECT{0, 0, 100, 22});
  EXPECT_FALSE(pm->DrawPopupItemCheckSkinned(*canvas.dc(), r, RECT{4, 4, 36, 36}, 0)) << "both pictures needed";
}

TEST_F(SkinMenusTest, GutterEdgesAndRibbonItemText) {
  auto pm = skintest::MakeSkin(Skin2010Silver);
  CExtPopupMenuWnd ribbon, plain;
  Style(ribbon, true, kRibbonTrack);
  Style(plain, false, 0);
  Canvas canvas(40, 20, kBack);
  ItemRequest r = Item(&ribbon, RECT{0, 0, 40, 20});
  // The gutter ends where the text area starts, at 24. The two edge colours go to the gutter's
  // last column, 23, and the text area's first, 24; column 22 shows that the edge is one pixel
  // wide on that side.
  pm->DrawPopupItemGutterExtra(*canvas.dc(), r, RECT{0, 0, 24, 20}, RECT{24, 0, 40, 20});
  EXPECT_EQ(ColorText(canvas.At(23, 10)), ColorText(SkinSetOf(Skin2010Silver).gutterEdge[0]));
  EXPECT_EQ(ColorText(canvas.At(24, 10)), ColorText(SkinSetOf(Skin2010Silver).gutterEdge[1]));
  EXPECT_EQ(canvas.At(22, 10), kBack);
  Canvas none(40, 20, kBack);
  r.m_noBackground = true;
  pm->DrawPopupItemGutterExtra(*none.dc(), r, RECT{0, 0, 24, 20}, RECT{24, 0, 40, 20});
  EXPECT_EQ(none.At(23, 10), kBack);
  // Enabled items of ribbon-style menus without their own colour take the skin's text colour.
  const struct {
    CExtPopupMenuWnd* menu;
    bool enabled;
    COLORREF own, expected;
  } cases[] = {
      {&ribbon, true, kColorNone, SkinSetOf(Skin2010Silver).popupItemText},
      {&ribbon, false, kColorNone, kColorNone},
      {&ribbon, true, RGB(1, 2, 3), RGB(1, 2, 3)},
      {&plain, true, kColorNone, kColorNone},
  };
  for (const auto& c : cases) {
    Canvas item(60, 20, kBack);
    // Drawing writes the chosen text colour back into the request, which is what gets compared.
    // Each case therefore needs a new request, or a colour filled in by one would look like the
    // next item's own.
    ItemRequest request = Item(c.menu, RECT{0, 0, 60, 20});
    request.m_enabled = c.enabled;
    request.m_clrText = c.own;
    pm->DrawPopupItem(*item.dc(), request);
    EXPECT_EQ(ColorText(request.m_clrText), ColorText(c.expected)) << c.enabled;
  }
}

// ---- Docking frames ----

// A window object known by its class name alone; no window is made.
class NamedWindow : public CWnd {
 public:
  // The name pointer must stay valid as long as the object does; the tests pass string literals.
  // The remaining class fields are fillers, with null for the creation function and the base
  // class.
  explicit NamedWindow(const char* name)
      : m_class{name, static_cast<int>(sizeof(NamedWindow)), 0xFFFF, nullptr, nullptr, nullptr} {}
  CRuntimeClass* GetRuntimeClass() const override { return &m_class; }

 private:
  // The accessor is const but has to hand out a pointer to a class record that is not, hence
  // mutable. Each object carries its own record, so several names can exist side by side.
  mutable CRuntimeClass m_class;
};

// A floating frame's two outer rings: the skin's docking-frame colour around resizable bars and
// around mini frames, the button shadow (the Office 2003 frame) around fixed bars, around other
// windows and on palette screens.
TEST_F(SkinMenusTest, FloatingFrameRingsInTheSkinsFrameColour) {
  NamedWindow bar("CExtControlBar"), mini("CExtMiniDockFrameWnd"), other("CWnd");
  const struct {
    int set;
    CWnd* window;
    bool resizable;
    int bits;
    bool skinRings;
  } cases[] = {
      {Skin2007R1, &bar, true, 32, true},        {Skin2007Obsidian, &bar, true, 32, true},
      {Skin2010Blue, &bar, true, 32, true},      {Skin2010Blue, &mini, false, 32, true},
      {Skin2007LunaBlue, &bar, false, 32, false}, {Skin2007LunaBlue, &bar, true, 8, false},
      {Skin2007LunaBlue, &other, true, 32, false},
  };
  for (const auto& c : cases) {
    // The colour depth is set in each round because the one 8-bit case would otherwise affect the
    // window case after it. It is set before the skin is made.
    holder.m_facts.bitsPerPixel = c.bits;
    auto pm = skintest::MakeSkin(c.set);
    Canvas canvas(60, 40, kBack);
    CExtPaintManager::DockingFramePaintRequest r(c.window, RECT{0, 0, 60, 40}, RECT{4, 4, 56, 36}, true, true,
                                                 c.resizable, false);
    pm->DrawDockingFrame(*canvas.dc(), r);
    // The expected fall-back colour comes from the skin's own lookup, so it follows the current
    // colours. The frame is 4 pixels thick and its rings take columns 0 and 1; (2, 2) is the extra
    // pixel that fills the inner corner.
    const COLORREF rings = c.skinRings ? SkinSetOf(c.set).dockingFrame : pm->LookupColor(COLOR_BTNSHADOW, nullptr, 0);
    SCOPED_TRACE(SkinSetOf(c.set).name);
    const std::string what = c.window->GetRuntimeClass()->m_lpszClassName + std::string(" resizable ") +
                             std::to_string(c.resizable) + " bits " + std::to_string(c.bits);
    EXPECT_EQ(ColorText(canvas.At(0, 20)), ColorText(rings)) << what;
    EXPECT_EQ(ColorText(canvas.At(1, 20)), ColorText(rings)) << what;
    EXPECT_EQ(ColorText(canvas.At(2, 2)), ColorText(rings)) << what << ": the inner corner";
    EXPECT_EQ(canvas.At(30, 20), kBack) << what << ": the client area";
  }
}

}  // namespace
