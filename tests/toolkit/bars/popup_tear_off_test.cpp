// Tearing a menu off by its strip with a real held mouse button: the owner gives its bar at
// stage 0; away from the strip the menu hides and the bar floats at the cursor less (30, 10);
// back on the strip the menu returns and the bar hides; a release or a key ends the drag, and a
// menu left hidden closes. An owner without a bar, a bar destroyed meanwhile and the closing of
// the menus while the drag runs are the edge cases. The floating bar is captured.
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <stdexcept>
#include <vector>

#include "alpha_log.h"
#include "popup_input_support.h"
#include "popup_menu_support.h"
#include "tool_bar_support.h"
#include "toolkit/bars/popup_color_menu_wnd.h"
#include "toolkit/bars/popup_menu_tear_off_probe.h"
#include "toolkit/foundation/cmd_icon.h"

popup_test::TestApp g_tearOffTestApp;

namespace {

using input_test::Mouse;
using input_test::Pause;
using input_test::Step;
using input_test::Until;
using TearOff = CExtPopupMenuWnd::TEAROFFNOTIFICATON;

// What the drag looked like at one stage-1 notification.
struct Snapshot {
  POINT cursor;
  bool menuShown, barShown, barFloating;
  POINT frameTopLeft;
  bool siteTracked;
  HWND hooked;  // the window the drag watches, when attached to it
};

// A frame with docking whose hidden tool bar is given away at stage 0.
class TearOffFrame : public CFrameWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == CExtPopupMenuWnd::g_nMsgTearOff) {
      auto* record = reinterpret_cast<TearOff*>(wParam);
      stages.push_back(record->m_nStage);
      if (record->m_nStage == TearOff::kStageCreate && answer) record->m_hWndCapture = bar->GetSafeHwnd();
      if (record->m_nStage == TearOff::kStageCreate && watchAtCreate != nullptr) record->m_hWndHooked = watchAtCreate;
      if (record->m_nStage == TearOff::kStageDragging) OnDragging(record);
      return 0;
    }
    return CFrameWnd::WindowProc(message, wParam, lParam);
  }
  void OnDragging(TearOff* record) {
    Snapshot shot{};
    ::GetCursorPos(&shot.cursor);
    shot.menuShown = ::IsWindowVisible(record->m_hWndMenu) != FALSE;
    shot.barShown = ::IsWindow(bar->GetSafeHwnd()) && bar->IsVisible();
    shot.barFloating = ::IsWindow(bar->GetSafeHwnd()) && bar->IsFloating();
    if (shot.barFloating) {
      RECT rc{};
      bar->GetParentFrame()->GetWindowRect(&rc);
      shot.frameTopLeft = POINT{rc.left, rc.top};
    }
    if (dismissWhileDragging) CExtPopupMenuWnd::DismissTrackedMenus();
    shot.siteTracked = !g_PopupMenuSite.IsEmpty();
    shot.hooked = record->IsAttachedTo(record->m_hWndHooked) ? record->m_hWndHooked : nullptr;
    snapshots.push_back(shot);
    if (!shot.menuShown && shot.barShown) tornOff = true;
    if (tornOff && shot.menuShown && !shot.barShown) backOnStrip = true;
    if (destroyBarWhenFloating && shot.barFloating && ::IsWindow(bar->GetSafeHwnd())) bar->DestroyWindow();
  }
  CExtToolControlBar* bar = nullptr;
  bool answer = true;
  bool dismissWhileDragging = false;
  bool destroyBarWhenFloating = false;
  HWND watchAtCreate = nullptr;  // named as the window to watch at stage 0
  std::vector<int> stages;
  std::vector<Snapshot> snapshots;
  // Seen at a dragging notification: the bar torn off, then the menu back and the bar gone.
  std::atomic<bool> tornOff{false}, backOnStrip{false};
};

class TearOffTest : public testing::Test {
 protected:
  static constexpr const wchar_t* kProfile = L"TearOffTest";
  static constexpr UINT kBarId = 0xE841;

