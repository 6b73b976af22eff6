// Tooltips of the main dialog in the running program under the real pointer: resting on a seat
// button shows its tip text, resting on the banner's link area shows the HTML tooltip with the
// home-page address, and the rest of the banner shows none. Captures of both.
#include <gtest/gtest.h>

#include <algorithm>

#include "gui_harness.h"
#include "main_dialog_program.h"

namespace {

constexpr int kRandom = 3010, kSeatMenu = 3030, kBanner = 1608, kDead = 1600, kMenuBar = 32802;
constexpr DWORD kWaitMs = 10000;

// Puts the pointer on a point of a window (client coordinates) and tells the window under it
// of the move, as the program's own message loop sees one: input injected from another
// process does not reach it on every system.
void MoveTo(HWND hwnd, POINT client) {
  POINT screen = client;
  ::ClientToScreen(hwnd, &screen);
  ::SetCursorPos(screen.x, screen.y);
  if (HWND under = ::WindowFromPoint(screen)) {
    POINT local = screen;
    ::ScreenToClient(under, &local);
    ::PostMessageW(under, WM_MOUSEMOVE, 0, MAKELPARAM(local.x, local.y));
  }
  gui::Pump(50);
}

struct Found {
  DWORD pid;
  const wchar_t* className;
  HWND hwnd;
};

BOOL CALLBACK FindVisible(HWND hwnd, LPARAM lParam) {
  auto* f = reinterpret_cast<Found*>(lParam);
  DWORD pid = 0;
  ::GetWindowThreadProcessId(hwnd, &pid);
  if (pid == f->pid && ::IsWindowVisible(hwnd) && gui::ClassName(hwnd) == f->className) {
    f->hwnd = hwnd;
    return FALSE;
  }
  return TRUE;
}

// A visible top-level window of the class in the process, or null.
HWND VisibleWindow(DWORD pid, const wchar_t* className) {
  Found f = {pid, className, nullptr};
  ::EnumWindows(&FindVisible, reinterpret_cast<LPARAM>(&f));
  return f.hwnd;
}

HWND WaitVisible(DWORD pid, const wchar_t* className, DWORD timeoutMs) {
  const DWORD start = ::GetTickCount();
  for (;;) {
    if (HWND hwnd = VisibleWindow(pid, className)) return hwnd;
    if (::GetTickCount() - start >= timeoutMs) return nullptr;
    gui::Pump(50);
  }
}

void SaveCapture(HWND frame, HWND tip, const wchar_t* name) {
  RECT area, tipRect;
  ::GetWindowRect(frame, &area);
  ::GetWindowRect(tip, &tipRect);
  ::UnionRect(&area, &area, &tipRect);
  const RECT screen = {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
  ::IntersectRect(&area, &area, &screen);
  gui::SaveCapture(gui::CaptureScreenRect(area), name);
}

class TooltipProgramTest : public apptest::MainDialogProgramTest {
 protected:
  TooltipProgramTest() : MainDialogProgramTest(L"ovtipcwd", L"ovtipdata") {}
  void SetUp() override {
    MainDialogProgramTest::SetUp();
    if (HasFatalFailure()) return;
    // Tips show for the active program only.
    ::SetForegroundWindow(frame_);
    ::SetActiveWindow(frame_);
    gui::Pump(200);
  }
  void Away() {
    RECT frame;
    ::GetWindowRect(frame_, &frame);
    MoveTo(frame_, {(frame.right - frame.left) / 2, frame.bottom - frame.top + 40});
  }
};

TEST_F(TooltipProgramTest, ASeatButtonShowsItsTip) {
  // The program starts short-handed: seat 4 is the first seat shown.
  HWND random = Item(kRandom + 4);
  ASSERT_TRUE(::IsWindowVisible(random));
  RECT r;
  ::GetClientRect(random, &r);
  MoveTo(random, {r.right / 2, r.bottom / 2});
  MoveTo(random, {r.right / 2 + 1, r.bottom / 2});
  HWND tip = WaitVisible(program_.Id(), L"tooltips_class32", kWaitMs);
  ASSERT_NE(tip, nullptr) << "no tooltip over the seat's random button";
  wchar_t text[256] = {};
  ::SendMessageW(tip, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, L"random");
  SaveCapture(frame_, tip, L"program_tooltip_seat_button");
  Away();
}

// The seat launcher's tip goes with the click that opens the seat popup menu (the press reaches
// the tip), and stays away while the menu is open with the pointer resting on the launcher. It
// comes back with a move once the pointer has left the launcher.
TEST_F(TooltipProgramTest, ASeatTipGoesWithTheClickThatOpensItsMenu) {
  HWND launcher = Item(kSeatMenu + 4);
  ASSERT_TRUE(::IsWindowVisible(launcher));
  RECT r;
  ::GetClientRect(launcher, &r);
  const POINT middle = {r.right / 2, r.bottom / 2};
  {
    MoveTo(launcher, middle);
    MoveTo(launcher, {middle.x + 1, middle.y});
    ASSERT_NE(WaitVisible(program_.Id(), L"tooltips_class32", kWaitMs), nullptr) << "no tip";
    gui::ClickAt(launcher, middle.x + 1, middle.y);
    HWND menu = apptest::WaitForPopupMenu(program_.Id(), kWaitMs);
    ASSERT_NE(menu, nullptr) << "no seat popup menu";
    // Three times the tip's initial delay, with the pointer still on the launcher.
    gui::Pump(1500);
    SaveCapture(frame_, menu, L"program_tooltip_seat_menu_open");
    EXPECT_EQ(VisibleWindow(program_.Id(), L"tooltips_class32"), nullptr) << "a tip shows while the menu is open";
    apptest::PressKey(VK_ESCAPE);
    const DWORD start = ::GetTickCount();
    while (::IsWindowVisible(menu) && ::GetTickCount() - start < kWaitMs) gui::Pump(50);
    ASSERT_FALSE(::IsWindowVisible(menu));
    Away();
    gui::Pump(700);  // resting away long enough for the launcher to learn that the pointer left
  }

  MoveTo(launcher, {middle.x + 2, middle.y});
  MoveTo(launcher, {middle.x + 3, middle.y});
  EXPECT_NE(WaitVisible(program_.Id(), L"tooltips_class32", kWaitMs), nullptr) << "the tip comes back after a move";
  Away();
}

// The launcher's own tip (its text tells it from any other tip of the program), visible, or null.
HWND VisibleLauncherTip(DWORD pid) {
  HWND tip = VisibleWindow(pid, L"tooltips_class32");
  if (tip == nullptr) return nullptr;
  wchar_t text[256] = {};
  ::SendMessageW(tip, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(text));
  return std::wstring(text) == L"Card/range/percentile selection" ? tip : nullptr;
}

// The first moment within ms that the launcher's tip shows: its window, or null when it never did.
HWND WatchForLauncherTip(DWORD pid, DWORD ms) {
  const DWORD start = ::GetTickCount();
  do {
    if (HWND tip = VisibleLauncherTip(pid)) return tip;
    gui::Pump(25);
  } while (::GetTickCount() - start < ms);
  return nullptr;
}

// A user's click on the seat launcher comes before its tip had time to show: the click opens the
// seat menu and the tip never comes, neither when its delay has passed nor while the pointer moves
// on the launcher with the menu open. The pointer is the X server's, moved as a mouse moves it.
// Once the menu is closed, leaving the launcher and coming back brings the tip again.
TEST_F(TooltipProgramTest, AClickOnTheSeatLauncherBeforeItsTipShowsNoTipOverTheMenu) {
  apptest::ActivateForInput(frame_, dialog_);
  HWND launcher = Item(kSeatMenu + 4);
  ASSERT_TRUE(::IsWindowVisible(launcher));
  const RECT r = apptest::WindowRect(launcher);
  const POINT middle = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  const POINT below = {middle.x, r.bottom + 60};  // the dialog's empty area under the seats
  ASSERT_TRUE(gui::MoveXPointer(below)) << "the X pointer did not move";
  ASSERT_TRUE(gui::MoveXPointer(POINT{middle.x - 2, middle.y}));
  ASSERT_TRUE(gui::MoveXPointer(middle));
  gui::Pump(100);  // a fifth of the tip's delay
  ASSERT_EQ(VisibleLauncherTip(program_.Id()), nullptr) << "the tip showed before its delay";
  gui::SendScreenMouse(MOUSEEVENTF_LEFTDOWN, middle);
  gui::Pump(40);
  gui::SendScreenMouse(MOUSEEVENTF_LEFTUP, middle);
  HWND menu = apptest::WaitForPopupMenu(program_.Id(), kWaitMs);
  ASSERT_NE(menu, nullptr) << "the click opened no seat menu";

  // Three times the tip's delay with the pointer resting on the launcher.
  HWND tip = WatchForLauncherTip(program_.Id(), 1500);
  SaveCapture(frame_, tip ? tip : menu, L"program_tooltip_seat_menu_clicked");
  EXPECT_EQ(tip, nullptr) << "the launcher's tip came over the menu its click opened";
  // Small moves on the launcher, the menu still open.
  for (int dx = 1; dx <= 2; ++dx) ASSERT_TRUE(gui::MoveXPointer(POINT{middle.x + dx, middle.y}));
  EXPECT_EQ(WatchForLauncherTip(program_.Id(), 1500), nullptr) << "a move on the launcher brought its tip over the menu";
  ASSERT_TRUE(::IsWindowVisible(menu)) << "the menu closed on its own";

  apptest::PressKey(VK_ESCAPE);
  ASSERT_TRUE(apptest::WaitGone(menu, kWaitMs) || !::IsWindowVisible(menu)) << "Escape left the menu open";
  ASSERT_TRUE(gui::MoveXPointer(below));
  gui::Pump(700);  // resting away long enough for the launcher to learn that the pointer left
  ASSERT_TRUE(gui::MoveXPointer(POINT{middle.x + 3, middle.y}));
  ASSERT_TRUE(gui::MoveXPointer(POINT{middle.x + 4, middle.y}));
  EXPECT_NE(WatchForLauncherTip(program_.Id(), kWaitMs), nullptr) << "the tip did not come back after the pointer left";
  Away();
}

TEST_F(TooltipProgramTest, TheBannerShowsTheHomePageAddressOnItsLinkAreaOnly) {
  HWND banner = Item(kBanner);
  ASSERT_NE(banner, nullptr);
  // Beside the link area (the dialog's top-left 305 × 46 pixels) the banner has no tip.
  RECT bannerRect;
  ::GetWindowRect(banner, &bannerRect);
  POINT beside = {std::min<LONG>(420, bannerRect.right - bannerRect.left - 20), 20};
  ::MapWindowPoints(banner, dialog_, &beside, 1);
  if (beside.x > 320) {
    MoveTo(dialog_, beside);
    MoveTo(dialog_, {beside.x + 1, beside.y});
    gui::Pump(1500);  // three times the initial delay
    EXPECT_EQ(VisibleWindow(program_.Id(), L"CPPToolTip"), nullptr) << "a tip beside the link area";
  }

  MoveTo(dialog_, {150, 20});
  MoveTo(dialog_, {151, 20});
  HWND tip = WaitVisible(program_.Id(), L"CPPToolTip", kWaitMs);
  ASSERT_NE(tip, nullptr) << "no tooltip on the banner's link area";
  // The balloon sits above or below the cursor with its tail's tip on it, and has text on it.
  RECT tipRect;
  ::GetWindowRect(tip, &tipRect);
  POINT cursor;
  ::GetCursorPos(&cursor);
  EXPECT_TRUE(cursor.y <= tipRect.top + 1 || cursor.y >= tipRect.bottom - 8) << "tip over the cursor";
  EXPECT_GE(tipRect.right - tipRect.left, 150) << "too narrow for the address";
  const gui::Image shot = gui::CaptureScreenRect(tipRect);
  EXPECT_GT(gui::CountColours(shot, RECT{0, 0, shot.width, shot.height}), 8);
  SaveCapture(frame_, tip, L"program_tooltip_banner");

  // A key hides it at once.
  INPUT key[2] = {};
  key[0].type = key[1].type = INPUT_KEYBOARD;
  key[0].ki.wVk = key[1].ki.wVk = VK_SHIFT;
  key[1].ki.dwFlags = KEYEVENTF_KEYUP;
  ::SendInput(2, key, sizeof(INPUT));
  const DWORD start = ::GetTickCount();
  while (::IsWindowVisible(tip) && ::GetTickCount() - start < kWaitMs) gui::Pump(50);
  EXPECT_FALSE(::IsWindowVisible(tip));
  Away();
}

// The banner is one plain tool: a move on it sends its balloon away, and the balloon stays away
// while the pointer is on the banner; leaving the banner over the dialog and coming back brings
// it again.
TEST_F(TooltipProgramTest, TheBannerBalloonGoesWithAMoveUntilThePointerLeavesTheBanner) {
  Away();
  MoveTo(dialog_, {150, 20});
  MoveTo(dialog_, {151, 20});
  HWND tip = WaitVisible(program_.Id(), L"CPPToolTip", kWaitMs);
  ASSERT_NE(tip, nullptr) << "no tooltip on the banner's link area";
  gui::Pump(300);  // a busy program may still be fading the balloon in: the move is for a shown one
  MoveTo(dialog_, {160, 20});
  MoveTo(dialog_, {161, 20});
  gui::Pump(1500);  // three times the initial delay
  EXPECT_EQ(VisibleWindow(program_.Id(), L"CPPToolTip"), nullptr) << "the balloon came back on the banner";
  RECT banner;
  ::GetWindowRect(Item(kBanner), &banner);
  POINT below = {banner.left, banner.bottom + 10};
  ::ScreenToClient(dialog_, &below);
  below.x = 150;
  MoveTo(dialog_, below);
  MoveTo(dialog_, {below.x + 1, below.y});
  MoveTo(dialog_, {150, 20});
  MoveTo(dialog_, {151, 20});
  EXPECT_NE(WaitVisible(program_.Id(), L"CPPToolTip", kWaitMs), nullptr) << "no balloon after coming back";
  Away();
}

// A real pointer move to a screen point, the program's thread given time to see it.
void RealMoveTo(POINT screen) {
  gui::SendScreenMouse(0, screen);
  gui::Pump(80);
}

// A menu item chosen over the link area leaves the banner working: a move there shows the balloon.
TEST_F(TooltipProgramTest, TheBannerBalloonShowsOnAMoveAfterAMenuChoice) {
  apptest::ActivateForInput(frame_, dialog_);
  Away();
  RECT bar;
  ::GetWindowRect(::GetDlgItem(frame_, kMenuBar), &bar);
  const bool deadShown = ::IsWindowVisible(Item(kDead)) != FALSE;

  // View, then "Dead cards" (its second item) clicked with the real pointer: the item lies over
  // the banner's link area.
  apptest::PressChord(VK_MENU, 'V');
  HWND menu = apptest::WaitForPopupMenu(program_.Id(), kWaitMs);
  ASSERT_NE(menu, nullptr) << "Alt+V opens no popup";
  RECT menuRect;
  ::GetWindowRect(menu, &menuRect);
  const int itemHeight = bar.bottom - bar.top;  // the popup's items are as high as the bar
  const POINT item = {menuRect.left + 60, bar.bottom + itemHeight + itemHeight / 2};
  POINT inDialog = item;
  ::ScreenToClient(dialog_, &inDialog);
  ASSERT_LT(inDialog.y, 46) << "the item is not over the link area";
  RealMoveTo(POINT{item.x - 2, item.y});
  RealMoveTo(item);
  gui::LeftClickOnScreen(item, 0);
  const DWORD start = ::GetTickCount();
  while (::IsWindowVisible(menu) && ::GetTickCount() - start < kWaitMs) gui::Pump(50);
  ASSERT_FALSE(::IsWindowVisible(menu));
  EXPECT_TRUE(gui::PumpUntil([&] { return (::IsWindowVisible(Item(kDead)) != FALSE) != deadShown; }, kWaitMs))
      << "the click did not choose Dead cards";

  // Moved by the user, the pointer gets the balloon.
  RealMoveTo(POINT{item.x + 3, item.y});
  RealMoveTo(POINT{item.x + 4, item.y});
  HWND tip = WaitVisible(program_.Id(), L"CPPToolTip", kWaitMs);
  ASSERT_NE(tip, nullptr) << "no balloon after a move on the link area";
  SaveCapture(frame_, tip, L"program_tooltip_banner_after_move");
  Away();
}

// The pointer moved from the link area up onto the menu bar, which is no window of the
// main dialog: no relayed move tells the balloon to go, so it stays until its automatic hide.
TEST_F(TooltipProgramTest, TheBannerBalloonStaysWhenThePointerLeavesForTheMenuBar) {
  apptest::ActivateForInput(frame_, dialog_);
  Away();
  POINT link = {150, 20};
  ::ClientToScreen(dialog_, &link);
  ASSERT_TRUE(gui::MoveXPointer(link)) << "the X pointer did not move";
  ASSERT_TRUE(gui::MoveXPointer(POINT{link.x + 1, link.y})) << "the X pointer did not move";
  HWND tip = WaitVisible(program_.Id(), L"CPPToolTip", kWaitMs);
  ASSERT_NE(tip, nullptr) << "no balloon on the banner's link area";
  RECT bar, tipRect;
  ::GetWindowRect(::GetDlgItem(frame_, kMenuBar), &bar);
  ::GetWindowRect(tip, &tipRect);
  // A point of the bar beside the balloon: the pointer on the balloon itself would send it away.
  const int y = (bar.top + bar.bottom) / 2;
  const int x = y >= tipRect.top && y < tipRect.bottom ? tipRect.right + 10 : link.x + 1;
  ASSERT_LT(x, bar.right) << "the balloon covers the bar's whole width";
  ASSERT_TRUE(gui::MoveXPointer(POINT{x, y})) << "the X pointer did not move";
  gui::Pump(1500);
  EXPECT_TRUE(::IsWindowVisible(tip)) << "the balloon went without a relayed move or its automatic hide";
  Away();
}

}  // namespace
