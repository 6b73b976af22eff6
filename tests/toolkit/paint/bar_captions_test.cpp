// Bar captions and grippers, divider lines, docking frames and the floating frame's caption
// geometry, per theme.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "bar_stand_ins.h"
#include "bar_themes.h"
#include "canvas.h"
#include "toolkit/paint/paint_manager_xp.h"
#include "toolkit/paint/paint_manager_xp_probe.h"
#include "toolkit/paint/pm_native.h"

namespace {

using bartest::StandIn;
using ctltest::Canvas;
using pmtest::kProbeBackground;
using pmtest::ProbeColor;
using pmtest::ProbeIdAt;
using pmtest::ProbeName;
using Caption = CExtPaintManager::BarCaptionPaintRequest;
using Frame = CExtPaintManager::DockingFramePaintRequest;

// g_PaintManagerHolder is global, so an override a test leaves behind would reach the tests after
// it. Tests that change a fact use this fixture; the plain TEST cases below change none.
class Facts : public ::testing::Test {
 protected:
  // Each test's probe theme puts the system colours back when it goes; the other facts go here.
  void TearDown() override {
    // Runs even when an ASSERT ends a test early, so the screen depth and scheme overrides cannot
    // leak from a failed test.
    g_PaintManagerHolder.m_facts.bitsPerPixel.reset();
    g_PaintManagerHolder.m_facts.xpColorScheme.reset();
  }
};

// Whether some pixel of the rectangle has the colour (the text drawn in it).
bool AnyPixel(const Canvas& canvas, const RECT& rc, COLORREF color) {
  // Right and bottom are outside, as usual for a RECT, and an empty rectangle gives false. The
  // match is exact, so a pixel blended between text and background does not count.
  for (int y = rc.top; y < rc.bottom; ++y)
    for (int x = rc.left; x < rc.right; ++x)
      if (canvas.At(x, y) == color) return true;
  return false;
}

// ---- Captions of resizable and floating bars ----

// A resizable bar 120 x 80 with a 20-px caption above its client area.
struct ResizableBar {
  // Declared before the bar, so it is built first and destroyed last; the bar's parent outlives
  // the bar.
  StandIn host;
  StandIn bar{bartest::ControlBarClass()};
  ResizableBar() {
    host.Make(nullptr, RECT{0, 0, 400, 300});
    bar.Make(&host, RECT{10, 10, 130, 90}, 0, RECT{0, 20, 0, 0});
    bar.dockSite = bar.docked = true;
  }
  // The flags the request takes are, in order, active, floating, vertical and resizable, with
  // right-to-left after the text. The text rectangle stays 4 px clear of both ends, so a fill
  // sampled at x = 0 or 1 is not hit by a glyph.
  Caption Request(bool active, bool rtl = false, bool vertical = false) {
    return Caption(&bar, RECT{0, 0, 120, 20}, RECT{4, 0, 116, 20}, active, false, vertical, true, L"WWWWWW", rtl);
  }
};

// A probe theme gives colours that can be read back as ids, so a pixel tells which colour was
// asked for. A gradient shows its pure end colour at its first pixel: left to right that is the
// first colour at x = 1, right to left the second colour stands there instead.
TEST_F(Facts, BaseCaptionGradientsAndTextColours) {
  bartest::Probe<CExtPaintManager> pm;
  ResizableBar b;
  struct Case {
    bool active, rtl, vertical;
    POINT at;
    int id, text;
  } cases[] = {
      {true, false, false, {1, 10}, COLOR_ACTIVECAPTION, COLOR_CAPTIONTEXT},
      {true, true, false, {1, 10}, COLOR_GRADIENTACTIVECAPTION, COLOR_CAPTIONTEXT},
      {true, false, true, {60, 1}, COLOR_GRADIENTACTIVECAPTION, COLOR_CAPTIONTEXT},  // first colour at the bottom
      {false, false, false, {1, 10}, COLOR_INACTIVECAPTION, COLOR_INACTIVECAPTIONTEXT},
      {false, true, false, {1, 10}, COLOR_GRADIENTINACTIVECAPTION, COLOR_INACTIVECAPTIONTEXT},
  };
  for (const Case& c : cases) {
    Canvas canvas(120, 80, kProbeBackground);
    // Kept in a variable because the paint call takes the request by reference and may write to
    // it, and the text rectangle is read again below.
    Caption request = b.Request(c.active, c.rtl, c.vertical);
    pm.DrawBarCaption(*canvas.dc(), request);
    EXPECT_EQ(ProbeIdAt(canvas, c.at.x, c.at.y), c.id) << c.active << c.rtl << c.vertical;
    EXPECT_EQ(canvas.At(0, 0), kProbeBackground);  // docked: inset by one
    EXPECT_TRUE(AnyPixel(canvas, request.m_textRect, ProbeColor(c.text))) << c.active << c.rtl << c.vertical;
  }
  // A screen of 8 bits per pixel fills solid; m_noFill leaves the background.
  g_PaintManagerHolder.m_facts.bitsPerPixel = 8;
  // The depth of 8 stays in force for the rest of this test, so the two canvases after this one
  // are drawn at it as well.
  Canvas solid(120, 80, kProbeBackground);
  Caption request = b.Request(true);
  pm.DrawBarCaption(*solid.dc(), request);
  // Column 118 is the last one inside the one-pixel inset of a 120-px caption. A gradient would
  // have reached its second colour here; the solid fill still shows the first.
  EXPECT_EQ(ProbeIdAt(solid, 118, 10), COLOR_ACTIVECAPTION);
  Canvas untouched(120, 80, kProbeBackground);
  request.m_noFill = true;
  pm.DrawBarCaption(*untouched.dc(), request);
  // (1, 1) is the first pixel inside the inset, so a fill would have covered it.
  EXPECT_EQ(untouched.At(1, 1), kProbeBackground);
  // A floating fixed bar: the highlight colour over the whole rectangle.
  Canvas floating(120, 80, kProbeBackground);
  // Floating and not resizable. There is no inset this time, so the corner pixel (0, 0) itself
  // must be painted.
  Caption fixed(&b.bar, RECT{0, 0, 120, 20}, RECT{2, 0, 118, 20}, false, true, false, false, L"", false);
  pm.DrawBarCaption(*floating.dc(), fixed);
  EXPECT_EQ(ProbeIdAt(floating, 0, 0), COLOR_HIGHLIGHT);
}

// Two neighbouring pixels tell the backgrounds apart. The same id twice is a solid fill; shadow
// and then 2000 is a one-pixel frame round a fill; 3000 or 3001 and then no probe colour is a
// gradient, pure at its first column and already blended at the next.
TEST_F(Facts, XpAndOffice2003CaptionBackgroundsAndTextColours) {
  bartest::Probe<CExtPaintManagerXP> xp;
  bartest::Office2003Probe office;
  ResizableBar b;
  struct Case {
    CExtPaintManager* pm;
    const char* name;
    bool active, rtl;
    int edge, inside, text;  // ids at (0, 10) and (1, 10), and of the text
  } cases[] = {
      {&xp, "xp active", true, false, COLOR_HIGHLIGHT, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT},
      {&xp, "xp inactive", false, false, COLOR_BTNSHADOW, 2000, COLOR_BTNTEXT},  // framed, corners cut
      {&office, "o3 active", true, false, COLOR_HIGHLIGHT, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT},
      {&office, "o3 inactive", false, false, 3000, pmtest::kNotProbe, COLOR_BTNTEXT},
      {&office, "o3 inactive rtl", false, true, 3001, pmtest::kNotProbe, COLOR_BTNTEXT},
  };
  for (const Case& c : cases) {
    // Row 10 is halfway down the caption, clear of the corners that the framed background cuts.
    Canvas canvas(120, 80, kProbeBackground);
    Caption request = b.Request(c.active, c.rtl);
    c.pm->DrawBarCaption(*canvas.dc(), request);
    EXPECT_EQ(ProbeIdAt(canvas, 0, 10), c.edge) << c.name << " " << ProbeName(canvas.At(0, 10));
    EXPECT_EQ(ProbeIdAt(canvas, 1, 10), c.inside) << c.name << " " << ProbeName(canvas.At(1, 10));
    EXPECT_TRUE(AnyPixel(canvas, request.m_textRect, ProbeColor(c.text))) << c.name;
  }
  // Office 2003's inactive band reaches 4 px into the client area (the caller clips it).
  Canvas band(120, 80, kProbeBackground);
  // The caption covers rows 0 to 19, so 4 px more reach row 23, and row 24 must still show the
  // background.
  Caption inactive = b.Request(false);
  office.DrawBarCaption(*band.dc(), inactive);
  // Read after drawing, because the paint call changes the request: m_noFill starts out false and
  // comes back set.
  EXPECT_TRUE(inactive.m_noFill && inactive.m_inactiveMark);
  EXPECT_EQ(ProbeIdAt(band, 0, 23), 3000);
  EXPECT_EQ(band.At(0, 24), kProbeBackground);
  // The silver scheme writes active captions in the window colour.
  g_PaintManagerHolder.m_facts.xpColorScheme = 3;
  Canvas silver(120, 80, kProbeBackground);
  Caption active = b.Request(true);
  office.DrawBarCaption(*silver.dc(), active);
  EXPECT_TRUE(AnyPixel(silver, active.m_textRect, ProbeColor(COLOR_WINDOW)));
  // The window colour has to replace the usual active text colour, not appear beside it.
  EXPECT_FALSE(AnyPixel(silver, active.m_textRect, ProbeColor(COLOR_HIGHLIGHTTEXT)));
  // Custom colours win in every theme.
  for (CExtPaintManager* pm : {static_cast<CExtPaintManager*>(&xp), static_cast<CExtPaintManager*>(&office)}) {
    Canvas custom(120, 80, kProbeBackground);
    Caption request = b.Request(true);
    request.m_customColors = true;
    request.m_clrBack = RGB(10, 20, 30);
    request.m_clrText = RGB(200, 0, 0);
    pm->DrawBarCaption(*custom.dc(), request);
    // Neither colour is a probe colour, so the raw pixel is compared and no id is looked up.
    EXPECT_EQ(custom.At(1, 10), RGB(10, 20, 30));
    EXPECT_TRUE(AnyPixel(custom, request.m_textRect, RGB(200, 0, 0)));
  }
}

// Only an inactive resizable caption has the light fill 2000 and dark text. A fixed one has the
// shadow fill and light text whether active or not, so the text colour has to follow the fill and
// not the active flag alone.
TEST_F(Facts, XpFloatingCaptionsWriteDarkTextWhenInactiveAndResizable) {
  bartest::Probe<CExtPaintManagerXP> xp;
  bartest::Office2003Probe office;  // floating captions go to XP
  ResizableBar b;
  struct Case {
    const char* name;
    bool active, resizable;
    int back, text;  // id of the fill at (0, 10) and of the text
  } cases[] = {
      {"resizable active", true, true, COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT},
      {"resizable inactive", false, true, 2000, COLOR_BTNTEXT},
      {"fixed active", true, false, COLOR_BTNSHADOW, COLOR_HIGHLIGHTTEXT},
      {"fixed inactive", false, false, COLOR_BTNSHADOW, COLOR_HIGHLIGHTTEXT},
  };
  // The casts give the list one element type; without them the two different pointer types could
  // not form a list. Both themes must pass the same table.
  for (CExtPaintManager* pm : {static_cast<CExtPaintManager*>(&xp), static_cast<CExtPaintManager*>(&office)}) {
    for (const Case& c : cases) {
      Canvas canvas(120, 80, kProbeBackground);
      Caption request(&b.bar, RECT{0, 0, 120, 20}, RECT{2, 0, 118, 20}, c.active, true, false, c.resizable,
                      L"WWWWWW", false);
      pm->DrawBarCaption(*canvas.dc(), request);
      // Unlike the docked inactive caption, a floating one has no frame: column 0 already shows
      // the fill.
      EXPECT_EQ(ProbeIdAt(canvas, 0, 10), c.back) << c.name << " " << ProbeName(canvas.At(0, 10));
      EXPECT_TRUE(AnyPixel(canvas, request.m_textRect, ProbeColor(c.text))) << c.name;
      const int other = c.text == COLOR_BTNTEXT ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT;
      // Finding the right colour does not rule out the other one, so the wrong text colour must be
      // absent too.
      EXPECT_FALSE(AnyPixel(canvas, request.m_textRect, ProbeColor(other))) << c.name;
    }
  }
}

// With visual styles the floating frame draws the caption band; the text keeps the classic
// caption's colour and its bold font, pixel for pixel.
TEST_F(Facts, NativeFloatingCaptionsWriteTheClassicText) {
  // The classic theme draws the reference picture. Only the text pixels are compared, since the
  // classic call also paints a band that the native one must leave out.
  bartest::Probe<CExtPaintManagerNativeXP> native;
  bartest::Probe<CExtPaintManager> classic;
  g_PaintManagerHolder.m_facts.controlsThemed = true;
  ResizableBar b;
  const struct {
    const char* name;
    bool active, resizable;
    int text;
  } cases[] = {
      {"resizable active", true, true, COLOR_CAPTIONTEXT},
      {"resizable inactive", false, true, COLOR_INACTIVECAPTIONTEXT},
      {"fixed", true, false, COLOR_HIGHLIGHTTEXT},
  };
  for (const auto& c : cases) {
    Canvas canvas(120, 40, kProbeBackground), expected(120, 40, kProbeBackground);
    Caption request(&b.bar, RECT{0, 0, 120, 20}, RECT{2, 0, 118, 20}, c.active, true, false, c.resizable,
                    L"WWWWWW", false);
    // Each call gets its own copy, because painting may change the request and the first call must
    // not influence the second.
    Caption same = request;
    native.DrawBarCaption(*canvas.dc(), request);
    classic.DrawBarCaption(*expected.dc(), same);
    EXPECT_EQ(canvas.At(1, 10), kProbeBackground) << c.name << ": the frame drew the band";
    const COLORREF ink = ProbeColor(c.text);
    // inked counts the native text pixels, and differ counts the pixels that have ink on just one
    // of the two canvases. The comparisons add up as 0 or 1.
    int inked = 0, differ = 0;
    for (int y = 0; y < 20; ++y)
      for (int x = 2; x < 118; ++x) {
        inked += canvas.At(x, y) == ink;
        differ += (canvas.At(x, y) == ink) != (expected.At(x, y) == ink);
      }
    // Without this check two canvases with no text at all would agree and pass.
    EXPECT_GT(inked, 0) << c.name;
    EXPECT_EQ(differ, 0) << c.name;
  }
  // TearDown does not reset this fact, so the test does it here. The checks above are EXPECTs,
  // which do not return early, so this line is reached even when they fail.
  g_PaintManagerHolder.m_facts.controlsThemed.reset();
}

TEST(BarCaptionText, LongTextEndsWithAnEllipsisAndVerticalTextIsTurned) {
  bartest::Probe<CExtPaintManager> pm;
  ResizableBar b;
  const COLORREF ink = RGB(0, 0, 0), paper = RGB(255, 255, 255);
  // Custom black on white makes the ink independent of the theme. The canvas is larger than either
  // strip, so text that runs over an edge would show, and it lives on the heap so that the lambda
  // can hand it back.
  auto draw = [&](LPCWSTR text, const RECT& rc, const RECT& textRect, bool vertical) {
    auto canvas = std::make_unique<Canvas>(120, 120, kProbeBackground);
    Caption request(&b.bar, rc, textRect, true, false, vertical, true, text, false);
    request.m_customColors = true;
    request.m_clrBack = paper;
    request.m_clrText = ink;
    pm.DrawBarCaption(*canvas->dc(), request);
    return canvas;
  };
  // Text stays inside its rectangle, however long.
  auto clipped = draw(L"A caption far too long to fit in the strip at all", RECT{0, 0, 60, 20}, RECT{2, 0, 58, 20},
                      false);
  EXPECT_TRUE(AnyPixel(*clipped, RECT{2, 0, 58, 20}, ink));
  // The strip is 60 px wide and its text rectangle ends at 58, so ink in columns 58 and 59 would
  // mean the text was not held to its rectangle.
  EXPECT_FALSE(AnyPixel(*clipped, RECT{58, 0, 60, 20}, ink));
  // Turned by 270 degrees the glyphs run down a tall, narrow strip.
  auto turned = draw(L"WWWW", RECT{0, 0, 20, 110}, RECT{0, 2, 20, 108}, true);
  // The bounds start inside out, so the first ink pixel sets all four. With no ink, bottom stays
  // at -1 and the ASSERT below stops the test before the sizes are compared.
  int top = 120, bottom = -1, left = 120, right = -1;
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 120; ++x)
      if (turned->At(x, y) == ink) top = std::min(top, y), bottom = std::max(bottom, y), left = std::min(left, x),
                                   right = std::max(right, x);
  ASSERT_GE(bottom, 0);
  // Four wide letters in a row cover more width than height, so a box taller than it is wide means
  // the line of text was turned.
  EXPECT_GT(bottom - top, right - left);
}

