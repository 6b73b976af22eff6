// Slider buttons on a shown tool bar under a real held mouse button: a held arrow repeats on
// the timer and pauses off the arrow, a held page area stops once the thumb passes the cursor,
// the dragged thumb gives exactly 0 or the maximum past the ends and the press positions on the
// way back, a key or another button ends tracking, and a range change leaves the thumb
// draggable to the end. The bar is captured with its sliders.
#include <functional>

#include "gui_harness.h"
#include "real_input.h"
#include "slider_button_support.h"

namespace {

using realinput::SendKey;
using realinput::SendMouse;
using slidertest::MakeSlider;
using slidertest::Values;
using slidertest::WatchedSlider;
using tbtest::ToolBarFixture;

constexpr UINT kSlider = 1301, kSpacer = 1302;

class SliderTrackTest : public ToolBarFixture {
 protected:
  void SetUp() override {
    ToolBarFixture::SetUp();
    AddCommand(kSlider, L"Slider");
    // A command with a handler: the bar's command update would disable the cell otherwise.
    frame->handled = {kSlider};
    // Room on the left: moves beyond the program's windows do not reach it under X.
    frame->SetWindowPos(nullptr, 300, 40, 720, 360, SWP_NOZORDER | SWP_NOACTIVATE);
    frame->ShowWindow(SW_SHOW);
    frame->SetForegroundWindow();
    frame->SetActiveWindow();
  }
  void TearDown() override {
    SendMouse(MOUSEEVENTF_LEFTUP, Away());
    gui::Pump(100);
    ToolBarFixture::TearDown();
  }

  // The slider as the bar's only button, laid out and shown.
  WatchedSlider* Place(const Values& v) {
    WatchedSlider* slider = MakeSlider(bar, kSlider, v);
    EXPECT_TRUE(bar->InsertButtonObject(-1, slider, true));
    frame->RecalcLayout();
    bar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    gui::Pump(250);
    return slider;
  }
  POINT Screen(POINT client) const {
    bar->ClientToScreen(&client);
    return client;
  }
  POINT PartCentre(CExtBarSliderButton* slider, int part) const {
    return Screen(slider->GetSliderPartRect(part).CenterPoint());
  }
  POINT Away() const {
    CRect client;
    frame->GetClientRect(&client);
    frame->ClientToScreen(&client);
    return POINT{client.left + 300, client.top + 250};
  }
  // Runs the script on a worker thread while this thread pumps (the tracking loop runs in it).
  void Play(const std::function<void()>& script) { realinput::PlayWhilePumping(script, 200); }
};

TEST_F(SliderTrackTest, AHeldArrowRepeatsAndPausesOffTheArrow) {
  WatchedSlider* slider = Place({1000, 0, 0, 14, 14, 200, 200});
  const POINT arrow = PartCentre(slider, CExtBarSliderButton::kPartArrowForward);
  const POINT track = PartCentre(slider, CExtBarSliderButton::kPartTrack);
  ULONG held = 0, offA = 0, offB = 0, back = 0, releasedA = 0, releasedB = 0;
  Play([&] {
    SendMouse(0, arrow);
    ::Sleep(100);
    SendMouse(MOUSEEVENTF_LEFTDOWN, arrow);
    ::Sleep(700);
    held = slider->mirror.load();
    SendMouse(0, POINT{track.x - 60, track.y});
    ::Sleep(200);
    offA = slider->mirror.load();
    ::Sleep(400);
    offB = slider->mirror.load();
    SendMouse(0, arrow);
    ::Sleep(400);
    back = slider->mirror.load();
    SendMouse(MOUSEEVENTF_LEFTUP, arrow);
    ::Sleep(200);
    releasedA = slider->mirror.load();
    ::Sleep(300);
    releasedB = slider->mirror.load();
  });
  EXPECT_GE(held, 4u) << "one step per timer tick while held";
  EXPECT_LE(held, 30u) << "no step faster than the timer";
  EXPECT_EQ(offA, offB) << "off the arrow the repetition pauses";
  EXPECT_GT(back, offB) << "back on the arrow it resumes";
  EXPECT_EQ(releasedA, releasedB) << "the release ends it";
  EXPECT_EQ(slider->GetScrollPosition(), releasedB);
  EXPECT_EQ(slider->GetPressedPart(), -1);
}

TEST_F(SliderTrackTest, AHeldPageAreaStopsWhenTheThumbPassesTheCursor) {
  WatchedSlider* slider = Place({100, 0, 10, 14, 14, 200, 200});
  const CRect track = slider->GetSliderPartRect(CExtBarSliderButton::kPartTrack);
  const CRect thumb = slider->GetSliderPartRect(CExtBarSliderButton::kPartThumb);
  const POINT at{track.left + track.Width() * 6 / 10, track.CenterPoint().y};
  ULONG first = 0, second = 0;
  Play([&] {
    SendMouse(0, Screen(at));
    ::Sleep(100);
    SendMouse(MOUSEEVENTF_LEFTDOWN, Screen(at));
    ::Sleep(1500);
    first = slider->mirror.load();
    ::Sleep(300);
    second = slider->mirror.load();
    SendMouse(MOUSEEVENTF_LEFTUP, Screen(at));
  });
  EXPECT_EQ(first, second) << "stepping stopped while the button was still held";
  EXPECT_EQ(first % 10, 0u) << "steps of a page";
  EXPECT_LT(first, slider->GetScrollMaxPosition());
  // The last step put the thumb over the cursor; one step less left the cursor in the area.
  const int travel = track.Width() - thumb.Width();
  const auto thumbRight = [&](ULONG p) {
    return track.left + ::MulDiv(travel, static_cast<int>(p), static_cast<int>(slider->GetScrollMaxPosition())) +
           thumb.Width();
  };
  EXPECT_GT(thumbRight(first), at.x);
  EXPECT_LE(thumbRight(first - 10), at.x);
  EXPECT_FALSE(slider->GetSliderPartRect(CExtBarSliderButton::kPartPageForward).PtInRect(at));
  EXPECT_EQ(slider->GetPressedPart(), -1) << "the area is no longer drawn pressed";
}

TEST_F(SliderTrackTest, ADraggedThumbStopsAtTheEndsAndFollowsBackFromThePress) {
  // A wide button first, so that the thumb can be dragged far past the left end.
  bar->sizes[kSpacer] = SIZE{200, 22};
  ASSERT_TRUE(bar->InsertButton(-1, kSpacer, false));
  WatchedSlider* slider = Place({200, 100, 0, 0, 0, 200, 200});
  const POINT grab = PartCentre(slider, CExtBarSliderButton::kPartThumb);
  const int travel = slider->GetSliderPartRect(2).Width() - slider->GetSliderPartRect(7).Width();
  ASSERT_EQ(travel, 194);
  struct Stop {
    int dx;
    ULONG expected;
  };
  // offset = 200 * |dx| / 194 from the press position 100, within 0 and the maximum 200; the
  // thumb leaves its track 97 pixels either way.
  const Stop stops[] = {{300, 200}, {-250, 0}, {0, 100}, {97, 200}, {-48, 51}, {-98, 0}, {20, 121}};
  std::vector<ULONG> seen;
  Play([&] {
    SendMouse(0, grab);
    ::Sleep(100);
    SendMouse(MOUSEEVENTF_LEFTDOWN, grab);
    ::Sleep(150);
    for (const Stop& stop : stops) {
      SendMouse(0, POINT{grab.x + stop.dx, grab.y + 3});
      ::Sleep(200);
      seen.push_back(slider->mirror.load());
    }
    SendMouse(MOUSEEVENTF_LEFTUP, POINT{grab.x + 20, grab.y});
  });
  ASSERT_EQ(seen.size(), std::size(stops));
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], stops[i].expected) << "stop " << i;
  EXPECT_EQ(slider->GetScrollPosition(), 121u);
  EXPECT_EQ(slider->GetPressedPart(), -1);
  gui::SaveCapture(gui::CaptureWindow(bar->GetSafeHwnd()), L"slider_button_dragged");
}

