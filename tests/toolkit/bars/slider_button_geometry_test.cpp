// The slider button's parts and size on a docked tool bar: part tables for each orientation
// (channel or arrows, page size 0, short tracks, empty ranges, the vertical bar's maximum
// rule), the setters and the range change that keeps the position within the new maximum,
// indexes outside the parts, presses that start no tracking, a click that takes its bar away,
// and the measured cell.
#include <climits>
#include <string>

#include "slider_button_support.h"

namespace {

using slidertest::MakeSlider;
using slidertest::Values;
using slidertest::WatchedSlider;
using tbtest::ToolBarFixture;

constexpr UINT kSlider = 1201;
const RECT kNone{0, 0, 0, 0};

std::string Text(const RECT& r) {
  return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
         std::to_string(r.bottom) + ")";
}

void ExpectRect(const RECT& expected, const RECT& actual, const std::string& what) {
  if (::IsRectEmpty(&expected)) {
    EXPECT_TRUE(::IsRectEmpty(&actual)) << what << ": " << Text(actual);
  } else {
    EXPECT_TRUE(::EqualRect(&expected, &actual)) << what << ": expected " << Text(expected) << ", got " << Text(actual);
  }
}

class SliderGeometryTest : public ToolBarFixture {
 protected:
  void TearDown() override {
    delete slider;
    ToolBarFixture::TearDown();
  }
  void DockLeft() {
    frame->DockControlBar(bar, AFX_IDW_DOCKBAR_LEFT);
    ASSERT_TRUE(bar->IsDockedVertically());
  }
  // A slider that belongs to the bar without being one of its cells.
  WatchedSlider* Make(const Values& v, const RECT& rect, bool keepHorizontal = false) {
    delete slider;
    slider = MakeSlider(bar, kSlider, v);
    if (keepHorizontal) slider->SetKeepHorizontalLayout(true);
    slider->SetRect(rect);
    return slider;
  }
  WatchedSlider* slider = nullptr;
};

// Parts in order: label, control, track, page-back, page-forward, back arrow, forward arrow,
// thumb.
struct PartCase {
  const char* what;
  Values values;
  RECT rect;
  ULONG maximum;
  RECT parts[8];
};

void CheckParts(CExtBarSliderButton* slider, const PartCase& c) {
  EXPECT_EQ(slider->GetScrollMaxPosition(), c.maximum) << c.what;
  for (int part = 0; part < 8; ++part)
    ExpectRect(c.parts[part], slider->GetSliderPartRect(part), std::string(c.what) + ", part " + std::to_string(part));
}

TEST_F(SliderGeometryTest, HorizontalParts) {
  const RECT cell{0, 0, 100, 22};
  const RECT label{0, 0, 50, 22}, control{50, 0, 100, 22};
  const PartCase cases[] = {
      {"channel at 0", {100, 0, 0, 0, 0}, cell, 100,
       {label, control, control, kNone, {56, 0, 100, 22}, kNone, kNone, {50, 0, 56, 22}}},
      {"channel half way", {100, 50, 0, 0, 0}, cell, 100,
       {label, control, control, {50, 0, 72, 22}, {78, 0, 100, 22}, kNone, kNone, {72, 0, 78, 22}}},
      {"channel at the range", {100, 100, 0, 0, 0}, cell, 100,
       {label, control, control, {50, 0, 94, 22}, kNone, kNone, kNone, {94, 0, 100, 22}}},
      {"channel, a page too small for a pixel", {1000, 10, 1, 0, 0}, cell, 1000,
       {label, control, control, kNone, kNone, kNone, kNone, kNone}},
      {"arrows, page 0: thumb as long as an arrow", {10, 5, 0, 12, 0}, cell, 10,
       {label, control, {62, 0, 88, 22}, {62, 0, 69, 22}, {81, 0, 88, 22}, {50, 0, 62, 22}, {88, 0, 100, 22},
        {69, 0, 81, 22}}},
      {"arrows at the maximum, short page thumb", {100, 80, 20, 12, 0}, cell, 80,
       {label, control, {62, 0, 88, 22}, {62, 0, 82, 22}, kNone, {50, 0, 62, 22}, {88, 0, 100, 22},
        {82, 0, 88, 22}}},
      {"track under 6 pixels", {100, 10, 0, 12, 0, 28}, cell, 100,
       {{0, 0, 72, 22}, {72, 0, 100, 22}, {84, 0, 88, 22}, kNone, kNone, {72, 0, 84, 22}, {88, 0, 100, 22}, kNone}},
      {"arrows longer than the track: the thumb fills the track", {10, 5, 0, 12, 0, 32}, cell, 10,
       {{0, 0, 68, 22}, {68, 0, 100, 22}, {80, 0, 88, 22}, kNone, kNone, {68, 0, 80, 22}, {88, 0, 100, 22},
        {80, 0, 88, 22}}},
      {"range 0", {0, 0, 0, 12, 0}, cell, 0,
       {label, control, {62, 0, 88, 22}, kNone, kNone, {50, 0, 62, 22}, {88, 0, 100, 22}, kNone}},
      {"page not below the range", {10, 0, 10, 0, 0}, cell, 0,
       {label, control, control, kNone, kNone, kNone, kNone, kNone}},
  };
  for (const PartCase& c : cases) CheckParts(Make(c.values, c.rect), c);
}

TEST_F(SliderGeometryTest, VerticalPartsAndTheDockSideMaximumRule) {
  DockLeft();
  const RECT cell{0, 0, 22, 100};
  const RECT label{0, 0, 22, 50}, control{0, 50, 22, 100};
  const PartCase vertical[] = {
      {"channel half way", {100, 50, 0, 0, 0}, cell, 100,
       {label, control, control, {0, 50, 22, 72}, {0, 78, 22, 100}, kNone, kNone, {0, 72, 22, 78}}},
      {"vertical arrows, horizontal ones ignored", {10, 5, 0, 30, 12}, cell, 10,
       {label, control, {0, 62, 22, 88}, {0, 62, 22, 69}, {0, 81, 22, 88}, {0, 50, 22, 62}, {0, 88, 22, 100},
        {0, 69, 22, 81}}},
      {"vertical control extent", {100, 0, 0, 0, 0, 10, 30}, cell, 100,
       {{0, 0, 22, 70}, {0, 70, 22, 100}, {0, 70, 22, 100}, kNone, {0, 76, 22, 100}, kNone, kNone, {0, 70, 22, 76}}},
  };
  for (const PartCase& c : vertical) CheckParts(Make(c.values, c.rect), c);

  // Kept horizontal in a vertical bar: horizontal parts and arrows, but the maximum follows the
  // vertical arrow extent (none here), so the thumb runs to the whole range.
  const RECT wide{0, 0, 100, 22};
  const PartCase kept[] = {
      {"kept horizontal, no vertical arrows", {100, 100, 20, 12, 0}, wide, 100,
       {{0, 0, 50, 22}, {50, 0, 100, 22}, {62, 0, 88, 22}, {62, 0, 82, 22}, kNone, {50, 0, 62, 22},
        {88, 0, 100, 22}, {82, 0, 88, 22}}},
      {"kept horizontal, vertical arrows", {100, 40, 20, 12, 12}, wide, 80,
       {{0, 0, 50, 22}, {50, 0, 100, 22}, {62, 0, 88, 22}, {62, 0, 72, 22}, {78, 0, 88, 22}, {50, 0, 62, 22},
        {88, 0, 100, 22}, {72, 0, 78, 22}}},
  };
  for (const PartCase& c : kept) CheckParts(Make(c.values, c.rect, true), c);
}

TEST_F(SliderGeometryTest, SettersStoreAsGivenAndRecalculate) {
  WatchedSlider* s = Make({100, 0, 0, 0, 0}, RECT{0, 0, 100, 22});
  EXPECT_EQ(s->SetScrollPosition(500), 0u);
  EXPECT_EQ(s->GetScrollPosition(), 500u) << "positions are not clamped";
  EXPECT_EQ(s->SetScrollPosition(100), 500u);
  EXPECT_EQ(s->GetSliderPartRect(7), CRect(94, 0, 100, 22));
  EXPECT_EQ(s->SetArrowExtentH(10), 0);
  EXPECT_EQ(s->GetSliderPartRect(5), CRect(50, 0, 60, 22));
  EXPECT_EQ(s->SetControlExtentH(60), 50);
  EXPECT_EQ(s->GetSliderPartRect(0), CRect(0, 0, 40, 22));
  EXPECT_EQ(s->SetScrollPageSize(50), 0u);
  EXPECT_EQ(s->GetScrollMaxPosition(), 50u);
  // Dynamic creation gives a slider without values and with control areas of 50.
  CObject* made = RUNTIME_CLASS(CExtBarSliderButton)->CreateObject();
  auto* dynamic = DYNAMIC_DOWNCAST(CExtBarSliderButton, made);
  ASSERT_NE(dynamic, nullptr);
  EXPECT_EQ(dynamic->GetControlExtentH(), 50);
  EXPECT_EQ(dynamic->GetControlExtentV(), 50);
  EXPECT_EQ(dynamic->GetScrollTotalRange(), 0u);
  EXPECT_EQ(dynamic->GetArrowExtentH(), 0);
  EXPECT_EQ(dynamic->GetPressedPart(), -1);
  EXPECT_FALSE(dynamic->IsAbleToTrackMenu(false));
  EXPECT_EQ(dynamic->GetMenu(), nullptr);
  delete made;
}

// An index outside the eight parts gets an empty rectangle instead of whatever lies beside the
// table (the values before it, the fields after it, or no memory at all).
TEST_F(SliderGeometryTest, AnIndexOutsideThePartsGivesAnEmptyRectangle) {
  WatchedSlider* s = Make({10, 5, 0, 12, 0}, RECT{0, 0, 100, 22});
  struct Case {
    const char* what;
    int part;
    RECT expected;
  };
  // The valid index first, the far ones last: a read there would not return.
  const Case cases[] = {
      {"the thumb, the last part", CExtBarSliderButton::kPartThumb, {69, 0, 81, 22}},
      {"one before the first part", -1, kNone},
      {"one past the last part", CExtBarSliderButton::kPartCount, kNone},
      {"the largest index", INT_MAX, kNone},
      {"the smallest index", INT_MIN, kNone},
  };
  for (const Case& c : cases) {
    const RECT actual = s->GetSliderPartRect(c.part);
    EXPECT_TRUE(::EqualRect(&c.expected, &actual)) << c.what << ": expected " << Text(c.expected) << ", got "
                                                   << Text(actual);
  }
}

TEST_F(SliderGeometryTest, ARangeChangeKeepsThePositionWithinTheNewMaximum) {
  struct Case {
    const char* what;
    Values values;
    ULONG newRange;
    ULONG position;
  };
  const Case cases[] = {
      {"arrows: the maximum is range - page", {100, 80, 20, 12, 0}, 90, 70},
      {"arrows: a range above the position still clamps to range - page", {100, 80, 20, 12, 0}, 95, 75},
      {"channel: the maximum is the range", {100, 100, 20, 0, 0}, 50, 50},
      {"a wider range keeps the position", {100, 30, 20, 12, 0}, 200, 30},
      {"a page not below the new range leaves no travel", {100, 30, 20, 12, 0}, 20, 0},
  };
  for (const Case& c : cases) {
    WatchedSlider* s = Make(c.values, RECT{0, 0, 100, 22});
    const int before = s->changes.load();
    EXPECT_EQ(s->SetScrollTotalRange(c.newRange), c.values.range) << c.what;
    EXPECT_EQ(s->GetScrollPosition(), c.position) << c.what;
    EXPECT_EQ(s->changes.load() - before, c.position != c.values.position ? 1 : 0)
        << c.what << ": the position setter hears of the change";
    const CRect track = s->GetSliderPartRect(2), thumb = s->GetSliderPartRect(7);
    if (!thumb.IsRectEmpty()) {
      EXPECT_LE(thumb.right, track.right) << c.what << ": the thumb stays on its track";
      EXPECT_GE(thumb.left, track.left) << c.what;
    }
  }
}

TEST_F(SliderGeometryTest, PressesThatStartNoTracking) {
  // Presses that do not start the modal loop return at once: inactive controls, the label, a
  // track without thumb or page areas.
  struct Case {
    const char* what;
    Values values;
    POINT at;
  };
  const Case cases[] = {
      {"range 0", {0, 0, 0, 12, 0}, {75, 10}},
      {"page not below the range", {10, 0, 10, 12, 0}, {75, 10}},
      {"the label", {100, 50, 0, 12, 0}, {20, 10}},
      {"a track too short for a thumb", {100, 10, 0, 12, 0, 28}, {86, 10}},
  };
  for (const Case& c : cases) {
    WatchedSlider* s = Make(c.values, RECT{0, 0, 100, 22});
    const int before = s->changes.load();
    s->OnClick(CPoint(c.at), true);
    EXPECT_EQ(s->GetPressedPart(), -1) << c.what;
    EXPECT_EQ(s->changes.load(), before) << c.what;
    EXPECT_NE(::GetCapture(), bar->GetSafeHwnd()) << c.what;
  }
}

// A click whose own handling takes the bar's window away (here: the bar's command hook) leaves the
// slider alone afterwards: a bar that goes with its window takes its buttons with it.
TEST_F(SliderGeometryTest, NothingMoreRunsOnceTheClickTookTheBarAway) {
  struct ClosingBar : tbtest::SizedBar {
    bool OnDeliverCmdHook(CExtBarButton*) override {
      DestroyWindow();
      return true;
    }
  };
  struct CountingSlider : WatchedSlider {
    using WatchedSlider::WatchedSlider;
    void Redraw(bool updateNow) override {
      ++redraws;
      WatchedSlider::Redraw(updateNow);
    }
    int redraws = 0;
  };
  auto* closing = new ClosingBar;
  ASSERT_TRUE(closing->Create(L"Closing", frame, kBarId + 1, WS_CHILD | WS_VISIBLE | CBRS_TOP));
  CountingSlider counting(closing, kSlider, 0, 100, 50, 0, 12, 12, 200, 200);
  counting.SetRect(RECT{0, 0, 100, 22});
  counting.OnClick(CPoint(75, 10), false);
  EXPECT_EQ(closing->GetSafeHwnd(), nullptr);
  EXPECT_EQ(counting.redraws, 0) << "the slider was redrawn on a bar that is gone";
  delete closing;
}

TEST_F(SliderGeometryTest, TheCellIsMeasuredFromLabelAndControlArea) {
  AddCommand(kSlider, L"");
  CClientDC dc(bar);
  struct Case {
    const char* what;
    Values values;
    bool horizontal;
    SIZE expected;
  };
  // Without caption and icon: the default button size less 7 across, plus 4.
  const Case cases[] = {
      {"horizontal", {100, 0, 0, 0, 0, 80, 40}, true, {80, 22 - 7 + 4}},
      {"vertical", {100, 0, 0, 0, 0, 80, 40}, false, {23 - 7 + 4, 40}},
  };
  for (const Case& c : cases) {
    WatchedSlider* s = Make(c.values, RECT{0, 0, 100, 22});
    const SIZE size = s->CalculateLayout(dc, SIZE{5, 5}, c.horizontal);
    EXPECT_EQ(size.cx, c.expected.cx) << c.what;
    EXPECT_EQ(size.cy, c.expected.cy) << c.what;
    EXPECT_EQ(s->GetLayoutSize().cx, c.expected.cx) << c.what;
  }
  // A caption: its width plus 6 beside the control area, plus 6 around.
  CExtCmdItem item(kSlider);
  item.m_strToolBarText = L"Zoom";
  ASSERT_TRUE(g_CommandManagerHolder->PutCommandInProfile(kProfile, item, true, nullptr));
  WatchedSlider* s = Make({100, 0, 0, 0, 0, 80, 40}, RECT{0, 0, 100, 22});
  CRect measured(0, 0, 0, 0);
  ::DrawTextW(dc.GetSafeHdc(), L"Zoom", 4, &measured, DT_CALCRECT | DT_SINGLELINE);
  const SIZE size = s->CalculateLayout(dc, SIZE{5, 5}, true);
  EXPECT_EQ(size.cx, measured.Width() + 6 + 80 + 6);
  EXPECT_EQ(size.cy, measured.Height() + 6);
  // Without a command of its own the proposed size stands.
  g_CommandManagerHolder->ClearProfileCommands(kProfile);
  EXPECT_EQ(s->CalculateLayout(dc, SIZE{33, 21}, true).cx, 33);
}

}  // namespace
