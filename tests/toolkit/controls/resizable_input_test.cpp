// The resizable dialog under real input on the test's own display: the gripper, the toolkit's
// system menu, Tab across a nested dialog, button mnemonics, focus memory and a control focused
// inside a scroll container.
#include <gtest/gtest.h>

#include <algorithm>

#include "live_input.h"
#include "live_mouse.h"
#include "resizable_support.h"
#include "toolkit/controls/ext_ws_probe.h"
#include "toolkit/bars/popup_menu_wnd_probe.h"
#include "toolkit/controls/scroll_container.h"
#include "toolkit/paint/pm_themes.h"

namespace {

using restest::MakeChild;
using restest::RectIn;
using restest::TestDialog;

// Counting on from 100 makes IdPush 101 and IdOk 102, so IdOk is not the standard IDOK (1). The
// nested dialog's ids start at 200 and cannot be mistaken for those of the outer one.
enum : WORD { IdEdit = 100, IdPush, IdOk, IdNestedA = 200, IdNestedB, IdAfter = 300 };

// Mouse events (flags and screen point) sent from a worker thread, 60 ms apart, while this
// thread pumps: a sizing loop or a menu runs on this thread meanwhile.
struct MouseStep {
  // MOUSEEVENTF_ button bits, or 0 for a step that only goes to the point.
  DWORD flags;
  POINT screen;
};

DWORD WINAPI RunMouseSteps(LPVOID param) {
  auto* steps = static_cast<std::vector<MouseStep>*>(param);
  for (const MouseStep& s : *steps) {
    livemouse::SendMouse(s.flags, s.screen);
    ::Sleep(60);
  }
  // The thread owns the vector. PlayMouse hands over a heap copy because its own parameter would
  // be gone if its wait ran out before the last step.
  delete steps;
  return 0;
}

// Returns once the worker has sent every step or 20 s have passed. It returns void because a fatal
// gtest assertion needs that, and such a failure leaves only this helper, not the calling test.
void PlayMouse(std::vector<MouseStep> steps) {
  HANDLE thread = ::CreateThread(nullptr, 0, &RunMouseSteps, new std::vector<MouseStep>(std::move(steps)), 0, nullptr);
  ASSERT_NE(thread, nullptr);
  // The zero timeout polls the thread. A blocking wait would stop this thread from dispatching the
  // very messages that the worker's input produces.
  live::PumpUntil([&] { return ::WaitForSingleObject(thread, 0) == WAIT_OBJECT_0; }, 20000);
  ::CloseHandle(thread);
  // The last event may still be queued when the worker ends, so its messages get another 150 ms.
  live::Pump(150);
}

// Goes through the midpoint so that the loop under test sees a move on the way: a drag by (80, 50)
// stops at (40, 25) first. The button is released at the target, never at the start.
void DragOnScreen(POINT from, POINT to) {
  const POINT mid{(from.x + to.x) / 2, (from.y + to.y) / 2};
  PlayMouse({{0, from}, {MOUSEEVENTF_LEFTDOWN, from}, {0, mid}, {0, to}, {MOUSEEVENTF_LEFTUP, to}});
}

void ClickOnScreen(POINT at) { PlayMouse({{0, at}, {MOUSEEVENTF_LEFTDOWN, at}, {MOUSEEVENTF_LEFTUP, at}}); }

// The point is a by-value copy, so converting it in place leaves the caller's point in client
// coordinates.
POINT ScreenOf(HWND hWnd, POINT client) {
  ::ClientToScreen(hWnd, &client);
  return client;
}

// The window of the menu tracked now; null when none.
HWND TrackedMenuWindow(CExtPopupMenuWnd** menu = nullptr) {
  // GetNext moves pos on, hence no step in the loop header. A listed menu may have no window or a
  // hidden one; the first visible one wins, and *menu is written only when one is found.
  for (POSITION pos = PopupMenuWndProbe::Menus().GetHeadPosition(); pos != nullptr;) {
    auto* candidate = static_cast<CExtPopupMenuWnd*>(PopupMenuWndProbe::Menus().GetNext(pos));
    if (candidate->GetSafeHwnd() != nullptr && candidate->IsWindowVisible()) {
      if (menu != nullptr) *menu = candidate;
      return candidate->m_hWnd;
    }
  }
  return nullptr;
}

// Gives each test a freshly made dialog, shown and in front, with the XP theme. Controls are added
// in the order edit, push button, OK, which is also the tab order that the nested tests build on.
class LiveResizable : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(new CExtPaintManagerXP));
    ctltest::DialogTemplate t(L"Live resizable", 160, 100);
    restest::SetTemplateStyle(t, restest::kResizableStyle);
    t.Add(L"Edit", L"text", WS_BORDER | WS_TABSTOP, 8, 8, 80, 12, IdEdit);
    t.Add(L"Button", L"&Push", BS_PUSHBUTTON | WS_TABSTOP, 8, 26, 50, 14, IdPush);
    t.Add(L"Button", L"OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 100, 80, 50, 14, IdOk);
    m_dialog.m_nWsFlags |= extws::kSkinChildren;
    // Must be set before Open, because creation runs OnInitDialog, which calls this once the
    // template's children exist.
    m_dialog.m_onInit = [](TestDialog& d) {
      // OK keeps its size and follows the bottom-right corner by the full growth, while the edit
      // keeps its left edge and widens.
      d.AddAnchor(::GetDlgItem(d, IdOk), 100, 100, -1, -1);
      d.AddAnchor(::GetDlgItem(d, IdEdit), 0, 0, 100, 0);
    };
    ASSERT_TRUE(restest::Open(m_dialog, t));
    m_dialog.SetWindowPos(nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    // Keyboard input goes to the foreground window, so without this the keys could end up
    // elsewhere.
    live::BringToFront(m_dialog);
  }
  void TearDown() override {
    // Menus go first, and the pump lets their dismissal finish while the dialog they belong to
    // still exists.
    CExtPopupMenuWnd::DismissTrackedMenus();
    live::Pump(50);
    if (m_dialog.GetSafeHwnd() != nullptr) m_dialog.DestroyWindow();
    live::Pump(50);
  }
  CRect WindowRect() {
    CRect rc;
    m_dialog.GetWindowRect(&rc);
    return rc;
  }
  TestDialog m_dialog;
};

