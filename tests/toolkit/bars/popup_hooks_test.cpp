// The thread's hooks while a menu tracks, driven by real input: what reaches the input menu,
// what passes on to the windows below, and what closes the tree.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <memory>
#include <vector>

#include "popup_input_support.h"
#include "popup_track_support.h"
#include "toolkit/bars/popup_tip_wnd_probe.h"
#include "toolkit/bars/tool_control_bar.h"

namespace {

using track_test::Alive;
using track_test::HookedEvent;
using track_test::ShownMenu;
using track_test::TrackTest;

using input_test::Centre;
using input_test::Mouse;
using input_test::Pause;
using input_test::Step;

input_test::Step Key(WORD vk, bool up) { return up ? input_test::KeyUp(vk) : input_test::KeyDown(vk); }

// Real input from a worker thread while this thread pumps (the hooks run as this thread takes
// the events from its queue), settling a little longer than the menu input tests.
void PlaySettled(std::vector<Step> steps, DWORD settleMs = 150) { input_test::Play(std::move(steps), settleMs); }

// A press and release with a pause after each.
std::vector<Step> Click(POINT at, DWORD down = MOUSEEVENTF_LEFTDOWN, DWORD up = MOUSEEVENTF_LEFTUP) {
  return {Mouse(0, at), Pause(40), Mouse(down, at), Pause(40), Mouse(up, at), Pause(40)};
}

class HookTest : public TrackTest {
 protected:
  ShownMenu* Track(UINT flags = 0x20000800, int x = 320, int y = 200) {
    ShownMenu* menu = NewMenu();
    EXPECT_TRUE(menu->TrackAt(flags, x, y, nullptr, 0, nullptr, nullptr, false));
    return menu;
  }
};

// A keyboard hook installed after the site's runs first: for each press it dates the last key
// handed to a menu `ago` ms back (that key being `lastKey`, or the one pressed when 0), just before
// the site's hook compares it with the clock, and notes whether that comparison surely ran within
// 5 ms (a busy machine may stall in between).
struct BackdatedPresses {
  static inline clock_t ago = 0;
  static inline UINT lastKey = 0;
  static inline int presses = 0;
  static inline bool prompt = true;
  static LRESULT CALLBACK Proc(int code, WPARAM wParam, LPARAM lParam) {
    const bool press = code == HC_ACTION && (lParam & 0x80000000) == 0;
    const clock_t start = ::clock();
    if (press) {
      ++presses;
      PopupMenuSiteProbe::LastKeyClock() = start - ago;
      PopupMenuSiteProbe::LastKeyCode() = lastKey != 0 ? lastKey : static_cast<UINT>(wParam);
    }
    const LRESULT result = ::CallNextHookEx(nullptr, code, wParam, lParam);
    if (press && ::clock() - start >= 5) prompt = false;
    return result;
  }
  // Installed for the lifetime of the object.
  struct Installed {
    HHOOK hook = ::SetWindowsHookExW(WH_KEYBOARD, &BackdatedPresses::Proc, nullptr, ::GetCurrentThreadId());
    ~Installed() {
      if (hook != nullptr) ::UnhookWindowsHookEx(hook);
    }
  };
  // Types K dated `agoMs` after the last key until one press is judged promptly (up to 5 tries);
  // checks that the menu got it exactly when `kept`.
  static void ExpectPressKept(ShownMenu* menu, clock_t agoMs, bool kept) {
    bool decided = false;
    for (int attempt = 0; attempt < 5 && !decided; ++attempt) {
      ago = agoMs;
      presses = 0;
      prompt = true;
      const size_t before = menu->keys.size();
      PlaySettled({Pause(30), Key('K', false), Key('K', true)}, 60);
      if (presses != 1 || !prompt) continue;
      decided = true;
      EXPECT_EQ(menu->keys.size() - before, kept ? 1u : 0u);
    }
    EXPECT_TRUE(decided) << "no press was judged within 5 ms of its dating";
  }
};

// Every press dated long after the last one (so that a busy machine cannot make it a repeat):
// each reaches the menu, no release does, and nothing passes on unless the menu lets it.
TEST_F(HookTest, PressesReachTheMenuAndReleasesAreEaten) {
  ShownMenu* menu = Track();
  const BackdatedPresses::Installed dating;
  ASSERT_NE(dating.hook, nullptr);
  BackdatedPresses::ago = 1000;
  PlaySettled({Key('A', false), Key('A', true), Pause(30), Key('B', false), Key('B', true), Pause(30), Key('C', false),
               Key('C', true), Pause(40), Key('D', false), Key('D', true)});
  EXPECT_EQ(menu->keys, (std::vector<UINT>{'A', 'B', 'C', 'D'}));
  EXPECT_EQ(frame_->keyMessages, 0) << "nothing the menu did not let pass, and no release";

  // A menu that lets its keys pass: the press reaches the focus window, the release never.
  menu->passKeys = true;
  PlaySettled({Pause(30), Key('F', false), Pause(40), Key('F', true)});
  EXPECT_EQ(frame_->keyMessages, 1);
  ASSERT_TRUE(Alive(menu));
}

TEST_F(HookTest, APressLessThanTwentyMillisecondsAfterTheLastReachesNoMenu) {
  ShownMenu* menu = Track();
  const BackdatedPresses::Installed dating;
  ASSERT_NE(dating.hook, nullptr);
  struct Case {
    clock_t ago;
    bool kept;
  } const cases[] = {{5, false}, {15, false}, {20, true}, {40, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ago);
    BackdatedPresses::ExpectPressKept(menu, c.ago, c.kept);
  }
  ASSERT_TRUE(Alive(menu));
}

// Another key right after the last one was typed by the user: a letter typed with Shift, or keys
// that waited in the queue while the program was busy and are handled one after the other.
TEST_F(HookTest, AnotherKeyRightAfterTheLastStillReachesTheMenu) {
  ShownMenu* menu = Track();
  PlaySettled({Pause(30), Key(VK_SHIFT, false), Key('F', false), Key('F', true), Key(VK_SHIFT, true), Pause(30),
               Key(VK_DOWN, false), Key(VK_RETURN, false), Key(VK_DOWN, true), Key(VK_RETURN, true)});
  EXPECT_EQ(menu->keys, (std::vector<UINT>{VK_SHIFT, 'F', VK_DOWN, VK_RETURN}));

  // However busy the machine: dated 5 ms after another key, a press still reaches the menu.
  const BackdatedPresses::Installed dating;
  ASSERT_NE(dating.hook, nullptr);
  BackdatedPresses::ago = 5;
  BackdatedPresses::lastKey = VK_SHIFT;
  const size_t before = menu->keys.size();
  PlaySettled({Pause(30), Key('G', false), Key('G', true)}, 60);
  BackdatedPresses::lastKey = 0;
  EXPECT_EQ(menu->keys.size() - before, 1u);
  ASSERT_TRUE(Alive(menu));
}

// Typing into an edit that sits in a menu item: no press of it is taken for a repeat, however
// soon after the last one it comes. An edit elsewhere gets no such allowance.
TEST_F(HookTest, AnEditInsideAMenuHasNoPressDroppedAsARepeat) {
  ShownMenu* menu = Track();
  CEdit inMenu, inFrame;
  ASSERT_TRUE(inMenu.Create(WS_CHILD | WS_VISIBLE, CRect(4, 4, 100, 24), menu, 7));
  ASSERT_TRUE(inFrame.Create(WS_CHILD | WS_VISIBLE, CRect(4, 4, 100, 24), frame_, 8));
  const BackdatedPresses::Installed dating;
  ASSERT_NE(dating.hook, nullptr);
  struct Case {
    CEdit* focus;
    bool kept;
  } const cases[] = {{&inMenu, true}, {&inFrame, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kept);
    c.focus->SetFocus();
    ASSERT_EQ(::GetFocus(), c.focus->m_hWnd);
    BackdatedPresses::ExpectPressKept(menu, 5, c.kept);
    ASSERT_TRUE(Alive(menu));
  }
  frame_->SetFocus();
}

TEST_F(HookTest, PointsArriveInTheMenusClientCoordinates) {
  ShownMenu* menu = Track();
  menu->takeClicks = true;
  menu->takeMoves = true;
  const RECT rc = menu->ScreenRect();
  const POINT at{rc.left + 23, rc.top + 17};
  PlaySettled(Click(at));
  ASSERT_TRUE(Alive(menu));
  // The move to the click point is among the moves (under load a move from where the cursor was
  // before can arrive late, after it).
  ASSERT_FALSE(menu->moves.empty());
  EXPECT_TRUE(std::any_of(menu->moves.begin(), menu->moves.end(), [](const HookedEvent& e) {
    return e.code == static_cast<UINT>(WM_MOUSEMOVE) && e.x == 23 && e.y == 17;
  }));
  ASSERT_EQ(menu->clicks.size(), 2u);
  EXPECT_EQ(menu->clicks[0].code, static_cast<UINT>(WM_LBUTTONDOWN));
  EXPECT_EQ(menu->clicks[1].code, static_cast<UINT>(WM_LBUTTONUP));
  for (const HookedEvent& e : menu->clicks) {
    EXPECT_EQ(e.x, 23);
    EXPECT_EQ(e.y, 17);
  }
  // Points outside the menu arrive relative to it too (moves the menu does not take pass).
  menu->takeMoves = false;
  PlaySettled({Mouse(0, POINT{rc.left - 30, rc.top - 20}), Pause(40)});
  EXPECT_EQ(menu->moves.back().x, -30);
  EXPECT_EQ(menu->moves.back().y, -20);
}

TEST_F(HookTest, ClicksOnTheMenusTipOrScrollBarAreEatenAndOutsideClicksClose) {
  ShownMenu* menu = Track();
  const RECT rc = menu->ScreenRect();
  CScrollBar bar;
  ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(130, 10, 150, 110), menu, 5));
  bar.SetScrollRange(0, 100);
  const RECT tipTarget{rc.right + 20, rc.top, rc.right + 60, rc.top + 20};
  menu->OwnTipWindow().SetText(L"Tip of the menu");
  CExtPopupMenuTipWndProbe::KeepBits(menu->OwnTipWindow()) |= CExtPopupMenuTipWnd::kKeepWhenLeft;  // the pointer goes onto it
  ASSERT_TRUE(menu->OwnTipWindow().ShowAt(menu, &tipTarget, true));
  gui::Pump(100);
  RECT tip{};
  menu->OwnTipWindow().GetWindowRect(&tip);

  // The tip first: a press anywhere else hides it. A press hides it too, so the button goes up
  // over the menu.
  ASSERT_TRUE(menu->OwnTipWindow().IsWindowVisible());
  ASSERT_EQ(::WindowFromPoint(Centre(tip)), menu->OwnTipWindow().GetSafeHwnd());
  PlaySettled({Mouse(0, Centre(tip)), Pause(40), Mouse(MOUSEEVENTF_LEFTDOWN, Centre(tip)), Pause(40),
        Mouse(0, Centre(rc)), Pause(40), Mouse(MOUSEEVENTF_LEFTUP, Centre(rc)), Pause(40)});
  ASSERT_TRUE(Alive(menu));
  PlaySettled(Click(POINT{rc.left + 140, rc.top + 100}));  // the scroll bar's lower arrow
  EXPECT_EQ(bar.GetScrollPos(), 0) << "the click never reached the bar";
  ASSERT_TRUE(Alive(menu));
  EXPECT_EQ(g_PopupMenuSite.RootMenu(), menu);
  EXPECT_EQ(menu->clicks.size(), 4u) << "each was offered to the menu first";

  // Outside every menu: the tree closes and the press still reaches the window below.
  RECT client{};
  frame_->GetClientRect(&client);
  frame_->ClientToScreen(&client);
  PlaySettled(Click(POINT{client.left + 20, client.bottom - 20}));
  EXPECT_TRUE(g_PopupMenuSite.IsEmpty());
  EXPECT_FALSE(Alive(menu));
  EXPECT_EQ(frame_->presses, 1);
  EXPECT_EQ(frame_->closedNotifications, std::vector<WPARAM>{0});
}

