// The scroll bar without real input: its paint record's part rectangles against the layout
// formulas, the size-parent layout, the context commands and menu, the tracked position the
// parent reads back, and the messages skinned and not (part tips hidden with the bar).
#include <gtest/gtest.h>

#include "gui_harness.h"
#include "scroll_bar_support.h"
#include "toolkit/bars/popup_menu_item.h"
#include "toolkit/bars/popup_menu_site.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/bars/popup_menu_wnd_probe.h"
#include "toolkit/bars/popup_tip_wnd.h"
#include "toolkit/foundation/hook_spy_probe.h"
#include "toolkit/controls/scroll_bar_probe.h"
#include "toolkit/paint/paint_manager.h"

namespace {

using sbtest::NotifyParent;
using Data = CExtPaintManager::PAINTSCROLLBARDATA;
using Bar = CExtScrollBar;

// Bars declared in a test body are destroyed before TearDown runs, so the parent outlives them.
// Expected docked coordinates follow from its 400 by 300 size, and its seen list holds the scroll
// notifications the tests count.
class ScrollBarTest : public testing::Test {
 protected:
  // A failed ASSERT here leaves SetUp at once and GoogleTest then skips the test body, so no test
  // runs without a manager or a parent window. The manager is replaced for every test, so none
  // inherits one that another test has used.
  void SetUp() override {
    ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(new CExtPaintManager));
    ASSERT_TRUE(parent.Make(400, 300, true));
  }
  void TearDown() override { parent.DestroyWindow(); }
  NotifyParent parent;
};

// Measures along the bar's own direction, so the same expectations serve both orientations: {0, 0,
// 17, 200} gives 200 for a vertical bar and 17 for a horizontal one.
int Len(const RECT& r, bool horizontal) { return horizontal ? r.right - r.left : r.bottom - r.top; }

// ---- the paint record of a bar ----

TEST_F(ScrollBarTest, RecordLaysThePartsOutByTheFormulas) {
  struct Case {
    const char* name;
    DWORD style;
    SIZE size;
    int min, max;
    unsigned page;
    int pos;
    bool enabled;
  };
  // The range cases cover different branches of the formulas below: a plain page, a range whose
  // minimum must be subtracted, no page at all, and a page as large as the range, which gets one
  // extra unit. The last case repeats the first with the window disabled.
  const Case cases[] = {
      {"vertical, page", SBS_VERT, {17, 200}, 0, 99, 10, 45, true},
      {"horizontal, minimum not 0", SBS_HORZ, {230, 17}, 10, 109, 20, 60, true},
      {"no page", SBS_VERT, {17, 150}, 0, 50, 0, 50, true},
      {"page equal to the range", SBS_HORZ, {200, 17}, 0, 40, 40, 0, true},
      {"disabled", SBS_VERT, {17, 200}, 0, 99, 10, 45, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bar bar;
    ASSERT_TRUE(sbtest::MakeBar(bar, parent, c.style, RECT{0, 0, c.size.cx, c.size.cy}));
    // With both arrows set to 17 the track is the bar's length less 34, whatever the system
    // metrics are. Both directions are set, so one set-up serves every case; the minimum thumb of
    // 9 is the lower limit applied below.
    bar.m_nMetricHButtonWidth = bar.m_nMetricVButtonHeight = 17;
    bar.m_nMetricHMinThumb = bar.m_nMetricVMinThumb = 9;
    sbtest::SetInfo(bar.m_hWnd, c.min, c.max, c.page, c.pos);
    bar.EnableWindow(c.enabled);
    // The record is built last, once metrics, range and enabled state are in place, because the
    // checks below compare its fields with exactly those settings.
    const Data data(&bar, false, -1, 0);
    const bool horizontal = (c.style & SBS_VERT) == 0;
    EXPECT_EQ(data.m_bHorzBar, horizontal);
    EXPECT_EQ(data.m_bEnabled, c.enabled);
    EXPECT_EQ(data.m_pBar, &bar);
    const int length = horizontal ? c.size.cx : c.size.cy;
    EXPECT_EQ(Len(data.m_rcButtonUp, horizontal), 17);
    EXPECT_EQ(Len(data.m_rcButtonDown, horizontal), 17);
    EXPECT_EQ(Len(data.m_rcTrack, horizontal), length - 34);
    // A disabled bar has no thumb and its scroll information is cleared, so the range checks and
    // formulas below cannot apply to it; the arrows and the track checked above keep their usual
    // lengths.
    if (!c.enabled) {
      EXPECT_TRUE(::IsRectEmpty(&data.m_rcThumb));
      EXPECT_EQ(data.m_scrollInfo.nMax, 0);
      continue;
    }
    // The record keeps the bar's own information; the layout uses it relative to the minimum.
    EXPECT_EQ(data.m_scrollInfo.nMin, c.min);
    EXPECT_EQ(data.m_scrollInfo.nPos, c.pos);
    // Positions are shifted to start at 0: the range 10..109 with position 60 becomes a maximum of
    // 99 and a position of 50.
    int max = c.max - c.min, pos = c.pos - c.min;
    // A page equal to the range would give a thumb as long as the track. For 0..40 with page 40
    // the maximum becomes 41, so the thumb is 162 of 166 pixels. A position above 0 moves up too:
    // 1 becomes 2, which equals the new extent and so still lies at the far end.
    if (c.page != 0 && static_cast<int>(c.page) == max) {
      ++max;
      if (pos > 0) ++pos;
    }
    // The extent is the highest position a thumb can reach with this page: 99 - 10 + 1 = 90 in the
    // first case. Without a page it is one more than the maximum, so position 50 of 0..50 starts
    // the thumb at 114, two pixels short of the end.
    const int extent = max - static_cast<int>(c.page) + 1;
    const int track = length - 34;
    // MulDiv rounds to the nearest integer, so 166 * 10 / 99 = 16.8 gives 17. A page of 0 would
    // give a length of 0, hence the separate value.
    int thumb = c.page == 0 ? 17 : ::MulDiv(track, static_cast<int>(c.page), max);
    thumb = std::max(thumb, 9);
    // The thumb moves only over the track it does not cover itself. In the first case that is 166
    // - 17 = 149 pixels; 149 * 45 / 90 = 74.5 rounds up to 75, and the up arrow's 17 puts the
    // start at 92. A thumb longer than the track leaves 0 to move over, not a negative length.
    const int start = 17 + (extent > 0 ? ::MulDiv(std::max(track - thumb, 0), pos, extent) : 0);
    const int thumbStart = horizontal ? data.m_rcThumb.left : data.m_rcThumb.top;
    EXPECT_EQ(Len(data.m_rcThumb, horizontal), thumb);
    EXPECT_EQ(thumbStart, start);
    // Every part answers the hit test at its centre.
    for (int part : {Data::PartLineUp, Data::PartLineDown, Data::PartThumb, Data::PartPageUp, Data::PartPageDown}) {
      const RECT r = data.GetPartRect(part);
      // An empty part has no centre that could answer for it. With the page equal to the range and
      // position 0, for example, the thumb starts directly after the up arrow and nothing lies
      // between them.
      if (::IsRectEmpty(&r)) continue;
      EXPECT_EQ(data.HitTest(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}), part) << part;
    }
    bar.DestroyWindow();
  }
}

