// The colour menu driven by real mouse moves, clicks and keys: live previews while the pointer
// or the keyboard moves, the final colour (or the custom and default codes) left in the tracking
// caller's variable and posted without a command, the initial colour marked, Enter on nothing,
// Escape in a sub-menu and Alt; and the tool bar's colour button end to end.
#include <gtest/gtest.h>

#include "popup_color_menu_support.h"
#include "popup_input_support.h"
#include "string_resources_support.h"
#include "tool_bar_support.h"
#include "toolkit/bars/bar_color_button.h"
#include "toolkit/bars/popup_color_menu_wnd_probe.h"
#include "toolkit/bars/popup_menu_wnd_probe.h"

namespace {

using color_test::Receiver;
using input_test::Centre;
using input_test::Click;
using input_test::Keys;
using input_test::MoveTo;
using input_test::Play;
using Menu = CExtPopupColorMenuWnd;
using MenuProbe = CExtPopupColorMenuWndProbe;

// The menus get this value as their cookie, and it must come back as the lParam of their
// notifications. ExpectCookies compares the recorded notes with it.
constexpr LPARAM kCookie = 77;
// An initial colour that matches no cell, so a menu opened with it has nothing hot and nothing
// marked. As a preview value it also shows that the menu went back to the initial colour.
constexpr COLORREF kOffGrid = RGB(1, 2, 3);
// Differs from the code the default button leaves in the tracking caller's variable, so a test can
// tell the colour itself from the code.
constexpr COLORREF kDefault = RGB(9, 8, 7);
constexpr COLORREF kBlue = RGB(0, 0, 255), kRed = RGB(255, 0, 0), kBlueGrey = RGB(123, 123, 192);

// Takes the rectangle by value, so the caller's client rectangle stays as it was. The window must
// already exist, because the played mouse steps need its real screen position.
RECT OnScreen(CWnd* window, RECT rc) {
  window->ClientToScreen(&rc);
  return rc;
}

// Runs one colour menu at a time against two separate outputs. `chosen` is the variable handed to
// the tracking call, and `result` is the one the menu itself points to. The receiver window
// records the notifications, so a test can check that all three agree, or that a cancel leaves no
// choice in any of them.
class ColorMenuInputTest : public input_test::InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    ASSERT_TRUE(receiver.Create());
  }
  void TearDown() override {
    // The base class cleans up first, while the receiver window still exists to take whatever is
    // sent during that cleanup.
    InputTest::TearDown();
    receiver.DestroyWindow();
  }
  // Returns a menu that is set up but not yet shown. The tests do not delete it: a tracked menu
  // goes away with its tree when it closes, so the pointer must not be used after Closed()
  // succeeds. The menu keeps the address of `result`, which therefore has to outlive it as a
  // fixture member.
  Menu* NewColorMenu(COLORREF initial = kOffGrid) {
    auto* menu = new Menu;
    menu->PrepareTopLevel(Owner());
    MenuProbe::NotifyWindow(*menu) = receiver.m_hWnd;
    menu->m_lParamCookie = kCookie;
    menu->m_clrDefault = kDefault;
    menu->m_clrInitial = initial;
    MenuProbe::ResultPointer(*menu) = &result;
    return menu;
  }
  // Valid only while the menu is shown, since the cell's client rectangle is turned into screen
  // coordinates through its window.
  static POINT CellAt(Menu* menu, int index) { return Centre(OnScreen(menu, menu->CellRect(index))); }
  // Pumps messages for up to two seconds, because closing may finish only after the input has been
  // played. False means that a menu was still registered at the end of that time.
  bool Closed() { return gui::PumpUntil([] { return g_PopupMenuSite.IsEmpty(); }, 2000); }
  // A menu "First", "Colour" tracked, its colour sub-menu opened by hovering the item and the
  // pointer then on a cell: the sub-menu holds the capture.
  void OpenColourSubMenuByHover(CExtPopupMenuWnd*& parent, Menu*& colour) {
    // "First" is item 0, so the sub-menu inserted at the end becomes item 1, the one hovered
    // below. The results go out through reference parameters because the ASSERT macros need a
    // function returning void; callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop when it
    // fails.
    parent = NewMenu({L"First"});
    colour = NewColorMenu();
    ASSERT_TRUE(parent->InsertSubmenuObject(colour, -1, L"Colour", nullptr));
    ASSERT_TRUE(Track(parent, 0, 300, 200, &chosen));
    Play(MoveTo(Centre(ItemOnScreen(parent, 1)), 100), 500);  // the hover delay opens it
    ASSERT_TRUE(gui::PumpUntil([&] { return Open(colour) && colour->IsAnimationDone(); }, 3000));
    // Cell 13 is blue, so this move leaves one blue preview in the receiver's notes. Tests that
    // use this helper must expect that note or clear it.
    Play(MoveTo(CellAt(colour, 13), 100));
    ASSERT_EQ(g_PopupMenuSite.InputMenu(), colour);
  }
  void ExpectCookies() {
    for (const auto& note : receiver.notes) EXPECT_EQ(note.lParam, kCookie);
  }

  Receiver receiver;
  COLORREF result = MenuProbe::kNoColor;
  // An arbitrary start value that is neither a colour used here nor the "no colour" code, so a
  // test can see that tracking overwrote it.
  UINT chosen = 12345;
};

