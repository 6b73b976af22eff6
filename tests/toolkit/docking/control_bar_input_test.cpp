// The control bar on a shown frame under real mouse input: right clicks open the bars list only
// outside a resizable bar's client area, and a fixed bar is dragged by the framework's dock
// context.
#include <gtest/gtest.h>

#include <cstdlib>

#include "bar_probes.h"
#include "gui_harness.h"
#include "toolkit/bars/popup_menu_site.h"
#include "toolkit/bars/popup_menu_util.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/foundation/cmd_manager.h"

namespace {

using bartest::MenuFrame;
using bartest::ProbeBar;
using bartest::SendButton;

constexpr wchar_t kProfile[] = L"ControlBarInputTest";

void RightClickAt(POINT screen) {
  ::SetCursorPos(screen.x, screen.y);
  gui::Pump(gui::kInputPauseMs);
  SendButton(MOUSEEVENTF_RIGHTDOWN);
  SendButton(MOUSEEVENTF_RIGHTUP);
  gui::Pump(150);
}

POINT ScreenCentreOf(const CRect& rect) { return rect.CenterPoint(); }

class LiveBars : public testing::Test {
 protected:
  void SetUp() override {
    frame = new MenuFrame;
    ASSERT_TRUE(frame->Create(nullptr, L"Live bars", WS_OVERLAPPEDWINDOW, CRect(40, 40, 840, 640)));
    frame->EnableDocking(CBRS_ALIGN_ANY);
    ASSERT_TRUE(g_CommandManagerHolder->EnsureProfile(kProfile, frame->m_hWnd, nullptr));
    fixed = Dock(new ProbeBar(true), L"Standard", 4001, AFX_IDW_DOCKBAR_TOP);
    panel = Dock(new ProbeBar(false), L"Panel", 4002, AFX_IDW_DOCKBAR_LEFT);
    fixed->DockedHorizontally() = CSize(300, 30);  // a tool-bar-like strip
    frame->ShowWindow(SW_SHOW);
    frame->RecalcLayout();
    ::SetForegroundWindow(frame->m_hWnd);
    gui::Pump(200);
  }
  void TearDown() override {
    for (ProbeBar* bar : {fixed, panel}) {
      if (bar->m_hWnd != nullptr) bar->DestroyWindow();
      delete bar;
    }
    g_CommandManagerHolder->UnbindWindow(frame->m_hWnd, false);
    frame->DestroyWindow();
    gui::Pump(20);
  }
  ProbeBar* Dock(ProbeBar* bar, const wchar_t* text, UINT id, UINT side) {
    EXPECT_TRUE(bar->Create(text, frame, id, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER));
    bar->EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(bar, side);
    return bar;
  }
  CRect ScreenClient(CWnd* window) {
    CRect client;
    window->GetClientRect(&client);
    window->ClientToScreen(&client);
    return client;
  }