TEST_F(HookTest, ACaptionClickClosesTheMenusAndStillMovesTheFrameButNotAMiniFrame) {
  g_PaintManagerHolder.m_facts.composition = false;
  ShownMenu* menu = Track(0x20000800, 300, 300);
  const RECT before = OwnerRect();
  const POINT grip{before.left + 120, before.top + ::GetSystemMetrics(SM_CYFRAME) + ::GetSystemMetrics(SM_CYCAPTION) / 2};
  ASSERT_EQ(::SendMessageW(Owner(), WM_NCHITTEST, 0, MAKELPARAM(grip.x, grip.y)), HTCAPTION);
  const POINT to{grip.x + 40, grip.y + 30};
  PlaySettled({Mouse(0, grip), Pause(60), Mouse(MOUSEEVENTF_LEFTDOWN, grip), Pause(60), Mouse(0, POINT{grip.x + 10, grip.y + 8}),
        Pause(60), Mouse(0, POINT{grip.x + 25, grip.y + 20}), Pause(60), Mouse(0, to), Pause(60),
        Mouse(MOUSEEVENTF_LEFTUP, to), Pause(60)},
       300);
  EXPECT_TRUE(g_PopupMenuSite.IsEmpty());
  EXPECT_FALSE(Alive(menu));
  const RECT after = OwnerRect();
  EXPECT_EQ(after.left - before.left, 40);
  EXPECT_EQ(after.top - before.top, 30);

  // A mini frame's caption takes the ordinary outside path: the menus close and the press is
  // eaten, so the frame stays.
  auto* mini = new CMiniFrameWnd;
  ASSERT_TRUE(mini->CreateEx(0, nullptr, L"Mini", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                             CRect(150, 420, 400, 560), frame_, 0));
  gui::Pump(100);
  RECT miniBefore{};
  mini->GetWindowRect(&miniBefore);
  POINT miniGrip{miniBefore.left + 60, miniBefore.top + 2};
  for (int dy = 0; dy < 30; ++dy) {
    miniGrip.y = miniBefore.top + dy;
    if (mini->SendMessageW(WM_NCHITTEST, 0, MAKELPARAM(miniGrip.x, miniGrip.y)) == HTCAPTION) break;
  }
  ASSERT_EQ(mini->SendMessageW(WM_NCHITTEST, 0, MAKELPARAM(miniGrip.x, miniGrip.y)), HTCAPTION);
  menu = Track(0x20000800, 450, 150);
  const POINT miniTo{miniGrip.x + 40, miniGrip.y + 30};
  PlaySettled({Mouse(0, miniGrip), Pause(60), Mouse(MOUSEEVENTF_LEFTDOWN, miniGrip), Pause(60), Mouse(0, miniTo), Pause(60),
        Mouse(MOUSEEVENTF_LEFTUP, miniTo), Pause(60)},
       300);
  EXPECT_TRUE(g_PopupMenuSite.IsEmpty());
  EXPECT_FALSE(Alive(menu));
  RECT miniAfter{};
  mini->GetWindowRect(&miniAfter);
  EXPECT_EQ(miniAfter.left, miniBefore.left);
  EXPECT_EQ(miniAfter.top, miniBefore.top);
  mini->DestroyWindow();
}