// The page must not influence this thumb. On the 166 pixel track the ordinary formula would give
// 17 for page 0 and 100 for page 60; only page 5, with 8 raised to the minimum, would come to 11
// anyway.
TEST_F(ScrollBarTest, ZoomBarHasAThumbOfItsMinimumLength) {
  for (unsigned page : {0u, 5u, 60u}) {
    CExtZoomScrollBar zoom;
    ASSERT_TRUE(sbtest::MakeBar(zoom, parent, SBS_HORZ, RECT{0, 0, 200, 17}));
    zoom.m_nMetricHButtonWidth = 17;
    zoom.m_nMetricHMinThumb = 11;
    sbtest::SetInfo(zoom.m_hWnd, 0, 100, page, 30);
    const Data data(&zoom, false, -1, 0);
    EXPECT_EQ(Len(data.m_rcThumb, true), 11) << page;
    EXPECT_EQ(extpaint::QueryOf(&zoom).PaintQueryZoomPosition(), 4);
    zoom.DestroyWindow();
  }
}

// The value 4 means that the style decides: horizontal gives 1, or 0 with top alignment, and
// vertical gives 3, or 2 with left alignment. SBS_TOPALIGN and SBS_LEFTALIGN are the same bit, so
// SBS_VERT has to tell them apart. The last two cases set a value directly, and it is returned
// even where the style disagrees.
TEST_F(ScrollBarTest, OrientationComesFromTheStyleUnlessSet) {
  struct Case {
    DWORD style;
    int orientation;
    int expected;
  };
  const Case cases[] = {
      {SBS_HORZ, 4, 1}, {SBS_HORZ | SBS_TOPALIGN, 4, 0}, {SBS_VERT, 4, 3}, {SBS_VERT | SBS_LEFTALIGN, 4, 2},
      {SBS_VERT, 0, 0},  {SBS_HORZ, 2, 2},
  };
  for (const Case& c : cases) {
    Bar bar;
    ASSERT_TRUE(sbtest::MakeBar(bar, parent, c.style, RECT{0, 0, 50, 50}));
    bar.m_nOrientation = c.orientation;
    EXPECT_EQ(bar.GetBarOrientation(), c.expected) << std::hex << c.style << " " << c.orientation;
    bar.DestroyWindow();
  }
}

TEST_F(ScrollBarTest, ConstructionDefaults) {
  Bar bar;
  EXPECT_EQ(bar.m_wBarFlags, Bar::SBF_DEFAULT);  // Wine reports an NT 6 platform
  EXPECT_EQ(CExtScrollBarProbe::LineStep(bar), 1);
  EXPECT_EQ(bar.m_nOrientation, 4);
  EXPECT_EQ(CExtScrollBarProbe::CurrentPart(bar), -1);
  EXPECT_EQ(CExtScrollBarProbe::TrackPos(bar), -1);
  EXPECT_EQ(bar.m_nMouseActivateResult, MA_ACTIVATE);
  EXPECT_EQ(bar.GetAnimationStepCount(), 5);
  EXPECT_EQ(bar.GetAnimationStepTime(), 40);
  // Its spy takes mouse points in the client coordinates of the window under the mouse.
  struct ClickSpy : Bar {
    bool HandleMouseClickEvent(HWND, UINT, WPARAM, int x, int y) override {
      at = POINT{x, y};
      return false;
    }
    POINT at{-1, -1};
  } spy;
  ASSERT_TRUE(spy.StartSpying(CExtHookSpy::kMouseClick, false));
  // The hook record carries screen coordinates. Client point (10, 20) of the parent is therefore
  // shifted by the parent's screen origin before the event is sent, and the handler must receive
  // 10 and 20 again wherever the parent stands on the screen.
  POINT origin{0, 0};
  ::ClientToScreen(parent.m_hWnd, &origin);
  MOUSEHOOKSTRUCTEX data{};
  data.pt = POINT{origin.x + 10, origin.y + 20};
  data.hwnd = parent.m_hWnd;
  bool passOn = true;
  hookprobe::RunHookEvent(CExtHookSpy::kMouseList, HC_ACTION, WM_LBUTTONDOWN, reinterpret_cast<LPARAM>(&data),
                          &passOn);
  EXPECT_EQ(spy.at.x, 10);
  EXPECT_EQ(spy.at.y, 20);
  spy.StopSpying(CExtHookSpy::kAll);
  // Creating the object by its runtime class works only if the class supports dynamic creation.
  // The caller owns the result and deletes it through CObject.
  CObject* made = RUNTIME_CLASS(CExtZoomScrollBar)->CreateObject();
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CExtScrollBar)));
  delete made;
}

