// Size grips, spin-button insets, faces and arrows, slider tracks and thumbs, group boxes and
// progress bars: drawn by the probe manager (a pixel names the colour id chosen) or compared
// with the visual style's own drawing, and the progress bar's filled part with its fault cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "control_sources.h"
#include "control_probe.h"
#include "toolkit/paint/paint_manager_probe.h"
#include "toolkit/paint/pm_scrollbar_layout.h"
#include "toolkit/paint/pm_themes.h"
#include "toolkit/paint/ux_theme.h"

namespace {

using namespace pmtest;
using ctltest::Canvas;
using ctltest::ControlStandIn;
using ProgressRequest = CExtPaintManager::ProgressPaintRequest;
auto& holder = g_PaintManagerHolder;

template <class Theme>
struct Probe : ControlProbe<Theme> {
  explicit Probe(bool styled = false) : ControlProbe<Theme>(styled) {}
  void DrawArrowGlyph(CDC& dc, const RECT& rc, bool first, bool horizontal, bool enabled, bool pushed, bool hover,
                      bool hotTrack, CObject* source, LPARAM value) override {
    arrows.push_back({first, horizontal, enabled, pushed, hover});
    if (drawArrows) Theme::DrawArrowGlyph(dc, rc, first, horizontal, enabled, pushed, hover, hotTrack, source, value);
  }
  void DrawCommandButton(CDC& dc, CExtPaintManager::PushButtonPaintRequest& r) override {
    buttons.push_back(r);
    Theme::DrawCommandButton(dc, r);
  }
  struct Arrow {
    bool first, horizontal, enabled, pushed, hover;
  };
  std::vector<Arrow> arrows;
  std::vector<CExtPaintManager::PushButtonPaintRequest> buttons;
  bool drawArrows = false;
};

int CountId(const Canvas& canvas, int id) {
  int n = 0;
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x) n += ProbeIdAt(canvas, x, y) == id;
  return n;
}

// ---- Size grips ----

TEST(ResizeGrip, ClassicLinesRunInThreeGroups) {
  Probe<CExtPaintManager> pm;
  Canvas canvas(40, 40, kProbeBackground);
  // A 10 x 10 grip at the bottom-right of the canvas: its lines run out of it up and left.
  pm.DrawResizeGrip(*canvas.dc(), RECT{30, 30, 40, 40}, nullptr, 0);
  // Along the bottom row (y 39) each group puts dark, dark, light at r - 2 - 4k, r - 3 - 4k,
  // r - 4 - 4k (LineTo leaves out the end point, so the diagonals start there).
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(ProbeIdAt(canvas, 38 - 4 * k, 39), COLOR_BTNSHADOW) << k;
    EXPECT_EQ(ProbeIdAt(canvas, 37 - 4 * k, 39), COLOR_BTNSHADOW) << k;
    EXPECT_EQ(ProbeIdAt(canvas, 36 - 4 * k, 39), COLOR_WINDOW) << k;
  }
  EXPECT_EQ(canvas.At(27, 39), kProbeBackground);
  // An inverted rectangle draws nothing.
  Canvas none(40, 40, kProbeBackground);
  pm.DrawResizeGrip(*none.dc(), RECT{40, 40, 30, 30}, nullptr, 0);
  EXPECT_EQ(CountId(none, COLOR_BTNSHADOW), 0);
}

TEST(ResizeGrip, Office2003SixDots) {
  holder.m_facts.bitsPerPixel = 32;
  Probe<CExtPaintManagerOffice2003> pm;
  Canvas canvas(20, 20, kProbeBackground);
  pm.DrawResizeGrip(*canvas.dc(), RECT{0, 0, 20, 20}, nullptr, 0);
  // Each dot: its 3002 square's bottom-right pixel shows, the rest is under the 3003 square.
  std::vector<POINT> shades;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x)
      if (ProbeIdAt(canvas, x, y) == 3002) shades.push_back({x, y});
  const POINT expected[] = {{11, 19}, {15, 15}, {19, 11}, {15, 19}, {19, 15}, {19, 19}};
  ASSERT_EQ(shades.size(), 6u * 3u);  // three pixels of each dot's square stay uncovered
  for (const POINT& p : expected) {
    EXPECT_EQ(ProbeIdAt(canvas, p.x, p.y), 3002) << p.x << "," << p.y;
    EXPECT_EQ(ProbeIdAt(canvas, p.x - 1, p.y - 1), 3003) << p.x << "," << p.y;
    EXPECT_EQ(ProbeIdAt(canvas, p.x - 2, p.y - 2), 3003) << p.x << "," << p.y;
  }
  EXPECT_EQ(CountId(canvas, 3003), 6 * 4);
  // Unlike the classic lines, the dots take the corner of an inverted rectangle as it stands.
  Canvas inverted(20, 20, kProbeBackground);
  pm.DrawResizeGrip(*inverted.dc(), RECT{20, 20, 12, 12}, nullptr, 0);
  EXPECT_EQ(CountId(inverted, 3003), 6 * 4);
  EXPECT_EQ(ProbeIdAt(inverted, 11, 11), 3002);
  // A palette screen gets the classic lines.
  holder.m_facts.bitsPerPixel = 8;
  Canvas low(20, 20, kProbeBackground);
  pm.DrawResizeGrip(*low.dc(), RECT{0, 0, 20, 20}, nullptr, 0);
  EXPECT_EQ(CountId(low, 3002), 0);
  EXPECT_GT(CountId(low, COLOR_BTNSHADOW), 0);
  holder.m_facts.bitsPerPixel.reset();
}