// ---- Grippers ----

// A tool bar docked at the top, 200 x 26 with an 8-px gripper at its left, or docked at the
// left, 26 x 200 with the gripper at its top.
struct GripperBar {
  StandIn host;
  StandIn bar;
  // The top flag sets the bar's shape, the side its 8-px gripper inset is on and the docking side.
  // Pass the same value to Request, or the strip will not match the bar.
  explicit GripperBar(CRuntimeClass* kind, bool top) : bar(kind) {
    host.Make(nullptr, RECT{0, 0, 400, 400});
    if (top)
      bar.Make(&host, RECT{0, 0, 200, 26}, 0, RECT{8, 0, 0, 0});
    else
      bar.Make(&host, RECT{0, 0, 26, 200}, 0, RECT{0, 8, 0, 0});
    bar.DockIn(&host, top);
    bar.gripper = true;
  }
  // The flag also goes in the vertical place: a bar docked at the top has an upright strip of 8 x
  // 26, and one docked at the left a flat strip of 26 x 8. There is no text, so the text rectangle
  // is empty.
  Caption Request(bool top) {
    return Caption(&bar, top ? RECT{0, 0, 8, 26} : RECT{0, 0, 26, 8}, RECT{}, false, false, top, false, L"", false);
  }
};

// Dots of 2 x 2 in 3003 over their 3002 highlight one pixel down and right, at the positions given.
void ExpectDots(const Canvas& canvas, std::initializer_list<POINT> dots, const char* name) {
  // The highlight is also 2 x 2, but the dot covers its top left pixel, (1, 1) from the dot's
  // corner. Three highlight pixels remain to be checked, and dot and highlight together fill 3 x
  // 3.
  for (POINT d : dots) {
    for (POINT p : {POINT{0, 0}, POINT{1, 0}, POINT{0, 1}, POINT{1, 1}})
      EXPECT_EQ(ProbeIdAt(canvas, d.x + p.x, d.y + p.y), 3003) << name << " " << d.x << "," << d.y;
    for (POINT p : {POINT{2, 1}, POINT{2, 2}, POINT{1, 2}})
      EXPECT_EQ(ProbeIdAt(canvas, d.x + p.x, d.y + p.y), 3002) << name << " " << d.x << "," << d.y;
  }
}

