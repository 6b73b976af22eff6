// The scrollable window without input: which bars a content needs, the ranges and pages the bars
// get, scroll codes in either byte, the wheel, disabling, bringing a point into view, and the
// scroll container's child sizing.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "gui_harness.h"
#include "framework/barstyles.h"
#include "scroll_wnd_support.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/controls/ncsb_impl.h"
#include "toolkit/controls/ncsb_scroll_container.h"
#include "toolkit/controls/scroll_bar_parents.h"
#include "toolkit/controls/scroll_wnd_probe.h"
#include "toolkit/paint/paint_manager.h"

namespace {

using swtest::GridWnd;
using swtest::InfoOf;

class ScrollWnd : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(new CExtPaintManager));
    ASSERT_TRUE(host.Make(400, 300, false));
  }
  void TearDown() override {
    if (wnd.m_hWnd) wnd.DestroyWindow();
    host.DestroyWindow();
  }
  swtest::Host host;
  GridWnd wnd;
};

struct NeedsCase {
  const char* name;
  CSize content;
  CSize client;
  bool inside;
  CPoint position;
  bool needH, needV;
  CSize range;
  CPoint move;
};

TEST_F(ScrollWnd, BarNeedsFollowTheContentAndTheBarsThickness) {
  ASSERT_TRUE(wnd.Make(host, CRect(0, 0, 200, 200), 0));
  wnd.thickness = CSize(17, 17);
  wnd.fixedPosition = true;
  const NeedsCase cases[] = {
      {"smaller: none", {100, 100}, {200, 200}, true, {30, 40}, false, false, {-100, -100}, {0, 0}},
      {"equal: none", {200, 200}, {200, 200}, true, {0, 0}, false, false, {0, 0}, {0, 0}},
      // Wider by less than a bar's width: the vertical bar takes the width, so both.
      {"narrow overflow with vertical", {190, 300}, {200, 200}, true, {0, 5}, true, true, {7, 117}, {0, 5}},
      {"wide only", {300, 100}, {200, 200}, true, {150, 0}, true, false, {100, -83}, {100, 0}},
      // The horizontal bar takes height and so makes the vertical one needed.
      {"wide, tall by less than a bar", {300, 190}, {200, 200}, true, {0, 0}, true, true, {117, 7}, {0, 0}},
      {"both, positions cut to the ranges", {400, 500}, {200, 200}, true, {900, 900}, true, true, {217, 317}, {217, 317}},
      // Outside the client area the bars take nothing from it.
      {"outside client", {190, 300}, {200, 200}, false, {0, 0}, false, true, {-10, 100}, {0, 0}},
  };
  for (const NeedsCase& c : cases) {
    SCOPED_TRACE(c.name);
    wnd.content = c.content;
    wnd.position = c.position;
    bool needs[2] = {};
    CSize range;
    CPoint move;
    wnd.ComputeScrollBarNeeds(c.client.cx, c.client.cy, needs, range, move, c.inside);
    EXPECT_EQ(needs[0], c.needH);
    EXPECT_EQ(needs[1], c.needV);
    EXPECT_EQ(range.cx, c.range.cx);
    EXPECT_EQ(range.cy, c.range.cy);
    EXPECT_EQ(move.x, c.move.x);
    EXPECT_EQ(move.y, c.move.y);
  }
}

TEST_F(ScrollWnd, OwnBarsGetRangeAndPageAndHideWhenNotNeeded) {
  ASSERT_TRUE(wnd.Make(host, CRect(0, 0, 200, 150)));
  const int sx = ::GetSystemMetrics(SM_CXVSCROLL), sy = ::GetSystemMetrics(SM_CYHSCROLL);
  wnd.content = CSize(400, 300);
  wnd.UpdateScrollBars();
  ASSERT_TRUE(wnd.GetStyle() & WS_HSCROLL);
  ASSERT_TRUE(wnd.GetStyle() & WS_VSCROLL);
  SCROLLINFO h = InfoOf(wnd.m_hWnd, SB_HORZ), v = InfoOf(wnd.m_hWnd, SB_VERT);
  EXPECT_EQ(h.nMin, 0);
  EXPECT_EQ(h.nMax, 399);
  EXPECT_EQ(static_cast<int>(h.nPage), 200 - sx);
  EXPECT_EQ(v.nMax, 299);
  EXPECT_EQ(static_cast<int>(v.nPage), 150 - sy);
  EXPECT_EQ(wnd.GetBarScrollLimit(SB_HORZ), 400 - (200 - sx));

  // Scrolled to the end, then the content shrinks below the view: positions back to 0, bars gone.
  wnd.ScrollToPosition(INT_MAX, INT_MAX);
  EXPECT_EQ(wnd.GetScrollPosition(), CPoint(400 - (200 - sx), 300 - (150 - sy)));
  wnd.content = CSize(100, 100);
  wnd.UpdateScrollBars();
  EXPECT_FALSE(wnd.GetStyle() & WS_HSCROLL);
  EXPECT_FALSE(wnd.GetStyle() & WS_VSCROLL);
  EXPECT_EQ(wnd.GetScrollPosition(), CPoint(0, 0));
}

// Records how far the content is moved.
class MovingGridWnd : public GridWnd {
 public:
  CSize moved{0, 0};
  void ScrollContent(int dx, int dy, const RECT* scroll, const RECT* clip) override {
    moved += CSize(dx, dy);
    GridWnd::ScrollContent(dx, dy, scroll, clip);
  }
};

