// The range slider in a live window: geometry from painting, dragging either thumb or the bar
// with the mouse, the arrow keys, NormalizeRange, and empty or too narrow sliders.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "controls/range_slider.h"
#include "controls/range_slider_probe.h"
#include "gui_harness.h"
#include "live_input.h"

namespace {

// Drives a range slider with real mouse and key input inside a small host window and checks where
// its two edges end up. Input goes to the slider, which tells its host through a registered
// message, and the host logs each message's code with the edge values at that moment. Tests share
// one fixture: open the window, set values and repaint, read the thumb rectangles, send input,
// then compare the values and the log. The expected numbers rest on the default size, where one
// pixel is worth 0.5 in an interval of 0 to 100.
constexpr UINT kSliderId = 1200;

// The message carries just the code; the two edges are read from the slider as the message
// arrives.
struct Notification {
  WPARAM what;
  double left;
  double right;
};

// A top-level window that hosts the slider and records its notifications.
class SliderHost : public CWnd {
 public:
  // Returns FALSE if either window fails. The slider sits 20 pixels in, and the extra 60 and 80
  // leave room for the caption and a margin around it.
  BOOL CreateHost(int sliderWidth, int sliderHeight) {
    if (!CreateEx(0, AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW), ::GetSysColorBrush(COLOR_BTNFACE)),
                  L"Range slider", WS_POPUP | WS_CAPTION | WS_VISIBLE, 100, 100, sliderWidth + 60, sliderHeight + 80,
                  nullptr, nullptr))
      return FALSE;
    return slider.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(20, 20, 20 + sliderWidth, 20 + sliderHeight), this,
                         kSliderId);
  }

  LRESULT OnRangeChanged(WPARAM what, LPARAM) {
    log.push_back({what, slider.m_left, slider.m_right});
    return 0;
  }

  CRangeSlider slider;
  std::vector<Notification> log;

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SliderHost, CWnd)
  ON_REGISTERED_MESSAGE(g_rangeChangedMsg, &SliderHost::OnRangeChanged)
END_MESSAGE_MAP()

class RangeSliderTest : public ::testing::Test {
 protected:
  void Open(int width = 220, int height = 20) {
    ASSERT_TRUE(host.CreateHost(width, height));
    live::BringToFront(host.m_hWnd);
    SetRange(0, 100, 0, 0);
  }
  // A test that never opened the fixture's host has no window to destroy. Pumping afterwards lets
  // leftover messages drain before the next test starts.
  void TearDown() override {
    if (host.m_hWnd) host.DestroyWindow();
    live::Pump(50);
  }
  // Writes the doubles as the owner does and repaints, which lays the thumbs out.
  void SetRange(double min, double max, double left, double right) {
    CRangeSlider& s = host.slider;
    s.m_min = min;
    s.m_max = max;
    s.m_left = left;
    s.m_right = right;
    // RDW_UPDATENOW paints before the call returns, so the thumb rectangles can be read straight
    // away.
    s.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    // Drops what the setup may have logged, so a test sees the results of its own input.
    host.log.clear();
  }
  CRangeSlider& slider() { return host.slider; }
  CRect LowerThumb() { return RangeSliderProbe::LowerThumb(slider()); }
  CRect UpperThumb() { return RangeSliderProbe::UpperThumb(slider()); }
  POINT LowerCentre() { return LowerThumb().CenterPoint(); }
  POINT UpperCentre() { return UpperThumb().CenterPoint(); }

  SliderHost host;
};

