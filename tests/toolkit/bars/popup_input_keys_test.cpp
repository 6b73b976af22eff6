// A tracked menu's keys, pressed for real 40 ms apart: navigation (Down wrapping, Tab, the page
// keys, collapsed menus), mnemonics, right-to-left menus, sub-menus, closing keys, keys during
// the show animation, the choosing key consumed with its release, the owner's translation and the
// next/previous-menu messages.
#include <gtest/gtest.h>

#include "popup_input_support.h"
#include "popup_menu_support.h"
#include "toolkit/bars/popup_menu_wnd_probe.h"
#include "toolkit/foundation/resource_manager.h"

popup_test::TestApp g_popupInputTestApp;

namespace {

using input_test::Chord;
using input_test::InputTest;
using input_test::KeyDown;
using input_test::Keys;
using input_test::KeyUp;
using input_test::Pause;
using input_test::Play;
using input_test::SoundLog;
using track_test::Alive;

using KeyTest = InputTest;

TEST_F(KeyTest, DownWrapsTabMovesLikeDownAndShiftTabLikeUp) {
  CExtPopupMenuWnd* menu = NewMenu({L"&Alpha", L"&Beta", L"-", L"&Gamma"});
  ASSERT_TRUE(Track(menu));
  struct Step {
    std::vector<input_test::Step> keys;
    int current;
  } steps[] = {
      {Keys({VK_DOWN}), 0},  {Keys({VK_DOWN}), 1},     {Keys({VK_DOWN}), 3},  // the separator is passed
      {Keys({VK_DOWN}), 0},                                                     // wraps
      {Keys({VK_UP}), 3},    {Keys({VK_TAB}), 0},       {Keys({VK_TAB}), 1},
      {Chord(VK_SHIFT, VK_TAB), 0},
  };
  int n = 0;
  for (auto& s : steps) {
    SCOPED_TRACE(n++);
    Play(s.keys);
    ASSERT_TRUE(Alive(menu));
    EXPECT_EQ(menu->CurrentItemIndex(), s.current);
  }
  EXPECT_TRUE(frame_->commands.empty());
}

// A menu opened without animation (from the keyboard, or replacing a shown one) takes keys at once:
// a key typed before a frame still to come would be lost.
TEST_F(KeyTest, AMenuShownWithoutAnimationTakesKeysAtOnce) {
  CExtPopupMenuWnd* menu = NewMenu({L"&Alpha", L"&Beta"});
  ASSERT_TRUE(menu->TrackAt(CExtPopupMenuWnd::kTrackNoAnimation, 300, 200, nullptr, 0, nullptr, nullptr, false));
  EXPECT_TRUE(menu->IsAnimationDone());
  EXPECT_EQ(g_PopupMenuSite.AnimatingMenu(), nullptr);
  Play(Keys({VK_DOWN}));
  ASSERT_TRUE(Alive(menu));
  EXPECT_EQ(menu->CurrentItemIndex(), 0);
}

TEST_F(KeyTest, PageKeysSelectTheFirstItemOnlyWithoutACurrentOne) {
  CExtPopupMenuWnd* menu = NewMenu({L"-", L"&Alpha", L"&Beta", L"&Gamma"});
  ASSERT_TRUE(Track(menu));
  Play(Keys({VK_NEXT}));
  EXPECT_EQ(menu->CurrentItemIndex(), 1);
  Play(Keys({VK_DOWN, VK_NEXT}));
  EXPECT_EQ(menu->CurrentItemIndex(), 2) << "with a current item Page Down does nothing";
  Play(Keys({VK_PRIOR}));
  EXPECT_EQ(menu->CurrentItemIndex(), 2);
  menu->DeselectCurrentItem(false, false, false);
  Play(Keys({VK_PRIOR}));
  EXPECT_EQ(menu->CurrentItemIndex(), 1);
}

TEST_F(KeyTest, DownInACollapsedMenuExpandsItAndSelectsTheNextItem) {
  CExtPopupMenuWnd* menu = NewCommandMenu({0x301, 0x302, 0x303, 0x304}, 0x304);
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(Track(menu));
  // The frame handles none of the commands: the command update disabled them.
  for (int i = 0; i < menu->ItemCount(); ++i) menu->SetItemEnabled(i, true);
  ASSERT_FALSE(menu->IsItemDisplayed(3)) << "collapsed";
  Play(Keys({VK_DOWN, VK_DOWN, VK_DOWN}));
  ASSERT_EQ(menu->CurrentItemIndex(), 2);
  // Past the last displayed item: the expand button, which expands the menu and goes on to the
  // item after the current one, shown now.
  Play(Keys({VK_DOWN}), 300);
  ASSERT_TRUE(Alive(menu));
  EXPECT_TRUE(menu->IsItemDisplayed(3)) << "expanded";
  EXPECT_EQ(menu->CurrentItemIndex(), 3);
  Play(Keys({VK_DOWN}));
  EXPECT_EQ(menu->CurrentItemIndex(), 0) << "expanded, Down wraps";
}

TEST_F(KeyTest, ASharedMnemonicMovesTheSelectionAUniqueOneChooses) {
  CExtPopupMenuWnd* menu = NewMenu({L"&Apple", L"&Avocado", L"&Banana"});
  UINT id = 0;
  ASSERT_TRUE(Track(menu, 0, 300, 200, &id));
  Play(Keys({'A'}));
  EXPECT_EQ(menu->CurrentItemIndex(), 0);
  Play(Keys({'A'}));
  EXPECT_EQ(menu->CurrentItemIndex(), 1);
  Play(Keys({'A'}));
  EXPECT_EQ(menu->CurrentItemIndex(), 0);
  ASSERT_TRUE(Alive(menu));
  EXPECT_TRUE(frame_->commands.empty());
  Play(Keys({'B'}));
  EXPECT_FALSE(Alive(menu));
  EXPECT_TRUE(g_PopupMenuSite.IsEmpty());
  EXPECT_EQ(id, 0x203u);
  EXPECT_EQ(frame_->commands, std::vector<UINT>{0x203});
}

// A file menu's bottom button lit by the pointer is the menu's current area, not an item: a letter
// typed then still finds its item from the top (and chooses it when it is the only one).
TEST_F(KeyTest, ALetterTypedOverALitBottomButtonFindsItsItem) {
  CExtPopupMenuWnd* menu = NewMenu({L"&Apple", L"&Banana", L"&Cherry"});
  UINT id = 0;
  const UINT flags = static_cast<UINT>(CExtPopupMenuWnd::kTrackFileMenu) | CExtPopupMenuWnd::kTrackBottomButton2;
  ASSERT_TRUE(Track(menu, flags, 300, 200, &id));
  // What the pointer resting on the button leaves.
  PopupMenuWndProbe::CurIndex(*menu) = CExtPopupMenuWnd::kAreaBottomButton2;
  Play(Keys({'B'}));
  EXPECT_FALSE(Alive(menu));
  EXPECT_EQ(id, 0x202u);
}

// The key that chooses an item is the menu's: its command goes out only once the key is back
// up, so the window that has the focus then (a dialog the command opens) sees neither the press,
// nor the release, nor a character of it. Enter and a unique mnemonic alike, held as a user
// holds a key: after the system's repeat delay it repeats, and no repeat lets the command out.
TEST_F(KeyTest, TheChoosingKeyIsConsumedWithItsReleaseBeforeTheCommandRuns) {
  struct Case {
    WORD key;
    UINT command;
  };
  for (const Case& c : {Case{VK_RETURN, 0x201}, Case{'B', 0x202}}) {
    SCOPED_TRACE(c.key);
    frame_->commands.clear();
    CExtPopupMenuWnd* menu = NewMenu({L"&Apple", L"&Banana"});
    ASSERT_TRUE(Track(menu, 0, 300, 200));
    if (c.key == VK_RETURN) Play(Keys({VK_DOWN}));
    frame_->keyMessages = frame_->charMessages = 0;
    Play({Pause(40), KeyDown(c.key), Pause(200)});
    EXPECT_FALSE(Alive(menu)) << "the key closes the menu at once";
    EXPECT_TRUE(frame_->commands.empty()) << "the command ran while its key was still down";
    // Auto-repeats: presses of the key already down, 500 ms after it went down, then 30 a second.
    std::vector<input_test::Step> repeats{Pause(300)};
    for (int i = 0; i < 6; ++i) {
      repeats.push_back(KeyDown(c.key));
      repeats.push_back(Pause(33));
    }
    Play(repeats);
    EXPECT_TRUE(frame_->commands.empty()) << "the command ran at an auto-repeat of its key";
    Play({KeyUp(c.key), Pause(40)});
    EXPECT_EQ(frame_->commands, std::vector<UINT>{c.command});
    EXPECT_EQ(frame_->keyMessages, 0) << "the chosen key reached the focused window";
    EXPECT_EQ(frame_->charMessages, 0) << "a character of the chosen key reached the focused window";
    EXPECT_FALSE(PopupMenuSiteProbe::HooksSet(g_PopupMenuSite));
  }
  // The next key is the window's own again.
  Play(Keys({VK_SPACE}));
  EXPECT_EQ(frame_->keyMessages, 2);
}

// Enter with nothing selected chooses the default item; without one it does nothing.
TEST_F(KeyTest, EnterWithoutASelectionChoosesTheDefaultItem) {
  for (const bool withDefault : {true, false}) {
    SCOPED_TRACE(withDefault);
    frame_->commands.clear();
    CExtPopupMenuWnd* menu = NewMenu({L"&Apple", L"&Banana", L"&Cherry"});
    if (withDefault) menu->SetItemDefault(1, true);
    UINT id = 0;
    ASSERT_TRUE(Track(menu, 0, 300, 200, &id));
    Play(Keys({VK_RETURN}), 100);
    if (withDefault) {
      EXPECT_FALSE(Alive(menu));
      EXPECT_EQ(id, 0x202u);
      EXPECT_EQ(frame_->commands, std::vector<UINT>{0x202});
    } else {
      ASSERT_TRUE(Alive(menu));
      EXPECT_EQ(menu->CurrentItemIndex(), -1);
      EXPECT_TRUE(frame_->commands.empty());
      g_PopupMenuSite.DismissAll();
    }
  }
}

TEST_F(KeyTest, AUniqueMnemonicOfASubmenuItemOpensItAndSelectsItsFirstItem) {
  CExtPopupMenuWnd* menu = NewMenu({L"&Alpha"});
  const int sub = AddSubmenu(menu, L"&More", {L"-", L"&First", L"&Second"}, 0x210);
  CExtPopupMenuWnd* submenu = menu->ItemSubmenu(sub);
  ASSERT_TRUE(Track(menu));
  Play(Keys({'M'}), 200);
  ASSERT_TRUE(Open(submenu));
  EXPECT_EQ(menu->CurrentItemIndex(), sub);
  EXPECT_EQ(submenu->CurrentItemIndex(), 1);
  EXPECT_EQ(g_PopupMenuSite.InputMenu(), submenu);
  // Escape in the sub-menu closes only the sub-menu; the parent keeps its item and the keys.
  Play(Keys({VK_ESCAPE}));
  ASSERT_TRUE(Alive(menu));
  EXPECT_FALSE(Open(submenu));
  EXPECT_EQ(menu->CurrentItemIndex(), sub);
  EXPECT_EQ(g_PopupMenuSite.InputMenu(), menu);
  EXPECT_TRUE(SoundLog::Of(L"MenuCommand", 0).empty());
  // Escape on the root ends the tracking, with the command sound.
  Play(Keys({VK_ESCAPE}));
  EXPECT_TRUE(g_PopupMenuSite.IsEmpty());
  EXPECT_FALSE(Alive(menu));
  EXPECT_EQ(SoundLog::Of(L"MenuCommand", 1), std::vector<std::wstring>{L"MenuCommand"});
  EXPECT_TRUE(frame_->commands.empty());
}

// A callback makes any item a custom item, a sub-menu item too: Enter on it, or its mnemonic typed
// while it is current, runs the callback and opens nothing.
TEST_F(KeyTest, ASubmenuItemWithACustomCallbackRunsItInsteadOfOpening) {
  struct Case {
    const char* what;
    UINT key;
  } const cases[] = {{"Enter", VK_RETURN}, {"its own mnemonic", 'M'}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CExtPopupMenuWnd* menu = NewMenu({L"&Alpha"});
    const int sub = AddSubmenu(menu, L"&More", {L"&First"}, 0x210);
    CExtPopupMenuWnd* submenu = menu->ItemSubmenu(sub);
    int calls = 0;
    menu->ItemRecordAt(sub)->m_customClick = [&](CExtPopupMenuWnd* from, CExtPopupMenuWnd::MENUITEMDATA* item) {
      ++calls;
      EXPECT_EQ(from, menu);
      EXPECT_EQ(item, menu->ItemRecordAt(sub));
    };
    ASSERT_TRUE(Track(menu));
    menu->SelectItem(sub, false, true, false, false);
    ASSERT_FALSE(Open(submenu));
    bool noEat = false;
    EXPECT_TRUE(menu->OnTrackKeyDown(c.key, 1, 0, noEat));
    gui::Pump(100);
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(Alive(menu));
    EXPECT_FALSE(Open(submenu));
    EXPECT_EQ(menu->CurrentItemIndex(), sub);
    EXPECT_TRUE(frame_->commands.empty());
    g_PopupMenuSite.DismissAll();
  }
}

// In a sub-menu navigated as a grid, Left moves between the cells but Escape still leaves it.
TEST_F(KeyTest, EscapeLeavesAGridSubmenuWhereLeftMovesBetweenItsCells) {
  CExtPopupMenuWnd* menu = NewMenu({L"&Alpha"});
  const int sub = AddSubmenu(menu, L"&More", {L"&First", L"&Second", L"&Third"}, 0x210);
  CExtPopupMenuWnd* submenu = menu->ItemSubmenu(sub);
  ASSERT_TRUE(Track(menu));
  Play(Keys({'M'}), 200);
  ASSERT_TRUE(Open(submenu));
  submenu->SetTrackFlags(submenu->GetTrackFlags() | CExtPopupMenuWnd::kTrackToolLayout);
  Play(Keys({VK_DOWN, VK_LEFT}));
  EXPECT_EQ(submenu->CurrentItemIndex(), 0) << "Left moved back a cell";
  Play(Keys({VK_ESCAPE}), 200);
  ASSERT_TRUE(Alive(menu));
  EXPECT_FALSE(Open(submenu));
  EXPECT_EQ(menu->CurrentItemIndex(), sub);
  EXPECT_EQ(g_PopupMenuSite.InputMenu(), menu);
  g_PopupMenuSite.DismissAll();
}

TEST_F(KeyTest, RightToLeftMenusOpenSubmenusWithLeftAndCloseThemWithRight) {
  g_ResourceManagerHolder->SetRightToLeftOverride(1);
  CExtPopupMenuWnd* menu = NewMenu({L"&Alpha"});
  const int sub = AddSubmenu(menu, L"&More", {L"&First", L"&Second"}, 0x210);
  CExtPopupMenuWnd* submenu = menu->ItemSubmenu(sub);
  const bool tracked = Track(menu, 0, 600, 200);
  if (tracked) {
    Play(Keys({VK_DOWN, VK_DOWN}));
    EXPECT_EQ(menu->CurrentItemIndex(), sub);
    Play(Keys({VK_RIGHT}), 200);
    EXPECT_FALSE(Open(submenu)) << "Right is Left here: nothing to close";
    Play(Keys({VK_LEFT}), 200);
    EXPECT_TRUE(Open(submenu));
    EXPECT_EQ(submenu->CurrentItemIndex(), 0);
    Play(Keys({VK_RIGHT}), 200);
    EXPECT_FALSE(Open(submenu));
    EXPECT_EQ(menu->CurrentItemIndex(), sub);
  }
  g_ResourceManagerHolder->SetRightToLeftOverride(-1);
  ASSERT_TRUE(tracked);
}

TEST_F(KeyTest, AltCancelsTheTree) {
  CExtPopupMenuWnd* menu = NewMenu({L"&Alpha", L"&Beta"});
  UINT id = 0xFFFF;
  ASSERT_TRUE(Track(menu, 0, 300, 200, &id));
  Play(Keys({VK_DOWN}));
  // Shift between Alt's press and release keeps the frame out of its menu mode once the
  // hooks are gone.
  Play({input_test::Pause(40), input_test::KeyDown(VK_MENU), input_test::Pause(60), input_test::KeyDown(VK_SHIFT),
        input_test::Pause(40), input_test::KeyUp(VK_SHIFT), input_test::Pause(40), input_test::KeyUp(VK_MENU),
        input_test::Pause(40)});
  EXPECT_TRUE(g_PopupMenuSite.IsEmpty());
  EXPECT_FALSE(Alive(menu));
  EXPECT_EQ(id, 0u);
  EXPECT_TRUE(frame_->commands.empty());
  EXPECT_EQ(SoundLog::Of(L"MenuCommand", 1), std::vector<std::wstring>{L"MenuCommand"});
}

TEST_F(KeyTest, KeysDuringTheShowAnimationAreSwallowed) {
  CExtPopupBaseWnd::g_defaultAnimationKind = CExtPopupBaseWnd::kAnimFade;
  CExtPopupMenuWnd* menu = NewMenu({L"&Alpha", L"&Beta"});
  ASSERT_TRUE(menu->TrackAt(0, 300, 200, nullptr, 0, nullptr, nullptr, false));
  ASSERT_FALSE(menu->IsAnimationDone());
  EXPECT_EQ(g_PopupMenuSite.AnimatingMenu(), menu);
  Play({input_test::KeyDown(VK_DOWN), input_test::Pause(30), input_test::KeyUp(VK_DOWN)}, 0);
  const bool early = !menu->IsAnimationDone();
  EXPECT_TRUE(gui::PumpUntil([&] { return menu->IsAnimationDone(); }, 3000));
  EXPECT_EQ(g_PopupMenuSite.AnimatingMenu(), nullptr);
  if (early) { EXPECT_EQ(menu->CurrentItemIndex(), -1); }
  Play(Keys({VK_DOWN}));
  EXPECT_EQ(menu->CurrentItemIndex(), 0);
  EXPECT_TRUE(early) << "the key came after the animation: the test proves nothing";
}

// The show's one step is due 30 ms after it starts. A program busy for longer than that (a loaded
// machine) finds the user's keys queued before the step's timer, which comes only once the queue
// is empty: such keys come after the show and reach the menu.
TEST_F(KeyTest, KeysQueuedWhileTheProgramWasBusyPastTheShowReachTheMenu) {
  CExtPopupMenuWnd* menu = NewMenu({L"&Alpha", L"&Beta", L"&Gamma"});
  ASSERT_TRUE(menu->TrackAt(0, 300, 200, nullptr, 0, nullptr, nullptr, false));
  ASSERT_FALSE(menu->IsAnimationDone());
  // Sent while this thread does not pump: busy, it lets the keys wait in its queue.
  HANDLE sender = ::CreateThread(nullptr, 0, &input_test::RunSteps,
                                 new std::vector<input_test::Step>{KeyDown(VK_DOWN), KeyUp(VK_DOWN)}, 0, nullptr);
  ASSERT_NE(sender, nullptr);
  EXPECT_EQ(::WaitForSingleObject(sender, 5000), WAIT_OBJECT_0);
  ::CloseHandle(sender);
  ::Sleep(100);
  ASSERT_FALSE(menu->IsAnimationDone());
  gui::Pump(200);
  ASSERT_TRUE(Alive(menu));
  EXPECT_EQ(menu->CurrentItemIndex(), 0);
}

// The owner may take keys first.
class TranslatingFrame : public track_test::RecordingFrame {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == CExtPopupBaseWnd::g_nMsgTranslateKeyboardEvent) {
      auto* event = reinterpret_cast<CExtPopupBaseWnd::TranslatedEvent_t*>(wParam);
      translated.push_back(event->m_code);
      if (event->m_code == static_cast<UINT>(consume)) event->m_flags |= CExtPopupBaseWnd::TranslatedEvent_t::kHandled;
      return 0;
    }
    if (message == CExtPopupMenuWnd::g_nMsgPopupNext || message == CExtPopupMenuWnd::g_nMsgPopupPrev) {
      navigation.push_back({message == CExtPopupMenuWnd::g_nMsgPopupNext, lParam});
      return answer;
    }
    return RecordingFrame::WindowProc(message, wParam, lParam);
  }
  std::vector<UINT> translated;
  std::vector<std::pair<bool, LPARAM>> navigation;
  int consume = 0;
  LRESULT answer = 0;
};