// A position past the end moves the content only as far as the bars go, so both stay in step.
TEST_F(ScrollWnd, ThePositionPastTheEndMovesTheContentOnlyToTheLimit) {
  MovingGridWnd moving;
  ASSERT_TRUE(moving.Make(host, CRect(0, 0, 200, 150)));
  moving.content = CSize(400, 300);
  moving.UpdateScrollBars();
  moving.moved = CSize(0, 0);
  moving.ScrollToPosition(INT_MAX, 5000);
  const CSize limit(moving.GetBarScrollLimit(SB_HORZ), moving.GetBarScrollLimit(SB_VERT));
  ASSERT_GT(limit.cx, 0);
  ASSERT_GT(limit.cy, 0);
  EXPECT_EQ(moving.GetScrollPosition(), CPoint(limit.cx, limit.cy));
  EXPECT_EQ(moving.moved, CSize(-limit.cx, -limit.cy));
  moving.DestroyWindow();
}

TEST_F(ScrollWnd, TheLimitIsTheLastPositionAPageCanStartAt) {
  ASSERT_TRUE(wnd.Make(host, CRect(0, 0, 200, 150)));
  struct Case {
    int min, max;
    UINT page;
    int limit;
  } cases[] = {{0, 99, 10, 90}, {0, 99, 1, 99}, {0, 99, 0, 99}, {0, 99, 100, 0}, {0, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " page " << c.page);
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE, c.min, c.max, c.page, 0, 0};
    ::SetScrollInfo(wnd.m_hWnd, SB_VERT, &info, FALSE);
    EXPECT_EQ(wnd.GetBarScrollLimit(SB_VERT), c.limit);
  }
}

// A scroll control of an older kind: it knows ranges and positions but no pages, and cannot
// report its scroll information. (The older range and position calls reach a control as
// scroll information that carries only a range or a position.)
class RangeOnlyBar : public CScrollBar {
 public:
  bool Make(CWnd& parent, UINT id) {
    LPCTSTR cls = AfxRegisterWndClass(0);
    return CreateEx(0, cls, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 16, 100), &parent, id) != FALSE;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case SBM_SETRANGE:
      case SBM_SETRANGEREDRAW:
        minimum = static_cast<int>(wParam);
        maximum = static_cast<int>(lParam);
        return 0;
      case SBM_SETPOS: {
        ++positionCalls;
        const int old = position;
        position = static_cast<int>(wParam);
        return old;
      }
      case SBM_GETPOS: return position;
      case SBM_SETSCROLLINFO: {
        const auto* info = reinterpret_cast<const SCROLLINFO*>(lParam);
        if (info->fMask & SIF_PAGE) return 0;  // pages are unknown: nothing taken
        if (info->fMask & SIF_RANGE) {
          minimum = info->nMin;
          maximum = info->nMax;
        }
        if (info->fMask & SIF_POS) {
          ++positionCalls;
          position = info->nPos;
        }
        return position;
      }
      case SBM_GETSCROLLINFO: return 0;
      default: return CScrollBar::WindowProc(message, wParam, lParam);
    }
  }
  int minimum = 0, maximum = 0, position = 0, positionCalls = 0;
};

class RangeOnlyGridWnd : public GridWnd {
 public:
  RangeOnlyBar bar;
  CScrollBar* GetScrollBarCtrl(int nBar) const override {
    return nBar == SB_VERT && bar.m_hWnd != nullptr ? const_cast<RangeOnlyBar*>(&bar) : nullptr;
  }
};

TEST_F(ScrollWnd, ABarWithoutScrollInformationGetsTheOlderRangeAndPositionCalls) {
  RangeOnlyGridWnd grid;
  ASSERT_TRUE(grid.Make(host, CRect(0, 0, 200, 150), 0));
  ASSERT_TRUE(grid.bar.Make(grid, 1));
  // Its information did not take: the caller is told, and the layout falls back on the range.
  SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE, 0, 499, 100, 0, 0};
  EXPECT_FALSE(grid.SetBarScrollInfo(SB_VERT, info, false));
  grid.content = CSize(100, 600);
  grid.UpdateScrollBars();
  EXPECT_EQ(grid.bar.minimum, 0);
  EXPECT_GT(grid.bar.maximum, 0) << "the range fall-back ran";
  // The position call follows scroll information the bar cannot report.
  grid.bar.positionCalls = 0;
  CExtScrollWndProbe::SwFlags2(grid) |= CExtScrollWnd::SWF2_SCROLL_INFO;
  grid.SetBarScrollPos(SB_VERT, 42, false);
  EXPECT_EQ(grid.bar.position, 42);
  EXPECT_EQ(grid.bar.positionCalls, 2);
  grid.bar.DestroyWindow();
  grid.DestroyWindow();
  // A window bar takes its information.
  ASSERT_TRUE(wnd.Make(host, CRect(0, 0, 200, 150)));
  wnd.ModifyStyle(0, WS_VSCROLL);
  EXPECT_TRUE(wnd.SetBarScrollInfo(SB_VERT, info, false));
}

