// The equity chart: background texts, curves, steps, anti-aliasing, guards; and in a dialog.
#include <gtest/gtest.h>

#include "canvas.h"
#include "controls/app_services.h"
#include "controls/equity_diagram.h"
#include "controls/equity_diagram_probe.h"
#include "test_dialog.h"

namespace {

// The curves as the owner-draw call paints them into a device context.
void DrawCurves(COwnerdrawedDiagramm& diagram, CDC* dc) {
  // Only the type, action and device context are filled in. The rectangle stays empty, yet the
  // tests expect the curves at their fixed plot coordinates.
  DRAWITEMSTRUCT item = {};
  item.CtlType = ODT_BUTTON;
  item.itemAction = ODA_DRAWENTIRE;
  item.hDC = dc->GetSafeHdc();
  diagram.DrawItem(&item);
}

using ctltest::Canvas;
using ctltest::ColorText;

// Size of the chart's background bitmap, which ConstructionState checks; all canvases and pixel
// positions here rest on it.
constexpr int kWidth = 602;
constexpr int kHeight = 479;

// Counts that grow linearly with the level: the curve is a diagonal across the plot.
void FillLinear(int* counts, int total) {
  // With a total of 22100, level 50 gets 11050. The product is an int, so totals above about 21
  // million would overflow at level 100.
  for (int i = 0; i < OwnerdrawedDiagrammProbe::kLevels; ++i) counts[i] = total * i / 100;
}

// Right and bottom are excluded, as usual for a CRect, so neighbouring rectangles share no pixels.
int CountDiffering(Canvas& a, Canvas& b, const CRect& r) {
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) n += a.At(x, y) != b.At(x, y);
  return n;
}

// Takes a plain function pointer, so only lambdas without captures can be passed.
int CountMatching(Canvas& c, const CRect& r, bool (*match)(COLORREF)) {
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) n += match(c.At(x, y));
  return n;
}

// One level of a curve (0 to 100), its count out of the total, and the pixel where it must land.
struct PointCase {
  int level, count, total;
  CPoint expected;
};

TEST(EquityDiagram, PlotCoordinates) {
  // The cases fit x = 588 - count * 550 / total and y = 433 - level * 360 / 100 with whole-number
  // division. For level 49, 10829 * 550 / 22100 gives 269 and 49 * 360 / 100 gives 176, hence
  // (319, 257). Higher counts lie further left, higher levels further up.
  const PointCase cases[] = {
      {50, 11050, 22100, CPoint(313, 253)},
      {0, 0, 22100, CPoint(588, 433)},
      {100, 22100, 22100, CPoint(38, 73)},
      {100, 0, 22100, CPoint(588, 73)},
      {49, 10829, 22100, CPoint(319, 257)},
      // Counts of long simulations: count * 550 does not fit in 32 bits.
      {100, 200000000, 200000000, CPoint(38, 73)},
      {50, 100000000, 200000000, CPoint(313, 253)},
      // No total: the point stays on the right edge instead of dividing by zero.
      {50, 7, 0, CPoint(588, 253)},
  };
  for (const PointCase& c : cases)
    EXPECT_EQ(OwnerdrawedDiagrammProbe::PointOf(c.level, c.count, c.total), c.expected)
        << "level " << c.level << " count " << c.count << " total " << c.total;
}

TEST(EquityDiagram, ConstructionState) {
  COwnerdrawedDiagramm d;
  for (int i = 0; i < OwnerdrawedDiagrammProbe::kLevels; ++i)
    ASSERT_EQ(d.m_rangeVsRange[i] | d.m_handVsHand[i] | d.m_handVsRange[i], 0);
  for (int t : d.m_totals) EXPECT_EQ(t, 22100);
  EXPECT_EQ(d.m_smooth, 1);
  // All curves start hidden and the lines are not anti-aliased; a caller has to switch on what it
  // wants to see.
  EXPECT_EQ(d.m_antialiased + d.m_showHandVsHand + d.m_showRangeVsRange + d.m_showHandVsRange + d.m_street, 0);
  EXPECT_TRUE(d.m_title.IsEmpty());
  BITMAP bm;
  // The bitmap is there right after construction, without any window, which is why the other tests
  // can draw off screen.
  ASSERT_TRUE(d.m_background.GetBitmap(&bm));
  EXPECT_EQ(bm.bmWidth, kWidth);
  EXPECT_EQ(bm.bmHeight, kHeight);
}

