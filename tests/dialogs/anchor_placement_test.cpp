// Placing a dialog at the control it was opened from (card pickers, range dialogs, the straight
// draw report): the corner at the anchor, kept within the area but for one pixel past its right
// and bottom edges, never above its top; and the move itself, with and without a z-order.
#include <gtest/gtest.h>

#include "dialogs/anchor_placement.h"
#include "dialogs/anchor_placement_probe.h"
#include "gui_harness.h"

namespace {

TEST(AnchorPlacement, TheCornerGoesToTheAnchorWithinTheArea) {
  const struct {
    RECT area;
    int width, height;
    int x, y;
    bool above;
    POINT expected;
  } cases[] = {
      {{0, 0, 1000, 700}, 200, 200, 100, 100, false, {100, 100}},  // top edge at the anchor
      {{0, 0, 1000, 700}, 200, 200, 100, 300, true, {100, 100}},   // bottom edge at the anchor
      {{0, 0, 1000, 700}, 200, 200, 900, 300, false, {801, 300}},  // past the right edge
      {{0, 0, 1000, 700}, 200, 200, 100, 600, false, {100, 501}},  // past the bottom edge
      {{0, 0, 1000, 700}, 200, 200, 950, 650, false, {801, 501}},  // the corner: left and up
      {{0, 0, 1000, 700}, 200, 200, 100, 150, true, {100, 0}},     // above the top: at the top
      {{0, 0, 1024, 738}, 300, 200, 1000, 700, false, {1024 - 300 + 1, 738 - 200 + 1}},
      {{0, 0, 1024, 738}, 300, 200, 900, 50, true, {1024 - 300 + 1, 0}},
      {{0, 0, 1024, 738}, 300, 200, 100, 500, true, {100, 300}},
      // An area that does not start at the origin (a monitor left of and below the first).
      {{-1280, 100, 0, 1124}, 300, 200, -200, 120, true, {-299, 100}},
      {{-1280, 100, 0, 1124}, 300, 200, -1280, 1000, false, {-1280, 925}},
  };
  for (const auto& c : cases) {
    const POINT at = anchorprobe::PlaceAtAnchor(c.area, c.width, c.height, c.x, c.y, c.above);
    EXPECT_EQ(at.x, c.expected.x) << c.x << "," << c.y << (c.above ? " above" : "");
    EXPECT_EQ(at.y, c.expected.y) << c.x << "," << c.y << (c.above ? " above" : "");
  }
}

// A plain top-level window for the moves.
class Popup : public CWnd {
 public:
  bool Open(const wchar_t* caption, const CRect& rect = CRect(10, 10, 210, 160), CWnd* owner = nullptr) {
    return CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), caption, WS_POPUP | WS_VISIBLE, rect, owner, 0) != FALSE;
  }
  ~Popup() override {
    if (GetSafeHwnd()) DestroyWindow();
  }
};

TEST(AnchorPlacement, TheDialogMovesWithoutResizingAndTakesItsPlaceInTheZOrder) {
  Popup below, dialog;
  ASSERT_TRUE(below.Open(L"below"));
  ASSERT_TRUE(dialog.Open(L"dialog"));
  const RECT area = {0, 0, 800, 600};
  MoveToAnchor(&dialog, area, 700, 300, false);
  CRect window;
  dialog.GetWindowRect(&window);
  EXPECT_EQ(window.left, 601);
  EXPECT_EQ(window.top, 300);
  EXPECT_EQ(window.Width(), 200);
  EXPECT_EQ(window.Height(), 150);
  EXPECT_EQ(::GetWindow(dialog.GetSafeHwnd(), GW_HWNDNEXT), below.GetSafeHwnd()) << "the z-order stays";

  // Placed after the other window: now below it.
  MoveToAnchor(&dialog, area, 50, 400, true, &below);
  dialog.GetWindowRect(&window);
  EXPECT_EQ(window.left, 50);
  EXPECT_EQ(window.top, 250);
  EXPECT_EQ(::GetWindow(below.GetSafeHwnd(), GW_HWNDNEXT), dialog.GetSafeHwnd());
}

// The window the dialog belongs to plays no part: a dialog anchored near its owner's edge sticks
// out of it, and only the area moves it.
TEST(AnchorPlacement, TheOwnerDoesNotMoveTheDialog) {
  Popup owner;
  ASSERT_TRUE(owner.Open(L"owner", CRect(100, 100, 700, 500)));
  const RECT area = {0, 0, 1000, 700};
  const struct {
    int x, y;
    bool above;
    CRect want;
  } cases[] = {
      {200, 150, false, {200, 150, 400, 300}},  // inside the owner
      {600, 420, false, {600, 420, 800, 570}},  // out of the owner to the right and below
      {150, 130, true, {150, 0, 350, 150}},     // above the owner, at the area's top
      {950, 650, false, {801, 551, 1001, 701}}, // one pixel past the area's right and bottom edges
  };
  for (const auto& c : cases) {
    Popup dialog;
    ASSERT_TRUE(dialog.Open(L"dialog", CRect(0, 0, 200, 150), &owner));
    MoveToAnchor(&dialog, area, c.x, c.y, c.above);
    CRect window;
    dialog.GetWindowRect(&window);
    EXPECT_EQ(window, c.want) << c.x << "," << c.y;
  }
}

}  // namespace