  void SetUp() override {
    g_PaintManagerHolder.ReplaceManager(new CExtPaintManagerOffice2003);
    frame = new TearOffFrame;
    if (!frame->Create(nullptr, L"Tear-off owner", WS_OVERLAPPEDWINDOW, CRect(60, 60, 700, 420))) {
      frame = nullptr;  // a frame that failed deletes itself
      FAIL() << "no frame: " << ::GetLastError();
    }
    ASSERT_TRUE(g_CommandManagerHolder->EnsureProfile(kProfile, frame->m_hWnd, nullptr));
    // Swatches as icons, so the floating bar shows its buttons.
    const COLORREF swatches[] = {RGB(200, 0, 0), RGB(0, 150, 0), RGB(0, 0, 200)};
    for (UINT i = 0; i < 3; ++i) {
      CExtCmdItem item(0x8301 + i);
      item.m_strMenuText = L"Tool";
      ASSERT_TRUE(g_CommandManagerHolder->PutCommandInProfile(kProfile, item, true, nullptr));
      CExtCmdIcon icon;
      HICON handle = CExtPaintManager::CreateColorSwatchIcon(swatches[i]);
      icon.ImportHICON(handle, false, false);
      ::DestroyIcon(handle);
      g_CommandManagerHolder->SetCommandIcon(kProfile, 0x8301 + i, &icon);
    }
    frame->EnableDocking(CBRS_ALIGN_ANY);
    bar = new tbtest::SizedBar;
    ASSERT_TRUE(bar->Create(L"Torn off", frame, kBarId, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_SIZE_DYNAMIC));
    const UINT ids[] = {0x8301, 0x8302, 0x8303};
    ASSERT_TRUE(bar->SetButtons(ids, 3));
    bar->EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(bar, AFX_IDW_DOCKBAR_TOP);
    frame->ShowControlBar(bar, FALSE, FALSE);
    frame->bar = bar;
    frame->ShowWindow(SW_SHOW);
    frame->RecalcLayout();
    ::SetForegroundWindow(frame->m_hWnd);
    ::SetCursorPos(20, 20);
    gui::Pump(50);
  }
  void TearDown() override {
    CExtPopupMenuWnd::DismissTrackedMenus();
    EXPECT_TRUE(g_PopupMenuSite.IsEmpty());
    EXPECT_EQ(TearOff::g_pTearOff, nullptr);
    if (frame == nullptr) return;
    if (bar != nullptr && ::IsWindow(bar->GetSafeHwnd())) {
      bar->RemoveAllButtons();
      bar->DestroyWindow();
    }
    delete bar;
    g_CommandManagerHolder->UnbindWindow(frame->m_hWnd, false);
    g_CommandManagerHolder->ClearProfileCommands(kProfile);
    frame->DestroyWindow();
  }
  // A menu with a tear-off strip (and the further track flags given), tracked, and the strip's
  // centre on the screen.
  bool TrackMenu(bool colour = false, UINT flags = 0) {
    menu = colour ? new CExtPopupColorMenuWnd : new CExtPopupMenuWnd;
    menu->PrepareTopLevel(frame->m_hWnd);
    if (!colour)
      for (UINT id : {0x8301u, 0x8302u, 0x8303u}) menu->InsertEntryEx(id, -1, L"Tool item", nullptr, nullptr, 0, nullptr);
    if (!menu->TrackAt(CExtPopupMenuWnd::kTrackTearOff | flags, 300, 200, nullptr, 0, nullptr, nullptr, false))
      return false;
    if (!gui::PumpUntil([&] { return menu->IsAnimationDone() && g_PopupMenuSite.AnimatingMenu() == nullptr; }, 3000))
      return false;
    RECT strip{};
    menu->GetItemRect(CExtPopupMenuWnd::kAreaTearOff, &strip, true);
    menu->ClientToScreen(&strip);
    stripCentre = input_test::Centre(strip);
    menu->GetWindowRect(&menuRect);
    return !::IsRectEmpty(&strip);
  }
  // Presses on the strip, moves through the points and ends with the steps given.
  void Drag(std::initializer_list<POINT> points, std::vector<Step> end) {
    std::vector<Step> steps{Mouse(0, stripCentre), Pause(80), Mouse(MOUSEEVENTF_LEFTDOWN, stripCentre), Pause(120)};
    for (POINT at : points) {
      steps.push_back(Mouse(0, at));
      steps.push_back(Pause(120));
    }
    steps.insert(steps.end(), end.begin(), end.end());
    input_test::Play(steps, 200);
  }
  // A point well away from the menu and its strip.
  POINT Away() const { return POINT{menuRect.right + 120, menuRect.top + 60}; }
  // The bar's floating frame stands where a drag released at `cursor` puts it.
  void ExpectFrameAtCursor(POINT cursor) const {
    RECT rc{};
    bar->GetParentFrame()->GetWindowRect(&rc);
    EXPECT_EQ(rc.left, cursor.x - 30);
    EXPECT_EQ(rc.top, cursor.y - 10);
  }
  // The drag ended with the bar floating, shown, at the cursor, and the menus closed.
  void ExpectTornOffAt(POINT cursor) const {
    EXPECT_EQ(frame->stages.back(), TearOff::kStageFinished);
    EXPECT_TRUE(bar->IsFloating());
    EXPECT_TRUE(bar->IsVisible());
    ExpectFrameAtCursor(cursor);
    EXPECT_TRUE(gui::PumpUntil([] { return g_PopupMenuSite.IsEmpty(); }, 2000));
  }
  static Step Release(POINT at) { return Mouse(MOUSEEVENTF_LEFTUP, at); }

