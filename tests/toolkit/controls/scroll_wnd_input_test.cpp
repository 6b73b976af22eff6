// The scrollable windows under real mouse input on a shown window: dragging a container's thumb
// moves its child, a no-track item window moves only on release, a virtual range takes no
// positions while the thumb is dragged, a bar steps by its window's line size, the wheel over
// the window (also caught before dispatch), and a skinned bar over a list box scrolls the list.
#include <gtest/gtest.h>

#include <climits>

#include "gui_harness.h"
#include "live_mouse.h"
#include "scroll_wnd_support.h"
#include "toolkit/controls/ncsb_scroll_container.h"
#include "toolkit/controls/scroll_bar_probe.h"
#include "toolkit/controls/scroll_item_wnd_probe.h"
#include "toolkit/paint/paint_manager.h"

namespace {

using Data = CExtPaintManager::PAINTSCROLLBARDATA;
using Item = CExtScrollItemWnd;
using livemouse::Down;
using livemouse::MoveTo;
using livemouse::Play;
using livemouse::Probe;
using livemouse::Until;
using livemouse::Up;

// A window of the test thread that runs a probe, or answers whether a state is reached, while
// the thread sits in a tracking loop.
class ProbeWnd : public CWnd {
 public:
  std::function<void(int)> onProbe;
  std::function<bool()> reached;
  bool Make() {
    return CreateEx(0, AfxRegisterWndClass(0), L"probe", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr) != FALSE;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_APP) {
      if (onProbe) onProbe(static_cast<int>(wParam));
      return 0;
    }
    if (message == WM_APP + 1) return reached && reached() ? 1 : 0;
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

POINT ScreenOfPart(CExtScrollBar& bar, int part, int dy = 0) {
  const Data data(&bar, false, -1, 0);
  const RECT r = data.GetPartRect(part);
  POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2 + dy};
  bar.ClientToScreen(&p);
  return p;
}

POINT Below(POINT p, int dy) { return POINT{p.x, p.y + dy}; }

class LiveScrollWnd : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(new CExtPaintManager));
    ASSERT_TRUE(host.Make(520, 360, true));
    ASSERT_TRUE(probe.Make());
    ::SetForegroundWindow(host.m_hWnd);
    gui::Pump(100);
  }
  void TearDown() override {
    probe.DestroyWindow();
    host.DestroyWindow();
    livemouse::SendMouse(0, POINT{5, 5});
    gui::Pump(50);
  }
  swtest::Host host;
  ProbeWnd probe;
};

TEST_F(LiveScrollWnd, DraggingAContainersThumbMovesItsChild) {
  CExtScrollContainerWnd container;
  ASSERT_TRUE(container.CreateContainer(&host, CRect(10, 10, 310, 260), 9));
  CWnd child;
  ASSERT_TRUE(swtest::MakeChild(child, container, CRect(0, 0, 900, 800)));
  CRect laidOut;
  container.LayoutScrollBars(laidOut, true, nullptr);
  gui::Pump(50);
  auto childTop = [&] {
    CRect rc;
    child.GetWindowRect(&rc);
    container.ScreenToClient(&rc);
    return rc.top;
  };
  int topWhileDragging = 0;
  probe.onProbe = [&](int) { topWhileDragging = childTop(); };
  const POINT thumb = ScreenOfPart(container.m_wndScrollBarV, Data::PartThumb);
  Play({MoveTo(thumb), Down(thumb), MoveTo(Below(thumb, 20)), MoveTo(Below(thumb, 50)), Probe(probe.m_hWnd, 1),
        Up(Below(thumb, 50))});
  const int pos = container.GetScrollPosition().y;
  EXPECT_GT(pos, 0);
  EXPECT_LT(topWhileDragging, 0) << "the child follows the thumb while it is dragged";
  EXPECT_EQ(childTop(), -pos);
  EXPECT_EQ(container.m_wndScrollBarV.GetScrollPos(), pos);
  container.DestroyWindow();
}