TEST_F(LiveResizable, TheGripperResizesTheDialogAndAnchoredChildrenFollow) {
  const CRect before = WindowRect();
  const CRect okBefore = RectIn(m_dialog, ::GetDlgItem(m_dialog, IdOk));
  const CSize clientBefore = restest::ClientSize(m_dialog);
  const CRect grip = RectIn(m_dialog, CExtWSProbe::Gripper(m_dialog));
  // Four pixels in from the gripper's bottom-right corner, in client coordinates; ScreenOf
  // converts both ends of the drag.
  const POINT from{grip.right - 4, grip.bottom - 4};
  DragOnScreen(ScreenOf(m_dialog, from), ScreenOf(m_dialog, POINT{from.x + 80, from.y + 50}));
  live::Pump(100);
  const CRect after = WindowRect();
  EXPECT_EQ(after.TopLeft(), before.TopLeft());
  EXPECT_NEAR(after.Width() - before.Width(), 80, 2);
  EXPECT_NEAR(after.Height() - before.Height(), 50, 2);
  const CSize clientAfter = restest::ClientSize(m_dialog);
  // The shift is taken from the measured client growth rather than from 80 and 50, so the two
  // pixels of tolerance above do not matter here.
  EXPECT_EQ(RectIn(m_dialog, ::GetDlgItem(m_dialog, IdOk)),
            okBefore + CPoint(clientAfter.cx - clientBefore.cx, clientAfter.cy - clientBefore.cy));
  // The gripper went along to the new corner.
  EXPECT_EQ(RectIn(m_dialog, CExtWSProbe::Gripper(m_dialog)).BottomRight(), CPoint(clientAfter.cx, clientAfter.cy));

  // Dragging farEdit smaller stops at the start size.
  const CRect grip2 = RectIn(m_dialog, CExtWSProbe::Gripper(m_dialog));
  // Read again because the gripper has moved; the first point now lies inside the client area.
  const POINT from2{grip2.right - 4, grip2.bottom - 4};
  // From a size 80 by 50 above the start this asks for 170 by 150 below it, so only the limit can
  // explain a return to exactly the first size.
  DragOnScreen(ScreenOf(m_dialog, from2), ScreenOf(m_dialog, POINT{from2.x - 250, from2.y - 200}));
  live::Pump(100);
  EXPECT_EQ(WindowRect().Size(), before.Size());
  EXPECT_FALSE(m_dialog.InSizeMoveLoop());
}