  MenuFrame* frame = nullptr;
  ProbeBar* fixed = nullptr;
  ProbeBar* panel = nullptr;
};

TEST_F(LiveBars, RightClickOnTheCaptionListsTheBarsButNotInTheClientArea) {
  gui::SaveCapture(gui::CaptureWindow(frame->m_hWnd), L"docking_control_bars");
  RightClickAt(ScreenCentreOf(ScreenClient(panel)));
  EXPECT_TRUE(frame->seen.empty()) << "a menu from the client area";

  CRect window;
  panel->GetWindowRect(&window);
  CRect caption = panel->GetNcCaptionRect();
  ASSERT_FALSE(caption.IsRectEmpty());
  caption.OffsetRect(window.TopLeft());
  RightClickAt(ScreenCentreOf(caption));
  ASSERT_EQ(frame->seen.size(), 2u);
  EXPECT_EQ(frame->seen[0].kind, CExtControlBar::POPUP_MENU_EVENT_DATA::ClientContextMenu);
  EXPECT_TRUE(frame->seen[1].post);
  EXPECT_EQ(frame->seen[1].ids, (std::vector<UINT>{4001, 0, 4002}));

  // The list is really shown at the cursor, with both bars, until Escape closes it.
  CExtPopupMenuWnd* shown = g_PopupMenuSite.RootMenu();
  ASSERT_TRUE(shown != nullptr && ::IsWindow(shown->GetSafeHwnd())) << "the bars list is not shown";
  EXPECT_TRUE(::IsWindowVisible(shown->m_hWnd));
  EXPECT_EQ(shown->ItemCount(), 3);
  EXPECT_EQ(shown->TrackCookie(), extpopup::CookieOf(panel->m_hWnd)) << "the menu is tracked for the bar";
  CRect menuRect;
  shown->GetWindowRect(&menuRect);
  const POINT cursor = ScreenCentreOf(caption);
  EXPECT_LE(std::abs(menuRect.left - cursor.x), 2);
  EXPECT_LE(std::abs(menuRect.top - cursor.y), 2);
  gui::Pump(100);
  gui::SaveCapture(gui::CaptureScreenRect(CRect(menuRect.left - 40, menuRect.top - 40, menuRect.right + 10,
                                                menuRect.bottom + 10)),
                   L"docking_bars_menu");
  INPUT keys[2]{};
  keys[0].type = keys[1].type = INPUT_KEYBOARD;
  keys[0].ki.wVk = keys[1].ki.wVk = VK_ESCAPE;
  keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
  ::SendInput(1, &keys[0], sizeof(INPUT));
  gui::Pump(gui::kInputPauseMs);
  ::SendInput(1, &keys[1], sizeof(INPUT));
  gui::Pump(200);
  EXPECT_TRUE(g_PopupMenuSite.IsEmpty()) << "Escape left the bars list open";
}

// A press that reaches a bar while a popup menu is open does nothing (the bar's default
// handling only): a menu tracked with 0x40000000 lets button events pass while the site is busy,
// here while it counts the menu as animating, so the press reaches the fixed bar with the menu
// still tracked, and the bar is not dragged.
TEST_F(LiveBars, APressWhileAPopupMenuIsOpenDoesNothing) {
  auto* menu = new CExtPopupMenuWnd;
  menu->PrepareTopLevel(frame->m_hWnd);
  menu->InsertEntryEx(0x7001, -1, L"&First", nullptr, nullptr, 0, nullptr);
  menu->InsertEntryEx(0x7002, -1, L"&Second", nullptr, nullptr, 0, nullptr);
  const CRect client = ScreenClient(frame);
  ASSERT_TRUE(menu->TrackAt(0x40000000, client.right - 200, client.bottom - 150, nullptr, 0, nullptr, nullptr, false));
  ASSERT_TRUE(gui::PumpUntil([&] { return menu->IsAnimationDone(); }, 3000));
  gui::Pump(100);
  g_PopupMenuSite.SetAnimatingMenu(menu);
  CRect bar;
  fixed->GetWindowRect(&bar);
  const POINT from{bar.left + 4, bar.top + bar.Height() / 2};
  const POINT to = ScreenCentreOf(client);
  HANDLE drag = gui::StartMouseDrag(from, to);
  ASSERT_NE(drag, nullptr);
  bartest::FinishInput(drag, 15000, 200);
  EXPECT_EQ(g_PopupMenuSite.RootMenu(), menu) << "the menu stayed open";
  EXPECT_TRUE(fixed->IsDocked()) << "the press did nothing";
  CRect after;
  fixed->GetWindowRect(&after);
  EXPECT_EQ(after, bar);
  g_PopupMenuSite.SetAnimatingMenu(nullptr);
  CExtPopupMenuWnd::DismissTrackedMenus();
  // Without the menu the same press drags the bar (the next test).
}

TEST_F(LiveBars, AFixedBarIsDraggedByTheFrameworkDockContext) {
  ASSERT_TRUE(fixed->IsDocked());
  CRect window;
  fixed->GetWindowRect(&window);
  const POINT from{window.left + 4, window.top + window.Height() / 2};
  const POINT to = ScreenCentreOf(ScreenClient(frame));
  HANDLE drag = gui::StartMouseDrag(from, to);
  ASSERT_NE(drag, nullptr);
  bartest::FinishInput(drag, 15000, 200);
  EXPECT_TRUE(fixed->IsFloating());
  EXPECT_EQ(fixed->GetDockBarCtrlId(), 0xE81Fu);
}

}  // namespace
