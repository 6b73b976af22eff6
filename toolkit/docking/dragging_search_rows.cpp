// A fixed bar dragged over one of the frame's dock bars: docked there from elsewhere, or, in
// its own dock bar, moved to a new row, into or in exchange with the adjacent row, or along its
// row.
#include <vector>

#include "toolkit/docking/dragging_search.h"
#include "toolkit/paint/paint_manager.h"

namespace extdrag {

namespace {

int StartAlong(const CRect& r, bool horizontal) { return horizontal ? r.left : r.top; }
int ExtentAlong(const CRect& r, bool horizontal) { return horizontal ? r.Width() : r.Height(); }

// The dock bar's layout flag and rectangle, set for a move and given back afterwards.
class LayoutScope {
 public:
  LayoutScope(CDockBar* dock, BOOL query) : m_dock(dock), m_query(dock->m_bLayoutQuery), m_rect(dock->m_rectLayout) {
    CRect window = WindowRectOf(dock);
    window.OffsetRect(-window.left, -window.top);
    dock->m_bLayoutQuery = query;
    dock->m_rectLayout = window;
  }
  ~LayoutScope() {
    m_dock->m_bLayoutQuery = m_query;
    m_dock->m_rectLayout = m_rect;
  }
  LayoutScope(const LayoutScope&) = delete;
  LayoutScope& operator=(const LayoutScope&) = delete;

 private:
  CDockBar* m_dock;
  BOOL m_query;
  CRect m_rect;
};

// How far the bar's window must move along the row for its grab point to be under the cursor,
// in the dock bar's client coordinates.
int AlongDelta(CDockBar* dock, CControlBar* bar, POINT cursor, POINT grab, bool horizontal) {
  CPoint wanted(cursor.x - grab.x, cursor.y - grab.y);
  dock->ScreenToClient(&wanted);
  CRect window = WindowRectOf(bar);
  dock->ScreenToClient(&window);
  return (horizontal ? wanted.x : wanted.y) - StartAlong(window, horizontal);
}

// Some bar of the row wants a whole row to itself.
bool IsRowExclusive(const CExtControlBar::RowBarArray& row) {
  for (INT_PTR i = 0; i < row.GetSize(); ++i) {
    auto* own = DYNAMIC_DOWNCAST(CExtControlBar, row[i]);
    if (own != nullptr && own->WantsOwnRow()) return true;
  }
  return false;
}

// Lays the dock bar out again after a row change: in place when its thickness stays, else
// through the frame's layout.
void RelayoutDockBar(CFrameWnd* frame, CDockBar* dock) {
  if (dock == nullptr || dock->m_hWnd == nullptr) return;
  dock->Invalidate();
  if (!(dock->GetStyle() & WS_VISIBLE)) {
    if (frame != nullptr) frame->RecalcLayout();
  } else {
    const bool horizontal = IsHorizontalSideId(static_cast<UINT>(dock->GetDlgCtrlID()));
    const CRect window = WindowRectOf(dock);
    bool same;
    {
      LayoutScope query(dock, TRUE);
      const CSize wanted = dock->CalcFixedLayout(FALSE, horizontal);
      same = (horizontal ? wanted.cy : wanted.cx) == (horizontal ? window.Height() : window.Width());
    }
    if (same) {
      LayoutScope real(dock, FALSE);
      dock->CalcFixedLayout(FALSE, horizontal);
    } else if (frame != nullptr) {
      frame->RecalcLayout();
    }
  }
  CExtPaintManager::FlushPaintMessages(true, true, true);
}

// Gives the bar a row of its own in its dock bar and makes it as long as the row allows.
void GiveBarOwnRow(CFrameWnd* frame, CExtControlBar* bar) {
  CDockBar* dock = bar->m_pDockBar;
  if (frame == nullptr || dock == nullptr) return;
  frame->RecalcLayout(TRUE);
  const int i = dock->FindBar(bar);
  if (i <= 0) return;
  auto isBar = [&](int k) {
    return k >= 0 && k < dock->m_arrBars.GetSize() && dock->m_arrBars[k] != nullptr &&
           !CDockBar::IsPlaceHolder(dock->m_arrBars[k]);
  };
  if (isBar(i + 1)) dock->m_arrBars.InsertAt(i + 1, static_cast<void*>(nullptr));
  if (isBar(i - 1)) dock->m_arrBars.InsertAt(i, static_cast<void*>(nullptr));
  bar->SetRowExtent(32767);
  frame->RecalcLayout(TRUE);
}

// The row of `x` and the row of `y` exchange places in the dock bar's array.
void ExchangeRows(CDockBar* dock, CControlBar* x, CControlBar* y) {
  CPtrArray& bars = dock->m_arrBars;
  dock->Invalidate(TRUE);
  x->Invalidate(TRUE);
  y->Invalidate(TRUE);
  const int xPos = dock->FindBar(x), yPos = dock->FindBar(y);
  if (xPos <= 0 || yPos <= 0 || xPos == yPos) return;
  int first = xPos;
  while (first > 0 && bars[first - 1] != nullptr) --first;
  std::vector<void*> row;
  int end = first;
  while (end < bars.GetSize() && bars[end] != nullptr) row.push_back(bars[end++]);
  // The row and the null that ends it go.
  bars.RemoveAt(first, end - first + (end < bars.GetSize() ? 1 : 0));
  int at = dock->FindBar(y);
  if (xPos < yPos) {
    while (at < bars.GetSize() && bars[at] != nullptr) ++at;
    ++at;  // past the null that ends y's row
  } else {
    while (at > 1 && bars[at - 1] != nullptr) --at;
  }
  if (at > bars.GetSize()) at = static_cast<int>(bars.GetSize());
  bars.InsertAt(at, static_cast<void*>(nullptr));
  for (auto it = row.rbegin(); it != row.rend(); ++it) bars.InsertAt(at, *it);
}

}  // namespace

}  // namespace extdrag