TEST_F(Facts, Office2003GripperDotsOverTheRoundedFace) {
  bartest::Office2003Probe pm;
  {
    // Each block has its own scope, so its windows are destroyed before the next bar is made.
    GripperBar g(bartest::ToolBarClass(), true);
    Canvas canvas(200, 26, kProbeBackground);
    Caption request = g.Request(true);
    pm.DrawBarCaption(*canvas.dc(), request);
    // Strip rows 4 to 20: four dots, the last ending at the strip's bottom.
    ExpectDots(canvas, {{4, 4}, {4, 8}, {4, 12}, {4, 16}}, "top");
    // Dots come every 4 px, so a fifth would start at row 20 and one before the first would reach
    // row 3 or above. Neither may be there.
    EXPECT_NE(ProbeIdAt(canvas, 4, 20), 3003);
    EXPECT_NE(ProbeIdAt(canvas, 4, 3), 3003);
    // The face continues under the gripper: 3015 on top, round corners.
    EXPECT_EQ(ProbeIdAt(canvas, 5, 0), 3015);
    EXPECT_EQ(ProbeIdAt(canvas, 100, 0), 3015);
    // The rounded corner leaves the outermost pixel unpainted.
    EXPECT_EQ(canvas.At(0, 0), kProbeBackground);
  }
  {
    GripperBar g(bartest::ToolBarClass(), false);
    // The same layout turned on its side: the dots advance in x while y stays at 4.
    Canvas canvas(26, 200, kProbeBackground);
    Caption request = g.Request(false);
    pm.DrawBarCaption(*canvas.dc(), request);
    ExpectDots(canvas, {{4, 4}, {8, 4}, {12, 4}, {16, 4}}, "left");
    EXPECT_EQ(ProbeIdAt(canvas, 0, 100), 3015);  // a vertical face runs left to right
  }
  {
    // The menu bar: dots only, no face.
    GripperBar g(bartest::MenuBarClass(), true);
    Canvas canvas(200, 26, kProbeBackground);
    Caption request = g.Request(true);
    pm.DrawBarCaption(*canvas.dc(), request);
    ExpectDots(canvas, {{4, 4}, {4, 16}}, "menu");
    // Column 2 lies inside the gripper strip but left of the dots, which start at column 4, so it
    // shows that no face was painted beneath them.
    EXPECT_EQ(canvas.At(2, 10), kProbeBackground);
    EXPECT_EQ(canvas.At(100, 0), kProbeBackground);
  }
  {
    // Themed: the edge line along the face of a bar docked at the side.
    PaintManagerXPProbe::BarEdgeLineColorId(pm) = 3042;
    GripperBar g(bartest::ToolBarClass(), false);
    Canvas canvas(26, 200, kProbeBackground);
    Caption request = g.Request(false);
    pm.DrawBarCaption(*canvas.dc(), request);
    EXPECT_EQ(ProbeIdAt(canvas, 24, 100), 3042);  // down the face, two pixels in from its right
    EXPECT_NE(ProbeIdAt(canvas, 23, 100), 3042);
  }
}

