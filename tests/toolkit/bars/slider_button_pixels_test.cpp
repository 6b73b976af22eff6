// Slider buttons drawn by the Office 2003 theme in each state into a 32-bit image (saved for
// review): the track, channel and page areas take the theme's mixed colours by state, the
// arrows their glyph colours, the pressed arrow a pushed face; horizontal and vertical; for a
// bar without a window, and without a bar.
#include <memory>
#include <string>

#include "canvas.h"
#include "slider_button_support.h"

namespace {

using slidertest::MakeSlider;
using slidertest::Values;
using slidertest::WatchedSlider;
using tbtest::ToolBarFixture;

constexpr UINT kSlider = 1401;
constexpr COLORREF kPaper = RGB(255, 0, 255);

COLORREF BrushColor(int index) {
  LOGBRUSH logBrush{};
  CExtPaintManager* pm = g_PaintManagerHolder.CurrentManager();
  ::GetObjectW(pm->m_brushHelper[index].GetSafeHandle(), sizeof(logBrush), &logBrush);
  return logBrush.lbColor;
}

COLORREF ThemeColor(int id) { return g_PaintManagerHolder.CurrentManager()->LookupColor(id, nullptr, 0); }

// Pixels of the region that are not the colour.
int CountOther(const ctltest::Canvas& canvas, const RECT& r, COLORREF color) {
  int count = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) count += canvas.At(x, y) != color ? 1 : 0;
  return count;
}

int CountOf(const ctltest::Canvas& canvas, const RECT& r, COLORREF color) {
  const int area = (r.right - r.left) * (r.bottom - r.top);
  return area - CountOther(canvas, r, color);
}

class SliderPixelsTest : public ToolBarFixture {
 protected:
  void TearDown() override {
    for (WatchedSlider* s : sliders) delete s;
    ToolBarFixture::TearDown();
  }
  enum State { kIdle, kHover, kPressArrow, kPressPage, kDisabled, kDisabledMarked, kDisabledHoveredMarked };
  WatchedSlider* Cell(const Values& v, const RECT& rect, State state) {
    WatchedSlider* s = MakeSlider(bar, kSlider, v);
    sliders.push_back(s);
    s->SetRect(rect);
    if (state == kHover || state == kPressArrow || state == kDisabledHoveredMarked) s->SetHover(true);
    if (state == kPressArrow) s->PressPart(CExtBarSliderButton::kPartArrowForward);
    if (state == kPressPage) s->PressPart(CExtBarSliderButton::kPartPageForward);
    if (state == kDisabled || state == kDisabledMarked || state == kDisabledHoveredMarked)
      s->ModifyStyle(TBBS_DISABLED, 0);
    if (state == kDisabledMarked || state == kDisabledHoveredMarked) s->SetMenuOpenMark();
    return s;
  }
  std::vector<WatchedSlider*> sliders;
};

