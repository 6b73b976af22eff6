// A tracked menu's mouse with the real pointer: the release of the opening press, hover delays
// of sub-menus, auto-scrolling by the step table, hover-to-expand; how tracking ends (delivery,
// the chosen id, the closed notification, sounds); the fade-out in steps; resizing by the strip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "popup_input_support.h"
#include "toolkit/bars/popup_menu_wnd_probe.h"

namespace {

using input_test::Centre;
using input_test::Click;
using input_test::InputTest;
using input_test::Keys;
using input_test::Mouse;
using input_test::MoveTo;
using input_test::Pause;
using input_test::Play;
using input_test::SoundLog;
using track_test::Alive;

using MouseTest = InputTest;

// Before a tear-off drag the menu hides its tip and runs its show to the last frame once more,
// so that it ends with its done state and paint; without a tip window nothing happens.
TEST_F(MouseTest, HidingTheTipBeforeATearOffRunsTheShowToItsEnd) {
  for (const bool withTip : {true, false}) {
    SCOPED_TRACE(withTip ? "with a tip" : "without a tip window");
    CExtPopupMenuWnd* menu = NewMenu({L"&Alpha", L"&Beta"});
    ASSERT_TRUE(Track(menu));
    RECT rc{};
    menu->GetWindowRect(&rc);
    const RECT target{rc.right + 20, rc.top, rc.right + 60, rc.top + 20};
    if (withTip) {
      menu->OwnTipWindow().SetText(L"Tip of the menu");
      ASSERT_TRUE(menu->OwnTipWindow().ShowAt(menu, &target, true));
      ASSERT_TRUE(menu->OwnTipWindow().IsWindowVisible());
    }
    menu->HideOwnTip(true);
    EXPECT_EQ(menu->IsAnimationDone(), !withTip);
    EXPECT_TRUE(gui::PumpUntil([&] { return menu->IsAnimationDone(); }, 2000));
    EXPECT_FALSE(::IsWindowVisible(menu->OwnTipWindow().GetSafeHwnd()));
    ASSERT_TRUE(Alive(menu));
    CExtPopupMenuWnd::DismissTrackedMenus();
    gui::Pump(50);
  }
}

TEST_F(MouseTest, TheReleaseOfTheOpeningPressChoosesNothing) {
  const POINT at{330, 215};
  Play({Mouse(0, at), Pause(60), Mouse(MOUSEEVENTF_LEFTDOWN, at), Pause(60)});
  ASSERT_LT(::GetKeyState(VK_LBUTTON), 0);
  CExtPopupMenuWnd* menu = NewMenu({L"&Alpha", L"&Beta"});
  ASSERT_TRUE(Track(menu, 0, 300, 200));
  const RECT item = ItemOnScreen(menu, 0);
  ASSERT_TRUE(::PtInRect(&item, at)) << "the pointer rests on the first item";
  Play({Mouse(MOUSEEVENTF_LEFTUP, at), Pause(60)});
  ASSERT_TRUE(Alive(menu));
  EXPECT_TRUE(frame_->commands.empty());
  // A click of its own there chooses it.
  Play(Click(at));
  EXPECT_FALSE(Alive(menu));
  EXPECT_EQ(frame_->commands, std::vector<UINT>{0x201});
}

// A menu joined to the button that opened it covers that button: the release of the opening
// press lands on the menu over its opener and must leave it open; a press there later closes it.
TEST_F(MouseTest, TheReleaseOfTheOpeningPressOverAJoinedOpenerKeepsTheMenu) {
  const RECT opener{300, 170, 360, 192};
  const POINT at = Centre(opener);
  Play({Mouse(0, at), Pause(60), Mouse(MOUSEEVENTF_LEFTDOWN, at), Pause(60)});
  ASSERT_LT(::GetKeyState(VK_LBUTTON), 0);
  CExtPopupMenuWnd* menu = NewMenu({L"&Alpha", L"&Beta"});
  constexpr UINT kJoinedBelow = 0x10 | 0x4;  // joined to its opener, placed below it
  ASSERT_TRUE(menu->TrackAt(kJoinedBelow, opener.left, opener.bottom, &opener, 0, nullptr, nullptr, false));
  ASSERT_TRUE(gui::PumpUntil([&] { return menu->IsAnimationDone() && g_PopupMenuSite.AnimatingMenu() == nullptr; },
                             3000));
  ASSERT_EQ(::WindowFromPoint(at), menu->m_hWnd) << "the joined menu covers its opener";
  Play({Mouse(MOUSEEVENTF_LEFTUP, at), Pause(60)});
  ASSERT_TRUE(Alive(menu)) << "the opening press's release closed the menu";
  EXPECT_TRUE(frame_->commands.empty());
  // A click of its own on the opener closes it.
  Play(Click(at));
  EXPECT_FALSE(Alive(menu));
  EXPECT_TRUE(frame_->commands.empty());
}

// A left release beside the items (on the border) of a menu that is not joined to its opener is
// left to the hook, and the mark of the opening press stays for the release over an item.
TEST_F(MouseTest, AReleaseOnTheBorderKeepsTheOpeningPressMark) {
  CExtPopupMenuWnd* menu = NewMenu({L"&Alpha", L"&Beta"});
  ASSERT_TRUE(Track(menu, 0, 300, 200));
  const POINT border{1, 1};
  ASSERT_EQ(menu->HitTest(border, nullptr, nullptr), -1);
  POINT screen = border;
  menu->ClientToScreen(&screen);
  ASSERT_EQ(::WindowFromPoint(screen), menu->m_hWnd);
  PopupMenuWndProbe::ButtonDownAtCreation(*menu) |= 0x01;
  bool noEat = false;
  EXPECT_FALSE(menu->OnTrackMouseClick(WM_LBUTTONUP, border.x, border.y, noEat));
  EXPECT_FALSE(noEat);
  EXPECT_TRUE(Alive(menu));
  EXPECT_NE(PopupMenuWndProbe::ButtonDownAtCreation(*menu) & 0x01, 0) << "the release beside the items took the mark";
  CExtPopupMenuWnd::DismissTrackedMenus();
  gui::Pump(50);
}

// Leaving the menu deselects what the pointer last lit, a bottom button of a file menu as well
// as an item; with no hover item (the keyboard chose) the selection stays.
TEST_F(MouseTest, LeavingTheMenuDeselectsTheLitItemOrButton) {
  struct Case {
    int current;
    int hover;
    int after;
  };
  const Case cases[] = {
      {1, 1, -1},
      {CExtPopupMenuWnd::kAreaBottomButton2, 0, -1},
      {CExtPopupMenuWnd::kAreaBottomButton1, 0, -1},
      {CExtPopupMenuWnd::kAreaBottomButton2, -1, CExtPopupMenuWnd::kAreaBottomButton2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.current);
    CExtPopupMenuWnd* menu = NewMenu({L"&Alpha", L"&Beta"});
    ASSERT_TRUE(Track(menu));
    menu->TakeSiteCapture();
    ASSERT_EQ(g_PopupMenuSite.InputMenu(), menu);
    PopupMenuWndProbe::CurIndex(*menu) = c.current;
    PopupMenuWndProbe::MouseIndex(*menu) = c.hover;
    RECT rc{};
    menu->GetClientRect(&rc);
    bool noEat = false;
    menu->OnTrackMouseMove(WM_MOUSEMOVE, rc.right + 150, rc.bottom + 150, noEat);
    ASSERT_TRUE(Alive(menu));
    EXPECT_EQ(menu->CurrentItemIndex(), c.after);
    CExtPopupMenuWnd::DismissTrackedMenus();
    gui::Pump(50);
  }
}

TEST_F(MouseTest, HoverOpensASubmenuAfterTheDelayAndComingBackCancelsADelayedClose) {
  CExtPopupMenuWnd* menu = NewMenu({L"&Alpha"});
  const int sub = AddSubmenu(menu, L"&More", {L"&First", L"&Second"}, 0x210);
  Fill(menu, {L"&Gamma"}, 0x220);
  CExtPopupMenuWnd* submenu = menu->ItemSubmenu(sub);
  ASSERT_TRUE(Track(menu));
  const DWORD start = ::GetTickCount();
  Play(MoveTo(Centre(ItemOnScreen(menu, sub))), 0);
  EXPECT_EQ(menu->CurrentItemIndex(), sub) << "selected at once";
  EXPECT_EQ(PopupMenuWndProbe::PendingIndex(*menu), sub);
  ASSERT_TRUE(gui::PumpUntil([&] { return Open(submenu); }, 2000));
  EXPECT_GE(::GetTickCount() - start, 280u) << "opened after the hover delay";
  gui::Pump(100);
  // On to the next item: the sub-menu's close waits; back on its item, the close is cancelled.
  Play(MoveTo(Centre(ItemOnScreen(menu, sub + 1))), 0);
  EXPECT_EQ(menu->CurrentItemIndex(), sub + 1);
  EXPECT_TRUE(Open(submenu));
  EXPECT_TRUE(PopupMenuWndProbe::StateFlags(*submenu) & CExtPopupMenuWnd::kMenuDelayedClose);
  Play(MoveTo(Centre(ItemOnScreen(menu, sub))), 500);
  EXPECT_TRUE(Open(submenu)) << "the delayed close was cancelled";
  EXPECT_FALSE(PopupMenuWndProbe::StateFlags(*submenu) & CExtPopupMenuWnd::kMenuDelayedClose);
  EXPECT_EQ(menu->CurrentItemIndex(), sub);
  // Away for good: it closes after the delay.
  Play(MoveTo(Centre(ItemOnScreen(menu, sub + 1))), 600);
  EXPECT_FALSE(Open(submenu));
  // Into the sub-menu and a click there chooses its item.
  Play(MoveTo(Centre(ItemOnScreen(menu, sub))), 0);
  ASSERT_TRUE(gui::PumpUntil([&] { return Open(submenu) && submenu->IsAnimationDone(); }, 2000));
  gui::Pump(100);
  Play(Click(Centre(ItemOnScreen(submenu, 1))));
  EXPECT_FALSE(Alive(menu));
  EXPECT_EQ(frame_->commands, std::vector<UINT>{0x211});
}

// The menu holding the input hands it to an open sub-menu (two levels down) under the pointer;
// every menu on the way up forgets its pending opening and points its hover at the item that
// owns the path, so a later move out of the tree deselects that item.
TEST_F(MouseTest, APointerOverAnOpenSubMenuHandsItTheInputAlongThePath) {
  CExtPopupMenuWnd* menu = NewMenu({L"&Alpha"});
  const int sub = AddSubmenu(menu, L"&More", {L"&First"}, 0x210);
  CExtPopupMenuWnd* submenu = menu->ItemSubmenu(sub);
  const int deeper = AddSubmenu(submenu, L"&Deeper", {L"&Last"}, 0x220);
  CExtPopupMenuWnd* innermost = submenu->ItemSubmenu(deeper);
  ASSERT_TRUE(Track(menu));
  menu->SelectItem(sub, true, true, false, false);
  ASSERT_TRUE(gui::PumpUntil([&] { return Open(submenu) && submenu->IsAnimationDone(); }, 2000));
  submenu->SelectItem(deeper, true, true, false, false);
  ASSERT_TRUE(gui::PumpUntil([&] { return Open(innermost) && innermost->IsAnimationDone(); }, 2000));
  gui::Pump(100);
  menu->TakeSiteCapture();
  ASSERT_EQ(g_PopupMenuSite.InputMenu(), menu);
  PopupMenuWndProbe::MouseIndex(*menu) = 0;
  PopupMenuWndProbe::MouseIndex(*submenu) = -1;
  PopupMenuWndProbe::PendingIndex(*menu) = 0;
  POINT p = Centre(ItemOnScreen(innermost, 0));
  menu->ScreenToClient(&p);
  bool noEat = false;
  EXPECT_TRUE(menu->OnTrackMouseMove(WM_MOUSEMOVE, p.x, p.y, noEat));
  ASSERT_TRUE(Alive(menu));
  EXPECT_EQ(g_PopupMenuSite.InputMenu(), innermost);
  EXPECT_EQ(PopupMenuWndProbe::PendingIndex(*menu), -1);
  EXPECT_EQ(PopupMenuWndProbe::MouseIndex(*menu), sub);
  EXPECT_EQ(PopupMenuWndProbe::MouseIndex(*submenu), deeper);
  EXPECT_EQ(PopupMenuWndProbe::MouseIndex(*innermost), -1);
  CExtPopupMenuWnd::DismissTrackedMenus();
  gui::Pump(50);
}

TEST_F(MouseTest, ScrollButtonsScrollByTheStepTable) {
  g_PaintManagerHolder.m_facts.monitorArea = RECT{0, 0, 1280, 300};
  auto* menu = new CExtPopupMenuWnd;
  menu->PrepareTopLevel(Owner());
  for (int i = 0; i < 30; ++i) {
    CString text;
    text.Format(L"Item %d", i);
    menu->InsertEntryEx(0x400 + i, -1, text, nullptr, nullptr, 0, nullptr);
  }
  ASSERT_TRUE(Track(menu, 0, 300, 20));
  ASSERT_TRUE(PopupMenuWndProbe::StateFlags(*menu) & CExtPopupMenuWnd::kMenuScrollMode);
  EXPECT_EQ(PopupMenuWndProbe::ScrollOffset(*menu), 0);
  // The real pointer on the scroll-down button scrolls.
  RECT down = PopupMenuWndProbe::ScrollDownRect(*menu);
  menu->ClientToScreen(&down);
  Play(MoveTo(Centre(down)), 300);
  EXPECT_LT(PopupMenuWndProbe::ScrollOffset(*menu), 0);
  Play(MoveTo(POINT{20, 20}), 100);
  const int stopped = PopupMenuWndProbe::ScrollOffset(*menu);
  gui::Pump(150);
  EXPECT_EQ(PopupMenuWndProbe::ScrollOffset(*menu), stopped) << "off the button the scrolling stops";
  // The step table, tick by tick: 5 px, growing by half every acceleration period.
  PopupMenuWndProbe::ScrollOffset(*menu) = 0;
  PopupMenuWndProbe::ScrollAcceleration() = true;
  PopupMenuWndProbe::ScrollAccelerationPeriod() = 100;  // every second tick
  ::SetCursorPos(Centre(down).x, Centre(down).y);
  ASSERT_TRUE(menu->StartAutoScroll(CExtPopupMenuWnd::kAreaScrollDown));
  menu->KillTimer(CExtPopupMenuWnd::kTimerAutoScroll);
  std::vector<int> offsets;
  for (int i = 0; i < 8; ++i) {
    menu->SendMessage(WM_TIMER, CExtPopupMenuWnd::kTimerAutoScroll);
    offsets.push_back(PopupMenuWndProbe::ScrollOffset(*menu));
  }
  PopupMenuWndProbe::ScrollAcceleration() = false;
  PopupMenuWndProbe::ScrollAccelerationPeriod() = 500;
  EXPECT_EQ(offsets, (std::vector<int>{-5, -10, -18, -26, -38, -50, -68, -86}));
  ::SetCursorPos(20, 20);
}

TEST_F(MouseTest, RestingOnTheExpandButtonExpandsAtTheThirtyFirstTick) {
  CExtPopupMenuWnd* menu = NewCommandMenu({0x301, 0x302, 0x303}, 0x303);
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(Track(menu));
  ASSERT_FALSE(menu->IsItemDisplayed(2)) << "collapsed";
  EXPECT_EQ(SoundLog::Of(L"MenuPopup", 1).size(), 1u) << "the menu has appeared";
  RECT button = PopupMenuWndProbe::ExpandButtonRect(*menu);
  ASSERT_FALSE(::IsRectEmpty(&button));
  const POINT client = Centre(button);
  POINT screen = client;
  menu->ClientToScreen(&screen);
  ::SetCursorPos(screen.x, screen.y);
  bool noEat = false;
  menu->OnTrackMouseMove(WM_MOUSEMOVE, client.x, client.y, noEat);
  menu->KillTimer(CExtPopupMenuWnd::kTimerExpandHover);
  EXPECT_EQ(PopupMenuWndProbe::ExpandHover(*menu), 1);
  for (int tick = 1; tick <= 30; ++tick) {
    menu->SendMessage(WM_TIMER, CExtPopupMenuWnd::kTimerExpandHover);
    ASSERT_FALSE(menu->IsItemDisplayed(2)) << "still collapsed at tick " << tick;
  }
  menu->SendMessage(WM_TIMER, CExtPopupMenuWnd::kTimerExpandHover);
  EXPECT_TRUE(menu->IsItemDisplayed(2)) << "the 31st tick expands";
  EXPECT_EQ(SoundLog::Of(L"MenuPopup", 2).size(), 2u) << "so has its expanded form";
  ::SetCursorPos(20, 20);
}

TEST_F(MouseTest, AMenuShownWithoutAnimationMakesNoSound) {
  CExtPopupMenuWnd* menu = NewMenu({L"&Alpha"});
  ASSERT_TRUE(Track(menu, CExtPopupMenuWnd::kTrackNoAnimation));
  gui::Pump(150);
  EXPECT_TRUE(SoundLog::Of(L"MenuPopup", 0).empty());
}

// Item tips show in grid-navigation menus, as a rectangle below the item; a plain menu's tip
// shape is none, so its items show no tip.
TEST_F(MouseTest, OnlyAGridMenuShowsItsItemsTips) {
  CExtPopupMenuWnd* plain = NewMenu({L"&Alpha", L"&Beta"});
  plain->ItemRecordAt(1)->m_sTipText = L"Beta's tip";
  ASSERT_TRUE(Track(plain));
  EXPECT_EQ(plain->TipShape(), CExtPopupMenuTipWnd::kShapeNone);
  Play(MoveTo(Centre(ItemOnScreen(plain, 1)), 80));
  // Past the tip's show delay (500 ms).
  EXPECT_FALSE(gui::PumpUntil([&] { return ::IsWindowVisible(plain->OwnTipWindow().GetSafeHwnd()) != FALSE; }, 1500))
      << "a plain menu showed an item tip";
  CExtPopupMenuWnd::DismissTrackedMenus();
  gui::Pump(50);
  ::SetCursorPos(20, 20);

  CExtPopupMenuWnd* grid = NewMenu({L"&Alpha", L"&Beta"});
  grid->ItemRecordAt(1)->m_sTipText = L"Beta's tip";
  ASSERT_TRUE(Track(grid, CExtPopupMenuWnd::kTrackToolLayout));
  EXPECT_EQ(grid->TipShape(), CExtPopupMenuTipWnd::kShapeBelow);
  Play(MoveTo(Centre(ItemOnScreen(grid, 1)), 80));
  EXPECT_TRUE(gui::PumpUntil([&] { return ::IsWindowVisible(grid->OwnTipWindow().GetSafeHwnd()) != FALSE; }, 2000));
  EXPECT_EQ(grid->OwnTipWindow().GetShape(), CExtPopupMenuTipWnd::kShapeBelow);
  ::SetCursorPos(20, 20);
}

TEST_F(MouseTest, TheOwnTipCountsAsShownOnlyForTheMenuTakingTheInput) {
  CExtPopupMenuWnd* menu = NewMenu({L"&Alpha", L"&Beta"});
  menu->ItemRecordAt(1)->m_sTipText = L"Beta's tip";
  ASSERT_TRUE(Track(menu, CExtPopupMenuWnd::kTrackToolLayout));  // a menu that shows item tips
  EXPECT_FALSE(menu->IsOwnTipShown());
  Play(MoveTo(Centre(ItemOnScreen(menu, 1)), 80));
  ASSERT_TRUE(gui::PumpUntil([&] { return ::IsWindowVisible(menu->OwnTipWindow().GetSafeHwnd()) != FALSE; }, 2000));
  EXPECT_TRUE(menu->IsOwnTipShown());
  // Visible still, but not counted: without the site's input, and for a display-only or a fading
  // (ribbon-style) menu.
  g_PopupMenuSite.SetInputMenu(nullptr);
  EXPECT_FALSE(menu->IsOwnTipShown());
  g_PopupMenuSite.SetInputMenu(menu);
  for (UINT flag : {UINT(CExtPopupMenuWnd::kTrackDisplayOnly), UINT(CExtPopupMenuWnd::kTrackFadeOut)}) {
    SCOPED_TRACE(flag);
    menu->m_dwTrackFlags |= flag;
    EXPECT_FALSE(menu->IsOwnTipShown());
    menu->m_dwTrackFlags &= ~flag;
  }
  EXPECT_TRUE(menu->IsOwnTipShown());
  Play(MoveTo(Centre(ItemOnScreen(menu, 0)), 80));
  EXPECT_TRUE(gui::PumpUntil([&] { return !menu->IsOwnTipShown(); }, 2000)) << "the tip went with the pointer";
  ::SetCursorPos(20, 20);
}

// ---- The end of tracking ----

// A window that records the closed notifications it gets.
class NotifiedWnd : public CWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == CExtPopupMenuWnd::g_nMsgNotifyMenuClosed) ids.push_back(wParam);
    return CWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<WPARAM> ids;
};