TEST_F(ColorMenuInputTest, MovingPreviewsColoursAndAClickChoosesOneWithoutACommand) {
  Menu* menu = NewColorMenu();
  ASSERT_TRUE(Track(menu, 0, 300, 200, &chosen));
  EXPECT_EQ(chosen, MenuProbe::kNoColor) << "nothing chosen yet, which is not black";
  const RECT first = OnScreen(menu, menu->CellRect(0));
  // A RECT's right edge is exclusive, so right + 1 lies just past cell 0, in the space before its
  // neighbour. The height is the middle of the cell, which keeps the point level with the row.
  const POINT gap{first.right + 1, (first.top + first.bottom) / 2};
  const POINT custom = Centre(OnScreen(menu, MenuProbe::CustomButton(*menu)));
  std::vector<input_test::Step> steps;
  for (POINT at : {CellAt(menu, 13), CellAt(menu, 16), gap, custom, CellAt(menu, 16)})
    for (const auto& step : MoveTo(at, 80)) steps.push_back(step);
  Play(steps);
  // Five stops give four previews: cell 13 blue, cell 16 red, the gap the initial colour, the
  // custom button nothing, and cell 16 red again.
  EXPECT_EQ(receiver.Of(Menu::g_nMsgNotifyColorChanged), (std::vector<WPARAM>{kBlue, kRed, kOffGrid, kRed}))
      << "no preview over the custom button; the initial colour over no cell";
  EXPECT_TRUE(receiver.Of(Menu::g_nMsgNotifyCustColor).empty());
  EXPECT_EQ(result, MenuProbe::kNoColor) << "a preview is no choice";

  Play(Click(CellAt(menu, 16)));
  ASSERT_TRUE(Closed());
  EXPECT_EQ(receiver.Of(Menu::g_nMsgNotifyColorChangedFinally), (std::vector<WPARAM>{kRed}));
  EXPECT_EQ(chosen, kRed);
  EXPECT_EQ(result, kRed);
  // A command would be posted and not sent, so the queue is given time to deliver one before the
  // list is found empty.
  gui::Pump(100);
  EXPECT_TRUE(frame_->commands.empty()) << "no WM_COMMAND for a colour";
  ExpectCookies();
}

// The pointer over a cell while the menu is still showing makes that cell hot at once.
TEST_F(ColorMenuInputTest, AMoveDuringTheShowMakesTheCellHot) {
  // A fade takes time, which leaves a period when the menu is visible but not finished. The
  // assertion on IsAnimationDone below proves that the move really falls into it.
  CExtPopupBaseWnd::g_defaultAnimationKind = CExtPopupBaseWnd::kAnimFade;
  Menu* menu = NewColorMenu();
  ASSERT_TRUE(menu->TrackAt(0, 300, 200, nullptr, 0, nullptr, &chosen, false));
  ASSERT_FALSE(menu->IsAnimationDone());
  // The cell stays in client coordinates for the direct call to OnTrackMouseMove, while the cursor
  // is set from a converted copy. Both name the same point, so the real pointer agrees with the
  // move that is reported.
  RECT cell = menu->CellRect(3);
  const POINT at = Centre(cell);
  POINT screen = at;
  menu->ClientToScreen(&screen);
  ::SetCursorPos(screen.x, screen.y);
  bool noEat = false;
  EXPECT_TRUE(menu->OnTrackMouseMove(WM_MOUSEMOVE, at.x, at.y, noEat));
  EXPECT_EQ(MenuProbe::HotIndex(*menu), 3);
  EXPECT_TRUE(gui::PumpUntil([&] { return menu->IsAnimationDone(); }, 3000));
  CExtPopupMenuWnd::DismissTrackedMenus();
  EXPECT_TRUE(Closed());
}