TEST_F(ScrollWnd, ScrollCodesActInTheirOwnByte) {
  ASSERT_TRUE(wnd.Make(host, CRect(0, 0, 200, 150)));
  wnd.content = CSize(1000, 1000);
  wnd.UpdateScrollBars();
  const int limitX = wnd.GetBarScrollLimit(SB_HORZ), limitY = wnd.GetBarScrollLimit(SB_VERT);
  struct Step {
    const char* name;
    UINT code;
    int pos;
    CPoint expected;
  } steps[] = {
      {"line right", MAKEWORD(SB_LINEDOWN, 0xFF), 0, {10, 0}},
      {"line down", MAKEWORD(0xFF, SB_LINEDOWN), 0, {10, 20}},
      {"page right and page down together", MAKEWORD(SB_PAGEDOWN, SB_PAGEDOWN), 0, {60, 80}},
      {"page up", MAKEWORD(0xFF, SB_PAGEUP), 0, {60, 20}},
      {"line up below 0 stops at 0", MAKEWORD(0xFF, SB_LINEUP), 0, {60, 0}},
      {"bottom", MAKEWORD(0xFF, SB_BOTTOM), 0, {60, limitY}},
      {"top", MAKEWORD(SB_TOP, 0xFF), 0, {0, limitY}},
      {"unknown codes change nothing", MAKEWORD(SB_ENDSCROLL, 0x44), 0, {0, limitY}},
      {"right end", MAKEWORD(SB_BOTTOM, SB_TOP), 0, {limitX, 0}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    wnd.HandleScrollCode(s.code, s.pos, true);
    EXPECT_EQ(wnd.GetScrollPosition(), s.expected);
  }

  // The thumb: with the scroll information the bar's own track position, else the given one.
  wnd.ScrollToPosition(0, 0);
  CExtScrollWndProbe::SwFlags2(wnd) &= ~CExtScrollWnd::SWF2_SCROLL_INFO;
  EXPECT_TRUE(wnd.HandleScrollCode(MAKEWORD(0xFF, SB_THUMBPOSITION), 123, true));
  EXPECT_EQ(wnd.GetScrollPosition().y, 123);
  wnd.tracks = false;
  EXPECT_FALSE(wnd.HandleScrollCode(MAKEWORD(0xFF, SB_THUMBTRACK), 200, true));
  EXPECT_EQ(wnd.GetScrollPosition().y, 123);
  wnd.tracks = true;
  EXPECT_TRUE(wnd.HandleScrollCode(MAKEWORD(0xFF, SB_THUMBTRACK), 200, true));
  EXPECT_EQ(wnd.GetScrollPosition().y, 200);
  // Without do-scroll the answer tells whether it would scroll; nothing moves.
  EXPECT_TRUE(wnd.HandleScrollCode(MAKEWORD(0xFF, SB_LINEDOWN), 0, false));
  EXPECT_EQ(wnd.GetScrollPosition().y, 200);

  // Notifications: the window's own bar (no sender) is served; another control is not.
  ::SendMessageW(wnd.m_hWnd, WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
  EXPECT_EQ(wnd.GetScrollPosition().y, 220);
  CScrollBar stranger;
  ASSERT_TRUE(stranger.Create(WS_CHILD | SBS_VERT, CRect(0, 0, 10, 10), &host, 9));
  ::SendMessageW(wnd.m_hWnd, WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), reinterpret_cast<LPARAM>(stranger.m_hWnd));
  EXPECT_EQ(wnd.GetScrollPosition().y, 220);
  ::SendMessageW(wnd.m_hWnd, WM_HSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
  EXPECT_EQ(wnd.GetScrollPosition().x, 10);
  stranger.DestroyWindow();
  // A thumb notification carries its position as an unsigned 16-bit word.
  wnd.content = CSize(1000, 100000);
  wnd.UpdateScrollBars();
  ::SendMessageW(wnd.m_hWnd, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 40000), 0);
  EXPECT_EQ(wnd.GetScrollPosition().y, 40000);
}

struct WheelCase {
  const char* name;
  int lines;
  UINT keys;
  short delta;
  CPoint start;
  CPoint expected;
};

TEST_F(ScrollWnd, WheelScrollsLinesNeverMoreThanAPageForwards) {
  ASSERT_TRUE(wnd.Make(host, CRect(0, 0, 200, 150)));
  wnd.content = CSize(2000, 2000);
  wnd.line = CSize(7, 20);
  wnd.page = CSize(50, 100);
  wnd.UpdateScrollBars();
  const WheelCase cases[] = {
      {"3 lines forwards", 3, 0, -WHEEL_DELTA, {0, 500}, {0, 560}},
      {"3 lines backwards", 3, 0, WHEEL_DELTA, {0, 500}, {0, 440}},
      {"1 line forwards", 1, 0, -WHEEL_DELTA, {0, 500}, {0, 520}},
      // One line per notch backwards computes -1 lines: a whole page backwards.
      {"1 line backwards pages", 1, 0, WHEEL_DELTA, {0, 500}, {0, 400}},
      {"page setting backwards", -1, 0, WHEEL_DELTA, {0, 500}, {0, 400}},
      {"page setting forwards", -1, 0, -WHEEL_DELTA, {0, 500}, {0, 600}},
      {"ten notches at once: one page", 3, 0, -10 * WHEEL_DELTA, {0, 500}, {0, 600}},
      {"shift: horizontal", 3, MK_SHIFT, -WHEEL_DELTA, {100, 500}, {121, 500}},
      {"shift, ten notches: one page", 3, MK_SHIFT, -10 * WHEEL_DELTA, {100, 500}, {150, 500}},
      {"control: nothing outside menus", 3, MK_CONTROL, -WHEEL_DELTA, {0, 500}, {0, 500}},
  };
  for (const WheelCase& c : cases) {
    SCOPED_TRACE(c.name);
    wnd.ScrollToPosition(c.start.x, c.start.y);
    wnd.wheelLines = c.lines;
    const bool scrolled = wnd.HandleMouseWheel(c.keys, c.delta, CPoint(10, 10));
    EXPECT_EQ(scrolled, c.expected != c.start);
    EXPECT_EQ(wnd.GetScrollPosition(), c.expected);
  }
  // The message answers whether it scrolled.
  wnd.ScrollToPosition(0, 0);
  wnd.wheelLines = 3;
  EXPECT_EQ(::SendMessageW(wnd.m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0), 0);
  EXPECT_EQ(::SendMessageW(wnd.m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0), 1);
  EXPECT_EQ(wnd.GetScrollPosition().y, 60);
}

TEST_F(ScrollWnd, WhileAMenuIsTrackedOnlyAWindowInsideItTakesTheWheel) {
  host.ShowWindow(SW_SHOWNA);
  swtest::SkinnedGridWnd skinned;
  skinned.grid = false;
  ASSERT_TRUE(skinned.MakeScrolled(host, CRect(0, 0, 200, 150)));
  // The bar's own context menu is a tracked menu outside the window.
  skinned.barV.m_nExtraFlags |= CExtScrollBar::SBX_CONTEXT_MENU;
  POINT pt{5, 60};
  skinned.barV.ClientToScreen(&pt);
  ::SendMessageW(skinned.barV.m_hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(skinned.barV.m_hWnd),
                 MAKELPARAM(pt.x, pt.y));
  gui::Pump(50);
  ASSERT_TRUE(CExtPopupMenuWnd::AnyMenuTracked());
  EXPECT_FALSE(skinned.HandleMouseWheel(0, -WHEEL_DELTA, CPoint(10, 10)));
  EXPECT_EQ(skinned.GetScrollPosition().y, 0);
  CExtPopupMenuWnd::DismissTrackedMenus();
  gui::Pump(50);
  EXPECT_TRUE(skinned.HandleMouseWheel(0, -WHEEL_DELTA, CPoint(10, 10)));
  EXPECT_EQ(skinned.GetScrollPosition().y, 60);
  skinned.DestroyWindow();
}

TEST_F(ScrollWnd, DisablingScrollsBackToZeroAndHidesOrDisablesTheBars) {
  ASSERT_TRUE(wnd.Make(host, CRect(0, 0, 200, 150)));
  wnd.content = CSize(1000, 1000);
  wnd.UpdateScrollBars();
  wnd.ScrollToPosition(300, 400);
  ASSERT_EQ(wnd.GetScrollPosition(), CPoint(300, 400));
  wnd.EnableWindow(FALSE);
  EXPECT_EQ(wnd.GetScrollPosition(), CPoint(0, 0));
  EXPECT_FALSE(wnd.GetStyle() & (WS_HSCROLL | WS_VSCROLL));
  wnd.EnableWindow(TRUE);
  EXPECT_TRUE(wnd.GetStyle() & WS_HSCROLL);
  EXPECT_TRUE(wnd.GetStyle() & WS_VSCROLL);

  // Skinned bars are disabled and hidden, then shown again.
  swtest::SkinnedGridWnd skinned;
  ASSERT_TRUE(skinned.MakeSkinned(host, CRect(200, 0, 400, 150)));
  skinned.content = CSize(1000, 1000);
  skinned.UpdateScrollBars();
  ASSERT_TRUE(skinned.barV.IsWindowVisible() || !host.IsWindowVisible());
  EXPECT_TRUE(skinned.barV.IsWindowEnabled());
  skinned.ScrollToPosition(50, 70);
  skinned.EnableWindow(FALSE);
  EXPECT_EQ(skinned.GetScrollPosition(), CPoint(0, 0));
  EXPECT_FALSE(skinned.barV.IsWindowEnabled());
  EXPECT_FALSE(skinned.barH.IsWindowEnabled());
  EXPECT_FALSE(skinned.barV.GetStyle() & WS_VISIBLE);
  skinned.EnableWindow(TRUE);
  EXPECT_TRUE(skinned.barV.IsWindowEnabled());
  EXPECT_TRUE(skinned.barV.GetStyle() & WS_VISIBLE);
  skinned.DestroyWindow();
}

TEST_F(ScrollWnd, EnsureClientPointVisibleScrollsByTheDistanceOutside) {
  ASSERT_TRUE(wnd.Make(host, CRect(0, 0, 200, 150)));
  wnd.content = CSize(1000, 1000);
  wnd.UpdateScrollBars();
  CRect client;
  wnd.GetClientRect(&client);
  wnd.ScrollToPosition(100, 100);
  wnd.EnsureClientPointVisible(-30, 10);
  EXPECT_EQ(wnd.GetScrollPosition(), CPoint(70, 100));
  wnd.EnsureClientPointVisible(10, -500);  // never below 0
  EXPECT_EQ(wnd.GetScrollPosition(), CPoint(70, 0));
  wnd.EnsureClientPointVisible(client.right + 15, client.bottom + 40);
  EXPECT_EQ(wnd.GetScrollPosition(), CPoint(85, 40));
  wnd.EnsureClientPointVisible(5, 5);  // inside: nothing
  EXPECT_EQ(wnd.GetScrollPosition(), CPoint(85, 40));
}

// A parent that lays out its child itself (a frame's view): it answers WM_RECALCPARENT.
class RecalcHost : public swtest::Host {
 public:
  CRect given{0, 0, 150, 100};
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_RECALCPARENT) {
      *reinterpret_cast<RECT*>(lParam) = given;
      return 1;
    }
    return Host::WindowProc(message, wParam, lParam);
  }
};