class DiagramDrawing : public ::testing::Test {
 protected:
  // The background alone, without any of the texts that depend on fields.
  void Background(Canvas& c, COwnerdrawedDiagramm& d) { OwnerdrawedDiagrammProbe::DrawBackground(d, c.dc()); }
};

TEST_F(DiagramDrawing, StreetCaptionOnlyForFlopsTurnsAndRivers) {
  // The strip below the plot where the caption is drawn; comparing only this part ties a
  // difference to the caption.
  const CRect caption(38, 457, 583, kHeight);
  COwnerdrawedDiagramm d;
  Canvas none(kWidth, kHeight, 0);
  Background(none, d);
  // 4 and -1 lie just outside the valid range 1 to 3, and 0 repeats the reference to show that two
  // drawings with the same state are equal.
  for (int street : {0, 4, -1}) {
    d.m_street = street;
    Canvas c(kWidth, kHeight, 0);
    Background(c, d);
    EXPECT_EQ(CountDiffering(c, none, caption), 0) << "street " << street;
  }
  Canvas streets[3] = {{kWidth, kHeight, 0}, {kWidth, kHeight, 0}, {kWidth, kHeight, 0}};
  for (int street = 1; street <= 3; ++street) {
    d.m_street = street;
    Background(streets[street - 1], d);
    // Lower bounds rather than exact counts, because the number of ink pixels depends on the font
    // in use.
    EXPECT_GT(CountDiffering(streets[street - 1], none, caption), 50) << "street " << street;
  }
  EXPECT_GT(CountDiffering(streets[0], streets[1], caption), 20) << "flops and turns say different things";
  EXPECT_GT(CountDiffering(streets[1], streets[2], caption), 20);
}

TEST_F(DiagramDrawing, TitleAndGameHeading) {
  COwnerdrawedDiagramm d;
  Canvas plain(kWidth, kHeight, 0);
  Background(plain, d);
  d.m_title = L"AsKsQhJh vs. a range";
  Canvas titled(kWidth, kHeight, 0);
  Background(titled, d);
  EXPECT_GT(CountDiffering(titled, plain, CRect(44, 0, 288, 60)), 50) << "the title is drawn";

  AppServices services;
  RegisterAppServices(&services);
  // Set after registering: the chart reads the setting through the registered pointer when it
  // draws, so the change still counts.
  services.m_useHiLo = 1;
  Canvas hiLo(kWidth, kHeight, 0);
  Background(hiLo, d);
  // Must come before services goes out of scope, and it keeps Hi/Lo from leaking into later tests.
  RegisterAppServices(nullptr);
  EXPECT_GT(CountDiffering(hiLo, titled, CRect(288, 0, 589, 35)), 30) << "Omaha Hi/Lo instead of Omaha";
  // Both canvases carry the same title, so below y = 60 they have to match pixel for pixel.
  EXPECT_EQ(CountDiffering(hiLo, titled, CRect(0, 60, kWidth, kHeight)), 0) << "nothing else changes";
  titled.Save(L"controls_diagram_background_hi");
  hiLo.Save(L"controls_diagram_background_hilo");
}