// Each button leaves its own code in `chosen`, but `result` differs: the custom button writes its
// code there, while the default button writes the default colour itself, RGB(9, 8, 7).
TEST_F(ColorMenuInputTest, TheButtonsGiveTheirCodes) {
  struct Case {
    bool custom;
    COLORREF code;
  } const cases[] = {{true, MenuProbe::kResultCustom}, {false, MenuProbe::kResultDefault}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.custom ? "custom" : "default");
    // The receiver and `result` belong to the fixture and outlive one pass. Without this reset the
    // custom pass would leave its note and code behind for the default pass.
    receiver.notes.clear();
    result = MenuProbe::kNoColor;
    Menu* menu = NewColorMenu();
    ASSERT_TRUE(Track(menu, 0, 300, 200, &chosen));
    Play(Click(Centre(OnScreen(menu, c.custom ? MenuProbe::CustomButton(*menu) : MenuProbe::DefaultButton(*menu)))));
    ASSERT_TRUE(Closed());
    EXPECT_EQ(chosen, static_cast<UINT>(c.code));
    if (c.custom) {
      EXPECT_EQ(result, MenuProbe::kResultCustom);
      // The custom message carries 0 as its wParam because no colour is known yet. It must not be
      // read as a choice of black.
      EXPECT_EQ(receiver.Of(Menu::g_nMsgNotifyCustColor), (std::vector<WPARAM>{0}));
      EXPECT_TRUE(receiver.Of(Menu::g_nMsgNotifyColorChangedFinally).empty()) << "only the custom message";
      EXPECT_TRUE(receiver.Of(Menu::g_nMsgNotifyColorChanged).empty());
    } else {
      EXPECT_EQ(result, kDefault);
      EXPECT_EQ(receiver.Of(Menu::g_nMsgNotifyColorChangedFinally), (std::vector<WPARAM>{kDefault}));
    }
    ExpectCookies();
  }
  gui::Pump(100);
  EXPECT_TRUE(frame_->commands.empty());
}

TEST_F(ColorMenuInputTest, TheInitialColourOpensMarkedAndHotAndTheKeysMoveFromIt) {
  Menu* menu = NewColorMenu(kBlue);
  ASSERT_TRUE(Track(menu, 0, 300, 200, &chosen));
  // Opening on the initial colour makes its cell hot without sending a preview, which is why the
  // list expected below starts with cell 14 and not with blue.
  EXPECT_EQ(MenuProbe::HotIndex(*menu), 13);
  EXPECT_EQ(MenuProbe::MarkedIndex(*menu), 13);
  // Right, Down, Up, Tab, Shift+Tab, Left: 14, 22, 14, 15, 14, 13.
  std::vector<input_test::Step> steps = Keys({VK_RIGHT, VK_DOWN, VK_UP, VK_TAB});
  // Shift has to be held down while Tab is pressed, so this step is a chord and not two keys in a
  // row. It goes back from cell 15 to 14, where Tab alone would go on to 16.
  for (const auto& step : input_test::Chord(VK_SHIFT, VK_TAB)) steps.push_back(step);
  for (const auto& step : Keys({VK_LEFT})) steps.push_back(step);
  Play(steps);
  // The path shows a grid eight cells wide, since Down leads from 14 to 22. The entry colours are
  // read here, before Enter closes the menu.
  EXPECT_EQ(receiver.Of(Menu::g_nMsgNotifyColorChanged),
            (std::vector<WPARAM>{kBlueGrey, menu->EntryColor(22), kBlueGrey, menu->EntryColor(15), kBlueGrey, kBlue}));
  EXPECT_EQ(MenuProbe::MarkedIndex(*menu), 13) << "the mark stays on the initial colour";
  Play(Keys({VK_RETURN}));
  ASSERT_TRUE(Closed());
  EXPECT_EQ(receiver.Of(Menu::g_nMsgNotifyColorChangedFinally), (std::vector<WPARAM>{kBlue}));
  EXPECT_EQ(chosen, kBlue);
  gui::Pump(100);
  EXPECT_TRUE(frame_->commands.empty()) << "Enter ends like a click: no command";
  ExpectCookies();
}

