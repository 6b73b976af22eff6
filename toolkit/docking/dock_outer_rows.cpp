// The outer dock bar's row operations of dragging and docking: priorities, moving a bar into
// another row, dragging it along its own row, and docking it as a row of its own.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "framework/barlayout.h"
#include "toolkit/docking/dock_bar_util.h"
#include "toolkit/docking/dock_outer_bar.h"
#include "toolkit/docking/outer_layout.h"

namespace {

// These helpers fold both orientations into one: along is x in a horizontal dock bar and y in a
// vertical one, so the row code below is written once.
int StartOf(const CRect& r, bool horz) { return horz ? r.left : r.top; }
int EndOf(const CRect& r, bool horz) { return horz ? r.right : r.bottom; }
int ExtentOf(const CRect& r, bool horz) { return EndOf(r, horz) - StartOf(r, horz); }
int AlongOf(const CSize& s, bool horz) { return horz ? s.cx : s.cy; }
// Shifts the whole rectangle so that it begins at `start`. Its length and its position across the
// row stay as they are.
void MoveAlong(CRect& r, bool horz, int start) {
  if (horz) r.OffsetRect(start - r.left, 0);
  else r.OffsetRect(0, start - r.top);
}

// Null for a bar that is not a CExtControlBar as well as for one without a record, so callers need
// a single test before they touch priorities or preferred places.
CExtControlBar::OuterDockInfo* InfoOf(CControlBar* bar) {
  auto* own = DYNAMIC_DOWNCAST(CExtControlBar, bar);
  return own != nullptr ? own->GetOuterDockInfo() : nullptr;
}

}  // namespace

// Gives the bar order 1, pushes the other recorded bars of the row back by one, then renumbers
// them without gaps. With A=1, B=2, C=3, promoting C first gives C=1, A=2, B=3, and the sort
// leaves those numbers standing.
void CExtDockOuterBar::PromoteInRow(CControlBar* bar) {
  auto* own = DYNAMIC_DOWNCAST(CExtControlBar, bar);
  CExtControlBar::OuterDockInfo* info = InfoOf(bar);
  if (info == nullptr) return;
  info->m_nOrder = 1;
  CExtControlBar::BarArray row;
  own->GetRowBarsAll(row, false, nullptr, nullptr, nullptr, nullptr);
  struct Entry {
    CExtControlBar* bar;
    CExtControlBar::OuterDockInfo* info;
  };
  std::vector<Entry> entries;
  // Bars that have no order yet are numbered from here in row order. Four times the array size
  // puts them behind the ordinary ranks: an array of 6 entries starts them at 24.
  int fresh = 4 * static_cast<int>(m_arrBars.GetSize());
  for (INT_PTR k = 0; k < row.GetSize(); ++k) {
    CExtControlBar::OuterDockInfo* other = row[k]->GetOuterDockInfo();
    if (other == nullptr) continue;
    if (row[k] != own) {
      if (other->IsUnordered()) other->m_nOrder = fresh++;
      else ++other->m_nOrder;
    }
    entries.push_back(Entry{row[k], other});
  }
  if (entries.size() < 2) return;
  std::stable_sort(entries.begin(), entries.end(),
                   [](const Entry& a, const Entry& b) { return a.info->m_nOrder < b.info->m_nOrder; });
  // Closes the gaps that the increments and the fresh numbers left: orders 1, 3, 24 become 1, 2,
  // 3. The first entry is skipped because the promoted bar already holds 1 there.
  for (size_t k = 1; k < entries.size(); ++k) entries[k].info->m_nOrder = static_cast<int>(k) + 1;
}