TEST_F(RangeSliderTest, PaintingLaysOutThumbsByValue) {
  Open();
  SetRange(0, 100, 25, 75);
  // Two thumbs of 9 pixels and one pixel at either end take 20 of the 220, which leaves 200 for
  // the values.
  EXPECT_EQ(RangeSliderProbe::PixelRange(slider()), 200);
  // The lower edge of 25 % lies at pixel 50, the upper edge of 75 % at 150.
  EXPECT_EQ(LowerThumb(), CRect(51, 1, 60, 19));
  // The lower thumb starts 1 pixel after its edge and the upper one 10 after, so 150 gives 160.
  // With equal edges the thumbs therefore touch without overlapping.
  EXPECT_EQ(UpperThumb(), CRect(160, 1, 169, 19));

  const gui::Image image = gui::CaptureWindow(slider().m_hWnd);
  ASSERT_FALSE(image.Empty());
  gui::SaveCapture(gui::CaptureWindow(host.m_hWnd), L"range_slider_25_75");
  // The top byte is masked off, so the 24 colour bits alone are compared.
  auto rgb = [&](int x, int y) { return image.At(x, y) & 0xFFFFFF; };
  EXPECT_EQ(rgb(20, 10), 0xE6EFF7u);   // background left of the lower thumb
  EXPECT_EQ(rgb(56, 5), 0x0063C8u);    // inside the lower thumb
  EXPECT_EQ(rgb(110, 10), 0x6EB6FFu);  // the bar
  EXPECT_EQ(rgb(163, 5), 0x0063C8u);   // inside the upper thumb
  EXPECT_EQ(rgb(0, 10), 0x7F9DB9u);    // frame
}

TEST_F(RangeSliderTest, DraggingTheLowerThumbPastTheUpperPushesItAlong) {
  Open();
  SetRange(0, 100, 25, 40);
  const POINT from = LowerCentre();
  live::Drag(slider().m_hWnd, from, POINT{from.x + 100, from.y});
  ASSERT_FALSE(host.log.empty());
  for (const auto& n : host.log) EXPECT_EQ(n.what, 0u);
  // 100 pixels are worth 50, so 25 becomes 75, well past the upper edge at 40. The tolerance
  // allows for one pixel, 0.5.
  EXPECT_NEAR(slider().m_left, 75.0, 0.51);
  EXPECT_DOUBLE_EQ(slider().m_right, slider().m_left);
  EXPECT_EQ(::GetCapture(), nullptr);
  EXPECT_EQ(::GetFocus(), slider().m_hWnd);
}

TEST_F(RangeSliderTest, DraggingTheUpperThumbBelowTheLowerPullsItDown) {
  Open();
  SetRange(0, 100, 50, 60);
  const POINT from = UpperCentre();
  live::Drag(slider().m_hWnd, from, POINT{from.x - 100, from.y});
  ASSERT_FALSE(host.log.empty());
  EXPECT_EQ(host.log.back().what, 1u);
  EXPECT_NEAR(slider().m_right, 10.0, 0.51);
  EXPECT_DOUBLE_EQ(slider().m_left, slider().m_right);
}

TEST_F(RangeSliderTest, AnUpperMoveThatChangesNothingReportsZero) {
  Open();
  SetRange(0, 100, 20, 60);
  // The moves are sent one by one, not as a drag, so that the last one finds the edge already at
  // its limit and its report can be told from the one before.
  const POINT from = UpperCentre();
  live::MoveTo(slider().m_hWnd, from);
  live::ButtonDown();
  live::MoveTo(slider().m_hWnd, POINT{from.x + 150, from.y});  // clamps at 100
  live::MoveTo(slider().m_hWnd, POINT{from.x + 160, from.y});  // still 100
  live::ButtonUp();
  ASSERT_GE(host.log.size(), 2u);
  EXPECT_EQ(host.log[host.log.size() - 2].what, 1u);
  EXPECT_EQ(host.log.back().what, 0u);
  EXPECT_DOUBLE_EQ(slider().m_right, 100.0);
}

TEST_F(RangeSliderTest, DraggingTheBarKeepsItsWidthAgainstEitherEnd) {
  Open();
  SetRange(0, 100, 40, 60);
  // The middle of the gap between the thumbs: they span 81 to 90 and 130 to 139, so this is 110.
  // Moving 150 pixels left asks for 75 less, and the bar stops at 0 with its width of 20 intact.
  POINT bar = {(LowerThumb().right + UpperThumb().left) / 2, 10};
  live::Drag(slider().m_hWnd, bar, POINT{bar.x - 150, bar.y});
  ASSERT_FALSE(host.log.empty());
  EXPECT_EQ(host.log.back().what, 2u);
  EXPECT_DOUBLE_EQ(slider().m_left, 0.0);
  EXPECT_DOUBLE_EQ(slider().m_right, 20.0);

  host.log.clear();
  // The bar has moved, so its middle must be worked out again: with edges at 0 and 20 it is (10 +
  // 50) / 2 = 30.
  bar = {(LowerThumb().right + UpperThumb().left) / 2, 10};
  live::Drag(slider().m_hWnd, bar, POINT{bar.x + 250, bar.y});
  EXPECT_DOUBLE_EQ(slider().m_right, 100.0);
  EXPECT_DOUBLE_EQ(slider().m_left, 80.0);
}

