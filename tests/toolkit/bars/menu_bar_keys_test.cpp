// The menu bar driven by real keys and mouse on a frame with the program's menu: Alt alone and
// keyboard mode, keypad codes and AltGr, F10, mnemonics (the bar's and another tool bar's), the
// arrows between open menus and the frame's themed system menu, hover switching and clicks on
// an open title; captures of the bar with a title open, in keyboard mode and with the system
// menu.
#include <gtest/gtest.h>

#include <cstdlib>

#include "menu_bar_support.h"
#include "popup_menu_support.h"
#include "toolkit/bars/popup_menu_item.h"

popup_test::TestApp g_menuBarTestApp;

namespace {

using namespace menubar_test;
using MenuBarKeys = MenuBarFixture;

void SaveFrameCapture(CWnd* frame, const wchar_t* name) {
  CRect area;
  frame->GetWindowRect(&area);
  area.bottom += 200;
  area.right += 60;
  EXPECT_FALSE(gui::SaveCapture(gui::CaptureScreenRect(area), name).empty());
}

TEST_F(MenuBarKeys, AltAloneMarksTheFirstTitleAndEscapeLeaves) {
  Play(Keys({VK_MENU}));
  EXPECT_TRUE(bar->IsKeyboardMode());
  EXPECT_EQ(bar->GetHotIndex(), 0);
  EXPECT_TRUE(bar->GetButton(0)->IsPressed());
  EXPECT_EQ(OpenTitle(), -1) << "no menu opens";
  SaveFrameCapture(frame, L"menu_bar_keyboard_mode");

  Play(Keys({VK_RIGHT, VK_MENU}));
  EXPECT_TRUE(bar->IsKeyboardMode()) << "a second Alt keeps keyboard mode";
  EXPECT_EQ(bar->GetHotIndex(), 0) << "and marks the first title again";

  Play(Keys({VK_ESCAPE}));
  EXPECT_FALSE(bar->IsKeyboardMode());
  EXPECT_FALSE(bar->GetButton(0)->IsPressed());
  EXPECT_TRUE(frame->commands.empty());
}

// The title drawn as selected is the one unmarked when keyboard mode ends, even when the
// selection was cleared from outside in the meantime: no title stays pressed.
TEST_F(MenuBarKeys, LeavingKeyboardModeUnmarksTheShownTitleWhateverTheHotIndex) {
  Play(Keys({VK_MENU}));
  ASSERT_TRUE(bar->IsKeyboardMode());
  ASSERT_TRUE(bar->GetButton(0)->IsPressed());
  bar->SetHotIndex(-1);
  bar->LeaveKeyboardMode(true);
  EXPECT_FALSE(bar->IsKeyboardMode());
  EXPECT_FALSE(bar->GetButton(0)->IsPressed());
  EXPECT_EQ(bar->GetHotIndex(), -1);
}

// The program's loop hands the frame the keys of every top-level window of the thread: an Alt
// released while such a window of no relation to the frame is in front is taken and does nothing;
// one that the frame owns counts as the frame's.
TEST_F(MenuBarKeys, AltReleasedWhileAnotherWindowIsInFrontIsTakenWithoutEffect) {
  CWinThread* thread = AfxGetThread();
  ASSERT_NE(thread, nullptr);
  struct MainWindow {
    CWinThread* thread;
    CWnd* former;
    ~MainWindow() { thread->m_pMainWnd = former; }
  } const main{thread, thread->m_pMainWnd};
  thread->m_pMainWnd = frame;
  CFrameWnd* other = new CFrameWnd;  // deletes itself when its window is destroyed
  ASSERT_TRUE(other->Create(nullptr, L"In front", WS_OVERLAPPEDWINDOW, CRect(700, 80, 980, 300)));
  struct Closer {
    CFrameWnd* window;
    ~Closer() { window->DestroyWindow(); }
  } const closer{other};
  other->ShowWindow(SW_SHOW);
  ::SetForegroundWindow(other->m_hWnd);
  ::SetFocus(other->m_hWnd);
  ASSERT_TRUE(gui::PumpUntil([&] { return ::GetForegroundWindow() == other->m_hWnd; }, 2000));

  menubar_test::Play(frame, Keys({VK_MENU}), 150, true);
  EXPECT_TRUE(frame->Seen(WM_SYSKEYUP, VK_MENU) || frame->Seen(WM_KEYUP, VK_MENU)) << "the frame saw the release";
  EXPECT_TRUE(frame->Consumed(WM_SYSKEYUP, VK_MENU) || frame->Consumed(WM_KEYUP, VK_MENU));
  EXPECT_FALSE(bar->IsKeyboardMode());
  EXPECT_FALSE(bar->GetButton(0)->IsPressed());
  EXPECT_EQ(OpenTitle(), -1);

  // A window that the frame owns in front: the same keys mark the first title.
  CWnd owned;
  ASSERT_TRUE(owned.CreateEx(0, AfxRegisterWndClass(0), L"Owned", WS_POPUP | WS_CAPTION | WS_VISIBLE,
                             CRect(700, 320, 900, 420), frame, 0));
  ::SetForegroundWindow(owned.m_hWnd);
  ::SetFocus(owned.m_hWnd);
  ASSERT_TRUE(gui::PumpUntil([&] { return ::GetForegroundWindow() == owned.m_hWnd; }, 2000));
  menubar_test::Play(frame, Keys({VK_MENU}), 150, true);
  EXPECT_TRUE(bar->IsKeyboardMode());
  EXPECT_EQ(bar->GetHotIndex(), 0);
  owned.DestroyWindow();
}

TEST_F(MenuBarKeys, ArrowsAndTabMoveOverTheTitlesWrapping) {
  Play(Keys({VK_MENU}));
  ASSERT_TRUE(bar->IsKeyboardMode());
  struct Move {
    std::vector<Step> keys;
    int hot;
  } moves[] = {
      {Keys({VK_RIGHT}), 1}, {Keys({VK_TAB}), 2}, {Keys({VK_RIGHT}), 3}, {Keys({VK_RIGHT}), 0},  // wraps
      {Keys({VK_LEFT}), 3},  {Chord(VK_SHIFT, VK_TAB), 2},
  };
  int n = 0;
  for (auto& m : moves) {
    SCOPED_TRACE(n++);
    Play(m.keys);
    EXPECT_TRUE(bar->IsKeyboardMode());
    EXPECT_EQ(bar->GetHotIndex(), m.hot);
    for (int i = 0; i < bar->GetButtonsCount(); ++i) EXPECT_EQ(bar->GetButton(i)->IsPressed(), i == m.hot) << i;
  }
}

TEST_F(MenuBarKeys, EnterUpDownAndF4OpenTheHotTitle) {
  const WORD keys[] = {VK_RETURN, VK_DOWN, VK_UP, VK_F4};
  for (WORD key : keys) {
    SCOPED_TRACE(key);
    Play(Keys({VK_MENU, VK_RIGHT}));
    ASSERT_EQ(bar->GetHotIndex(), 1);
    Play(Keys({key}));
    EXPECT_TRUE(WaitOpen(1));
    EXPECT_FALSE(bar->IsKeyboardMode());
    CExtToolControlBar::CloseAllButtonMenus();
    CExtPopupMenuWnd::DismissTrackedMenus();
    gui::Pump(100);
  }
}

TEST_F(MenuBarKeys, AClickOrAnActivationChangeLeavesKeyboardMode) {
  Play(Keys({VK_MENU}));
  ASSERT_TRUE(bar->IsKeyboardMode());
  CRect client;
  frame->GetClientRect(&client);
  frame->ClientToScreen(&client);
  Play(Click(POINT{client.CenterPoint().x, client.bottom - 20}));
  EXPECT_FALSE(bar->IsKeyboardMode());

  Play(Keys({VK_MENU}));
  ASSERT_TRUE(bar->IsKeyboardMode());
  frame->SendMessage(WM_ACTIVATEAPP, FALSE, 0);
  EXPECT_FALSE(bar->IsKeyboardMode());
}

TEST_F(MenuBarKeys, AltAfterAnotherKeyOrAKeypadCodeDoesNothing) {
  // Alt+Q matches no title: the release that follows does nothing.
  Play(Join({{Down(VK_MENU), Down('Q'), Up('Q'), Up(VK_MENU)}}));
  EXPECT_FALSE(bar->IsKeyboardMode());
  EXPECT_TRUE(MenuControlBarProbe::AltUsed());
  // Alt held over a keypad code never activates the bar.
  Play(Join({{Down(VK_MENU), Down(VK_NUMPAD1), Up(VK_NUMPAD1), Down(VK_NUMPAD2), Up(VK_NUMPAD2), Up(VK_MENU)}}));
  EXPECT_FALSE(bar->IsKeyboardMode());
  EXPECT_EQ(OpenTitle(), -1);
  // A lone Alt still works afterwards.
  Play(Keys({VK_MENU}));
  EXPECT_TRUE(bar->IsKeyboardMode());
}

TEST_F(MenuBarKeys, AltGrTypedIntoAnEditIsNotConsumed) {
  CEdit edit;
  ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 60, 200, 84), frame, 0x501));
  edit.SetFocus();
  gui::Pump(50);
  Play(Join({{Down(VK_RMENU), Down('Q'), Up('Q'), Up(VK_RMENU)}}));
  ASSERT_TRUE(frame->Seen(WM_SYSKEYDOWN, 'Q') || frame->Seen(WM_KEYDOWN, 'Q'));
  EXPECT_FALSE(frame->Consumed(WM_SYSKEYDOWN, 'Q'));
  EXPECT_FALSE(frame->Consumed(WM_KEYDOWN, 'Q'));
  EXPECT_EQ(OpenTitle(), -1);
  edit.DestroyWindow();
}