// The grips choose by the screen's depth, not by the DC's: a grip recorded into a metafile
// (a DC that reports no colour depth of its own) on a true-colour screen keeps the dots.
TEST(ResizeGrip, Office2003DotsFollowTheScreenNotTheDc) {
  holder.m_facts.bitsPerPixel.reset();
  if (CExtPaintManager::ScreenBitsPerPixel() <= 8) GTEST_SKIP() << "needs a true-colour screen";
  struct Recorder : Probe<CExtPaintManagerOffice2003> {
    COLORREF LookupColor(int id, CObject* source, LPARAM value) override {
      ids.push_back(id);
      return Probe<CExtPaintManagerOffice2003>::LookupColor(id, source, value);
    }
    std::vector<int> ids;
  } pm;
  HDC metafile = ::CreateMetaFileW(nullptr);
  ASSERT_NE(metafile, nullptr);
  ASSERT_LE(::GetDeviceCaps(metafile, BITSPIXEL), 8);
  CDC dc;
  dc.Attach(metafile);
  pm.ids.clear();
  pm.DrawResizeGrip(dc, RECT{0, 0, 20, 20}, nullptr, 0);
  dc.Detach();
  ::DeleteMetaFile(::CloseMetaFile(metafile));
  auto looked = [&](int id) { return std::count(pm.ids.begin(), pm.ids.end(), id) > 0; };
  EXPECT_TRUE(looked(3002));
  EXPECT_TRUE(looked(3003));
  EXPECT_FALSE(looked(COLOR_BTNSHADOW));
}

// ---- Spin buttons ----

TEST(UpDown, InsetsTable) {
  const struct {
    bool right, left, scrollBars;
    RECT classic, styled;
  } cases[] = {
      {false, false, false, {0, 3, 0, 3}, {0, 1, 0, 1}}, {true, false, false, {0, 3, 3, 3}, {0, 1, 1, 1}},
      {true, false, true, {2, 3, 3, 3}, {2, 1, 1, 1}},   {false, true, false, {3, 3, 0, 3}, {1, 1, 0, 1}},
      {false, true, true, {3, 3, 2, 3}, {1, 1, 2, 1}},   {true, true, true, {2, 3, 3, 3}, {2, 1, 1, 1}},
  };
  Probe<CExtPaintManager> base;
  for (const auto& c : cases) {
    RECT got{};
    base.MeasureUpDownInsets(got, c.right, c.left, c.scrollBars);
    EXPECT_TRUE(::EqualRect(&got, &c.classic)) << c.right << c.left << c.scrollBars;
    {
      Probe<CExtPaintManagerNativeXP> native(true);
      native.MeasureUpDownInsets(got, c.right, c.left, c.scrollBars);
      EXPECT_TRUE(::EqualRect(&got, &c.styled)) << c.right << c.left << c.scrollBars;
    }
    Probe<CExtPaintManagerNativeXP> plain(false);
    plain.MeasureUpDownInsets(got, c.right, c.left, c.scrollBars);
    EXPECT_TRUE(::EqualRect(&got, &c.classic)) << c.right << c.left << c.scrollBars;
  }
}

TEST(UpDown, ArrowGlyphSize) {
  const struct {
    RECT rc;
    int points;
  } cases[] = {{{0, 0, 8, 8}, 6}, {{0, 0, 3, 30}, 6}, {{0, 0, 9, 9}, 6}, {{0, 0, 12, 40}, 8}, {{0, 0, 30, 16}, 11}};
  for (const auto& c : cases)
    EXPECT_EQ(PaintManagerProbe::ArrowGlyphPointSize(c.rc), c.points) << c.rc.right << "x" << c.rc.bottom;
}

// The lowest and rightmost rows and columns with ink.
POINT InkCorner(const Canvas& canvas) {
  POINT corner{-1, -1};
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x)
      if (canvas.At(x, y) != kProbeBackground) {
        corner.x = std::max<LONG>(corner.x, x);
        corner.y = std::max<LONG>(corner.y, y);
      }
  return corner;
}

TEST(UpDown, ArrowColoursByState) {
  const struct {
    bool enabled, hover, hotTrack;
    int id;  // probe id, or -1 for navy
  } cases[] = {
      {true, false, false, COLOR_BTNTEXT},
      {true, true, false, COLOR_BTNTEXT},
      {true, true, true, -1},
      {false, false, false, 1017},
  };
  POINT enabledCorner{};
  for (const auto& c : cases) {
    Probe<CExtPaintManager> pm;
    pm.drawArrows = true;
    Canvas canvas(20, 20, kProbeBackground);
    pm.DrawArrowGlyph(*canvas.dc(), RECT{0, 0, 20, 20}, true, false, c.enabled, false, c.hover, c.hotTrack, nullptr,
                      0);
    int ink = 0;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x)
        ink += c.id < 0 ? canvas.At(x, y) == RGB(0, 0, 128) : ProbeIdAt(canvas, x, y) == c.id;
    EXPECT_GT(ink, 3) << (&c - cases);
    const POINT corner = InkCorner(canvas);
    if (c.enabled) {
      enabledCorner = corner;
    } else {
      // The window-coloured copy one pixel down and right shows beyond the glyph.
      EXPECT_EQ(corner.x, enabledCorner.x + 1);
      EXPECT_EQ(corner.y, enabledCorner.y + 1);
    }
  }
}