// Every refusal comes before the first change to m_arrBars, so a false result leaves the array and
// the bar's window as they were.
bool CExtDockOuterBar::MoveBarWithinRow(CControlBar* bar, CExtControlBar::RowBarArray& rowBars, int delta) {
  if (bar == nullptr || bar->m_hWnd == nullptr) return false;
  const UINT id = static_cast<UINT>(GetDlgCtrlID());
  const bool horz = id == AFX_IDW_DOCKBAR_TOP || id == AFX_IDW_DOCKBAR_BOTTOM;
  // A toolkit bar can be compressed to its minimum size. Other bars count with their present
  // window length, as they offer no minimum here.
  auto minimumOf = [&](CControlBar* b) {
    if (auto* own = DYNAMIC_DOWNCAST(CExtControlBar, b)) return AlongOf(own->GetMinimumSize(), horz);
    CRect window;
    b->GetWindowRect(&window);
    return ExtentOf(window, horz);
  };
  CRect client;
  GetClientRect(&client);
  int taken = 0;
  for (INT_PTR k = 0; k < rowBars.GetSize(); ++k) taken += minimumOf(rowBars[k]);
  // The row has room when the minimums of all its bars and of the new one fit together. In an 800
  // pixel client with 650 taken, a bar of minimum 150 still goes in and one of 151 is refused.
  if ((horz ? client.Width() : client.Height()) - taken < minimumOf(bar)) return false;

  CRect window;
  bar->GetWindowRect(&window);
  ScreenToClient(&window);
  // Only the start is held at 0. A bar at 10..110 dragged by -30 is offered to the insertion
  // choice as 0..80.
  const int newStart = std::max(0, StartOf(window, horz) + delta);
  const int newEnd = EndOf(window, horz) + delta;
  std::vector<extouter::Span> spans;
  std::vector<CRect> rects;
  for (INT_PTR k = 0; k < rowBars.GetSize(); ++k) {
    CRect r;
    rowBars[k]->GetWindowRect(&r);
    ScreenToClient(&r);
    rects.push_back(r);
    spans.push_back(extouter::Span{StartOf(r, horz), EndOf(r, horz)});
  }
  const extouter::Insertion at = extouter::ChooseRowInsertion(spans, newStart, newEnd);
  if (at.kind == extouter::Insertion::None) return false;

  const int pos = FindBar(bar);
  if (pos > 0) {
    // A bar between two null row breaks is the only one of its row. Removing just the bar would
    // leave both breaks side by side, so the one that slid into its position goes too: [null, X,
    // null, A, null] becomes [null, A, null].
    const bool alone = m_arrBars[pos - 1] == nullptr && pos + 1 < m_arrBars.GetSize() && m_arrBars[pos + 1] == nullptr;
    m_arrBars.RemoveAt(pos);
    if (alone) m_arrBars.RemoveAt(pos);
  }
  CRect rect = window;
  MoveAlong(rect, horz, newStart);
  if (at.kind == extouter::Insertion::Before) {
    // The bar takes the target's position across the row and may not start behind it, so that its
    // window agrees with its place ahead of the target in the array.
    const CRect& target = rects[at.index];
    if (horz) rect.OffsetRect(0, target.top - rect.top);
    else rect.OffsetRect(target.left - rect.left, 0);
    if (StartOf(rect, horz) > StartOf(target, horz)) MoveAlong(rect, horz, StartOf(target, horz));
    // The target is looked up only now, because the removal above may have shifted it. The lower
    // bound of 1 keeps the row break at index 0 in front.
    m_arrBars.InsertAt(std::max(1, FindBar(rowBars[at.index])), bar);
  } else {
    const CRect& last = rects.back();
    if (horz) rect.OffsetRect(0, last.top - rect.top);
    else rect.OffsetRect(last.left - rect.left, 0);
    if (StartOf(rect, horz) < EndOf(last, horz)) MoveAlong(rect, horz, EndOf(last, horz));
    // Walks from the last listed bar to the null that ends its row, so the bar is inserted just
    // ahead of that break and joins the row's end.
    int p = FindBar(rowBars[rowBars.GetSize() - 1]);
    while (p > 0 && p < m_arrBars.GetSize() && m_arrBars[p] != nullptr) ++p;
    m_arrBars.InsertAt(std::max(1, p), bar);
  }
  // The window is moved without redrawing. The position matters to the next row layout, which
  // starts from the window rectangle for a bar that has none set in its item.
  if (rect != window)
    bar->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                      SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE | SWP_NOCOPYBITS);
  return true;
}