// Counts how deep UpdateScrollBars runs while its own layout asks for another run.
class NestingGridWnd : public GridWnd {
 public:
  int deepest = 0;
  void ComputeScrollBarNeeds(int cx, int cy, bool needs[2], CSize& range, CPoint& move, bool inside) override {
    deepest = std::max(deepest, CExtScrollWndProbe::UpdateBarsDepth(*this));
    GridWnd::ComputeScrollBarNeeds(cx, cy, needs, range, move, inside);
  }
  CRect LayoutScrollBars(CRect& view, bool layout, const RECT* client) override {
    GridWnd::LayoutScrollBars(view, layout, client);
    if (layout) UpdateScrollBars();
    return view;
  }
};

TEST_F(ScrollWnd, UpdateAsksTheParentFirstAndNestsAtMostTwice) {
  RecalcHost frame;
  ASSERT_TRUE(frame.Make(300, 300, false));
  GridWnd view;
  ASSERT_TRUE(view.Make(frame, CRect(0, 0, 300, 300)));
  view.content = CSize(200, 200);
  view.UpdateScrollBars();
  // The parent's rectangle is the client size; the bars take their thickness from it.
  const int sx = ::GetSystemMetrics(SM_CXVSCROLL), sy = ::GetSystemMetrics(SM_CYHSCROLL);
  EXPECT_EQ(static_cast<int>(InfoOf(view.m_hWnd, SB_HORZ).nPage), 150 - sx);
  EXPECT_EQ(static_cast<int>(InfoOf(view.m_hWnd, SB_VERT).nPage), 100 - sy);
  view.DestroyWindow();
  frame.DestroyWindow();

  NestingGridWnd nesting;
  ASSERT_TRUE(nesting.Make(host, CRect(0, 0, 200, 150)));
  nesting.content = CSize(1000, 1000);
  nesting.UpdateScrollBars();
  EXPECT_EQ(nesting.deepest, 2);
  EXPECT_EQ(CExtScrollWndProbe::UpdateBarsDepth(nesting), 0);
  nesting.DestroyWindow();
}