TEST_F(ColorMenuInputTest, EnterOnNothingKeepsTheMenuAndCancelLeavesThePresetResult) {
  // The off-grid initial colour matters here: with a colour from the grid its cell would be hot at
  // once and Enter would choose it.
  Menu* menu = NewColorMenu();
  ASSERT_TRUE(Track(menu, 0, 300, 200, &chosen));
  Play(Keys({VK_RETURN}));
  EXPECT_TRUE(Open(menu)) << "nothing hot: nothing chosen, the menu stays";
  EXPECT_TRUE(receiver.notes.empty());
  Play(Keys({VK_ESCAPE}));
  ASSERT_TRUE(Closed());
  EXPECT_EQ(chosen, MenuProbe::kNoColor) << "a cancel reads apart from black";
  EXPECT_EQ(result, MenuProbe::kNoColor) << "a cancel does not write the result";
  EXPECT_TRUE(receiver.notes.empty());

  // A click outside the menu cancels as well.
  menu = NewColorMenu();
  ASSERT_TRUE(Track(menu, 0, 300, 200, &chosen));
  CRect shown;
  menu->GetWindowRect(&shown);
  // Sixty pixels left of and above the window's corner is clear of the menu, so the click hits
  // neither a cell nor a button.
  Play(Click(POINT{shown.left - 60, shown.top - 60}));
  ASSERT_TRUE(Closed());
  EXPECT_EQ(chosen, MenuProbe::kNoColor);
  EXPECT_TRUE(receiver.notes.empty());

  // Black, the colour 0, is what a chosen black leaves.
  menu = NewColorMenu();
  ASSERT_TRUE(Track(menu, 0, 300, 200, &chosen));
  // With nothing hot, Right goes to the black cell and Enter chooses it. The value left is 0, so
  // an untouched result needs a code other than 0 to be told apart from this one.
  Play(Keys({VK_RIGHT, VK_RETURN}));
  ASSERT_TRUE(Closed());
  EXPECT_EQ(chosen, 0u);
  EXPECT_EQ(result, RGB(0, 0, 0));
  EXPECT_EQ(receiver.Of(Menu::g_nMsgNotifyColorChangedFinally), (std::vector<WPARAM>{0}));
}

TEST_F(ColorMenuInputTest, EnterInHelpModeChoosesNothing) {
  // A menu in help mode shows its colours but acts on no selection: Enter on the hot initial
  // colour leaves the menu open and writes nothing.
  Menu* menu = NewColorMenu(kBlue);
  ASSERT_TRUE(Track(menu, CExtPopupMenuWnd::kTrackHelpMode, 300, 200, &chosen));
  // Proves that Enter has a hot cell to act on. Otherwise the menu would stay open merely because
  // nothing was hot.
  EXPECT_EQ(MenuProbe::HotIndex(*menu), 13);
  Play(Keys({VK_RETURN}));
  EXPECT_TRUE(Open(menu)) << "Enter chose nothing, so the menu stays";
  EXPECT_TRUE(receiver.Of(Menu::g_nMsgNotifyColorChangedFinally).empty());
  EXPECT_EQ(result, MenuProbe::kNoColor);
  Play(Keys({VK_ESCAPE}));
  ASSERT_TRUE(Closed());
}

TEST_F(ColorMenuInputTest, AltClosesWithoutAChoice) {
  // Starting on blue gives Alt a hot cell that it could wrongly choose, so the empty results below
  // mean something.
  Menu* menu = NewColorMenu(kBlue);
  ASSERT_TRUE(Track(menu, 0, 300, 200, &chosen));
  Play(Keys({VK_MENU}));
  ASSERT_TRUE(Closed());
  EXPECT_EQ(chosen, MenuProbe::kNoColor);
  EXPECT_EQ(result, MenuProbe::kNoColor);
  EXPECT_TRUE(receiver.Of(Menu::g_nMsgNotifyColorChangedFinally).empty());
}

// An owner offered a key may close the menus without taking the key: the root colour menu is
// deleted with its tree then, so the key must do nothing more (no choice, no notification).
WNDPROC g_frameProc = nullptr;
// Stands in for the owner's window procedure during one key. It closes the menus inside the call
// that offers the key and returns 0, meaning not taken, so the menu's own key handling resumes
// after its tree has gone. Other messages go on to the saved procedure, kept in a global because a
// window procedure has no place for extra state.
LRESULT CALLBACK ClosingOnKeyProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == CExtPopupBaseWnd::g_nMsgTranslateKeyboardEvent) {
    CExtPopupMenuWnd::DismissTrackedMenus();
    return 0;
  }
  return ::CallWindowProcW(g_frameProc, window, message, wParam, lParam);
}