TEST_F(LiveScrollWnd, WithNoTrackTheContentWaitsForTheRelease) {
  for (bool noTrack : {true, false}) {
    SCOPED_TRACE(noTrack ? "no-track bit" : "tracking");
    swtest::GridItemWnd wnd;
    wnd.pixels = CSize(0, 5000);
    ASSERT_TRUE(wnd.Make(host, CRect(10, 10, 260, 260),
                         swtest::Strategies(Item::ISM_NONE, Item::ISM_PIXEL) | (noTrack ? DWORD{Item::IS_NO_TRACK_SCROLL_V} : DWORD{0})));
    gui::Pump(50);
    int posWhileDragging = -1, thumbWhileDragging = -1;
    probe.onProbe = [&](int) {
      posWhileDragging = wnd.GetScrollPosition().y;
      thumbWhileDragging = CExtScrollBarProbe::TrackPos(wnd.barV);
    };
    const POINT thumb = ScreenOfPart(wnd.barV, Data::PartThumb);
    Play({MoveTo(thumb), Down(thumb), MoveTo(Below(thumb, 30)), MoveTo(Below(thumb, 60)), Probe(probe.m_hWnd, 1),
          Up(Below(thumb, 60))});
    EXPECT_GT(thumbWhileDragging, 0) << "the thumb itself follows the mouse";
    if (noTrack) EXPECT_EQ(posWhileDragging, 0);
    else EXPECT_GT(posWhileDragging, 0);
    const int pos = wnd.GetScrollPosition().y;
    EXPECT_GT(pos, 0) << "released: the content moves";
    EXPECT_EQ(CExtScrollItemWndProbe::LastState(wnd).m_nPosV, pos);
    EXPECT_EQ(wnd.barV.GetScrollPos(), pos);
    wnd.DestroyWindow();
  }
}

TEST_F(LiveScrollWnd, AVirtualRangeTakesNoPositionWhileItsThumbIsDraggedAndGoesToAnEndOnRelease) {
  swtest::GridItemWnd wnd;
  wnd.atBegin[1] = false;
  ASSERT_TRUE(wnd.Make(host, CRect(10, 10, 260, 260), swtest::Strategies(Item::ISM_NONE, Item::ISM_VIRTUAL)));
  gui::Pump(50);
  const size_t reports = wnd.reported.size();
  const int start = wnd.GetScrollPosition().y;
  ASSERT_EQ(start, 0x3FFFFFFF);
  int posWhileDragging = -1, thumbWhileDragging = 0;
  size_t reportsWhileDragging = 0;
  probe.onProbe = [&](int) {
    posWhileDragging = wnd.GetScrollPosition().y;
    thumbWhileDragging = CExtScrollBarProbe::TrackPos(wnd.barV);
    reportsWhileDragging = wnd.reported.size();
  };
  const POINT thumb = ScreenOfPart(wnd.barV, Data::PartThumb);
  Play({MoveTo(thumb), Down(thumb), MoveTo(Below(thumb, 30)), MoveTo(Below(thumb, 45)), Probe(probe.m_hWnd, 1),
        Up(Below(thumb, 45))});
  EXPECT_EQ(posWhileDragging, start);
  EXPECT_EQ(thumbWhileDragging, start) << "the thumb stays while dragged";
  EXPECT_EQ(reportsWhileDragging, reports);
  // Released below the middle: the range goes to its end.
  EXPECT_EQ(wnd.GetScrollPosition().y, wnd.GetBarScrollLimit(SB_VERT));
  ASSERT_GT(wnd.reported.size(), reports);
  EXPECT_TRUE(wnd.reported.back().m_nFlags & Item::ScrollState_t::AT_END_V);
  wnd.DestroyWindow();
}

TEST_F(LiveScrollWnd, ABarStepsByItsWindowsLineSize) {
  swtest::SkinnedGridWnd wnd;
  wnd.grid = false;
  wnd.line = CSize(10, 25);
  ASSERT_TRUE(wnd.MakeSkinned(host, CRect(10, 10, 260, 260)));
  wnd.content = CSize(2000, 2000);
  wnd.UpdateScrollBars();
  // The bar reports positions instead of line codes, so its own step shows.
  wnd.barV.m_wBarFlags &= ~CExtScrollBar::SBF_NOTIFY_LINE_PAGE;
  wnd.barV.m_nExtraFlags |= CExtScrollBar::SBX_THUMB_NOTIFY_ALWAYS;
  gui::Pump(50);
  const POINT arrow = ScreenOfPart(wnd.barV, Data::PartLineDown);
  // Held until the first step is taken: a press already released when the bar gets to it
  // takes none. Released long before the repeat starts.
  probe.reached = [&] { return wnd.GetScrollPosition().y != 0; };
  Play({MoveTo(arrow), Down(arrow, 0), Until(probe.m_hWnd), Up(arrow)});
  EXPECT_EQ(wnd.GetScrollPosition().y, 25);
  wnd.DestroyWindow();
}