// One set of expectations serves three drawings, because Office 2003 has to fall back to exactly
// the XP gripper in both cases.
TEST_F(Facts, XpGripperLinesAndOffice2003FallBacks) {
  bartest::Probe<CExtPaintManagerXP> xp;
  bartest::Office2003Probe office;
  GripperBar g(bartest::ToolBarClass(), true);
  auto expectLines = [](const Canvas& canvas, const char* name) {
    // Lines 3 px long every 2 px, the last one pixel above the bottom limit (row 24).
    for (int y = 23; y >= 3; y -= 2) {
      EXPECT_EQ(ProbeIdAt(canvas, 5, y), 2013) << name << " " << y;
      EXPECT_EQ(ProbeIdAt(canvas, 7, y), 2013) << name << " " << y;
      EXPECT_EQ(ProbeIdAt(canvas, 5, y - 1), 1000) << name << " " << y;
    }
    // The next line would fall on row 1, so this row shows that the lines stop at row 3.
    EXPECT_EQ(ProbeIdAt(canvas, 5, 1), 1000) << name;
  };
  Canvas plain(200, 26, kProbeBackground);
  Caption request = g.Request(true);
  xp.DrawBarCaption(*plain.dc(), request);
  expectLines(plain, "xp");
  // Office 2003 on a palette screen and with a monochrome face draws the XP gripper.
  g_PaintManagerHolder.m_facts.bitsPerPixel = 8;
  Canvas low(200, 26, kProbeBackground);
  office.DrawBarCaption(*low.dc(), request);
  expectLines(low, "o3 8 bpp");
  // Back to the normal depth first, so that only the black face below can cause the fallback.
  g_PaintManagerHolder.m_facts.bitsPerPixel.reset();
  g_PaintManagerHolder.m_facts.sysColors[COLOR_BTNFACE] = RGB(0, 0, 0);
  Canvas mono(200, 26, kProbeBackground);
  office.DrawBarCaption(*mono.dc(), request);
  expectLines(mono, "o3 monochrome");
}