TEST_F(ColorMenuInputTest, AnOwnerClosingTheMenuOverAKeyEndsThatKey) {
  // The three keys would otherwise do three different things from the hot blue cell: choose it,
  // move to cell 14 with a preview, and close the menu.
  for (WORD key : {VK_RETURN, VK_RIGHT, VK_MENU}) {
    SCOPED_TRACE(testing::Message() << "key " << key);
    Menu* menu = NewColorMenu(kBlue);
    ASSERT_TRUE(Track(menu, 0, 300, 200, &chosen));
    // The procedure is replaced only once the menu is up and is put back right after the key, so
    // tracking and the later pumping run with the owner's normal procedure.
    g_frameProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(Owner(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ClosingOnKeyProc)));
    Play(Keys({key}));
    ::SetWindowLongPtrW(Owner(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_frameProc));
    ASSERT_TRUE(Closed());
    gui::Pump(50);
    EXPECT_EQ(chosen, MenuProbe::kNoColor);
    EXPECT_EQ(result, MenuProbe::kNoColor);
    EXPECT_TRUE(receiver.notes.empty());
    EXPECT_TRUE(frame_->commands.empty());
  }
}

TEST_F(ColorMenuInputTest, EscapeInASubMenuReturnsToItsItemAndEnterThereClosesWithoutACommand) {
  auto* parent = NewMenu({L"First"});
  Menu* colour = NewColorMenu();
  ASSERT_TRUE(parent->InsertSubmenuObject(colour, -1, L"Colour", nullptr));
  ASSERT_TRUE(Track(parent, 0, 300, 200));
  // The first Down selects "First", the second "Colour", and Right opens the sub-menu. The next
  // Right then belongs to the colour menu and moves within its grid.
  Play(Keys({VK_DOWN, VK_DOWN, VK_RIGHT}));
  ASSERT_TRUE(Open(colour));
  ASSERT_EQ(g_PopupMenuSite.InputMenu(), colour);
  Play(Keys({VK_RIGHT}));
  EXPECT_EQ(receiver.Of(Menu::g_nMsgNotifyColorChanged), (std::vector<WPARAM>{RGB(0, 0, 0)}));
  Play(Keys({VK_ESCAPE}), 400);
  EXPECT_TRUE(Open(parent));
  EXPECT_FALSE(Open(colour));
  EXPECT_EQ(parent->CurrentItemIndex(), 1);
  EXPECT_EQ(g_PopupMenuSite.InputMenu(), parent);
  // The parent has the input again, so this Enter acts on its "Colour" item. It must end the
  // tracking with neither a command nor the black that was only previewed.
  Play(Keys({VK_RETURN}));
  ASSERT_TRUE(Closed());
  gui::Pump(100);
  EXPECT_TRUE(frame_->commands.empty());
  EXPECT_TRUE(receiver.Of(Menu::g_nMsgNotifyColorChangedFinally).empty());
}

TEST_F(ColorMenuInputTest, TheCellTipNamesTheColourTheWheelGoesToTheOwnerAndPaletteChangesRepaint) {
  Menu* menu = NewColorMenu();
  ASSERT_TRUE(Track(menu, 0, 300, 200, &chosen));
  const POINT blue = CellAt(menu, 13);
  frame_->answerWheel = true;
  frame_->passWheel = false;
  // The pointer rests on the cell before the wheel turns, which gives the tip time to take the
  // cell's name and shows that the wheel does not disturb it.
  Play({input_test::Mouse(0, blue), input_test::Pause(80), input_test::Mouse(MOUSEEVENTF_WHEEL, blue, WHEEL_DELTA),
        input_test::Pause(80)});
  EXPECT_EQ(menu->OwnTipWindow().GetText(), L"Blue");
  EXPECT_EQ(frame_->wheelOffers, 1);
  EXPECT_TRUE(Open(menu)) << "the wheel chooses nothing";
  // Over the gap the tip goes.
  const RECT first = OnScreen(menu, menu->CellRect(0));
  Play(MoveTo(POINT{first.right + 1, (first.top + first.bottom) / 2}, 80));
  EXPECT_FALSE(::IsWindowVisible(menu->OwnTipWindow().GetSafeHwnd()));

  for (UINT message : {static_cast<UINT>(WM_QUERYNEWPALETTE), static_cast<UINT>(WM_PALETTECHANGED)}) {
    SCOPED_TRACE(message);
    // Clears the update region first, so that an area found afterwards can only come from the
    // palette message. SendMessage returns after the handling, and no message is pumped in between
    // that could paint the area away.
    menu->ValidateRect(nullptr);
    menu->SendMessage(message, reinterpret_cast<WPARAM>(frame_->m_hWnd), 0);
    RECT update{};
    EXPECT_TRUE(menu->GetUpdateRect(&update, FALSE));
  }
  menu->ValidateRect(nullptr);
  // The wParam of WM_PALETTECHANGED names the window that caused the change. A window that reacted
  // to its own change could set off the same message again without end.
  menu->SendMessage(WM_PALETTECHANGED, reinterpret_cast<WPARAM>(menu->m_hWnd), 0);
  RECT update{};
  EXPECT_FALSE(menu->GetUpdateRect(&update, FALSE)) << "its own palette change does not repaint it";
}

