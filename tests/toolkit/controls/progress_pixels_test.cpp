// The progress bar's pixels, printed through WM_PRINTCLIENT into a 32-bit surface: the filled
// length, segments and gaps, vertical bars, the endless block, the border and background, DPI
// scaling, and a paint manager that draws the bar itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "canvas.h"
#include "scroll_bar_support.h"
#include "toolkit/controls/progress_wnd.h"
#include "toolkit/controls/progress_wnd_probe.h"
#include "toolkit/paint/paint_manager.h"

namespace {

using ctltest::Canvas;
using ctltest::ColorText;
using Progress = CExtProgressWnd;
constexpr COLORREF kUnpainted = RGB(255, 0, 255);

// Draws its own bar: a marker square in the request's top-left corner, and keeps the request.
class ProgressDrawingManager : public CExtPaintManager {
 public:
  bool DrawProgressIndicator(CDC& dc, ProgressPaintRequest& request) override {
    seen = request;
    ++calls;
    dc.FillSolidRect(request.m_rect.left, request.m_rect.top, 4, 4, RGB(1, 2, 3));
    return true;
  }
  ProgressPaintRequest seen;
  int calls = 0;
};

// A theme whose every colour is its own: the bar's default colours must not come from it.
class OddColoursManager : public CExtPaintManager {
 public:
  COLORREF LookupColor(int, CObject*, LPARAM) override { return RGB(7, 7, 7); }
};

class ProgressPixels : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(new CExtPaintManager));
    pm = g_PaintManagerHolder.CurrentManager();
    ASSERT_TRUE(parent.Make(400, 300, true));
  }
  void TearDown() override {
    if (bar.m_hWnd) bar.DestroyWindow();
    parent.DestroyWindow();
    g_PaintManagerHolder.m_facts.dpiX.reset();
    g_PaintManagerHolder.m_facts.dpiY.reset();
  }
  // A bar of the size with the range and position; solid bar colour (no lightness changes).
  void Make(DWORD style, SIZE size, int lower, int upper, int pos) {
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | style, RECT{10, 10, 10 + size.cx, 10 + size.cy}, &parent, 1));
    bar.SetRange32(lower, upper);
    bar.SetPos(pos);
    CExtProgressWndProbe::SetLightness(bar, 0.0, 0.0);
  }
  void Print(Canvas& canvas) {
    canvas.Fill(kUnpainted);
    ::SendMessageW(bar.m_hWnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc()->GetSafeHdc()), PRF_CLIENT);
  }
  // The defaults are the system colours whatever the theme.
  COLORREF Face() { return CExtPaintManager::SysColor(COLOR_BTNFACE); }
  COLORREF Highlight() { return CExtPaintManager::SysColor(COLOR_HIGHLIGHT); }
  COLORREF Border() { return CExtPaintManager::SysColor(COLOR_3DDKSHADOW); }
  // "B" for bar, "." for background along a row (or a column from the bottom), for readable
  // failures.
  std::string Row(const Canvas& c, int y, int from, int to) {
    std::string s;
    for (int x = from; x < to; ++x) s += c.At(x, y) == Highlight() ? 'B' : c.At(x, y) == Face() ? '.' : '?';
    return s;
  }
  CExtPaintManager* pm = nullptr;
  sbtest::NotifyParent parent;
  Progress bar;
};

TEST_F(ProgressPixels, HalfwayFillsHalfTheInnerWidthInsideTheBorder) {
  Make(PBS_SMOOTH, SIZE{204, 24}, 0, 100, 50);
  // No system border: the client area is the whole window.
  RECT client{};
  bar.GetClientRect(&client);
  EXPECT_EQ(client.right, 204);
  EXPECT_EQ(client.bottom, 24);
  Canvas c(204, 24, 0);
  Print(c);
  // Border, inner margin of 2, then 100 px of bar in a 200 px track.
  EXPECT_EQ(ColorText(c.At(0, 12)), ColorText(Border()));
  EXPECT_EQ(ColorText(c.At(203, 12)), ColorText(Border()));
  EXPECT_EQ(ColorText(c.At(100, 0)), ColorText(Border()));
  EXPECT_EQ(Row(c, 12, 1, 104), "." + std::string(100, 'B') + "..");
  for (int y = 2; y < 22; ++y) EXPECT_EQ(c.At(50, y), Highlight()) << y;
  EXPECT_EQ(ColorText(c.At(50, 1)), ColorText(Face()));
  EXPECT_EQ(ColorText(c.At(50, 22)), ColorText(Face()));
}