// Shifts the bar's preferred place, tries the row in a dry run, adjusts length, priority or order
// by what that shows, and then lays the row out for real. A bar without a record skips the
// adjustments and is only offset in its item.
void CExtDockOuterBar::DragBarAlongRow(CControlBar* bar, int delta, bool* tight) {
  if (tight != nullptr) *tight = false;
  if (delta == 0 || bar == nullptr || bar->m_hWnd == nullptr) return;
  const int pos = FindBar(bar);
  if (pos <= 0) return;
  const bool horz = IsHorizontalSide();
  const CSize available = LayoutRoom(m_rectLayout, GetParent());
  const int length = AlongOf(available, horz);
  CRect window;
  bar->GetWindowRect(&window);
  ScreenToClient(&window);
  CExtControlBar::OuterDockInfo* info = InfoOf(bar);
  if (info != nullptr) {
    CRect preferred(info->m_rcPreferred);
    if (preferred.IsRectEmpty()) preferred = window;
    MoveAlong(preferred, horz, StartOf(preferred, horz) + delta);
    // The end is clamped before the start, so the start wins for a bar longer than the row. In a
    // row of 500, a place of 380..480 dragged by 40 becomes 420..520 and is pulled back to
    // 400..500.
    if (EndOf(preferred, horz) > length) MoveAlong(preferred, horz, length - ExtentOf(preferred, horz));
    if (StartOf(preferred, horz) < 0) MoveAlong(preferred, horz, 0);
    info->m_rcPreferred = preferred;
  }
  // The row's items; a bar without a record counts `delta` further along than its window.
  auto collect = [&](ItemArray& items) {
    CollectRowItems(FindBar(bar), available, items);
    if (info != nullptr) return;
    for (OuterLayoutItemData& item : items) {
      if (item.m_pBar != bar || !item.m_bVisible) continue;
      item.m_rcWindow = window;
      item.m_rcWindow.OffsetRect(horz ? delta : 0, horz ? 0 : delta);
    }
  };
  auto startingPoint = [&] { return horz ? CPoint(0, window.top) : CPoint(window.left, 0); };

  // A dry run: nothing moves, but the row's state shows.
  ItemArray items;
  collect(items);
  // The zeroed structure has no deferred-position handle, so this pass only fills in the items,
  // the row count and the tight flag that the decisions below read.
  AFX_SIZEPARENTPARAMS dry = {};
  CSize result(0, 0);
  CPoint running = startingPoint();
  int rows = 1;
  bool rowTight = false;
  LayoutRow(result, available, running, horz, dry, items, &rows, &rowTight);
  if (m_bLayoutQuery) return;
  int i = -1;
  for (size_t k = 0; k < items.size(); ++k)
    if (items[k].m_pBar == bar) i = static_cast<int>(k);
  const int last = static_cast<int>(items.size()) - 1;

  // Reads where the bar stands on screen now, as opposed to m_rcPlaced, which holds where the dry
  // run would put it.
  auto windowOf = [&](int k) {
    CRect r;
    items[k].m_pBar->GetWindowRect(&r);
    ScreenToClient(&r);
    return r;
  };
  auto promote = [&] {
    if (info != nullptr) PromoteInRow(bar);
  };
  // The bar gives way to its neighbour or passes it.
  auto neighbourRule = [&] {
    const CRect placed = items[i].m_rcPlaced;
    // The shifted preference is replaced by the place the dry run gave, so a bar that cannot move
    // freely does not keep a wish beyond its reach.
    info->m_rcPreferred = placed;
    if (delta < 0 && i > 0) {
      CExtControlBar::OuterDockInfo* previous = InfoOf(items[i - 1].m_pBar);
      if (previous != nullptr) {
        const int placedStart = StartOf(placed, horz);
        const int previousStart = StartOf(items[i - 1].m_rcPlaced, horz);
        // They swap when the previous bar itself prefers to start at or after this one, or when
        // the drag reaches its start. With starts at 100 and 120, a delta of -19 swaps and -18
        // does not.
        if (StartOf(CRect(previous->m_rcPreferred), horz) >= placedStart || placedStart + delta - 1 <= previousStart)
          SwapRowItems(items, i - 1, i);
      }
    } else if (delta > 0 && i < last) {
      CExtControlBar::OuterDockInfo* next = InfoOf(items[i + 1].m_pBar);
      if (next != nullptr) {
        const CRect nextPlaced = items[i + 1].m_rcPlaced;
        // They swap when the next bar, slid forward by this bar's length, would still lie past its
        // preferred start, or when the drag brings this bar's end within a pixel of the next
        // one's. With ends at 200 and 240, a delta of 39 swaps and 38 does not.
        if (StartOf(nextPlaced, horz) - ExtentOf(placed, horz) > StartOf(CRect(next->m_rcPreferred), horz) ||
            EndOf(nextPlaced, horz) - EndOf(placed, horz) - delta - 1 <= 0)
          SwapRowItems(items, i + 1, i);
      }
    }
  };

  if (i >= 0 && items.size() > 1 && info != nullptr) {
    if (!rowTight) {
      bool simplyMoves;
      if (delta < 0) {
        // Going back, the first bar needs space before it and any other bar needs a gap to its
        // predecessor. The preference shifted above is then all the real layout needs.
        simplyMoves = i == 0 ? StartOf(windowOf(0), horz) > 0 : StartOf(windowOf(i), horz) > EndOf(windowOf(i - 1), horz);
      } else {
        CRect client;
        GetClientRect(&client);
        // Going forward, free space after the last bar is enough even when the bars touch. Failing
        // that, the loop accepts a gap anywhere behind the dragged bar.
        simplyMoves = i == last || client.IsRectEmpty() || length - EndOf(windowOf(last), horz) >= 1;
        for (int k = i + 1; k <= last && !simplyMoves; ++k)
          simplyMoves = StartOf(windowOf(k), horz) > EndOf(windowOf(k - 1), horz);
      }
      if (!simplyMoves) {
        promote();
        neighbourRule();
      }
    } else if (rows == 1) {
      // The first bar of a full row has no predecessor to trade length with, so it goes straight
      // to the neighbour rule and its priority is left alone.
      if (i == 0) {
        neighbourRule();
      } else {
        const int extent = ExtentOf(items[i].m_rcPlaced, horz);
        const int calc = AlongOf(items[i].m_sizeCalc, horz);
        // Dragged forward the bar gives up length down to its minimum, dragged back it grows up to
        // its calculated length. At 120 long with a minimum of 80, a delta of 50 leaves 40 of room
        // and a wanted length of 80.
        int room = delta > 0 ? extent - AlongOf(items[i].m_sizeMin, horz) : calc - extent;
        room = std::min(room, std::abs(delta));
        bool changed = false;
        if (room > 0) {
          if (info->m_nOrder != 1) promote();
          int& preferred = horz ? info->m_cxPreferred : info->m_cyPreferred;
          const int wanted = std::min(delta > 0 ? extent - room : extent + room, calc);
          if (wanted != preferred) {
            preferred = wanted;
            changed = true;
            if (tight != nullptr) *tight = true;
          }
        }
        // With no room left, or with the wanted length already recorded, a resize would achieve
        // nothing, so the drag turns to passing the neighbour.
        if (!changed) {
          promote();
          neighbourRule();
        }
      }
    } else {
      promote();
      neighbourRule();
    }
  }

  // The real layout of the row.
  AFX_SIZEPARENTPARAMS batch = {};
  // Collected again because the steps above may have swapped bars or changed their records since
  // the dry run.
  collect(items);
  batch.hDWP = ::BeginDeferWindowPos(static_cast<int>(items.size()) + 1);
  result = CSize(0, 0);
  running = startingPoint();
  LayoutRow(result, available, running, horz, batch, items, nullptr, nullptr);
  // The handle becomes null when deferring a window fails, and then there is no batch to finish.
  if (batch.hDWP != nullptr) ::EndDeferWindowPos(batch.hDWP);
  for (const OuterLayoutItemData& item : items)
    if (item.m_pBar->IsWindowVisible())
      item.m_pBar->RedrawWindow(nullptr, nullptr,
                                RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW | RDW_NOFRAME);
}