TEST_F(RangeSliderTest, ArrowKeysMoveByOnePixel) {
  Open();
  SetRange(0, 100, 20, 30);
  live::Click(slider().m_hWnd, POINT{5, 10});  // focus, outside the thumbs and the bar
  ASSERT_EQ(::GetFocus(), slider().m_hWnd);
  host.log.clear();

  live::Key(VK_RIGHT);  // the whole range, one pixel = 0.5
  EXPECT_DOUBLE_EQ(slider().m_left, 20.5);
  EXPECT_DOUBLE_EQ(slider().m_right, 30.5);
  live::Key(VK_LEFT, {VK_SHIFT});  // only the upper edge
  EXPECT_DOUBLE_EQ(slider().m_left, 20.5);
  EXPECT_DOUBLE_EQ(slider().m_right, 30.0);
  ASSERT_EQ(host.log.size(), 2u);
  // Moving both edges reports 2; Shift with an arrow reports 0, even though it is the upper edge
  // that moved.
  EXPECT_EQ(host.log[0].what, 2u);
  EXPECT_EQ(host.log[1].what, 0u);

  host.log.clear();
  live::Key(VK_LEFT, {VK_CONTROL});
  live::Key(VK_UP);
  live::Key(VK_DOWN);
  EXPECT_TRUE(host.log.empty());
  EXPECT_DOUBLE_EQ(slider().m_left, 20.5);
  EXPECT_DOUBLE_EQ(slider().m_right, 30.0);
}

TEST_F(RangeSliderTest, ShiftLeftWithEqualEdgesPutsTheUpperEdgeAPixelBelowTheLower) {
  Open();
  SetRange(0, 100, 40, 40);
  live::Click(slider().m_hWnd, POINT{5, 10});
  host.log.clear();
  live::Key(VK_LEFT, {VK_SHIFT});
  // The pixel range is a divisor below, so the test stops here unless it is positive.
  ASSERT_GT(RangeSliderProbe::PixelRange(slider()), 0);
  const double pixel = 100.0 / RangeSliderProbe::PixelRange(slider());
  // With 200 pixels this is 40 / 0.5 = 80, so the lower edge stays at 40 and the upper one goes to
  // 79 * 0.5 = 39.5.
  const int at = static_cast<int>(40.0 / pixel + 0.5);
  EXPECT_NEAR(slider().m_left, at * pixel, 1e-9);
  EXPECT_NEAR(slider().m_right, (at - 1) * pixel, 1e-9);
}

TEST_F(RangeSliderTest, KeysStopAtTheEnds) {
  Open();
  SetRange(0, 100, 0, 10);
  // At value 0 the lower thumb covers pixels 1 to 9, so a click at 5 would grab it; 195 is clear
  // of both thumbs and the bar.
  live::Click(slider().m_hWnd, POINT{195, 10});
  live::Key(VK_LEFT);
  EXPECT_DOUBLE_EQ(slider().m_left, 0.0);
  // The upper edge stays too: a blocked move must not shrink the range.
  EXPECT_DOUBLE_EQ(slider().m_right, 10.0);
}