TEST_F(SliderTrackTest, AKeyOrAnotherButtonEndsTracking) {
  struct Case {
    const char* what;
    std::function<void(POINT)> interrupt;
  };
  const Case cases[] = {
      {"a key", [](POINT) { SendKey(VK_SHIFT, false), ::Sleep(30), SendKey(VK_SHIFT, true); }},
      {"the right button", [](POINT at) { SendMouse(MOUSEEVENTF_RIGHTDOWN, at), ::Sleep(30), SendMouse(MOUSEEVENTF_RIGHTUP, at); }},
  };
  for (const Case& c : cases) {
    WatchedSlider* slider = Place({100000, 0, 0, 14, 14, 200, 200});
    const POINT arrow = PartCentre(slider, CExtBarSliderButton::kPartArrowForward);
    ULONG before = 0, after = 0, later = 0;
    Play([&] {
      SendMouse(0, arrow);
      ::Sleep(100);
      SendMouse(MOUSEEVENTF_LEFTDOWN, arrow);
      ::Sleep(300);
      before = slider->mirror.load();
      c.interrupt(arrow);
      ::Sleep(150);
      after = slider->mirror.load();
      ::Sleep(400);
      later = slider->mirror.load();
      SendMouse(MOUSEEVENTF_LEFTUP, arrow);
    });
    EXPECT_GT(before, 0u) << c.what;
    EXPECT_EQ(after, later) << c.what << ": no step after the interruption, the left button still held";
    EXPECT_EQ(slider->GetPressedPart(), -1) << c.what;
    bar->RemoveAllButtons();
  }
}

TEST_F(SliderTrackTest, AfterARangeChangeTheThumbStillDragsToTheEnd) {
  // With arrows the maximum is range - page; the position left above it would also make a drag
  // towards the end do nothing at all.
  WatchedSlider* slider = Place({100, 80, 20, 14, 14, 200, 200});
  slider->SetScrollTotalRange(90);
  slider->Redraw(true);
  ASSERT_EQ(slider->GetScrollPosition(), 70u);
  const CRect track = slider->GetSliderPartRect(CExtBarSliderButton::kPartTrack);
  EXPECT_EQ(slider->GetSliderPartRect(CExtBarSliderButton::kPartThumb).right, track.right);
  const POINT grab = PartCentre(slider, CExtBarSliderButton::kPartThumb);
  ULONG left = 0, right = 0;
  Play([&] {
    SendMouse(0, grab);
    ::Sleep(100);
    SendMouse(MOUSEEVENTF_LEFTDOWN, grab);
    ::Sleep(150);
    SendMouse(0, POINT{grab.x - 40, grab.y});
    ::Sleep(200);
    left = slider->mirror.load();
    SendMouse(0, POINT{grab.x + 300, grab.y});
    ::Sleep(200);
    right = slider->mirror.load();
    SendMouse(MOUSEEVENTF_LEFTUP, POINT{grab.x + 300, grab.y});
  });
  EXPECT_LT(left, 70u);
  EXPECT_EQ(right, 70u);
  EXPECT_EQ(slider->GetSliderPartRect(CExtBarSliderButton::kPartThumb).right, track.right);
  gui::SaveCapture(gui::CaptureWindow(bar->GetSafeHwnd()), L"slider_button_arrows");
}

}  // namespace