using namespace extdrag;

namespace {

// One fixed bar over one dock bar, the cursor and the grab pair of the dock bar's orientation.
struct RowMove {
  CExtControlBar* bar;
  CFrameWnd* frame;
  CExtDockOuterBar* dock;
  bool horizontal;
  POINT cursor;
  POINT grab;
};

// From elsewhere: docked at the cursor.
void DockFromElsewhere(CExtControlBar* bar, CFrameWnd* frame, CExtDockBar* dock, POINT cursor, POINT grab,
                       bool horizontal) {
  const CSize size = bar->CalcFixedLayout(FALSE, horizontal);
  const CRect rect(cursor.x - grab.x, cursor.y - grab.y, cursor.x - grab.x + size.cx, cursor.y - grab.y + size.cy);
  bar->ResetOuterDockInfo();
  dock->DockControlBarEx(bar, &rect, true, false);
  if (bar->QueryKeepPlacement() && !bar->IsOnlyVisibleInRow(false, false)) GiveBarOwnRow(frame, bar);
  bar->ApplyOuterDockOrder();
  if (frame != nullptr) frame->RecalcLayout(TRUE);
}

// Past the band of its row, alone in it: into the adjacent row in `direction`, or exchanging
// rows with it. False when the bar stays in its row (it shifts along it then).
bool MoveToAdjacentRow(const RowMove& m, const CExtControlBar::RowBarArray& row, const CRect& rowRect,
                       bool rowExclusive, int direction) {
  CExtControlBar::RowBarArray adjacent;
  CRect adjacentRect(0, 0, 0, 0);
  m.bar->GetAdjacentRowBars(direction > 0, adjacent, &adjacentRect, nullptr, nullptr, nullptr);
  if (adjacent.GetSize() == 0) return false;
  bool adjacentExclusive = IsRowExclusive(adjacent);
  if (adjacentExclusive && !rowExclusive) {
    // A whole-row bar that can shrink leaves room beside it.
    std::vector<int> lengths;
    for (INT_PTR i = 0; i < adjacent.GetSize(); ++i) {
      auto* own = DYNAMIC_DOWNCAST(CExtControlBar, adjacent[i]);
      if (own != nullptr && own->IsFixedMode() && !own->WantsOwnRow()) {
        const CSize minimum = own->GetMinimumSize();
        lengths.push_back(m.horizontal ? minimum.cx : minimum.cy);
      } else {
        lengths.push_back(ExtentAlong(WindowRectOf(adjacent[i]), m.horizontal));
      }
    }
    const CSize ownMinimum = m.bar->GetMinimumSize();
    CRect client;
    m.dock->GetClientRect(&client);
    if (dragsearch::FitsBeside(lengths, m.horizontal ? ownMinimum.cx : ownMinimum.cy,
                               ExtentAlong(client, m.horizontal)))
      adjacentExclusive = false;
  }
  // Outside the adjacent row's probe the two rows exchange places.
  auto exchangeOutsideProbe = [&](bool applyOrderFirst) {
    const dragsearch::Rect probe = dragsearch::ExchangeProbe(ToSearch(adjacentRect), ToSearch(rowRect),
                                                             ToSearch(WindowRectOf(m.dock)), m.horizontal, direction < 0);
    if (probe.Contains(ToSearch(m.cursor))) return false;
    if (applyOrderFirst) m.bar->ApplyOuterDockOrder();
    ExchangeRows(m.dock, adjacent[0], row.GetSize() > 0 ? row[0] : m.bar);
    RelayoutDockBar(m.frame, m.dock);
    return true;
  };
  if ((m.bar->QueryKeepPlacement() && m.bar->IsOnlyVisibleInRow(false, false)) || rowExclusive ||
      adjacentExclusive)
    return exchangeOutsideProbe(false);
  if (m.dock->MoveBarWithinRow(m.bar, adjacent, AlongDelta(m.dock, m.bar, m.cursor, m.grab, m.horizontal))) {
    m.bar->ApplyOuterDockOrder();
    RelayoutDockBar(m.frame, m.dock);
    return true;
  }
  return exchangeOutsideProbe(true);
}

// Along its own row, the grab point following the cursor.
void ShiftAlongRow(const RowMove& m) {
  const int offset = AlongDelta(m.dock, m.bar, m.cursor, m.grab, m.horizontal);
  bool tight = false;
  {
    LayoutScope scope(m.dock, FALSE);
    CExtControlBar::OuterDockInfo* info = m.bar->UsesFixedDragging() ? m.bar->GetOuterDockInfo() : nullptr;
    if (info != nullptr) {
      CRect client;
      m.dock->GetClientRect(&client);
      const CRect preferred(info->m_rcPreferred);
      // A record still marked for re-initialisation, or one as large as the dock bar, starts over.
      if (!info->IsUnordered() && !m.bar->WantsOwnRow() &&
          ((info->m_dwFlags & 1) != 0 ||
           (m.horizontal && (preferred.Width() >= client.Width() || preferred.Height() >= client.Height())))) {
        info->Reset();
        info->m_dwFlags &= ~1;
      }
      if (info->IsUnordered()) m.dock->PromoteInRow(m.bar);
    }
    m.dock->DragBarAlongRow(m.bar, offset, &tight);
  }
  if (tight) CExtControlBar::g_DragStateShown.m_nCursorHint = m.horizontal ? 1 : 2;
  CExtPaintManager::FlushPaintMessages(true, true, true);
}

}  // namespace