TEST_F(SliderPixelsTest, HorizontalStates) {
  AddCommand(kSlider, L"");
  constexpr int kWidth = 150, kHeight = 25;
  const Values arrows{100, 40, 20, 14, 14, 120, 120};
  const Values channel{100, 40, 0, 0, 0, 120, 120};
  struct Row {
    const char* what;
    Values values;
    State state;
  };
  const Row rows[] = {
      {"arrows", arrows, kIdle},          {"arrows, hover", arrows, kHover},
      {"arrow pressed", arrows, kPressArrow}, {"page pressed", arrows, kPressPage},
      {"disabled", arrows, kDisabled},    {"channel", channel, kIdle},
      {"channel, hover", channel, kHover}, {"empty range", {0, 0, 0, 14, 14, 120, 120}, kIdle},
      {"disabled, menu mark", arrows, kDisabledMarked},
      {"disabled, hovered, menu mark", arrows, kDisabledHoveredMarked},
  };
  const int count = static_cast<int>(std::size(rows));
  ctltest::Canvas canvas(kWidth, count * kHeight, kPaper);
  std::vector<WatchedSlider*> cells;
  for (int i = 0; i < count; ++i) {
    cells.push_back(Cell(rows[i].values, RECT{4, i * kHeight + 4, kWidth - 4, i * kHeight + 4 + 17}, rows[i].state));
    cells.back()->PaintPlain(*canvas.dc());
  }
  canvas.Save(L"slider_buttons_office2003");

  enum {
    kArrows,
    kHoverRow,
    kPressArrowRow,
    kPressPageRow,
    kDisabledRow,
    kChannel,
    kChannelHover,
    kEmpty,
    kMarked,
    kHoveredMarked
  };
  const auto part = [&](int row, int index) { return cells[row]->GetSliderPartRect(index); };
  // Track with arrows: brush 0, or 8 while hovered; a pressed page area brush 10.
  EXPECT_EQ(CountOther(canvas, part(kArrows, 3), BrushColor(0)), 0);
  EXPECT_EQ(CountOther(canvas, part(kArrows, 4), BrushColor(0)), 0);
  EXPECT_EQ(CountOther(canvas, part(kHoverRow, 3), BrushColor(8)), 0);
  EXPECT_EQ(CountOther(canvas, part(kPressPageRow, 4), BrushColor(10)), 0);
  EXPECT_EQ(CountOther(canvas, part(kPressPageRow, 3), BrushColor(0)), 0) << "only the pressed area";
  // The thumb and arrows are faces over the track.
  EXPECT_GT(CountOther(canvas, part(kArrows, 7), BrushColor(0)), 0);
  // A pressed arrow gets the pushed face, unlike the merely hovered one.
  CRect hovered = part(kHoverRow, 6), pressed = part(kPressArrowRow, 6);
  int differing = 0;
  for (int y = 0; y < hovered.Height(); ++y)
    for (int x = 0; x < hovered.Width(); ++x)
      differing += canvas.At(hovered.left + x, hovered.top + y) != canvas.At(pressed.left + x, pressed.top + y);
  EXPECT_GT(differing, hovered.Width() * hovered.Height() / 3);
  // Arrow glyphs: normal text colour, grey text when disabled or inactive.
  EXPECT_GT(CountOf(canvas, part(kArrows, 5), ThemeColor(1015)), 3);
  EXPECT_GT(CountOf(canvas, part(kDisabledRow, 6), ThemeColor(1017)), 3);
  EXPECT_EQ(CountOf(canvas, part(kDisabledRow, 6), ThemeColor(1015)), 0);
  EXPECT_GT(CountOf(canvas, part(kEmpty, 5), ThemeColor(1017)), 3);
  EXPECT_TRUE(part(kEmpty, 7).IsRectEmpty());
  // A menu-open mark gives the hot look even to an inactive control: its page areas take brush
  // 8 over the track's brush 0, while its glyphs stay grey.
  EXPECT_EQ(CountOther(canvas, part(kDisabledRow, 4), BrushColor(0)), 0);
  EXPECT_EQ(CountOther(canvas, part(kMarked, 3), BrushColor(8)), 0);
  EXPECT_EQ(CountOther(canvas, part(kMarked, 4), BrushColor(8)), 0);
  EXPECT_GT(CountOf(canvas, part(kMarked, 6), ThemeColor(1017)), 3);
  // Under the mouse the mark counts for nothing: a hovered control is hot only while active.
  EXPECT_EQ(CountOther(canvas, part(kHoveredMarked, 3), BrushColor(0)), 0);
  EXPECT_EQ(CountOther(canvas, part(kHoveredMarked, 4), BrushColor(0)), 0);

  // Channel: a 3-pixel line (17-pixel track) along the middle, outside the thumb.
  for (int row : {kChannel, kChannelHover}) {
    const CRect track = part(row, 2), thumb = part(row, 7);
    const int x = thumb.right + 10, mid = track.top + track.Height() / 2;
    const bool hot = row == kChannelHover;
    EXPECT_EQ(canvas.At(x, mid - 1), hot ? ThemeColor(21) : BrushColor(10)) << row;
    EXPECT_EQ(canvas.At(x, mid), hot ? BrushColor(8) : BrushColor(4)) << row;
    EXPECT_EQ(canvas.At(x, mid + 1), hot ? ThemeColor(21) : BrushColor(10)) << row;
    EXPECT_EQ(canvas.At(x, mid - 2), kPaper) << row << ": nothing around the channel";
    EXPECT_EQ(canvas.At(x, mid + 2), kPaper) << row;
    EXPECT_GT(CountOther(canvas, thumb, kPaper), thumb.Width() * thumb.Height() / 2) << "thumb face";
  }
}

