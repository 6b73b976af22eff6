// Bar buttons whose menus are really tracked, driven through the calls the bar makes (OnClick, OnHover): a separated drop-down opens on a
// press in its arrow strip and runs its command on a release in its main part; a second press
// on the open button closes its menu; hovering the next title switches menus; an auto-change
// button's item chosen by a real click becomes the command it repeats.
#include <memory>
#include <vector>

#include "bar_button_support.h"
#include "gui_harness.h"
#include "popup_input_support.h"
#include "toolkit/bars/popup_menu_site.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/bars/popup_menu_wnd_probe.h"

CWinApp g_barButtonMenuTestApp(L"BarButtonMenuTest");

namespace {

using bartest::BarFixture;
using bartest::Command;
using bartest::MakeMenu;
using bartest::TestBar;

constexpr UINT kOpen = 0x8101;
constexpr UINT kSave = 0x8102;
constexpr UINT kClose = 0x8104;

class BarButtonMenuTest : public BarFixture {
 protected:
  void SetUp() override {
    BarFixture::SetUp();
    AddCommand(Command{kOpen, L"Open", L"Open a file"});
    AddCommand(Command{kSave, L"Save"});
    AddCommand(Command{kClose, L"Close"});
    frame->handled = {kOpen, kSave, kClose};
    for (UINT id : {kOpen, kSave, kClose}) {
      frame->updates[id] = [](CCmdUI* ui) { ui->Enable(TRUE); };
      // Basic commands: a menu of commands never used would show none of them.
      g_CommandManagerHolder->FindCommand(kProfile, id)->SetBasic(true);
    }
    frame->ShowWindow(SW_SHOW);
    frame->UpdateWindow();
    ::SetForegroundWindow(frame->m_hWnd);
    gui::Pump(50);
  }
  void TearDown() override {
    CExtPopupMenuWnd::DismissTrackedMenus();
    gui::Pump(50);
    BarFixture::TearDown();
  }
  static CExtPopupMenuWnd* Root() { return g_PopupMenuSite.RootMenu(); }
  static bool Shown(CExtPopupMenuWnd* menu) {
    return menu != nullptr && ::IsWindow(menu->GetSafeHwnd()) && menu->IsWindowVisible();
  }
};

TEST_F(BarButtonMenuTest, ASeparatedDropDownOpensOnAnArrowPressAndRunsItsCommandOnAMainPartRelease) {
  CExtBarButton* split = Place(bar, kSave, CRect(44, 4, 100, 28));
  split->SetMenu(MakeMenu({{kOpen, L"Open"}}), false, true);
  split->SetSeparatedDropDown(true);
  const CRect arrow = split->GetDropDownRect();
  ASSERT_FALSE(arrow.IsRectEmpty());
  split->OnClick(arrow.CenterPoint(), true);
  CExtPopupMenuWnd* menu = Root();
  ASSERT_TRUE(Shown(menu)) << "the press in the strip opened the menu";
  EXPECT_TRUE(CExtToolControlBar::g_bMenuTracking);
  EXPECT_EQ(CExtToolControlBar::g_pTrackedButton, split);
  EXPECT_EQ(bar->GetMenuOpenIndex(), 0);
  EXPECT_EQ(menu->ItemCommandId(0), kOpen);
  EXPECT_TRUE(frame->delivered.empty());
  // The release in the main part runs the button's own command.
  split->OnClick(CPoint(50, 10), false);
  EXPECT_EQ(frame->delivered, std::vector<UINT>{kSave});
}

TEST_F(BarButtonMenuTest, ASecondPressOnTheOpenButtonClosesItsMenu) {
  CExtBarButton* button = Place(bar, kSave, CRect(4, 4, 60, 28));
  button->SetMenu(MakeMenu({{kOpen, L"Open"}, {kClose, L"Close"}}), false, true);
  button->OnClick(CPoint(20, 10), true);
  CExtPopupMenuWnd* menu = Root();
  ASSERT_TRUE(Shown(menu));
  ASSERT_EQ(CExtToolControlBar::g_pTrackedButton, button);
  button->OnClick(CPoint(20, 10), true);
  gui::Pump(100);
  EXPECT_TRUE(g_PopupMenuSite.IsEmpty());
  EXPECT_EQ(PopupMenuWndProbe::Menus().Find(menu), nullptr) << "closed and deleted";
  EXPECT_EQ(CExtToolControlBar::g_pTrackedButton, nullptr);
  EXPECT_FALSE(CExtToolControlBar::g_bMenuTracking);
  EXPECT_EQ(bar->GetMenuOpenIndex(), -1);
  EXPECT_TRUE(frame->delivered.empty());
  // A third press opens it again.
  button->OnClick(CPoint(20, 10), true);
  EXPECT_TRUE(Shown(Root()));
}

// A button deleted while its menu is open (here a child button destroyed with its parent's
// children) leaves no stale tracked button behind: a new button made at the same address would
// take its first press as "close my menu".
TEST_F(BarButtonMenuTest, AButtonDeletedWhileItsMenuIsOpenIsNoLongerTheTrackedButton) {
  CExtBarButton* parent = Place(bar, kSave, CRect(4, 4, 60, 28));
  auto* child = new CExtBarButton(bar, kOpen);
  parent->InsertChild(0, child);
  child->SetMenu(MakeMenu({{kClose, L"Close"}}), false, true);
  child->SetRect(CRect(4, 4, 60, 28));
  child->OnClick(CPoint(20, 10), true);
  ASSERT_TRUE(Shown(Root()));
  ASSERT_EQ(CExtToolControlBar::g_pTrackedButton, child);
  EXPECT_EQ(parent->RemoveChildren(0, -1, true), 1);
  EXPECT_EQ(CExtToolControlBar::g_pTrackedButton, nullptr);
}

TEST_F(BarButtonMenuTest, HoveringTheNextTitleWhileAMenuIsOpenSwitchesMenus) {
  TestBar* menuBar = MakeBar(CBRS_TOP, true);
  CExtBarButton* file = Place(menuBar, kOpen, CRect(4, 4, 50, 24));
  CExtBarButton* edit = Place(menuBar, kSave, CRect(50, 4, 96, 24));
  file->SetMenu(MakeMenu({{kOpen, L"Open"}}), false, true);
  edit->SetMenu(MakeMenu({{kClose, L"Close"}, {kSave, L"Save"}}), false, true);
  file->OnClick(CPoint(20, 10), true);
  CExtPopupMenuWnd* first = Root();
  ASSERT_TRUE(Shown(first));
  ASSERT_EQ(menuBar->GetMenuOpenIndex(), 0);
  edit->OnHover(CPoint(70, 10), true, nullptr);
  CExtPopupMenuWnd* second = Root();
  ASSERT_TRUE(Shown(second));
  EXPECT_NE(second, first);
  EXPECT_EQ(PopupMenuWndProbe::Menus().Find(first), nullptr) << "the first menu closed";
  EXPECT_EQ(second->ItemCount(), 2);
  EXPECT_EQ(second->ItemCommandId(0), kClose);
  EXPECT_EQ(menuBar->GetMenuOpenIndex(), 1);
  EXPECT_EQ(CExtToolControlBar::g_pTrackedButton, edit);
  EXPECT_TRUE(CExtToolControlBar::g_bMenuTracking);
  gui::Pump(100);
  EXPECT_TRUE(Shown(second)) << "the first menu's cancel does not reach the second";
  // Hovering the same title again changes nothing.
  edit->OnHover(CPoint(72, 10), true, nullptr);
  EXPECT_EQ(Root(), second);
}

// Clicks the first item of the tracked menu with the real mouse, once the menu shows: a timer
// of this thread (it runs inside the menu's modal loop) hands the click to a worker thread.
void CALLBACK ClickFirstItem(HWND, UINT, UINT_PTR timer, DWORD) {
  CExtPopupMenuWnd* menu = g_PopupMenuSite.RootMenu();
  if (menu == nullptr || !::IsWindow(menu->GetSafeHwnd()) || !menu->IsAnimationDone()) return;
  ::KillTimer(nullptr, timer);
  RECT item{};
  menu->GetItemRect(0, &item, true);
  menu->ClientToScreen(&item);
  const POINT at = input_test::Centre(item);
  auto* steps = new std::vector<input_test::Step>(input_test::Click(at));
  HANDLE worker = ::CreateThread(nullptr, 0, &input_test::RunSteps, steps, 0, nullptr);
  if (worker != nullptr) ::CloseHandle(worker);
}

TEST_F(BarButtonMenuTest, AnAutoChangeButtonRepeatsTheCommandChosenByARealClick) {
  CExtBarButton* button = Place(bar, kSave, CRect(44, 4, 100, 28));
  button->SetMenu(MakeMenu({{kClose, L"Close"}, {kOpen, L"Open"}}), false, true);
  button->SetSeparatedDropDown(true);
  button->SetAutoChangeCmdId(true);
  ASSERT_NE(::SetTimer(nullptr, 0, 50, &ClickFirstItem), 0u);
  // The press in the strip tracks the menu until it closes.
  const CRect arrow = button->GetDropDownRect();
  button->OnClick(arrow.CenterPoint(), true);
  EXPECT_TRUE(g_PopupMenuSite.IsEmpty());
  EXPECT_EQ(button->GetCmdId(true), kClose) << "the chosen command is the button's now";
  EXPECT_EQ(button->GetCmdId(false), kSave) << "its basic id unchanged";
  EXPECT_EQ(frame->delivered, std::vector<UINT>{kClose}) << "delivered once, by the button";
  // A click on the main part repeats it.
  button->OnClick(CPoint(50, 10), true);
  button->OnClick(CPoint(50, 10), false);
  EXPECT_EQ(frame->delivered, (std::vector<UINT>{kClose, kClose}));
}

// The button the pointer moves onto while an auto-change button's menu runs its own loop.
CExtBarButton* g_hoveredNext = nullptr;

void CALLBACK HoverNextButton(HWND, UINT, UINT_PTR timer, DWORD) {
  CExtPopupMenuWnd* menu = g_PopupMenuSite.RootMenu();
  if (menu == nullptr || !::IsWindow(menu->GetSafeHwnd()) || !menu->IsAnimationDone()) return;
  ::KillTimer(nullptr, timer);
  const CRect next(g_hoveredNext->GetRect());
  g_hoveredNext->OnHover(next.CenterPoint(), true, nullptr);
}

// Moving from an auto-change button's menu to the next button's menu leaves the next button
// the tracked one: a press on it closes its menu instead of opening it again.
TEST_F(BarButtonMenuTest, MovingOnFromAnAutoChangeMenuLeavesTheNextButtonTracked) {
  CExtBarButton* button = Place(bar, kSave, CRect(44, 4, 100, 28));
  button->SetMenu(MakeMenu({{kClose, L"Close"}, {kOpen, L"Open"}}), false, true);
  button->SetAutoChangeCmdId(true);
  CExtBarButton* next = Place(bar, kOpen, CRect(104, 4, 160, 28));
  next->SetMenu(MakeMenu({{kClose, L"Close"}}), false, true);
  g_hoveredNext = next;
  ASSERT_NE(::SetTimer(nullptr, 0, 50, &HoverNextButton), 0u);
  button->OnClick(CPoint(60, 10), true);
  gui::Pump(50);
  ASSERT_TRUE(Shown(Root())) << "the next button's menu is open";
  EXPECT_EQ(bar->GetMenuOpenIndex(), 1);
  EXPECT_EQ(CExtToolControlBar::g_pTrackedButton, next);
  EXPECT_TRUE(frame->delivered.empty());
  next->OnClick(CPoint(130, 10), true);
  gui::Pump(50);
  EXPECT_TRUE(g_PopupMenuSite.IsEmpty()) << "the second press closed the menu";
}

}  // namespace