// ---- the size-parent layout ----

class ScrollBarLayout : public ScrollBarTest {
 protected:
  // Window rectangles come in screen coordinates. Mapping the RECT as two points converts both
  // corners to the parent's client coordinates, in which the layout expectations are written.
  RECT ChildRect(HWND child) {
    RECT r{};
    ::GetWindowRect(child, &r);
    ::MapWindowPoints(nullptr, parent.m_hWnd, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
  // The height and the width differ, so a layout that took one for the other would show: a docked
  // vertical bar starts at x = 400 - 19 = 381, a horizontal one at y = 300 - 17 = 283.
  void Fix(Bar& bar) {
    CExtScrollBarProbe::HBarHeight(bar) = 17;
    CExtScrollBarProbe::VBarWidth(bar) = 19;
  }
  // The ids used, 20 and 21, lie outside the 1..9 that Layout passes to RepositionBars. The
  // parent's layout therefore does not address these windows itself; they move only because the
  // bar they are attached to places them. The caller destroys them.
  HWND MakeStatic(UINT id, int width, int height) {
    return ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, width, height, parent.m_hWnd,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)), nullptr, nullptr);
  }
  // RepositionBars sends WM_SIZEPARENT to the children with ids 1 to 9. Bars under test must be
  // created with an id in that range to take part.
  void Layout() { parent.RepositionBars(1, 9, 0xFFFF); }
};

TEST_F(ScrollBarLayout, AVerticalAndAHorizontalBarLeaveTheCornerFree) {
  Bar vertical, horizontal;
  ASSERT_TRUE(sbtest::MakeBar(vertical, parent, SBS_VERT, RECT{0, 0, 10, 10}, 1));
  ASSERT_TRUE(sbtest::MakeBar(horizontal, parent, SBS_HORZ, RECT{0, 0, 10, 10}, 2));
  Fix(vertical);
  Fix(horizontal);
  // Only the first of the pair in z-order acts.
  horizontal.AdjustCornerWithNeighbour(&vertical);
  EXPECT_EQ(vertical.m_wBarFlags & (Bar::SBF_CORNER_START | Bar::SBF_CORNER_END), 0);
  vertical.AdjustCornerWithNeighbour(&horizontal);
  EXPECT_EQ(vertical.m_wBarFlags & Bar::SBF_CORNER_END, Bar::SBF_CORNER_END);
  Layout();
  // The vertical bar stops at 283 and the horizontal one at 381, so the 19 by 17 pixels at the
  // bottom right belong to neither. The horizontal bar is shortened by the width the vertical bar
  // takes; the vertical bar gives up its end because of the corner flag.
  const RECT v = ChildRect(vertical.m_hWnd), h = ChildRect(horizontal.m_hWnd);
  EXPECT_EQ(v.left, 400 - 19);
  EXPECT_EQ(v.right, 400);
  EXPECT_EQ(v.top, 0);
  EXPECT_EQ(v.bottom, 300 - 17);
  EXPECT_EQ(h.left, 0);
  EXPECT_EQ(h.right, 400 - 19);
  EXPECT_EQ(h.top, 300 - 17);
  EXPECT_EQ(h.bottom, 300);

  // Docked left and at the top: the corner is kept at the vertical bar's start.
  vertical.DestroyWindow();
  horizontal.DestroyWindow();
  Bar left, top;
  ASSERT_TRUE(sbtest::MakeBar(left, parent, SBS_VERT | SBS_LEFTALIGN, RECT{0, 0, 10, 10}, 1));
  ASSERT_TRUE(sbtest::MakeBar(top, parent, SBS_HORZ | SBS_TOPALIGN, RECT{0, 0, 10, 10}, 2));
  Fix(left);
  Fix(top);
  left.AdjustCornerWithNeighbour(&top);
  EXPECT_EQ(left.m_wBarFlags & Bar::SBF_CORNER_START, Bar::SBF_CORNER_START);
  Layout();
  const RECT l = ChildRect(left.m_hWnd), t = ChildRect(top.m_hWnd);
  // The free corner is now 0..19 by 0..17: the left bar starts below it at y = 17 and the top bar
  // starts to its right at x = 19.
  const RECT wantLeft{0, 17, 19, 300}, wantTop{19, 0, 400, 17};
  EXPECT_TRUE(::EqualRect(&l, &wantLeft));
  EXPECT_TRUE(::EqualRect(&t, &wantTop));
  left.DestroyWindow();
  top.DestroyWindow();
  ASSERT_TRUE(sbtest::MakeBar(vertical, parent, SBS_VERT, RECT{0, 0, 10, 10}, 1));
  ASSERT_TRUE(sbtest::MakeBar(horizontal, parent, SBS_HORZ, RECT{0, 0, 10, 10}, 2));

  // A bar that keeps no corner, or a hidden neighbour, clears the corner bits.
  vertical.m_wBarFlags |= Bar::SBF_NO_CORNER;
  vertical.AdjustCornerWithNeighbour(&horizontal);
  EXPECT_EQ(vertical.m_wBarFlags & (Bar::SBF_CORNER_START | Bar::SBF_CORNER_END), 0);
}

