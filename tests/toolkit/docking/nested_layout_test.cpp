// The arithmetic of nested dock bars: the layout sums and the even split while a bar is dragged,
// the one-pixel distribution of thickness over rows and of length within a row (first bar first,
// size locks, minimums), where the bars go, and the container's smallest size by orientation.
#include "toolkit/docking/dock_dyn_bar_layout.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using extnested::Bar;
using extnested::Layout;
using extnested::Row;

// The arguments go into the bar as length, thickness, minimum length, minimum thickness and lock.
// Thickness 40 and minimum 20 are fixed because the length tests never look at them.
Bar B(int length, int minLength = 0, bool locked = false) { return Bar{length, 40, minLength, 20, locked}; }

Row RowOf(std::vector<Bar> bars) {
  Row row;
  row.bars = std::move(bars);
  // Only the length is added up here; the row's thickness and minimums stay unset until Summarize
  // fills them in, so a layout built from these rows has to be summarized before it is
  // distributed.
  for (const Bar& bar : row.bars) row.length += bar.length;
  return row;
}

// The bars as the one row of a layout whose thickness already fits, after the distribution; `left`
// is what the row's length still differs from the client length.
Row LaidOutAlone(const std::vector<Bar>& bars, int client, int& left) {
  Layout layout;
  layout.rows.push_back(RowOf(bars));
  extnested::Summarize(layout, client, false);
  // The layout's own total thickness is passed as the client thickness, so that difference is zero
  // and only lengths can change.
  extnested::Distribute(layout, client, layout.totalThickness);
  // Negative when the minimums are longer than the client: bars held at 80 and 90 in 150 leave 150
  // - 170 = -20.
  left = client - layout.rows.front().length;
  return layout.rows.front();
}

std::vector<int> Lengths(const Row& row) {
  std::vector<int> out;
  for (const Bar& bar : row.bars) out.push_back(bar.length);
  return out;
}

TEST(NestedLength, OnePixelAtATimeFirstBarFirst) {
  struct Case {
    const char* name;
    std::vector<Bar> bars;
    int client;
    std::vector<int> lengths;
    int left;  // difference that could not be absorbed
  };
  // Sweeps run from the first bar, one pixel each, so an uneven remainder falls on the earlier
  // bars. 400 into 301 takes 99 pixels: 49 full sweeps and one more from the first bar, giving 150
  // and 151. 300 into 295 takes 2, 2 and 1. In the raised case 50 becomes 80, the row is then 280
  // long, and the second bar alone gives the 80 that are too many.
  const Case cases[] = {
      {"200 + 200 in 300", {B(200, 100), B(200, 100)}, 300, {150, 150}, 0},
      {"shrinking by an odd amount: the first bar gives the extra pixel", {B(200), B(200)}, 301, {150, 151}, 0},
      {"growing by 3 over two bars", {B(100), B(100)}, 203, {102, 101}, 0},
      {"three bars shrink in turn", {B(100), B(100), B(100)}, 295, {98, 98, 99}, 0},
      {"shrinking stops at the minimums", {B(100, 80), B(100, 90)}, 150, {80, 90}, -20},
      {"one bar at its minimum: the other gives all", {B(100, 100), B(100, 10)}, 150, {100, 50}, 0},
      {"a bar below its minimum is raised to it", {B(50, 80), B(200, 50)}, 200, {80, 120}, 0},
      {"a single bar takes the whole length", {B(100)}, 321, {321}, 0},
      {"nothing to do", {B(120), B(80)}, 200, {120, 80}, 0},
  };
  for (const Case& c : cases) {
    int left = 0;
    const Row row = LaidOutAlone(c.bars, c.client, left);
    EXPECT_EQ(left, c.left) << c.name;
    EXPECT_EQ(Lengths(row), c.lengths) << c.name;
    int sum = 0;
    for (int length : c.lengths) sum += length;
    // The row carries its own length beside those of its bars, and LaidOutAlone derives the
    // difference from it, so the two have to stay in step.
    EXPECT_EQ(row.length, sum) << c.name;
  }
}