class OwnerKeyTest : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    owner_ = new TranslatingFrame;
    ASSERT_TRUE(owner_->Create(nullptr, L"Translating owner", WS_OVERLAPPEDWINDOW, CRect(120, 120, 560, 420)));
    owner_->ShowWindow(SW_SHOW);
    ::SetForegroundWindow(owner_->m_hWnd);
    gui::Pump(50);
  }
  void TearDown() override {
    CExtPopupMenuWnd::DismissTrackedMenus();
    if (owner_ != nullptr) owner_->DestroyWindow();
    InputTest::TearDown();
  }
  CExtPopupMenuWnd* NewOwnedMenu(std::initializer_list<const wchar_t*> texts) {
    auto* menu = new CExtPopupMenuWnd;
    menu->PrepareTopLevel(owner_->m_hWnd);
    Fill(menu, texts, 0x201);
    return menu;
  }
  TranslatingFrame* owner_ = nullptr;
};

TEST_F(OwnerKeyTest, AnOwnerHandlingTheTranslationConsumesKeys) {
  CExtPopupMenuWnd* menu = NewOwnedMenu({L"&Alpha", L"&Beta"});
  ASSERT_TRUE(Track(menu));
  owner_->consume = VK_DOWN;
  Play(Keys({VK_DOWN, VK_DOWN}));
  EXPECT_EQ(menu->CurrentItemIndex(), -1) << "the owner took them";
  EXPECT_EQ(owner_->translated, (std::vector<UINT>{VK_DOWN, VK_DOWN}));
  owner_->consume = 0;
  Play(Keys({VK_DOWN}));
  EXPECT_EQ(menu->CurrentItemIndex(), 0);
}