TEST_F(ProgressPixels, SegmentsOfSevenTenthsTheThicknessWithGapsFromTheInnerLeftEdge) {
  Make(0, SIZE{204, 24}, 0, 100, 50);
  Canvas c(204, 24, 0);
  Print(c);
  // Segments of MulDiv(20, 7, 10) = 14 with gaps of 2 from x = 2; the last one starts at 98,
  // before the 100-px mark at 102, and is drawn whole to 112.
  std::string expected;
  for (int x = 2; x < 202; ++x) expected += ((x - 2) % 16 < 14 && x - 2 < 112) ? 'B' : '.';
  EXPECT_EQ(Row(c, 12, 2, 202), expected);
  c.Save(L"controls/progress_segmented_half");
}

TEST_F(ProgressPixels, AFullSegmentedBarNeverPaintsOverItsBorder) {
  Make(0, SIZE{204, 24}, 0, 100, 100);
  Canvas c(204, 24, 0);
  Print(c);
  // The segment from 194 would run to 208: it stops at the inner edge.
  EXPECT_EQ(ColorText(c.At(201, 12)), ColorText(Highlight()));
  EXPECT_EQ(ColorText(c.At(202, 12)), ColorText(Face()));
  EXPECT_EQ(ColorText(c.At(203, 12)), ColorText(Border()));
}

// A gap of minus the segment length or less would step the segments back or not at all; each
// segment then starts a pixel after the one before, and the paint ends.
TEST_F(ProgressPixels, GapsThatSwallowTheSegmentStillEndThePaint) {
  Make(0, SIZE{204, 24}, 0, 100, 50);
  Canvas c(204, 24, 0);
  for (int gap : {-14, -20}) {
    CExtProgressWndProbe::SetSegmentGap(bar, SIZE{gap, gap});
    Print(c);
    // Segments from every pixel of the 100-px bar, the last (from 101) drawn whole to 115.
    EXPECT_EQ(Row(c, 12, 2, 120), std::string(113, 'B') + std::string(5, '.')) << gap;
  }
}

TEST_F(ProgressPixels, VerticalBarsGrowFromTheBottom) {
  Make(PBS_VERTICAL | PBS_SMOOTH, SIZE{24, 204}, 0, 100, 25);
  Canvas c(24, 204, 0);
  Print(c);
  // 50 of the 200 inner pixels, from the inner bottom (y 202) up.
  for (int y = 152; y < 202; ++y) EXPECT_EQ(c.At(12, y), Highlight()) << y;
  EXPECT_EQ(ColorText(c.At(12, 151)), ColorText(Face()));
  EXPECT_EQ(ColorText(c.At(12, 202)), ColorText(Face()));
  EXPECT_EQ(ColorText(c.At(12, 203)), ColorText(Border()));

  // Segmented: the first segment sits on the inner bottom edge.
  bar.ModifyStyle(PBS_SMOOTH, 0);
  Print(c);
  for (int y = 188; y < 202; ++y) EXPECT_EQ(c.At(12, y), Highlight()) << y;
  EXPECT_EQ(ColorText(c.At(12, 187)), ColorText(Face()));
  EXPECT_EQ(ColorText(c.At(12, 186)), ColorText(Face()));
  EXPECT_EQ(ColorText(c.At(12, 185)), ColorText(Highlight()));
}

TEST_F(ProgressPixels, AtTheLowerBoundOnlyBackgroundAndBorder) {
  Make(PBS_SMOOTH, SIZE{204, 24}, 20, 80, 20);
  Canvas c(204, 24, 0);
  Print(c);
  for (int y = 1; y < 23; ++y)
    for (int x = 1; x < 203; ++x) ASSERT_EQ(c.At(x, y), Face()) << x << "," << y;
  // A range shifted from 0: the position counts from the lower bound.
  bar.SetPos(50);
  Print(c);
  EXPECT_EQ(Row(c, 12, 101, 103), "B.");
}