// A child that keeps every wheel message to itself.
class WheelEater : public CWnd {
 public:
  int eaten = 0;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_MOUSEWHEEL) {
      ++eaten;
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST_F(LiveScrollWnd, TheWheelOverTheWindowScrollsIt) {
  swtest::GridWnd wnd;
  wnd.grid = false;
  ASSERT_TRUE(wnd.Make(host, CRect(10, 10, 260, 260)));
  wnd.content = CSize(2000, 2000);
  wnd.UpdateScrollBars();
  wnd.SetFocus();
  POINT centre{120, 120};
  wnd.ClientToScreen(&centre);
  livemouse::SendWheel(centre, -WHEEL_DELTA);
  gui::Pump(150);
  EXPECT_EQ(wnd.GetScrollPosition().y, 3 * 20);

  // The focus elsewhere: the wheel over the window still scrolls it.
  WheelEater eater;
  ASSERT_TRUE(eater.CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 30, 30), &wnd, 5));
  eater.SetFocus();
  livemouse::SendWheel(centre, -WHEEL_DELTA);
  gui::PumpUntil([&] { return wnd.GetScrollPosition().y != 60; }, 2000);
  EXPECT_EQ(wnd.GetScrollPosition().y, 120);

  // Before dispatch: a wheel message for the focus with the pointer over the window is taken
  // by the window; with the pointer over the focused child it is left alone.
  MSG msg{};
  msg.hwnd = eater.m_hWnd;
  msg.message = WM_MOUSEWHEEL;
  msg.wParam = MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA));
  msg.lParam = MAKELPARAM(centre.x, centre.y);
  EXPECT_TRUE(wnd.PreTranslateMessage(&msg));
  EXPECT_EQ(wnd.GetScrollPosition().y, 180);
  POINT overChild{10, 10};
  eater.ClientToScreen(&overChild);
  msg.lParam = MAKELPARAM(overChild.x, overChild.y);
  EXPECT_FALSE(wnd.PreTranslateMessage(&msg));
  EXPECT_EQ(wnd.GetScrollPosition().y, 180);
  eater.DestroyWindow();
  wnd.DestroyWindow();
}

TEST_F(LiveScrollWnd, ASkinnedBarOverAListBoxScrollsTheList) {
  HWND list = ::CreateWindowExW(0, L"LISTBOX", L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, 10, 10,
                                200, 200, host.m_hWnd, reinterpret_cast<HMENU>(40), AfxGetInstanceHandle(), nullptr);
  ASSERT_NE(list, nullptr);
  for (int i = 0; i < 200; ++i) {
    wchar_t text[16];
    ::swprintf(text, 16, L"item %d", i);
    ::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
  auto* container = new CExtNCSB_ScrollContainer(list, CExtNCSB_ScrollContainer::KIND_BAR_V);
  ASSERT_TRUE(container->CreateForHost(&host));
  // Over the list's own bar, with the list's scroll state.
  RECT lr{};
  ::GetWindowRect(list, &lr);
  host.ScreenToClient(&lr);
  const int width = ::GetSystemMetrics(SM_CXVSCROLL);
  container->SetWindowPos(&CWnd::wndTop, lr.right - width, lr.top, width, lr.bottom - lr.top, SWP_SHOWWINDOW);
  CExtScrollBar* bar = container->ReadScrollBar();
  SCROLLINFO info = swtest::InfoOf(list, SB_VERT);
  info.fMask = SIF_ALL;
  ::SetScrollInfo(bar->m_hWnd, SB_CTL, &info, TRUE);
  gui::Pump(100);

  const POINT arrow = ScreenOfPart(*bar, Data::PartLineDown);
  Play({MoveTo(arrow), Down(arrow, 100), Up(arrow)});
  EXPECT_EQ(::SendMessageW(list, LB_GETTOPINDEX, 0, 0), 1);
  const POINT thumb = ScreenOfPart(*bar, Data::PartThumb);
  Play({MoveTo(thumb), Down(thumb), MoveTo(Below(thumb, 30)), MoveTo(Below(thumb, 60)), Up(Below(thumb, 60))});
  const int top = static_cast<int>(::SendMessageW(list, LB_GETTOPINDEX, 0, 0));
  EXPECT_GT(top, 1);
  EXPECT_EQ(top, bar->GetScrollPos());
  container->DestroyWindow();
  ::DestroyWindow(list);
}

}  // namespace