TEST_F(MouseTest, EndTrackingStoresDeliversNotifiesAndSounds) {
  NotifiedWnd second;
  ASSERT_TRUE(second.CreateEx(0, AfxRegisterWndClass(0), L"second", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  CExtCmdItem* known = g_CommandManagerHolder->NewCommand(kProfile, 0x202);
  ASSERT_NE(known, nullptr);
  struct Case {
    UINT flags;
    int item;
    UINT id;
    bool atOnce, posted;  // at once through the command manager, or posted (the pump delivers both)
  } cases[] = {
      {0, 0, 0x201, false, true},     // no command entry: WM_COMMAND posted
      {0, 1, 0x202, true, false},     // through the command manager, at once
      {0x200, 0, 0x201, false, false} // the id stored only
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    frame_->commands.clear();
    second.ids.clear();
    SoundLog::Clear();
    UINT id = 0;
    CExtPopupMenuWnd* menu = NewMenu({L"&Alpha", L"&Beta"});
    menu->m_hWndNotifyMenuClosed = second.m_hWnd;
    ASSERT_TRUE(Track(menu, c.flags, 300, 200, &id));
    // The command update disabled the item with a command entry nobody handles.
    menu->SetItemEnabled(c.item, true);
    const POINT at = Centre(ItemOnScreen(menu, c.item));
    Play({Mouse(0, at), Pause(50), Mouse(MOUSEEVENTF_LEFTDOWN, at), Pause(50), Mouse(MOUSEEVENTF_LEFTUP, at)}, 0);
    EXPECT_FALSE(Alive(menu));
    EXPECT_EQ(id, c.id);
    gui::Pump(100);
    EXPECT_EQ(frame_->commands, c.atOnce || c.posted ? std::vector<UINT>{c.id} : std::vector<UINT>{});
    // The second window hears the id, then the close.
    EXPECT_EQ(second.ids, (std::vector<WPARAM>{c.id, 0}));
    EXPECT_EQ(SoundLog::Of(L"MenuCommand", 1), std::vector<std::wstring>{L"MenuCommand"});
  }
  second.DestroyWindow();
}

// The chosen id goes to the second window of the menu it was chosen in; the root's second window
// hears only the close of the tree.
TEST_F(MouseTest, TheChosenIdGoesToTheSecondWindowOfTheChoosingMenu) {
  NotifiedWnd rootSecond, subSecond;
  for (NotifiedWnd* w : {&rootSecond, &subSecond})
    ASSERT_TRUE(w->CreateEx(0, AfxRegisterWndClass(0), L"second", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
  frame_->commands.clear();
  UINT id = 0;
  CExtPopupMenuWnd* root = NewMenu({L"&Alpha"});
  const int more = AddSubmenu(root, L"&More", {L"&First", L"&Second"}, 0x210);
  root->m_hWndNotifyMenuClosed = rootSecond.m_hWnd;
  ASSERT_TRUE(Track(root, 0, 300, 200, &id));
  Play(Keys({VK_DOWN, VK_DOWN, VK_RIGHT}), 200);
  CExtPopupMenuWnd* sub = root->ItemSubmenu(more);
  ASSERT_TRUE(Open(sub));
  sub->m_hWndNotifyMenuClosed = subSecond.m_hWnd;
  Play(Click(Centre(ItemOnScreen(sub, 1))), 100);
  EXPECT_FALSE(Alive(root));
  EXPECT_EQ(id, 0x211u);
  gui::Pump(100);
  EXPECT_EQ(frame_->commands, std::vector<UINT>{0x211});
  EXPECT_EQ(subSecond.ids, std::vector<WPARAM>{0x211});
  EXPECT_EQ(rootSecond.ids, std::vector<WPARAM>{0});
  rootSecond.DestroyWindow();
  subSecond.DestroyWindow();
}

// A sub-menu opened from a menu tracked with 0x200 takes the flag along: a command chosen there
// is only stored for the caller as well.
TEST_F(MouseTest, ASubMenuOfAStoreOnlyMenuOnlyStoresItsCommand) {
  frame_->commands.clear();
  UINT id = 0;
  CExtPopupMenuWnd* root = NewMenu({L"&Alpha"});
  const int more = AddSubmenu(root, L"&More", {L"&First", L"&Second"}, 0x210);
  ASSERT_TRUE(Track(root, CExtPopupMenuWnd::kTrackNoDelivery, 300, 200, &id));
  Play(Keys({VK_DOWN, VK_DOWN, VK_RIGHT}), 200);
  CExtPopupMenuWnd* sub = root->ItemSubmenu(more);
  ASSERT_TRUE(Open(sub));
  EXPECT_NE(sub->GetTrackFlags() & CExtPopupMenuWnd::kTrackNoDelivery, 0u);
  Play(Click(Centre(ItemOnScreen(sub, 1))), 100);
  EXPECT_FALSE(Alive(root));
  EXPECT_EQ(id, 0x211u);
  EXPECT_TRUE(frame_->commands.empty());
}

// A menu that notes whether its shadow window is still there when it ends its tracking.
class ShadowAtEndMenu : public CExtPopupMenuWnd {
 public:
  explicit ShadowAtEndMenu(int* shadowAtEnd) : shadowAtEnd_(shadowAtEnd) {}
  void EndTracking(UINT commandId, HWND target) override {
    if (*shadowAtEnd_ < 0) *shadowAtEnd_ = ::IsWindow(m_shadowWindow.GetSafeHwnd()) ? 1 : 0;
    CExtPopupMenuWnd::EndTracking(commandId, target);
  }
  int* shadowAtEnd_;
};

// A chosen item takes the menu's shadow window away before the tracking ends unless the menu
// fades out, whether or not the menu still asks for a shadow window: a fading menu's shadow goes
// with its fade.
TEST_F(MouseTest, AChosenItemTakesTheShadowWindowAlongUnlessTheMenuFadesOut) {
  g_PaintManagerHolder.m_facts.layeredAlpha = true;  // shadow windows where the platform has them
  g_PaintManagerHolder.m_layeredWindowsUsable = true;
  struct Case {
    const char* name;
    UINT flags;
    bool noShadowWindowAsked;  // the menu stops asking for its shadow window once shown
    bool kept;
  } const cases[] = {
      {"not fading", 0, false, false},
      {"fading", CExtPopupMenuWnd::kTrackFadeOut, false, true},
      {"fading, no shadow window asked for", CExtPopupMenuWnd::kTrackFadeOut, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frame_->commands.clear();
    int shadowAtEnd = -1;
    CExtPopupMenuWnd* menu = NewMenu({L"&Alpha", L"&Beta"}, 0x201, new ShadowAtEndMenu(&shadowAtEnd));
    ASSERT_TRUE(Track(menu, c.flags, 300, 200));
    ASSERT_TRUE(gui::PumpUntil([&] { return ::IsWindow(menu->m_shadowWindow.GetSafeHwnd()) != FALSE; }, 2000));
    ASSERT_EQ(menu->IsFadeOutOn(), c.flags != 0);
    if (c.noShadowWindowAsked) menu->m_dwTrackFlags |= CExtPopupMenuWnd::kTrackNoShadowWindow;
    ASSERT_EQ(menu->UsesShadowWindow(), !c.noShadowWindowAsked);
    Play(Click(Centre(ItemOnScreen(menu, 0))), 0);
    EXPECT_EQ(shadowAtEnd, c.kept ? 1 : 0);
    EXPECT_TRUE(gui::PumpUntil([&] { return !Alive(menu); }, 3000));
    EXPECT_EQ(frame_->commands, std::vector<UINT>{0x201});
    gui::Pump(50);
  }
}

// ---- The fade-out ----

std::vector<std::wstring>& Destroyed() {
  static std::vector<std::wstring> destroyed;
  return destroyed;
}

class NamedMenu : public CExtPopupMenuWnd {
 public:
  explicit NamedMenu(const wchar_t* name = L"") : name_(name) {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_DESTROY) Destroyed().push_back(name_);
    return CExtPopupMenuWnd::WindowProc(message, wParam, lParam);
  }
  std::wstring name_;
};

TEST_F(MouseTest, FadingOutLowersTheAlphaInStepsThenDestroysInnermostFirst) {
  g_PaintManagerHolder.m_layeredWindowsUsable = true;
  Destroyed().clear();
  auto* root = new NamedMenu(L"root");
  NewMenu({L"&Alpha"}, 0x201, root);
  auto* sub = new NamedMenu(L"sub");
  Fill(sub, {L"&First", L"&Second"}, 0x210);
  ASSERT_TRUE(root->InsertSubmenuObject(sub, -1, L"&More", nullptr));
  ASSERT_TRUE(Track(root, 0x100000));
  ASSERT_TRUE(root->IsFadeOutOn());
  Play(Keys({VK_DOWN, VK_DOWN, VK_RIGHT}), 200);
  ASSERT_TRUE(Open(sub));
  ASSERT_EQ(g_PopupMenuSite.InputMenu(), sub);
  gui::Pump(100);
  // The fade's ticks are driven here: its timer is too slow to fire meanwhile.
  PopupMenuWndProbe::FadeInterval(*sub) = 60000;
  bool noEat = false;
  sub->OnTrackKeyDown(VK_MENU, 1, 0, noEat);  // Alt: EndTracking (0)
  ASSERT_TRUE(Alive(root));
  ASSERT_TRUE(g_PopupMenuSite.IsFadingMenu(root));
  HWND windows[] = {sub->GetSafeHwnd(), root->GetSafeHwnd()};
  std::vector<int> alphas[2];
  for (int step = 0; step < 8; ++step) {
    ::SendMessageW(windows[0], WM_TIMER, CExtPopupMenuWnd::kTimerFade, 0);
    for (int w = 0; w < 2; ++w) {
      BYTE alpha = 0;
      DWORD flags = 0;
      ASSERT_TRUE(::GetLayeredWindowAttributes(windows[w], nullptr, &alpha, &flags)) << step;
      alphas[w].push_back(alpha);
      EXPECT_TRUE(::GetWindowLongPtrW(windows[w], GWL_EXSTYLE) & WS_EX_TRANSPARENT);
      EXPECT_FALSE(::IsWindowEnabled(windows[w]));
    }
  }
  const std::vector<int> expected{223, 191, 159, 128, 96, 64, 32, 0};
  EXPECT_EQ(alphas[0], expected);
  EXPECT_EQ(alphas[1], expected);
  EXPECT_TRUE(Destroyed().empty());
  ::SendMessageW(windows[0], WM_TIMER, CExtPopupMenuWnd::kTimerFade, 0);
  EXPECT_EQ(Destroyed(), (std::vector<std::wstring>{L"sub", L"root"}));
  EXPECT_FALSE(::IsWindow(windows[0]));
  EXPECT_FALSE(::IsWindow(windows[1]));
  // The faded root left the site's list and was deleted; the tree is closed.
  EXPECT_FALSE(Alive(root));
  EXPECT_FALSE(g_PopupMenuSite.IsFadingMenu(root));
  EXPECT_TRUE(g_PopupMenuSite.IsEmpty());
  EXPECT_FALSE(PopupMenuSiteProbe::HooksSet(g_PopupMenuSite));
}

// ---- Resizing ----

TEST_F(MouseTest, DraggingTheStripResizesClampedAndAKeyEndsIt) {
  struct Case {
    UINT flags;
    POINT by;        // how far the pointer goes
    bool key;        // a key in the middle of the drag
  } cases[] = {
      {0x4000000, {-600, -600}, false},   // clamped at 10 x 10
      {0xC000000, {80, 60}, false},       // vertical only: the width stays
      {0x4000000, {40, 30}, true},        // a key ends the loop: later moves change nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.flags << " " << c.key);
    CExtPopupMenuWnd* menu = NewMenu({L"&Alpha", L"&Beta", L"&Gamma"});
    ASSERT_TRUE(Track(menu, c.flags, 300, 200));
    RECT before{};
    menu->GetWindowRect(&before);
    // The strip's grip (or the strip) at the bottom right of the body.
    RECT area = menu->m_rcMenuArea;
    menu->ClientToScreen(&area);
    const POINT grip{area.right - 6, area.bottom - 5};
    const LRESULT hit = menu->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(grip.x, grip.y));
    ASSERT_EQ(hit, (c.flags & 0x8000000) ? HTBOTTOM : HTBOTTOMRIGHT);
    const POINT half{grip.x + c.by.x / 2, grip.y + c.by.y / 2};
    const POINT end{grip.x + c.by.x, grip.y + c.by.y};
    std::vector<input_test::Step> steps{Mouse(0, grip), Pause(60), Mouse(MOUSEEVENTF_LEFTDOWN, grip), Pause(150),
                                        Mouse(0, half), Pause(100)};
    if (c.key) {
      steps.push_back(input_test::KeyDown(VK_SHIFT));
      steps.push_back(Pause(60));
      steps.push_back(input_test::KeyUp(VK_SHIFT));
      steps.push_back(Pause(100));
    }
    steps.push_back(Mouse(0, end));
    steps.push_back(Pause(100));
    steps.push_back(Mouse(MOUSEEVENTF_LEFTUP, end));
    steps.push_back(Pause(100));
    Play(steps, 200);
    ASSERT_TRUE(Alive(menu));
    EXPECT_FALSE(menu->IsResizing());
    RECT after{};
    menu->GetWindowRect(&after);
    const int w0 = before.right - before.left, h0 = before.bottom - before.top;
    const int w = after.right - after.left, h = after.bottom - after.top;
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    if (c.by.x < 0) {
      EXPECT_EQ(w, 10);
      EXPECT_EQ(h, 10);
    } else if (c.flags & 0x8000000) {
      EXPECT_EQ(w, w0);
      EXPECT_EQ(h, h0 + c.by.y);
    } else {
      EXPECT_EQ(w, w0 + c.by.x / 2) << "the size at the key";
      EXPECT_EQ(h, h0 + c.by.y / 2);
    }
    CExtPopupMenuWnd::DismissTrackedMenus();
  }
}

// Only a left press starts a resize: a right click on the grip leaves no resize loop behind that
// would make the menu follow the pointer with no button held.
TEST_F(MouseTest, ARightClickOnTheGripStartsNoResize) {
  CExtPopupMenuWnd* menu = NewMenu({L"&Alpha", L"&Beta", L"&Gamma"});
  ASSERT_TRUE(Track(menu, 0x4000000, 300, 200));
  RECT before{};
  menu->GetWindowRect(&before);
  RECT area = menu->m_rcMenuArea;
  menu->ClientToScreen(&area);
  const POINT grip{area.right - 6, area.bottom - 5};
  ASSERT_EQ(menu->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(grip.x, grip.y)), HTBOTTOMRIGHT);
  const POINT away{grip.x + 40, grip.y + 30};
  Play({Mouse(0, grip), Pause(60), Mouse(MOUSEEVENTF_RIGHTDOWN, grip), Pause(60), Mouse(MOUSEEVENTF_RIGHTUP, grip),
        Pause(150), Mouse(0, away), Pause(150)},
       200);
  ASSERT_TRUE(Alive(menu));
  EXPECT_FALSE(menu->IsResizing());
  RECT after{};
  menu->GetWindowRect(&after);
  EXPECT_EQ(after.right - after.left, before.right - before.left);
  EXPECT_EQ(after.bottom - after.top, before.bottom - before.top);
  if (menu->IsResizing()) ::PostMessageW(menu->m_hWnd, WM_CANCELMODE, 0, 0);
  CExtPopupMenuWnd::DismissTrackedMenus();
}

// The resize loop entered with its input already queued. A release queued behind a move ends it
// without waiting for further input; a quit it meets is left for the thread's own loop; a menu
// that asks for no layered shadow gets none at its new size. A thread timer wakes a loop that
// waits wrongly, and tells that it had to.
TEST_F(MouseTest, TheResizeLoopTakesWhatIsQueuedAndLeavesAQuitToTheThread) {
  g_PaintManagerHolder.m_facts.layeredAlpha = true;  // shadow windows where the platform has them
  struct Case {
    const char* name;
    UINT flags;
    bool quit;
  } cases[] = {
      {"a move and its release", 0x4000000, false},
      {"without a layered shadow", 0x4000000 | CExtPopupMenuWnd::kTrackNoShadowWindow, false},
      {"a quit", 0x4000000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CExtPopupMenuWnd* menu = NewMenu({L"&Alpha", L"&Beta", L"&Gamma"});
    ASSERT_TRUE(Track(menu, c.flags, 300, 200));
    const bool hadShadow = menu->m_shadowWindow.GetSafeHwnd() != nullptr;
    RECT before{};
    menu->GetWindowRect(&before);
    const POINT start{before.right - 4, before.bottom - 4};
    ::SetCursorPos(start.x + 20, start.y + 10);  // where the queued move finds the pointer
    gui::Pump(100);
    const UINT_PTR watchdog = ::SetTimer(nullptr, 0, 3000, nullptr);
    if (c.quit) {
      ::PostQuitMessage(0);
    } else {
      ::PostMessageW(menu->m_hWnd, WM_MOUSEMOVE, 0, 0);
      ::PostMessageW(menu->m_hWnd, WM_LBUTTONUP, 0, 0);
    }
    menu->SendMessage(PopupMenuWndProbe::kMsgStartResize, 0, MAKELPARAM(start.x, start.y));
    MSG m{};
    const bool quitLeft = ::PeekMessageW(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
    bool woken = false;
    while (::PeekMessageW(&m, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE))
      if (m.hwnd == nullptr && m.wParam == watchdog) woken = true;
    ::KillTimer(nullptr, watchdog);
    EXPECT_FALSE(woken) << "the loop waited for input although its messages were queued";
    EXPECT_EQ(quitLeft, c.quit);
    ASSERT_TRUE(Alive(menu));
    EXPECT_FALSE(menu->IsResizing());
    if (!c.quit) {
      RECT after{};
      menu->GetWindowRect(&after);
      EXPECT_EQ(after.right - after.left, before.right - before.left + 20);
      EXPECT_EQ(after.bottom - after.top, before.bottom - before.top + 10);
      EXPECT_EQ(menu->m_shadowWindow.GetSafeHwnd() != nullptr, hadShadow) << "the shadow window follows the menu's own";
    }
    CExtPopupMenuWnd::DismissTrackedMenus();
    gui::Pump(50);
  }
  g_PaintManagerHolder.m_facts.layeredAlpha.reset();
}

}  // namespace