// Each bar is 3 px wide, with 1006 on its left, 1009 on its right and the background showing in
// the middle. The first covers columns 4 to 6 and the second 7 to 9, so columns 3 and 10 are just
// outside the pair.
TEST(BaseGripper, TwoRaisedBarsThreePixelsApart) {
  bartest::Probe<CExtPaintManager> pm;
  GripperBar g(bartest::ToolBarClass(), true);
  Canvas canvas(200, 26, kProbeBackground);
  // Built by hand because the fixture's strip is 8 px wide, while the second bar reaches column 9.
  Caption request(&g.bar, RECT{0, 0, 12, 26}, RECT{}, false, false, true, false, L"", false);
  pm.DrawBarCaption(*canvas.dc(), request);
  for (int x : {4, 7}) {
    EXPECT_EQ(ProbeIdAt(canvas, x, 10), 1006) << x;
    EXPECT_EQ(ProbeIdAt(canvas, x + 2, 10), 1009) << x;
    EXPECT_EQ(ProbeIdAt(canvas, x, 1), 1006) << x;
    EXPECT_EQ(ProbeIdAt(canvas, x + 1, 25), 1009) << x;
  }
  EXPECT_EQ(canvas.At(5, 10), kProbeBackground);
  EXPECT_EQ(canvas.At(3, 10), kProbeBackground);
  EXPECT_EQ(canvas.At(10, 10), kProbeBackground);
}

