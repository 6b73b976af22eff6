// The scroll bar's arithmetic, natively: orientation from the style bits, the context
// commands' targets and the thumb drag's position.
#include <gtest/gtest.h>

#include "toolkit/controls/scroll_bar_rules.h"

namespace {

using extcontrols::ContextCommandInput;
using extcontrols::ContextCommandTarget;

TEST(ScrollBarRules, OrientationFromStyleBits) {
  // SBS_VERT 1; SBS_TOPALIGN = SBS_LEFTALIGN 2; SBS_BOTTOMALIGN = SBS_RIGHTALIGN 4.
  const struct {
    unsigned style;
    int orientation;
  } cases[] = {
      {0x0, 1}, {0x2, 0}, {0x4, 1}, {0x6, 0},  // horizontal: top wins when both are set
      {0x1, 3}, {0x3, 2}, {0x5, 3}, {0x7, 2},  // vertical: left wins when both are set
      {0x8 | 0x1, 3}, {0x10, 1},               // size-box bits do not change the side
  };
  for (const auto& c : cases) EXPECT_EQ(extcontrols::OrientationFromStyle(c.style), c.orientation) << c.style;
}

TEST(ScrollBarRules, ContextTargets) {
  auto in = [](unsigned id, int pos) {
    ContextCommandInput x;
    x.id = id;
    x.range = {10, 210, 20, pos};
    x.lineStep = 5;
    x.arrowLength = 16;
    x.clientLength = 216;  // L = 184
    x.clickCoordinate = 16 + 46;
    return x;
  };
  const struct {
    const char* name;
    ContextCommandInput input;
    std::optional<int> target;
  } cases[] = {
      {"Scroll Here: min + MulDiv(range, c - b, L)", in(256, 10), 10 + 50},
      {"Top", in(257, 100), 10},
      {"Bottom is nMax, not the last page", in(258, 100), 210},
      {"Page Up", in(259, 100), 80},
      {"Page Down clamps to nMax", in(260, 200), 210},
      {"Scroll Up", in(261, 100), 95},
      {"Scroll Down", in(262, 100), 105},
      {"no change is nothing", in(257, 10), std::nullopt},
      {"unknown id", in(263, 100), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ContextCommandTarget(c.input), c.target) << c.name;
}

TEST(ScrollBarRules, ContextCommandsThatDoNothing) {
  ContextCommandInput base;
  base.id = 256;
  base.range = {0, 100, 10, 50};
  base.arrowLength = 17;
  base.clickCoordinate = 17;
  base.lineStep = 1;
  auto with = [&](auto change) {
    ContextCommandInput x = base;
    change(x);
    return ContextCommandTarget(x);
  };
  // L = client length - 2 b: 2 still works (the click at the track start goes to nMin), 1 does not.
  EXPECT_EQ(with([](auto& x) { x.clientLength = 36; x.range.pos = 40; }), 0);
  EXPECT_EQ(with([](auto& x) { x.clientLength = 35; }), std::nullopt);
  EXPECT_EQ(with([](auto& x) { x.clientLength = 0; }), std::nullopt);
  // No range, or a page covering it.
  EXPECT_EQ(with([](auto& x) { x.id = 257; x.range = {5, 5, 0, 5}; }), std::nullopt);
  EXPECT_EQ(with([](auto& x) { x.id = 257; x.range.page = 100; }), std::nullopt);
  EXPECT_EQ(with([](auto& x) { x.id = 257; x.range.page = 99; }), 0);
  // A line step below 1 steps by 1; large steps clamp at both ends.
  EXPECT_EQ(with([](auto& x) { x.id = 262; x.lineStep = 0; }), 51);
  EXPECT_EQ(with([](auto& x) { x.id = 261; x.lineStep = -7; }), 49);
  EXPECT_EQ(with([](auto& x) { x.id = 261; x.lineStep = 0x7FFFFFFF; }), 0);
  EXPECT_EQ(with([](auto& x) { x.id = 262; x.lineStep = 0x7FFFFFFF; }), 100);
}

TEST(ScrollBarRules, DragPositionScalesByTheFreeTrackAndClamps) {
  // range 90 over a free track of 149 pixels, from position 20, max position 91.
  const struct {
    int delta;
    std::optional<int> pos;
  } cases[] = {
      {0, 20},   {1, 21},    {-1, 19},   {75, 20 + 45},  // MulDiv(90, 75, 149) = 45 (45.3)
      {149, 91}, {500, 91},  {-20, 8},  {-149, 0},  {-500, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(extcontrols::DragPosition(20, c.delta, 149, 90, 0, 91), c.pos) << c.delta;
  // Starting at nMin + 0, a drag of the full free track moves the whole range.
  EXPECT_EQ(extcontrols::DragPosition(0, 149, 149, 91, 0, 91), 91);
  EXPECT_EQ(extcontrols::DragPosition(5, 3, 0, 90, 0, 91), std::nullopt);
}
}  // namespace