TEST_F(ScrollBarLayout, AttachedWindowsTakeRoomOnlyWhereTheBarKeepsTwoArrows) {
  // The width of two arrows. What remains for the bar must be greater than this, not equal to it,
  // for an attached window to be shown.
  const int minimum = 2 * ::GetSystemMetrics(SM_CXHSCROLL);
  struct Case {
    const char* name;
    int parentWidth;
    int endWidth, startWidth;
    WORD hideFlags;
    bool endShown, startShown;
    int barLeft, barRight;
  };
  const Case cases[] = {
      {"both fit", 400, 60, 50, 0, true, true, 50, 340},
      {"the end window leaves too little", 60 + minimum, 60, 0, 0, false, false, 0, 60 + minimum},
      {"the end fits, then the start does not", 60 + minimum + 10, 60, 20, 0, true, false, 0, minimum + 10},
      {"hidden by flag", 400, 60, 50, Bar::SBF_HIDE_ATTACHED_END, false, true, 50, 400},
  };
  // The end window is considered before the start window. In the third case the end takes 60 and
  // leaves minimum + 10, which is enough; the start's 20 would then leave minimum - 10, so it
  // stays hidden and the bar begins at 0. In the second case the 60 would leave exactly the
  // minimum, so the bar keeps the full width.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    parent.SetWindowPos(nullptr, 0, 0, c.parentWidth, 300, SWP_NOMOVE | SWP_NOZORDER);
    Bar bar;
    ASSERT_TRUE(sbtest::MakeBar(bar, parent, SBS_HORZ, RECT{0, 0, 10, 10}, 1));
    Fix(bar);
    HWND end = MakeStatic(20, c.endWidth, 40);
    // A width of 0 in the table stands for no start window at all, so the handle stays null and
    // the start checks are skipped.
    HWND start = c.startWidth ? MakeStatic(21, c.startWidth, 40) : nullptr;
    CExtScrollBarProbe::AttachedEnd(bar) = end;
    CExtScrollBarProbe::AttachedStart(bar) = start;
    bar.m_wBarFlags |= c.hideFlags;
    Layout();
    const RECT b = ChildRect(bar.m_hWnd);
    EXPECT_EQ(b.left, c.barLeft);
    EXPECT_EQ(b.right, c.barRight);
    EXPECT_EQ(b.top, 300 - 17);
    EXPECT_EQ(::IsWindowVisible(end) != FALSE, c.endShown);
    if (c.endShown) {
      const RECT e = ChildRect(end);
      EXPECT_EQ(e.left, b.right);
      EXPECT_EQ(e.top, b.top);
      EXPECT_EQ(e.bottom - e.top, 17);  // the window takes the bar's height
    }
    if (start != nullptr) {
      EXPECT_EQ(::IsWindowVisible(start) != FALSE, c.startShown);
      if (c.startShown) {
        EXPECT_EQ(ChildRect(start).right, b.left);
      }
      ::DestroyWindow(start);
    }
    ::DestroyWindow(end);
    bar.DestroyWindow();
  }
}

TEST_F(ScrollBarLayout, AVerticalBarPlacesItsWindowsAtItsEnds) {
  Bar bar;
  ASSERT_TRUE(sbtest::MakeBar(bar, parent, SBS_VERT, RECT{0, 0, 10, 10}, 1));
  Fix(bar);
  HWND end = MakeStatic(20, 60, 40), start = MakeStatic(21, 60, 30);
  CExtScrollBarProbe::AttachedEnd(bar) = end;
  CExtScrollBarProbe::AttachedStart(bar) = start;
  Layout();
  // Along the bar the windows keep their own heights, 30 and 40, which leaves the bar y = 30 to
  // 260. Across it their width of 60 is replaced by the bar's 19.
  const RECT b = ChildRect(bar.m_hWnd), e = ChildRect(end), s = ChildRect(start);
  EXPECT_EQ(b.left, 400 - 19);
  EXPECT_EQ(b.top, 30);
  EXPECT_EQ(b.bottom, 300 - 40);
  // Each window takes the bar's width and sits at its end.
  EXPECT_EQ(e.left, b.left);
  EXPECT_EQ(e.right, 400);
  EXPECT_EQ(e.top, 260);
  EXPECT_EQ(e.bottom, 300);
  EXPECT_EQ(s.left, b.left);
  EXPECT_EQ(s.right, 400);
  EXPECT_EQ(s.top, 0);
  EXPECT_EQ(s.bottom, 30);
  ::DestroyWindow(end);
  ::DestroyWindow(start);
}

TEST_F(ScrollBarLayout, AWindowHiddenByItsFlagComesBackWhenTheFlagIsCleared) {
  Bar bar;
  ASSERT_TRUE(sbtest::MakeBar(bar, parent, SBS_HORZ, RECT{0, 0, 10, 10}, 1));
  Fix(bar);
  HWND end = MakeStatic(20, 60, 40);
  CExtScrollBarProbe::AttachedEnd(bar) = end;
  Layout();
  // The window stands at x = 340..400 beside a bar of 340. While it is hidden the bar takes those
  // 60 pixels as well, so the window can return to the same place only if the bar gives them up
  // again.
  const RECT placed = ChildRect(end);
  ASSERT_TRUE(::IsWindowVisible(end));
  bar.m_wBarFlags |= Bar::SBF_HIDE_ATTACHED_END;
  Layout();
  EXPECT_FALSE(::IsWindowVisible(end));
  // Hiding leaves the window where it was, so its place is unchanged when it returns.
  bar.m_wBarFlags &= ~Bar::SBF_HIDE_ATTACHED_END;
  Layout();
  const RECT back = ChildRect(end);
  EXPECT_TRUE(::EqualRect(&back, &placed));
  EXPECT_TRUE(::IsWindowVisible(end));
  ::DestroyWindow(end);
}

