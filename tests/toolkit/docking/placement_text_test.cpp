// The placement text and the rules that make a restored placement safe.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "toolkit/docking/placement_text.h"

using extdock::MonitorArea;
using extdock::PlacementFields;
using extdock::PlacementRect;
using extdock::PlacementVerdict;

namespace {

// This lives outside extdock, where gtest's templates would not find it by argument lookup, so the
// tests write EXPECT_TRUE(a == b) in place of EXPECT_EQ.
bool operator==(const PlacementRect& a, const PlacementRect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

TEST(PlacementText, FormatsSixNumbersWithoutBlanks) {
  PlacementFields fields{{10, 20, 410, 320}, 1, 0};
  EXPECT_EQ(extdock::FormatPlacementText(fields), L"10,20,410,320,1,0");
  // The flags are unsigned in the record but written as a signed 32-bit number, so all bits set
  // comes out as -1.
  PlacementFields negative{{-1200, -5, INT_MIN, INT_MAX}, 3, 0xFFFFFFFFu};
  EXPECT_EQ(extdock::FormatPlacementText(negative), L"-1200,-5,-2147483648,2147483647,3,-1");
}

TEST(PlacementText, ParsesWhatItFormats) {
  // The last record has the top flag bit set, so its flags travel as a negative number and must
  // come back with the same bits. Its show command 11 also returns unchanged: parsing does not
  // filter values, that is left to SafeShowCommand and SafePlacementFlags.
  for (const PlacementFields& f : {PlacementFields{{10, 20, 410, 320}, 1, 0}, PlacementFields{{-7, 0, 5, 9}, 3, 2},
                                   PlacementFields{{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, 11, 0x80000007u}}) {
    PlacementFields back;
    ASSERT_TRUE(extdock::ParsePlacementText(extdock::FormatPlacementText(f), &back));
    EXPECT_TRUE(back.normal == f.normal);
    EXPECT_EQ(back.showCmd, f.showCmd);
    EXPECT_EQ(back.flags, f.flags);
  }
}

TEST(PlacementText, AcceptsSixLeadingIntegers) {
  struct Case {
    const wchar_t* text;
    bool accepted;
  };
  // White space is skipped before a number but not between a number and its comma, so " 10, 20" is
  // read and "1 ,2" is not. A number outside the signed 32-bit range refuses the whole text; it is
  // not clamped.
  const Case cases[] = {
      {L"10,20,410,320,1,0", true},
      {L"+10,-20,410,320,1,0", true},
      {L" 10, 20,410,320,1,0", true},  // blanks before a number, as the format has always read them
      {L"1,2,3,4,5", false},
      {L"1,2,3,4,5,6,7", true},  // six numbers read; what follows them is not looked at
      {L"1,2,3,4,5,6 ", true},
      {L"1,2,3,4,5,6x", true},
      {L"1,2,3,4,5,0abc", true},
      {L"\t10,\n20,410,320,1,0", true},
      {L"1,2,3,4,5,", false},
      {L",1,2,3,4,5,6", false},
      {L"1,,2,3,4,5,6", false},
      {L"1;2;3;4;5;6", false},
      {L"1 ,2,3,4,5,6", false},
      {L"a,b,c,d,e,f", false},
      {L"-,2,3,4,5,6", false},
      {L"", false},
      {L"2147483647,-2147483648,0,0,0,0", true},
      {L"2147483648,0,0,0,0,0", false},
      {L"-2147483649,0,0,0,0,0", false},
      {L"99999999999999999999999,0,0,0,0,0", false},
  };
  for (const Case& c : cases) {
    // The starting values differ from what the refused texts hold, so a parser that stored the
    // first five numbers before missing the sixth would be caught.
    PlacementFields out{{-1, -1, -1, -1}, -1, 7};
    EXPECT_EQ(extdock::ParsePlacementText(c.text, &out), c.accepted) << testing::PrintToString(std::wstring(c.text));
    if (!c.accepted) {
      // A refused text leaves the record as it was.
      EXPECT_TRUE(out.normal == (PlacementRect{-1, -1, -1, -1}));
      EXPECT_EQ(out.showCmd, -1);
      EXPECT_EQ(out.flags, 7u);
    }
  }
}

TEST(PlacementText, ShowCommandsAndFlagsAreMadeSafe) {
  struct Case {
    int show;
    unsigned flags;
    int expected;
  };
  // The minimising commands 2, 6, 7 and 11 turn into 1 (normal), or into 3 (maximised) when flag
  // 2, WPF_RESTORETOMAXIMIZED, is set. Values outside 0 to 10 other than 11 become 1 whatever the
  // flags say, as 99 with flag 2 shows.
  const Case cases[] = {
      {0, 0, 0},  {1, 0, 1},  {3, 0, 3},  {4, 0, 4},   {5, 0, 5},  {8, 0, 8},  {9, 0, 9},   {10, 0, 10},
      {2, 0, 1},  {6, 0, 1},  {7, 0, 1},  {11, 0, 1},  {2, 2, 3},  {6, 2, 3},  {7, 2, 3},   {11, 2, 3},
      {12, 0, 1}, {99, 2, 1}, {-1, 0, 1}, {INT_MIN, 0, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(extdock::SafeShowCommand(c.show, c.flags), c.expected) << c.show << " flags " << c.flags;
  // Only the three lowest bits survive, the ones Win32 defines for WINDOWPLACEMENT flags.
  EXPECT_EQ(extdock::SafePlacementFlags(0xFFFFFFFFu), 7u);
  EXPECT_EQ(extdock::SafePlacementFlags(0x8u), 0u);
  EXPECT_EQ(extdock::SafePlacementFlags(0x2u), 2u);
}

TEST(PlacementText, RectanglesAreCheckedAgainstTheScreen) {
  // Two monitors side by side; the left one has a task bar along its bottom.
  const PlacementRect virtualScreen{0, 0, 2560, 1024};
  // Each entry is the monitor's full rectangle followed by its work area; the left work area ends
  // at 984, 40 pixels above the monitor's bottom.
  const std::vector<MonitorArea> monitors = {{{0, 0, 1280, 1024}, {0, 0, 1280, 984}},
                                             {{1280, 0, 2560, 1024}, {1280, 0, 2560, 1024}}};
  struct Case {
    const char* what;
    PlacementRect rect;
    PlacementVerdict verdict;
    PlacementRect after;
  };
  // The size is judged first, against the virtual screen, and a refused rectangle is left
  // unchanged. One that touches a monitor stays put, even partly off. Otherwise it moves into a
  // work area with its size kept: a height of 300 below the left monitor ends at 984, so its top
  // is 684. A width of 1800 fits no work area and is aligned to the left edge. The width from
  // INT_MIN to INT_MAX does not fit in an int, yet must still count as too wide.
  const Case cases[] = {
      {"inside", {10, 20, 410, 320}, PlacementVerdict::Keep, {10, 20, 410, 320}},
      {"across both", {1000, 100, 1600, 500}, PlacementVerdict::Keep, {1000, 100, 1600, 500}},
      {"partly off", {-100, -50, 300, 250}, PlacementVerdict::Keep, {-100, -50, 300, 250}},
      {"empty", {100, 100, 100, 400}, PlacementVerdict::Refused, {100, 100, 100, 400}},
      {"inverted", {400, 300, 100, 100}, PlacementVerdict::Refused, {400, 300, 100, 100}},
      {"wider than the screen", {0, 0, 3000, 200}, PlacementVerdict::Refused, {0, 0, 3000, 200}},
      {"taller than the screen", {0, 0, 200, 1025}, PlacementVerdict::Refused, {0, 0, 200, 1025}},
      {"far left", {-5000, 100, -4600, 400}, PlacementVerdict::Moved, {0, 100, 400, 400}},
      {"below the left one", {100, 5000, 500, 5300}, PlacementVerdict::Moved, {100, 684, 500, 984}},
      {"far right", {9000, -3000, 9400, -2700}, PlacementVerdict::Moved, {2160, 0, 2560, 300}},
      {"off and wider than a work area", {-9000, 0, -7200, 300}, PlacementVerdict::Moved, {0, 0, 1800, 300}},
      {"extreme coordinates", {INT_MIN, INT_MIN, INT_MIN + 300, INT_MIN + 200}, PlacementVerdict::Moved,
       {0, 0, 300, 200}},
      {"extreme span", {INT_MIN, 0, INT_MAX, 100}, PlacementVerdict::Refused, {INT_MIN, 0, INT_MAX, 100}},
  };
  for (const Case& c : cases) {
    // PlaceOnScreen changes the rectangle in place, so each case works on a copy.
    PlacementRect rect = c.rect;
    EXPECT_EQ(extdock::PlaceOnScreen(rect, virtualScreen, monitors), c.verdict) << c.what;
    EXPECT_TRUE(rect == c.after) << c.what << ": " << rect.left << "," << rect.top << "," << rect.right << ","
                                 << rect.bottom;
  }
}

TEST(PlacementText, WithoutMonitorsOnlyTheSizeRulesApply) {
  const PlacementRect virtualScreen{0, 0, 1280, 1024};
  PlacementRect offScreen{-5000, -5000, -4600, -4700};
  // With no monitor to move to, even a rectangle wholly off the screen is kept.
  EXPECT_EQ(extdock::PlaceOnScreen(offScreen, virtualScreen, {}), PlacementVerdict::Keep);
  PlacementRect huge{0, 0, 100000, 100};
  EXPECT_EQ(extdock::PlaceOnScreen(huge, virtualScreen, {}), PlacementVerdict::Refused);
}
