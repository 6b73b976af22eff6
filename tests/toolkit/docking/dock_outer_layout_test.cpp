// The row arithmetic of outer dock bars: compression by priority, visual wrapping, growing back,
// kept gaps, clipped resizable bars, shared thickness, drifting back to the preferred place,
// where a bar moved into another row lands; and a property test over random rows.
#include "toolkit/docking/outer_layout.h"
#include "toolkit/docking/outer_layout_probe.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
#include <string>
#include <vector>

namespace {

using extouter::Item;
using extouter::Rect;

constexpr int kThick = 26;

// A tool bar of `extent` x 26 (minimum `minimum` along) whose window is at `at` in the row.
Item Tool(int extent, int minimum, int at = 0) {
  Item item;
  item.hasInfo = true;
  item.sizeCalc = {extent, kThick};
  item.sizeMin = {minimum, kThick};
  item.window = Rect{at, 0, at + extent, kThick};
  return item;
}

std::vector<int> Extents(const std::vector<Item>& items) {
  std::vector<int> out;
  for (const Item& item : items) out.push_back(item.placed.right - item.placed.left);
  return out;
}

std::vector<int> Starts(const std::vector<Item>& items) {
  std::vector<int> out;
  for (const Item& item : items) out.push_back(item.placed.left);
  return out;
}

// Tool bars 50 long already placed in a row at `starts`.
std::vector<Item> PlacedTools(std::initializer_list<int> starts) {
  std::vector<Item> items;
  for (int start : starts) {
    items.push_back(Tool(50, 20));
    items.back().placed = Rect{start, 0, start + 50, kThick};
  }
  return items;
}

struct Laid {
  int rows;
  bool tight;
  extouter::Size result;
};

Laid Lay(std::vector<Item>& items, int available, bool horz = true) {
  extouter::Point running;
  extouter::Size result;
  bool tight = false;
  const int rows = extouter::LayoutRow(items, available, horz, false, running, result, &tight);
  return Laid{rows, tight, result};
}

// Three bars side by side, laid out once in a wide row (orders and preferred data assigned).
std::vector<Item> ThreeBarsLaidOutWide() {
  std::vector<Item> items{Tool(100, 30, 0), Tool(80, 30, 100), Tool(60, 30, 180)};
  Lay(items, 1000);
  for (Item& item : items) item.window = item.placed;
  return items;
}

TEST(OuterRow, CompressesTheLowestPriorityFirst) {
  std::vector<Item> items = ThreeBarsLaidOutWide();
  const Laid laid = Lay(items, 200);
  EXPECT_EQ(laid.rows, 1);
  EXPECT_TRUE(laid.tight);
  EXPECT_EQ(Extents(items), (std::vector<int>{100, 70, 30}));
  EXPECT_EQ(Starts(items), (std::vector<int>{0, 100, 170}));
  EXPECT_EQ(items[2].placed.right, 200);
  // The first layout numbered the bars in row order.
  EXPECT_EQ(items[0].info.order, 4);
  EXPECT_EQ(items[2].info.order, 6);
}

TEST(OuterRow, TheHighestPriorityGrowsBackFromTheLowest) {
  std::vector<Item> items = ThreeBarsLaidOutWide();
  Lay(items, 200);
  for (Item& item : items) item.window = item.placed;
  // The last bar was touched: it becomes the first priority, the others follow.
  items[2].info.order = 1;
  items[0].info.order = 2;
  items[1].info.order = 3;
  const Laid laid = Lay(items, 200);
  EXPECT_EQ(laid.rows, 1);
  EXPECT_EQ(Extents(items), (std::vector<int>{100, 40, 60}));
  EXPECT_EQ(Starts(items), (std::vector<int>{0, 100, 140}));
}

TEST(OuterRow, MinimumsThatDoNotFitWrapVisually) {
  std::vector<Item> items{Tool(100, 80), Tool(80, 80), Tool(60, 60)};
  const Laid laid = Lay(items, 200);
  EXPECT_EQ(laid.rows, 2);
  EXPECT_TRUE(laid.tight);
  EXPECT_EQ(Starts(items), (std::vector<int>{0, 100, 0}));
  EXPECT_EQ(items[2].placed.top, kThick);
  EXPECT_EQ(laid.result.cy, 2 * kThick - 1);
  EXPECT_EQ(Extents(items), (std::vector<int>{100, 80, 60}));

  // A first bar longer than the row even at its minimum has no line before it to leave: it stays
  // on the first line, at the line's start (not where its window lies), clipped to its minimum, and
  // its failed fit counts as a wrap.
  std::vector<Item> alone{Tool(300, 250, 30)};
  const Laid one = Lay(alone, 200);
  EXPECT_EQ(one.rows, 2);
  EXPECT_TRUE(one.tight);
  EXPECT_EQ(Starts(alone), (std::vector<int>{0}));
  EXPECT_EQ(Extents(alone), (std::vector<int>{250}));
  EXPECT_EQ(alone[0].placed.top, 0);
  EXPECT_EQ(one.result.cy, kThick - 1) << "one line's thickness";
}

TEST(OuterRow, PlacementTable) {
  struct Case {
    const char* name;
    std::vector<Item> items;
    int available;
    std::vector<int> starts, extents;
    bool tight;
  };
  Item resizable = Tool(300, 120);
  resizable.overflows = true;
  resizable.hasInfo = false;
  Item foreign = Tool(50, 50, 0);
  foreign.hasInfo = false;
  const Case cases[] = {
      {"a gap the user left stays", {Tool(50, 20, 0), Tool(50, 20, 90)}, 300, {0, 90}, {50, 50}, false},
      {"a bar past the end is pushed back, not compressed", {Tool(50, 20, 0), Tool(50, 20, 280)}, 300, {0, 250},
       {50, 50}, false},
      {"a resizable bar is clipped at the row's end", {Tool(50, 20), resizable}, 200, {0, 50}, {50, 150}, false},
      {"a resizable bar is not clipped below its minimum", {Tool(50, 20), resizable}, 100, {0, 50}, {50, 120},
       false},
      {"a bar after an overflowing resizable bar goes behind it, not over it", {resizable, Tool(50, 20)}, 200,
       {0, 180}, {180, 20}, true},
      {"a bar without a record is compressed but never grows back", {Tool(100, 40), foreign, Tool(100, 40)}, 200,
       {0, 100, 150}, {100, 50, 50}, true},
      {"a row that fits exactly is tight", {Tool(100, 40), Tool(100, 40)}, 200, {0, 100}, {100, 100}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Item> items = c.items;
    const Laid laid = Lay(items, c.available);
    EXPECT_EQ(Starts(items), c.starts);
    EXPECT_EQ(Extents(items), c.extents);
    EXPECT_EQ(laid.tight, c.tight);
  }
}

TEST(OuterRow, SharedThicknessIsTheLargestAmongSharingBars) {
  std::vector<Item> items{Tool(50, 20), Tool(50, 20), Tool(50, 20)};
  items[0].sizeCalc.cy = 22;
  items[1].sizeCalc.cy = 30;
  items[2].sizeCalc.cy = 24;
  items[0].sharesThickness = items[1].sharesThickness = true;
  const Laid laid = Lay(items, 400);
  EXPECT_EQ(items[0].placed.bottom - items[0].placed.top, 30);
  EXPECT_EQ(items[1].placed.bottom - items[1].placed.top, 30);
  EXPECT_EQ(items[2].placed.bottom - items[2].placed.top, 24);  // does not share
  EXPECT_EQ(laid.result.cy, 29);                                 // thickness minus 1, as the framework counts

  // A bar that wraps does not thicken the line it leaves: that line keeps its own thickness and
  // the bar starts below it.
  std::vector<Item> wrapping{Tool(120, 120), Tool(120, 120)};
  wrapping[0].sizeCalc.cy = 22;
  wrapping[1].sizeCalc.cy = 30;
  for (Item& item : wrapping) item.sharesThickness = true;
  ASSERT_EQ(Lay(wrapping, 200).rows, 2);
  EXPECT_EQ(wrapping[0].placed.bottom, 22);
  EXPECT_EQ(wrapping[1].placed.top, 22);

  // A vertical row equalizes widths; a single sharing bar keeps its own.
  std::vector<Item> column{Tool(50, 20), Tool(50, 20)};
  for (Item& item : column) item.window = Rect{0, 0, kThick, 50};
  column[0].sizeCalc = {22, 50};
  column[1].sizeCalc = {28, 50};
  column[0].sharesThickness = true;
  Lay(column, 400, false);
  EXPECT_EQ(column[0].placed.right - column[0].placed.left, 22);
}

// Gives bar `index` (50 long) a preferred place starting at `start` in a row 200 long.
void PreferAt(std::vector<Item>& items, int index, int start) {
  items[index].info.preferred = Rect{start, 0, start + 50, kThick};
}

// The bars' starts after pulling bar `index` toward a preferred place at `start`.
std::vector<int> PullTo(std::vector<Item>& items, int index, int start) {
  PreferAt(items, index, start);
  outerlayoutprobe::PullTowardPreferred(true, items, index, 200);
  return Starts(items);
}

// Where bar `index` lands when it slides toward a preferred place at `start`.
int SlideTo(std::vector<Item>& items, int index, int start) {
  PreferAt(items, index, start);
  outerlayoutprobe::SlideTowardPreferred(true, items, index, 200);
  return items[index].placed.left;
}

TEST(OuterRow, PullingTowardThePreferredPlacePushesNeighbours) {
  std::vector<Item> items = PlacedTools({0, 50, 110});
  EXPECT_EQ(PullTo(items, 0, 40), (std::vector<int>{40, 90, 140}));
  // Toward the end the last bar stops at the limit and holds back the rest.
  EXPECT_EQ(PullTo(items, 0, 100), (std::vector<int>{50, 100, 150}));
  // Toward the start nothing goes before 0.
  EXPECT_EQ(PullTo(items, 2, -30), (std::vector<int>{0, 50, 100}));
}

TEST(OuterRow, SlidingStaysWithinTheFreeGap) {
  std::vector<Item> items = PlacedTools({0, 70, 150});
  EXPECT_EQ(SlideTo(items, 1, 0), 50);
  EXPECT_EQ(SlideTo(items, 1, 180), 100);
  // The first bar never slides toward the start, the last never toward the end.
  items[0].placed = Rect{10, 0, 60, kThick};
  EXPECT_EQ(SlideTo(items, 0, 0), 10);
  EXPECT_EQ(SlideTo(items, 2, 190), 150);
  // Without a free gap a bar stays put rather than move away from where it wants to be.
  std::vector<Item> overlapping = PlacedTools({0, 40, 150});
  EXPECT_EQ(SlideTo(overlapping, 1, 0), 40);
  overlapping = PlacedTools({0, 110, 150});
  EXPECT_EQ(SlideTo(overlapping, 1, 190), 110);
}

TEST(OuterRow, BuildRowOrderSortsByOrderAndAppendsTheRest) {
  std::vector<Item> items{Tool(50, 20), Tool(50, 20), Tool(50, 20), Tool(50, 20)};
  items[0].info = {3, Rect{0, 0, 50, 26}, 50, 0};
  items[1].info = {1, Rect{50, 0, 100, 26}, 50, 0};
  items[2].hasInfo = false;
  items[3].info = {0, Rect{}, 0, 0};
  EXPECT_EQ(outerlayoutprobe::BuildRowOrder(true, items, false, 0, -1), (std::vector<int>{1, 0, 3, 2}));
  // Assigning numbers the unordered bar after the others and takes its window as preferred,
  // its extent capped at its own size.
  items[3].window = Rect{150, 0, 250, 26};
  EXPECT_EQ(outerlayoutprobe::BuildRowOrder(true, items, true, 0, -1), (std::vector<int>{1, 0, 3, 2}));
  EXPECT_EQ(items[3].info.order, 5);
  EXPECT_EQ(items[3].info.preferred, (Rect{150, 0, 250, 26}));
  EXPECT_EQ(items[3].info.cxPreferred, 50);
}

TEST(OuterRow, WhereABarMovedIntoAnotherRowLands) {
  using extouter::Insertion;
  using extouter::Span;
  const std::vector<Span> leftToRight{{0, 50}, {100, 150}, {200, 250}};
  const std::vector<Span> rightToLeft{{200, 250}, {100, 150}, {0, 50}};
  struct Case {
    const char* name;
    std::vector<Span> row;
    int start, end;
    Insertion::Kind kind;
    int index;
  };
  const Case cases[] = {
      {"in the first gap, the row after (left to right): before the third", leftToRight, 60, 90, Insertion::Before,
       2},
      {"in the first gap, the row before (right to left): before the second", rightToLeft, 60, 90, Insertion::Before,
       1},
      {"over a bar's first half: before it", leftToRight, 110, 160, Insertion::Before, 1},
      {"over a bar's second half: appended", leftToRight, 130, 180, Insertion::Append, -1},
      {"after every bar: appended", leftToRight, 260, 300, Insertion::Append, -1},
      {"an empty row: nowhere", {}, 10, 20, Insertion::None, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Insertion at = extouter::ChooseRowInsertion(c.row, c.start, c.end);
    EXPECT_EQ(at.kind, c.kind);
    EXPECT_EQ(at.index, c.index);
  }
}

// Random rows: on every visual line no two bars overlap, no bar is below its minimum, and no bar
// passes the row's end unless it is at its minimum.
TEST(OuterRow, PropertyNoOverlapNoBarBelowItsMinimumNonePastTheEnd) {
  std::mt19937 random(1234);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  for (int round = 0; round < 3000; ++round) {
    const int count = pick(1, 6);
    const int available = pick(20, 400);
    std::vector<Item> items;
    int at = 0;
    for (int k = 0; k < count; ++k) {
      const int extent = pick(10, 150);
      Item item = Tool(extent, pick(5, extent), pick(0, 1) ? at : at + pick(0, 60));
      item.sizeCalc.cy = pick(20, 30);
      item.hasInfo = pick(0, 4) != 0;
      item.overflows = pick(0, 6) == 0;
      item.sharesThickness = pick(0, 1) != 0;
      if (item.hasInfo && pick(0, 1)) item.info = {pick(1, 6), item.window, pick(0, 150), 0};
      at = item.window.right;
      items.push_back(item);
    }
    Lay(items, available);
    const std::string where = "round " + std::to_string(round);
    for (int k = 0; k < count; ++k) {
      const Item& item = items[k];
      const int extent = item.placed.right - item.placed.left;
      ASSERT_GE(extent, item.sizeMin.cx) << where << " item " << k;
      if (item.placed.right > available) {
        ASSERT_EQ(extent, item.sizeMin.cx) << where << " item " << k;
      }
      ASSERT_GE(item.placed.left, 0) << where << " item " << k;
      for (int j = 0; j < k; ++j) {
        if (items[j].placed.top != item.placed.top) continue;
        ASSERT_LE(items[j].placed.right, item.placed.left) << where << " items " << j << ", " << k;
      }
    }
  }
}

}  // namespace