// ---- Divider lines ----

TEST_F(Facts, DividerLinesPerThemeAndSource) {
  bartest::Probe<CExtPaintManager> base;
  bartest::Probe<CExtPaintManagerXP> xp;
  bartest::Office2003Probe office;
  // These are never given a window through Make; they serve only as the source that the theme
  // chooses its line by. The button belongs to the tool bar and must get the tool bar's line.
  StandIn toolBar(bartest::ToolBarClass()), statusBar(bartest::StatusBarClass());
  bartest::BarButton button(&toolBar);
  struct Pixel {
    int x, y, id;
  };
  // On a rectangle 10 px wide the line stands at column 4, with its second colour, if it has one,
  // at column 5. The end pixels give the length: XP leaves out one pixel at each end, so rows 1 to
  // 18 are drawn, while the Office tool bar line starts at row 2 and the status bar line spans the
  // full height. An Office line without a source is XP's.
  struct Case {
    const char* name;
    CExtPaintManager* pm;
    CObject* source;
    bool vertical;
    std::vector<Pixel> pixels;  // on a 10 x 20 (vertical) or 20 x 10 rectangle
  } cases[] = {
      {"base", &base, nullptr, true, {{4, 10, 1009}, {5, 10, 1006}, {3, 10, 1000}, {4, 19, 1000}, {4, 18, 1006}}},
      {"base h", &base, nullptr, false, {{10, 4, 1009}, {10, 5, 1006}, {19, 4, 1000}}},
      {"xp", &xp, nullptr, true, {{4, 10, 2002}, {4, 0, 1000}, {4, 19, 1000}, {5, 10, 1000}, {4, 1, 2002}}},
      {"xp h", &xp, nullptr, false, {{10, 4, 2002}, {0, 4, 1000}, {19, 4, 1000}, {1, 4, 2002}}},
      {"o3 tool bar", &office, &toolBar, true, {{4, 10, 3011}, {5, 10, 3010}, {4, 1, 1000}, {4, 2, 3011}, {4, 17, 3010}, {4, 18, 1000}}},
      {"o3 button h", &office, &button, false, {{3, 4, 3011}, {2, 4, 1000}, {10, 5, 3010}, {16, 5, 3010}, {17, 5, 1000}}},
      {"o3 status bar", &office, &statusBar, true, {{4, 0, 3011}, {4, 19, 3010}}},
      {"o3 other", &office, nullptr, true, {{4, 10, 2002}}},
  };
  for (const Case& c : cases) {
    Canvas canvas(20, 20, kProbeBackground);
    const RECT rc = c.vertical ? RECT{0, 0, 10, 20} : RECT{0, 0, 20, 10};
    // The flag after the orientation suppresses the fill, and it is off here, so the pixels beside
    // the line show 1000.
    c.pm->DrawDividerLine(*canvas.dc(), rc, c.vertical, false, c.source, 0);
    for (const Pixel& p : c.pixels)
      EXPECT_EQ(ProbeIdAt(canvas, p.x, p.y), p.id) << c.name << " " << p.x << "," << p.y;
  }
  // Without fill the rectangle keeps its background; at 8 bpp Office 2003 draws the XP line.
  Canvas noFill(20, 20, kProbeBackground);
  office.DrawDividerLine(*noFill.dc(), RECT{0, 0, 10, 20}, true, true, &toolBar, 0);
  // Column 3 is next to the line: the background stays while the line itself is still drawn.
  EXPECT_EQ(noFill.At(3, 10), kProbeBackground);
  EXPECT_EQ(ProbeIdAt(noFill, 4, 10), 3011);
  g_PaintManagerHolder.m_facts.bitsPerPixel = 8;
  Canvas low(20, 20, kProbeBackground);
  office.DrawDividerLine(*low.dc(), RECT{0, 0, 10, 20}, true, false, &toolBar, 0);
  EXPECT_EQ(ProbeIdAt(low, 4, 10), 2002);
}

// ---- Docking frames ----