  TearOffFrame* frame = nullptr;
  tbtest::SizedBar* bar = nullptr;
  CExtPopupMenuWnd* menu = nullptr;
  POINT stripCentre{};
  RECT menuRect{};
};

TEST_F(TearOffTest, OutsideTheZoneTheBarFloatsAtTheCursorAndAReleaseThereClosesTheMenus) {
  ASSERT_TRUE(TrackMenu());
  const POINT away = Away();
  const POINT further{away.x + 40, away.y + 30};
  Drag({away, further}, {Release(further), Pause(120)});
  ASSERT_FALSE(frame->snapshots.empty());
  ASSERT_EQ(frame->stages.front(), TearOff::kStageCreate);
  EXPECT_EQ(frame->stages.back(), TearOff::kStageFinished);
  const Snapshot& last = frame->snapshots.back();
  EXPECT_FALSE(last.menuShown);
  EXPECT_TRUE(last.barShown);
  EXPECT_TRUE(last.barFloating);
  EXPECT_TRUE(bar->IsFloating());
  EXPECT_EQ(last.hooked, bar->GetParentFrame()->m_hWnd) << "the new floating frame is watched";
  EXPECT_TRUE(bar->IsVisible());
  ExpectFrameAtCursor(further);
  EXPECT_TRUE(gui::PumpUntil([] { return g_PopupMenuSite.IsEmpty(); }, 2000)) << "a hidden menu closes its tree";

  RECT area{};
  bar->GetParentFrame()->GetWindowRect(&area);
  ::InflateRect(&area, 12, 12);
  gui::Pump(200);
  const gui::Image shot = gui::CaptureScreenRect(area);
  EXPECT_FALSE(gui::SaveCapture(shot, L"popup_tear_off_floating_bar").empty());
}

// A docked bar floats at the first step away from the strip even where the frame it docks in
// already stands where the floating frame would go: that frame is not the bar's floating one.
TEST_F(TearOffTest, ADockedBarFloatsWhereItsDockFrameStandsToo) {
  ASSERT_TRUE(TrackMenu());
  RECT site{};
  frame->GetWindowRect(&site);
  const POINT atSite{site.left + 30, site.top + 10};
  Drag({atSite}, {Release(atSite), Pause(120)});
  ExpectTornOffAt(atSite);
}