// A top-level window that counts the size-parent layout requests it is sent.
class SizeParentCounter : public swtest::Host {
 public:
  int asked = 0;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_SIZEPARENT) ++asked;
    return Host::WindowProc(message, wParam, lParam);
  }
};

// Without a window there is no client area to lay out: the layout pass would otherwise run over
// the desktop's top-level windows and move their bars.
TEST_F(ScrollWnd, UpdatingTheBarsOfAWindowNotYetCreatedLaysOutNoOtherWindow) {
  SizeParentCounter other;
  ASSERT_TRUE(other.Make(200, 100, false));
  GridWnd unmade;
  unmade.content = CSize(1000, 1000);
  unmade.UpdateScrollBars();
  EXPECT_EQ(other.asked, 0);
  EXPECT_EQ(CExtScrollWndProbe::UpdateBarsDepth(unmade), 0);
  other.DestroyWindow();
}

TEST_F(ScrollWnd, InvalidatingTheContentLeavesTheVisibleBarsOut) {
  host.ShowWindow(SW_SHOWNA);
  swtest::SkinnedGridWnd skinned;
  skinned.grid = false;
  ASSERT_TRUE(skinned.MakeSkinned(host, CRect(0, 0, 200, 150)));
  skinned.content = CSize(1000, 1000);
  skinned.UpdateScrollBars();
  gui::Pump(50);
  skinned.ValidateRect(nullptr);
  skinned.InvalidateContent(false);
  CRgn update;
  update.CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(skinned.GetUpdateRgn(&update), NULLREGION);
  CRect bar;
  skinned.barV.GetWindowRect(&bar);
  skinned.ScreenToClient(&bar);
  EXPECT_FALSE(update.PtInRegion(bar.CenterPoint()));
  EXPECT_TRUE(update.PtInRegion(CPoint(20, 20)));
  // A hidden window is left alone.
  skinned.ShowWindow(SW_HIDE);
  skinned.ValidateRect(nullptr);
  skinned.InvalidateContent(false);
  CRect rc;
  EXPECT_FALSE(skinned.GetUpdateRect(&rc));
  skinned.DestroyWindow();
}

// ---- The scroll container ----

// Shown: hidden bars take no room in the layout.
class ScrollContainer : public ScrollWnd {
 protected:
  void SetUp() override {
    ScrollWnd::SetUp();
    host.ShowWindow(SW_SHOWNA);
  }
  void TearDown() override {
    if (child.m_hWnd) child.DestroyWindow();
    if (container.m_hWnd) container.DestroyWindow();
    ScrollWnd::TearDown();
  }
  bool MakeChild(int cx, int cy) { return swtest::MakeChild(child, container, CRect(0, 0, cx, cy), 50); }
  CRect ChildRect() {
    CRect rc;
    child.GetWindowRect(&rc);
    container.ScreenToClient(&rc);
    return rc;
  }
  CExtScrollContainerWnd container;
  CWnd child;
};