TEST(UpDown, ArrowCharacterByDirection) {
  // The four Marlett arrows point four ways: their ink leans to the side they point to.
  const struct {
    bool first, horizontal;
  } cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
  std::vector<std::vector<COLORREF>> pictures;
  for (const auto& c : cases) {
    Probe<CExtPaintManager> pm;
    pm.drawArrows = true;
    Canvas canvas(24, 24, kProbeBackground);
    pm.DrawArrowGlyph(*canvas.dc(), RECT{0, 0, 24, 24}, c.first, c.horizontal, true, false, false, false, nullptr, 0);
    std::vector<COLORREF> picture;
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 24; ++x) picture.push_back(canvas.At(x, y));
    EXPECT_GT(CountId(canvas, COLOR_BTNTEXT), 3);
    pictures.push_back(picture);
  }
  for (size_t i = 0; i < pictures.size(); ++i)
    for (size_t j = i + 1; j < pictures.size(); ++j) EXPECT_NE(pictures[i], pictures[j]) << i << " " << j;
}

struct FaceCase {
  bool enabled, flat, drawBorder, pushed, hover;
  int face, edge;  // ids at the centre-left column and at the top-left pixel
};

TEST(UpDown, ClassicAndXpFaces) {
  const FaceCase classic[] = {
      {true, false, true, false, false, COLOR_BTNFACE, 1006},
      {true, false, true, true, false, COLOR_BTNFACE, 1010},
      {true, false, true, false, true, COLOR_BTNFACE, 1009},
      {true, true, false, false, false, COLOR_BTNFACE, COLOR_BTNFACE},
      {true, true, true, false, true, COLOR_BTNFACE, 1006},
      // Disabled: never pushed or hovered.
      {false, false, true, true, true, COLOR_BTNFACE, 1006},
  };
  for (const FaceCase& c : classic) {
    Probe<CExtPaintManager> pm;
    Canvas canvas(20, 12, kProbeBackground);
    pm.DrawUpDownButton(*canvas.dc(), RECT{0, 0, 20, 12}, true, false, c.enabled, c.flat, c.drawBorder, c.pushed,
                        c.hover, false, nullptr, 0);
    EXPECT_EQ(ProbeIdAt(canvas, 2, 6), c.face) << "base " << (&c - classic);
    EXPECT_EQ(ProbeIdAt(canvas, 0, 0), c.edge) << "base " << (&c - classic);
    ASSERT_EQ(pm.arrows.size(), 1u);
    EXPECT_EQ(pm.arrows[0].pushed, c.enabled && c.pushed);
    EXPECT_EQ(pm.arrows[0].hover, c.enabled && c.hover);
  }
  const FaceCase xp[] = {
      {true, false, true, false, false, COLOR_BTNFACE, COLOR_BTNSHADOW},
      {true, true, false, false, false, 1000, 1000},
      {true, false, true, false, true, 1001, 2004},
      {true, false, true, true, true, 2003, 2004},
      {true, true, true, true, false, 2003, 2004},
      {true, true, false, true, false, 2003, 2003},
      {false, false, true, true, true, COLOR_BTNFACE, COLOR_BTNSHADOW},
  };
  for (const FaceCase& c : xp) {
    Probe<CExtPaintManagerXP> pm;
    Canvas canvas(20, 12, kProbeBackground);
    pm.DrawUpDownButton(*canvas.dc(), RECT{0, 0, 20, 12}, false, true, c.enabled, c.flat, c.drawBorder, c.pushed,
                        c.hover, false, nullptr, 0);
    EXPECT_EQ(ProbeIdAt(canvas, 2, 6), c.face) << "XP " << (&c - xp);
    EXPECT_EQ(ProbeIdAt(canvas, 0, 0), c.edge) << "XP " << (&c - xp);
  }
}