TEST_F(HookTest, TheWheelIsEatenUnlessTheOwnerLetsItPass) {
  struct Case {
    bool answer, pass;
    int reaches;
  } cases[] = {{false, false, 0}, {true, false, 0}, {true, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.answer << c.pass);
    frame_->wheelMessages = 0;
    frame_->wheelOffers = 0;
    frame_->answerWheel = c.answer;
    frame_->passWheel = c.pass;
    ShownMenu* menu = Track(0x20000800, 400, 150);
    // Over the owner's client area, away from the menu: where a wheel that passes arrives.
    RECT client{};
    frame_->GetClientRect(&client);
    frame_->ClientToScreen(&client);
    const POINT at{client.left + 30, client.bottom - 30};
    PlaySettled({Mouse(0, at), Pause(40), Mouse(MOUSEEVENTF_WHEEL, at, WHEEL_DELTA), Pause(40)});
    EXPECT_EQ(frame_->wheelOffers, 1);
    EXPECT_EQ(frame_->wheelMessages, c.reaches);
    EXPECT_TRUE(Alive(menu));
    CExtPopupMenuWnd::DismissTrackedMenus();
  }
}

// Without an input menu the tree takes no key: a bar's menu tracking swallows them all, else
// the release of a modifier closes the tree and passes on.
TEST_F(HookTest, WithoutAnInputMenuKeysAreSwallowedUntilAModifierIsReleased) {
  struct Case {
    bool barTracking;
    WORD key;
    bool closes;
    int reaches;  // key messages the focus window gets
  } cases[] = {
      {false, 'A', false, 0},
      {false, VK_SHIFT, true, 1},
      {true, VK_SHIFT, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.barTracking << " " << c.key);
    frame_->keyMessages = 0;
    ShownMenu* menu = Track();
    menu->ReleaseSiteCapture();
    ASSERT_EQ(g_PopupMenuSite.InputMenu(), nullptr);
    CExtToolControlBar::g_bMenuTracking = c.barTracking;
    PlaySettled({Pause(30), Key(c.key, false), Pause(40), Key(c.key, true), Pause(40)});
    CExtToolControlBar::g_bMenuTracking = false;
    EXPECT_EQ(g_PopupMenuSite.IsEmpty(), c.closes);
    EXPECT_EQ(Alive(menu), !c.closes);
    EXPECT_EQ(frame_->keyMessages, c.reaches);
    if (Alive(menu)) { EXPECT_TRUE(menu->keys.empty()) << "no menu took a key"; }
    CExtPopupMenuWnd::DismissTrackedMenus();
  }
}