TEST_F(MenuBarKeys, F10PassesOutsideKeyboardModeAndIsSwallowedInIt) {
  // Passed on, F10 reaches the system's own menu mode: Escape ends it.
  Play(Keys({VK_F10, VK_ESCAPE}));
  ASSERT_TRUE(frame->Seen(WM_SYSKEYDOWN, VK_F10));
  EXPECT_FALSE(frame->Consumed(WM_SYSKEYDOWN, VK_F10));
  EXPECT_FALSE(bar->IsKeyboardMode()) << "the bar stays out of keyboard mode";
  Play(Keys({VK_MENU}));
  ASSERT_TRUE(bar->IsKeyboardMode());
  frame->keys.clear();
  Play(Keys({VK_F10}));
  EXPECT_TRUE(frame->Consumed(WM_SYSKEYDOWN, VK_F10));
  EXPECT_TRUE(bar->IsKeyboardMode());
}

TEST_F(MenuBarKeys, AltLetterOpensThatTitle) {
  // Every command basic, so that the menu shows whole.
  const UINT ids[] = {ID_HAND_VS_HAND, ID_FLOP_OUTS_COUNTER, ID_EQUITY_GRAPH};
  for (UINT id : ids) g_CommandManagerHolder->FindCommand(kProfile, id)->SetBasic(true);
  Play(Chord(VK_MENU, 'T'));
  ASSERT_TRUE(WaitOpen(2));
  gui::PumpUntil([] { return OpenMenu()->IsAnimationDone() && g_PopupMenuSite.AnimatingMenu() == nullptr; }, 2000);
  gui::Pump(200);
  SaveFrameCapture(frame, L"menu_bar_title_open");
  EXPECT_FALSE(bar->IsKeyboardMode());
  // The open title is drawn joined to its menu, over the menu's window: no pixel left unpainted.
  CRect title = bar->GetButton(2)->GetRect();
  bar->ClientToScreen(&title);
  title.DeflateRect(2, 2);
  const gui::Image shot = gui::CaptureScreenRect(title);
  int black = 0;
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x) black += (shot.At(x, y) & 0xFFFFFF) == 0;
  EXPECT_LT(black, shot.width * shot.height / 4) << "the open title is left unpainted";
}