TEST(UpDown, Office2003GradientFaces) {
  // The probe colours of a pair differ, so a gradient shows both ends.
  const struct {
    bool pushed, hover, horizontal;
    int start, end;  // ids at the start and the end of the gradient
  } cases[] = {
      {false, true, true, 3021, 3022},  {true, true, true, 3025, 3026}, {true, false, true, 3023, 3024},
      {false, true, false, 3022, 3021}, {true, false, false, 3024, 3023},
  };
  for (const auto& c : cases) {
    Probe<CExtPaintManagerOffice2003> pm;
    const RECT rc{0, 0, 64, 64};
    Canvas drawn(64, 64, kProbeBackground), expected(64, 64, kProbeBackground);
    pm.DrawUpDownButton(*drawn.dc(), rc, true, c.horizontal, true, false, false, c.pushed, c.hover, false, nullptr, 0);
    // Horizontal buttons run left to right, vertical ones top to bottom from the pair's second.
    CExtPaintManager::FillTwoColorGradient(*expected.dc(), rc, ProbeColor(c.start), ProbeColor(c.end), !c.horizontal,
                                           256);
    int differ = 0;
    for (int y = 1; y < 63; ++y)
      for (int x = 1; x < 63; ++x) differ += drawn.At(x, y) != expected.At(x, y);
    EXPECT_EQ(differ, 0) << (&c - cases);
    EXPECT_EQ(ProbeIdAt(drawn, 0, 0), 2004) << (&c - cases);
  }
  // Idle: the XP solid face and the shadow frame.
  Probe<CExtPaintManagerOffice2003> pm;
  Canvas canvas(20, 12, kProbeBackground);
  pm.DrawUpDownButton(*canvas.dc(), RECT{0, 0, 20, 12}, true, false, true, false, true, false, false, false, nullptr, 0);
  EXPECT_EQ(ProbeIdAt(canvas, 2, 6), COLOR_BTNFACE);
  EXPECT_EQ(ProbeIdAt(canvas, 0, 0), COLOR_BTNSHADOW);
}

TEST(UpDown, NativeSpinPartsByDirectionAndState) {
  ControlStandIn spin;
  ASSERT_TRUE(spin.Make(L"STATIC", 0, 0, RECT{0, 0, 20, 20}));
  Probe<CExtPaintManagerNativeXP> pm(true);
  DirectPart direct;
  ASSERT_TRUE(direct.Open(spin.m_hWnd, L"SPIN"));
  const struct {
    bool first, horizontal, enabled, pushed, hover;
    int part, state;
  } cases[] = {{true, true, true, false, false, 3, 1},   {true, false, true, true, false, 1, 3},
               {false, true, true, false, true, 4, 2},   {false, false, false, true, true, 2, 4},
               {false, false, true, true, true, 2, 3}};
  for (const auto& c : cases) {
    Canvas drawn(20, 12, kProbeBackground), expected(20, 12, kProbeBackground);
    const RECT rc{0, 0, 20, 12};
    pm.DrawUpDownButton(*drawn.dc(), rc, c.first, c.horizontal, c.enabled, false, true, c.pushed, c.hover, false,
                        &spin, 0);
    direct.Draw(expected, c.part, c.state, rc);
    EXPECT_TRUE(SamePixels(drawn, expected)) << "part " << c.part << " state " << c.state;
  }
  EXPECT_TRUE(pm.arrows.empty()) << "the style draws its own arrows";
}

// ---- Sliders ----

TEST(Slider, ClassicTrackAndThumb) {
  Probe<CExtPaintManager> pm;
  Canvas canvas(60, 20, kProbeBackground);
  EXPECT_TRUE(pm.DrawSliderTrack(*canvas.dc(), RECT{5, 8, 55, 12}, true, false, nullptr, 0));
  EXPECT_EQ(ProbeIdAt(canvas, 5, 10), 1009);
  EXPECT_EQ(ProbeIdAt(canvas, 20, 10), 1000);
  EXPECT_TRUE(pm.DrawSliderKnob(*canvas.dc(), RECT{20, 2, 30, 18}, false, true, true, true, true, true, false,
                                nullptr, 9));
  ASSERT_EQ(pm.buttons.size(), 1u);
  const auto& b = pm.buttons[0];
  EXPECT_TRUE(b.m_pushed && b.m_enabled && !b.m_flat && !b.m_horizontal && !b.m_hover && !b.m_drawBorder);
  EXPECT_EQ(b.m_lParam, 0) << "the thumb's request leaves the caller's value out";
  EXPECT_FALSE(pm.TestSliderRectVisible(*canvas.dc(), RECT{0, 0, 10, 10}));
  // Outside the clip nothing is drawn and the answer is false.
  CRgn clip;
  clip.CreateRectRgn(0, 0, 1, 1);
  canvas.dc()->SelectClipRgn(&clip);
  EXPECT_FALSE(pm.DrawSliderTrack(*canvas.dc(), RECT{5, 8, 55, 12}, true, false, nullptr, 0));
  EXPECT_FALSE(pm.DrawSliderKnob(*canvas.dc(), RECT{20, 2, 30, 18}, true, false, false, true, false, false, false,
                                 nullptr, 0));
  canvas.dc()->SelectClipRgn(nullptr);
}