TEST_F(OwnerKeyTest, NextAndPreviousMenusAreAskedOfTheOwnerBySendMessage) {
  CExtPopupMenuWnd* menu = NewOwnedMenu({L"&Alpha", L"&Beta"});
  ASSERT_TRUE(Track(menu));
  menu->SelectItem(0, false, true, false, false);
  // Only while a bar's menu is tracked.
  bool noEat = false;
  EXPECT_TRUE(menu->OnTrackKeyDown(VK_RIGHT, 1, 0, noEat));
  EXPECT_TRUE(owner_->navigation.empty());
  CExtToolControlBar::g_bMenuTracking = true;
  // Sent, not posted: the owner has it when the key handler returns, nothing pumped between.
  noEat = false;
  EXPECT_TRUE(menu->OnTrackKeyDown(VK_RIGHT, 1, 0, noEat)) << "answer 0: the bar moved on";
  ASSERT_EQ(owner_->navigation.size(), 1u);
  EXPECT_TRUE(owner_->navigation[0].first);
  EXPECT_EQ(owner_->navigation[0].second, reinterpret_cast<LPARAM>(menu));
  owner_->answer = 1;
  EXPECT_FALSE(menu->OnTrackKeyDown(VK_LEFT, 1, 0, noEat)) << "not consumed by the owner";
  ASSERT_EQ(owner_->navigation.size(), 2u);
  EXPECT_FALSE(owner_->navigation[1].first);
  // Enter on an item that is neither a command nor a sub-menu would go to the next menu:
  // it answers false instead.
  CExtToolControlBar::g_bMenuTracking = false;
}

}  // namespace
