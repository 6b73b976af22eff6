// The arithmetic of rows of docked bars: fitting a row into its dock bar, the one-pixel
// distribution, giving a shown bar its extent back, maximizing, and the in-row clamps.
#include "toolkit/docking/row_layout.h"
#include "toolkit/docking/row_layout_probe.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using extrows::RowEntry;
using extrows::RowFit;

RowEntry Bar(int extent, int minimum, bool visible = true) { return RowEntry{visible, true, extent, minimum, 30}; }
RowEntry Fixed(int extent) { return RowEntry{true, false, extent, 0, 24}; }

std::vector<int> Extents(const std::vector<RowEntry>& row) {
  std::vector<int> out;
  for (const RowEntry& e : row) out.push_back(e.extent);
  return out;
}

TEST(RowFit, SharesTheDockBarsExtentAmongResizableBars) {
  struct Case {
    const char* name;
    std::vector<RowEntry> row;
    int self;
    int dock;
    std::vector<int> extents;
  };
  const Case cases[] = {
      {"60 free pixels go one at a time", {Bar(100, 50), Bar(100, 50), Bar(100, 50)}, 0, 360, {120, 120, 120}},
      {"all at minimum: only the last grows", {Bar(100, 100), Bar(100, 100), Bar(100, 100)}, 0, 360,
       {100, 100, 160}},
      {"shrinking stops at each minimum", {Bar(200, 180), Bar(200, 50)}, 0, 300, {180, 120}},
      {"shrinking evenly", {Bar(200, 80), Bar(200, 80)}, 0, 300, {150, 150}},
      {"a fixed bar keeps its window extent", {Fixed(60), Bar(100, 50), Bar(100, 50)}, 1, 360, {60, 150, 150}},
      {"a fixed bar counts once against the dock bar", {Bar(100, 50), Fixed(150), Bar(100, 50)}, 0, 360,
       {105, 150, 105}},
      {"hidden bars are skipped", {Bar(100, 50), Bar(100, 50, false), Bar(100, 50)}, 0, 300, {150, 100, 150}},
      {"a bar at its minimum does not grow beside one that can", {Bar(100, 100), Bar(150, 50)}, 0, 300,
       {100, 200}},
      {"an extent below the minimum is raised first", {Bar(10, 40), Bar(100, 40)}, 0, 200, {40, 160}},
      {"a single visible bar fills the row", {Bar(100, 50), Bar(80, 50, false)}, 0, 360, {360, 80}},
      {"a single bar never goes below its minimum", {Bar(100, 400)}, 0, 360, {400}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<RowEntry> row = c.row;
    const RowFit fit = extrows::FitRow(row, c.self, c.dock);
    EXPECT_EQ(fit.rowBreak, RowFit::None);
    EXPECT_EQ(Extents(row), c.extents);
  }
}

TEST(RowFit, EveryVisitedBarTakesTheRowsLargestThickness) {
  std::vector<RowEntry> row{Bar(100, 50), Bar(100, 50)};
  row[1].thickness = 90;
  extrows::FitRow(row, 0, 260);
  EXPECT_EQ(row[0].thickness, 90);
  EXPECT_EQ(row[1].thickness, 90);

  // One free pixel: the first bar takes it and the walk ends there; the bars after it are not
  // visited and keep their thickness.
  row = {Bar(100, 50), Bar(100, 50), Bar(100, 50)};
  row[1].thickness = 90;
  extrows::FitRow(row, 0, 301);
  EXPECT_EQ(Extents(row), (std::vector<int>{101, 100, 100}));
  EXPECT_EQ(row[0].thickness, 90);
  EXPECT_EQ(row[1].thickness, 90);
  EXPECT_EQ(row[2].thickness, 30);

  // A bar at its minimum does not move but is visited all the same.
  row = {Bar(50, 50), Bar(100, 50)};
  row[1].thickness = 70;
  extrows::FitRow(row, 0, 151);
  EXPECT_EQ(Extents(row), (std::vector<int>{50, 101}));
  EXPECT_EQ(row[0].thickness, 70);
}

TEST(RowFit, OverflowBreaksTheRow) {
  // Minimum extents 100 + 100 + 100 and the border do not fit in 250: the third bar starts a row.
  std::vector<RowEntry> row{Bar(120, 100), Bar(120, 100), Bar(120, 100)};
  RowFit fit = extrows::FitRow(row, 0, 250);
  EXPECT_EQ(fit.rowBreak, RowFit::BeforeEntry);
  EXPECT_EQ(fit.breakIndex, 2);
  EXPECT_EQ(fit.rowEnd, 2);
  // The two that stay share the row; the third is left for its own row.
  EXPECT_EQ(Extents(row), (std::vector<int>{125, 125, 120}));

  // A fixed bar before the laying-out bar that overflows wraps the row after it; nothing is sized.
  row = {Fixed(300), Bar(120, 50)};
  fit = extrows::FitRow(row, 1, 250);
  EXPECT_EQ(fit.rowBreak, RowFit::AfterEntry);
  EXPECT_EQ(fit.breakIndex, 0);
  EXPECT_EQ(row[1].extent, 120);

  // The laying-out bar's own overflow leaves it at its minimum when less remains.
  row = {Fixed(100), Bar(300, 200), Bar(100, 50)};
  fit = extrows::FitRow(row, 1, 250);
  EXPECT_EQ(fit.rowBreak, RowFit::None);
  EXPECT_EQ(fit.rowEnd, 2);
  EXPECT_EQ(row[1].extent, 200);

  // What the fixed bars leave is the whole of it: the border only decides the overflow.
  row = {Fixed(100), Bar(300, 149), Bar(100, 50)};
  fit = extrows::FitRow(row, 1, 250);
  EXPECT_EQ(fit.rowBreak, RowFit::None);
  EXPECT_EQ(fit.rowEnd, 2);
  EXPECT_EQ(row[1].extent, 150);
}

TEST(RowDistribution, StopsWhenNoBarCanMove) {
  std::vector<RowEntry> row{Bar(60, 50), Bar(55, 50)};
  EXPECT_EQ(rowlayoutprobe::DistributeOnePixelAtATime(row, -40, 30), -25);
  EXPECT_EQ(Extents(row), (std::vector<int>{50, 50}));
  // Nothing to give: nothing moves and no thickness changes.
  row = {Bar(60, 50)};
  EXPECT_EQ(rowlayoutprobe::DistributeOnePixelAtATime(row, 0, 99), 0);
  EXPECT_EQ(row[0].thickness, 30);
}

TEST(RowPositions, VisibleEntriesFollowEachOther) {
  const std::vector<RowEntry> row{Fixed(60), Bar(150, 50, false), Bar(150, 50), Bar(90, 50)};
  EXPECT_EQ(extrows::RowPositions(row), (std::vector<int>{0, -1, 60, 210}));
}

TEST(RowShow, AShownBarTakesItsExtentBackWithoutUndercuttingAMinimum) {
  std::vector<RowEntry> row{Bar(150, 50), Bar(300, 50), Bar(300, 50)};
  EXPECT_EQ(extrows::TakeBackExtent(row, 0, 150), 150);
  EXPECT_EQ(Extents(row), (std::vector<int>{150, 225, 225}));

  // Only 120 + 10 pixels lie above the minimums.
  row = {Bar(150, 50), Bar(200, 80), Bar(100, 90), Bar(100, 40, false)};
  EXPECT_EQ(extrows::TakeBackExtent(row, 0, 150), 130);
  EXPECT_EQ(Extents(row), (std::vector<int>{150, 80, 90, 100}));
}

TEST(RowMaximize, OtherResizableBarsGoToTheirMinimum) {
  std::vector<RowEntry> row{Bar(100, 40), Bar(100, 40), Fixed(70), Bar(100, 60, false)};
  EXPECT_TRUE(extrows::MaximizeInRow(row, 1));
  EXPECT_EQ(Extents(row), (std::vector<int>{40, 200, 70, 60}));
  // One below its minimum comes up to it, and the maximized bar pays for that.
  row = {Bar(30, 40), Bar(100, 40)};
  EXPECT_TRUE(extrows::MaximizeInRow(row, 1));
  EXPECT_EQ(Extents(row), (std::vector<int>{40, 90}));
  row = {Fixed(70), Bar(100, 40)};
  EXPECT_FALSE(extrows::MaximizeInRow(row, 1));
  EXPECT_EQ(row[1].extent, 100);
}

TEST(InRowResize, ThePartnerStopsAtItsMinimum) {
  struct Case {
    int delta;
    int self, partner;
  };
  const Case cases[] = {
      {-30, 130, 70},   // self grows, partner gives
      {40, 60, 140},    // self gives, partner grows
      {-60, 140, 60},   // the partner would reach 40: 20 come back
      {-500, 140, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delta);
    RowEntry self = Bar(100, 40), partner = Bar(100, 60);
    extrows::ApplyInRowDelta(self, partner, c.delta);
    EXPECT_EQ(self.extent, c.self);
    EXPECT_EQ(partner.extent, c.partner);
  }
}

TEST(RowResize, ThicknessStaysBetweenMinimumAndMaximum) {
  EXPECT_EQ(extrows::ClampRowThickness(120, 40, 500), 120);
  EXPECT_EQ(extrows::ClampRowThickness(10, 40, 500), 40);
  EXPECT_EQ(extrows::ClampRowThickness(900, 40, 500), 500);
}

}  // namespace