TEST_F(ScrollBarLayout, AQueryPassOnlyMeasures) {
  Bar bar;
  ASSERT_TRUE(sbtest::MakeBar(bar, parent, SBS_VERT, RECT{5, 5, 25, 55}, 1));
  Fix(bar);
  // With the stretch argument FALSE the query returns the total size the bars ask for, measured
  // from 0, and not the room left over. That is why right is the bar's width of 19, and 0 once the
  // bar no longer sizes its parent.
  RECT measured{};
  parent.RepositionBars(1, 9, 0xFFFF, CWnd::reposQuery, &measured, nullptr, FALSE);
  EXPECT_EQ(measured.right, 19);
  EXPECT_EQ(ChildRect(bar.m_hWnd).left, 5);  // not moved
  // A bar that does not size its parent takes nothing.
  bar.m_wBarFlags &= ~Bar::SBF_SIZE_PARENT;
  parent.RepositionBars(1, 9, 0xFFFF, CWnd::reposQuery, &measured, nullptr, FALSE);
  EXPECT_EQ(measured.right, 0);
}

// ---- context commands and menu ----

TEST_F(ScrollBarTest, ContextCommandsMoveToTheirTargets) {
  struct Case {
    const char* name;
    UINT id;
    int pos;
    int lineStep;
    int clickY;
    int barHeight;
    int expected;  // -1: nothing happens
  };
  // A vertical bar 200 high, arrows taken as 17, range 0..100, page 10.
  const Case cases[] = {
      {"Scroll Here", 256, 50, 1, 17 + 100, 200, ::MulDiv(100, 100, 200 - 34)},
      {"Scroll Here above the track clamps", 256, 50, 1, 2, 200, 0},
      {"Scroll Here on a bar too short", 256, 50, 1, 17, 35, -1},
      {"Top", 257, 50, 1, 0, 200, 0},
      {"Top at the top", 257, 0, 1, 0, 200, -1},
      {"Bottom", 258, 50, 1, 0, 200, 100},
      {"Page Up", 259, 50, 1, 0, 200, 40},
      {"Page Up clamps", 259, 4, 1, 0, 200, 0},
      {"Page Down", 260, 50, 1, 0, 200, 60},
      {"Scroll Up", 261, 50, 3, 0, 200, 47},
      {"Scroll Down, step 0 counts as 1", 262, 50, 0, 0, 200, 51},
  };
  // Scroll Here subtracts the arrow and scales by the track: (117 - 17) * 100 / 166 = 60.2 gives
  // 60. A click at 2 lies 15 before the track and clamps to 0, and a bar of 35 leaves a track of
  // 1, too short to act on. A command that would not change the position sends nothing. Bottom
  // reports 100 to the parent although the control itself stores only 91.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bar bar;
    ASSERT_TRUE(sbtest::MakeBar(bar, parent, SBS_VERT, RECT{0, 0, 17, c.barHeight}));
    // The arrow length along a vertical bar is set through the horizontal bar's height; the
    // horizontal bar of the next test sets it through the vertical bar's width.
    CExtScrollBarProbe::HBarHeight(bar) = 17;
    // No thumb is being dragged when a command arrives, so without the "always" flag the position
    // would change and the parent would not be told.
    bar.m_nExtraFlags = Bar::SBX_CONTEXT_MENU | Bar::SBX_THUMB_NOTIFY_ALWAYS;
    CExtScrollBarProbe::LineStep(bar) = c.lineStep;
    CExtScrollBarProbe::ContextMenuPoint(bar) = POINT{5, c.clickY};
    sbtest::SetInfo(bar.m_hWnd, 0, 100, 10, c.pos);
    // Cleared after the range is set, so that only notifications caused by the command are
    // counted.
    parent.seen.clear();
    bar.SendMessage(WM_COMMAND, c.id, 0);
    if (c.expected < 0) {
      EXPECT_TRUE(parent.seen.empty());
      EXPECT_EQ(bar.GetScrollPos(), c.pos);
    } else {
      ASSERT_EQ(parent.seen.size(), 1u);
      EXPECT_EQ(parent.seen[0].code, SB_THUMBPOSITION);
      EXPECT_EQ(parent.seen[0].message, static_cast<UINT>(WM_VSCROLL));
      EXPECT_EQ(parent.seen[0].pos, c.expected);
      // The system control keeps the position inside nMax - nPage + 1.
      EXPECT_EQ(bar.GetScrollPos(), std::min(c.expected, 91));
    }
    bar.DestroyWindow();
  }
}