TEST(Slider, NativeTrackbarPartsByTicksAndState) {
  ControlStandIn slider;
  ASSERT_TRUE(slider.Make(L"STATIC", 0, 0, RECT{0, 0, 100, 30}));
  Probe<CExtPaintManagerNativeXP> pm(true);
  DirectPart direct;
  ASSERT_TRUE(direct.Open(slider.m_hWnd, L"TRACKBAR"));
  const struct {
    bool horizontal, topLeft, both, enabled, pushed, focused, hover;
    int part, state;
  } cases[] = {
      {true, true, true, true, false, false, false, 3, 1},  {true, false, true, true, false, false, true, 4, 2},
      {true, true, false, true, true, true, true, 5, 3},    {false, true, true, true, false, true, false, 6, 4},
      {false, true, false, false, true, true, true, 7, 5},  {false, false, false, true, false, false, false, 8, 1},
  };
  for (const auto& c : cases) {
    Canvas drawn(20, 30, kProbeBackground), expected(20, 30, kProbeBackground);
    const RECT rc{2, 2, 18, 28};
    EXPECT_TRUE(pm.DrawSliderKnob(*drawn.dc(), rc, c.horizontal, c.topLeft, c.both, c.enabled, c.pushed, c.focused,
                                  c.hover, &slider, 0));
    direct.Draw(expected, c.part, c.state, rc);
    EXPECT_TRUE(SamePixels(drawn, expected)) << "part " << c.part << " state " << c.state;
  }
  for (bool horizontal : {true, false}) {
    Canvas drawn(40, 40, kProbeBackground), expected(40, 40, kProbeBackground);
    const RECT rc{2, 2, 38, 38};
    EXPECT_TRUE(pm.DrawSliderTrack(*drawn.dc(), rc, horizontal, false, &slider, 0));
    direct.Draw(expected, horizontal ? 1 : 2, 1, rc);
    EXPECT_TRUE(SamePixels(drawn, expected)) << horizontal;
  }
  EXPECT_TRUE(pm.buttons.empty());
}

// ---- Group boxes ----

TEST(GroupBox, EtchedThemedAndRoundedFrames) {
  ControlStandIn box;
  ASSERT_TRUE(box.Make(L"BUTTON", BS_GROUPBOX, 0, RECT{0, 0, 60, 40}));
  {
    Probe<CExtPaintManager> pm(false);
    Canvas canvas(60, 40, kProbeBackground);
    EXPECT_TRUE(pm.DrawGroupFrame(*canvas.dc(), RECT{0, 0, 60, 40}, kColorNone, &box, 0));
    EXPECT_EQ(ProbeIdAt(canvas, 0, 20), 1032);
    EXPECT_EQ(ProbeIdAt(canvas, 1, 20), COLOR_WINDOW);
    EXPECT_EQ(ProbeIdAt(canvas, 59, 20), COLOR_WINDOW);
    EXPECT_EQ(ProbeIdAt(canvas, 58, 20), 1032);
    Canvas given(60, 40, kProbeBackground);
    EXPECT_TRUE(pm.DrawGroupFrame(*given.dc(), RECT{0, 0, 60, 40}, RGB(0, 90, 0), &box, 0));
    EXPECT_EQ(given.At(0, 20), RGB(0, 90, 0));
    EXPECT_EQ(ProbeIdAt(given, 1, 20), COLOR_WINDOW);
  }
  Probe<CExtPaintManagerXP> pm(true);
  {
    DirectPart direct;
    ASSERT_TRUE(direct.Open(box.m_hWnd, L"BUTTON"));
    for (bool enabled : {true, false}) {
      ::EnableWindow(box.m_hWnd, enabled);
      Canvas drawn(60, 40, kProbeBackground), expected(60, 40, kProbeBackground);
      const RECT rc{0, 0, 60, 40};
      EXPECT_TRUE(pm.DrawGroupFrame(*drawn.dc(), rc, kColorNone, &box, 0));
      direct.Draw(expected, 4, enabled ? 1 : 2, rc);
      EXPECT_TRUE(SamePixels(drawn, expected)) << enabled;
    }
  }
  // A colour with visual styles: a rounded one-pixel frame, the corners cut.
  Canvas rounded(60, 40, kProbeBackground);
  EXPECT_TRUE(pm.DrawGroupFrame(*rounded.dc(), RECT{0, 0, 60, 40}, RGB(0, 90, 0), &box, 0));
  EXPECT_EQ(rounded.At(0, 20), RGB(0, 90, 0));
  EXPECT_EQ(rounded.At(30, 0), RGB(0, 90, 0));
  EXPECT_EQ(rounded.At(0, 0), kProbeBackground);
  EXPECT_EQ(rounded.At(30, 20), kProbeBackground) << "the null brush leaves the inside";
}

TEST(GroupBox, TitleColours) {
  Probe<CExtPaintManager> pm(false);
  const struct {
    COLORREF color;
    bool enabled;
    int id;
    COLORREF literal;
  } cases[] = {{kColorNone, true, COLOR_BTNTEXT, 0}, {kColorNone, false, 1017, 0}, {RGB(0, 0, 170), true, -1, RGB(0, 0, 170)}};
  for (const auto& c : cases) {
    Canvas canvas(80, 20, kProbeBackground);
    canvas.dc()->SetTextColor(RGB(1, 2, 3));
    canvas.dc()->SetBkMode(OPAQUE);
    EXPECT_FALSE(pm.DrawGroupTitle(*canvas.dc(), L"Group", c.color, nullptr, DT_SINGLELINE | DT_LEFT, c.enabled,
                                   RECT{0, 0, 80, 20}, nullptr));
    int ink = 0;
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 80; ++x) ink += c.id >= 0 ? ProbeIdAt(canvas, x, y) == c.id : canvas.At(x, y) == c.literal;
    EXPECT_GT(ink, 5) << (&c - cases);
    // Only the background mode (and a given font) are put back: the title's colour stays.
    EXPECT_EQ(canvas.dc()->GetBkMode(), OPAQUE) << (&c - cases);
    EXPECT_EQ(canvas.dc()->GetTextColor(), c.id >= 0 ? ProbeColor(c.id) : c.literal) << (&c - cases);
  }
}