TEST(NestedLength, SizeLockedBarsKeepTheirLengthInTheFirstPass) {
  struct Case {
    const char* name;
    std::vector<Bar> bars;
    int client;
    std::vector<int> lengths;
  };
  // Growing by 30: four sweeps over the two unlocked bars use 8 pixels, and the other 22 go round
  // all three as 8, 7 and 7, which gives 108, 111 and 111. Shrinking by 50 uses 8 the same way,
  // then 14 from each. In the last case the second bar gives 4 and then 6 before it reaches 90, so
  // the locked one gives the remaining 40.
  const Case cases[] = {
      {"growing: the others take it for four sweeps, then all share", {B(100, 0, true), B(100), B(100)}, 330,
       {108, 111, 111}},
      {"shrinking: the others give it for four sweeps, then all share", {B(100, 0, true), B(100), B(100)}, 250,
       {86, 82, 82}},
      {"a difference the first sweeps cover leaves the locked bar alone", {B(100, 0, true), B(100), B(100)}, 308,
       {100, 104, 104}},
      {"a locked bar in the middle", {B(100), B(100, 0, true), B(100)}, 301, {101, 100, 100}},
      {"all locked: the locks go and they share", {B(100, 0, true), B(100, 0, true)}, 210, {105, 105}},
      {"a locked bar alone in its row is not held", {B(100, 0, true)}, 120, {120}},
      {"the others at their minimum: the second pass takes from the locked one",
       {B(100, 0, true), B(100, 90)}, 150, {60, 90}},
  };
  for (const Case& c : cases) {
    int left = 0;
    const Row row = LaidOutAlone(c.bars, c.client, left);
    EXPECT_EQ(left, 0) << c.name;
    EXPECT_EQ(Lengths(row), c.lengths) << c.name;
    // A lock holds for one distribution only. It is cleared even when the locked bar kept its
    // length, as in the 308 case.
    for (const Bar& bar : row.bars) EXPECT_FALSE(bar.locked) << c.name << ": the locks are cleared afterwards";
  }
}

Layout RowsOfThickness(std::vector<std::pair<int, int>> thicknessAndMinimum) {
  Layout layout;
  for (auto [thickness, minimum] : thicknessAndMinimum) {
    // The second bar starts 7 thicker than the first, so the test can tell that the row takes its
    // first bar's thickness and that distributing overwrites the thickness of both bars.
    Row row = RowOf({Bar{100, thickness, 0, minimum, false}, Bar{100, thickness + 7, 0, minimum, false}});
    layout.rows.push_back(row);
  }
  extnested::Summarize(layout, 200, false);
  return layout;
}

TEST(NestedThickness, RowsChangeInSweepsAndStopAtTheirMinimum) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> rows;  // thickness, minimum thickness
    int client;
    std::vector<int> thicknesses;
  };
  // Each sweep gives or takes one pixel per row, first row first, so 3 extra pixels become 2 and
  // 1. Unlike a bar's length, a thickness below its minimum is not raised: rows of 50 and 10 with
  // minimums 50 and 30 stay as they are, although the client is only 20.
  const Case cases[] = {
      {"growing by 3 over two rows", {{50, 10}, {50, 10}}, 103, {52, 51}},
      {"shrinking evenly", {{100, 30}, {100, 30}}, 150, {75, 75}},
      {"a row stops at its minimum, the other gives the rest", {{100, 90}, {100, 30}}, 150, {90, 60}},
      {"all rows at their minimum: the rest stays", {{100, 90}, {100, 95}}, 150, {90, 95}},
      {"a row already below its minimum gives nothing", {{50, 50}, {10, 30}}, 20, {50, 10}},
      {"no difference", {{60, 10}, {40, 10}}, 100, {60, 40}},
  };
  for (const Case& c : cases) {
    Layout layout = RowsOfThickness(c.rows);
    extnested::Distribute(layout, 200, c.client);  // the rows' lengths fit already
    std::vector<int> got;
    for (const Row& row : layout.rows) {
      got.push_back(row.thickness);
      for (const Bar& bar : row.bars) EXPECT_EQ(bar.thickness, row.thickness) << c.name << ": bars share the row's";
    }
    EXPECT_EQ(got, c.thicknesses) << c.name;
  }
}

TEST(NestedLayout, SumsAndTheEvenSplitWhileDragging) {
  // Two rows: lengths 300 + 100 (minimums 50 + 60, thicknesses 40 / 45 min 20 / 25), and 120.
  Layout layout;
  layout.rows.push_back(RowOf({Bar{300, 40, 50, 20, false}, Bar{100, 45, 60, 25, false}}));
  layout.rows.push_back(RowOf({Bar{120, 30, 70, 15, false}}));
  // Copied before Summarize runs, because with the drag argument set Summarize rewrites the bar
  // lengths and the second half needs the original ones.
  Layout dragged = layout;

  extnested::Summarize(layout, 300, false);
  EXPECT_FALSE(layout.rows[0].evenSplit);
  EXPECT_EQ(layout.rows[0].length, 400);
  EXPECT_EQ(layout.rows[0].thickness, 40) << "the first bar's";
  EXPECT_EQ(layout.rows[0].minThickness, 20) << "the first bar's";
  EXPECT_EQ(layout.totalThickness, 70);
  EXPECT_EQ(layout.totalMinThickness, 35) << "the smallest of each row: 20 + 15";
  // The largest of the rows' summed minimum lengths: 50 + 60 = 110 against 70 for the second row.
  EXPECT_EQ(layout.maxMinLength, 110);
  EXPECT_EQ(layout.barCount, 3);

  extnested::Summarize(dragged, 300, true);
  EXPECT_TRUE(dragged.rows[0].evenSplit) << "one bar is as long as the container";
  EXPECT_EQ(Lengths(dragged.rows[0]), (std::vector<int>{150, 150}));
  EXPECT_EQ(dragged.rows[0].length, 300);
  EXPECT_FALSE(dragged.rows[1].evenSplit) << "a single bar is never split";
  EXPECT_EQ(Lengths(dragged.rows[1]), (std::vector<int>{120}));

  Layout shortRow;
  // Together the bars are 299 long, well over 200, yet nothing is split: it is a single bar's
  // length that counts, and 199 is one pixel short.
  shortRow.rows.push_back(RowOf({B(100), B(199)}));
  extnested::Summarize(shortRow, 200, true);
  EXPECT_FALSE(shortRow.rows[0].evenSplit) << "no bar reaches the container's length";
  EXPECT_EQ(Lengths(shortRow.rows[0]), (std::vector<int>{100, 199}));
}

