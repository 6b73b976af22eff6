// The frame's tool bar once a user shows it from the bars menu, in the running program under
// real input: the bars menu lists it at once, and the frame grows so that the form view shows
// all of the main dialog beside the visible bars; dragged or double-clicked, it floats and
// docks again like every tool bar.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gui_harness.h"
#include "main_dialog_ids.h"
#include "main_dialog_program.h"
#include "program_runner.h"

namespace {

constexpr int kMenuBar = 32802, kToolBar = 0xE800;
constexpr DWORD kWaitMs = 5000;

using apptest::WindowRect;

class ToolBarProgramTest : public apptest::MenuInputProgramTest {
 protected:
  ToolBarProgramTest() : MenuInputProgramTest(L"ovtoolbarcwd", L"ovtoolbarappdata") {}

  // Docked inside the frame, or in a floating frame of its own.
  HWND ToolBar() const {
    if (HWND docked = gui::FindDescendant(frame_, kToolBar)) return docked;
    for (HWND top : apptest::TopLevelWindows(program_.Id()))
      if (top != frame_)
        if (HWND floating = gui::FindDescendant(top, kToolBar)) return floating;
    return nullptr;
  }
  // The bars menu, opened by a real right click on the menu bar right of its titles.
  HWND OpenBarsMenu() {
    const RECT bar = WindowRect(::GetDlgItem(frame_, kMenuBar));
    gui::RightClickOnScreen(POINT{bar.right - 30, (bar.top + bar.bottom) / 2}, 100);
    return apptest::WaitForPopupMenu(program_.Id(), kWaitMs);
  }
  void SaveScreen(RECT area, const wchar_t* name) { gui::SaveCapture(gui::CaptureScreenRect(area), name); }
  // A real click on the open menu's first row, then waits for the tool bar to show.
  bool ClickFirstRowForToolBar(HWND menu) {
    const RECT menuRect = WindowRect(menu);
    gui::LeftClickOnScreen(POINT{menuRect.left + 30, menuRect.top + 12});
    return gui::PumpUntil([&] { return ::IsWindowVisible(ToolBar()) != FALSE; }, kWaitMs);
  }
  // The bars menu's first row (the tool bar) clicked.
  void ShowToolBar() {
    HWND menu = OpenBarsMenu();
    ASSERT_NE(menu, nullptr) << "no bars menu";
    ASSERT_TRUE(ClickFirstRowForToolBar(menu));
    MoveAway();
  }
  bool Floating() const { return ToolBar() != nullptr && ::GetAncestor(ToolBar(), GA_ROOT) != frame_; }
  bool Docked() const { return ToolBar() != nullptr && ::GetAncestor(ToolBar(), GA_ROOT) == frame_; }
  // A real drag with the left button, this thread pumping while it runs.
  void Drag(POINT from, POINT to) {
    HANDLE worker = gui::StartMouseDrag(from, to, 12);
    ASSERT_NE(worker, nullptr);
    gui::PumpUntil([&] { return ::WaitForSingleObject(worker, 0) == WAIT_OBJECT_0; }, 20000);
    ::CloseHandle(worker);
    gui::Pump(400);
  }
  void DoubleClick(POINT at) {
    ::SetCursorPos(at.x, at.y);
    gui::Pump(150);
    for (DWORD flags : {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP}) {
      gui::SendScreenMouse(flags, at);
      gui::Pump(40);
    }
    gui::Pump(300);
  }
  // The docked bar's gripper, at its left end.
  POINT Gripper() const {
    const RECT bar = WindowRect(ToolBar());
    return POINT{bar.left + 4, (bar.top + bar.bottom) / 2};
  }
  // The floating frame's caption: between its top edge and the bar, left of the close button.
  POINT Caption() const {
    HWND floating = ::GetAncestor(ToolBar(), GA_ROOT);
    const RECT window = WindowRect(floating);
    RECT client{};
    ::GetClientRect(floating, &client);
    ::MapWindowPoints(floating, nullptr, reinterpret_cast<POINT*>(&client), 2);
    return POINT{window.left + 12, (window.top + client.top) / 2};
  }
  // The bar's first four squares of its height: the gripper, Evaluate, a separator and Load.
  RECT LoadButtonArea() const {
    const RECT bar = WindowRect(ToolBar());
    const int side = bar.bottom - bar.top;
    return RECT{bar.left, bar.top, bar.left + 4 * side, bar.bottom};
  }
  // A point on the Load button, the second one: the pointer moved right past Evaluate until the
  // bar draws something hot under it (area as it looks cold); {0, 0} when nothing turned hot.
  POINT FindHotLoadButton(const RECT& area, const gui::Image& cold, gui::Image* hot) {
    const RECT whole{0, 0, cold.width, cold.height};
    const int side = area.bottom - area.top, y = (area.top + area.bottom) / 2;
    for (int x = area.left + side + 4; x < area.right; x += 4) {
      ::SetCursorPos(x, y);
      gui::Pump(120);
      *hot = gui::CaptureScreenRect(area);
      if (gui::CountDifferentPixels(cold, *hot, whole, 8) > 30) return POINT{x, y};
    }
    return POINT{};
  }
};

// The bars menu lists the tool bar at once (not behind an expand button): a click on its first
// row shows the bar, and the frame grows by the bar so that Evaluate stays in sight.
TEST_F(ToolBarProgramTest, ShownFromTheBarsMenuTheFrameGrowsToShowTheWholeDialog) {
  ASSERT_FALSE(::IsWindowVisible(ToolBar())) << "hidden at start";
  HWND evaluate = Item(IDC_EVALUATE);
  const RECT frameBefore = WindowRect(frame_);
  HWND menu = OpenBarsMenu();
  ASSERT_NE(menu, nullptr) << "no bars menu";
  RECT area = WindowRect(frame_);
  const RECT menuRect = WindowRect(menu);
  ::UnionRect(&area, &area, &menuRect);
  SaveScreen(area, L"app_tool_bar_bars_menu");
  ASSERT_TRUE(ClickFirstRowForToolBar(menu)) << "the first row of the bars menu did not show the tool bar";
  MoveAway();
  gui::Pump(300);
  const RECT frameAfter = WindowRect(frame_), bar = WindowRect(ToolBar());
  SaveScreen(frameAfter, L"app_tool_bar_shown");
  // The frame's client area (screen coordinates) holds the whole of Evaluate.
  RECT client{};
  ::GetClientRect(frame_, &client);
  ::MapWindowPoints(frame_, nullptr, reinterpret_cast<POINT*>(&client), 2);
  const RECT button = WindowRect(evaluate);
  EXPECT_LE(button.bottom, client.bottom) << "Evaluate is cut off at the bottom";
  EXPECT_LE(button.right, client.right) << "Evaluate is cut off at the right";
  // Grown by the bar's height (docked at the top) and nothing else.
  EXPECT_EQ((frameAfter.bottom - frameAfter.top) - (frameBefore.bottom - frameBefore.top), bar.bottom - bar.top);
  EXPECT_EQ(frameAfter.right - frameAfter.left, frameBefore.right - frameBefore.left);
}

// The pointer resting on a button: its hot look stays as long as the pointer rests, and the
// button's tooltip shows.
TEST_F(ToolBarProgramTest, ARestingPointerKeepsTheHotLookAndShowsTheTooltip) {
  ShowToolBar();
  if (HasFatalFailure()) return;
  const RECT area = LoadButtonArea();
  gui::Pump(300);
  const gui::Image cold = gui::CaptureScreenRect(area);
  const RECT whole{0, 0, cold.width, cold.height};
  std::vector<HWND> before = apptest::TopLevelWindows(program_.Id());
  gui::Image hot;
  const POINT at = FindHotLoadButton(area, cold, &hot);
  ASSERT_NE(at.x, 0) << "no button turned hot under the pointer";
  gui::SaveCapture(hot, L"app_tool_bar_hot_button");
  HWND tip = nullptr;
  int coldCaptures = 0;
  const DWORD start = ::GetTickCount();
  while (::GetTickCount() - start < 2500) {
    gui::Pump(50);
    const gui::Image now = gui::CaptureScreenRect(area);
    if (gui::CountDifferentPixels(cold, now, whole, 8) <= 30) ++coldCaptures;
    for (HWND w : apptest::TopLevelWindows(program_.Id()))
      if (::IsWindowVisible(w) && std::find(before.begin(), before.end(), w) == before.end()) tip = w;
      else if (::IsWindowVisible(w) && w != frame_ && gui::ClassName(w).find(L"tooltips") != std::wstring::npos) tip = w;
  }
  EXPECT_EQ(coldCaptures, 0) << "the hot look went while the pointer rested on the button";
  ASSERT_NE(tip, nullptr) << "no tooltip showed while the pointer rested on the button";
  const RECT tipRect = WindowRect(tip);
  gui::SaveCapture(gui::CaptureScreenRect(tipRect), L"app_tool_bar_tooltip");
  EXPECT_GT(tipRect.right - tipRect.left, 20);
  MoveAway();
}

// The mouse moved onto a button in one motion and left there: the hot look lasts as long as the
// pointer rests. The bar's idle update once gave up the capture the bar holds while a button is
// hot, which ended the hover 150-225 ms after it showed; a resting mouse sends no move that brings
// it back (Wine's own queue does, hence the X server's pointer here). Three rests, each on another
// point of the button, since the bar enters a button again only from a new point.
TEST_F(ToolBarProgramTest, AButtonTheMouseComesToRestOnStaysHot) {
  ShowToolBar();
  if (HasFatalFailure()) return;
  const RECT area = LoadButtonArea();
  gui::Pump(300);
  const gui::Image cold = gui::CaptureScreenRect(area);
  const RECT whole{0, 0, cold.width, cold.height};
  gui::Image hot;
  const POINT button = FindHotLoadButton(area, cold, &hot);
  ASSERT_NE(button.x, 0) << "no button turned hot under the pointer";
  const auto looksCold = [&] {
    return gui::CountDifferentPixels(cold, gui::CaptureScreenRect(area), whole, 8) <= 30;
  };
  // Over the main dialog below the bar: Wine learns where the mouse is over its own windows only.
  const RECT bar = WindowRect(ToolBar());
  const POINT away{bar.left + 200, bar.bottom + 60};
  for (int rest = 0; rest < 3; ++rest) {
    SCOPED_TRACE(rest);
    ASSERT_TRUE(gui::MoveXPointer(away)) << "the X pointer did not move";
    ASSERT_TRUE(gui::PumpUntil(looksCold, kWaitMs)) << "the hot look stayed after the pointer left the bar";
    ASSERT_TRUE(gui::MoveXPointer(POINT{button.x + 2 + rest, button.y})) << "the X pointer did not move";
    ASSERT_TRUE(gui::PumpUntil([&] { return !looksCold(); }, kWaitMs)) << "the button did not turn hot";
    const DWORD hotAt = ::GetTickCount();
    DWORD coldAfter = 0;
    while (coldAfter == 0 && ::GetTickCount() - hotAt < 1500) {
      gui::Pump(25);
      if (looksCold()) coldAfter = std::max<DWORD>(::GetTickCount() - hotAt, 1);
    }
    EXPECT_EQ(coldAfter, 0u) << "the hot look went " << coldAfter
                             << " ms after it showed, the pointer resting on the button";
    if (rest == 2) gui::SaveCapture(gui::CaptureScreenRect(area), L"app_tool_bar_rested_on");
  }
  MoveAway();
}

// Docked like every toolkit tool bar, with a gripper: dragged by it away from the frame, the
// bar floats where it was dropped, and the frame gives back the bar's room. Its floating frame
// is moved by its caption: dragged onto the frame's top edge, the bar docks there again.
TEST_F(ToolBarProgramTest, DraggedByItsGripperTheBarFloatsAndByItsCaptionDocksAgain) {
  ShowToolBar();
  if (HasFatalFailure()) return;
  const RECT frameDocked = WindowRect(frame_);
  gui::SaveCapture(gui::CaptureScreenRect(WindowRect(ToolBar())), L"app_tool_bar_gripper");

  // Dragged by the gripper to the screen below the frame: floats there, the frame shrinks back.
  const RECT frame = WindowRect(frame_);
  Drag(Gripper(), POINT{frame.left + 200, frame.bottom + 150});
  ASSERT_TRUE(gui::PumpUntil([&] { return Floating(); }, kWaitMs)) << "dragging the gripper away did not float the bar";
  EXPECT_GT(WindowRect(::GetAncestor(ToolBar(), GA_ROOT)).top, frame.bottom) << "floats where it was dropped";
  EXPECT_TRUE(gui::PumpUntil([&] {
    const RECT now = WindowRect(frame_);
    return now.bottom - now.top < frameDocked.bottom - frameDocked.top;
  }, kWaitMs)) << "the frame kept the floating bar's room";
  RECT area = WindowRect(frame_);
  const RECT floatRect = WindowRect(::GetAncestor(ToolBar(), GA_ROOT));
  ::UnionRect(&area, &area, &floatRect);
  gui::SaveCapture(gui::CaptureScreenRect(area), L"app_tool_bar_floating");

  // Dragged by its caption onto the top of the frame's client area: docked in the frame again,
  // and the frame makes room for it once more.
  RECT client{};
  ::GetClientRect(frame_, &client);
  ::MapWindowPoints(frame_, nullptr, reinterpret_cast<POINT*>(&client), 2);
  Drag(Caption(), POINT{client.left + 60, client.top + 4});
  EXPECT_TRUE(gui::PumpUntil([&] { return Docked(); }, kWaitMs)) << "dragging the caption onto the frame did not dock the bar";
  EXPECT_TRUE(gui::PumpUntil([&] {
    const RECT now = WindowRect(frame_);
    return now.bottom - now.top == frameDocked.bottom - frameDocked.top;
  }, kWaitMs)) << "the frame did not make room for the docked bar again";
  gui::SaveCapture(gui::CaptureScreenRect(WindowRect(frame_)), L"app_tool_bar_docked_again");
}

// A double click on the floating frame's caption docks the bar back where it was; a double click
// on the docked bar's gripper (empty space of a docked tool bar) leaves it docked.
TEST_F(ToolBarProgramTest, ADoubleClickOnTheCaptionDocksTheBarAndOnTheGripperDoesNothing) {
  ShowToolBar();
  if (HasFatalFailure()) return;
  const RECT dockedBefore = WindowRect(ToolBar());
  const RECT frame = WindowRect(frame_);
  Drag(Gripper(), POINT{frame.left + 200, frame.bottom + 150});
  ASSERT_TRUE(gui::PumpUntil([&] { return Floating(); }, kWaitMs)) << "dragging the gripper away did not float the bar";

  DoubleClick(Caption());
  ASSERT_TRUE(gui::PumpUntil([&] { return Docked(); }, kWaitMs)) << "a double click on the caption did not dock the bar";
  gui::Pump(300);
  const RECT docked = WindowRect(ToolBar());
  EXPECT_EQ(docked.top, dockedBefore.top) << "not docked in the row it came from";
  EXPECT_EQ(docked.left, dockedBefore.left);

  DoubleClick(Gripper());
  gui::Pump(500);
  EXPECT_TRUE(Docked()) << "a double click on the docked bar's gripper moved it out of the frame";
  const RECT after = WindowRect(ToolBar());
  EXPECT_EQ(after.top, docked.top);
  EXPECT_EQ(after.left, docked.left);
}

}  // namespace
