// The item-scrolling window without input: steps and extents per strategy, the visible item
// range, the virtual thumb's three places, released and tracked thumbs on a virtual range, zero
// item sizes, a refused range change, and the item style taken from a subclassed window's style
// word.
#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

#include "canvas.h"
#include "gui_harness.h"
#include "scroll_wnd_support.h"
#include "toolkit/controls/scroll_item_wnd_probe.h"
#include "toolkit/controls/scroll_wnd_probe.h"
#include "toolkit/paint/paint_manager.h"

namespace {

using Item = CExtScrollItemWnd;
using swtest::GridItemWnd;
using swtest::InfoOf;

class ScrollItemWnd : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(new CExtPaintManager));
    ASSERT_TRUE(host.Make(500, 400, true));
  }
  void TearDown() override {
    if (wnd.m_hWnd) wnd.DestroyWindow();
    host.DestroyWindow();
  }
  swtest::Host host;
  GridItemWnd wnd;
};

TEST_F(ScrollItemWnd, StepsAndItemsPerPageFollowEachDirectionsStrategy) {
  wnd.skinned = false;
  ASSERT_TRUE(wnd.Make(host, CRect(0, 0, 300, 200), swtest::Strategies(Item::ISM_PIXEL, Item::ISM_ITEM)));
  wnd.pixels = CSize(100, 0);  // fits: no bars, the view is the client area
  wnd.items = CSize(0, 5);
  wnd.UpdateScrollBars();
  ASSERT_EQ(wnd.GetViewRect(), CRect(0, 0, 300, 200));
  EXPECT_EQ(wnd.GetLineStepSize(1), CSize(CExtScrollItemWndProbe::PixelLineStep(), 1));
  EXPECT_EQ(wnd.GetItemsPerPage(1), CSize(5, 10));
  EXPECT_EQ(wnd.GetPageStepSize(1), CSize(300, 10));
  // A non-zero item larger than the view still counts one per page; a zero size none.
  wnd.item = CSize(700, 0);
  EXPECT_EQ(wnd.GetItemsPerPage(1), CSize(1, 0));
  // No strategy: no steps, no content, never a bar.
  wnd.ModifyItemScrollStyle(0, 0xF, false);
  EXPECT_EQ(wnd.GetLineStepSize(1), CSize(0, 0));
  EXPECT_EQ(wnd.GetPageStepSize(1), CSize(0, 0));
  // A virtual direction has the largest content.
  wnd.ModifyItemScrollStyle(swtest::Strategies(Item::ISM_VIRTUAL, Item::ISM_VIRTUAL), 0, false);
  EXPECT_EQ(wnd.GetContentSize(), CSize(INT_MAX, INT_MAX));
  // Hiding and tracking options.
  EXPECT_TRUE(wnd.HidesDisabledScrollBar(false));
  wnd.ModifyItemScrollStyle(Item::IS_DISABLE_NOT_HIDE_V, 0, false);
  EXPECT_FALSE(wnd.HidesDisabledScrollBar(false));
  EXPECT_TRUE(wnd.HidesDisabledScrollBar(true));
  // Virtual tracking needs a skinned bar, which this window does not have.
  EXPECT_FALSE(wnd.ScrollsWhileTracking(false));
}

