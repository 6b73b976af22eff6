// Scroll-bar skins: the cell lookup with its fall-back, the zoom and bar loaders over the
// test skin module, skinned painting of every part and state, which skin a bar takes, the zoom
// slider's measures, and the drawn zoom slider (centre mark, round buttons, shaded rings).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "canvas.h"
#include "skin_test_support.h"
#include "toolkit/paint/pm_scrollbar_layout.h"
#include "toolkit/paint/pm_scrollbar_skin_probe.h"
#include "toolkit/paint/pm_skins_probe.h"

namespace {

using namespace extpaint;
using ctltest::ColorText;
using Data = CExtPaintManager::PAINTSCROLLBARDATA;
using Skin = CExtPaintManager::SCROLLBARSKINDATA;
using Impl = CExtPaintManagerOffice2007_Impl;
// The monochrome check writes a system colour through this reference, and the tests of the drawn
// slider swap the current manager through it.
auto& holder = g_PaintManagerHolder;

// The middle pixel lies clear of the borders, so its colour tells which cell a bitmap was cut
// from. The halves round down: a 3 x 3 cell is read at (1, 1).
COLORREF Centre(const CExtBitmap& b) {
  const CSize s = b.GetPixelSize();
  return b.ReadPixelColor(s.cx / 2, s.cy / 2, nullptr);
}

COLORREF Cell(UINT id, int cell, int part = skintest::PartCentre) { return skintest::SkinCellColor(id, cell, part); }

class SkinScrollBarsTest : public skintest::SkinFactsTest {};

// Pictures exist in states 0 and 2 only. A request for state 4 walks down through 3 to 2 and takes
// picture and margins from there, while one for state 1 ends at 0. Colours follow their own rule:
// the requested state's colour wins if it has one.
TEST_F(SkinScrollBarsTest, GetPartFallsBackToLowerStates) {
  Skin skin;
  ScrollBarSkinDataProbe::Cells(skin)[0][Data::PartThumb].CreateSolid(RGB(10, 0, 0), SIZE{3, 3}, 0xFF, false);
  ScrollBarSkinDataProbe::Cells(skin)[2][Data::PartThumb].CreateSolid(RGB(20, 0, 0), SIZE{3, 3}, 0xFF, false);
  // The margins equal the state's number, so the margin handed back names the state that answered.
  for (int s = 0; s < Skin::StateCount; ++s)
    ScrollBarSkinDataProbe::Margins(skin)[s][Data::PartThumb] = RECT{s, s, s, s};
  ScrollBarSkinDataProbe::Colors(skin)[4][Data::PartThumb] = RGB(4, 4, 4);
  ScrollBarSkinDataProbe::Colors(skin)[2][Data::PartThumb] = RGB(2, 2, 2);
  ScrollBarSkinDataProbe::Colors(skin)[3][Data::PartThumb] = kColorNone;
  ScrollBarSkinDataProbe::Colors(skin)[1][Data::PartThumb] = RGB(1, 1, 1);
  const struct {
    int state;
    COLORREF picture;
    int margin;
    COLORREF color;
  } cases[] = {
      {4, RGB(20, 0, 0), 2, RGB(4, 4, 4)},  // a colour of its own stays
      {3, RGB(20, 0, 0), 2, RGB(2, 2, 2)},  // -1 takes the answering state's
      {2, RGB(20, 0, 0), 2, RGB(2, 2, 2)},
      {1, RGB(10, 0, 0), 0, RGB(1, 1, 1)},
      {0, RGB(10, 0, 0), 0, kColorNone},
  };
  for (const auto& c : cases) {
    // Neither starting value is a valid answer of the table, so a margin or colour that the lookup
    // fails to write is noticed.
    RECT margins{-1, -1, -1, -1};
    COLORREF color = 0;
    const CExtBitmap& picture = skin.GetPart(c.state, Data::PartThumb, &margins, &color);
    EXPECT_EQ(ColorText(Centre(picture)), ColorText(c.picture)) << c.state;
    EXPECT_EQ(margins.left, c.margin) << c.state;
    EXPECT_EQ(ColorText(color), ColorText(c.color)) << c.state;
  }
  // A part without a picture in any state, a state above 4 or below 0 and a part number out of
  // range all give a blank picture instead of reading outside the table. The margin and colour
  // outputs may be null.
  EXPECT_TRUE(skin.GetPart(4, Data::PartGripper, nullptr, nullptr).IsBlank());
  EXPECT_TRUE(skin.GetPart(5, Data::PartThumb, nullptr, nullptr).IsBlank());
  EXPECT_TRUE(skin.GetPart(1, 9, nullptr, nullptr).IsBlank());
  EXPECT_TRUE(skin.GetPart(-1, 0, nullptr, nullptr).IsBlank());
}

class SkinScrollBarsModuleTest : public SkinScrollBarsTest {
 protected:
  // The module is loaded before the test body starts and freed after it ends, so skins made in the
  // body find their pictures.
  skintest::SkinModule module;
};

TEST_F(SkinScrollBarsModuleTest, ZoomLoadersTakeTheirFrames) {
  ASSERT_TRUE(module.Loaded());
  // Frames for the rows 1 (and 2), 3 and 4, by loader: plain, grey idle (normal greyed), hot first.
  const struct {
    int set;
    int frames[3];
    bool grey;
    int thumbFrames[3];
  } cases[] = {
      {Skin2007R1, {0, 1, 2}, false, {0, 1, 2}},
      {Skin2007LunaBlue, {0, 0, 1}, true, {0, 0, 1}},
      {Skin2010Blue, {2, 0, 1}, false, {2, 0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(SkinSetOf(c.set).name);
    auto pm = skintest::MakeSkin(c.set);
    const SkinSetData& d = SkinSetOf(c.set);
    // The three zoom strips fill the columns out of order: strip 0 holds the line-down button, 1
    // the line-up button and 2 the thumb. In Skin2010Blue the idle row takes frame 2, hover frame
    // 0 and pressed frame 1.
    const Skin& skin = SkinsProbe::ScrollSkins(*pm)[Impl::ScrollSkinZoomTop];
    const struct {
      int column;
      UINT id;
      const int* frames;
    } columns[] = {{Data::PartLineDown, d.zoom[0], c.frames},
                   {Data::PartLineUp, d.zoom[1], c.frames},
                   {Data::PartThumb, d.zoom[2], c.thumbFrames}};
    for (const auto& col : columns) {
      const COLORREF normal = Cell(col.id, col.frames[0]);
      const COLORREF seen = Centre(ScrollBarSkinDataProbe::Cells(skin)[1][col.column]);
      // The grey loader has no idle frame of its own: it greys frame 0 for rows 1 and 2 and shows
      // the same frame in colour for hover. Equal channels prove the greying, and the difference
      // from the frame proves that it was not grey before.
      if (c.grey) {
        EXPECT_EQ(GetRValue(seen), GetGValue(seen));
        EXPECT_EQ(GetGValue(seen), GetBValue(seen));
        EXPECT_NE(seen, normal);
      } else {
        EXPECT_EQ(ColorText(seen), ColorText(normal)) << col.column;
      }
      // Hovering the bar beside a part must not change that part, so row 2 repeats row 1 whichever
      // loader ran.
      EXPECT_EQ(Centre(ScrollBarSkinDataProbe::Cells(skin)[2][col.column]), seen);
      EXPECT_EQ(ColorText(Centre(ScrollBarSkinDataProbe::Cells(skin)[3][col.column])),
                ColorText(Cell(col.id, col.frames[1])))
          << col.column;
      EXPECT_EQ(ColorText(Centre(ScrollBarSkinDataProbe::Cells(skin)[4][col.column])),
                ColorText(Cell(col.id, col.frames[2])))
          << col.column;
      // Disabled: the normal picture greyed and a quarter less opaque.
      const CExtBitmap& disabled = ScrollBarSkinDataProbe::Cells(skin)[0][col.column];
      ASSERT_FALSE(disabled.IsBlank());
      // Alpha starts at full, so a read that did not report it would fail the check below. Only a
      // drop in opacity is asserted, not its exact amount.
      BYTE alpha = 255;
      const COLORREF grey = disabled.ReadPixelColor(4, 4, &alpha);
      EXPECT_EQ(GetRValue(grey), GetBValue(grey));
      EXPECT_LT(alpha, 255);
    }
    EXPECT_EQ(skin.m_markColors[1], d.dockingFrame);
  }
}

TEST_F(SkinScrollBarsModuleTest, ZoomThumbTurnsByDockBar) {
  ASSERT_TRUE(module.Loaded());
  auto pm = skintest::MakeSkin(Skin2007R1);
  // The thumb picture is 9 wide and 13 high. For sliders docked left or right it is turned to 13 x
  // 9, while the square buttons are used as they are.
  const struct {
    int skin;
    int cx, cy;
  } cases[] = {{Impl::ScrollSkinZoomTop, 9, 13},
               {Impl::ScrollSkinZoomBottom, 9, 13},
               {Impl::ScrollSkinZoomLeft, 13, 9},
               {Impl::ScrollSkinZoomRight, 13, 9}};
  for (const auto& c : cases) {
    const CSize size = ScrollBarSkinDataProbe::Cells(SkinsProbe::ScrollSkins(*pm)[c.skin])[3][Data::PartThumb].GetPixelSize();
    EXPECT_EQ(size.cx, c.cx) << c.skin;
    EXPECT_EQ(size.cy, c.cy) << c.skin;
    // The buttons never turn.
    EXPECT_EQ(ScrollBarSkinDataProbe::Cells(SkinsProbe::ScrollSkins(*pm)[c.skin])[3][Data::PartLineUp].GetPixelSize().cx, 13);
  }
}

TEST_F(SkinScrollBarsModuleTest, BarLoadersFillTheirCells) {
  ASSERT_TRUE(module.Loaded());
  for (int set : {Skin2007R1, Skin2007Obsidian, Skin2010R1, Skin2010Black}) {
    SCOPED_TRACE(SkinSetOf(set).name);
    const SkinSetData& d = SkinSetOf(set);
    auto pm = skintest::MakeSkin(set);
    const bool plain = d.is2010;
    for (int k = 0; k < 4; ++k) {
      const SkinBarPictures& p = d.bars[k];
      // The index arithmetic relies on the four skins following one another in the same order as
      // the pictures: primary horizontal, primary vertical, alternate horizontal, alternate
      // vertical. Even values of k are therefore the horizontal bars.
      const Skin& skin = SkinsProbe::ScrollSkins(*pm)[Impl::ScrollSkinPrimaryH + k];
      const bool horizontal = k % 2 == 0;
      // {state, frame} of the buttons and of the thumb; -1: blank.
      const int buttons[5] = {-1, plain ? 0 : -1, plain ? 0 : 1, plain ? 1 : 2, plain ? 2 : 3};
      // Buttons and thumb share one strip. In 2007 skins frame 0 is not used for either: the idle
      // button stays blank so that the bar's colour shows, and the thumb starts at frame 1. In
      // 2010 skins states 1 and 2 share frame 0, then come 1 and 2. Entry 0 is not read.
      const int thumb[5] = {-2, plain ? 0 : 1, plain ? 0 : 1, plain ? 1 : 2, plain ? 2 : 3};
      for (int s = 1; s < 5; ++s) {
        for (int column : {Data::PartLineUp, Data::PartLineDown}) {
          if (buttons[s] < 0) {
            EXPECT_TRUE(ScrollBarSkinDataProbe::Cells(skin)[s][column].IsBlank()) << s;
          } else {
            EXPECT_EQ(ColorText(Centre(ScrollBarSkinDataProbe::Cells(skin)[s][column])),
                      ColorText(Cell(p.buttons, buttons[s])))
                << s;
            EXPECT_EQ(ScrollBarSkinDataProbe::Margins(skin)[s][column].left, 3);
          }
        }
        EXPECT_EQ(ColorText(Centre(ScrollBarSkinDataProbe::Cells(skin)[s][Data::PartThumb])),
                  ColorText(Cell(p.buttons, thumb[s])))
            << s;
      }
      // The 2007 gripper has one look, frame 0 in every filled state, while the 2010 one changes
      // with the thumb. State 2 is left blank in both, so the lookup falls back to state 1 there.
      const int gripperFrames[5] = {-1, 0, -1, plain ? 1 : 0, plain ? 2 : 0};
      for (int s : {1, 3, 4})
        EXPECT_EQ(ColorText(Centre(ScrollBarSkinDataProbe::Cells(skin)[s][Data::PartGripper])),
                  ColorText(Cell(p.gripper, gripperFrames[s])));
      EXPECT_TRUE(ScrollBarSkinDataProbe::Cells(skin)[2][Data::PartGripper].IsBlank());
      // Arrows: enabled in state 1, disabled in state 0; turned for horizontal bars.
      EXPECT_EQ(ColorText(Centre(ScrollBarSkinDataProbe::Cells(skin)[1][Data::PartLineUpArrow])),
                ColorText(Cell(p.arrows[0], 0)));
      // The four arrow pictures run up enabled, up disabled, down enabled, down disabled. The
      // disabled ones sit in state 0, below the enabled ones, so a hot or pressed arrow that falls
      // back reaches the enabled picture first.
      EXPECT_EQ(ColorText(Centre(ScrollBarSkinDataProbe::Cells(skin)[0][Data::PartLineUpArrow])),
                ColorText(Cell(p.arrows[1], 0)));
      EXPECT_EQ(ColorText(Centre(ScrollBarSkinDataProbe::Cells(skin)[1][Data::PartLineDownArrow])),
                ColorText(Cell(p.arrows[2], 0)));
      EXPECT_EQ(ColorText(Centre(ScrollBarSkinDataProbe::Cells(skin)[0][Data::PartLineDownArrow])),
                ColorText(Cell(p.arrows[3], 0)));
      // The arrow is 7 wide and 5 high on a vertical bar and turned on a horizontal one, so its
      // width alone shows the turn. The background's width, 20 or 15, shows the same for the
      // track.
      EXPECT_EQ(ScrollBarSkinDataProbe::Cells(skin)[1][Data::PartLineUpArrow].GetPixelSize().cx, horizontal ? 5 : 7);
      EXPECT_EQ(skin.m_background.GetPixelSize().cx, horizontal ? 20 : 15);
      EXPECT_EQ(ColorText(Centre(ScrollBarSkinDataProbe::Cells(skin)[4][Data::PartPageUp])),
                ColorText(Cell(p.pressedPage, 0)));
      EXPECT_EQ(ScrollBarSkinDataProbe::Colors(skin)[4][Data::PartPageDown], d.controlFrame);
      EXPECT_EQ(ScrollBarSkinDataProbe::Colors(skin)[1][Data::PartTrack], d.gutterEdge[1]);
    }
  }
}

TEST_F(SkinScrollBarsModuleTest, CellsBeyondTheStripStayBlank) {
  ASSERT_TRUE(module.Loaded());
  const SkinBarPictures& p = SkinSetOf(Skin2007R1).bars[1];
  Skin skin;
  // Frames of 30 rows in a strip of 68: frames 1 and 2 reach outside it.
  skin.LoadBarSkin(p.buttons, 30, p.gripper, RECT{3, 3, 3, 3}, kColorNone, kColorNone, p.arrows[0], p.arrows[1],
                   p.arrows[2], p.arrows[3], false, p.background, p.pressedPage, RECT{}, RECT{});
  // The first frame in use fits and is kept. A frame that does not fit leaves its cell blank
  // instead of being cut short, which is what allows the lookup to replace it.
  EXPECT_FALSE(ScrollBarSkinDataProbe::Cells(skin)[1][Data::PartThumb].IsBlank());
  EXPECT_TRUE(ScrollBarSkinDataProbe::Cells(skin)[3][Data::PartThumb].IsBlank());
  EXPECT_TRUE(ScrollBarSkinDataProbe::Cells(skin)[4][Data::PartLineUp].IsBlank());
  // The lookup then falls back to the frame that exists.
  EXPECT_EQ(Centre(skin.GetPart(4, Data::PartThumb, nullptr, nullptr)),
            Centre(ScrollBarSkinDataProbe::Cells(skin)[1][Data::PartThumb]));
  // A zoom thumb strip of two frames read as three: no frame is cut across the strip's end.
  Skin zoom;
  // This set's thumb strip holds two frames in 26 rows, but the loader called here expects three.
  // It takes 26 / 3 = 8 rows each, so the frames start at 0, 8 and 16 and the last ends at 24,
  // inside the strip.
  const SkinSetData& luna = SkinSetOf(Skin2007LunaBlue);
  zoom.LoadZoomSkin(luna.zoom[0], luna.zoom[1], luna.zoom[2], 0, 0, 0, 0, 0, false);
  EXPECT_EQ(ScrollBarSkinDataProbe::Cells(zoom)[1][Data::PartThumb].GetPixelSize().cy,
            8);  // 26 / 3 rows, wholly inside
  EXPECT_FALSE(ScrollBarSkinDataProbe::Cells(zoom)[4][Data::PartThumb].IsBlank());
}

// A vertical bar 17 x 120: buttons 17, range 0..100, page 20, position 40.
Data VerticalBar(int current, bool pressed, bool enabled = true) {
  // The scroll values stand in the order minimum, maximum, page, position, track position. The two
  // buttons leave 120 - 17 - 17 = 86 pixels of track. The current part and the pressed flag are
  // set on the finished layout, which has already placed the rectangles.
  Data data;
  SCROLLINFO info{sizeof info, SIF_ALL, 0, 100, 20, 40, 40};
  extpaint::LayoutScrollBarRecord(data, false, enabled, RECT{0, 0, 17, 120}, info, 17, 10);
  data.m_nCurrentPart = current;
  data.m_bPressed = pressed;
  return data;
}

TEST_F(SkinScrollBarsModuleTest, SkinnedBarDrawsEachPartsCell) {
  ASSERT_TRUE(module.Loaded());
  auto pm = skintest::MakeSkin(Skin2007R1);
  const SkinBarPictures& p = SkinSetOf(Skin2007R1).bars[1];
  Skin& skin = *pm->GetScrollBarSkinData(false, nullptr, 0, true);
  // The address is compared, not the content: the manager must hand out its own primary vertical
  // skin, the one whose pictures are read below.
  ASSERT_EQ(&skin, &SkinsProbe::ScrollSkins(*pm)[Impl::ScrollSkinPrimaryV]);
  // With no current part the bar is idle, state 1, where a 2007 button is blank. Any current part
  // lifts the others to state 2, button frame 1. The part itself goes to state 3, frame 2, or when
  // pressed to state 4, frame 3. The thumb keeps frame 1 in states 1 and 2.
  const struct {
    int current;
    bool pressed;
    int upFrame, thumbFrame;  // -1: no button picture (the cell colour shows)
  } cases[] = {{Data::PartNone, false, -1, 1},
               {Data::PartPageDown, false, 1, 1},
               {Data::PartLineUp, false, 2, 1},
               {Data::PartLineUp, true, 3, 1},
               {Data::PartThumb, false, 1, 2},
               {Data::PartThumb, true, 1, 3}};
  for (const auto& c : cases) {
    Data data = VerticalBar(c.current, c.pressed);
    ctltest::Canvas canvas(17, 120, RGB(0, 0, 0));
    data.PaintSkinned(*canvas.dc(), pm.get(), skin, 255);
    const RECT& up = data.m_rcButtonUp;
    const RECT& thumb = data.m_rcThumb;
    // The gripper check below needs a thumb longer than 11 rows, so a layout that made it shorter
    // is reported here and not as a wrong colour.
    ASSERT_GT(thumb.bottom - thumb.top, 11);
    // A blank button lets the cell colour through, the second gutter edge colour. The sample lies
    // one pixel inside the corner, within the 3-pixel border, so a drawn button shows its top left
    // part there.
    const COLORREF upEdge =
        c.upFrame < 0 ? SkinSetOf(Skin2007R1).gutterEdge[1] : Cell(p.buttons, c.upFrame, skintest::PartTopLeft);
    EXPECT_EQ(ColorText(canvas.At(up.left + 1, up.top + 1)), ColorText(upEdge)) << c.current << c.pressed;
    // The arrow stands centred at natural size.
    EXPECT_EQ(ColorText(canvas.At(8, up.top + 8)), ColorText(Cell(p.arrows[0], 0)));
    EXPECT_EQ(ColorText(canvas.At(8, thumb.top + 1)), ColorText(Cell(p.buttons, c.thumbFrame, skintest::PartTop)))
        << c.current << c.pressed;
    // The gripper (7 rows) fits a thumb longer than 11 rows: centred on it in every state (the
    // bar-hovered row has none of its own and falls back to the normal one).
    EXPECT_EQ(ColorText(canvas.At(8, (thumb.top + thumb.bottom) / 2)), ColorText(Cell(p.gripper, 0)));
  }
  // Disabled: no thumb, the disabled arrows.
  Data data = VerticalBar(Data::PartNone, false, false);
  ctltest::Canvas canvas(17, 120, RGB(0, 0, 0));
  data.PaintSkinned(*canvas.dc(), pm.get(), skin, 255);
  // The upper button spans rows 0 to 16 and the lower one 103 to 119, so their arrows are centred
  // on rows 8 and 111.
  EXPECT_EQ(ColorText(canvas.At(8, 8)), ColorText(Cell(p.arrows[1], 0)));
  EXPECT_EQ(ColorText(canvas.At(8, 120 - 9)), ColorText(Cell(p.arrows[3], 0)));
  canvas.Save(L"skins/scrollbar-disabled");
  // The part a disabled bar holds as current takes the hot row, whose arrow falls back to the
  // normal one; the other arrow stays disabled.
  Data held = VerticalBar(Data::PartLineUp, false, false);
  ctltest::Canvas heldCanvas(17, 120, RGB(0, 0, 0));
  held.PaintSkinned(*heldCanvas.dc(), pm.get(), skin, 255);
  EXPECT_EQ(ColorText(heldCanvas.At(8, 8)), ColorText(Cell(p.arrows[0], 0)));
  EXPECT_EQ(ColorText(heldCanvas.At(8, 120 - 9)), ColorText(Cell(p.arrows[3], 0)));
}

TEST_F(SkinScrollBarsModuleTest, AlternateBarsInsetTheirButtons) {
  ASSERT_TRUE(module.Loaded());
  auto pm = skintest::MakeSkin(Skin2010R1);
  Skin& skin = *pm->GetScrollBarSkinData(false, nullptr, 0, false);
  ASSERT_EQ(&skin, &SkinsProbe::ScrollSkins(*pm)[Impl::ScrollSkinAlternateV]);
  Data data = VerticalBar(Data::PartLineUp, false);
  ctltest::Canvas canvas(17, 120, RGB(0, 0, 0));
  data.PaintSkinned(*canvas.dc(), pm.get(), skin, 255);
  // The alternate vertical bar is the fourth picture set. The current line-up button is in the hot
  // state 3, which in a 2010 skin is frame 1.
  const UINT buttons = SkinSetOf(Skin2010R1).bars[3].buttons;
  // Inset by one pixel left, top and right: the button's corner starts at (1, 1).
  EXPECT_EQ(ColorText(canvas.At(1, 1)), ColorText(Cell(buttons, 1, skintest::PartTopLeft)));
  EXPECT_NE(canvas.At(0, 0), Cell(buttons, 1, skintest::PartTopLeft));
  // The bar's columns run from 0 to 16, so a button inset by one on the right ends at column 15.
  EXPECT_EQ(ColorText(canvas.At(15, 1)), ColorText(Cell(buttons, 1, skintest::PartTopRight)));
}

TEST_F(SkinScrollBarsModuleTest, SkinSelectionAndZoomMeasures) {
  ASSERT_TRUE(module.Loaded());
  auto pm = skintest::MakeSkin(Skin2010Silver);
  CExtZoomScrollBar zoom;
  // A position from 0 to 3 decides alone, whatever the horizontal flag says: position 2 gives the
  // left skin although the flag is true. Any other position goes by the flag, so 7 with true gives
  // the top skin and -1 with false the left one.
  const struct {
    int position;
    bool horizontal;
    int skin;
  } cases[] = {{0, false, Impl::ScrollSkinZoomTop},   {1, true, Impl::ScrollSkinZoomBottom},
               {2, true, Impl::ScrollSkinZoomLeft},   {3, true, Impl::ScrollSkinZoomRight},
               {7, true, Impl::ScrollSkinZoomTop},    {-1, false, Impl::ScrollSkinZoomLeft}};
  for (const auto& c : cases) {
    zoom.position = c.position;
    EXPECT_EQ(pm->GetScrollBarSkinData(c.horizontal, &zoom, 0, true), &SkinsProbe::ScrollSkins(*pm)[c.skin]) << c.position;
  }
  EXPECT_EQ(pm->GetScrollBarSkinData(true, nullptr, 0, true), &SkinsProbe::ScrollSkins(*pm)[Impl::ScrollSkinPrimaryH]);
  EXPECT_EQ(pm->GetScrollBarSkinData(true, nullptr, 0, false), &SkinsProbe::ScrollSkins(*pm)[Impl::ScrollSkinAlternateH]);

  int v[6] = {-1, -1, -1, -1, -1, -1};
  ASSERT_TRUE(pm->MeasureSkinnedScrollBar(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &zoom, 0));
  // The first two measures are two pixels larger than the 13-pixel button pictures. The last two,
  // 9 and 13, are the thumb's size before any turn.
  const int expected[6] = {13 + 2, 13 + 2, 13, 13, 9, 13};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(v[i], expected[i]) << i;
  // A call fails when no zoom bar is given, and also when there is a zoom bar but no output to
  // fill.
  EXPECT_FALSE(pm->MeasureSkinnedScrollBar(&v[0], nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0));
  EXPECT_FALSE(pm->MeasureSkinnedScrollBar(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &zoom, 0));

  // Studio 2010 keeps no scroll-bar pictures: its bars take the drawn look.
  CExtPaintManagerStudio2010 studio;
  EXPECT_EQ(studio.GetScrollBarSkinData(true, nullptr, 0, true), nullptr);
  EXPECT_EQ(studio.GetScrollBarSkinData(false, &zoom, 0, true), nullptr);

  // A monochrome face: no skin, no measures.
  holder.m_facts.sysColors[COLOR_BTNFACE] = RGB(255, 255, 255);
  // This skin was made under a coloured face and still holds its pictures. That it refuses now
  // shows that the face is checked at each call and not once when the skin is built.
  EXPECT_EQ(pm->GetScrollBarSkinData(true, nullptr, 0, true), nullptr);
  EXPECT_FALSE(pm->MeasureSkinnedScrollBar(&v[0], nullptr, nullptr, nullptr, nullptr, nullptr, &zoom, 0));
}

TEST_F(SkinScrollBarsTest, WithoutTheModuleZoomMeasuresFail) {
  auto pm = skintest::MakeSkin(Skin2007R1);
  CExtZoomScrollBar zoom;
  int height = -1, thumb = -1;
  EXPECT_FALSE(pm->MeasureSkinnedScrollBar(&height, nullptr, nullptr, nullptr, nullptr, nullptr, &zoom, 0));
  // A failed measure must leave the output as it was, so that a caller's own default survives.
  EXPECT_EQ(height, -1);
  EXPECT_FALSE(pm->MeasureSkinnedScrollBar(nullptr, nullptr, nullptr, nullptr, &thumb, nullptr, &zoom, 0));
}

// ---- The drawn zoom slider ----

TEST(ShadedRing, ColourByAngleFollowsTheFormula) {
  const COLORREF a = RGB(200, 100, 0), b = RGB(0, 50, 250);
  // Weight of A at four angles: d = (cos(-atan2(dy, dx) - 2.356) + 1) / 2, folded into [-pi, pi].
  auto reference = [&](int dx, int dy) {
    double c = -std::atan2(double(dy), double(dx)) - 2.356;
    const double pi = std::acos(-1.0);
    // The constant is slightly more than 2 pi, 6.283, so the fold shifts the shade a little
    // instead of leaving the cosine unchanged. A reference with the exact value could differ by a
    // step from the painter.
    if (c < -pi) c += 6.293;
    else if (c > pi) c = 6.293 - c;
    const double d = (std::cos(c) + 1) / 2;
    // The blend truncates towards zero instead of rounding, so even a weight just under 1 loses
    // one step: 199.99 becomes 199.
    auto ch = [d](int x, int y) { return int((1 - d) * y + d * x); };
    return RGB(ch(GetRValue(a), GetRValue(b)), ch(GetGValue(a), GetGValue(b)), ch(GetBValue(a), GetBValue(b)));
  };
  // The points cover the four axes, three diagonals and one uneven slope. (-5, 0) and (-3, 4) have
  // angles large enough to need the fold.
  const struct {
    int dx, dy;
  } points[] = {{-5, -5}, {5, 5}, {0, -5}, {5, 0}, {-5, 0}, {0, 5}, {5, -5}, {-3, 4}};
  for (const auto& p : points)
    EXPECT_EQ(ColorText(scrollskinprobe::ShadedRingColor(p.dx, p.dy, a, b)), ColorText(reference(p.dx, p.dy)))
        << p.dx << "," << p.dy;
  // Top-left: A (the constant 2.356 stops short of 3 pi / 4, so truncation may take one off).
  const COLORREF tl = scrollskinprobe::ShadedRingColor(-5, -5, a, b);
  EXPECT_LE(std::abs(int(GetRValue(tl)) - 200), 1);
  EXPECT_LE(GetBValue(tl), 1);
  // Bottom-right: c = -3.141 stays inside [-pi, pi]; the weight of A is near 0.
  const COLORREF br = scrollskinprobe::ShadedRingColor(5, 5, a, b);
  EXPECT_LE(std::abs(int(GetBValue(br)) - 250), 1);
  EXPECT_LE(GetRValue(br), 1);

  ctltest::Canvas canvas(21, 21, RGB(9, 9, 9));
  // A ring of radius 8 around (10, 10) meets the axes at columns and rows 2 and 18, and each of
  // those pixels takes the colour for its own offset. The centre keeps the canvas colour, so the
  // ring is an outline and not a disc.
  scrollskinprobe::DrawShadedRing(canvas.dc()->GetSafeHdc(), 10, 10, 8, a, b);
  EXPECT_EQ(canvas.At(10, 2), scrollskinprobe::ShadedRingColor(0, -8, a, b));
  EXPECT_EQ(canvas.At(18, 10), scrollskinprobe::ShadedRingColor(8, 0, a, b));
  EXPECT_EQ(canvas.At(2, 10), scrollskinprobe::ShadedRingColor(-8, 0, a, b));
  EXPECT_EQ(canvas.At(10, 10), RGB(9, 9, 9));
}

TEST_F(SkinScrollBarsTest, DrawnZoomSliderHasRoundButtonsAndACentreMark) {
  ASSERT_TRUE(holder.ReplaceManager(new CExtPaintManagerOffice2003));
  CExtPaintManager* pm = holder.CurrentManager();
  CExtZoomScrollBar zoom;
  const struct {
    bool enabled;
    int current;
  } cases[] = {{true, Data::PartNone}, {true, Data::PartLineDown}, {false, Data::PartNone}};
  for (const auto& c : cases) {
    Data data;
    // The position is halfway through the range from 0 to 200, which keeps the thumb away from the
    // buttons at both ends where the samples are taken.
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 200, 0, 100, 100};
    extpaint::LayoutScrollBarRecord(data, true, c.enabled, RECT{0, 0, 120, 16}, info, 16, 12, true);
    data.m_pBar = &zoom;
    data.m_nCurrentPart = c.current;
    ctltest::Canvas canvas(120, 16, RGB(1, 2, 3));
    pm->DrawScrollBar(*canvas.dc(), data);
    // An enabled button draws its sign in the button text colour, a disabled one in the manager's
    // colour 1017. Being current, as line-down is in the second case, does not change the sign.
    const COLORREF mark = c.enabled ? CExtPaintManager::SysColor(COLOR_BTNTEXT) : pm->LookupColor(1017, nullptr, 0);
    // Line-down: a plus; line-up: a minus, at the centre of each 16-pixel circle.
    const int downX = data.m_rcButtonDown.left + 8, upX = data.m_rcButtonUp.left + 8;
    EXPECT_EQ(ColorText(canvas.At(downX, 8)), ColorText(mark));
    // Three pixels above the centre lies the upright arm of the plus. The same spot in the other
    // button must not have the sign's colour, which is what tells a minus from a plus.
    EXPECT_EQ(ColorText(canvas.At(downX, 8 - 3)), ColorText(mark));
    EXPECT_EQ(ColorText(canvas.At(upX + 3, 8)), ColorText(mark));
    EXPECT_NE(canvas.At(upX, 8 - 3), mark);
    // The ring's top pixel: system colour 20 shading into 21 at the top.
    EXPECT_EQ(canvas.At(downX, 0), scrollskinprobe::ShadedRingColor(0, -8, CExtPaintManager::SysColor(COLOR_BTNHIGHLIGHT),
                                                                    CExtPaintManager::SysColor(COLOR_3DDKSHADOW)));
    // The bar's corner outside the circles shows the background (colour 1000).
    EXPECT_EQ(ColorText(canvas.At(0, 0)), ColorText(pm->LookupColor(1000, nullptr, 0)));
    canvas.Save(L"skins/zoom-drawn-" + std::to_wstring(&c - cases));
  }
}

// One pixel thick, every circle has no diameter left, but its outer ring of radius 0 still
// marks the button's centre: 16-pixel buttons on a 120-pixel bar centre at 8 and 112.
TEST_F(SkinScrollBarsTest, DrawnZoomButtonsOnePixelThickKeepTheirRingsCentre) {
  ASSERT_TRUE(holder.ReplaceManager(new CExtPaintManagerOffice2003));
  CExtPaintManager* pm = holder.CurrentManager();
  CExtZoomScrollBar zoom;
  // At offset (0, 0) the angle is 0, so the weight of the first colour is (cos(-2.356) + 1) / 2,
  // about 0.15. The ring's single pixel is therefore mostly the dark shadow colour.
  const COLORREF ring = scrollskinprobe::ShadedRingColor(0, 0, CExtPaintManager::SysColor(COLOR_BTNHIGHLIGHT),
                                                         CExtPaintManager::SysColor(COLOR_3DDKSHADOW));
  // If the ring had the same colour as the bar's background, the checks below would pass without
  // any ring being drawn.
  ASSERT_NE(ring, pm->LookupColor(1000, nullptr, 0));
  const struct {
    bool horizontal;
    // The up button covers pixels 0 to 15 and the down button 104 to 119, and their centres are
    // taken 8 pixels in. The other coordinate is 0, the single row or column the bar has.
    POINT up, down;
  } cases[] = {{true, {8, 0}, {112, 0}}, {false, {0, 8}, {0, 112}}};
  for (const auto& c : cases) {
    Data data;
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 200, 0, 0, 0};
    const RECT bar = c.horizontal ? RECT{0, 0, 120, 1} : RECT{0, 0, 1, 120};
    extpaint::LayoutScrollBarRecord(data, c.horizontal, true, bar, info, 16, 12, true);
    data.m_pBar = &zoom;
    ctltest::Canvas canvas(bar.right, bar.bottom, RGB(1, 2, 3));
    pm->DrawScrollBar(*canvas.dc(), data);
    const std::string where = c.horizontal ? "horizontal" : "vertical";
    EXPECT_EQ(ColorText(canvas.At(c.up.x, c.up.y)), ColorText(ring)) << where;
    EXPECT_EQ(ColorText(canvas.At(c.down.x, c.down.y)), ColorText(ring)) << where;
  }
}

TEST_F(SkinScrollBarsTest, DrawnZoomCentreTickStaysWhenTheButtonsMeet) {
  ASSERT_TRUE(holder.ReplaceManager(new CExtPaintManagerOffice2003));
  CExtPaintManager* pm = holder.CurrentManager();
  CExtZoomScrollBar zoom;
  const COLORREF dark = CExtPaintManager::SysColor(COLOR_BTNSHADOW);
  const COLORREF light = CExtPaintManager::SysColor(COLOR_BTNHIGHLIGHT);
  // A bar 120 pixels long and 16 thick, thumb at the start; 70-pixel buttons meet in the middle
  // and leave a track of no length. Dark tick pixel, then its light copy one pixel down-right.
  const struct {
    bool horizontal;
    int button;
    POINT dark, light;
  } cases[] = {
      {true, 16, {60, 5}, {61, 5}},
      {true, 70, {60, 5}, {61, 5}},
      {false, 16, {6, 61}, {7, 62}},
      {false, 70, {6, 61}, {7, 62}},
  };
  for (const auto& c : cases) {
    Data data;
    // Position 0 keeps the thumb at the start of the bar, away from the tick at the middle.
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 200, 0, 0, 0};
    const RECT bar = c.horizontal ? RECT{0, 0, 120, 16} : RECT{0, 0, 16, 120};
    extpaint::LayoutScrollBarRecord(data, c.horizontal, true, bar, info, c.button, 12, true);
    data.m_pBar = &zoom;
    ctltest::Canvas canvas(bar.right, bar.bottom, RGB(1, 2, 3));
    pm->DrawScrollBar(*canvas.dc(), data);
    const std::string where = (c.horizontal ? "horizontal " : "vertical ") + std::to_string(c.button);
    // Both button sizes expect the same pixels. With 16-pixel buttons the track runs from 16 to
    // 104 and its middle is 60; two 70-pixel buttons would need 140 of the 120 pixels, and the
    // tick must still be drawn at that place.
    EXPECT_EQ(ColorText(canvas.At(c.dark.x, c.dark.y)), ColorText(dark)) << where;
    EXPECT_EQ(ColorText(canvas.At(c.light.x, c.light.y)), ColorText(light)) << where;
  }
}

}  // namespace