// A menu without a window cannot take the keys: asking for them leaves the tree without an
// input menu until a shown menu asks again.
TEST_F(HookTest, AMenuWithoutAWindowLeavesTheTreeWithoutAnInputMenu) {
  ShownMenu* menu = Track();
  ASSERT_EQ(g_PopupMenuSite.InputMenu(), menu);
  CExtPopupMenuWnd windowless;
  windowless.TakeSiteCapture();
  EXPECT_EQ(g_PopupMenuSite.InputMenu(), nullptr);
  menu->TakeSiteCapture();
  EXPECT_EQ(g_PopupMenuSite.InputMenu(), menu);
  CExtPopupMenuWnd::DismissTrackedMenus();
}

// A menu lets go of the keys only while its tree stays open: while the site closes the tree, the
// input menu stays where it is.
TEST_F(HookTest, AMenuLetsGoOfTheKeysOnlyWhileTheTreeStaysOpen) {
  for (const bool closing : {false, true}) {
    SCOPED_TRACE(closing ? "closing" : "open");
    ShownMenu* menu = Track();
    ASSERT_EQ(g_PopupMenuSite.InputMenu(), menu);
    PopupMenuSiteProbe::Closing(g_PopupMenuSite) = closing ? 0x01 : 0x00;
    menu->ReleaseSiteCapture();
    const CExtPopupMenuWnd* input = g_PopupMenuSite.InputMenu();
    PopupMenuSiteProbe::Closing(g_PopupMenuSite) = 0x00;
    EXPECT_EQ(input, closing ? menu : nullptr);
    CExtPopupMenuWnd::DismissTrackedMenus();
  }
}