TEST_F(ScrollItemWnd, VisibleRangeAndBarsCountItems) {
  ASSERT_TRUE(wnd.Make(host, CRect(0, 0, 300, 200), swtest::Strategies(Item::ISM_ITEM, Item::ISM_ITEM)));
  wnd.items = CSize(20, 100);
  wnd.UpdateScrollBars();
  ASSERT_TRUE(wnd.barV.IsWindowVisible());
  ASSERT_TRUE(wnd.barH.IsWindowVisible());
  const CSize perPage = wnd.GetItemsPerPage(1);
  const CRect view = wnd.GetViewRect();
  EXPECT_EQ(perPage, CSize(view.Width() / 60, view.Height() / 20));
  const SCROLLINFO v = InfoOf(wnd.barV.m_hWnd, SB_CTL);
  EXPECT_EQ(v.nMax, 99);
  EXPECT_EQ(static_cast<int>(v.nPage), perPage.cy);

  wnd.HandleScrollCode(MAKEWORD(SB_LINEDOWN, SB_PAGEDOWN), 0, true);
  EXPECT_EQ(wnd.GetScrollPosition(), CPoint(1, perPage.cy));
  EXPECT_EQ(wnd.GetVisibleItemRange(), CRect(1, perPage.cy, 1 + perPage.cx, 2 * perPage.cy));
  // At the end the last index is cut to the content.
  wnd.HandleScrollCode(MAKEWORD(SB_BOTTOM, SB_BOTTOM), 0, true);
  const CRect range = wnd.GetVisibleItemRange();
  EXPECT_EQ(range.right, 19);
  EXPECT_EQ(range.bottom, 99);
  EXPECT_EQ(range.top, 100 - perPage.cy);
  // The last report carries the end flags.
  ASSERT_FALSE(wnd.reported.empty());
  EXPECT_EQ(wnd.reported.back().m_nFlags & (Item::ScrollState_t::AT_END_H | Item::ScrollState_t::AT_END_V),
            Item::ScrollState_t::AT_END_H | Item::ScrollState_t::AT_END_V);

  // The cells drawn are those of the visible range (a partly shown last row and column too).
  ctltest::Canvas canvas(300, 200, RGB(255, 0, 255));
  wnd.cellsPainted = 0;
  wnd.PaintContent(*canvas.dc());
  EXPECT_GE(wnd.cellsPainted, perPage.cx * perPage.cy);
  EXPECT_LE(wnd.cellsPainted, (perPage.cx + 1) * (perPage.cy + 1));
  // A zero item size paints no cell.
  wnd.item = CSize(0, 20);
  wnd.cellsPainted = 0;
  wnd.PaintContent(*canvas.dc());
  EXPECT_EQ(wnd.cellsPainted, 0);
}