TEST_F(LiveResizable, TheToolkitsMenuTakesThePlaceOfTheSystemMenu) {
  // A right click on the caption: at the cursor.
  CRect window = WindowRect();
  // Past the sizing border and 6 pixels into the caption, and far enough right to miss the icon.
  const POINT caption{window.left + 100, window.top + ::GetSystemMetrics(SM_CYFRAME) + 6};
  // The press opens it; the release of that press leaves it open.
  PlayMouse({{0, caption}, {MOUSEEVENTF_RIGHTDOWN, caption}});
  ASSERT_TRUE(live::PumpUntil([] { return TrackedMenuWindow() != nullptr; }, 2000));
  EXPECT_NE(m_dialog.m_nWsFlags & extws::kSystemMenuShown, 0);
  CRect menu;
  ::GetWindowRect(TrackedMenuWindow(), &menu);
  EXPECT_NEAR(menu.left, caption.x, 2);
  EXPECT_NEAR(menu.top, caption.y, 2);
  PlayMouse({{MOUSEEVENTF_RIGHTUP, caption}});
  live::Pump(200);
  EXPECT_NE(TrackedMenuWindow(), nullptr) << "the release closed the menu";
  CExtPopupMenuWnd::DismissTrackedMenus();
  ASSERT_TRUE(live::PumpUntil([] { return TrackedMenuWindow() == nullptr; }, 2000));
  // Polled separately, since the flag may be cleared only after the menu's window has gone.
  EXPECT_TRUE(live::PumpUntil([&] { return (m_dialog.m_nWsFlags & extws::kSystemMenuShown) == 0; }, 1000));

  // A left click on the icon: under it, at the frame's inner edge.
  CRect client;
  m_dialog.GetClientRect(&client);
  m_dialog.ClientToScreen(&client);
  const POINT icon{window.left + ::GetSystemMetrics(SM_CXFRAME) + 8, window.top + ::GetSystemMetrics(SM_CYFRAME) + 8};
  // Confirms that the point really hits the icon, so a failure below is about the menu and not
  // about the frame's metrics.
  ASSERT_EQ(m_dialog.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(icon.x, icon.y)), HTSYSMENU);
  PlayMouse({{0, icon}, {MOUSEEVENTF_LEFTDOWN, icon}});
  ASSERT_TRUE(live::PumpUntil([] { return TrackedMenuWindow() != nullptr; }, 2000));
  ::GetWindowRect(TrackedMenuWindow(), &menu);
  EXPECT_NEAR(menu.left, window.left + ::GetSystemMetrics(SM_CXFRAME), 2);
  EXPECT_NEAR(menu.top, client.top, 2);
  // The button is released before the menu is dismissed, so it is not still down for the keyboard
  // part.
  PlayMouse({{MOUSEEVENTF_LEFTUP, icon}});
  CExtPopupMenuWnd::DismissTrackedMenus();
  ASSERT_TRUE(live::PumpUntil([] { return TrackedMenuWindow() == nullptr; }, 2000));

  // Alt+Space: asking the menu to select its first item.
  live::Pump(100);
  ::SetFocus(::GetDlgItem(m_dialog, IdEdit));
  live::Key(VK_SPACE, {VK_MENU});
  CExtPopupMenuWnd* tracked = nullptr;
  ASSERT_TRUE(live::PumpUntil([&] { return TrackedMenuWindow(&tracked) != nullptr; }, 2000));
  EXPECT_NE(tracked->m_dwTrackFlags & CExtPopupMenuWnd::kTrackSelectFirst, 0u);
  // The first enabled item is selected ("Restore" is disabled while the dialog is not maximised).
  const int first = tracked->CurrentItemIndex();
  ASSERT_GE(first, 0) << "no item selected";
  EXPECT_TRUE(tracked->IsItemEnabled(first));
  // Each item before the selected one must be disabled or have command id 0. With first at 2,
  // items 0 and 1 are checked.
  for (int i = 0; i < first; ++i) EXPECT_FALSE(tracked->IsItemEnabled(i) && tracked->ItemCommandId(i) != 0) << i;
  CExtPopupMenuWnd::DismissTrackedMenus();
  live::PumpUntil([] { return TrackedMenuWindow() == nullptr; }, 2000);
}