// The strip's tip goes as soon as the pointer is off the strip over no cell, although no cell
// was hot before either.
TEST_F(ColorMenuInputTest, OffTheTearOffStripOverNoCellTheStripsTipGoes) {
  Menu* menu = NewColorMenu();
  ASSERT_TRUE(Track(menu, CExtPopupMenuWnd::kTrackTearOff, 300, 200, &chosen));
  ASSERT_TRUE(menu->HasTearOffStrip());
  const RECT strip = OnScreen(menu, PopupMenuWndProbe::TearOffStripRect(*menu));
  Play(MoveTo(Centre(strip), 80));
  // The target is compared and not the visibility, because it is set even while the tip is still
  // waiting to appear.
  EXPECT_TRUE(::EqualRect(&menu->OwnTipWindow().GetTarget(), &strip)) << "the strip's tip is up or pending";
  EXPECT_EQ(MenuProbe::HotIndex(*menu), -1);
  // Client coordinates this time, since the move is handed straight to the menu. The checks follow
  // without pumping, so the tip has to go within this very call.
  const RECT first = menu->CellRect(0);
  bool noEat = false;
  EXPECT_TRUE(menu->OnTrackMouseMove(WM_MOUSEMOVE, first.right + 1, (first.top + first.bottom) / 2, noEat));
  EXPECT_EQ(MenuProbe::HotIndex(*menu), -1);
  // An empty target shows that no tip is left pending; a hidden window alone could still appear
  // later.
  EXPECT_TRUE(::IsRectEmpty(&menu->OwnTipWindow().GetTarget()));
  EXPECT_FALSE(::IsWindowVisible(menu->OwnTipWindow().GetSafeHwnd()));
}

// The strip's tip is string 30402, and the built-in text when that string is missing or empty.
TEST_F(ColorMenuInputTest, TheTearOffStripsTipIsItsStringOrTheBuiltInTextWhenMissingOrEmpty) {
  struct Case {
    const char* what;
    std::optional<std::wstring> loaded;
    const wchar_t* tip;
  } const cases[] = {
      {"missing", std::nullopt, L"Drag to make this menu float"},
      {"loaded", L"Pull me", L"Pull me"},
      {"loaded empty", L"", L"Drag to make this menu float"},
  };
  Menu* menu = NewColorMenu();
  ASSERT_TRUE(Track(menu, CExtPopupMenuWnd::kTrackTearOff, 300, 200, &chosen));
  ASSERT_TRUE(menu->HasTearOffStrip());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The replacement lasts for one pass of the loop only. The empty case follows "Pull me", so it
    // also shows that the built-in text replaces an earlier tip.
    string_test::ScopedStrings strings({{30402, c.loaded}});
    menu->OwnTipWindow().Hide();
    PopupMenuWndProbe::ShowTearOffTip(*menu);
    EXPECT_EQ(std::wstring(menu->OwnTipWindow().GetText().GetString()), std::wstring(c.tip));
  }
}