TEST_F(DiagramDrawing, LegendInTheCurvesColoursAndUpwardCaption) {
  COwnerdrawedDiagramm d;
  Canvas c(kWidth, kHeight, 0);
  Background(c, d);
  // The ranges are wide because the edges of smoothed text mix the ink with the background.
  auto red = [](COLORREF p) { return GetRValue(p) > 170 && GetGValue(p) < 90 && GetBValue(p) < 90; };
  auto green = [](COLORREF p) { return GetGValue(p) > 90 && GetRValue(p) < 70 && GetBValue(p) < 70; };
  auto blue = [](COLORREF p) { return GetBValue(p) > 150 && GetRValue(p) < 110 && GetGValue(p) < 110; };
  // The three legend lines occupy separate bands (398 to 409, 409 to 420, 420 to 434), so a colour
  // in the wrong line is not counted.
  EXPECT_GT(CountMatching(c, CRect(42, 420, 200, 434), red), 20) << "hand vs. hand";
  EXPECT_GT(CountMatching(c, CRect(42, 409, 200, 420), green), 20) << "hand vs. range";
  EXPECT_GT(CountMatching(c, CRect(42, 398, 200, 409), blue), 20) << "range vs. range";
  // "Equity" runs upward from (6, 269): grey ink left of the plot, above that point.
  auto grey = [](COLORREF p) { return GetRValue(p) < 170 && GetRValue(p) == GetGValue(p) && GetGValue(p) == GetBValue(p); };
  EXPECT_GT(CountMatching(c, CRect(4, 220, 22, 270), grey), 20);
  // Both bands are 18 by 60 pixels. The background may contain grey of its own, so the test
  // compares two equal areas instead of expecting zero.
  EXPECT_EQ(CountMatching(c, CRect(4, 270, 22, 330), grey), CountMatching(c, CRect(4, 330, 22, 390), grey))
      << "nothing below the caption's start but the background";
}

// Holds two canvases with the same background: curves go onto c, while base stays as it is for
// comparison.
class DiagramCurves : public ::testing::Test {
 protected:
  void SetUp() override {
    // Drawn before a test changes any field, so whatever differs between c and base afterwards
    // comes from the curves.
    OwnerdrawedDiagrammProbe::DrawBackground(d, base.dc());
    OwnerdrawedDiagrammProbe::DrawBackground(d, c.dc());
  }
  COwnerdrawedDiagramm d;
  Canvas base{kWidth, kHeight, 0};
  Canvas c{kWidth, kHeight, 0};
};

TEST_F(DiagramCurves, EachCurveInItsColourThroughItsPoints) {
  FillLinear(d.m_rangeVsRange, 22100);
  for (int i = 0; i < 101; ++i) {
    d.m_handVsHand[i] = 22100 * i * i / 10000;  // below the diagonal
    d.m_handVsRange[i] = 22100 * i / 200;       // half way
  }
  d.m_showRangeVsRange = d.m_showHandVsHand = d.m_showHandVsRange = 1;
  DrawCurves(d, c.dc());
  // Level 50 is left out because two curves cross there: 22100 * 2500 / 10000 and 22100 * 50 / 200
  // are both 5525, and one colour would cover the other. At level 10 the counts are 2210, 221 and
  // 1105, well apart.
  for (int level : {10, 30, 70, 90}) {
    CPoint p = OwnerdrawedDiagrammProbe::PointOf(level, d.m_rangeVsRange[level], 22100);
    EXPECT_EQ(ColorText(c.At(p.x, p.y)), ColorText(OwnerdrawedDiagrammProbe::kRangeVsRangeColor)) << "level " << level;
    p = OwnerdrawedDiagrammProbe::PointOf(level, d.m_handVsHand[level], 22100);
    EXPECT_EQ(ColorText(c.At(p.x, p.y)), ColorText(OwnerdrawedDiagrammProbe::kHandVsHandColor)) << "level " << level;
    p = OwnerdrawedDiagrammProbe::PointOf(level, d.m_handVsRange[level], 22100);
    EXPECT_EQ(ColorText(c.At(p.x, p.y)), ColorText(OwnerdrawedDiagrammProbe::kHandVsRangeColor)) << "level " << level;
  }
  c.Save(L"controls_diagram_curves");
}