void CExtDockOuterBar::DockBarAsNewRow(CControlBar* reference, CControlBar* bar, bool before) {
  if (bar == nullptr || bar->m_hWnd == nullptr) return;
  // Remembered before docking, which can change the bar's owner. The old dock bar needs its own
  // refresh at the end.
  CDockBar* old = bar->m_pDockBar;
  int from;
  if (old == this) {
    // Docked here already, it still takes this side's alignment, all borders and the floating bit.
    bar->m_dwStyle &= ~(CBRS_ALIGN_ANY | CBRS_BORDER_ANY | CBRS_FLOATING);
    bar->m_dwStyle |= (m_dwStyle & CBRS_ALIGN_ANY) | CBRS_BORDER_ANY | (m_bFloating ? CBRS_FLOATING : 0);
    const int pos = FindBar(bar);
    if (pos > 0) RemoveAt(pos);
    // Looked up after the removal, which may take an emptied row's break with it.
    from = reference == bar ? (before ? pos - 1 : pos) : FindBar(reference);
  } else {
    AdoptBar(bar, false);
    from = FindBar(reference);
  }
  const int size = static_cast<int>(m_arrBars.GetSize());
  // A reference that was not found gives -1, which becomes 0, the front of the array. The clamp
  // needs an array with at least one entry.
  from = std::clamp(from, 0, size - 1);
  int at = from;
  // Finds the null break in front of the reference row, or the one that ends it, so the insertion
  // never splits that row.
  if (before) {
    while (at > 0 && m_arrBars[at] != nullptr) --at;
  } else {
    while (at < size - 1 && m_arrBars[at] != nullptr) ++at;
  }
  // Both inserts use the same index, so the bar lands ahead of its closing null. In [null, A,
  // null], X docked before A gives [null, X, null, A, null], and docked after A it gives [null, A,
  // null, X, null].
  m_arrBars.InsertAt(at + 1, static_cast<void*>(nullptr));
  m_arrBars.InsertAt(at + 1, bar);
  FinishRowDocking(bar);
  RefreshNestedLayout();
  // The previous dock bar is refreshed only when it is another toolkit dock bar whose window still
  // exists.
  if (auto* oldExt = DYNAMIC_DOWNCAST(CExtDockBar, old); oldExt != nullptr && oldExt != this && ::IsWindow(oldExt->m_hWnd))
    oldExt->RefreshNestedLayout();
  if (!m_bFloating) RemoveEmptyCirclesIfUnlocked();
}
