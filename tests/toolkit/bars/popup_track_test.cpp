// Tracking: the site and its hooks around a tracked tree, the track flags as stored, replacing
// one tree by another, modal tracking and whatever ends its loop, who owns the object after a
// false return, how the choice reaches the caller, closing with and without fade-out, the
// selection operations, and the site's end with a window that outlives its destruction.
#include <gtest/gtest.h>

#include "popup_menu_support.h"
#include "popup_track_support.h"
#include "toolkit/bars/popup_menu_wnd_probe.h"
#include "toolkit/foundation/cmd_item.h"

popup_test::TestApp g_popupMenuTestApp;

namespace {

using track_test::Alive;
using track_test::ShownMenu;
using track_test::TrackTest;

CExtPopupMenuSite& Site() { return g_PopupMenuSite; }

TEST_F(TrackTest, TrackingHoldsTheRootAndHooksUntilTheTreeCloses) {
  CExtPopupMenuSite& site = Site();
  // Empty: the getters answer null and the setters keep nothing.
  ShownMenu probe;
  site.SetInputMenu(&probe);
  site.SetAnimatingMenu(&probe);
  UINT id = 0;
  site.SetChosenIdPointer(&id);
  EXPECT_EQ(site.InputMenu(), nullptr);
  EXPECT_EQ(site.AnimatingMenu(), nullptr);
  EXPECT_EQ(site.ChosenIdPointer(), nullptr);
  EXPECT_FALSE(PopupMenuSiteProbe::HooksSet(site));

  ShownMenu* menu = NewMenu();
  ASSERT_TRUE(menu->TrackAt(0x20000800, 200, 200, nullptr, 0, nullptr, &id, false));
  EXPECT_EQ(site.RootMenu(), menu);
  EXPECT_EQ(CExtPopupMenuSite::RootMenuWithWindow(), menu);
  EXPECT_EQ(site.InputMenu(), menu);
  EXPECT_EQ(site.ChosenIdPointer(), &id);
  EXPECT_TRUE(PopupMenuSiteProbe::HooksSet(site));
  EXPECT_TRUE(site.IsTreeMember(menu));
  EXPECT_FALSE(site.IsTreeMember(&probe));
  EXPECT_TRUE(CExtPopupMenuWnd::AnyMenuTracked());
  // Shown topmost without taking the activation from the owner.
  EXPECT_TRUE(menu->IsWindowVisible());
  EXPECT_TRUE(menu->GetExStyle() & WS_EX_TOPMOST);
  EXPECT_EQ(::GetActiveWindow(), Owner());

  CExtPopupMenuWnd::DismissTrackedMenus();
  EXPECT_TRUE(site.IsEmpty());
  EXPECT_EQ(CExtPopupMenuSite::RootMenuWithWindow(), nullptr);
  EXPECT_FALSE(PopupMenuSiteProbe::HooksSet(site));
  EXPECT_FALSE(Alive(menu));
  EXPECT_EQ(id, 0u);
}

// Only a menu with a window takes or clears the site's animating menu when its show starts.
TEST_F(TrackTest, AShowStartedWithoutAWindowLeavesTheAnimatingMenu) {
  CExtPopupMenuSite& site = Site();
  ShownMenu* menu = NewMenu();
  ASSERT_TRUE(menu->TrackAt(0x20000800, 200, 200, nullptr, 0, nullptr, nullptr, false));
  site.SetAnimatingMenu(menu);
  ShownMenu windowless;
  windowless.StartAnimation();
  EXPECT_EQ(site.AnimatingMenu(), menu);
  site.SetAnimatingMenu(nullptr);
  CExtPopupMenuWnd::DismissTrackedMenus();
  EXPECT_TRUE(site.IsEmpty());
}

TEST_F(TrackTest, FlagsAreStoredNormalised) {
  struct Case {
    UINT flags;
    bool helpMode;
    UINT stored;
    bool registered;
  } cases[] = {
      {0x20000800, false, 0x20000800, true},
      // Display only: no interaction, no owner drawing, not the site's root.
      {0x20004800, false, 0x22005700, false},
      {0x4000 | 0xF0, false, 0x2005700, false},
      // The owner's frame in context-help mode: help mode, then all items.
      {0x800, true, 0x2900, true},
      {0x80000 | 0x804, false, 0x80804, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.flags);
    frame_->m_bHelpMode = c.helpMode;
    ShownMenu* menu = NewMenu();
    ASSERT_TRUE(menu->TrackAt(c.flags, 150, 150, nullptr, 0, nullptr, nullptr, false));
    EXPECT_EQ(menu->m_dwTrackFlags, c.stored);
    EXPECT_EQ(Site().RootMenu() == menu, c.registered);
    if (c.registered) {
      CExtPopupMenuWnd::DismissTrackedMenus();
      EXPECT_FALSE(Alive(menu));
    } else {
      menu->DestroyWindow();
      delete menu;
    }
    frame_->m_bHelpMode = FALSE;
  }
}

TEST_F(TrackTest, ASecondTrackClosesTheFirstWithoutFadeAndShowsWithoutAnimation) {
  g_PaintManagerHolder.m_layeredWindowsUsable = true;
  ShownMenu* first = NewMenu();
  ASSERT_TRUE(first->TrackAt(0x100800, 150, 150, nullptr, 0, nullptr, nullptr, false));  // one that fades when it closes
  ASSERT_TRUE(first->IsFadeOutOn());
  ShownMenu* second = NewMenu();
  ASSERT_TRUE(second->TrackAt(0x800, 300, 150, nullptr, 0, nullptr, nullptr, false));
  EXPECT_FALSE(Alive(first)) << "closed at once, not left to a fade";
  EXPECT_FALSE(Site().IsFadingMenu(first));
  EXPECT_EQ(Site().RootMenu(), second);
  EXPECT_EQ(second->m_dwTrackFlags, 0x800u | CExtPopupMenuWnd::kTrackNoAnimation);
  EXPECT_TRUE(PopupMenuSiteProbe::HooksSet(Site()));
}

// A thread timer that ends the modal loop as the user would.
UINT g_choice = 0;
void CALLBACK EndModalTracking(HWND, UINT, UINT_PTR timer, DWORD) {
  ::KillTimer(nullptr, timer);
  if (g_choice == 0) {
    CExtPopupMenuWnd::DismissTrackedMenus();
  } else if (CExtPopupMenuWnd* root = g_PopupMenuSite.RootMenu()) {
    root->MarkDone();
    root->EndTracking(g_choice, nullptr);
  }
}

TEST_F(TrackTest, ModalTrackingReturnsAfterTheTreeClosed) {
  struct Case {
    UINT flags, choice, expected;
    bool delivered;
  } cases[] = {
      {0x880, 0, 0, false},            // cancelled: the variable holds 0
      {0xA80, 0x102, 0x102, false},    // chosen without delivery
      {0x880, 0x103, 0x103, true},     // chosen and delivered
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    frame_->commands.clear();
    g_choice = c.choice;
    UINT id = 0xFFFF;
    ShownMenu* menu = NewMenu();
    ASSERT_NE(::SetTimer(nullptr, 0, 100, &EndModalTracking), 0u);
    EXPECT_TRUE(menu->TrackAt(c.flags, 150, 150, nullptr, 0, nullptr, &id, false));
    // Back only now: the tree is gone.
    EXPECT_TRUE(Site().IsEmpty());
    EXPECT_FALSE(Alive(menu));
    EXPECT_EQ(id, c.expected);
    gui::Pump(50);
    EXPECT_EQ(frame_->commands, c.delivered ? std::vector<UINT>{c.choice} : std::vector<UINT>{});
  }
}

// ---- A modal loop never sleeps through the end of its tree ----

constexpr UINT kCloseTree = WM_APP + 41;

LRESULT CALLBACK TreeCloserProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kCloseTree) {
    CExtPopupMenuWnd::DismissTrackedMenus();
    return 0;
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

// A message-only window of this thread that closes the tree when told, and a watchdog thread that
// tells it (and wakes the thread) when the modal loop it watches is still running after the time
// given: a loop that would never end is ended, and the test sees that it had to be.
class Watchdog {
 public:
  explicit Watchdog(DWORD ms) : ms_(ms) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &TreeCloserProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.lpszClassName = L"PopupTrackTestTreeCloser";
    ::RegisterClassW(&wc);  // fails harmlessly once registered
    window_ = ::CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    thread_ = ::CreateThread(nullptr, 0, &Run, this, 0, nullptr);
  }
  ~Watchdog() {
    Stop();
    ::CloseHandle(done_);
    ::DestroyWindow(window_);
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;
  void Stop() {
    if (thread_ == nullptr) return;
    ::SetEvent(done_);
    ::WaitForSingleObject(thread_, INFINITE);
    ::CloseHandle(thread_);
    thread_ = nullptr;
  }
  HWND Window() const { return window_; }
  bool Fired() const { return fired_; }

 private:
  static DWORD WINAPI Run(LPVOID param) {
    auto* self = static_cast<Watchdog*>(param);
    if (::WaitForSingleObject(self->done_, self->ms_) != WAIT_TIMEOUT) return 0;
    self->fired_ = true;
    DWORD_PTR answer = 0;
    ::SendMessageTimeoutW(self->window_, kCloseTree, 0, 0, SMTO_NORMAL, 5000, &answer);
    ::PostThreadMessageW(self->ui_, WM_NULL, 0, 0);
    return 0;
  }

  DWORD ms_;
  DWORD ui_ = ::GetCurrentThreadId();
  HANDLE done_ = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HWND window_ = nullptr;
  HANDLE thread_ = nullptr;
  volatile bool fired_ = false;
};

// A menu that has nothing left to paint once it is placed, and a key that closes its tree.
class QuietMenu : public ShownMenu {
 public:
  bool CreateAndPlace(UINT flags, int x, int y, const RECT* exclude, UINT cookie, TrackedAreaCallback callback,
                      bool cookieValid) override {
    if (!ShownMenu::CreateAndPlace(flags, x, y, exclude, cookie, callback, cookieValid)) return false;
    MSG paint;
    while (::PeekMessageW(&paint, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) ::DispatchMessageW(&paint);
    return true;
  }
  bool OnTrackKeyDown(UINT, UINT, UINT, bool& noEat) override {
    noEat = false;
    CExtPopupMenuWnd::DismissTrackedMenus();  // deletes this menu
    return true;
  }
};

void CALLBACK PostQuit(HWND, UINT, UINT_PTR timer, DWORD) {
  ::KillTimer(nullptr, timer);
  ::PostQuitMessage(0);
}

struct KeyPress {
  WORD key;
  HANDLE release;
};

// Presses the key, and lets it go only when told to (or after 10 s).
DWORD WINAPI PressUntilReleased(LPVOID param) {
  const auto* press = static_cast<const KeyPress*>(param);
  ::Sleep(300);
  INPUT in{};
  in.type = INPUT_KEYBOARD;
  in.ki.wVk = press->key;
  ::SendInput(1, &in, sizeof in);
  ::WaitForSingleObject(press->release, 10000);
  in.ki.dwFlags = KEYEVENTF_KEYUP;
  ::SendInput(1, &in, sizeof in);
  return 0;
}

TEST_F(TrackTest, AModalLoopEndsWithItsTreeWhateverEndsIt) {
  enum How { kQueuedBefore, kQuit, kKeyEatenByTheHook };
  const struct Case {
    const char* what;
    How how;
  } cases[] = {
      // Queued before the loop's first wait: a wait for new messages only would sleep through it
      // once a peek had seen it.
      {"a message queued before the loop closes the tree", kQueuedBefore},
      // The quit stays queued for the loop that waits for it; the tree closes.
      {"a quit posted while tracking ends the loop", kQuit},
      // The hook eats the key that closed the tree while the pump waits for the next message.
      {"a key eaten by the hook closes the tree", kKeyEatenByTheHook},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* menu = new QuietMenu;
    menu->PrepareTopLevel(Owner());
    menu->InsertEntryEx(0x101, -1, L"Command", nullptr, nullptr, 0, nullptr);
    Watchdog watchdog(3000);
    KeyPress press{VK_F8, ::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    HANDLE presser = nullptr;
    switch (c.how) {
      case kQueuedBefore:
        ::PostMessageW(watchdog.Window(), kCloseTree, 0, 0);
        break;
      case kQuit:
        ASSERT_NE(::SetTimer(nullptr, 0, 100, &PostQuit), 0u);
        break;
      case kKeyEatenByTheHook:
        PopupMenuSiteProbe::LastKeyCode() = 0;
        presser = ::CreateThread(nullptr, 0, &PressUntilReleased, &press, 0, nullptr);
        break;
    }
    EXPECT_TRUE(menu->TrackAt(0x880, 150, 150, nullptr, 0, nullptr, nullptr, false));
    watchdog.Stop();
    EXPECT_FALSE(watchdog.Fired()) << "the loop went on after its end";
    EXPECT_TRUE(Site().IsEmpty());
    EXPECT_FALSE(Alive(menu));
    MSG quit;
    EXPECT_EQ(::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE, c.how == kQuit);
    ::SetEvent(press.release);
    if (presser != nullptr) {
      ::WaitForSingleObject(presser, INFINITE);
      ::CloseHandle(presser);
    }
    ::CloseHandle(press.release);
    gui::Pump(100);
  }
}


TEST_F(TrackTest, AFalseReturnLosesOrDoublesNoObject) {
  const INT_PTR before = PopupMenuWndProbe::Menus().GetCount();
  // Without an owner window: not registered, the caller keeps the object.
  {
    auto* menu = new ShownMenu;
    EXPECT_FALSE(menu->TrackAt(0x800, 100, 100, nullptr, 0, nullptr, nullptr, false));
    EXPECT_TRUE(Alive(menu));
    EXPECT_TRUE(Site().IsEmpty());
    delete menu;
  }
  // Placement fails after registering: the closed tree took the object with it.
  {
    ShownMenu* menu = NewMenu();
    menu->failPlacement = true;
    EXPECT_FALSE(menu->TrackAt(0x20000800, 100, 100, nullptr, 0, nullptr, nullptr, false));
    EXPECT_FALSE(Alive(menu));
    EXPECT_TRUE(Site().IsEmpty());
    EXPECT_FALSE(PopupMenuSiteProbe::HooksSet(Site()));
  }
  // Independent or display-only menus are never the site's: the caller keeps them.
  for (UINT flags : {0x80800u, 0x4000u}) {
    ShownMenu* menu = NewMenu();
    menu->failPlacement = true;
    EXPECT_FALSE(menu->TrackAt(flags, 100, 100, nullptr, 0, nullptr, nullptr, false));
    EXPECT_TRUE(Alive(menu)) << std::hex << flags;
    delete menu;
  }
  EXPECT_EQ(PopupMenuWndProbe::Menus().GetCount(), before);
}

TEST_F(TrackTest, TrackingClosesADroppedComboList) {
  CComboBox combo;
  ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL, CRect(10, 10, 200, 200), frame_, 77));
  combo.AddString(L"one");
  combo.AddString(L"two");
  combo.SetFocus();
  combo.ShowDropDown(TRUE);
  gui::Pump(50);
  ASSERT_TRUE(combo.GetDroppedState());
  ShownMenu* menu = NewMenu();
  ASSERT_TRUE(menu->TrackAt(0x800, 300, 300, nullptr, 0, nullptr, nullptr, false));
  EXPECT_FALSE(combo.GetDroppedState());
  CExtPopupMenuWnd::DismissTrackedMenus();
  combo.DestroyWindow();
}

// Before a menu shows, whatever stands in its way goes: a free-standing menu still shown loses
// its window (the object stays its caller's), a window holding the mouse capture loses it and is
// told to cancel its mode, and a shown shared tip is hidden and loses its window.
TEST_F(TrackTest, TrackingClearsWhatStandsInItsWay) {
  ShownMenu* freeStanding = NewMenu();
  ASSERT_TRUE(freeStanding->TrackAt(0x80800, 150, 150, nullptr, 0, nullptr, nullptr, false));
  ASSERT_TRUE(Site().IsEmpty());

  struct CaptureHolder : CWnd {
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
      if (message == WM_CANCELMODE) ++cancels;
      return CWnd::WindowProc(message, wParam, lParam);
    }
    int cancels = 0;
  } holder;
  ASSERT_TRUE(holder.CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 40, 40), frame_, 0));
  holder.SetCapture();
  ASSERT_EQ(::GetCapture(), holder.m_hWnd);

  CExtPopupMenuTipWnd* tip = Site().TipWindow();
  tip->SetText(L"Tip");
  const RECT target{420, 420, 460, 440};
  ASSERT_TRUE(tip->ShowAt(frame_, &target, true));
  ASSERT_TRUE(tip->IsWindowVisible());

  ShownMenu* menu = NewMenu();
  ASSERT_TRUE(menu->TrackAt(0x800, 200, 200, nullptr, 0, nullptr, nullptr, false));
  EXPECT_EQ(Site().RootMenu(), menu);
  EXPECT_EQ(freeStanding->GetSafeHwnd(), nullptr) << "the free-standing menu is closed";
  EXPECT_TRUE(Alive(freeStanding));
  EXPECT_NE(::GetCapture(), holder.m_hWnd);
  EXPECT_EQ(holder.cancels, 1);
  EXPECT_EQ(tip->GetSafeHwnd(), nullptr) << "the shared tip is gone from the screen";
  CExtPopupMenuWnd::DismissTrackedMenus();
  delete freeStanding;
  holder.DestroyWindow();
}