// A drag in progress sees every event first, and what it takes goes nowhere else.
struct RecordingTearOff : CExtPopupMenuWnd::TEAROFFNOTIFICATON {
  RecordingTearOff() : TEAROFFNOTIFICATON(nullptr, nullptr) {}
  bool OnDragButton(UINT message, POINT) override {
    buttons.push_back(message);
    return true;
  }
  bool OnDragKey(UINT key, UINT, UINT) override {
    keys.push_back(key);
    return true;
  }
  std::vector<UINT> buttons, keys;
};

TEST_F(HookTest, ATearOffDragSeesEveryEventFirst) {
  ShownMenu* menu = Track();
  RecordingTearOff drag;
  CExtPopupMenuWnd::TEAROFFNOTIFICATON::g_pTearOff = &drag;
  RECT client{};
  frame_->GetClientRect(&client);
  frame_->ClientToScreen(&client);
  PlaySettled(Click(POINT{client.left + 20, client.bottom - 20}));
  PlaySettled({Key('K', false), Pause(30), Key('K', true)});
  CExtPopupMenuWnd::TEAROFFNOTIFICATON::g_pTearOff = nullptr;
  EXPECT_EQ(drag.buttons, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
  EXPECT_EQ(drag.keys, (std::vector<UINT>{'K', 'K'}));
  EXPECT_TRUE(menu->clicks.empty());
  EXPECT_TRUE(menu->keys.empty());
  EXPECT_EQ(frame_->presses, 0);
  EXPECT_TRUE(Alive(menu)) << "the click outside went to the drag";
}

// A window of another thread that stopped answering messages.
struct HungWindow {
  HANDLE release = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE ready = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  volatile LONG released = 0;
  HWND window = nullptr;
  RECT rect{};
  HANDLE thread = nullptr;

  static DWORD WINAPI Run(LPVOID param) {
    auto* self = static_cast<HungWindow*>(param);
    self->window = ::CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, L"STATIC", L"hung", WS_POPUP | WS_BORDER,
                                     self->rect.left, self->rect.top, self->rect.right - self->rect.left,
                                     self->rect.bottom - self->rect.top, nullptr, nullptr, nullptr, nullptr);
    ::ShowWindow(self->window, SW_SHOWNOACTIVATE);
    MSG m;
    while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&m);
    ::SetEvent(self->ready);
    // Stops answering for a bounded time, then answers whatever waits.
    ::WaitForSingleObject(self->release, 8000);
    ::InterlockedExchange(&self->released, 1);
    while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&m);
    ::DestroyWindow(self->window);
    return 0;
  }
  explicit HungWindow(const RECT& rc) : rect(rc) {
    thread = ::CreateThread(nullptr, 0, &Run, this, 0, nullptr);
    ::WaitForSingleObject(ready, 5000);
  }
  ~HungWindow() {
    ::SetEvent(release);
    ::WaitForSingleObject(thread, 10000);
    for (HANDLE h : {release, ready, thread}) ::CloseHandle(h);
  }
};

TEST_F(HookTest, AClickOverAWindowThatStoppedAnsweringStillClosesTheMenu) {
  ShownMenu* menu = Track(0x20000800, 100, 100);
  const RECT hungRect{400, 300, 520, 380};
  HungWindow hung(hungRect);
  ASSERT_NE(hung.window, nullptr);
  // The thread's capture brings the click to this thread's hooks wherever it lands.
  ::SetForegroundWindow(Owner());
  ::SetCapture(Owner());
  ASSERT_EQ(::WindowFromPoint(Centre(hungRect)), hung.window);
  const int clicksBefore = ShownMenu::s_clicksSeen;
  PlaySettled(Click(Centre(hungRect)), 50);
  ::ReleaseCapture();
  EXPECT_GT(ShownMenu::s_clicksSeen, clicksBefore) << "the hooks saw the click";
  EXPECT_TRUE(gui::PumpUntil([] { return g_PopupMenuSite.IsEmpty(); }, 3000));
  EXPECT_EQ(hung.released, 0) << "the menu closed while the window still did not answer";
  EXPECT_FALSE(Alive(menu));
}

}  // namespace