// ---- Progress bars ----

TEST(Progress, FilledSpanAndItsFaultCases) {
  const struct {
    int position, range;
    bool marquee;
    int numerator, denominator, length, thickness;
    bool filled;
    int from, to;
  } cases[] = {
      {50, 100, false, 0, 0, 200, 20, true, 0, 100},
      {100, 100, false, 0, 0, 200, 20, true, 0, 200},
      {0, 100, false, 0, 0, 200, 20, false, 0, 0},
      // Held inside the range: no negative extent, nothing past the end.
      {-30, 100, false, 0, 0, 200, 20, false, 0, 0},
      {250, 100, false, 0, 0, 200, 20, true, 0, 200},
      // A range below 1 fills nothing (no division by zero).
      {5, 0, false, 0, 0, 200, 20, false, 0, 0},
      {5, -4, false, 0, 0, 200, 20, false, 0, 0},
      // Marquee: the length rounded down to the thickness (190 of 195), a block of a fifth.
      {0, 100, true, 1, 5, 195, 10, true, 0, 38},
      {100, 100, true, 1, 5, 195, 10, true, 152, 190},
      {50, 100, true, 1, 5, 195, 10, true, 76, 114},
      {50, 100, true, 1, 0, 195, 10, false, 0, 0},
      {50, 0, true, 1, 5, 195, 10, false, 0, 0},
      {50, 100, true, 9, 5, 195, 10, true, 0, 190},
      {50, 100, true, 1, 5, 195, 0, true, 78, 117},
  };
  for (const auto& c : cases) {
    ProgressRequest r;
    r.m_position = c.position;
    r.m_range = c.range;
    r.m_marquee = c.marquee;
    r.m_marqueeNumerator = c.numerator;
    r.m_marqueeDenominator = c.denominator;
    int from = -1, to = -1;
    EXPECT_EQ(r.FilledSpan(c.length, c.thickness, from, to), c.filled) << (&c - cases);
    if (c.filled) {
      EXPECT_EQ(from, c.from) << (&c - cases);
      EXPECT_EQ(to, c.to) << (&c - cases);
    }
  }
}

TEST(Progress, OnlyTheStyledNativeThemeDrawsTheBar) {
  ProgressRequest r;
  r.m_position = 50;
  r.m_range = 100;
  r.m_rect = RECT{0, 0, 100, 16};
  Canvas canvas(100, 16, kProbeBackground);
  {
    Probe<CExtPaintManager> base(true);
    EXPECT_FALSE(base.DrawProgressIndicator(*canvas.dc(), r));
    Probe<CExtPaintManagerOffice2003> office(true);
    EXPECT_FALSE(office.DrawProgressIndicator(*canvas.dc(), r));
  }
  Probe<CExtPaintManagerNativeXP> plain(false);
  EXPECT_FALSE(plain.DrawProgressIndicator(*canvas.dc(), r));
  EXPECT_EQ(canvas.At(50, 8), kProbeBackground);
}

// The bar's background part drawn directly, for comparison.
void DrawBarBackground(Canvas& canvas, const RECT& rc, bool horizontal) {
  DirectPart direct;
  ASSERT_TRUE(direct.Open(::GetDesktopWindow(), L"PROGRESS"));
  direct.Draw(canvas, horizontal ? 1 : 2, 1, rc);
}

// A 120 x 16 bar (16 x 120 upright) filled to its middle.
ProgressRequest HalfBar(bool horizontal) {
  ProgressRequest r;
  r.m_horizontal = horizontal;
  r.m_position = 50;
  r.m_range = 100;
  r.m_rect = horizontal ? RECT{0, 0, 120, 16} : RECT{0, 0, 16, 120};
  return r;
}

TEST(Progress, NativeChunksFillFromTheStartEdge) {
  Probe<CExtPaintManagerNativeXP> pm(true);
  for (bool horizontal : {true, false}) {
    ProgressRequest r = HalfBar(horizontal);
    Canvas drawn(r.m_rect.right, r.m_rect.bottom, kProbeBackground);
    Canvas background(r.m_rect.right, r.m_rect.bottom, kProbeBackground);
    EXPECT_TRUE(pm.DrawProgressIndicator(*drawn.dc(), r));
    DrawBarBackground(background, r.m_rect, horizontal);
    // The filled half differs from the bare background, the empty half does not.
    int filledDiff = 0, emptyDiff = 0;
    for (int along = 3; along < 117; ++along) {
      const int x = horizontal ? along : 8, y = horizontal ? 8 : 119 - along;
      const bool differs = drawn.At(x, y) != background.At(x, y);
      (along < 58 ? filledDiff : emptyDiff) += along < 58 || along > 62 ? differs : 0;
    }
    EXPECT_GT(filledDiff, 20) << horizontal;
    EXPECT_EQ(emptyDiff, 0) << horizontal;
  }
}