// A slider draws wherever its cell shows, also for a bar whose window is not made yet (an
// image of the bar drawn before it shows); one that belongs to no bar draws nothing at all.
TEST_F(SliderPixelsTest, DrawsForABarWithoutAWindowAndNothingWithoutABar) {
  AddCommand(kSlider, L"");
  const Values arrows{100, 40, 20, 14, 14, 120, 120};
  const RECT cell{4, 4, 146, 21};
  tbtest::SizedBar windowless;
  ASSERT_EQ(windowless.GetSafeHwnd(), nullptr);
  struct Case {
    const char* what;
    CExtToolControlBar* owner;
  } const cases[] = {{"a bar without a window", &windowless}, {"no bar", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ctltest::Canvas canvas(150, 25, kPaper);
    std::unique_ptr<WatchedSlider> slider(MakeSlider(c.owner, kSlider, arrows));
    slider->SetRect(cell);
    slider->PaintPlain(*canvas.dc());
    if (c.owner != nullptr) {
      EXPECT_EQ(CountOther(canvas, slider->GetSliderPartRect(3), BrushColor(0)), 0) << "the track";
      EXPECT_GT(CountOther(canvas, slider->GetSliderPartRect(7), kPaper), 0) << "the thumb";
      EXPECT_GT(CountOf(canvas, slider->GetSliderPartRect(5), ThemeColor(1015)), 3) << "the arrow glyph";
    } else {
      EXPECT_EQ(CountOther(canvas, cell, kPaper), 0);
    }
  }
}

TEST_F(SliderPixelsTest, VerticalStates) {
  AddCommand(kSlider, L"");
  frame->DockControlBar(bar, AFX_IDW_DOCKBAR_LEFT);
  ASSERT_TRUE(bar->IsDockedVertically());
  constexpr int kWidth = 25, kHeight = 150;
  const Values arrows{100, 40, 20, 14, 14, 120, 120};
  const Values channel{100, 40, 0, 0, 0, 120, 120};
  ctltest::Canvas canvas(kWidth * 3, kHeight, kPaper);
  WatchedSlider* idle = Cell(arrows, RECT{4, 4, 4 + 17, kHeight - 4}, kIdle);
  WatchedSlider* pressed = Cell(arrows, RECT{kWidth + 4, 4, kWidth + 4 + 17, kHeight - 4}, kPressPage);
  WatchedSlider* line = Cell(channel, RECT{2 * kWidth + 4, 4, 2 * kWidth + 4 + 17, kHeight - 4}, kIdle);
  for (WatchedSlider* s : {idle, pressed, line}) s->PaintPlain(*canvas.dc());
  canvas.Save(L"slider_buttons_vertical_office2003");

  const CRect back = idle->GetSliderPartRect(5);
  EXPECT_EQ(back.Height(), 14) << "arrows run down the cell";
  EXPECT_EQ(back.Width(), 17);
  EXPECT_EQ(CountOther(canvas, idle->GetSliderPartRect(3), BrushColor(0)), 0);
  EXPECT_EQ(CountOther(canvas, pressed->GetSliderPartRect(4), BrushColor(10)), 0);
  const CRect track = line->GetSliderPartRect(2), thumb = line->GetSliderPartRect(7);
  const int y = thumb.bottom + 10, mid = track.left + track.Width() / 2;
  EXPECT_EQ(canvas.At(mid - 1, y), BrushColor(10));
  EXPECT_EQ(canvas.At(mid, y), BrushColor(4));
  EXPECT_EQ(canvas.At(mid + 2, y), kPaper);
}

}  // namespace
