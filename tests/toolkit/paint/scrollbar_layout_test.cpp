// Scroll-bar part layout.
#include "toolkit/paint/scrollbar_layout.h"

#include <gtest/gtest.h>

namespace {

using extpaint::SbLayoutInput;
using extpaint::SbRect;

// The bar starts at 0 and is 17 pixels thick, so the track runs from button to length - button: 17
// to 217 for a length of 234. The drag position starts equal to pos; a test that needs them apart
// must set info.trackPos afterwards.
SbLayoutInput Horizontal(int length, int button, int min, int max, unsigned page, int pos, int minThumb = 8) {
  SbLayoutInput in;
  in.horizontal = true;
  in.enabled = true;
  in.bar = SbRect{0, 0, length, 17};
  in.info = extpaint::SbInfo{min, max, page, pos, pos};
  in.buttonLength = button;
  in.minThumb = minThumb;
  return in;
}

// The first two calls pass a page and a minimum thumb of 0, so the track length alone decides
// whether a thumb appears.
TEST(ScrollBarLayout, ShortTracksAndOverlappingButtons) {
  // 40 pixels with 17-pixel buttons: a 6-pixel track still gets a thumb.
  auto l = extpaint::LayoutScrollBar(Horizontal(40, 17, 0, 100, 0, 0, 0));
  EXPECT_FALSE(l.thumb.IsEmpty());
  // 18-pixel buttons leave 4 pixels: no thumb.
  l = extpaint::LayoutScrollBar(Horizontal(40, 18, 0, 100, 0, 0, 0));
  EXPECT_TRUE(l.thumb.IsEmpty());
  EXPECT_EQ(l.lineUp, (SbRect{0, 0, 18, 17}));
  EXPECT_EQ(l.lineDown, (SbRect{22, 0, 40, 17}));
  EXPECT_EQ(l.track, (SbRect{18, 0, 22, 17}));
  // 21-pixel buttons overlap: the bar is split at pixel 20.
  l = extpaint::LayoutScrollBar(Horizontal(40, 21, 0, 100, 0, 50));
  // Two 21-pixel buttons would need 42 of the 40 pixels, so each is cut to 20 and no track
  // remains, whatever the minimum thumb.
  EXPECT_EQ(l.lineUp, (SbRect{0, 0, 20, 17}));
  EXPECT_EQ(l.lineDown, (SbRect{20, 0, 40, 17}));
  EXPECT_TRUE(l.thumb.IsEmpty());
  EXPECT_TRUE(l.pageUp.IsEmpty());
  EXPECT_TRUE(l.pageDown.IsEmpty());
}

TEST(ScrollBarLayout, ProportionalThumbAndMinimum) {
  // Range 0..100, page 10, track 200: thumb MulDiv(200, 10, 100) = 20.
  auto l = extpaint::LayoutScrollBar(Horizontal(234, 17, 0, 100, 10, 0, 8));
  EXPECT_EQ(l.thumb, (SbRect{17, 0, 37, 17}));
  EXPECT_TRUE(l.pageUp.IsEmpty());  // track position 0
  EXPECT_EQ(l.pageDown, (SbRect{37, 0, 217, 17}));
  // A larger minimum wins.
  l = extpaint::LayoutScrollBar(Horizontal(234, 17, 0, 100, 10, 0, 30));
  EXPECT_EQ(l.thumb.right - l.thumb.left, 30);
  // At the end (track position = extent 91) the thumb touches the line-down button.
  l = extpaint::LayoutScrollBar(Horizontal(234, 17, 0, 100, 10, 91, 8));
  // The thumb can travel 200 - 20 = 180 pixels, so its left edge ends at 17 + 180 = 197.
  EXPECT_EQ(l.thumb, (SbRect{197, 0, 217, 17}));
  EXPECT_EQ(l.pageUp, (SbRect{17, 0, 197, 17}));
  EXPECT_TRUE(l.pageDown.IsEmpty());
}

TEST(ScrollBarLayout, ThumbAndPagesFollowTheDragPositionNotThePosition) {
  // Range 0..100, page 10: extent 91; track 200, thumb 20, so the thumb moves over 180 pixels.
  const struct {
    int pos, trackPos;
    SbRect thumb;
    bool pageUp, pageDown;
  } cases[] = {
      {10, 50, {17 + 99, 0, 17 + 99 + 20, 17}, true, true},  // MulDiv(180, 50, 91) = 99
      {0, 91, {197, 0, 217, 17}, true, false},
      {91, 0, {17, 0, 37, 17}, false, true},
  };
  for (const auto& c : cases) {
    SbLayoutInput in = Horizontal(234, 17, 0, 100, 10, c.pos);
    // This must follow the helper, which copies pos here. In the first case pos 10 would put the
    // thumb at 17 + 20 = 37; only the drag position 50 gives 116.
    in.info.trackPos = c.trackPos;
    const auto l = extpaint::LayoutScrollBar(in);
    EXPECT_EQ(l.thumb, c.thumb) << c.pos << " dragged to " << c.trackPos;
    EXPECT_EQ(!l.pageUp.IsEmpty(), c.pageUp) << c.pos << " dragged to " << c.trackPos;
    EXPECT_EQ(!l.pageDown.IsEmpty(), c.pageDown) << c.pos << " dragged to " << c.trackPos;
    // Edges are compared only where a page area is expected; there it must meet the thumb without
    // gap or overlap.
    if (c.pageUp) {
      EXPECT_EQ(l.pageUp.right, c.thumb.left);
    }
    if (c.pageDown) {
      EXPECT_EQ(l.pageDown.left, c.thumb.right);
    }
  }
}

// The extent is max - page + 1. A page of 100 over 0..100 would leave 1; raising max to 101 gives
// 101 - 100 + 1 = 2.
TEST(ScrollBarLayout, FullPageGrowsTheRangeByOne) {
  auto l = extpaint::LayoutScrollBar(Horizontal(234, 17, 0, 100, 100, 0));
  EXPECT_EQ(l.info.max, 101);
  EXPECT_EQ(l.extent, 2);
  // Positions are made relative to the minimum.
  l = extpaint::LayoutScrollBar(Horizontal(234, 17, 50, 150, 10, 60));
  EXPECT_EQ(l.info.min, 0);
  EXPECT_EQ(l.info.max, 100);
  EXPECT_EQ(l.info.pos, 10);
}

// The range and position would give an enabled bar a thumb, so the flag alone empties these parts.
// It also collapses the range, max going from 100 to 0.
TEST(ScrollBarLayout, DisabledBarHasOnlyButtons) {
  SbLayoutInput in = Horizontal(234, 17, 0, 100, 10, 40);
  in.enabled = false;
  auto l = extpaint::LayoutScrollBar(in);
  EXPECT_TRUE(l.thumb.IsEmpty());
  EXPECT_TRUE(l.pageUp.IsEmpty());
  EXPECT_TRUE(l.pageDown.IsEmpty());
  EXPECT_FALSE(l.lineUp.IsEmpty());
  EXPECT_FALSE(l.lineDown.IsEmpty());
  EXPECT_EQ(l.info.max, 0);
}

// The enabled flag is not set here, so the expected thumb relies on its default being true. The
// figures are those of the 234-pixel horizontal bar with page 10, moved to y.
TEST(ScrollBarLayout, VerticalBarsAlongY) {
  SbLayoutInput in;
  in.horizontal = false;
  in.bar = SbRect{0, 0, 17, 234};
  in.info = extpaint::SbInfo{0, 100, 10, 0, 0};
  in.buttonLength = 17;
  in.minThumb = 8;
  auto l = extpaint::LayoutScrollBar(in);
  EXPECT_EQ(l.lineUp, (SbRect{0, 0, 17, 17}));
  EXPECT_EQ(l.lineDown, (SbRect{0, 217, 17, 234}));
  EXPECT_EQ(l.thumb, (SbRect{0, 17, 17, 37}));
  EXPECT_EQ(l.track, (SbRect{0, 17, 17, 217}));
}

TEST(ScrollBarLayout, NoPageGivesAButtonSizedThumb) {
  auto l = extpaint::LayoutScrollBar(Horizontal(234, 17, 0, 100, 0, 0, 0));
  EXPECT_EQ(l.thumb.right - l.thumb.left, 17);
  l = extpaint::LayoutScrollBar(Horizontal(234, 0, 0, 100, 0, 0, 0));
  // With neither page, button length nor minimum to size it, the thumb is still 6 pixels long, as
  // long as the short track that gets one in the first test.
  EXPECT_EQ(l.thumb.right - l.thumb.left, 6);
}

}  // namespace
