// The drag target search's arithmetic without windows: halves of a target (floating and docked),
// the outer strips reaching 12 px past the inner edges, the central strips and what docking there
// takes, the float rectangles from the grab offsets, the fixed-bar zones with their 18-px reach,
// the row band and the exchange probe.
#include "toolkit/docking/drag_search_geometry.h"

#include <gtest/gtest.h>

#include <ostream>

namespace dragsearch {
// Sits in the namespace of Rect because gtest's comparison templates find it by argument-dependent
// lookup; in the unnamed namespace below they would not. The four edges must match exactly, so two
// empty rectangles at different places differ, and a miss has to return the very rectangle that {}
// gives.
bool operator==(const Rect& a, const Rect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
// Found by gtest through the same lookup. Without it a failed comparison would show the raw bytes
// of a Rect instead of its edges.
void PrintTo(const Rect& r, std::ostream* os) {
  *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
}  // namespace dragsearch

namespace {

using dragsearch::Point;
using dragsearch::Rect;

// Each half is 101 / 2 = 50 wide or 51 / 2 = 25 high and is measured from its own outer edge, so
// the bottom half starts at 51 - 25 = 26 and the right half at 101 - 50 = 51. Row 25 and column 50
// are left to neither half.
TEST(DragSearchArithmetic, HalvesTruncateOddSizes) {
  // A docked target of 101 x 51. Its strips overlap across, so the left and right halves are
  // reached with immediate docking along a horizontal row, which offers no top or bottom half.
  const struct {
    Point cursor;
    // Becomes the immediate flag. The points of the two side cases have y = 25, which lies in the
    // top strip as well, so the flag is what lets the side halves be reached.
    bool sidesOnly;
    Rect half;
  } cases[] = {
      {{50, 1}, false, {0, 0, 101, 25}},
      {{50, 50}, false, {0, 26, 101, 51}},
      {{1, 25}, true, {0, 0, 50, 51}},
      {{100, 25}, true, {51, 0, 101, 51}},
  };
  for (const auto& c : cases) {
    dragsearch::DockedTarget t;
    t.target = Rect{0, 0, 101, 51};
    // The row's direction is not set here, so the side cases rely on a new DockedTarget standing
    // in a horizontal row; a vertical one would refuse them.
    t.immediate = c.sidesOnly;
    EXPECT_EQ(dragsearch::DockedTargetHit(t, c.cursor).rect, c.half) << c.cursor.x << "," << c.cursor.y;
  }
}

// A floating target of 200 x 200 at (100, 100) whose dock bar reaches 10 px wider on each side.
struct FloatingCase {
  const char* what;
  Point cursor;
  // The smallest size of the dragged bar, then that of the target. Both have to live with a half,
  // so either can rule it out.
  int minW, minH, targetMinW, targetMinH;
  bool canDock;
  // 0 is no half, 1 top, 2 bottom, 3 left, 4 right.
  int kind;
  Rect rect;
  // Tells a target that said no from a point that met no half; the kind is 0 in both.
  bool refused;
};

TEST(DragSearchFloatingTarget, StripsPickHalvesAndHalvesNeedTwiceTheMinimumHeight) {
  // The strips are 32 px deep inside the target: 131 is the last row of the top one (100 + 31) and
  // 268 the first of the bottom one (300 - 32). A half is 200 / 2 = 100 px, so a minimum of 100
  // still fits and 101 does not. When the top half is ruled out by height, the left strip is tried
  // next, which is why (110, 110) can give either kind.
  const FloatingCase cases[] = {
      {"top strip", {200, 131}, 8, 8, 0, 0, true, 1, {90, 100, 310, 200}, false},
      {"below the top strip", {200, 132}, 8, 8, 0, 0, true, 0, {}, false},
      {"bottom strip", {200, 268}, 8, 8, 0, 0, true, 2, {90, 200, 310, 300}, false},
      {"left strip", {131, 200}, 8, 8, 0, 0, true, 3, {100, 100, 200, 300}, false},
      {"right strip", {268, 200}, 8, 8, 0, 0, true, 4, {200, 100, 300, 300}, false},
      {"middle", {200, 200}, 8, 8, 0, 0, true, 0, {}, false},
      {"corner: top before left", {110, 110}, 8, 8, 0, 0, true, 1, {90, 100, 310, 200}, false},
      {"half exactly the minimum height", {110, 110}, 8, 100, 0, 0, true, 1, {90, 100, 310, 200}, false},
      {"half below the minimum height: left tried", {110, 110}, 8, 101, 0, 0, true, 3, {100, 100, 200, 300}, false},
      {"half below the target's minimum height", {110, 110}, 8, 8, 0, 101, true, 3, {100, 100, 200, 300}, false},
      {"half below the target's minimum width", {110, 200}, 8, 8, 101, 0, true, 0, {}, false},
      {"refusal with halves possible", {200, 110}, 8, 8, 0, 0, false, 0, {}, true},
      {"refusal not asked when too small", {110, 200}, 8, 101, 0, 0, false, 3, {100, 100, 200, 300}, false},
  };
  for (const FloatingCase& c : cases) {
    SCOPED_TRACE(c.what);
    dragsearch::FloatingTarget t;
    t.target = Rect{100, 100, 300, 300};
    // Only the left and right of this rectangle show up in the results: top and bottom halves run
    // from 90 to 310, while their outer edges, and the side halves entirely, come from the target
    // itself.
    t.targetDock = Rect{90, 110, 310, 290};
    t.minW = c.minW, t.minH = c.minH, t.targetMinW = c.targetMinW, t.targetMinH = c.targetMinH;
    t.canDock = c.canDock;
    const dragsearch::Hit hit = dragsearch::FloatingTargetHit(t, c.cursor);
    EXPECT_EQ(hit.kind, c.kind);
    EXPECT_EQ(hit.rect, c.rect);
    EXPECT_EQ(hit.refused, c.refused);
  }
}

// A docked target of 300 x 100 at the origin.
struct DockedCase {
  const char* what;
  Point cursor;
  int minW, minH, targetMinW, targetMinH;
  // With immediate set, halves are offered only along the row's direction: left and right in a
  // horizontal row, top and bottom in a vertical one.
  bool immediate, horizontal, alone;
  int kind;
  Rect rect;
  // Expected split flag, checked apart from the kind because it can be set while the kind is 0.
  bool split;
};

TEST(DragSearchDockedTarget, StripsLimitsAndSplitFlag) {
  // Two limits apply to a docked target. A minimum above 64 switches off the strips of that
  // direction, so 65 gives neither kind nor split flag. In the vertical row a minimum height of 60
  // passes that limit, but the half is only 100 / 2 = 50 high: the kind drops to 0 while the split
  // flag stays set.
  const DockedCase cases[] = {
      {"top strip", {150, 31}, 8, 8, 0, 0, false, true, false, 1, {0, 0, 300, 50}, true},
      {"bottom strip", {150, 68}, 8, 8, 0, 0, false, true, false, 2, {0, 50, 300, 100}, true},
      {"left strip", {31, 50}, 8, 8, 0, 0, false, true, false, 3, {0, 0, 150, 100}, true},
      {"right strip", {268, 50}, 8, 8, 0, 0, false, true, false, 4, {150, 0, 300, 100}, true},
      {"middle", {150, 50}, 8, 8, 0, 0, false, true, false, 0, {}, false},
      {"minimum height above 64: no top half", {150, 10}, 8, 65, 0, 0, false, true, false, 0, {}, false},
      {"minimum height above 64: left half stays", {10, 10}, 8, 65, 0, 0, false, true, false, 3, {0, 0, 150, 100}, true},
      {"target minimum width above 64: no left half", {10, 50}, 8, 8, 65, 0, false, true, false, 0, {}, false},
      {"immediate along a horizontal row: no top half", {150, 10}, 8, 8, 0, 0, true, true, false, 0, {}, false},
      {"immediate along a horizontal row: left half", {10, 10}, 8, 8, 0, 0, true, true, false, 3, {0, 0, 150, 100}, true},
      {"immediate along a vertical row: no left half", {10, 50}, 8, 8, 0, 0, true, false, false, 0, {}, false},
      {"immediate along a vertical row: top half", {10, 10}, 8, 8, 0, 0, true, false, false, 1, {0, 0, 300, 50}, true},
      {"alone in its row: no split", {150, 10}, 8, 8, 0, 0, false, true, true, 1, {0, 0, 300, 50}, false},
      {"vertical row: half lower than the minimum", {150, 10}, 8, 60, 0, 0, false, false, false, 0, {}, true},
      {"minimum width above 64: no left half", {10, 50}, 65, 8, 0, 0, false, true, false, 0, {}, false},
  };
  for (const DockedCase& c : cases) {
    SCOPED_TRACE(c.what);
    dragsearch::DockedTarget t;
    t.target = Rect{0, 0, 300, 100};
    t.minW = c.minW, t.minH = c.minH, t.targetMinW = c.targetMinW, t.targetMinH = c.targetMinH;
    t.immediate = c.immediate, t.horizontal = c.horizontal, t.aloneInRow = c.alone;
    const dragsearch::Hit hit = dragsearch::DockedTargetHit(t, c.cursor);
    EXPECT_EQ(hit.kind, c.kind);
    EXPECT_EQ(hit.rect, c.rect);
    EXPECT_EQ(hit.split, c.split);
  }
}

TEST(DragSearchDockedTarget, SplitFlagOfAForeignDockBarStaysWithoutAKind) {
  dragsearch::DockedTarget t;
  t.target = Rect{0, 0, 300, 100};
  // The flag is an input too. The point (150, 50) lies off all four strips, so the value can only
  // have been carried over from the target.
  t.split = true;
  EXPECT_TRUE(dragsearch::DockedTargetHit(t, Point{150, 50}).split);
}

// Inner edges at (100, 100, 500, 400); docked-horizontally height 30, docked-vertically width 40.
TEST(DragSearchOuterEdges, SixteenPixelStripsReachTwelvePastTheInnerEdges) {
  struct Case {
    const char* what;
    Point cursor;
    bool allowTop;
    // Outer edges have their own numbers: 9 top, 10 bottom, 11 left, 12 right, and 0 for no edge.
    int kind;
    Rect rect;
  } const cases[] = {
      {"first row of the top strip", {300, 88}, true, 9, {100, 100, 500, 130}},
      {"above the reach", {300, 87}, true, 0, {}},
      {"last row of the top strip", {300, 103}, true, 9, {100, 100, 500, 130}},
      {"inside, off every strip", {300, 104}, true, 0, {}},
      {"last row of the bottom strip", {300, 411}, true, 10, {100, 370, 500, 400}},
      {"below the reach", {300, 412}, true, 0, {}},
      {"first bottom row", {300, 396}, true, 10, {100, 370, 500, 400}},
      {"left strip", {88, 250}, true, 11, {100, 100, 140, 400}},
      {"left of the reach", {87, 250}, true, 0, {}},
      {"right strip", {511, 250}, true, 12, {460, 100, 500, 400}},
      {"right of the reach", {512, 250}, true, 0, {}},
      {"corner: top first", {90, 90}, true, 9, {100, 100, 500, 130}},
      {"corner with the top not allowed", {90, 90}, false, 11, {100, 100, 140, 400}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Index 0 is the top edge, the only one the cases switch off.
    const bool allowed[4] = {c.allowTop, true, true, true};
    // 30 is the depth taken at the top and bottom, 40 at the left and right: the top gives 100 to
    // 130, the right 500 - 40 = 460 to 500. The strips lie elsewhere: the top one covers rows 88
    // to 103, 12 outside the edge and 4 inside.
    const dragsearch::Hit hit = dragsearch::OuterEdgeHit(Rect{100, 100, 500, 400}, allowed, 30, 40, c.cursor);
    EXPECT_EQ(hit.kind, c.kind);
    EXPECT_EQ(hit.rect, c.rect);
  }
  const bool all[4] = {true, true, true, true};
  // Inner edges without width offer no edge, although row 95 would lie in the top strip.
  EXPECT_EQ(dragsearch::OuterEdgeHit(Rect{100, 100, 100, 400}, all, 30, 40, Point{100, 95}).kind, 0);
}

TEST(DragSearchCentralArea, StripsCountWithinThirtyTwoPixelsOfTheFrame) {
  // The margin follows the half-open rectangle: -32 is the first column that counts and 600 + 32 =
  // 632 the first that no longer does.
  const Rect frame{0, 0, 600, 500};
  EXPECT_TRUE(dragsearch::NearFrame(frame, Point{-32, 10}));
  EXPECT_FALSE(dragsearch::NearFrame(frame, Point{-33, 10}));
  EXPECT_TRUE(dragsearch::NearFrame(frame, Point{631, 531}));
  EXPECT_FALSE(dragsearch::NearFrame(frame, Point{632, 10}));
  EXPECT_FALSE(dragsearch::NearFrame(frame, Point{10, 532}));

  const Rect central{100, 100, 500, 400};
  // The parentheses around the expected Rect keep the preprocessor from splitting its braces at
  // the commas into extra macro arguments.
  EXPECT_EQ(dragsearch::CentralStrip(central, dragsearch::kTop), (Rect{100, 100, 500, 112}));
  EXPECT_EQ(dragsearch::CentralStrip(central, dragsearch::kBottom), (Rect{100, 388, 500, 400}));
  EXPECT_EQ(dragsearch::CentralStrip(central, dragsearch::kLeft), (Rect{100, 100, 112, 400}));
  EXPECT_EQ(dragsearch::CentralStrip(central, dragsearch::kRight), (Rect{488, 100, 500, 400}));
}

TEST(DragSearchCentralArea, DockingTakesTheBarsSizeUpToThreeQuarters) {
  const Rect central{100, 100, 500, 400};  // 400 x 300: three quarters 300 x 225
  // Top and bottom use the first size, left and right the second. A size of 1000 is cut to 225 at
  // the bottom, which then starts at 400 - 225 = 175, and to 300 at the left, which ends at 100 +
  // 300 = 400.
  EXPECT_EQ(dragsearch::CentralTargetRect(central, dragsearch::kTop, 30, 40), (Rect{100, 100, 500, 130}));
  EXPECT_EQ(dragsearch::CentralTargetRect(central, dragsearch::kBottom, 1000, 40), (Rect{100, 175, 500, 400}));
  EXPECT_EQ(dragsearch::CentralTargetRect(central, dragsearch::kLeft, 30, 1000), (Rect{100, 100, 400, 400}));
  EXPECT_EQ(dragsearch::CentralTargetRect(central, dragsearch::kRight, 30, 40), (Rect{460, 100, 500, 400}));
}

TEST(DragSearchCentralArea, InnerEdgeCircle) {
  struct Case {
    int inner, own;
    bool empty;
    int circle;
  } const cases[] = {{3, 0, true, 3}, {2, 0, true, 3}, {3, 0, false, 4}, {3, 1, true, 4}, {0, 0, true, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(dragsearch::InnerEdgeCircle(c.inner, c.own, c.empty), c.circle) << c.inner << " " << c.own;
}

// In the floating case the frame moves left by the whole caption and up by half of it: 500 - 10 -
// 18 + 30 = 502 and 400 - 5 - 9 + 40 = 426. The size, 200 x 160, is kept.
TEST(DragSearchFloat, RectanglesFromTheGrabOffsetsOffsetByTheFrameOrigin) {
  // Docked: the floating size at the cursor less the floating grab.
  EXPECT_EQ(dragsearch::FloatRectDocked(200, 150, Point{500, 400}, Point{20, 10}, Point{30, 40}),
            (Rect{510, 430, 710, 580}));
  // Floating: the frame's size, its caption (18 px) under the cursor.
  EXPECT_EQ(dragsearch::FloatRectFloating(Rect{100, 100, 300, 260}, Point{500, 400}, Point{10, 5}, 18, Point{30, 40}),
            (Rect{502, 426, 702, 586}));
  // The same arithmetic without the frame origin: 500 - 10 - 18 = 472. An odd caption of 17 is
  // halved to 8, hence 400 - 5 - 8 = 387 in the next check.
  EXPECT_EQ(dragsearch::FixedFloatTopLeft(Point{500, 400}, Point{10, 5}, 18).x, 472);
  EXPECT_EQ(dragsearch::FixedFloatTopLeft(Point{500, 400}, Point{10, 5}, 17).y, 387);
  EXPECT_EQ(dragsearch::FixedFloatTopLeft(Point{500, 400}, Point{0, 0}, 17).x, 483);
}

TEST(DragSearchFixedZones, ZonesReachTheFrameEdgeAndTwelveInward) {
  // The caller does the inflating; the zones end exactly at the rectangle passed in.
  const Rect frame{-2, -2, 802, 602};  // the frame window (0, 0, 800, 600) inflated by 2
  dragsearch::DockZoneInput in;
  in.dockWindow[dragsearch::kTop] = Rect{4, 30, 796, 80};
  in.dockWindow[dragsearch::kBottom] = Rect{4, 560, 796, 590};
  in.dockWindow[dragsearch::kLeft] = Rect{4, 80, 40, 560};
  in.dockWindow[dragsearch::kRight] = Rect{760, 80, 796, 560};
  // The other three entries are not set, so they rely on being visible by default.
  in.visible[dragsearch::kRight] = false;
  Rect zones[4];
  // Each zone runs from the frame edge to 12 px past the bar's inner edge, 80 + 12 = 92 at the
  // top, and keeps the bar's extent along the edge. A hidden bar's depth is ignored: the right
  // zone starts at 802 - 12 = 790, not near 760.
  dragsearch::FixedDockZones(frame, in, zones);
  EXPECT_EQ(zones[dragsearch::kTop], (Rect{4, -2, 796, 92}));
  EXPECT_EQ(zones[dragsearch::kBottom], (Rect{4, 548, 796, 602}));
  EXPECT_EQ(zones[dragsearch::kLeft], (Rect{-2, 80, 52, 560}));
  EXPECT_EQ(zones[dragsearch::kRight], (Rect{790, 80, 802, 560}));  // hidden: the frame's right edge

  // 18 px around a zone still count.
  EXPECT_FALSE(dragsearch::ZoneIsOut(zones[dragsearch::kTop], Point{400, 109}));
  // 92 + 18 = 110 is the first row out, while on the left side of a zone 790 - 18 = 772 is still
  // in.
  EXPECT_TRUE(dragsearch::ZoneIsOut(zones[dragsearch::kTop], Point{400, 110}));
  EXPECT_FALSE(dragsearch::ZoneIsOut(zones[dragsearch::kRight], Point{772, 300}));
  EXPECT_TRUE(dragsearch::ZoneIsOut(zones[dragsearch::kRight], Point{771, 300}));
}

TEST(DragSearchRowBand, NearEdgePlusTwoOrFarEdgeMinusTwoOnTheFarSides) {
  struct Case {
    bool horizontal, farSide;
    // -1 is before the row, 1 after it, 0 inside the band.
    int coord, direction;
  } const cases[] = {
      // Row 100..126 across: inflated 99..127.
      {true, false, 101, -1}, {true, false, 102, 0}, {true, false, 126, 0}, {true, false, 127, 1},
      {true, false, 50, -1},  {true, false, 200, 1},
      {true, true, 99, -1},   {true, true, 100, 0},  {true, true, 124, 0},  {true, true, 125, 1},
      {false, false, 101, -1}, {false, false, 102, 0}, {false, true, 125, 1}, {false, true, 124, 0},
  };
  // The band keeps its length of 25 and only moves: 102 to 126 on the near sides, 100 to 124 on
  // the far ones.
  for (const Case& c : cases) {
    // Both shapes span 100 to 126 across the row, so one coordinate serves either direction.
    const Rect row = c.horizontal ? Rect{0, 100, 500, 126} : Rect{100, 0, 126, 500};
    EXPECT_EQ(dragsearch::RowBandDirection(row, c.horizontal, c.farSide, c.coord), c.direction)
        << "horizontal " << c.horizontal << " far " << c.farSide << " at " << c.coord;
  }
}

TEST(DragSearchRowExchange, ProbeIsTheAdjacentRowAlongTheDockBarShiftedByTheFarEdges) {
  // The probe takes its extent along the row from this rectangle, so the rows' own 10 to 200 or 10
  // to 300 never appear in the results. The shift is the distance between the far edges, 102 - 76
  // = 26 backward and 128 - 102 = 26 forward.
  const Rect dock{0, 50, 800, 154};
  // Backward: the row above (50..76) over the own row (76..102) lands on the own row.
  EXPECT_EQ(dragsearch::ExchangeProbe(Rect{10, 50, 200, 76}, Rect{10, 76, 300, 102}, dock, true, true),
            (Rect{0, 76, 800, 102}));
  // Forward: the row below (102..128) moves one row further.
  EXPECT_EQ(dragsearch::ExchangeProbe(Rect{10, 102, 200, 128}, Rect{10, 76, 300, 102}, dock, true, false),
            (Rect{0, 128, 800, 154}));
  // Vertical rows shift along x and span the dock bar's height.
  EXPECT_EQ(dragsearch::ExchangeProbe(Rect{0, 10, 26, 200}, Rect{26, 10, 52, 300}, Rect{0, 0, 60, 500}, false, true),
            (Rect{26, 0, 52, 500}));
}

TEST(DragSearchRowExchange, FitsBesideNeedsRoomLeftOver) {
  // The sizes and the new bar add up to 100 + 50 + 30 = 180, which must be strictly less than the
  // room: 181 fits, 180 does not. With no other bars the same rule holds for 30 in 31.
  EXPECT_TRUE(dragsearch::FitsBeside({100, 50}, 30, 181));
  EXPECT_FALSE(dragsearch::FitsBeside({100, 50}, 30, 180));
  EXPECT_TRUE(dragsearch::FitsBeside({}, 30, 31));
}

}  // namespace