TEST_F(LiveResizable, AltAndAMnemonicFocusesTheButtonAndTheKeyUpPressesIt) {
  ::SetFocus(::GetDlgItem(m_dialog, IdEdit));
  live::Key('P', {VK_MENU});
  live::Pump(100);
  EXPECT_EQ(::GetFocus(), ::GetDlgItem(m_dialog, IdPush));
  // Exactly one click: pressing on both the key down and the key up would count two, and focusing
  // alone would count none.
  EXPECT_EQ(std::count(m_dialog.m_commands.begin(), m_dialog.m_commands.end(), IdPush), 1);
}

TEST_F(LiveResizable, TheFocusReturnsToTheLastControl) {
  HWND push = ::GetDlgItem(m_dialog, IdPush);
  // The focus then moves to the push button by code, so a memory that followed clicks only would
  // wrongly bring back the edit.
  ClickOnScreen(ScreenOf(m_dialog, POINT{20, 20}));  // into the edit
  ::SetFocus(push);
  live::Pump(50);
  TestDialog other;
  ctltest::DialogTemplate t(L"Other", 80, 40);
  ASSERT_TRUE(restest::Open(other, t));
  other.SetWindowPos(nullptr, 500, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
  ClickOnScreen(ScreenOf(other, POINT{20, 20}));
  live::Pump(100);
  // Without this the last check could pass although the focus had never left the button.
  ASSERT_NE(::GetFocus(), push);
  CRect window = WindowRect();
  // The caption holds no control, so the click activates the dialog without choosing a focus
  // itself.
  ClickOnScreen(POINT{window.left + 120, window.top + ::GetSystemMetrics(SM_CYFRAME) + 6});
  live::Pump(100);
  EXPECT_EQ(::GetFocus(), push);
  other.DestroyWindow();
}

// Puts a child dialog with two edits into the outer dialog's tab order, right after the push
// button, which gives five tab stops in all.
class LiveNested : public LiveResizable {
 protected:
  void SetUp() override {
    LiveResizable::SetUp();
    ctltest::DialogTemplate t(L"", 120, 30);
    restest::SetTemplateStyle(t, restest::kNestedStyle);
    t.Add(L"Edit", L"a", WS_BORDER | WS_TABSTOP, 2, 2, 50, 12, IdNestedA);
    t.Add(L"Edit", L"b", WS_BORDER | WS_TABSTOP, 60, 2, 50, 12, IdNestedB);
    ASSERT_TRUE(restest::Open(m_nested, t, &m_dialog));
    // Between the push button and OK in the tab order.
    m_nested.SetWindowPos(CWnd::FromHandle(::GetDlgItem(m_dialog, IdPush)), 10, 90, 0, 0,
                          SWP_NOSIZE | SWP_NOACTIVATE);
    live::Pump(50);
  }
  void TearDown() override {
    // The child goes before its parent, whose destruction would take the child's window along.
    m_nested.DestroyWindow();
    LiveResizable::TearDown();
  }
  TestDialog m_nested;
};

TEST_F(LiveNested, TabAndShiftTabCrossTheNestedDialog) {
  HWND push = ::GetDlgItem(m_dialog, IdPush), a = ::GetDlgItem(m_nested, IdNestedA),
       b = ::GetDlgItem(m_nested, IdNestedB), ok = ::GetDlgItem(m_dialog, IdOk), edit = ::GetDlgItem(m_dialog, IdEdit);
  ::SetFocus(push);
  // Five Tabs for five stops: into the nested dialog, out to OK, round to the first edit and back
  // to the start. The backward list is the same ring reversed.
  const HWND forward[] = {a, b, ok, edit, push};
  for (HWND expected : forward) {
    live::Key(VK_TAB);
    EXPECT_EQ(::GetFocus(), expected);
  }
  const HWND backward[] = {edit, ok, b, a, push};
  for (HWND expected : backward) {
    live::Key(VK_TAB, {VK_SHIFT});
    EXPECT_EQ(::GetFocus(), expected);
  }
  // Enter and Escape in the nested dialog do not end it (the outer dialog may end).
  ::SetFocus(a);
  live::Key(VK_RETURN);
  live::Key(VK_ESCAPE);
  ASSERT_TRUE(::IsWindow(m_nested.m_hWnd));
  // EndDialog hides a window without destroying it, so a live handle alone would not show that the
  // nested dialog was left running.
  EXPECT_NE(m_nested.GetStyle() & WS_VISIBLE, 0u);
}

// Each time the nested dialog itself gets the focus it hands it on to the control that last had
// it, also when the focus left and came back again without a move inside the dialog in between.
TEST_F(LiveNested, TheNestedDialogHandsTheFocusBackToItsLastControlEveryTime) {
  // b is the second edit, so a focus that merely fell to the first tab stop would land on a and
  // fail.
  HWND outer = ::GetDlgItem(m_dialog, IdEdit), b = ::GetDlgItem(m_nested, IdNestedB);
  live::Click(b, POINT{5, 5});
  ASSERT_EQ(::GetFocus(), b);
  for (int round = 1; round <= 3; ++round) {
    live::Click(outer, POINT{10 * round, 5});  // apart: no double click
    ASSERT_EQ(::GetFocus(), outer) << "round " << round;
    ::SetFocus(m_nested);
    EXPECT_EQ(::GetFocus(), b) << "round " << round;
  }
}

TEST_F(LiveResizable, AControlFocusedInAScrollContainerIsScrolledIntoView) {
  CExtScrollContainerWnd container;
  // The container is 200 by 80 pixels, while the far edit starts at 220 by 180 dialog units,
  // outside it in both directions.
  ASSERT_TRUE(container.CreateContainer(&m_dialog, CRect(10, 60, 210, 140), 9));
  ctltest::DialogTemplate t(L"", 300, 200);
  restest::SetTemplateStyle(t, restest::kNestedStyle);
  t.Add(L"Edit", L"top", WS_BORDER | WS_TABSTOP, 4, 4, 60, 12, IdNestedA);
  t.Add(L"Edit", L"far", WS_BORDER | WS_TABSTOP, 220, 180, 60, 12, IdNestedB);
  TestDialog inner;
  ASSERT_TRUE(restest::Open(inner, t, &container));
  CRect laidOut;
  container.LayoutScrollBars(laidOut, true, nullptr);
  live::Pump(50);
  HWND farEdit = ::GetDlgItem(inner, IdNestedB);
  ::SetFocus(::GetDlgItem(inner, IdNestedA));
  // The top edit is already in view, so focusing it must not scroll. This is the baseline for the
  // checks above zero below.
  EXPECT_EQ(container.GetScrollPosition(), CPoint(0, 0));
  live::Key(VK_TAB);
  ASSERT_EQ(::GetFocus(), farEdit);
  live::Pump(50);
  CRect rc;
  ::GetWindowRect(farEdit, &rc);
  // Brings the edit's screen rectangle into the container's client coordinates, those of the view
  // rectangle it is compared with.
  container.ScreenToClient(&rc);
  const CRect view = container.GetViewRect();
  EXPECT_GT(container.GetScrollPosition().x, 0);
  EXPECT_GT(container.GetScrollPosition().y, 0);
  EXPECT_GE(rc.left, view.left);
  EXPECT_GE(rc.top, view.top);
  EXPECT_LE(rc.right, view.right);
  EXPECT_LE(rc.bottom, view.bottom);
  inner.DestroyWindow();
  container.DestroyWindow();
}

}  // namespace