TEST_F(MenuBarKeys, AMnemonicOnlyAnotherToolBarHasRunsItsButton) {
  const UINT id = 0x8123;
  CExtCmdItem item(id);
  item.m_strMenuText = L"&Zoom";
  item.m_strToolBarText = L"&Zoom";
  ASSERT_TRUE(g_CommandManagerHolder->PutCommandInProfile(kProfile, item, true, nullptr));
  auto* tools = new CExtToolControlBar;
  ASSERT_TRUE(tools->Create(L"Tools", frame, 0xE851, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_SIZE_DYNAMIC));
  tools->EnableDocking(CBRS_ALIGN_ANY);
  frame->DockControlBar(tools, AFX_IDW_DOCKBAR_TOP);
  ASSERT_TRUE(tools->SetButtons(&id, 1));
  frame->RecalcLayout();
  gui::Pump(50);
  Play(Chord(VK_MENU, 'Z'));
  EXPECT_EQ(frame->commands, std::vector<UINT>{id});
  EXPECT_EQ(OpenTitle(), -1);
  tools->DestroyWindow();
  delete tools;
}

TEST_F(MenuBarKeys, ArrowsInAnOpenMenuMoveOverTheTitlesAndOnToTheSystemMenu) {
  Play(Chord(VK_MENU, 'F'));
  ASSERT_TRUE(WaitOpen(0));
  Play(Keys({VK_RIGHT}));
  EXPECT_TRUE(WaitOpen(1));
  Play(Keys({VK_LEFT}));
  EXPECT_TRUE(WaitOpen(0));
  Play(Keys({VK_LEFT}));
  // Left of the first title: the frame's system menu, prepared by the frame first.
  ASSERT_TRUE(gui::PumpUntil([&] { return frame->prepared == 1 && OpenMenu() != nullptr && OpenTitle() == -1; }, 2000))
      << OpenMenu() << " " << frame->prepared << " " << OpenTitle();
  EXPECT_EQ(frame->prepared, 1);
  EXPECT_EQ(frame->preparedFor, frame);
  EXPECT_GE(OpenMenu()->FindItemByCommand(SC_CLOSE, -1), 0);
  SaveFrameCapture(frame, L"menu_bar_system_menu");
  Play(Keys({VK_RIGHT}));
  EXPECT_TRUE(WaitOpen(0)) << "from the system menu Right comes back to the first title";
  Play(Keys({VK_LEFT, VK_LEFT, VK_LEFT, VK_LEFT}));
  // The system menu, then the last title and on to the left.
  EXPECT_TRUE(WaitOpen(1)) << OpenTitle();
}