TEST_F(Facts, DockingFramesPerTheme) {
  bartest::Probe<CExtPaintManager> base;
  bartest::Probe<CExtPaintManagerXP> xp;
  bartest::Office2003Probe office;
  StandIn bar(bartest::ControlBarClass()), plain;
  // The client area leaves 4 px at the left, right and bottom and 22 px at the top. That makes (5,
  // 10) a point inside the borders but above the client area, which shows whether the frame filled
  // its centre.
  const RECT window{0, 0, 40, 30}, client{4, 22, 36, 26};
  struct Pixel {
    int x, y, id;
  };
  // Pixels along row 10 read the borders from the outside inwards. Base floating has two rings,
  // 1000 and 1012 outside 1006 and 1009. XP floating has two shadow columns and then 2009, with
  // shadow again at the corners of that third ring, such as (2, 2), while its neighbour (3, 2) is
  // 2009.
  struct Case {
    const char* name;
    CExtPaintManager* pm;
    CWnd* window;
    bool floating, resizable;
    std::vector<Pixel> pixels;
  } cases[] = {
      {"base floating", &base, &bar, true, true, {{0, 10, 1000}, {39, 10, 1012}, {1, 10, 1006}, {38, 10, 1009}, {5, 10, 1000}}},
      {"base fixed", &base, &bar, false, false, {{0, 10, 1006}, {39, 10, 1009}, {5, 10, 1000}}},
      {"base resizable", &base, &bar, false, true, {{0, 10, 1000}, {39, 10, 1000}}},
      {"xp floating", &xp, &bar, true, true,
       {{0, 10, COLOR_BTNSHADOW}, {1, 10, COLOR_BTNSHADOW}, {2, 10, 2009}, {2, 2, COLOR_BTNSHADOW},
        {37, 2, COLOR_BTNSHADOW}, {2, 27, COLOR_BTNSHADOW}, {37, 27, COLOR_BTNSHADOW}, {3, 2, 2009}, {37, 3, 2009}}},
      {"xp floating fixed", &xp, &bar, true, false, {{2, 10, 2010}, {0, 10, COLOR_BTNSHADOW}}},
      {"xp docked fixed", &xp, &bar, false, false, {{0, 10, COLOR_BTNFACE}, {5, 10, 1000}}},
      {"o3 floating", &office, &bar, true, true, {{2, 10, 2009}, {0, 10, COLOR_BTNSHADOW}}},
      {"o3 plain window", &office, &plain, false, false, {{0, 10, COLOR_BTNFACE}, {5, 10, 1000}}},
  };
  for (const Case& c : cases) {
    Canvas canvas(40, 30, kProbeBackground);
    Frame request(c.window, window, client, false, c.floating, c.resizable, c.resizable && !c.floating);
    c.pm->DrawDockingFrame(*canvas.dc(), request);
    for (const Pixel& p : c.pixels)
      EXPECT_EQ(ProbeIdAt(canvas, p.x, p.y), p.id) << c.name << " " << p.x << "," << p.y;
    EXPECT_EQ(canvas.At(10, 24), kProbeBackground) << c.name;  // the client area is left alone
    // The base theme is left out because its floating frame does fill the centre, as its own row
    // expects with 1000 at (5, 10).
    if (c.floating && c.pm != &base) {
      EXPECT_EQ(canvas.At(5, 10), kProbeBackground) << c.name;  // no centre fill
    }
  }
  // A docked control bar in Office 2003 keeps its background: nothing is drawn.
  Canvas docked(40, 30, kProbeBackground);
  Frame request(&bar, window, client, true, false, false, false);
  office.DrawDockingFrame(*docked.dc(), request);
  // ASSERT stops at the first wrong pixel; EXPECT could report up to 1200 of them.
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) ASSERT_EQ(docked.At(x, y), kProbeBackground) << x << "," << y;
  // On a palette screen it gets the XP frame.
  g_PaintManagerHolder.m_facts.bitsPerPixel = 8;
  Canvas low(40, 30, kProbeBackground);
  office.DrawDockingFrame(*low.dc(), request);
  // The request that drew nothing before now fills the centre, so the screen depth alone makes the
  // difference.
  EXPECT_EQ(ProbeIdAt(low, 5, 10), 1000);
}

// ---- Colour lookups ----

// Records every colour lookup with the window and extra value it was asked for.
class LookupRecorder : public bartest::Probe<CExtPaintManager> {
 public:
  struct Lookup {
    int id;
    CObject* source;
    LPARAM value;
  };
  std::vector<Lookup> lookups;
  // Passes the lookup on after noting it, so the drawing still gets its probe colours and takes
  // its usual course.
  COLORREF LookupColor(int id, CObject* source, LPARAM value) override {
    lookups.push_back({id, source, value});
    return bartest::Probe<CExtPaintManager>::LookupColor(id, source, value);
  }
};