TEST_F(ScrollContainer, ChildSizeIsTheContentAndTheChildFillsTheView) {
  ASSERT_TRUE(container.CreateContainer(&host, CRect(0, 0, 300, 200), 7));
  EXPECT_FALSE(container.CreateContainer(&host, CRect(0, 0, 300, 200), 7));
  // Bars created vertical first, with their ids and orientations, then the corner label.
  EXPECT_EQ(container.m_wndScrollBarV.GetDlgCtrlID(), 1);
  EXPECT_EQ(container.m_wndScrollBarH.GetDlgCtrlID(), 2);
  EXPECT_EQ(container.m_wndCornerLabel.GetDlgCtrlID(), 3);
  EXPECT_EQ(container.m_wndScrollBarH.m_nOrientation, 1);
  EXPECT_EQ(container.m_wndScrollBarV.m_nOrientation, 3);
  EXPECT_EQ(container.GetScrollBarCtrl(SB_HORZ), &container.m_wndScrollBarH);
  // Without a child: no content and no bars.
  EXPECT_EQ(container.GetScrolledChild(), nullptr);
  EXPECT_EQ(container.GetContentSize(), CSize(0, 0));
  EXPECT_FALSE(container.m_wndScrollBarV.GetStyle() & WS_VISIBLE);
  EXPECT_EQ(container.m_nRedrawFlags, 0x385u);

  // A large child: its size is the content, both bars show, the label fills the corner.
  ASSERT_TRUE(MakeChild(600, 500));
  EXPECT_EQ(container.GetScrolledChild()->m_hWnd, child.m_hWnd);
  CRect laidOut;
  container.LayoutScrollBars(laidOut, true, nullptr);
  EXPECT_EQ(container.GetContentSize(), CSize(600, 500));
  EXPECT_TRUE(container.m_wndScrollBarV.GetStyle() & WS_VISIBLE);
  EXPECT_TRUE(container.m_wndScrollBarH.GetStyle() & WS_VISIBLE);
  EXPECT_EQ(ChildRect(), CRect(0, 0, 600, 500));
  CRect v, h, label;
  container.m_wndScrollBarV.GetWindowRect(&v);
  container.m_wndScrollBarH.GetWindowRect(&h);
  container.m_wndCornerLabel.GetWindowRect(&label);
  EXPECT_EQ(label, CRect(v.left, h.top, v.right, h.bottom));
  EXPECT_TRUE(container.m_wndCornerLabel.GetStyle() & WS_VISIBLE);
  const CRect view = container.GetViewRect();
  // The measuring form leaves the view in its result argument as well as returning it.
  CRect queried(1, 2, 3, 4);
  EXPECT_EQ(container.LayoutScrollBars(queried, false, nullptr), view);
  EXPECT_EQ(queried, view);
  EXPECT_EQ(static_cast<int>(InfoOf(container.m_wndScrollBarV.m_hWnd, SB_CTL).nPage), view.Height());
  EXPECT_EQ(InfoOf(container.m_wndScrollBarV.m_hWnd, SB_CTL).nMax, 499);

  // Scrolling moves the child by exactly the offset; steps are 1 and 100.
  container.HandleScrollCode(MAKEWORD(SB_PAGEDOWN, SB_LINEDOWN), 0, true);
  EXPECT_EQ(ChildRect(), CRect(-100, -1, 500, 499));
  // A hidden child raised over the bars comes back shown and under them when it scrolls.
  child.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  container.HandleScrollCode(MAKEWORD(0xFF, SB_LINEUP), 0, true);
  EXPECT_EQ(ChildRect(), CRect(-100, 0, 500, 500));
  EXPECT_TRUE(child.GetStyle() & WS_VISIBLE);
  EXPECT_EQ(container.GetWindow(GW_CHILD)->GetWindow(GW_HWNDLAST)->m_hWnd, child.m_hWnd);

  // A content smaller than the view: no bars, the child stretched over the view.
  container.m_sizeContent = CSize(120, 80);
  container.LayoutScrollBars(laidOut, true, nullptr);
  EXPECT_FALSE(container.m_wndScrollBarV.GetStyle() & WS_VISIBLE);
  EXPECT_FALSE(container.m_wndCornerLabel.GetStyle() & WS_VISIBLE);
  EXPECT_EQ(ChildRect(), CRect(0, 0, 300, 200));

  // Taller than the view only: the child keeps the content's height and takes the view's width
  // beside the vertical bar.
  container.m_sizeContent = CSize(120, 800);
  container.LayoutScrollBars(laidOut, true, nullptr);
  EXPECT_TRUE(container.m_wndScrollBarV.GetStyle() & WS_VISIBLE);
  EXPECT_FALSE(container.m_wndScrollBarH.GetStyle() & WS_VISIBLE);
  container.m_wndScrollBarV.GetWindowRect(&v);
  container.ScreenToClient(&v);
  EXPECT_EQ(ChildRect(), CRect(0, 0, v.left, 800));

  // The child destroyed: the content is reset.
  child.DestroyWindow();
  container.LayoutScrollBars(laidOut, true, nullptr);
  EXPECT_EQ(container.GetContentSize(), CSize(0, 0));
}

TEST_F(ScrollWnd, AContainerLaidOutWhileItsParentIsHiddenKeepsItsBarsWhenShown) {
  // As in a dialog's initialisation, before the dialog shows.
  CExtScrollContainerWnd container;
  ASSERT_TRUE(container.CreateContainer(&host, CRect(0, 0, 300, 200), 7));
  CWnd child;
  ASSERT_TRUE(swtest::MakeChild(child, container, CRect(0, 0, 600, 500)));
  CRect laidOut;
  container.LayoutScrollBars(laidOut, true, nullptr);
  host.ShowWindow(SW_SHOWNA);
  gui::Pump(50);
  ASSERT_TRUE(container.m_wndScrollBarV.IsWindowVisible());
  CRect bar;
  container.m_wndScrollBarV.GetWindowRect(&bar);
  container.ScreenToClient(&bar);
  EXPECT_EQ(bar.right, 300);
  EXPECT_GT(bar.Width(), 0);
  EXPECT_EQ(container.GetViewRect().right, bar.left);
  child.DestroyWindow();
  container.DestroyWindow();
}

TEST_F(ScrollContainer, FocusAndEnabledStatePassToTheChild) {
  ::SetForegroundWindow(host.m_hWnd);
  ASSERT_TRUE(container.CreateContainer(&host, CRect(0, 0, 300, 200), 7));
  ASSERT_TRUE(MakeChild(600, 500));
  CRect laidOut;
  container.LayoutScrollBars(laidOut, true, nullptr);
  container.SetFocus();
  EXPECT_EQ(::GetFocus(), child.m_hWnd);
  container.m_nContainerFlags |= CExtScrollContainerWnd::SCF_SYNC_ENABLE;
  container.EnableWindow(FALSE);
  EXPECT_FALSE(child.IsWindowEnabled());
  container.EnableWindow(TRUE);
  EXPECT_TRUE(child.IsWindowEnabled());
}

// A scrolled child that records and consumes what it is offered first.
class RoutedChild : public CWnd {
 public:
  BOOL PreTranslateMessage(MSG* msg) override {
    ++pretranslated;
    return msg->message == WM_KEYDOWN && msg->wParam == VK_F7;
  }
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override {
    if (code == CN_COMMAND && id == 4711 && info == nullptr) {
      ++commands;
      return TRUE;
    }
    return CWnd::OnCmdMsg(id, code, extra, info);
  }
  int pretranslated = 0, commands = 0;
};