TEST_F(ScrollItemWnd, VirtualThumbSitsAtTheStartTheMiddleOrTheEnd) {
  ASSERT_TRUE(wnd.Make(host, CRect(0, 0, 300, 200), swtest::Strategies(Item::ISM_NONE, Item::ISM_VIRTUAL)));
  struct Case {
    const char* name;
    bool begin, end;
    bool shown;
    long long pos;  // -1: at the end of the range
  } cases[] = {
      {"at the beginning", true, false, true, 0},
      {"in between", false, false, true, 0x3FFFFFFF},
      {"at the end", false, true, true, -1},
      {"both ends: no bar", true, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    wnd.atBegin[1] = c.begin;
    wnd.atEnd[1] = c.end;
    wnd.UpdateScrollBars();
    EXPECT_EQ(wnd.barV.IsWindowVisible() != FALSE, c.shown);
    EXPECT_FALSE(wnd.barH.IsWindowVisible());
    if (!c.shown) continue;
    const SCROLLINFO info = InfoOf(wnd.barV.m_hWnd, SB_CTL);
    EXPECT_EQ(info.nMax, INT_MAX - 1);  // the largest int the system's page check survives
    EXPECT_EQ(static_cast<int>(info.nPage), wnd.GetItemsPerPage(1).cy);
    const long long end = std::min<long long>(0x7FFFFFFE, 0LL + info.nMax - info.nPage + 1);
    EXPECT_EQ(info.nPos, c.pos < 0 ? end : c.pos);
    // The visible range of a virtual direction starts at 0 wherever the thumb is.
    EXPECT_EQ(wnd.GetVisibleItemRange().top, 0);
  }
  // Disabled instead of hidden.
  wnd.ModifyItemScrollStyle(Item::IS_DISABLE_NOT_HIDE_V, 0, false);
  wnd.atEnd[1] = false;
  wnd.UpdateScrollBars();
  ASSERT_TRUE(wnd.barV.IsWindowEnabled());
  wnd.atEnd[1] = true;
  wnd.UpdateScrollBars();
  EXPECT_TRUE(wnd.barV.IsWindowVisible());
  EXPECT_FALSE(wnd.barV.IsWindowEnabled());
}

TEST_F(ScrollItemWnd, ThumbPositionOnAVirtualRangeGoesToAnEnd) {
  ASSERT_TRUE(wnd.Make(host, CRect(0, 0, 300, 200), swtest::Strategies(Item::ISM_NONE, Item::ISM_VIRTUAL)));
  CExtScrollWndProbe::SwFlags2(wnd) &= ~CExtScrollWnd::SWF2_SCROLL_INFO;  // the notification's own position
  wnd.atBegin[1] = false;
  wnd.UpdateScrollBars();
  const int limit = wnd.GetBarScrollLimit(SB_VERT);
  ASSERT_GT(limit, 0x3FFFFFFF);
  EXPECT_TRUE(wnd.HandleScrollCode(MAKEWORD(0xFF, SB_THUMBPOSITION), 0, true));
  EXPECT_EQ(wnd.GetScrollPosition().y, 0);
  EXPECT_TRUE(wnd.reported.back().m_nFlags & Item::ScrollState_t::AT_BEGIN_V);
  EXPECT_TRUE(wnd.HandleScrollCode(MAKEWORD(0xFF, SB_THUMBPOSITION), 7, true));
  EXPECT_EQ(wnd.GetScrollPosition().y, limit);
  EXPECT_TRUE(wnd.reported.back().m_nFlags & Item::ScrollState_t::AT_END_V);
  // Paging past the largest int saturates at the limit.
  wnd.HandleScrollCode(MAKEWORD(0xFF, SB_PAGEDOWN), 0, true);
  EXPECT_EQ(wnd.GetScrollPosition().y, limit);
  // Tracking with the no-track bit answers false at once.
  wnd.ModifyItemScrollStyle(Item::IS_NO_TRACK_SCROLL_V, 0, false);
  EXPECT_FALSE(wnd.HandleScrollCode(MAKEWORD(0xFF, SB_THUMBTRACK), 0, true));
  EXPECT_EQ(wnd.GetScrollPosition().y, limit);
}

TEST_F(ScrollItemWnd, TrackingAVirtualThumbGoesToTheTrackedPosition) {
  ASSERT_TRUE(wnd.Make(host, CRect(0, 0, 300, 200), swtest::Strategies(Item::ISM_NONE, Item::ISM_VIRTUAL)));
  CExtScrollWndProbe::SwFlags2(wnd) &= ~CExtScrollWnd::SWF2_SCROLL_INFO;  // the notification's own position
  wnd.atBegin[1] = false;
  wnd.UpdateScrollBars();
  ASSERT_TRUE(wnd.ScrollsWhileTracking(false));  // served by a skinned bar
  // Only a released thumb jumps to an end; while tracked it goes where it is dragged.
  for (int tracked : {12345, 3, 0x3FFFFFFF, 0}) {
    SCOPED_TRACE(tracked);
    EXPECT_TRUE(wnd.HandleScrollCode(MAKEWORD(0xFF, SB_THUMBTRACK), tracked, true));
    EXPECT_EQ(wnd.GetScrollPosition().y, tracked);
  }
}

TEST_F(ScrollItemWnd, ARefusedRangeChangeKeepsPositionsBarsAndState) {
  ASSERT_TRUE(wnd.Make(host, CRect(0, 0, 300, 200), swtest::Strategies(Item::ISM_ITEM, Item::ISM_ITEM)));
  wnd.UpdateScrollBars();
  ASSERT_TRUE(wnd.SetItemScrollPosition(2, 30, true));
  EXPECT_EQ(wnd.GetScrollPosition(), CPoint(2, 30));
  EXPECT_EQ(CExtScrollItemWndProbe::LastState(wnd).m_nPosV, 30);
  // The partly visible row counts on the page.
  EXPECT_EQ(CExtScrollItemWndProbe::LastState(wnd).m_nPageV, wnd.GetItemsPerPage(1).cy + 1);

  wnd.veto = true;
  const Item::ScrollState_t before = CExtScrollItemWndProbe::LastState(wnd);
  const size_t reports = wnd.reported.size();
  EXPECT_FALSE(wnd.HandleScrollCode(MAKEWORD(SB_LINEDOWN, SB_PAGEDOWN), 0, true));
  wnd.ValidateRect(nullptr);
  EXPECT_FALSE(wnd.SetItemScrollPosition(5, 60, true));
  // Applied even when refused, the bars are brought up to date and the content redrawn.
  CRect dirty;
  EXPECT_TRUE(wnd.GetUpdateRect(&dirty, FALSE));
  EXPECT_FALSE(wnd.ScrollByOffset(0, 1, true));
  EXPECT_EQ(wnd.reported.size(), reports + 3);  // each change was asked for
  EXPECT_EQ(wnd.GetScrollPosition(), CPoint(2, 30));
  EXPECT_EQ(::GetScrollPos(wnd.barV.m_hWnd, SB_CTL), 30);
  EXPECT_EQ(::GetScrollPos(wnd.barH.m_hWnd, SB_CTL), 2);
  EXPECT_TRUE(CExtScrollItemWndProbe::LastState(wnd).IsEqual(
      before, Item::ScrollState_t::CMP_NUMBERS | Item::ScrollState_t::CMP_FLAGS));

  wnd.veto = false;
  EXPECT_TRUE(wnd.ScrollByOffset(0, 1, true));
  EXPECT_EQ(wnd.GetScrollPosition(), CPoint(2, 31));
}

// Records how far the content is moved.
class MovingItemWnd : public GridItemWnd {
 public:
  CSize moved{0, 0};
  void ScrollContent(int dx, int dy, const RECT* scroll, const RECT* clip) override {
    moved += CSize(dx, dy);
    GridItemWnd::ScrollContent(dx, dy, scroll, clip);
  }
};

TEST_F(ScrollItemWnd, PixelPositionsMoveTheContentByPixelsItemPositionsByWholeItems) {
  struct Case {
    const char* name;
    DWORD strategy;
    int dy;
    int moved;  // the item is 20 pixels high
  } cases[] = {
      {"pixels", Item::ISM_PIXEL, 7, -7},
      {"items", Item::ISM_ITEM, 3, -60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MovingItemWnd moving;
    moving.pixels = CSize(0, 5000);
    ASSERT_TRUE(moving.Make(host, CRect(0, 0, 300, 200), swtest::Strategies(Item::ISM_NONE, c.strategy)));
    moving.UpdateScrollBars();
    moving.moved = CSize(0, 0);
    ASSERT_TRUE(moving.ScrollByOffset(0, c.dy, true));
    EXPECT_EQ(moving.GetScrollPosition().y, c.dy);
    EXPECT_EQ(moving.moved, CSize(0, c.moved));
    moving.DestroyWindow();
  }
}

// A position the bar reports moves the window's content to it, or, refused, leaves both as they were.
TEST_F(ScrollItemWnd, APositionSetOnTheBarMovesTheContentOrIsRefusedWhole) {
  for (bool veto : {false, true}) {
    SCOPED_TRACE(veto ? "refused" : "accepted");
    MovingItemWnd moving;
    moving.pixels = CSize(0, 5000);
    ASSERT_TRUE(moving.Make(host, CRect(0, 0, 300, 200), swtest::Strategies(Item::ISM_NONE, Item::ISM_PIXEL)));
    moving.UpdateScrollBars();
    ASSERT_TRUE(moving.barV.IsWindowVisible());
    moving.moved = CSize(0, 0);
    moving.veto = veto;
    moving.barV.m_nExtraFlags = CExtScrollBar::SBX_THUMB_NOTIFY_ALWAYS;
    moving.barV.SetBarPosition(40, false, true, true);
    const int pos = veto ? 0 : 40;
    EXPECT_EQ(moving.GetScrollPosition().y, pos);
    EXPECT_EQ(moving.moved, CSize(0, -pos));
    EXPECT_EQ(::GetScrollPos(moving.barV.m_hWnd, SB_CTL), pos);
    moving.DestroyWindow();
  }
}

TEST_F(ScrollItemWnd, CreatedKeepsItsStyleSubclassedGivesUpTheLowWord) {
  wnd.skinned = false;
  ASSERT_TRUE(wnd.CreateItemWindow(&host, CRect(0, 0, 100, 100), 5, swtest::Strategies(Item::ISM_PIXEL, Item::ISM_ITEM),
                                   WS_CHILD | WS_VISIBLE | 0x0021));
  EXPECT_EQ(wnd.GetStyle() & 0xFFFF, 0x0021u);
  EXPECT_EQ(wnd.GetItemScrollStyle(), swtest::Strategies(Item::ISM_PIXEL, Item::ISM_ITEM));
  EXPECT_EQ(swtest::ClassNameOf(wnd.m_hWnd), L"VuroRIZ-ScrollItemWindow");

  HWND raw = ::CreateWindowExW(0, L"VuroRIZ-ScrollItemWindow", L"", WS_CHILD | WS_VISIBLE | 0x002E, 0, 0, 100, 100,
                               host.m_hWnd, nullptr, AfxGetInstanceHandle(), nullptr);
  ASSERT_NE(raw, nullptr);
  GridItemWnd subclassed;
  subclassed.skinned = false;
  ASSERT_TRUE(subclassed.SubclassWindow(raw));
  EXPECT_EQ(subclassed.GetItemScrollStyle(), 0x002Eu);
  EXPECT_EQ(subclassed.GetStyle() & 0xFFFF, 0u);
  EXPECT_EQ(subclassed.GetStyle() & (WS_CHILD | WS_VISIBLE), static_cast<DWORD>(WS_CHILD | WS_VISIBLE));
  subclassed.DestroyWindow();
}

// Records the cells in the order they are painted; stops at a given row or column.
class RecordingItemWnd : public GridItemWnd {
 public:
  std::vector<std::pair<LONG, LONG>> cells;  // row, column
  LONG stopRow = -1, stopColumn = -1;
  bool PaintItemCell(CDC& dc, LPARAM extra, LONG rowCount, LONG row, LONG columnCount, LONG column, const RECT& strip,
                     const RECT& cell, const RECT& range, bool& stopStrip, bool& stopAll, LPARAM e1,
                     LPARAM e2) override {
    cells.emplace_back(row, column);
    return GridItemWnd::PaintItemCell(dc, extra, rowCount, row, columnCount, column, strip, cell, range, stopStrip,
                                      stopAll, e1, e2);
  }
  std::vector<LONG> askedRows;
  bool SkipRowPainting(LONG row, LPARAM) override {
    askedRows.push_back(row);
    return row == stopRow;
  }
  bool SkipColumnPainting(LONG column, LPARAM) override { return column == stopColumn; }
};

TEST_F(ScrollItemWnd, PaintingWalksRowsOrColumnsOverTheBackgroundAndStopsWhenAsked) {
  RecordingItemWnd rec;
  rec.skinned = false;
  ASSERT_TRUE(rec.Make(host, CRect(0, 0, 300, 200), swtest::Strategies(Item::ISM_ITEM, Item::ISM_ITEM)));
  rec.items = CSize(3, 4);  // fits: the view is the client area
  rec.UpdateScrollBars();
  ctltest::Canvas canvas(300, 200, RGB(255, 0, 255));
  rec.PaintContent(*canvas.dc());
  ASSERT_EQ(rec.cells.size(), 12u);
  EXPECT_EQ(rec.cells[1], std::make_pair(0L, 1L)) << "rows outside";
  // The window colour under the cells, and the cell's own colour inside them.
  EXPECT_EQ(canvas.At(250, 150), ::GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(canvas.At(5, 5), RGB(230, 240, 255));

  rec.cells.clear();
  rec.ModifyItemScrollStyle(Item::IS_COLUMNS_OUTER, 0, false);
  rec.PaintContent(*canvas.dc());
  ASSERT_EQ(rec.cells.size(), 12u);
  EXPECT_EQ(rec.cells[1], std::make_pair(1L, 0L)) << "columns outside";

  rec.cells.clear();
  rec.stopColumn = 1;
  rec.PaintContent(*canvas.dc());
  EXPECT_EQ(rec.cells.size(), 4u) << "column 1 skipped ends the walk";
  rec.ModifyItemScrollStyle(0, Item::IS_COLUMNS_OUTER, false);
  rec.cells.clear();
  rec.stopRow = 2;
  rec.PaintContent(*canvas.dc());
  EXPECT_EQ(rec.cells.size(), 6u);

  // Every row of the visible range is offered, the one starting at the view's bottom edge too.
  rec.stopRow = -1;
  rec.items = CSize(3, 100);
  rec.UpdateScrollBars();
  rec.item.cy = rec.GetViewRect().Height();  // one whole row per page
  const CRect range = rec.GetVisibleItemRange();
  ASSERT_EQ(range.top, 0);
  ASSERT_EQ(range.bottom, 1);
  rec.askedRows.clear();
  rec.cells.clear();
  rec.PaintContent(*canvas.dc());
  EXPECT_EQ(rec.askedRows, (std::vector<LONG>{0, 1}));
  EXPECT_EQ(rec.cells.size(), 3u) << "only the row inside the view has cells";

  // Disabled: the view in the face colour.
  rec.EnableWindow(FALSE);
  rec.item = CSize(0, 0);
  canvas.Fill(RGB(255, 0, 255));
  rec.PaintContent(*canvas.dc());
  EXPECT_EQ(canvas.At(250, 150), ::GetSysColor(COLOR_BTNFACE));
  rec.DestroyWindow();
}

TEST(ScrollStateRecord, CopiesEmptiesAndComparesByHalves) {
  using S = Item::ScrollState_t;
  const S a(1, 2, 3, 4, 5, 6, true, false, false, true);
  EXPECT_EQ(a.m_nFlags, S::AT_BEGIN_H | S::AT_END_V);
  S b;
  b.Assign(a, true, false);
  EXPECT_TRUE(b.IsEqual(a, S::CMP_POS_H | S::CMP_LIMIT_H | S::CMP_PAGE_H));
  EXPECT_FALSE(b.IsEqual(a));
  EXPECT_EQ(b.m_nFlags, S::AT_BEGIN_H);
  b.Assign(a, false, true);
  EXPECT_TRUE(b.IsEqual(a, S::CMP_NUMBERS | S::CMP_FLAGS));
  b.Empty(true, false);
  EXPECT_EQ(b.m_nPosH, 0);
  EXPECT_EQ(b.m_nPosV, 4);
  EXPECT_EQ(b.m_nFlags, S::AT_END_V);
}

}  // namespace