// Presses over the parent menu stay with the colour menu; the release there is the parent's.
TEST_F(ColorMenuInputTest, OnlyAReleaseOverTheParentMenuIsHandedToIt) {
  CExtPopupMenuWnd* parent = nullptr;
  Menu* colour = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenColourSubMenuByHover(parent, colour));
  POINT first = Centre(ItemOnScreen(parent, 0));
  // The colour menu holds the capture and gets mouse events in its own client coordinates, even
  // for points over the parent. The converted point may therefore lie outside its client area.
  colour->ScreenToClient(&first);
  const auto offersOfParent = [&] {
    std::vector<UINT> messages;
    for (const auto& offer : frame_->clickOffers)
      if (offer.menu == parent) messages.push_back(offer.message);
    return messages;
  };
  // Opening the sub-menu may already have produced offers, and only those caused by the calls
  // below count.
  frame_->clickOffers.clear();
  for (UINT press : {static_cast<UINT>(WM_LBUTTONDOWN), static_cast<UINT>(WM_RBUTTONDOWN)}) {
    SCOPED_TRACE(press);
    bool noEat = false;
    EXPECT_FALSE(colour->OnTrackMouseClick(press, first.x, first.y, noEat));
    EXPECT_TRUE(Open(colour));
  }
  EXPECT_TRUE(offersOfParent().empty());
  bool noEat = false;
  EXPECT_TRUE(colour->OnTrackMouseClick(WM_LBUTTONUP, first.x, first.y, noEat));
  EXPECT_EQ(offersOfParent(), std::vector<UINT>{WM_LBUTTONUP});
  ASSERT_TRUE(Closed());
  EXPECT_TRUE(receiver.Of(Menu::g_nMsgNotifyColorChangedFinally).empty());
}

// Where the parent menu lies over part of the grid, a release there belongs to the parent: no
// colour hidden under it is chosen.
TEST_F(ColorMenuInputTest, AReleaseOverTheParentCoveringTheGridChoosesNoColour) {
  CExtPopupMenuWnd* parent = nullptr;
  Menu* colour = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenColourSubMenuByHover(parent, colour));
  // The cell's screen position is taken first, and the parent is then moved so that its corner
  // lies ten pixels left of and above it, which puts the cell's centre under the parent.
  const POINT cell = CellAt(colour, 0);
  ::SetWindowPos(parent->m_hWnd, HWND_TOPMOST, cell.x - 10, cell.y - 10, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
  gui::Pump(50);
  ASSERT_EQ(::WindowFromPoint(cell), parent->m_hWnd);
  POINT client = cell;
  colour->ScreenToClient(&client);
  // By geometry alone the point still hits cell 0. Only the check for the parent lying on top can
  // keep the release from choosing that colour.
  ASSERT_EQ(colour->HitTestColor(client), 0);
  // Drops the blue preview left by opening the sub-menu.
  receiver.notes.clear();
  frame_->clickOffers.clear();
  bool noEat = false;
  colour->OnTrackMouseClick(WM_LBUTTONUP, client.x, client.y, noEat);
  gui::Pump(100);
  EXPECT_TRUE(receiver.Of(Menu::g_nMsgNotifyColorChangedFinally).empty());
  EXPECT_EQ(result, MenuProbe::kNoColor);
  std::vector<UINT> offers;
  for (const auto& offer : frame_->clickOffers)
    if (offer.menu == parent) offers.push_back(offer.message);
  EXPECT_EQ(offers, std::vector<UINT>{WM_LBUTTONUP}) << "the parent takes the release";
}

TEST_F(ColorMenuInputTest, ACellClickedInASubMenuOpenedByHoverEndsTheWholeTreeWithItsColour) {
  CExtPopupMenuWnd* parent = nullptr;
  Menu* colour = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenColourSubMenuByHover(parent, colour));
  Play(Click(CellAt(colour, 9)));
  ASSERT_TRUE(Closed());
  // The parent is the menu being tracked, yet its caller receives the colour chosen in the
  // sub-menu.
  EXPECT_EQ(chosen, RGB(255, 104, 32));
  // Blue comes from the helper's stop on cell 13, and the second colour from the pointer reaching
  // cell 9 for the click.
  EXPECT_EQ(receiver.Of(Menu::g_nMsgNotifyColorChanged), (std::vector<WPARAM>{kBlue, RGB(255, 104, 32)}));
  EXPECT_EQ(receiver.Of(Menu::g_nMsgNotifyColorChangedFinally), (std::vector<WPARAM>{RGB(255, 104, 32)}));
  gui::Pump(100);
  EXPECT_TRUE(frame_->commands.empty());
}

// ---- The colour button of a tool bar ----