// A style without chunk sizes would leave the filled part empty while the control draws
// nothing either: the filled part is drawn whole.
TEST(Progress, NativeWithoutChunkSizesDrawsTheFilledPartWhole) {
  Probe<CExtPaintManagerNativeXP> pm(true);
  holder.m_facts.styleWithoutInts = true;
  for (bool horizontal : {true, false}) {
    ProgressRequest r = HalfBar(horizontal);
    const RECT half = horizontal ? RECT{0, 0, 60, 16} : RECT{0, 60, 16, 120};
    Canvas drawn(r.m_rect.right, r.m_rect.bottom, kProbeBackground);
    Canvas expected(r.m_rect.right, r.m_rect.bottom, kProbeBackground);
    EXPECT_TRUE(pm.DrawProgressIndicator(*drawn.dc(), r));
    DrawBarBackground(expected, r.m_rect, horizontal);
    DirectPart direct;
    ASSERT_TRUE(direct.Open(::GetDesktopWindow(), L"PROGRESS"));
    direct.Draw(expected, horizontal ? 3 : 4, 1, half);
    EXPECT_TRUE(SamePixels(drawn, expected)) << horizontal;
  }
  holder.m_facts.styleWithoutInts.reset();
}

// A style whose chunk and space add up to nothing or less still ends the chunk loop (one
// pixel a step at least); the bar's background is drawn as usual.
TEST(Progress, NativeChunksWithoutLengthStillEnd) {
  Probe<CExtPaintManagerNativeXP> pm(true);
  for (int size : {0, -1}) {
    holder.m_facts.styleIntValue = size;  // chunk and space alike
    ProgressRequest r = HalfBar(true);
    Canvas drawn(r.m_rect.right, r.m_rect.bottom, kProbeBackground);
    Canvas background(r.m_rect.right, r.m_rect.bottom, kProbeBackground);
    EXPECT_TRUE(pm.DrawProgressIndicator(*drawn.dc(), r)) << size;
    DrawBarBackground(background, r.m_rect, true);
    for (int x = 64; x < 117; ++x) EXPECT_EQ(drawn.At(x, 8), background.At(x, 8)) << size << ": " << x;
  }
  holder.m_facts.styleIntValue.reset();
}

// A style without the class an element asks for would leave the element undrawn: the native
// theme draws the classic element instead, pixel for pixel.
TEST(NativeControls, WithoutTheirStyleClassDrawTheClassicLook) {
  Probe<CExtPaintManagerNativeXP> pm(true);
  const RECT rc{0, 0, 40, 24};
  const struct {
    const wchar_t* styleClass;
    void (*draw)(CExtPaintManager& pm, CDC& dc, const RECT& rc);
  } cases[] = {
      {L"EDIT",
       [](CExtPaintManager& pm, CDC& dc, const RECT& rc) {
         CExtPaintManager::ControlFramePaintRequest r(nullptr, rc, true, true, true, false, false);
         pm.DrawControlFrame(dc, r);
       }},
      {L"STATUS", [](CExtPaintManager& pm, CDC& dc, const RECT& rc) { pm.DrawResizeGrip(dc, rc, nullptr, 0); }},
      {L"SPIN",
       [](CExtPaintManager& pm, CDC& dc, const RECT& rc) {
         pm.DrawUpDownButton(dc, rc, true, false, true, false, true, false, true, false, nullptr, 0);
       }},
      {L"BUTTON",
       [](CExtPaintManager& pm, CDC& dc, const RECT& rc) { pm.DrawGroupFrame(dc, rc, kColorNone, nullptr, 0); }},
  };
  for (const auto& c : cases) {
    Canvas drawn(40, 24, kProbeBackground), classic(40, 24, kProbeBackground);
    holder.m_facts.missingStyleClass = c.styleClass;
    c.draw(pm, *drawn.dc(), rc);
    holder.m_facts.controlsThemed = false;
    c.draw(pm, *classic.dc(), rc);
    holder.m_facts.controlsThemed = true;
    EXPECT_LT(CountOf(classic, kProbeBackground), 40 * 24);
    EXPECT_TRUE(SamePixels(drawn, classic)) << std::string(c.styleClass, c.styleClass + wcslen(c.styleClass));
  }
  holder.m_facts.missingStyleClass.reset();
}