// The counts are filled in but no show flag is set, so the data alone must not make a curve
// appear.
TEST_F(DiagramCurves, HiddenCurvesAreNotDrawn) {
  FillLinear(d.m_rangeVsRange, 22100);
  FillLinear(d.m_handVsHand, 22100);
  DrawCurves(d, c.dc());
  EXPECT_EQ(CountDiffering(c, base, CRect(0, 0, kWidth, kHeight)), 0);
}

TEST_F(DiagramCurves, StepsGoUpAtThePreviousXThenAcross) {
  FillLinear(d.m_rangeVsRange, 22100);
  d.m_showRangeVsRange = 1;
  d.m_smooth = 0;
  DrawCurves(d, c.dc());
  // Level 49 lies at (319, 257), level 50 at (313, 253): the corner of the step is (319, 253).
  const COLORREF blue = OwnerdrawedDiagrammProbe::kRangeVsRangeColor;
  EXPECT_EQ(ColorText(c.At(319, 255)), ColorText(blue)) << "the riser";
  EXPECT_EQ(ColorText(c.At(319, 253)), ColorText(blue)) << "the corner";
  // x = 316 is half way between the two levels' points at 319 and 313.
  EXPECT_EQ(ColorText(c.At(316, 253)), ColorText(blue)) << "the tread";

  Canvas smooth(kWidth, kHeight, 0);
  // Needs a fresh canvas, because c already carries the steps that would cover the corner.
  OwnerdrawedDiagrammProbe::DrawBackground(d, smooth.dc());
  d.m_smooth = 1;
  DrawCurves(d, smooth.dc());
  // The straight line from (319, 257) to (313, 253) passes about 3 pixels from the corner, so even
  // a line slightly thicker than one pixel misses it.
  EXPECT_NE(ColorText(smooth.At(319, 253)), ColorText(blue)) << "a straight curve cuts the corner";
  c.Save(L"controls_diagram_steps");
}

TEST_F(DiagramCurves, AntialiasedCurvesBlendAndStayOnTheirPoints) {
  FillLinear(d.m_handVsHand, 22100);
  d.m_showHandVsHand = 1;
  Canvas plain(kWidth, kHeight, 0);
  OwnerdrawedDiagrammProbe::DrawBackground(d, plain.dc());
  DrawCurves(d, plain.dc());
  d.m_antialiased = 1;
  DrawCurves(d, c.dc());
  const COLORREF red = OwnerdrawedDiagrammProbe::kHandVsHandColor;
  // An area inside the plot, away from its edges and the texts around it.
  const CRect plot(100, 100, 500, 400);
  auto blends = [&](Canvas& canvas) {
    int n = 0;
    for (int y = plot.top; y < plot.bottom; ++y)
      for (int x = plot.left; x < plot.right; ++x) {
        const COLORREF p = canvas.At(x, y);
        // Counts pixels that are neither the pure curve colour nor unchanged background, which
        // leaves only the mixed ones.
        n += p != red && p != base.At(x, y);
      }
    return n;
  };
  EXPECT_EQ(blends(plain), 0) << "a pen draws only its colour";
  EXPECT_GT(blends(c), 100) << "smooth lines mix the colour with the background";
  for (int level : {20, 50, 80}) {
    const CPoint p = OwnerdrawedDiagrammProbe::PointOf(level, d.m_handVsHand[level], 22100);
    // Looked up one pixel below the computed point: for level 50 that is (313, 254).
    EXPECT_EQ(ColorText(c.At(p.x, p.y + 1)), ColorText(red)) << "level " << level;
  }
  c.Save(L"controls_diagram_antialiased");
}