TEST_F(TrackTest, TheChoiceReachesTheOwner) {
  CExtCmdItem* known = g_CommandManagerHolder->NewCommand(kProfile, 0x102);
  ASSERT_NE(known, nullptr);
  const UINT usage = known->GetUsageCount();
  struct Case {
    UINT flags;
    int item;
    UINT id;
    bool sentAtOnce;  // through the command manager
    bool posted;      // a WM_COMMAND that arrives later
  } cases[] = {
      {0x20000800, 1, 0x102, true, false},
      {0x20000800, 2, 0x103, false, true},
      {0x20000A00, 1, 0x102, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    frame_->commands.clear();
    frame_->closedNotifications.clear();
    UINT id = 0;
    ShownMenu* menu = NewMenu();
    ASSERT_TRUE(menu->TrackAt(c.flags, 200, 200, nullptr, 0, nullptr, &id, false));
    menu->SelectItem(c.item, false, true, false, false);
    EXPECT_EQ(menu->CurrentItemIndex(), c.item);
    menu->MarkDone();
    menu->ExecuteItem(*menu->ItemRecordAt(c.item));
    EXPECT_EQ(id, c.id) << "written before any delivery";
    EXPECT_TRUE(Site().IsEmpty());
    EXPECT_FALSE(Alive(menu));
    EXPECT_EQ(frame_->commands.size(), c.sentAtOnce ? 1u : 0u);
    gui::Pump(50);
    EXPECT_EQ(frame_->commands, c.sentAtOnce || c.posted ? std::vector<UINT>{c.id} : std::vector<UINT>{});
    // The owner heard that its menu closed.
    EXPECT_EQ(frame_->closedNotifications, std::vector<WPARAM>{0});
  }
  EXPECT_EQ(known->GetUsageCount(), usage + 1);
}

TEST_F(TrackTest, DestroyingTheRootsWindowClosesTheTree) {
  ShownMenu* menu = NewMenu();
  ASSERT_TRUE(menu->TrackAt(0x800, 200, 200, nullptr, 0, nullptr, nullptr, false));
  menu->DestroyWindow();
  EXPECT_TRUE(Site().IsEmpty());
  EXPECT_FALSE(Alive(menu));
  EXPECT_EQ(frame_->closedNotifications, std::vector<WPARAM>{0});
}

TEST_F(TrackTest, AFadingRootLeavesTheTreeAndWaitsInTheFadingList) {
  g_PaintManagerHolder.m_layeredWindowsUsable = true;
  ShownMenu* menu = NewMenu();
  ASSERT_TRUE(menu->TrackAt(0x100800, 200, 200, nullptr, 0, nullptr, nullptr, false));
  ASSERT_TRUE(menu->IsFadeOutOn());
  {
    // While the selection changes the menu does not fade.
    CExtPopupMenuWnd::ItemFocusTracker_t tracker(menu);
    EXPECT_FALSE(menu->IsFadeOutOn());
  }
  EXPECT_TRUE(menu->DestroyWindow());
  EXPECT_EQ(frame_->closedNotifications, std::vector<WPARAM>{0}) << "the owner hears of it once";
  EXPECT_TRUE(Site().IsEmpty()) << "the tree is closed";
  EXPECT_FALSE(PopupMenuSiteProbe::HooksSet(Site()));
  ASSERT_TRUE(Alive(menu)) << "the fade keeps it";
  EXPECT_TRUE(Site().IsFadingMenu(menu));
  // When the fade's last step has destroyed the windows, the root leaves the list and is
  // deleted (it stayed until the next tracking or the end of the process before).
  EXPECT_TRUE(gui::PumpUntil([&] { return !Alive(menu); }, 3000));
  EXPECT_FALSE(Site().IsFadingMenu(menu));
}

// Closing the tree while its fading root has not begun to fade starts the fade: the root's window
// goes and the object with it, instead of staying on the screen with nothing left to close it.
TEST_F(TrackTest, ClosingTheTreeStartsTheFadeOfARootThatFadesOut) {
  g_PaintManagerHolder.m_layeredWindowsUsable = true;
  ShownMenu* menu = NewMenu();
  ASSERT_TRUE(menu->TrackAt(0x100800, 200, 200, nullptr, 0, nullptr, nullptr, false));
  ASSERT_TRUE(menu->IsFadeOutOn());
  CExtPopupMenuWnd::DismissTrackedMenus();
  EXPECT_TRUE(Site().IsEmpty());
  EXPECT_EQ(frame_->closedNotifications, std::vector<WPARAM>{0});
  EXPECT_TRUE(gui::PumpUntil([&] { return !Alive(menu); }, 3000)) << "the root faded out and was deleted";
}

// Switching to another program closes the menu; a hidden display-only menu first stops being
// display-only, so that it closes its window too.
TEST_F(TrackTest, SwitchingToAnotherProgramClosesTheMenu) {
  for (const bool displayOnly : {false, true}) {
    SCOPED_TRACE(displayOnly);
    ShownMenu* menu = NewMenu();
    ASSERT_TRUE(menu->TrackAt(displayOnly ? 0x4000 : 0x800, 200, 200, nullptr, 0, nullptr, nullptr, false));
    if (displayOnly) menu->ShowWindow(SW_HIDE);
    menu->SendMessage(WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_TRUE(Site().IsEmpty());
    if (!displayOnly) {
      EXPECT_FALSE(Alive(menu)) << "the tree went with its root";
      continue;
    }
    EXPECT_TRUE(menu->IsDone());
    EXPECT_FALSE(menu->IsDisplayOnly());
    EXPECT_EQ(menu->GetSafeHwnd(), nullptr) << "the window is closed";
    delete menu;  // never the site's: the caller's
  }
}

TEST_F(TrackTest, FocusTrackerLocksNest) {
  ShownMenu menu;
  EXPECT_FALSE(menu.IsItemFocusTracked());
  {
    CExtPopupMenuWnd::ItemFocusTracker_t outer(&menu);
    {
      CExtPopupMenuWnd::ItemFocusTracker_t inner(&menu);
      EXPECT_TRUE(menu.IsItemFocusTracked());
      inner.Unlock();
      inner.Unlock();  // harmless
      EXPECT_TRUE(inner.IsLocked()) << "the outer lock holds";
    }
    EXPECT_TRUE(menu.IsItemFocusTracked());
    menu.MarkDone();
    EXPECT_FALSE(menu.IsItemFocusTracked()) << "a finished menu is never tracked";
  }
  CExtPopupMenuWnd::ItemFocusTracker_t probe(&menu);
  probe.Unlock();
  EXPECT_FALSE(probe.IsLocked());
}

// A sub-menu whose item loses the selection with a delayed close stays open, pending; pointing
// at the item again cancels the close.
TEST_F(TrackTest, ADelayedSubmenuCloseIsPendingUntilTheItemIsPointedAgain) {
  ShownMenu* menu = NewMenu();
  ASSERT_TRUE(menu->InsertEntryEx(CExtPopupMenuWnd::MENUITEMDATA::kSubmenuId, -1, L"More", nullptr, nullptr, 0, nullptr));
  const int sub = menu->ItemCount() - 1;
  CExtPopupMenuWnd* submenu = menu->ItemSubmenu(sub);
  ASSERT_NE(submenu, nullptr);
  ASSERT_TRUE(menu->TrackAt(0x800, 200, 200, nullptr, 0, nullptr, nullptr, false));
  ASSERT_TRUE(submenu->CreateEx(WS_EX_TOPMOST, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(360, 200, 460, 260),
                                CWnd::FromHandle(Owner()), 0));
  submenu->ShowWindow(SW_SHOWNA);
  menu->SelectItem(sub, false, false, false, false);
  ASSERT_EQ(menu->CurrentItemIndex(), sub);

  menu->DeselectCurrentItem(false, false, true);
  EXPECT_EQ(menu->CurrentItemIndex(), -1);
  EXPECT_TRUE(submenu->IsWindowVisible());
  EXPECT_TRUE(PopupMenuWndProbe::StateFlags(*submenu) & CExtPopupMenuWnd::kMenuDelayedClose);

  bool opened = false;
  menu->SetPendingItem(sub, &opened);
  EXPECT_TRUE(opened);
  EXPECT_FALSE(PopupMenuWndProbe::StateFlags(*submenu) & CExtPopupMenuWnd::kMenuDelayedClose);
  EXPECT_EQ(menu->CurrentItemIndex(), sub);
  EXPECT_EQ(Site().InputMenu(), submenu);

  // Without the delay the sub-menu closes at once.
  menu->DeselectCurrentItem(false, false, false);
  EXPECT_EQ(submenu->GetSafeHwnd(), nullptr);
}

TEST_F(TrackTest, PointingAnItemWaitsForTheHoverDelay) {
  ShownMenu* menu = NewMenu();
  ASSERT_TRUE(menu->TrackAt(0x800, 200, 200, nullptr, 0, nullptr, nullptr, false));
  menu->SetPendingItem(1, nullptr);
  EXPECT_EQ(PopupMenuWndProbe::PendingIndex(*menu), 1);
  menu->SetPendingItem(-1, nullptr);
  EXPECT_EQ(PopupMenuWndProbe::PendingIndex(*menu), -1);
}

TEST_F(TrackTest, SelectingShowsTheItemsStatusText) {
  // The frame's status text is asked for through the framework's message.
  struct StatusFrame : track_test::RecordingFrame {
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
      if (message == WM_SETMESSAGESTRING) ids.push_back(static_cast<UINT>(wParam));
      return RecordingFrame::WindowProc(message, wParam, lParam);
    }
    std::vector<UINT> ids;
  };
  auto* frame = new StatusFrame;
  ASSERT_TRUE(frame->Create(nullptr, L"Status", WS_OVERLAPPEDWINDOW, CRect(100, 100, 400, 300)));
  ASSERT_TRUE(g_CommandManagerHolder->EnsureProfile(L"StatusTest", frame->m_hWnd, nullptr));
  ShownMenu* menu = new ShownMenu;
  menu->PrepareTopLevel(frame->m_hWnd);
  const UINT ids[] = {0x101u, static_cast<UINT>(SC_CLOSE), 0xF1E0u};
  for (UINT id : ids) {
    ASSERT_NE(g_CommandManagerHolder->NewCommand(L"StatusTest", id), nullptr);
    ASSERT_TRUE(menu->InsertEntry(id, -1, L"x", nullptr, nullptr));
  }
  ASSERT_TRUE(menu->TrackAt(0x800, 200, 200, nullptr, 0, nullptr, nullptr, false));
  // The frame handles none of them: the command update disabled what it does not know.
  for (int i = 0; i < 3; ++i) menu->SetItemEnabled(i, true);
  for (int i = 0; i < 3; ++i) menu->SelectItem(i, false, false, false, false);
  // Each selection first clears the old one (the idle text), then shows its own; system
  // commands show the framework's prompts, and those without one the idle text.
  EXPECT_EQ(frame->ids, (std::vector<UINT>{0xE001, 0x101, 0xE001, 0xEF06, 0xE001, 0xE001}));
  // Leaving no item current, then asking for none again: each time the idle text.
  frame->ids.clear();
  menu->SelectItem(-1, false, false, false, false);
  menu->SelectItem(-1, false, false, false, false);
  EXPECT_EQ(frame->ids, (std::vector<UINT>{0xE001, 0xE001}));
  CExtPopupMenuWnd::DismissTrackedMenus();
  g_CommandManagerHolder->UnbindWindow(frame->m_hWnd, true);
  frame->DestroyWindow();
}

// ---- The site at exit ----

// A menu whose window outlives its destruction, as one does once its thread or the framework has
// gone; after a few tries it lets its window go, so that a loop that keeps trying still ends. It
// leaves the fading list of the site it was given, as a menu leaves the program's site's.
class LastingMenu : public ShownMenu {
 public:
  ~LastingMenu() override {
    if (site != nullptr) site->RemoveFadingMenu(this);
  }
  BOOL DestroyWindow() override {
    if (++s_destroyCalls < 3 && lasting) return TRUE;
    return ShownMenu::DestroyWindow();
  }
  static inline int s_destroyCalls = 0;
  bool lasting = true;
  CExtPopupMenuSite* site = nullptr;
};

TEST_F(TrackTest, AtTheSitesEndAFadingRootWhoseWindowOutlivesItsDestructionIsTriedOnce) {
  auto* menu = new LastingMenu;
  menu->PrepareTopLevel(Owner());
  ASSERT_TRUE(menu->CreateAndPlace(0x800, 200, 200, nullptr, 0, nullptr, false));
  LastingMenu::s_destroyCalls = 0;
  {
    CExtPopupMenuSite site;
    site.AddFadingMenu(menu);
    menu->site = &site;
  }  // the site's end, as at exit
  EXPECT_EQ(LastingMenu::s_destroyCalls, 1) << "tried once, then left to the process";
  ASSERT_TRUE(Alive(menu));
  menu->site = nullptr;
  menu->lasting = false;
  menu->DestroyWindow();
  delete menu;
}

}  // namespace