bool CExtControlBar::InternalDraggingState_t::TryDockFixedBarInto(int x, int y, CDockBar* pDockBar) {
  g_DragStateShown.m_nCursorHint = 0;
  CExtControlBar* bar = m_pBarDragged;
  if (bar == nullptr || bar->m_hWnd == nullptr || pDockBar == nullptr || pDockBar->m_hWnd == nullptr) return false;
  if ((bar->m_dwDockStyle & pDockBar->m_dwStyle & CBRS_ALIGN_ANY) == 0) return false;
  CFrameWnd* frame = bar->GetDockSiteFrame();
  const UINT id = static_cast<UINT>(pDockBar->GetDlgCtrlID());
  const bool horizontal = IsHorizontalSideId(id);
  const POINT grab = horizontal ? bar->m_ptGrabDockedH : bar->m_ptGrabDockedV;
  const POINT cursor{x, y};

  if (pDockBar != bar->m_pDockBar) {
    auto* dock = DYNAMIC_DOWNCAST(CExtDockBar, pDockBar);
    if (dock == nullptr) return false;
    DockFromElsewhere(bar, frame, dock, cursor, grab, horizontal);
    return true;
  }

  // Row moves are the outer dock bar's; elsewhere the bar stays.
  auto* dock = DYNAMIC_DOWNCAST(CExtDockOuterBar, pDockBar);
  if (dock == nullptr) return false;
  const RowMove move{bar, frame, dock, horizontal, cursor, grab};
  RowBarArray row;
  CRect rowRect(0, 0, 0, 0);
  bar->GetRowBars(row, &rowRect, nullptr, nullptr, nullptr);
  const bool farSide = id == AFX_IDW_DOCKBAR_RIGHT || id == AFX_IDW_DOCKBAR_BOTTOM;
  const int direction = dragsearch::RowBandDirection(ToSearch(rowRect), horizontal, farSide, horizontal ? y : x);
  if (direction != 0 && row.GetSize() > 1) {
    // Past the band a bar that shares its row starts a row of its own.
    bar->ResetOuterDockInfo();
    dock->DockBarAsNewRow(bar, bar, direction < 0);
    // Twice: the first pass numbers row-mates that had no order yet, the second packs the numbers.
    bar->ApplyOuterDockOrder();
    bar->ApplyOuterDockOrder();
    RelayoutDockBar(frame, dock);
    return true;
  }
  if (direction != 0 && MoveToAdjacentRow(move, row, rowRect, IsRowExclusive(row), direction)) return true;
  ShiftAlongRow(move);
  return true;
}