TEST_F(RangeSliderTest, EmptyIntervalAndNarrowSliderStayFinite) {
  // upperLeft: where painting puts the upper thumb. An empty interval puts both edges at 0; a
  // slider narrower than its thumbs has a negative pixel range and places the edges by it.
  struct Case {
    int width;
    double min, max;
    int upperLeft;
  } cases[] = {{220, 50, 50, 10}, {15, 0, 100, 6}, {20, 0, 100, 10}};
  // A width of 20 leaves a pixel range of 0, a width of 15 leaves -5, and 50..50 has no span, so
  // converting between pixels and values meets zero or negative divisors.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "width " << c.width << " interval " << c.min << ".." << c.max);
    // Each case needs its own size, so it gets its own host; the fixture's host is never opened
    // here.
    SliderHost local;
    ASSERT_TRUE(local.CreateHost(c.width, 20));
    live::BringToFront(local.m_hWnd);
    CRangeSlider& s = local.slider;
    s.m_min = c.min;
    s.m_max = c.max;
    s.m_left = c.min;
    s.m_right = c.max;
    s.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_EQ(RangeSliderProbe::LowerThumb(s).left, 1);
    EXPECT_EQ(RangeSliderProbe::UpperThumb(s).left, c.upperLeft);
    live::Drag(s.m_hWnd, POINT{3, 10}, POINT{c.width + 30, 10});
    live::Click(s.m_hWnd, POINT{3, 10});
    live::Key(VK_RIGHT);
    live::Key(VK_LEFT, {VK_SHIFT});
    EXPECT_TRUE(std::isfinite(s.m_left));
    EXPECT_TRUE(std::isfinite(s.m_right));
    // Together these require min <= left <= right <= max after all the input, which for 50..50
    // means both edges are still exactly 50.
    EXPECT_GE(s.m_left, c.min);
    EXPECT_LE(s.m_right, c.max);
    EXPECT_LE(s.m_left, s.m_right);
    local.DestroyWindow();
  }
}

TEST_F(RangeSliderTest, NormalizeRangeClampsAndReportsEachMove) {
  Open();
  struct Case {
    double left, right;
    double wantLeft, wantRight;
    // The codes in the order they are sent. For -20..-10 the lower edge is reported before the
    // upper, for 150..160 the upper before the lower.
    std::vector<WPARAM> reports;
  } cases[] = {
      {-5, 50, 0, 50, {0}},
      {-20, -10, 0, 0, {0, 1}},
      {150, 160, 100, 100, {1, 0}},
      {20, 130, 20, 100, {1}},
      {10, 90, 10, 90, {}},
      {60, 40, 60, 60, {1}},  // inside the interval but out of order: the upper edge follows
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << ".." << c.right);
    host.log.clear();
    slider().m_min = 0;
    slider().m_max = 100;
    slider().m_left = c.left;
    slider().m_right = c.right;
    slider().NormalizeRange();
    EXPECT_DOUBLE_EQ(slider().m_left, c.wantLeft);
    EXPECT_DOUBLE_EQ(slider().m_right, c.wantRight);
    std::vector<WPARAM> got;
    // No messages are pumped after the call, so the reports must have reached the host before
    // NormalizeRange returned.
    for (const auto& n : host.log) got.push_back(n.what);
    EXPECT_EQ(got, c.reports);
  }
}

TEST(RangeSliderClass, RegisteredMessageAndWindowClass) {
  // Windows gives one number per string within a session, so equal numbers mean equal strings.
  EXPECT_EQ(g_rangeChangedMsg,
            ::RegisterWindowMessageW(L"RANGE_CHANGED{2E7439A4-12DB-42a2-BB95-3462B3EC39CE}CRangeSlider"));
  // Registered messages start at 0xC000, and a failed registration would give 0.
  EXPECT_GE(g_rangeChangedMsg, 0xC000u);
  CRangeSlider slider;
  const wchar_t* const sliderClass = L"MFCRangeSlider";
  WNDCLASSW wc = {};
  ASSERT_TRUE(::GetClassInfoW(AfxGetInstanceHandle(), sliderClass, &wc));
  EXPECT_EQ(wc.style, static_cast<UINT>(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW));
  // Without a background brush Windows does not erase the window, so the slider has to paint its
  // whole area.
  EXPECT_EQ(wc.hbrBackground, nullptr);

  // Created with its own class, it is bound to the object like any framework window.
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), L"p", WS_POPUP, 0, 0, 100, 50, nullptr, nullptr));
  ASSERT_TRUE(slider.Create(sliderClass, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 80, 20), &parent, 5));
  EXPECT_EQ(CWnd::FromHandlePermanent(slider.m_hWnd), &slider);
  // This answer makes a dialog pass the arrow keys to the slider instead of moving the focus with
  // them.
  EXPECT_EQ(slider.SendMessage(WM_GETDLGCODE), static_cast<LRESULT>(DLGC_WANTARROWS));
  parent.DestroyWindow();
}

}  // namespace