TEST_F(TearOffTest, AColourMenuTearsOffByItsStripToo) {
  ASSERT_TRUE(TrackMenu(true));
  const POINT away = Away();
  Drag({away}, {Release(away), Pause(120)});
  ExpectTornOffAt(away);
}

TEST_F(TearOffTest, ABarThatFloatsAlreadyMovesToTheCursorWithItsFrameWatched) {
  bar->FloatAt(80, 460, 0x2000);
  frame->ShowControlBar(bar, TRUE, FALSE);
  gui::Pump(100);
  ASSERT_TRUE(bar->IsFloating());
  CFrameWnd* floating = bar->GetParentFrame();
  ASSERT_TRUE(TrackMenu());
  const POINT away = Away();
  const POINT further{away.x + 30, away.y + 40};
  Drag({away, further}, {Release(further), Pause(120)});
  EXPECT_EQ(bar->GetParentFrame(), floating) << "the same floating frame moves";
  EXPECT_TRUE(bar->IsVisible());
  ExpectFrameAtCursor(further);
  ASSERT_FALSE(frame->snapshots.empty());
  EXPECT_EQ(frame->snapshots.front().hooked, floating->m_hWnd) << "the floating frame is watched from the start";
  EXPECT_TRUE(gui::PumpUntil([] { return g_PopupMenuSite.IsEmpty(); }, 2000));
}

TEST_F(TearOffTest, BackOnTheStripTheMenuReturnsAndAReleaseThereKeepsTheMenusOpen) {
  ASSERT_TRUE(TrackMenu());
  const POINT onStrip{stripCentre.x + 2, stripCentre.y + 1};
  Drag({Away()}, {Until(frame->tornOff), Mouse(0, onStrip), Until(frame->backOnStrip), Release(onStrip), Pause(150)});
  bool wasTornOff = false;
  for (const Snapshot& shot : frame->snapshots)
    if (!shot.menuShown && shot.barShown) wasTornOff = true;
  EXPECT_TRUE(wasTornOff);
  const Snapshot& last = frame->snapshots.back();
  EXPECT_TRUE(last.menuShown);
  EXPECT_FALSE(last.barShown);
  gui::Pump(200);
  EXPECT_FALSE(g_PopupMenuSite.IsEmpty()) << "the menus stay open";
  EXPECT_TRUE(menu->IsWindowVisible());
  EXPECT_FALSE(bar->IsVisible());
  EXPECT_EQ(frame->stages.back(), TearOff::kStageFinished);
}

// Processor time this thread has used, in milliseconds.
ULONGLONG ThreadCpuMs() {
  FILETIME created{}, exited{}, kernel{}, user{};
  if (!::GetThreadTimes(::GetCurrentThread(), &created, &exited, &kernel, &user)) return 0;
  const auto ms = [](const FILETIME& t) { return ((ULONGLONG{t.dwHighDateTime} << 32) | t.dwLowDateTime) / 10000; };
  return ms(kernel) + ms(user);
}

// Held still, the drag waits for input instead of spinning: it leaves the processor to others.
TEST_F(TearOffTest, HeldStillTheDragWaitsForInput) {
  ASSERT_TRUE(TrackMenu());
  const POINT away = Away();
  const DWORD wallStart = ::GetTickCount();
  const ULONGLONG cpuStart = ThreadCpuMs();
  Drag({away}, {Pause(900), Release(away), Pause(120)});
  const ULONGLONG cpu = ThreadCpuMs() - cpuStart;
  const DWORD wall = ::GetTickCount() - wallStart;
  ExpectTornOffAt(away);
  EXPECT_LT(cpu * 4, wall) << cpu << " ms of processor time in " << wall << " ms";
}