TEST_F(MenuBarKeys, AltSpaceOpensTheFramesSystemMenuThemed) {
  Play(Chord(VK_MENU, VK_SPACE));
  ASSERT_TRUE(gui::PumpUntil([&] { return OpenMenu() != nullptr; }, 2000));
  EXPECT_EQ(frame->prepared, 1);
  EXPECT_EQ(OpenTitle(), -1) << "the bar's own system menu, no title's";
  EXPECT_TRUE(frame->Consumed(WM_SYSKEYDOWN, VK_SPACE));
  EXPECT_GE(OpenMenu()->FindItemByCommand(SC_MOVE, -1), 0);
  Play(Keys({VK_ESCAPE}));
  EXPECT_TRUE(gui::PumpUntil([] { return OpenMenu() == nullptr; }, 2000));
}

TEST_F(MenuBarKeys, ARightClickOnTheCaptionOpensTheThemedSystemMenuAtTheCursor) {
  CRect window;
  frame->GetWindowRect(&window);
  const POINT at{window.left + 200, window.top + 10};
  ::SetCursorPos(at.x, at.y);
  const LRESULT result = frame->SendMessage(WM_NCRBUTTONUP, HTCAPTION, MAKELPARAM(at.x, at.y));
  EXPECT_EQ(result, 0);
  ASSERT_TRUE(gui::PumpUntil([] { return OpenMenu() != nullptr; }, 2000));
  EXPECT_EQ(frame->prepared, 1);
  EXPECT_EQ(OpenTitle(), -1) << "the bar's own system menu, no title's";
  CRect shown;
  OpenMenu()->GetWindowRect(&shown);
  EXPECT_LE(std::abs(shown.left - at.x), 8) << "the menu opens at the cursor";
  // A press on the system icon is taken, so the system's own menu never opens.
  CExtPopupMenuWnd::DismissTrackedMenus();
  gui::Pump(100);
  EXPECT_EQ(frame->SendMessage(WM_NCLBUTTONDOWN, HTSYSMENU, MAKELPARAM(window.left + 8, window.top + 8)), 0);
}