TEST_F(ScrollWnd, ContainerOffersMessagesAndCommandsToTheChildOnlyWhenItsFlagsSaySo) {
  using Container = CExtScrollContainerWnd;
  const struct {
    BYTE flags;
    bool pretranslate, commands;
  } cases[] = {
      {0, false, false},
      {Container::SCF_ROUTE_PRETRANSLATE, true, false},
      {Container::SCF_ROUTE_COMMANDS, false, true},
      {Container::SCF_ROUTE_PRETRANSLATE | Container::SCF_ROUTE_COMMANDS, true, true},
  };
  for (const auto& c : cases) {
    Container container;
    ASSERT_TRUE(container.CreateContainer(&host, CRect(0, 0, 300, 200), 7));
    RoutedChild child;
    ASSERT_TRUE(swtest::MakeChild(child, container, CRect(0, 0, 600, 500), 50));
    ASSERT_EQ(container.GetScrolledChild(), &child);
    container.m_nContainerFlags = c.flags;
    MSG consumed{container.m_hWnd, WM_KEYDOWN, VK_F7, 0, 0, {0, 0}};
    MSG passed{container.m_hWnd, WM_KEYDOWN, VK_F8, 0, 0, {0, 0}};
    EXPECT_EQ(container.PreTranslateMessage(&consumed) != FALSE, c.pretranslate) << int{c.flags};
    EXPECT_FALSE(container.PreTranslateMessage(&passed)) << int{c.flags};
    EXPECT_EQ(child.pretranslated, c.pretranslate ? 2 : 0) << int{c.flags};
    EXPECT_EQ(container.OnCmdMsg(4711, CN_COMMAND, nullptr, nullptr) != FALSE, c.commands) << int{c.flags};
    EXPECT_EQ(child.commands, c.commands ? 1 : 0) << int{c.flags};
    child.DestroyWindow();
    container.DestroyWindow();
  }
}

// ---- Non-client bar containers over a list box ----

class NcsbContainer : public ScrollWnd {
 protected:
  void SetUp() override {
    ScrollWnd::SetUp();
    host.ShowWindow(SW_SHOWNA);
    list = MakeList(L"LISTBOX", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, host.m_hWnd, 40);
    ASSERT_NE(list, nullptr);
  }
  static HWND MakeList(const wchar_t* cls, DWORD style, HWND parent, int id) {
    HWND wnd = ::CreateWindowExW(0, cls, L"", style, 10, 20, 150, 120, parent,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), AfxGetInstanceHandle(), nullptr);
    for (int i = 0; wnd != nullptr && i < 100; ++i) {
      wchar_t text[16];
      ::swprintf(text, 16, L"item %d", i);
      ::SendMessageW(wnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
    return wnd;
  }
  HWND list = nullptr;
};

// Skinned non-client bars follow bit 3 of the holder's feature switches: without it a host
// makes no bar containers and its messages go straight to its class.
TEST_F(NcsbContainer, SkinnedBarsOnlyWhileTheHoldersSwitchAllowsThem) {
  BYTE& switches = g_PaintManagerHolder.m_featureSwitches;
  const BYTE saved = switches;
  for (bool allowed : {false, true}) {
    SCOPED_TRACE(allowed ? "allowed" : "not allowed");
    switches = allowed ? (saved | 0x08) : (saved & ~0x08);
    HWND target = MakeList(L"LISTBOX", WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOINTEGRALHEIGHT, host.m_hWnd, 41);
    ASSERT_NE(target, nullptr);
    CExtNCSB<CListBox> skinned(false, false);
    ASSERT_TRUE(skinned.SubclassWindow(target));
    EXPECT_EQ(skinned.CreateScrollContainers(), allowed);
    EXPECT_EQ(skinned.GetScrollContainer(CExtNCSB_ScrollContainer::KIND_BAR_V) != nullptr, allowed);
    skinned.DestroyWindow();
  }
  switches = saved;
}

// Until its first paint a skinned host leaves its messages to its class (the bar stays where it
// was), yet destroying it then still takes its bar windows with it.
TEST_F(NcsbContainer, BeforeTheFirstPaintOnlyDestructionIsHandled) {
  auto* skinned = new CExtNCSB<CListBox>(false, false);
  ASSERT_TRUE(skinned->SubclassWindow(list));
  CExtNCSB_ScrollContainer* container = skinned->GetScrollContainer(CExtNCSB_ScrollContainer::KIND_BAR_V);
  ASSERT_NE(container, nullptr);
  CExtScrollBar* bar = container->ReadScrollBar();
  ASSERT_NE(bar, nullptr);
  const int before = bar->GetScrollPos();
  ::SendMessageW(list, LB_SETTOPINDEX, 40, 0);
  ::SendMessageW(list, WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
  EXPECT_EQ(bar->GetScrollPos(), before);
  const HWND barWindow = container->m_hWnd;
  ASSERT_TRUE(::IsWindow(barWindow));
  ::DestroyWindow(list);  // deletes the skinned object
  EXPECT_FALSE(::IsWindow(barWindow));
}

// A bar container whose bar cannot be made; it tells when it is deleted.
class BarlessContainer : public CExtNCSB_ScrollContainer {
 public:
  BarlessContainer(HWND host, bool* deleted) : CExtNCSB_ScrollContainer(host, KIND_BAR_V), m_deleted(deleted) {}
  ~BarlessContainer() override { *m_deleted = true; }
  CExtScrollBar* CreateScrollBar(bool) override { return nullptr; }
  bool* m_deleted;
};

TEST_F(NcsbContainer, KindZeroTakesTheHostAsItsChildInItsPlace) {
  auto* container = new CExtNCSB_ScrollContainer(list, CExtNCSB_ScrollContainer::KIND_CONTAINER);
  ASSERT_TRUE(container->CreateForHost(&host));
  EXPECT_EQ(swtest::ClassNameOf(container->m_hWnd), L"VuroRIZ-NCSB_ScrollContainer");
  EXPECT_EQ(::GetParent(list), container->m_hWnd);
  EXPECT_EQ(container->GetDlgCtrlID(), 40);
  EXPECT_TRUE(container->GetExStyle() & WS_EX_CONTROLPARENT);
  CRect rc;
  container->GetWindowRect(&rc);
  host.ScreenToClient(&rc);
  EXPECT_EQ(rc, CRect(10, 20, 160, 140));
  container->MoveWindow(0, 0, 200, 90);
  RECT hostRect{};
  ::GetWindowRect(list, &hostRect);
  EXPECT_EQ(hostRect.right - hostRect.left, 200);
  EXPECT_EQ(hostRect.bottom - hostRect.top, 90);
  // Enabled state and focus pass on to the host.
  container->EnableWindow(FALSE);
  EXPECT_FALSE(::IsWindowEnabled(list));
  container->EnableWindow(TRUE);
  EXPECT_TRUE(::IsWindowEnabled(list));
  container->DestroyWindow();  // deletes itself and, as its child, the host
  EXPECT_FALSE(::IsWindow(list));
}

TEST_F(NcsbContainer, BarKindsGiveTheHostExactPositionsAndForwardNotifications) {
  auto* container = new CExtNCSB_ScrollContainer(list, CExtNCSB_ScrollContainer::KIND_BAR_V);
  ASSERT_TRUE(container->CreateForHost(&host));
  container->MoveWindow(160, 20, 17, 120);
  CExtScrollBar* bar = container->ReadScrollBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetDlgCtrlID(), 0x7FFE);
  EXPECT_TRUE(bar->GetStyle() & SBS_VERT);
  EXPECT_TRUE(bar->m_nExtraFlags & CExtScrollBar::SBX_THUMB_NOTIFY_ALWAYS);
  EXPECT_FALSE(bar->m_wBarFlags & CExtScrollBar::SBF_NOTIFY_LINE_PAGE);
  EXPECT_FALSE(bar->m_wBarFlags & CExtScrollBar::SBF_POPUP_MODE);
  CRect rc;
  bar->GetClientRect(&rc);
  EXPECT_EQ(rc, CRect(0, 0, 17, 120));
  EXPECT_EQ(extcontrols::ParentContainerHost(*bar), list);
  // The bar's notification reaches the list as if from its own bar.
  ::SendMessageW(container->m_hWnd, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 30), reinterpret_cast<LPARAM>(bar->m_hWnd));
  EXPECT_EQ(::SendMessageW(list, LB_GETTOPINDEX, 0, 0), 30);
  container->DestroyWindow();
  EXPECT_TRUE(::IsWindow(list));