TEST_F(ScrollBarTest, ContextCommandsNeedTheMenuFlagAndARangeLargerThanThePage) {
  Bar bar;
  ASSERT_TRUE(sbtest::MakeBar(bar, parent, SBS_HORZ, RECT{0, 0, 200, 17}));
  bar.m_nExtraFlags = Bar::SBX_THUMB_NOTIFY_ALWAYS;
  sbtest::SetInfo(bar.m_hWnd, 0, 100, 10, 50);
  bar.SendMessage(WM_COMMAND, Bar::ID_SCROLL_TOP, 0);
  EXPECT_EQ(bar.GetScrollPos(), 50);
  bar.m_nExtraFlags |= Bar::SBX_CONTEXT_MENU;
  // A page of 101 covers all 101 positions of 0..100, so there is nowhere to scroll to and even
  // the bottom command does nothing.
  sbtest::SetInfo(bar.m_hWnd, 0, 100, 101, 0);
  bar.SendMessage(WM_COMMAND, Bar::ID_SCROLL_BOTTOM, 0);
  EXPECT_EQ(bar.GetScrollPos(), 0);
  EXPECT_TRUE(parent.seen.empty());
  // A horizontal bar notifies with WM_HSCROLL and measures "Scroll Here" along x.
  sbtest::SetInfo(bar.m_hWnd, 0, 100, 10, 0);
  CExtScrollBarProbe::VBarWidth(bar) = 17;
  // Along x the point is 100 - 17 = 83 pixels into a track of 166, which is half of it and gives
  // position 50. Measured along y, the 3 would lie before the track and give 0.
  CExtScrollBarProbe::ContextMenuPoint(bar) = POINT{17 + 83, 3};
  bar.SendMessage(WM_COMMAND, Bar::ID_SCROLL_HERE, 0);
  ASSERT_EQ(parent.seen.size(), 1u);
  EXPECT_EQ(parent.seen[0].message, static_cast<UINT>(WM_HSCROLL));
  EXPECT_EQ(parent.seen[0].pos, 50);
}

// The commands are the bar's own whoever sends them: a program, an accelerator (code 1) or a
// control (lParam set), and a bar left to the system control's look carries them out as well.
TEST_F(ScrollBarTest, ContextCommandsRunInBothModesWhateverTheirSource) {
  struct Case {
    const char* name;
    bool skinned;
    WORD code;
    bool fromControl;
  };
  const Case cases[] = {
      {"skinned, from the menu", true, 0, false},
      {"skinned, accelerator code", true, 1, false},
      {"skinned, with a control's handle", true, 0, true},
      {"not skinned, from the menu", false, 0, false},
      {"not skinned, accelerator code and a handle", false, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bar bar;
    ASSERT_TRUE(sbtest::MakeBar(bar, parent, SBS_VERT, RECT{0, 0, 17, 200}));
    // Only the flag changes; class, window and commands stay the same, so a difference between the
    // two modes can come only from how the bar handles the message.
    if (!c.skinned) bar.m_wBarFlags &= ~Bar::SBF_SKINNED;
    bar.m_nExtraFlags = Bar::SBX_CONTEXT_MENU | Bar::SBX_THUMB_NOTIFY_ALWAYS;
    sbtest::SetInfo(bar.m_hWnd, 0, 100, 10, 50);
    parent.seen.clear();
    const LPARAM from = c.fromControl ? reinterpret_cast<LPARAM>(parent.m_hWnd) : 0;
    EXPECT_EQ(bar.SendMessage(WM_COMMAND, MAKEWPARAM(Bar::ID_SCROLL_TOP, c.code), from), 0);
    EXPECT_EQ(bar.GetScrollPos(), 0);
    bar.SendMessage(WM_COMMAND, MAKEWPARAM(Bar::ID_SCROLL_LINE_DOWN, c.code), from);
    EXPECT_EQ(bar.GetScrollPos(), 1);
    EXPECT_EQ(parent.seen.size(), 2u);
    // The size check above does not stop the test when it fails, so this condition keeps the
    // indexing within the list while the rest of the case still runs.
    if (parent.seen.size() == 2u) {
      EXPECT_EQ(parent.seen[0].code, SB_THUMBPOSITION);
      EXPECT_EQ(parent.seen[0].pos, 0);
      EXPECT_EQ(parent.seen[1].pos, 1);
    }
    // The conditions still hold: without the menu flag nothing moves.
    bar.m_nExtraFlags = Bar::SBX_THUMB_NOTIFY_ALWAYS;
    const size_t before = parent.seen.size();
    bar.SendMessage(WM_COMMAND, MAKEWPARAM(Bar::ID_SCROLL_BOTTOM, c.code), from);
    EXPECT_EQ(bar.GetScrollPos(), 1);
    EXPECT_EQ(parent.seen.size(), before);
    bar.DestroyWindow();
  }
}

TEST_F(ScrollBarTest, ARightPressRemembersItsPointOnlyWithTheMenu) {
  Bar bar;
  ASSERT_TRUE(sbtest::MakeBar(bar, parent, SBS_VERT, RECT{0, 0, 17, 200}));
  sbtest::SetInfo(bar.m_hWnd, 0, 100, 10, 50);
  // Without the menu flag the press leaves the remembered point as it was; a y of 0 instead of 77
  // shows it.
  bar.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 77));
  EXPECT_EQ(CExtScrollBarProbe::ContextMenuPoint(bar).y, 0);
  bar.m_nExtraFlags = Bar::SBX_CONTEXT_MENU;
  // The menu opens (or, where it cannot be shown, is thrown away); no command arrives until an
  // item is chosen.
  bar.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 77));
  EXPECT_EQ(CExtScrollBarProbe::ContextMenuPoint(bar).x, 5);
  EXPECT_EQ(CExtScrollBarProbe::ContextMenuPoint(bar).y, 77);
  gui::Pump(50);
  EXPECT_EQ(bar.GetScrollPos(), 50);
  EXPECT_TRUE(parent.seen.empty());
  // A menu still open has this bar as the target of its items, so it is closed and its pending
  // messages are handled before the bar goes out of scope.
  CExtPopupMenuWnd::DismissTrackedMenus();
  gui::Pump(50);
}