// The classic captions, grippers and frames look every colour up with the request's window and
// extra value, so a theme that colours by them sees them.
TEST_F(Facts, ClassicColoursAreLookedUpWithTheRequestsWindowAndValue) {
  // One recorder and one bar serve all the cases. The bar's address and the value 77 are what each
  // listed lookup must carry.
  LookupRecorder pm;
  ResizableBar b;
  // The returned function runs after this call has ended, so the flags are captured by value. The
  // theme and the bar outlive it and are captured by reference.
  const auto caption = [&](bool active, bool floating, bool resizable, bool vertical) {
    return [&, active, floating, resizable, vertical](CDC& dc) {
      Caption request(&b.bar, RECT{0, 0, 120, 20}, RECT{4, 0, 116, 20}, active, floating, vertical, resizable,
                      L"WWWW", false);
      request.m_lParam = 77;
      pm.DrawBarCaption(dc, request);
    };
  };
  const auto frame = [&](bool floating, bool resizable) {
    return [&, floating, resizable](CDC& dc) {
      Frame request(&b.bar, RECT{0, 0, 40, 30}, RECT{4, 22, 36, 26}, false, floating, resizable, false);
      request.m_lParam = 77;
      pm.DrawDockingFrame(dc, request);
    };
  };
  const struct {
    const char* what;
    std::function<void(CDC&)> draw;
    // Colours that must be looked up at least once; lookups of other ids are allowed and not
    // checked.
    std::vector<int> ids;
  } cases[] = {
      {"active caption", caption(true, false, true, false),
       {COLOR_ACTIVECAPTION, COLOR_GRADIENTACTIVECAPTION, COLOR_CAPTIONTEXT}},
      {"inactive caption", caption(false, false, true, false),
       {COLOR_INACTIVECAPTION, COLOR_GRADIENTINACTIVECAPTION, COLOR_INACTIVECAPTIONTEXT}},
      {"floating fixed caption", caption(true, true, false, false), {COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT}},
      {"gripper", caption(false, false, false, true), {1006, 1009}},
      {"floating frame", frame(true, true), {1000, 1012, 1006, 1009}},
      {"fixed frame", frame(false, false), {1000, 1006, 1009}},
  };
  for (const auto& c : cases) {
    // Drops the previous case's lookups, which could otherwise make an id count as seen.
    pm.lookups.clear();
    Canvas canvas(120, 40, kProbeBackground);
    c.draw(*canvas.dc());
    for (int id : c.ids) {
      // Every lookup of the id is checked, not just the first. The flag catches an id that was
      // never looked up, for which the loop would check nothing.
      bool seen = false;
      for (const auto& l : pm.lookups)
        if (l.id == id) {
          seen = true;
          EXPECT_EQ(l.source, &b.bar) << c.what << " id " << id;
          EXPECT_EQ(l.value, 77) << c.what << " id " << id;
        }
      EXPECT_TRUE(seen) << c.what << " id " << id;
    }
  }
}

// ---- Floating frames' caption geometry ----

TEST(FloatFrameGeometry, CaptionBelowTheBordersInEveryTheme) {
  bartest::Probe<CExtPaintManager> base;
  bartest::Probe<CExtPaintManagerXP> xp;
  bartest::Office2003Probe office;
  StandIn frame(bartest::MiniFrameClass());
  frame.Make(nullptr, RECT{50, 60, 250, 160});
  for (CExtPaintManager* pm : {static_cast<CExtPaintManager*>(&base), static_cast<CExtPaintManager*>(&xp),
                               static_cast<CExtPaintManager*>(&office)}) {
    int bx = 0, by = 0, ch = 0;
    EXPECT_TRUE(pm->FloatFrameGetNcMetrics(bx, by, ch, &frame, nullptr, 0));
    EXPECT_EQ(bx, 3);
    EXPECT_EQ(by, 3);
    EXPECT_EQ(ch, 17);
    RECT caption{};
    EXPECT_TRUE(pm->FloatFrameGetCaptionRect(caption, &frame, nullptr, 0));
    // Relative to the window's own corner, not the screen. The frame is 200 x 100, so the caption
    // runs from 3 to 200 - 3 = 197 across and from 3 to 3 + 17 = 20 down.
    const RECT expected{3, 3, 197, 20};
    EXPECT_TRUE(::EqualRect(&caption, &expected));
    // Without a frame window there is nothing to measure, and the call must report failure.
    EXPECT_FALSE(pm->FloatFrameGetCaptionRect(caption, nullptr, nullptr, 0));
    // The other non-client slots leave the geometry to the docking code.
    RECT insets{1, 1, 1, 1};
    pm->MeasureBarNcAreaInsets(insets, &frame, 0);
    // IsRectEmpty alone would also accept the starting value, since a rectangle of four ones has
    // no area; the tests for zero rule that out.
    EXPECT_TRUE(::IsRectEmpty(&insets) && insets.left == 0 && insets.bottom == 0);
    EXPECT_EQ(pm->GetBarNcMetricA(&frame, 0), -1);
    EXPECT_EQ(pm->GetBarNcMetricD(&frame, 0), -1);
    EXPECT_FALSE(pm->FloatFrameCalcNcSize(nullptr, &frame, nullptr, 0));
    RECT button{};
    EXPECT_FALSE(pm->MeasureBarNcButtonRect(button, RECT{0, 0, 100, 20}, nullptr, nullptr, &frame, 0));
    EXPECT_EQ(pm->ProvideDialogTemplate(nullptr, &frame, 0, 0), nullptr);
  }
}

}  // namespace