  // No live host: nothing is created.
  CExtNCSB_ScrollContainer orphan(nullptr, CExtNCSB_ScrollContainer::KIND_BAR_H);
  EXPECT_FALSE(orphan.CreateForHost(&host));
  EXPECT_EQ(orphan.m_hWnd, nullptr);

  // A bar that cannot be made: the window goes, and the object without it stays its creator's to
  // delete (as one whose window could not be made), never deleted twice.
  bool deleted = false;
  auto* barless = new BarlessContainer(list, &deleted);
  EXPECT_FALSE(barless->CreateForHost(&host));
  ASSERT_FALSE(deleted) << "deleted with its window";
  EXPECT_EQ(barless->m_hWnd, nullptr);
  EXPECT_EQ(::FindWindowExW(host.m_hWnd, nullptr, L"VuroRIZ-NCSB_ScrollContainer", nullptr), nullptr);
  delete barless;
  EXPECT_TRUE(deleted);
}

TEST_F(NcsbContainer, APopupHostsBarNeverTakesCaptureOrActivation) {
  HWND popup = MakeList(L"LISTBOX", WS_POPUP | WS_VISIBLE | WS_VSCROLL, host.m_hWnd, 0);
  ASSERT_NE(popup, nullptr);
  auto* container = new CExtNCSB_ScrollContainer(popup, CExtNCSB_ScrollContainer::KIND_BAR_H);
  ASSERT_TRUE(container->CreateForHost(&host));
  EXPECT_TRUE(container->GetStyle() & WS_POPUP);
  CExtScrollBar* bar = container->ReadScrollBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->GetStyle() & SBS_VERT);
  const WORD popupBits = CExtScrollBar::SBF_POPUP_MODE | CExtScrollBar::SBF_HOOK_CAPTURE;
  EXPECT_EQ(bar->m_wBarFlags & popupBits, popupBits);
  EXPECT_EQ(bar->m_nMouseActivateResult, MA_NOACTIVATE);
  container->DestroyWindow();
  ::DestroyWindow(popup);
}

TEST_F(NcsbContainer, ABarOverAComboListOffersNoContextMenu) {
  HWND comboList = MakeList(L"ComboLBox", WS_CHILD | WS_VISIBLE, host.m_hWnd, 41);
  ASSERT_NE(comboList, nullptr);
  for (HWND target : {comboList, list}) {
    auto* container = new CExtNCSB_ScrollContainer(target, CExtNCSB_ScrollContainer::KIND_BAR_V);
    ASSERT_TRUE(container->CreateForHost(&host));
    container->SetWindowPos(nullptr, 170, 20, 17, 120, SWP_NOZORDER | SWP_SHOWWINDOW);
    CExtScrollBar* bar = container->ReadScrollBar();
    bar->m_nExtraFlags |= CExtScrollBar::SBX_CONTEXT_MENU;
    SCROLLINFO info{sizeof info, SIF_ALL, 0, 99, 10, 0, 0};
    ::SetScrollInfo(bar->m_hWnd, SB_CTL, &info, FALSE);
    POINT pt{5, 60};
    bar->ClientToScreen(&pt);
    ::SendMessageW(bar->m_hWnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(bar->m_hWnd), MAKELPARAM(pt.x, pt.y));
    gui::Pump(50);
    EXPECT_EQ(CExtPopupMenuWnd::AnyMenuTracked(), target == list) << (target == list ? "list box" : "combo list");
    CExtPopupMenuWnd::DismissTrackedMenus();
    gui::Pump(50);
    container->DestroyWindow();
  }
  ::DestroyWindow(comboList);
}

}  // namespace