TEST_F(DiagramCurves, CurveWithoutTotalIsLeftOut) {
  FillLinear(d.m_rangeVsRange, 22100);
  FillLinear(d.m_handVsRange, 22100);
  // Entry 0 belongs to range vs. range and entry 2 to hand vs. range, the two curves switched on
  // below. A negative total must count as none, just like zero.
  d.m_totals[0] = 0;
  d.m_totals[2] = -5;
  d.m_showRangeVsRange = d.m_showHandVsRange = 1;
  DrawCurves(d, c.dc());
  // The second drawing goes through the anti-aliased path, which needs the same guard. Both use
  // one canvas, so a curve from either would show up in the comparison.
  d.m_antialiased = 1;
  DrawCurves(d, c.dc());
  EXPECT_EQ(CountDiffering(c, base, CRect(0, 0, kWidth, kHeight)), 0);
}

TEST(EquityDiagramWindow, PaintsInADialogAndSwallowsClicks) {
  ctltest::DialogTemplate t(L"Equity graph", 420, 340);
  t.Add(L"BUTTON", L"", BS_OWNERDRAW, 4, 4, 400, 300, 1200);
  COwnerdrawedDiagramm diagram;
  diagram.m_title = L"KsQsJhTh vs. AA";
  diagram.m_street = 1;
  FillLinear(diagram.m_rangeVsRange, 22100);
  for (int i = 0; i < 101; ++i) diagram.m_handVsHand[i] = 22100 * i * i / 10000;
  diagram.m_showRangeVsRange = diagram.m_showHandVsHand = 1;
  diagram.m_antialiased = 1;
  ctltest::HostDialog host;
  host.m_onInit = [&](ctltest::HostDialog& dlg) {
    diagram.SubclassDlgItem(1200, &dlg);
    // The template measures in dialog units, so the chart is resized to its exact pixel size; only
    // then do capture and canvas line up pixel by pixel.
    diagram.MoveWindow(4, 4, kWidth, kHeight);
    CRect r(0, 0, kWidth + 8, kHeight + 8);
    ::AdjustWindowRectEx(&r, dlg.GetStyle(), FALSE, dlg.GetExStyle());
    // The rectangle is the chart plus 4 pixels on each side, enlarged by the dialog's frame, so
    // that no part of the chart is clipped.
    dlg.SetWindowPos(nullptr, 0, 0, r.Width(), r.Height(), SWP_NOMOVE | SWP_NOZORDER);
  };
  ASSERT_TRUE(host.Open(t));
  gui::Image shot = ctltest::Capture(diagram.m_hWnd);
  ASSERT_EQ(shot.width, kWidth);
  EXPECT_FALSE(gui::SaveCapture(shot, L"controls_diagram_window").empty());
  // The curve of the dialog is the one the chart draws off screen.
  Canvas expected(kWidth, kHeight, 0);
  OwnerdrawedDiagrammProbe::DrawBackground(diagram, expected.dc());
  DrawCurves(diagram, expected.dc());
  int differing = 0;
  // Starts inverted (left 602, right 0) and so counts as empty. UnionRect ignores an empty
  // rectangle, and the first differing pixel sets the bounds.
  CRect where(kWidth, kHeight, 0, 0);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (ctltest::PixelOf(shot, x, y) != expected.At(x, y)) {
        ++differing;
        where.UnionRect(where, CRect(x, y, x + 1, y + 1));
      }
  EXPECT_EQ(differing, 0) << "in " << where.left << "," << where.top << " - " << where.right << "," << where.bottom;

  ::PostMessageW(diagram.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 200));
  // The message was only posted, so it has to be processed before the state is read.
  ctltest::Pump(40);
  EXPECT_EQ(diagram.GetState() & BST_PUSHED, 0u) << "a press is swallowed";
  ::PostMessageW(diagram.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(300, 200));
  ctltest::Pump(40);
  // A normal button would report a click after a press and release inside it; here the dialog must
  // receive none.
  EXPECT_EQ(host.Count(1200, BN_CLICKED), 0);
  host.DestroyWindow();
}

}  // namespace