class ColorButtonMenuTest : public tbtest::ToolBarFixture {
 protected:
  static constexpr UINT kColorId = 0x8201;
  void SetUp() override {
    ToolBarFixture::SetUp();
    AddCommand(kColorId, L"Colour");
    button = new CExtBarColorButton(bar, kColorId);
    button->SetColor(kRed, true);
    button->SetCookie(kCookie);
    ASSERT_TRUE(bar->InsertButtonObject(-1, button, true));
    ASSERT_TRUE(receiver.Create());
    // With the receiver as the bar's owner, the notifications of the button's menu arrive there
    // and can be checked like those of a menu tracked directly.
    bar->SetOwner(&receiver);
    frame->ShowWindow(SW_SHOW);
    frame->RecalcLayout();
    gui::Pump(50);
  }
  void TearDown() override {
    // The bar must let go of the receiver before the base class tears down the bar and before the
    // receiver's window is destroyed.
    bar->SetOwner(nullptr);
    ToolBarFixture::TearDown();
    receiver.DestroyWindow();
  }
  CExtBarColorButton* button = nullptr;
  Receiver receiver;
};

TEST_F(ColorButtonMenuTest, ItsDropDownOpensPresetAndAChosenCellReachesTheTargetWithTheCookie) {
  button->OnTrackPopup(CRect(button->GetRect()).CenterPoint(), false, false);
  ASSERT_TRUE(gui::PumpUntil([] { return g_PopupMenuSite.RootMenu() != nullptr; }, 2000));
  auto* menu = DYNAMIC_DOWNCAST(Menu, g_PopupMenuSite.RootMenu());
  ASSERT_NE(menu, nullptr);
  // Waits until the menu has finished showing and no other menu is animating, so that the click
  // below meets a menu at rest.
  ASSERT_TRUE(gui::PumpUntil([&] { return menu->IsAnimationDone() && g_PopupMenuSite.AnimatingMenu() == nullptr; }, 3000));
  // Cell 16 is red, the colour SetUp gave the button, so the preset comes from the button itself.
  EXPECT_EQ(MenuProbe::HotIndex(*menu), 16) << "the button's colour is marked";
  EXPECT_EQ(MenuProbe::MarkedIndex(*menu), 16);
  Play(Click(Centre(OnScreen(menu, menu->CellRect(13)))));
  ASSERT_TRUE(gui::PumpUntil([] { return g_PopupMenuSite.IsEmpty(); }, 2000));
  gui::Pump(100);
  const auto finals = receiver.Of(Menu::g_nMsgNotifyColorChangedFinally);
  ASSERT_EQ(finals, (std::vector<WPARAM>{kBlue}));
  for (const auto& note : receiver.notes) EXPECT_EQ(note.lParam, kCookie);
  EXPECT_TRUE(frame->delivered.empty());
}

// The bars' theme with menus that stand apart from their buttons.
class ApartManager : public tbtest::SpyManager {
 public:
  bool IsMenuCombinedWithOwner(CObject* /*object*/) override { return false; }
};

TEST_F(ColorButtonMenuTest, TheReleaseOfThePressThatOpenedItsMenuKeepsTheMenu) {
  using input_test::Mouse;
  using input_test::Pause;
  // The frame answers the button's command, so that the press finds it enabled.
  bar->SetOwner(frame);
  frame->handled.insert(kColorId);
  // The joined pass has to come first: it uses the fixture's own paint manager, and the
  // replacement made in the second pass stays in place.
  for (bool joined : {true, false}) {
    if (!joined) g_PaintManagerHolder.ReplaceManager(new ApartManager);
    ::SetForegroundWindow(frame->m_hWnd);
    gui::Pump(50);
    // The menu opens on the press; the release over the button, outside the menu, leaves it open.
    const POINT at = Centre(OnScreen(bar, button->GetRect()));
    // The press is played without its release, so that the menu opens in between and the release
    // becomes an event of its own, over the button and outside the menu.
    Play({Mouse(0, at), Pause(50), Mouse(MOUSEEVENTF_LEFTDOWN, at), Pause(50)});
    ASSERT_TRUE(gui::PumpUntil([] { return g_PopupMenuSite.RootMenu() != nullptr; }, 2000)) << joined;
    Play({Mouse(MOUSEEVENTF_LEFTUP, at), Pause(50)}, 200);
    // The root menu is looked up again after the release, because a menu that had closed would
    // leave nothing valid to point to.
    auto* menu = DYNAMIC_DOWNCAST(Menu, g_PopupMenuSite.RootMenu());
    ASSERT_NE(menu, nullptr) << "the release closed the menu its press opened; joined " << joined;
    EXPECT_TRUE(::IsWindowVisible(menu->GetSafeHwnd())) << joined;
    Play(Keys({VK_ESCAPE}));
    EXPECT_TRUE(gui::PumpUntil([] { return g_PopupMenuSite.IsEmpty(); }, 2000)) << joined;
  }
  EXPECT_TRUE(frame->delivered.empty());
}

}  // namespace