// The native theme draws check and radio marks, group boxes and scroll bars with the visual
// style only while its own themed drawing is on as well as the controls' styles; the base theme
// (and every other one) asks the controls alone. Each element is compared with the same theme's
// drawing with the controls' styles off and with everything on.
TEST(NativeControls, WithoutThemedDrawingMarksGroupBoxesAndScrollBarsAreClassic) {
  struct ResetFacts {
    ~ResetFacts() { holder.m_facts.Clear(); }
  } resetFacts;
  auto& facts = holder.m_facts;
  facts.xpColorScheme = 1;  // a visual style is in use: whether the application is themed decides
  auto enter = [&](bool controls, bool app) {
    facts.controlsThemed = controls;
    facts.appThemed = app;
  };
  ControlStandIn check, box;
  ASSERT_TRUE(check.Make(L"BUTTON", BS_AUTOCHECKBOX, 0, RECT{0, 0, 60, 40}));
  ASSERT_TRUE(box.Make(L"BUTTON", BS_GROUPBOX, 0, RECT{0, 0, 60, 40}));
  using CheckRequest = CExtPaintManager::CheckRadioPaintRequest;
  auto mark = [&](CExtPaintManager& pm, CDC& dc, bool checkBox) {
    CheckRequest r(&check, 1, false, false, RECT{0, 0, 60, 40}, L"", false, false, true, false, 0, nullptr, false);
    r.m_markRect = RECT{2, 2, 15, 15};
    if (checkBox)
      pm.DrawCheckBoxMark(dc, r);
    else
      pm.DrawRadioMark(dc, r);
  };
  const struct {
    const char* what;
    std::function<void(CExtPaintManager&, CDC&)> draw;
  } cases[] = {
      {"check mark", [&](CExtPaintManager& pm, CDC& dc) { mark(pm, dc, true); }},
      {"radio mark", [&](CExtPaintManager& pm, CDC& dc) { mark(pm, dc, false); }},
      {"group frame", [&](CExtPaintManager& pm, CDC& dc) { pm.DrawGroupFrame(dc, RECT{0, 0, 60, 40}, kColorNone, &box, 0); }},
      {"group frame in a colour",
       [&](CExtPaintManager& pm, CDC& dc) { pm.DrawGroupFrame(dc, RECT{0, 0, 60, 40}, RGB(0, 90, 0), &box, 0); }},
      {"group title",
       [&](CExtPaintManager& pm, CDC& dc) {
         pm.DrawGroupTitle(dc, L"Group", kColorNone, nullptr, DT_SINGLELINE | DT_LEFT, true, RECT{0, 0, 60, 40}, &box);
       }},
      {"scroll bar",
       [&](CExtPaintManager& pm, CDC& dc) {
         CExtPaintManager::PAINTSCROLLBARDATA data;
         const SCROLLINFO si{sizeof si, SIF_ALL, 0, 100, 20, 40, 40};
         extpaint::LayoutScrollBarRecord(data, true, true, RECT{0, 0, 60, 17}, si, 17, 8);
         data.PaintClassic(dc, &pm);
       }},
  };
  Probe<CExtPaintManagerNativeXP> native(true);
  Probe<CExtPaintManager> base(true);
  for (CExtPaintManager* pm : {static_cast<CExtPaintManager*>(&native), static_cast<CExtPaintManager*>(&base)}) {
    const bool isNative = pm == &native;
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (isNative ? ", native theme" : ", base theme"));
      Canvas classic(60, 40, kProbeBackground), styled(60, 40, kProbeBackground), appUnthemed(60, 40, kProbeBackground);
      enter(false, true);
      c.draw(*pm, *classic.dc());
      enter(true, true);
      c.draw(*pm, *styled.dc());
      ASSERT_FALSE(SamePixels(classic, styled)) << "the element has no styled look to tell apart";
      enter(true, false);
      c.draw(*pm, *appUnthemed.dc());
      EXPECT_TRUE(SamePixels(appUnthemed, isNative ? classic : styled))
          << (isNative ? "the classic look wanted" : "the styled look wanted");
    }
  }
  // The mark's size follows the same rule: the style's own size, else 13 scaled by the DPI.
  facts.dpiX = facts.dpiY = 120;
  Canvas canvas(10, 10, kProbeBackground);
  CheckRequest r(&check, 1, false, false, RECT{0, 0, 60, 40}, L"", false, false, true, false, 0, nullptr, false);
  for (bool app : {true, false}) {
    enter(true, app);
    SIZE size{};
    native.MeasureCheckBoxMark(size, *canvas.dc(), r);
    EXPECT_EQ(size.cx == 16 && size.cy == 16, !app) << "application themed " << app << ": " << size.cx;
  }
}

// Without the style's progress class nothing would be drawn: the control draws its own bar.
TEST(Progress, NativeWithoutTheProgressStyleLeavesTheBarToTheControl) {
  Probe<CExtPaintManagerNativeXP> pm(true);
  holder.m_facts.missingStyleClass = L"PROGRESS";
  ProgressRequest r;
  r.m_position = 50;
  r.m_range = 100;
  r.m_rect = RECT{0, 0, 100, 16};
  Canvas canvas(100, 16, kProbeBackground);
  EXPECT_FALSE(pm.DrawProgressIndicator(*canvas.dc(), r));
  EXPECT_EQ(CountOf(canvas, kProbeBackground), 100 * 16);
  holder.m_facts.missingStyleClass.reset();
}

TEST(Progress, NativeFaultCasesDrawTheBackgroundOnly) {
  Probe<CExtPaintManagerNativeXP> pm(true);
  const struct {
    int position, range;
    bool marquee;
    int denominator;
  } cases[] = {{50, 0, false, 0}, {50, -5, false, 0}, {0, 100, false, 0}, {-40, 100, false, 0}, {50, 100, true, 0},
               {50, 0, true, 5}};
  for (const auto& c : cases) {
    ProgressRequest r;
    r.m_position = c.position;
    r.m_range = c.range;
    r.m_marquee = c.marquee;
    r.m_marqueeNumerator = 1;
    r.m_marqueeDenominator = c.denominator;
    r.m_rect = RECT{0, 0, 120, 16};
    Canvas drawn(120, 16, kProbeBackground), background(120, 16, kProbeBackground);
    EXPECT_TRUE(pm.DrawProgressIndicator(*drawn.dc(), r)) << (&c - cases);
    DrawBarBackground(background, r.m_rect, true);
    EXPECT_TRUE(SamePixels(drawn, background)) << (&c - cases);
  }
}

}  // namespace