TEST(NestedLayout, DistributesAndPlacesByOrientation) {
  Layout layout;
  layout.rows.push_back(RowOf({Bar{200, 50, 10, 10, false}, Bar{200, 50, 10, 10, false}}));
  layout.rows.push_back(RowOf({Bar{100, 50, 10, 10, false}}));
  extnested::Summarize(layout, 300, false);
  // The first row shrinks from 400 to 300 and the second grows from 100 to 300, while the 3 spare
  // pixels of thickness make the rows 52 and 51.
  extnested::Distribute(layout, 300, 103);
  using R = extnested::Rect;
  const auto horizontal = extnested::Place(layout, true);
  EXPECT_EQ(horizontal, (std::vector<std::vector<R>>{{R{0, 0, 150, 52}, R{150, 0, 300, 52}}, {R{0, 52, 300, 103}}}));
  // Same numbers with the axes exchanged: length now runs down and the rows follow each other from
  // left to right.
  const auto vertical = extnested::Place(layout, false);
  EXPECT_EQ(vertical, (std::vector<std::vector<R>>{{R{0, 0, 52, 150}, R{0, 150, 52, 300}}, {R{52, 0, 103, 300}}}));

  Layout untouched = layout;
  // One zero dimension is enough to stop the whole distribution; the thickness of 500 would
  // otherwise have made the rows grow.
  extnested::Distribute(untouched, 0, 500);
  EXPECT_EQ(extnested::Place(untouched, true), horizontal) << "an empty client area changes nothing";
}

TEST(NestedLayout, MinimumSizeByOrientation) {
  // Bars of minimum sizes 80 x 60 and 90 x 70 in one row.
  Layout sideBySide;  // horizontal: length is the width
  sideBySide.rows.push_back(RowOf({Bar{100, 100, 80, 60, false}, Bar{100, 100, 90, 70, false}}));
  extnested::Summarize(sideBySide, 200, false);
  // Minimum lengths add up along the row, 80 + 90 = 170, while across it the smaller minimum
  // thickness, 60, is taken.
  EXPECT_EQ(extnested::MinimumSize(sideBySide, true), (extnested::Size{170, 60}));

  Layout stacked;  // vertical: length is the height
  stacked.rows.push_back(RowOf({Bar{100, 100, 60, 80, false}, Bar{100, 100, 70, 90, false}}));
  extnested::Summarize(stacked, 200, false);
  EXPECT_EQ(extnested::MinimumSize(stacked, false), (extnested::Size{80, 130}));

  // Two rows of a horizontal nested dock bar: their smallest thicknesses add up.
  Layout twoRows = sideBySide;
  twoRows.rows.push_back(RowOf({Bar{100, 100, 50, 40, false}}));
  // The copy already carries totals from the earlier call, so Summarize has to start them afresh:
  // 60 + 40 = 100, not 160.
  extnested::Summarize(twoRows, 200, false);
  EXPECT_EQ(extnested::MinimumSize(twoRows, true), (extnested::Size{170, 100}));
}

// Random rows: a row that can fit ends exactly at the client length, no bar ever below its
// minimum (unless it started there and grew), and a row that cannot fit ends at its minimums.
TEST(NestedLength, RandomRowsFitOrStopAtTheirMinimums) {
  // The fixed seed makes every run of one build draw the same rows, so the round number in a
  // failure message is enough to find the case again.
  std::mt19937 random(78);
  for (int round = 0; round < 500; ++round) {
    std::vector<Bar> bars;
    const int count = 1 + static_cast<int>(random() % 4);
    int minimums = 0;
    for (int i = 0; i < count; ++i) {
      const int minimum = static_cast<int>(random() % 60);
      // The starting length is never below the minimum, and about one bar in three is locked.
      bars.push_back(B(minimum + static_cast<int>(random() % 200), minimum, random() % 3 == 0));
      minimums += minimum;
    }
    // Starts at 1 because an empty client area would leave the row undistributed.
    const int client = 1 + static_cast<int>(random() % 600);
    int left = 0;
    const Row row = LaidOutAlone(bars, client, left);
    for (const Bar& bar : row.bars) ASSERT_GE(bar.length, bar.minLength) << "round " << round;
    // Minimums of 30 and 50 in a client of 60 have to end at 80, the sum of the minimums.
    ASSERT_EQ(row.length, client >= minimums ? client : minimums) << "round " << round;
  }
}

}  // namespace