// A bar whose menu object counts its deletions and whose owner cancels the preparation, so that
// the track fails after the site has taken the menu as its root.
class CancellingBar : public Bar {
 public:
  // The count is static because it must be readable after the menu is gone. It carries over
  // between uses, so a test sets it to 0 first.
  struct CountedMenu : CExtPopupMenuWnd {
    ~CountedMenu() override { ++deletions; }
    static inline int deletions = 0;
  };
  // Both menu messages are answered here and do not reach the base class: the first hands the bar
  // a counting menu through the request, the second sets the cancel flag in the preparation data.
  // Everything else behaves as in an ordinary bar.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == CExtPopupMenuWnd::g_nMsgInstantiatePopupMenu) {
      reinterpret_cast<CExtPopupMenuWnd::InstantiatePopupMenuRequest_t*>(wParam)->m_pResult = new CountedMenu;
      return 0;
    }
    if (message == CExtPopupMenuWnd::g_nMsgPrepareMenu) {
      reinterpret_cast<CExtPopupMenuWnd::MsgPrepareMenuData_t*>(wParam)->m_flags |=
          CExtPopupMenuWnd::MsgPrepareMenuData_t::kCancel;
      return 0;
    }
    return Bar::WindowProc(message, wParam, lParam);
  }
};

TEST_F(ScrollBarTest, AContextMenuThatCannotBeShownIsDeletedOnce) {
  CancellingBar bar;
  ASSERT_TRUE(sbtest::MakeBar(bar, parent, SBS_VERT, RECT{0, 0, 17, 200}));
  sbtest::SetInfo(bar.m_hWnd, 0, 100, 10, 50);
  bar.m_nExtraFlags = Bar::SBX_CONTEXT_MENU;
  CancellingBar::CountedMenu::deletions = 0;
  const INT_PTR before = PopupMenuWndProbe::Menus().GetCount();
  // Called directly, so no mouse input is needed. Exactly one deletion rules out both a leaked
  // menu and a second delete; the unchanged menu count and the absence of a tracked menu show that
  // no reference to it was left behind.
  CExtScrollBarProbe::OnContextMenu(bar, POINT{60, 120});
  EXPECT_EQ(CancellingBar::CountedMenu::deletions, 1);
  EXPECT_EQ(PopupMenuWndProbe::Menus().GetCount(), before);
  EXPECT_FALSE(CExtPopupMenuWnd::AnyMenuTracked());
}

TEST_F(ScrollBarTest, ContextMenuListsTheCommandsForTheBarsDirection) {
  using Item = CExtPopupMenuWnd::MENUITEMDATA;
  const std::vector<CString> vertical = {L"Scroll Here", L"-",        L"Top",       L"Bottom",     L"-",
                                         L"Page Up",     L"Page Down", L"-",        L"Scroll Up",  L"Scroll Down"};
  const std::vector<CString> horizontal = {L"Scroll Here", L"-",          L"Left Edge",   L"Right Edge",  L"-",
                                           L"Page Left",   L"Page Right", L"-",           L"Scroll Left", L"Scroll Right"};
  // The ids are the same for both directions and only the texts differ; the zeros stand for the
  // three separators.
  const UINT ids[] = {256, 0, 257, 258, 0, 259, 260, 0, 261, 262};
  for (DWORD style : {static_cast<DWORD>(SBS_VERT), static_cast<DWORD>(SBS_HORZ)}) {
    Bar bar;
    ASSERT_TRUE(sbtest::MakeBar(bar, parent, style, RECT{0, 0, 30, 30}));
    CExtPopupMenuWnd menu;
    ASSERT_TRUE(menu.PrepareTopLevel(bar.m_hWnd));
    CExtScrollBarProbe::FillContextMenu(bar, menu);
    const auto& texts = style == SBS_VERT ? vertical : horizontal;
    ASSERT_EQ(menu.ItemCount(), 10);
    for (int i = 0; i < 10; ++i) {
      const Item& item = *menu.ItemRecordAt(i);
      EXPECT_EQ(item.CommandId(), ids[i]) << i;
      EXPECT_EQ(item.IsSeparator() ? CString(L"-") : item.Text(), texts[i]) << i;
      // Each item is aimed at the bar's own window, so the chosen command comes back to the bar as
      // WM_COMMAND and not to the parent.
      EXPECT_EQ(item.m_hWndTarget, bar.m_hWnd) << i;
    }
    bar.DestroyWindow();
  }
}

// ---- positions ----

TEST_F(ScrollBarTest, TheParentReadsTheTrackedPositionDuringThumbTrack) {
  Bar bar;
  ASSERT_TRUE(sbtest::MakeBar(bar, parent, SBS_VERT, RECT{0, 0, 17, 200}));
  sbtest::SetInfo(bar.m_hWnd, 0, 100, 10, 20);
  // Part and state are set by hand to what a drag of the thumb would leave, since no mouse input
  // is used. The thumb as current part is also what lets the notification through without the
  // "always" flag.
  CExtScrollBarProbe::CurrentPart(bar) = Data::PartThumb;
  CExtScrollBarProbe::SetStateFlags(bar, Bar::STATE_TRACKING_POS);
  bar.SetBarPosition(70, true, true, true);
  ASSERT_EQ(parent.seen.size(), 1u);
  EXPECT_EQ(parent.seen[0].code, SB_THUMBTRACK);
  EXPECT_EQ(parent.seen[0].pos, 70);
  // The parent reads this value while it handles the notification. It must already be 70 there,
  // although the bar's settled position is still 20.
  EXPECT_EQ(parent.seen[0].trackPos, 70);
  EXPECT_EQ(bar.GetBarPosition(true), 70);
  EXPECT_EQ(bar.GetBarPosition(false), 20);  // tracking leaves the position alone
  // The final position: SB_THUMBPOSITION, and the system control takes it.
  bar.SetBarPosition(70, false, true, true);
  ASSERT_EQ(parent.seen.size(), 2u);
  EXPECT_EQ(parent.seen[1].code, SB_THUMBPOSITION);
  EXPECT_EQ(bar.GetScrollPos(), 70);
  // Not the thumb and no "always" flag: no notification.
  CExtScrollBarProbe::CurrentPart(bar) = Data::PartPageUp;
  bar.SetBarPosition(60, false, true, true);
  // The count stays at 2 while the position moves to 60: the missing notification does not hold
  // back the change itself.
  EXPECT_EQ(parent.seen.size(), 2u);
  EXPECT_EQ(bar.GetScrollPos(), 60);
}