TEST_F(TearOffTest, InsideTheZoneTheMenuStaysAndTheBarNeverShows) {
  ASSERT_TRUE(TrackMenu());
  const POINT onStrip{stripCentre.x + 3, stripCentre.y};
  Drag({onStrip}, {Release(onStrip), Pause(150)});
  ASSERT_FALSE(frame->snapshots.empty());
  for (const Snapshot& shot : frame->snapshots) {
    EXPECT_TRUE(shot.menuShown);
    EXPECT_FALSE(shot.barShown);
  }
  gui::Pump(150);
  EXPECT_FALSE(g_PopupMenuSite.IsEmpty());
  EXPECT_FALSE(bar->IsFloating());
}

TEST_F(TearOffTest, AWindowTheOwnerNamesToWatchIsWatchedFromTheStart) {
  frame->watchAtCreate = frame->m_hWnd;
  ASSERT_TRUE(TrackMenu());
  const POINT onStrip{stripCentre.x + 3, stripCentre.y};
  Drag({onStrip}, {Release(onStrip), Pause(150)});
  ASSERT_FALSE(frame->snapshots.empty());
  for (const Snapshot& shot : frame->snapshots) EXPECT_EQ(shot.hooked, frame->m_hWnd);
  EXPECT_FALSE(bar->IsFloating());
}

TEST_F(TearOffTest, AKeyEndsTheDragWhereTheCursorIs) {
  ASSERT_TRUE(TrackMenu());
  const POINT away = Away();
  Drag({away}, {Pause(60), input_test::KeyDown(VK_ESCAPE), Pause(60), input_test::KeyUp(VK_ESCAPE), Pause(60),
                Release(away), Pause(120)});
  ExpectTornOffAt(away);
}

TEST_F(TearOffTest, ClosingTheMenusMeanwhileDoesNothing) {
  frame->dismissWhileDragging = true;
  ASSERT_TRUE(TrackMenu());
  const POINT onStrip{stripCentre.x + 2, stripCentre.y};
  Drag({onStrip, Away(), onStrip}, {Release(onStrip), Pause(120)});
  ASSERT_FALSE(frame->snapshots.empty());
  for (const Snapshot& shot : frame->snapshots) EXPECT_TRUE(shot.siteTracked);
  EXPECT_FALSE(g_PopupMenuSite.IsEmpty());
}

TEST_F(TearOffTest, AnOwnerWithoutABarMakesStartTearOffFalseWithoutADrag) {
  frame->answer = false;
  ASSERT_TRUE(TrackMenu());
  EXPECT_FALSE(menu->StartTearOff());
  EXPECT_EQ(frame->stages, std::vector<int>{TearOff::kStageCreate});
  EXPECT_EQ(TearOff::g_pTearOff, nullptr);
  EXPECT_TRUE(menu->IsWindowVisible());
  EXPECT_FALSE(g_PopupMenuSite.IsEmpty());
}

// A menu that never got its window still asks its owner for the bar, but there is nothing to
// drag: no loop, no finishing stage.
TEST_F(TearOffTest, AMenuWithoutItsWindowAsksForTheBarAndEndsAtOnce) {
  auto* windowless = new CExtPopupMenuWnd;
  ASSERT_TRUE(windowless->PrepareTopLevel(frame->m_hWnd));
  EXPECT_FALSE(windowless->StartTearOff());
  EXPECT_EQ(frame->stages, std::vector<int>{TearOff::kStageCreate});
  EXPECT_EQ(TearOff::g_pTearOff, nullptr);
  EXPECT_FALSE(bar->IsVisible());
  delete windowless;
}

