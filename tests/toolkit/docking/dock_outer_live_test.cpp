// A shown frame with outer dock bars: a menu bar in its own row and three tool bars in the next,
// resized narrower (the lowest priority gives way first) and wider again (all grow back), with
// captures at both widths; a real right click on the dock bar shows the bars menu,
// tracked for that dock bar.
#include <gtest/gtest.h>

#include "dock_probes.h"
#include "toolkit/bars/popup_menu_site.h"
#include "toolkit/bars/popup_menu_util.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/bars/popup_menu_wnd_probe.h"

namespace {

using docktest::DockFrame;
using docktest::TestToolBar;
using bartest::SendButton;

constexpr UINT kTop = AFX_IDW_DOCKBAR_TOP;

class LiveOuter : public testing::Test {
 protected:
  void SetUp() override {
    f = std::make_unique<DockFrame>(CSize(640, 240), true, 0, true, POINT{30, 30});
    menu = f->Tool(L"Menu bar", 6001, CSize(300, 22), CSize(60, 22), kTop, true);
    menu->colour = RGB(235, 235, 235);
    a = f->Tool(L"Standard", 6002, CSize(200, 26), CSize(40, 26));
    b = f->Tool(L"Format", 6003, CSize(150, 26), CSize(40, 26));
    c = f->Tool(L"View", 6004, CSize(120, 26), CSize(40, 26));
    a->colour = RGB(255, 220, 200);
    b->colour = RGB(210, 240, 210);
    c->colour = RGB(210, 220, 255);
    DockFrame::SetRows(f->Dock(kTop), {{menu}, {a, b, c}});
    f->frame->RecalcLayout();
    gui::Pump(150);
  }
  void TearDown() override { f.reset(); }

  std::vector<int> Widths() {
    std::vector<int> out;
    for (TestToolBar* bar : {a, b, c}) out.push_back(bar->WindowInDock().Width());
    return out;
  }
  void Resize(int width) {
    CRect window, client;
    f->frame->GetWindowRect(&window);
    f->frame->GetClientRect(&client);
    // Sized like a user would: the frame's own WM_SIZE lays it out.
    f->frame->SetWindowPos(nullptr, 0, 0, window.Width() + width - client.Width(), window.Height(),
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    gui::Pump(200);
  }

  std::unique_ptr<DockFrame> f;
  TestToolBar *menu = nullptr, *a = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(LiveOuter, NarrowerCompressesTheLowestPriorityFirstAndWiderGrowsBack) {
  EXPECT_EQ(Widths(), (std::vector<int>{200, 150, 120}));
  EXPECT_EQ(menu->WindowInDock(), CRect(0, 0, 640, 22));
  gui::SaveCapture(gui::CaptureWindow(f->frame->m_hWnd), L"docking_outer_wide");

  Resize(420);
  EXPECT_EQ(Widths(), (std::vector<int>{200, 150, 70}));
  Resize(400);
  EXPECT_EQ(Widths(), (std::vector<int>{200, 150, 50}));
  EXPECT_EQ(menu->WindowInDock().Width(), 400);
  EXPECT_EQ(c->WindowInDock().top, 22) << "one visual row";
  gui::SaveCapture(gui::CaptureWindow(f->frame->m_hWnd), L"docking_outer_narrow");

  Resize(330);
  EXPECT_EQ(Widths(), (std::vector<int>{200, 90, 40}));

  Resize(640);
  EXPECT_EQ(Widths(), (std::vector<int>{200, 150, 120}));
}

TEST_F(LiveOuter, ARightClickOnTheDockBarShowsTheBarsMenu) {
  CRect rowScreen;
  c->GetWindowRect(&rowScreen);
  const POINT at{rowScreen.right + 40, rowScreen.CenterPoint().y};  // the dock bar beyond the last tool bar
  ASSERT_EQ(::WindowFromPoint(at), f->Dock(kTop)->m_hWnd);
  // A fresh profile has no usage counts: every item would count as rarely used and hide.
  const bool expanding = PopupMenuWndProbe::MenuExpanding();
  PopupMenuWndProbe::MenuExpanding() = false;
  ::SetCursorPos(at.x, at.y);
  gui::Pump(gui::kInputPauseMs);
  SendButton(MOUSEEVENTF_RIGHTDOWN);
  SendButton(MOUSEEVENTF_RIGHTUP);
  EXPECT_TRUE(gui::PumpUntil([&] { return CExtPopupMenuWnd::AnyMenuTracked(); }, 3000));
  ASSERT_GE(f->frame->seen.size(), 2u);
  EXPECT_EQ(f->frame->seen[0].kind, CExtControlBar::POPUP_MENU_EVENT_DATA::DockBarContextMenu);
  EXPECT_EQ(f->frame->seen.back().ids, (std::vector<UINT>{6001, 6002, 6003, 6004}));
  if (CExtPopupMenuWnd* shown = g_PopupMenuSite.RootMenu()) {
    EXPECT_EQ(shown->TrackCookie(), extpopup::CookieOf(f->Dock(kTop)->m_hWnd))
        << "the menu is tracked for the dock bar that opened it";
  } else {
    ADD_FAILURE() << "no menu tracked";
  }
  gui::Pump(150);
  gui::SaveCapture(gui::CaptureScreenRect(CRect(0, 0, 800, 500)), L"docking_outer_bars_menu");
  CExtPopupMenuWnd::DismissTrackedMenus();
  EXPECT_TRUE(gui::PumpUntil([&] { return !CExtPopupMenuWnd::AnyMenuTracked(); }, 3000));
  PopupMenuWndProbe::MenuExpanding() = expanding;
}

}  // namespace