// ---- messages ----

TEST_F(ScrollBarTest, SkinnedMessagesAndTheSystemControlsOwn) {
  Bar bar;
  ASSERT_TRUE(sbtest::MakeBar(bar, parent, SBS_VERT, RECT{0, 0, 17, 200}));
  bar.m_nMouseActivateResult = MA_NOACTIVATEANDEAT;
  // The point lies far outside the bar, yet a skinned bar answers client area for it. The system
  // control, asked the same once the flag is cleared, answers something else.
  EXPECT_EQ(bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(-5000, -5000)), HTCLIENT);
  // This answer differs from the default MA_ACTIVATE, so it can only have come from the field set
  // above.
  EXPECT_EQ(bar.SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(parent.m_hWnd), 0), MA_NOACTIVATEANDEAT);
  // Range and position changes are drawn once, after the system control's own drawing is held
  // back: the bar is shown again afterwards.
  sbtest::SetInfo(bar.m_hWnd, 0, 50, 5, 7);
  EXPECT_TRUE(bar.IsWindowVisible());
  EXPECT_EQ(bar.GetScrollPos(), 7);
  bar.m_wBarFlags &= ~Bar::SBF_SKINNED;
  EXPECT_NE(bar.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(-5000, -5000)), HTCLIENT);
  EXPECT_NE(bar.SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(parent.m_hWnd), 0), MA_NOACTIVATEANDEAT);
}

// Hiding the bar takes its part tip down, whether the toolkit or the system control draws it.
TEST_F(ScrollBarTest, HidingTheBarHidesItsPartTipInBothModes) {
  CExtPopupMenuTipWnd* tip = g_PopupMenuSite.TipWindow();
  ASSERT_NE(tip, nullptr);
  // The handle is asked for on each call, because the tip object may not have a window until it is
  // first shown.
  auto shown = [&] { return tip->GetSafeHwnd() != nullptr && ::IsWindowVisible(tip->GetSafeHwnd()); };
  for (const bool skinned : {true, false}) {
    SCOPED_TRACE(skinned ? "skinned" : "not skinned");
    Bar bar;
    ASSERT_TRUE(sbtest::MakeBar(bar, parent, SBS_VERT, RECT{0, 0, 17, 200}));
    if (!skinned) bar.m_wBarFlags &= ~Bar::SBF_SKINNED;
    bar.m_wBarFlags |= Bar::SBF_TIPS | Bar::SBF_TIPS_WHILE_TRACKING;
    sbtest::SetInfo(bar.m_hWnd, 0, 100, 10, 50);
    RECT target{0, 80, 17, 100};
    bar.ClientToScreen(&target);
    bar.ShowPartTip(bar.GetTipWindow(), target, L"Thumb tip", true);
    // Without this check the test would also pass if the tip had never appeared.
    ASSERT_TRUE(shown());
    bar.ShowWindow(SW_HIDE);
    EXPECT_FALSE(shown());
    bar.DestroyWindow();
  }
}

TEST_F(ScrollBarTest, CancelModeAndCaptureChangesResetTheInteraction) {
  Bar bar;
  ASSERT_TRUE(sbtest::MakeBar(bar, parent, SBS_VERT, RECT{0, 0, 17, 200}));
  CExtScrollBarProbe::SetStateFlags(bar, Bar::STATE_PRESSED | Bar::STATE_HOVER | Bar::STATE_PRESSED_OUTSIDE);
  CExtScrollBarProbe::CurrentPart(bar) = Data::PartThumb;
  // The message's lParam names the window that gains the capture. The bar itself gaining it only
  // sets the captured flag; the parent gaining it in the next message clears that flag and cancels
  // the press, the hover and the current part.
  bar.SendMessage(WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(bar.m_hWnd));
  EXPECT_NE(bar.m_wBarFlags & Bar::SBF_HOOK_CAPTURED, 0);
  bar.SendMessage(WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(parent.m_hWnd));
  EXPECT_EQ(bar.m_wBarFlags & Bar::SBF_HOOK_CAPTURED, 0);
  EXPECT_EQ(CExtScrollBarProbe::StateFlags(bar), 0);  // the capture went elsewhere: cancelled
  EXPECT_EQ(CExtScrollBarProbe::CurrentPart(bar), -1);
}

TEST_F(ScrollBarTest, APressOnADisabledBarCancels) {
  Bar bar;
  ASSERT_TRUE(sbtest::MakeBar(bar, parent, SBS_VERT, RECT{0, 0, 17, 200}));
  sbtest::SetInfo(bar.m_hWnd, 0, 100, 10, 20);
  bar.EnableWindow(FALSE);
  // The press is near the bottom end, where an enabled bar would scroll a line down. Here no state
  // is set, no notification is sent and the mouse is not captured.
  bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(8, 190));
  EXPECT_EQ(CExtScrollBarProbe::StateFlags(bar), 0);
  EXPECT_TRUE(parent.seen.empty());
  EXPECT_EQ(::GetCapture(), nullptr);
}

}  // namespace