TEST_F(TearOffTest, ADestroyedBarWindowCancelsTheDrag) {
  frame->destroyBarWhenFloating = true;
  ASSERT_TRUE(TrackMenu());
  // The drag runs from here, fed by moves a worker sends meanwhile.
  ::SetCursorPos(stripCentre.x, stripCentre.y);
  const POINT away = Away();
  HANDLE worker = ::CreateThread(nullptr, 0, &input_test::RunSteps,
                                 new std::vector<Step>{Pause(150), Mouse(0, away), Pause(150),
                                                       Mouse(0, POINT{away.x + 20, away.y}), Pause(150),
                                                       Mouse(0, POINT{away.x + 40, away.y}), Pause(150)},
                                 0, nullptr);
  ASSERT_NE(worker, nullptr);
  const bool ended = menu->StartTearOff();
  ::WaitForSingleObject(worker, 5000);
  ::CloseHandle(worker);
  EXPECT_FALSE(ended);
  EXPECT_FALSE(::IsWindow(bar->GetSafeHwnd()));
  EXPECT_EQ(TearOff::g_pTearOff, nullptr);
  gui::Pump(100);
}

// A drag left by an exception is no longer the active one: the hooks hand the next move to the
// menu. The exception comes from a step of the drag's own loop (one from the owner's answer or
// from a step run by a hook stops at the window procedure or the hook).
struct ThrowingTearOff : TearOff {
  using TearOff::TearOff;
  bool OnDragMouseMove(POINT screen) override { return Hooked([&] { return TearOff::OnDragMouseMove(screen); }); }
  bool OnDragButton(UINT message, POINT screen) override {
    return Hooked([&] { return TearOff::OnDragButton(message, screen); });
  }
  bool OnDragKey(UINT key, UINT repeat, UINT flags) override {
    return Hooked([&] { return TearOff::OnDragKey(key, repeat, flags); });
  }
  void DragStep() override {
    TearOff::DragStep();
    if (hooked == 0) throw std::runtime_error("drag step");
  }
  template <typename F>
  bool Hooked(F&& f) {
    ++hooked;
    const bool taken = f();
    --hooked;
    return taken;
  }
  int hooked = 0;
};

TEST_F(TearOffTest, ADragLeftByAnExceptionIsNoLongerFedByTheHooks) {
  ASSERT_TRUE(TrackMenu());
  ::SetCursorPos(stripCentre.x, stripCentre.y);
  gui::Pump(100);
  // A move the drag eats leaves the loop waiting for the next message: a thread timer sends some.
  const UINT_PTR timer = ::SetTimer(nullptr, 0, 30, nullptr);
  bool thrown = false;
  try {
    ThrowingTearOff record(menu, &stripCentre);
    record.Run();
  } catch (const std::runtime_error&) {
    thrown = true;
  }
  ::KillTimer(nullptr, timer);
  ASSERT_TRUE(thrown);
  ASSERT_GE(frame->stages.size(), 2u);
  EXPECT_EQ(frame->stages.front(), TearOff::kStageCreate);
  EXPECT_EQ(frame->stages.back(), TearOff::kStageDragging);
  const size_t notified = frame->stages.size();
  ::ReleaseCapture();
  EXPECT_EQ(TearOff::g_pTearOff, nullptr);
  ASSERT_TRUE(PopupMenuSiteProbe::HooksSet(g_PopupMenuSite));
  ASSERT_EQ(g_PopupMenuSite.InputMenu(), menu);
  RECT item{};
  menu->GetItemRect(1, &item, true);
  menu->ClientToScreen(&item);
  input_test::Play(input_test::MoveTo(input_test::Centre(item)), 100);
  EXPECT_EQ(menu->CurrentItemIndex(), 1);
  EXPECT_EQ(frame->stages.size(), notified) << "no step of the drag ran again";
  EXPECT_TRUE(menu->IsWindowVisible());
}

// Counts the paints a window gets, passing every message on.
class PaintCount {
 public:
  explicit PaintCount(HWND window) : m_window(window) {
    Count() = 0;
    Original() = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Proc)));
  }
  ~PaintCount() { ::SetWindowLongPtrW(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Original())); }
  PaintCount(const PaintCount&) = delete;
  PaintCount& operator=(const PaintCount&) = delete;
  static int& Count() {
    static int count = 0;
    return count;
  }

 private:
  static WNDPROC& Original() {
    static WNDPROC original = nullptr;
    return original;
  }
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) ++Count();
    return ::CallWindowProcW(Original(), window, message, wParam, lParam);
  }
  HWND m_window;
};