TEST_F(MenuBarKeys, HoveringAnotherTitleSwitchesMenus) {
  Play(Chord(VK_MENU, 'F'));
  ASSERT_TRUE(WaitOpen(0));
  EXPECT_TRUE(bar->GetButton(0)->IsPressed());
  POINT to = TitleAt(1);
  Play(Join({MoveTo(POINT{to.x - 6, to.y}), MoveTo(to)}));
  EXPECT_TRUE(WaitOpen(1));
  EXPECT_FALSE(bar->GetButton(0)->IsPressed());
  to = TitleAt(3);
  Play(Join({MoveTo(POINT{to.x - 6, to.y}), MoveTo(to)}));
  EXPECT_TRUE(WaitOpen(3));
}

TEST_F(MenuBarKeys, MouseInKeyboardModeMovesTheMarkOverTitlesAndLeavesOffThem) {
  Play(Keys({VK_MENU}));
  ASSERT_TRUE(bar->IsKeyboardMode());
  Play(MoveTo(TitleAt(3)));
  EXPECT_TRUE(bar->IsKeyboardMode());
  EXPECT_EQ(bar->GetHotIndex(), 3);
  EXPECT_EQ(OpenTitle(), -1);

  // Past the last title, on the bar's free end: no title is under the cursor any more.
  const int last = bar->GetButtonsCount() - 1;
  CRect end(bar->GetButton(last)->GetRect());
  CRect client;
  bar->GetClientRect(&client);
  POINT empty{(end.right + client.right) / 2, end.CenterPoint().y};
  ASSERT_LT(end.right, empty.x);
  ASSERT_EQ(bar->HitTestButton(empty), -1);
  bar->ClientToScreen(&empty);
  Play(MoveTo(empty));
  EXPECT_TRUE(gui::PumpUntil([&] { return !bar->IsKeyboardMode(); }, 1000)) << "the mark stayed";
  EXPECT_EQ(bar->GetHotIndex(), -1);
  EXPECT_FALSE(bar->GetButton(3)->IsPressed());
  EXPECT_EQ(OpenTitle(), -1);
  CRect away;
  frame->GetClientRect(&away);
  frame->ClientToScreen(&away);
  Play(MoveTo(POINT{away.CenterPoint().x, away.bottom - 20}));
}

}  // namespace

namespace {

// A click on a title opens its menu, which stays open after the click's release although the
// menu drawn joined to its title covers it; a second click on the open title keeps it open.
// Repeated, since whether the release arrives before or after the menu shows varies.
TEST_F(MenuBarKeys, AClickOnATitleOpensItsMenuAndASecondClickKeepsIt) {
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    const POINT at = TitleAt(1);
    Play(Click(at));
    ASSERT_TRUE(WaitOpen(1));
    CExtPopupMenuWnd* shown = g_PopupMenuSite.RootMenu();
    gui::Pump(150);
    EXPECT_EQ(OpenTitle(), 1) << "the click's release closed the menu";
    Play({Mouse(MOUSEEVENTF_LEFTDOWN, at), Mouse(MOUSEEVENTF_LEFTUP, at)});
    gui::Pump(150);
    EXPECT_EQ(OpenTitle(), 1) << "the second click closed the menu";
    EXPECT_EQ(g_PopupMenuSite.RootMenu(), shown) << "the second click opened it again";
    Play(Keys({VK_ESCAPE}));
    EXPECT_TRUE(gui::PumpUntil([&] { return OpenTitle() == -1; }, 2000));
    Play(Keys({VK_ESCAPE}));  // out of keyboard mode as well
    gui::Pump(100);
  }
}

}  // namespace
