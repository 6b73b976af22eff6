// Frame skinning of the skins: border and caption geometry for every hit-test code (sizable
// or not, zoomed with and without composition, right to left), the caption layout, the window
// region, and the frame, caption buttons and glyph cells drawn from the test skin module; and
// what a skin without pictures still draws.
#include <gtest/gtest.h>

#include "canvas.h"
#include "skin_test_support.h"
#include "toolkit/foundation/cmd_icon.h"

namespace {

using namespace extpaint;
using ctltest::ColorText;
using Impl = CExtPaintManagerOffice2007_Impl;
// Every test reaches the one global holder through this reference, so facts set in one test body
// would reach the next if the fixture did not clear them.
auto& holder = g_PaintManagerHolder;

// Rectangles are compared as text so that a failed expectation prints all four edges, which a RECT
// alone would not do.
std::string Text(const RECT& r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
         std::to_string(r.bottom) + ")";
}
// The same check serves plain rectangles and the border and inset records, whose four fields are
// widths and not coordinates.
#define EXPECT_RECT(actual, l, t, r, b) EXPECT_EQ(Text(actual), Text(RECT{l, t, r, b}))

// A hidden top-level frame 300 x 200 whose WM_GETMINMAXINFO answer a test sets.
class Frame : public CWnd {
 public:
  // The place (50, 60) matters to the screen-coordinate check. ADD_FAILURE does not stop the test,
  // so a test that must not go on without a window asserts the handle itself.
  Frame(DWORD style, DWORD exStyle = 0) {
    if (!CreateEx(exStyle, AfxRegisterWndClass(0), L"Frame", style, 50, 60, 300, 200, nullptr, nullptr))
      ADD_FAILURE() << "no frame window: error " << ::GetLastError();
  }
  // The window goes while this class is still whole, so its last messages still reach the
  // WindowProc below.
  ~Frame() override { DestroyWindow(); }
  bool fixedSize = false;   // the tracking sizes leave no room
  bool answerNonZero = false;
  // Both flags are still false while the constructor creates the window, so creation gets the
  // ordinary answer. They take effect only once a test sets them.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_GETMINMAXINFO && (fixedSize || answerNonZero)) {
      auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
      // Only the maximum is changed. With maximum equal to minimum on both axes there is no range
      // left to size in.
      if (fixedSize) info->ptMaxTrackSize = info->ptMinTrackSize;
      // The return value is independent of the record: with both flags set the sizes leave no room
      // and yet the answer is 1.
      return answerNonZero ? 1 : 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

constexpr DWORD kFrameStyle = WS_OVERLAPPEDWINDOW;

class FrameSkinTest : public ::testing::Test {
 protected:
  // Old facts go first, then composition and DPI are pinned, because the pixel numbers in the
  // tests hold only for 96 DPI and would otherwise follow the machine's settings.
  void SetUp() override {
    holder.m_facts.Clear();
    holder.m_facts.composition = false;
    holder.m_facts.dpiX = holder.m_facts.dpiY = 96;
  }
  // Also drops what a test body set itself, such as composition switched on or a replaced system
  // colour.
  void TearDown() override { holder.m_facts.Clear(); }
  // The size of 16 enters the expected numbers: an icon box starting at x = 3 ends at 19.
  CExtCmdIcon Icon16() {
    CExtCmdIcon icon;
    CExtBitmap bmp;
    bmp.CreateSolid(RGB(0, 128, 0), SIZE{16, 16}, 0xFF, false);
    icon.SetNormalBitmap(bmp);
    return icon;
  }
};

TEST_F(FrameSkinTest, ElementRectanglesOfEveryHitTestCode) {
  auto pm = skintest::MakeSkin(Skin2007R1);
  Frame frame(kFrameStyle);
  ASSERT_TRUE(frame.GetSafeHwnd());
  CExtCmdIcon icon = Icon16();
  // The numbers follow from borders of 3, 4, 3 and 2 and a caption of 26 on a 300 x 200 window:
  // the caption runs from 4 to 4 + 26 = 30, the right strip starts at 300 - 3 = 297 and the bottom
  // one at 200 - 2 = 198. Codes that are no part of the border or caption band give an empty
  // rectangle.
  const struct {
    UINT code;
    RECT expected;
  } cases[] = {
      {HTCAPTION, {3, 4, 297, 30}},     {HTSYSMENU, {3, 4, 21, 34}},     {HTLEFT, {0, 4, 3, 198}},
      {HTRIGHT, {297, 4, 300, 198}},    {HTTOP, {3, 0, 297, 4}},         {HTBOTTOM, {3, 198, 297, 200}},
      {HTTOPLEFT, {0, 0, 3, 4}},        {HTTOPRIGHT, {297, 0, 300, 4}},  {HTBOTTOMLEFT, {0, 198, 3, 200}},
      {HTBOTTOMRIGHT, {297, 198, 300, 200}}, {HTCLIENT, {}}, {HTMINBUTTON, {}}, {HTCLOSE, {}}, {18, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Text(pm->FrameSkinGetElementRect(c.code, false, true, true, &icon, &frame, nullptr, 0)), Text(c.expected))
        << c.code;
  // Screen coordinates: the window's place on the screen.
  EXPECT_RECT(pm->FrameSkinGetElementRect(HTCAPTION, true, true, true, &icon, &frame, nullptr, 0), 53, 64, 347, 90);
  // No icon: a system-menu box of no width.
  EXPECT_RECT(pm->FrameSkinGetElementRect(HTSYSMENU, false, true, true, nullptr, &frame, nullptr, 0), 3, 4, 3, 34);
  RECT borders{}, insets{};
  // The return value is the caption height alone. The top inset adds the border to it: 4 + 26 =
  // 30, while the other three insets equal the borders.
  EXPECT_EQ(pm->FrameSkinGetBorderRects(&borders, &insets, &frame, 0), 26);
  EXPECT_RECT(borders, 3, 4, 3, 2);
  EXPECT_RECT(insets, 3, 30, 3, 2);
  EXPECT_EQ(pm->FrameSkinGetCaptionHeight(false, &frame, 0), 26);
}

TEST_F(FrameSkinTest, SizableFlagsFromTheMinMaxAnswer) {
  auto pm = skintest::MakeSkin(Skin2010R1);
  Frame frame(kFrameStyle);
  // The tracking sizes leave no room: neither direction sizes.
  frame.fixedSize = true;
  // With no sizing the side and top strips fall to the caption, which grows from (3, 4, 297, 30)
  // to the full width and up to y = 0.
  EXPECT_RECT(pm->FrameSkinGetElementRect(HTCAPTION, false, false, false, nullptr, &frame, nullptr, 0), 0, 0, 300, 30);
  EXPECT_RECT(pm->FrameSkinGetElementRect(HTLEFT, false, false, false, nullptr, &frame, nullptr, 0), 0, 0, 0, 0);
  // Both flags passed true: no question asked.
  EXPECT_RECT(pm->FrameSkinGetElementRect(HTLEFT, false, true, true, nullptr, &frame, nullptr, 0), 0, 4, 3, 198);
  // A non-zero answer keeps the flags passed.
  frame.answerNonZero = true;
  // The frame still reports no room, so a caption that keeps its 3-pixel side strips shows that
  // the passed pair, wide but not tall, was used.
  EXPECT_RECT(pm->FrameSkinGetElementRect(HTCAPTION, false, true, false, nullptr, &frame, nullptr, 0), 3, 0, 297, 30);
  // Without vertical sizing there are no corners to leave free, so the left strip runs the full
  // height, 0 to 200 instead of 4 to 198.
  EXPECT_RECT(pm->FrameSkinGetElementRect(HTLEFT, false, true, false, nullptr, &frame, nullptr, 0), 0, 0, 3, 200);
  EXPECT_RECT(pm->FrameSkinGetElementRect(HTTOP, false, true, false, nullptr, &frame, nullptr, 0), 0, 0, 0, 0);
  // A given record is read instead of asking: wide but not tall.
  MINMAXINFO info{};
  // The range is 800 - 100 = 700 across and 0 down. Both flags are passed false below, so a right
  // strip can come only from this record.
  info.ptMinTrackSize = POINT{100, 100};
  info.ptMaxTrackSize = POINT{800, 100};
  // A corner needs both directions, so it is empty although the right edge sizes.
  EXPECT_RECT(pm->FrameSkinGetElementRect(HTBOTTOMRIGHT, false, false, false, nullptr, &frame, &info, 0), 0, 0, 0, 0);
  EXPECT_RECT(pm->FrameSkinGetElementRect(HTRIGHT, false, false, false, nullptr, &frame, &info, 0), 297, 0, 300, 200);
  // Without a thick frame the flags passed count.
  Frame fixed(WS_POPUP | WS_CAPTION | WS_SYSMENU);
  // This frame lacks WS_THICKFRAME. The passed pair is the reverse of the one above, not wide but
  // tall, so the left strip is empty and the top one spans 0 to 300 with no corners taken off.
  EXPECT_RECT(pm->FrameSkinGetElementRect(HTLEFT, false, false, true, nullptr, &fixed, nullptr, 0), 0, 0, 0, 0);
  EXPECT_RECT(pm->FrameSkinGetElementRect(HTTOP, false, false, true, nullptr, &fixed, nullptr, 0), 0, 0, 300, 4);
}

TEST_F(FrameSkinTest, ZoomedFramesLoseTheirBordersWithoutComposition) {
  auto pm = skintest::MakeSkin(Skin2007LunaBlue);
  Frame frame(kFrameStyle | WS_MAXIMIZE);
  ASSERT_TRUE(::IsZoomed(frame.GetSafeHwnd()));
  RECT w{};
  // A maximized window's size depends on the screen, so the expected width is measured and not
  // written as a number.
  frame.GetWindowRect(&w);
  const int cx = w.right - w.left;
  RECT borders{}, insets{};
  pm->FrameSkinGetBorderRects(&borders, &insets, &frame, 0);
  EXPECT_RECT(borders, 0, 0, 0, 0);
  // Only the caption height of 26 is left, as the top border no longer adds its 4.
  EXPECT_RECT(insets, 0, 26, 0, 0);
  // The caption band stands above the screen edge by the frame's top margin.
  EXPECT_RECT(pm->FrameSkinGetElementRect(HTCAPTION, false, true, true, nullptr, &frame, nullptr, 0), 0, -4, cx, 22);
  for (UINT code : {HTLEFT, HTTOP, HTBOTTOMRIGHT})
    EXPECT_RECT(pm->FrameSkinGetElementRect(code, false, true, true, nullptr, &frame, nullptr, 0), 0, 0, 0, 0);
  EXPECT_EQ(pm->FrameSkinGetRegion(&w, &frame, 0), nullptr);
  // With composition the borders stay; the zoomed caption spans the window.
  holder.m_facts.composition = true;
  // The same skin and window now answer differently, so the composition fact has to be read at the
  // call and not remembered.
  pm->FrameSkinGetBorderRects(&borders, &insets, &frame, 0);
  EXPECT_RECT(borders, 3, 4, 3, 2);
  EXPECT_RECT(pm->FrameSkinGetElementRect(HTCAPTION, false, true, true, nullptr, &frame, nullptr, 0), 0, 0, cx, 30);
  EXPECT_RECT(pm->FrameSkinGetElementRect(HTLEFT, false, true, true, nullptr, &frame, nullptr, 0), 0, 0, 0, 0);
}

struct Layout {
  RECT icon, text, help, minimize, maximize, close;
};
// The record starts zeroed, so a rectangle the layout leaves alone compares as four zeros.
Layout LayOut(Impl& pm, CWnd& frame, CExtCmdIcon* icon) {
  Layout l{};
  pm.FrameSkinLayoutCaption(icon, false, false, &l.icon, &l.text, &l.help, &l.minimize, &l.maximize, &l.close, &frame,
                            nullptr, 0);
  return l;
}

TEST_F(FrameSkinTest, CaptionLayout) {
  auto pm = skintest::MakeSkin(Skin2007R1);
  CExtCmdIcon icon = Icon16();
  {
    Frame frame(kFrameStyle);
    const Layout l = LayOut(*pm, frame, &icon);
    // Buttons are 24 x 23 and placed from the right: close ends at 296, one pixel inside the
    // border at 297, and each further one starts 24 to the left, at 248 and 224.
    EXPECT_RECT(l.close, 272, 4, 296, 27);
    EXPECT_RECT(l.maximize, 248, 4, 272, 27);
    EXPECT_RECT(l.minimize, 224, 4, 248, 27);
    EXPECT_RECT(l.help, 0, 0, 0, 0);
    // The icon is centred in the band from 4 to 30: (26 - 16) / 2 = 5, so its top is 4 + 5 = 9.
    // The text keeps 4 pixels from both neighbours, 19 + 4 = 23 and 224 - 4 = 220.
    EXPECT_RECT(l.icon, 3, 9, 19, 25);
    EXPECT_RECT(l.text, 23, 4, 220, 30);
    // Without an icon the text starts 4 pixels in.
    EXPECT_EQ(LayOut(*pm, frame, nullptr).text.left, 7);
  }
  {
    Frame frame(WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_CONTEXTHELP);
    const Layout l = LayOut(*pm, frame, nullptr);
    EXPECT_RECT(l.close, 272, 4, 296, 27);
    // With no minimize or maximize box, help takes the place beside close, and the text ends 4
    // pixels before it, at 248 - 4 = 244.
    EXPECT_RECT(l.help, 248, 4, 272, 27);
    EXPECT_RECT(l.maximize, 0, 0, 0, 0);
    EXPECT_RECT(l.text, 7, 4, 244, 30);
  }
  {
    // No system menu: no buttons, the text 4 pixels in from both ends.
    Frame frame(WS_POPUP | WS_CAPTION | WS_THICKFRAME);
    // An icon is passed on purpose: it is dropped along with the system menu, and the text starts
    // at 3 + 4 = 7 as if none had been given.
    const Layout l = LayOut(*pm, frame, &icon);
    EXPECT_RECT(l.close, 0, 0, 0, 0);
    EXPECT_RECT(l.icon, 0, 0, 0, 0);
    EXPECT_RECT(l.text, 7, 4, 293, 30);
  }
  {
    // Zoomed with composition: buttons moved (-2, +5) each, two pixels apart; the icon 4 in.
    holder.m_facts.composition = true;
    // Composition is switched on before the frame is made and stays on until TearDown.
    Frame frame(kFrameStyle | WS_MAXIMIZE);
    RECT w{};
    frame.GetWindowRect(&w);
    const int cx = w.right - w.left;
    const Layout l = LayOut(*pm, frame, &icon);
    EXPECT_RECT(l.close, cx - 29, 5, cx - 5, 28);
    EXPECT_RECT(l.maximize, cx - 55, 5, cx - 31, 28);
    // The band is now 30 high from the window's top, so the centred icon starts at (30 - 16) / 2 =
    // 7.
    EXPECT_RECT(l.icon, 4, 7, 20, 23);
    EXPECT_EQ(l.text.right, l.minimize.left - 4);
  }
}

TEST_F(FrameSkinTest, RightToLeftFramesMirrorTheirCaption) {
  auto pm = skintest::MakeSkin(Skin2010Blue);
  CExtCmdIcon icon = Icon16();
  Frame frame(kFrameStyle, WS_EX_LAYOUTRTL);
  // x -> 300 - x - 1 on both edges.
  EXPECT_RECT(pm->FrameSkinGetElementRect(HTSYSMENU, false, true, true, &icon, &frame, nullptr, 0), 278, 4, 296, 34);
  const Layout l = LayOut(*pm, frame, &icon);
  EXPECT_RECT(l.close, 3, 4, 27, 27);
  EXPECT_RECT(l.icon, 280, 9, 296, 25);
  EXPECT_RECT(l.text, 79, 4, 276, 30);
  // An absent button mirrors too, and stays empty.
  EXPECT_RECT(l.help, 299, 0, 299, 0);
}

TEST_F(FrameSkinTest, WithoutPicturesTheSkinStaysOnAndDrawsNoFrame) {
  auto pm = skintest::MakeSkin(Skin2007Obsidian);
  Frame frame(kFrameStyle);
  EXPECT_TRUE(pm->FrameSkinIsOn(&frame, 0));
  EXPECT_FALSE(pm->FrameSkinIsOn(nullptr, 0));
  // A CWnd object without a window handle must be refused just like a null pointer.
  CWnd unattached;
  EXPECT_FALSE(pm->FrameSkinIsOn(&unattached, 0));
  const RECT window{0, 0, 300, 200};
  EXPECT_EQ(pm->FrameSkinGetRegion(&window, &frame, 0), nullptr);
  // A ground colour the skin is not expected to use makes an untouched pixel recognisable after
  // drawing.
  ctltest::Canvas canvas(300, 200, RGB(7, 7, 7));
  const Layout l = LayOut(*pm, frame, nullptr);
  pm->FrameSkinDraw(canvas.dc(), nullptr, L"Caption", DT_LEFT | DT_VCENTER, &window, 0, &l.icon, &l.text, &l.help,
                    &l.minimize, &l.maximize, &l.close, true, 0, false, 1, 2, 3, 1, &frame, 0);
  EXPECT_EQ(canvas.At(1, 100), RGB(7, 7, 7));
  EXPECT_EQ(canvas.At(150, 1), RGB(7, 7, 7));
  EXPECT_EQ(canvas.At(l.close.left + 1, l.close.top + 1), RGB(7, 7, 7));
  // The caption text still shows, white on Obsidian.
  bool white = false;
  // Which pixels a letter covers depends on the font, so the search takes any pure white pixel in
  // the first 60 columns of the text box and stops at the first.
  for (int x = l.text.left; x < l.text.left + 60 && !white; ++x)
    for (int y = l.text.top; y < l.text.bottom && !white; ++y) white = canvas.At(x, y) == RGB(255, 255, 255);
  EXPECT_TRUE(white);
  // A monochrome face: the base's answers.
  holder.m_facts.sysColors[COLOR_BTNFACE] = RGB(255, 255, 255);
  // The frame and skin are those that answered true at the start. Only the face colour has
  // changed, which is why this part comes last.
  EXPECT_FALSE(pm->FrameSkinIsOn(&frame, 0));
  EXPECT_EQ(pm->FrameSkinGetCaptionHeight(true, &frame, 0), 0);
  EXPECT_RECT(pm->FrameSkinGetElementRect(HTCAPTION, false, true, true, nullptr, &frame, nullptr, 0), 0, 0, 0, 0);
}

class FrameSkinModuleTest : public FrameSkinTest {
 protected:
  // As a fixture member it is built before SetUp and outlives the test body, so the pictures are
  // there for each skin a test makes.
  skintest::SkinModule module;
};

TEST_F(FrameSkinModuleTest, FrameRegionAndBandsComeFromTheFramePictures) {
  ASSERT_TRUE(module.Loaded());
  auto pm = skintest::MakeSkin(Skin2007R1);
  Frame frame(kFrameStyle);
  const RECT window{0, 0, 300, 200};
  // The region belongs to the caller, so it is deleted once the last point has been tested.
  HRGN region = pm->FrameSkinGetRegion(&window, &frame, 0);
  ASSERT_NE(region, nullptr);
  // The key-coloured corner pixels are cut away.
  EXPECT_FALSE(::PtInRegion(region, 0, 0));
  EXPECT_FALSE(::PtInRegion(region, 299, 199));
  // The direct neighbour of the cut corner is still inside, which limits the cut in this row to a
  // single pixel.
  EXPECT_TRUE(::PtInRegion(region, 1, 0));
  EXPECT_TRUE(::PtInRegion(region, 150, 100));
  ::DeleteObject(region);

  const SkinSetData& d = SkinSetOf(Skin2007R1);
  for (bool active : {true, false}) {
    ctltest::Canvas canvas(300, 200, RGB(7, 7, 7));
    const Layout l = LayOut(*pm, frame, nullptr);
    pm->FrameSkinDraw(canvas.dc(), nullptr, L"", 0, &window, 0, &l.icon, &l.text, &l.help, &l.minimize, &l.maximize,
                      &l.close, active, 0, false, 1, 1, 1, 1, &frame, 0);
    const UINT id = active ? d.activeFrame : d.inactiveFrame;
    // Each sample lies inside one band of the layout: y = 15 in the caption from 4 to 30, x = 1 in
    // the left border from 0 to 3, y = 199 in the bottom one from 198 to 200.
    EXPECT_EQ(ColorText(canvas.At(150, 15)), ColorText(skintest::SkinCellColor(id, 0, skintest::PartCaption)));
    EXPECT_EQ(ColorText(canvas.At(1, 100)), ColorText(skintest::SkinCellColor(id, 0, skintest::PartLeft)));
    EXPECT_EQ(ColorText(canvas.At(150, 1)), ColorText(skintest::SkinCellColor(id, 0, skintest::PartTop)));
    EXPECT_EQ(ColorText(canvas.At(150, 199)), ColorText(skintest::SkinCellColor(id, 0, skintest::PartBottom)));
    EXPECT_EQ(ColorText(canvas.At(1, 15)), ColorText(skintest::SkinCellColor(id, 0, skintest::PartCaptionLeft)));
    // The client centre is left alone.
    EXPECT_EQ(canvas.At(150, 100), RGB(7, 7, 7));
    if (active) canvas.Save(L"skins/frame-2007-r1");
  }
}

TEST_F(FrameSkinModuleTest, CaptionButtonsDrawTheirBackgroundAndGlyphCell) {
  ASSERT_TRUE(module.Loaded());
  const RECT window{0, 0, 300, 200};
  // {set, state, active, close button?} -> glyph row and background picture.
  const struct {
    // State 2 takes glyph row 1 over a hover picture and state 3 row 2 over the pressed one.
    // Inactive frames differ by set: in state 1 Skin2007R1 stays on row 0 while Skin2007LunaBlue
    // uses row 4.
    int set, state;
    bool active;
    int row;
    int background;  // 0 none, 1 hover, 2 pressed, 3 close hover
  } cases[] = {
      {Skin2007R1, 1, true, 0, 0},      {Skin2007R1, 1, false, 0, 0}, {Skin2007R1, 2, true, 1, 1},
      {Skin2007R1, 3, true, 2, 2},      {Skin2007R1, 0, true, 3, 0},  {Skin2007LunaBlue, 1, false, 4, 0},
      {Skin2010Black, 2, true, 1, 3},   {Skin2010Black, 0, false, 4, 0},
  };
  for (int dpi : {96, 120}) {
    // The DPI is set before the skin and frame are made, so nothing in a round can come from the
    // previous one.
    holder.m_facts.dpiX = holder.m_facts.dpiY = dpi;
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string("dpi ") + std::to_string(dpi) + " set " + std::to_string(c.set) + " state " +
                   std::to_string(c.state));
      auto pm = skintest::MakeSkin(c.set);
      const SkinSetData& d = SkinSetOf(c.set);
      Frame frame(kFrameStyle);
      // The button is placed by hand, 24 x 23, so the sample points do not depend on the caption
      // layout. The other rectangles are passed as null, which leaves close as the only button.
      const RECT close{200, 50, 224, 73};
      ctltest::Canvas canvas(300, 200, RGB(7, 7, 7));
      pm->FrameSkinDraw(canvas.dc(), nullptr, L"", 0, &window, 0, nullptr, nullptr, nullptr, nullptr, nullptr, &close,
                        c.active, 0, false, 0, 0, 0, c.state, &frame, 0);
      const COLORREF glyph = skintest::SkinCellColor(d.close, c.row, skintest::PartCentre);
      EXPECT_EQ(ColorText(canvas.At(212, 61)), ColorText(glyph));
      // At 96 DPI the cell keeps its size, centred; at any other DPI it fills the button.
      const bool natural = dpi == 96;
      // The sample is the pixel just left of a centred cell. A cell 16 wide, for example, gives an
      // inset of (24 - 16) / 2 = 4, so the cell starts at 204 and the sample is at 203.
      const int inset = (24 - d.glyphCell.cx) / 2;
      const COLORREF edge = canvas.At(200 + inset - 1, 61);
      if (natural) {
        EXPECT_NE(edge, glyph);
        // For background 0 this also ends up at the close picture, but the value is not used then,
        // as the next branch looks for the bare ground.
        const UINT bg = c.background == 1 ? d.hoverBg : c.background == 2 ? d.pressedBg : d.closeHoverBg;
        if (c.background == 0)
          EXPECT_EQ(ColorText(edge), ColorText(RGB(7, 7, 7)));
        else
          EXPECT_EQ(ColorText(canvas.At(200, 61)), ColorText(skintest::SkinCellColor(bg, 0, skintest::PartLeft)));
      } else {
        // The stretched cell now covers the pixel that lay outside it at 96 DPI, so the same point
        // must show the glyph colour.
        EXPECT_EQ(ColorText(edge), ColorText(glyph));
      }
    }
  }
}

}  // namespace