// A change of the watched frame repaints only the menus whose painted shadow lies over it: a
// menu without any shadow, or one on a display with layered shadow windows, is left alone.
TEST_F(TearOffTest, TheWatchedFrameRepaintsOnlyMenusWithAPaintedShadow) {
  struct Case {
    const char* name;
    UINT flags;
    bool layeredDisplay;
    bool repainted;
  } const cases[] = {
      {"painted shadow", 0, false, true},
      {"no shadow", CExtPopupMenuWnd::kTrackNoShadow, false, false},
      {"layered display, shadow window refused", CExtPopupMenuWnd::kTrackNoShadowWindow, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(TrackMenu(false, c.flags));
    {
      std::optional<alphalog::BlendingDisplay> display;
      if (c.layeredDisplay) {
        display.emplace(32);
      } else {
        g_PaintManagerHolder.m_facts.layeredAlpha = false;
      }
      TearOff record(menu, &stripCentre);
      TearOffProbe::AttachHooked(record, frame->m_hWnd);
      gui::Pump(50);
      PaintCount paints(menu->m_hWnd);
      RECT floatAt{100, 100, 200, 150};
      ::SendMessageW(frame->m_hWnd, CExtPopupMenuWnd::g_nMsgCustomFloatPos, reinterpret_cast<WPARAM>(frame->m_hWnd),
                     reinterpret_cast<LPARAM>(&floatAt));
      gui::Pump(50);
      EXPECT_EQ(PaintCount::Count() > 0, c.repainted) << PaintCount::Count() << " paints";
      g_PaintManagerHolder.m_facts.Clear();
    }
    CExtPopupMenuWnd::DismissTrackedMenus();
    ASSERT_TRUE(gui::PumpUntil([] { return g_PopupMenuSite.IsEmpty(); }, 2000));
  }
}

// The watched frame still handles its show, size and float-position messages: the drag only
// repaints the menus over it afterwards.
std::vector<UINT> g_watchedMessages;

LRESULT CALLBACK WatchedProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SHOWWINDOW || message == CExtPopupMenuWnd::g_nMsgCustomFloatPos)
    g_watchedMessages.push_back(message);
  return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

TEST(TearOffFrameWatch, TheWatchedFrameStillGetsItsShowAndFloatPositionMessages) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = &WatchedProc;
  wc.hInstance = ::GetModuleHandleW(nullptr);
  wc.lpszClassName = L"TearOffWatchedFrame";
  ::RegisterClassW(&wc);
  HWND watched = ::CreateWindowExW(0, wc.lpszClassName, L"w", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                                   wc.hInstance, nullptr);
  HWND standIn = ::CreateWindowExW(0, L"STATIC", L"m", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(watched, nullptr);
  CExtPopupMenuWnd menu;
  {
    TearOff record(&menu, nullptr);
    record.m_hWndMenu = standIn;  // the drag acts only while its menu's window lives
    TearOffProbe::AttachHooked(record, watched);
    ASSERT_TRUE(record.IsAttachedTo(watched));
    g_watchedMessages.clear();
    ::ShowWindow(watched, SW_HIDE);
    RECT floatAt{10, 10, 60, 60};
    ::SendMessageW(watched, CExtPopupMenuWnd::g_nMsgCustomFloatPos, reinterpret_cast<WPARAM>(watched),
                   reinterpret_cast<LPARAM>(&floatAt));
    EXPECT_EQ(g_watchedMessages, (std::vector<UINT>{WM_SHOWWINDOW, CExtPopupMenuWnd::g_nMsgCustomFloatPos}));
    EXPECT_TRUE(::IsRectEmpty(&record.m_rcCustomFloat)) << "emptied once the frame has handled it";
  }
  ::DestroyWindow(standIn);
  ::DestroyWindow(watched);
}

}  // namespace