TEST_F(ProgressPixels, TheEndlessBlockIsAThirdOfTheTrackAndMovesWithThePosition) {
  const int block = ::MulDiv(200, 1, 3);  // 67
  Make(PBS_SMOOTH, SIZE{204, 24}, 0, 100, 0);
  CExtProgressWndProbe::Flags(bar) |= Progress::ENDLESS;
  Canvas c(204, 24, 0);
  for (int pos : {0, 50, 100}) {
    bar.SetPos(pos);
    Print(c);
    // At MulDiv(200 - block, pos, 100) of the 200-px inner track: the start, then the end.
    const int start = ::MulDiv(200 - block, pos, 100);
    std::string expected;
    for (int x = 0; x < 200; ++x) expected += x >= start && x < start + block ? 'B' : '.';
    EXPECT_EQ(Row(c, 12, 2, 202), expected) << pos;
  }
  EXPECT_EQ(::MulDiv(200 - block, 100, 100) + block, 200);
  // An empty range keeps the block at the track's start, not a pixel before it; a block of
  // (-1, -3) is a third too.
  bar.SetRange32(7, 7);
  CExtProgressWndProbe::SetEndlessBlock(bar, SIZE{-1, -3});
  Print(c);
  EXPECT_EQ(Row(c, 12, 1, 202), "." + std::string(block, 'B') + std::string(200 - block, '.'));
  CExtProgressWndProbe::SetEndlessBlock(bar, SIZE{1, 3});
  bar.SetRange32(0, 100);
  // Segmented, the block starts the segments.
  bar.ModifyStyle(PBS_SMOOTH, 0);
  bar.SetPos(100);
  Print(c);
  EXPECT_EQ(Row(c, 12, 134, 154), ".BBBBBBBBBBBBBB..BBB");
}

// An inner track of 210 x 20: a segmented bar's endless block moves over the 200 pixels that
// hold whole segments (210 less 210 modulo 20); a smooth one over all 210.
TEST_F(ProgressPixels, TheEndlessTrackOfASegmentedBarHoldsWholeSegments) {
  Make(0, SIZE{214, 24}, 0, 100, 0);
  CExtProgressWndProbe::Flags(bar) |= Progress::ENDLESS;
  Canvas c(214, 24, 0);
  for (bool smooth : {false, true}) {
    bar.ModifyStyle(smooth ? 0 : PBS_SMOOTH, smooth ? PBS_SMOOTH : 0);
    const int track = smooth ? 210 : 200;
    const int block = ::MulDiv(track, 1, 3);
    for (int pos : {0, 50, 100}) {
      bar.SetPos(pos);
      Print(c);
      const int start = ::MulDiv(track - block, pos, 100);
      std::string expected(210, '.');
      if (smooth) {
        for (int x = start; x < start + block; ++x) expected[x] = 'B';
      } else {
        // Segments of 14 and gaps of 2 from the block's start while a segment starts inside it,
        // the last drawn whole up to the inner edge.
        for (int from = start; from < start + block; from += 16)
          for (int x = from; x < std::min(from + 14, 210); ++x) expected[x] = 'B';
      }
      EXPECT_EQ(Row(c, 12, 2, 212), expected) << (smooth ? "smooth " : "segmented ") << pos;
    }
  }
}

TEST_F(ProgressPixels, TheDefaultColoursShadeTheBarFromDarkerToLighter) {
  Make(PBS_SMOOTH, SIZE{204, 24}, 0, 100, 100);
  CExtProgressWndProbe::SetLightness(bar, -0.25, 0.25);
  Canvas c(204, 24, 0);
  Print(c);
  const COLORREF darker = CExtPaintManager::AdjustColorHls(Highlight(), 0, -0.25, 0);
  const COLORREF lighter = CExtPaintManager::AdjustColorHls(Highlight(), 0, 0.25, 0);
  auto similar = [](COLORREF a, COLORREF b) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= 12 && std::abs(GetGValue(a) - GetGValue(b)) <= 12 &&
           std::abs(GetBValue(a) - GetBValue(b)) <= 12;
  };
  const COLORREF top = c.At(100, 2), bottom = c.At(100, 21);
  EXPECT_NE(top, bottom);
  EXPECT_TRUE((similar(top, darker) && similar(bottom, lighter)) || (similar(top, lighter) && similar(bottom, darker)))
      << ColorText(top) << " " << ColorText(bottom) << " " << ColorText(darker) << " " << ColorText(lighter);
  // Colours of its own.
  CExtProgressWndProbe::SetLightness(bar, 0.0, 0.0);
  CExtProgressWndProbe::SetBarColor(bar, RGB(10, 120, 30));
  CExtProgressWndProbe::SetBackgroundColor(bar, RGB(250, 250, 200));
  CExtProgressWndProbe::SetBorderColor(bar, RGB(90, 0, 0));
  CExtProgressWndProbe::SetSecondBorderColor(bar, RGB(0, 0, 90));
  bar.SetPos(50);
  Print(c);
  EXPECT_EQ(ColorText(c.At(50, 12)), ColorText(RGB(10, 120, 30)));
  EXPECT_EQ(ColorText(c.At(150, 12)), ColorText(RGB(250, 250, 200)));
  EXPECT_EQ(ColorText(c.At(0, 12)), ColorText(RGB(90, 0, 0)));
  EXPECT_EQ(ColorText(c.At(203, 12)), ColorText(RGB(0, 0, 90)));
}

TEST_F(ProgressPixels, TheDefaultColoursAreTheSystemsWhateverTheTheme) {
  ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(new OddColoursManager));
  Make(PBS_SMOOTH, SIZE{204, 24}, 0, 100, 50);
  Canvas c(204, 24, 0);
  Print(c);
  EXPECT_EQ(ColorText(c.At(50, 12)), ColorText(Highlight()));
  EXPECT_EQ(ColorText(c.At(150, 12)), ColorText(Face()));
  EXPECT_EQ(ColorText(c.At(0, 12)), ColorText(Border()));
}

TEST_F(ProgressPixels, MarginsAndGapsFollowTheScreenResolution) {
  g_PaintManagerHolder.m_facts.dpiX = 144;
  g_PaintManagerHolder.m_facts.dpiY = 144;
  Make(0, SIZE{204, 24}, 0, 100, 50);
  Canvas c(204, 24, 0);
  Print(c);
  // Margin 3 each side: inner 198 x 18; segments MulDiv(18, 7, 10) = 13, gaps 3; bar 99 px.
  std::string expected;
  for (int x = 3; x < 201; ++x) expected += ((x - 3) % 16 < 13 && x - 3 < 96 + 13) ? 'B' : '.';
  EXPECT_EQ(Row(c, 12, 3, 201), expected);
  EXPECT_EQ(ColorText(c.At(20, 2)), ColorText(Face()));
  EXPECT_EQ(ColorText(c.At(20, 3)), ColorText(Highlight()));
  EXPECT_EQ(ColorText(c.At(20, 20)), ColorText(Highlight()));
  EXPECT_EQ(ColorText(c.At(20, 21)), ColorText(Face()));
}

TEST_F(ProgressPixels, APaintManagerThatDrawsProgressReplacesAllButTheBackground) {
  auto* drawing = new ProgressDrawingManager;
  ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(drawing));
  pm = drawing;
  Make(PBS_VERTICAL, SIZE{24, 204}, 10, 110, 60);
  CExtProgressWndProbe::Flags(bar) |= Progress::ENDLESS;
  CExtProgressWndProbe::SetEndlessBlock(bar, SIZE{1, 4});
  Canvas c(24, 204, 0);
  Print(c);
  EXPECT_GE(drawing->calls, 1);
  EXPECT_EQ(drawing->seen.m_position, 50);
  EXPECT_EQ(drawing->seen.m_range, 100);
  const RECT whole{0, 0, 24, 204};
  EXPECT_TRUE(::EqualRect(&drawing->seen.m_rect, &whole));
  EXPECT_EQ(drawing->seen.m_horizontal, 0);
  EXPECT_EQ(drawing->seen.m_drawFrame, 1);
  EXPECT_EQ(drawing->seen.m_marquee, 1);
  EXPECT_EQ(drawing->seen.m_marqueeNumerator, 1);
  EXPECT_EQ(drawing->seen.m_marqueeDenominator, 4);
  // The marker, and the background everywhere else: no border, no bar.
  EXPECT_EQ(ColorText(c.At(1, 1)), ColorText(RGB(1, 2, 3)));
  for (int y = 0; y < 204; ++y)
    for (int x = 0; x < 24; ++x)
      if (x >= 4 || y >= 4) {
        ASSERT_EQ(c.At(x, y), Face()) << x << "," << y;
      }
  // Without asking the paint manager the bar draws itself.
  CExtProgressWndProbe::Flags(bar) &= static_cast<BYTE>(~Progress::ASK_PAINT_MANAGER);
  const int before = drawing->calls;
  Print(c);
  EXPECT_EQ(drawing->calls, before);
  EXPECT_EQ(ColorText(c.At(0, 100)), ColorText(Border()));
}

TEST_F(ProgressPixels, ChangingThePositionRepaintsTheWindowAtOnce) {
  Make(PBS_SMOOTH, SIZE{204, 24}, 0, 100, 0);
  bar.UpdateWindow();
  gui::Pump(50);
  bar.SetPos(75);  // no pumping: the repaint must have happened inside
  const gui::Image shown = gui::CaptureWindow(bar.m_hWnd);
  ASSERT_EQ(shown.width, 204);
  EXPECT_EQ(ColorText(ctltest::PixelOf(shown, 150, 12)), ColorText(Highlight()));
  EXPECT_EQ(ColorText(ctltest::PixelOf(shown, 160, 12)), ColorText(Face()));
  EXPECT_EQ(ColorText(ctltest::PixelOf(shown, 0, 12)), ColorText(Border()));
}

}  // namespace
