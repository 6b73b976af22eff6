// Rows of docked bars: the row queries over the dock bar's array, which edges carry splitter
// strips, the row layout of a resizable bar, and the row changes when a bar is shown again or
// maximized. The arithmetic itself lives in row_layout.h.
#include <algorithm>

#include "toolkit/docking/control_bar.h"
#include "toolkit/docking/dock_bar.h"
#include "toolkit/docking/row_layout.h"

namespace {

// The entries [first, last] of the row that holds position `pos` (nulls end a row).
void RowRange(CDockBar* dock, int pos, int& first, int& last) {
  // The scan starts beside pos and does not test pos itself, so callers pass the index of a bar.
  // With entries null, A, B, null, C, null and pos 2, first steps back to 1 and stops at the null
  // in 0, while last stays 2.
  first = last = pos;
  while (first > 0 && dock->m_arrBars[first - 1] != nullptr) --first;
  while (last + 1 < dock->m_arrBars.GetSize() && dock->m_arrBars[last + 1] != nullptr) ++last;
}

// Null both for a bar of another class and for a CExtControlBar in fixed mode; the layout code
// changes extents only where this returns a bar.
CExtControlBar* AsResizable(CControlBar* bar) {
  auto* own = DYNAMIC_DOWNCAST(CExtControlBar, bar);
  return own != nullptr && !own->IsFixedMode() ? own : nullptr;
}

int WindowExtent(CControlBar* bar, bool horizontal) {
  CRect rc;
  bar->GetWindowRect(&rc);
  return horizontal ? rc.Width() : rc.Height();
}

int MinimumExtent(const CExtControlBar* bar, bool horizontal) {
  return horizontal ? bar->GetMinimumWidth() : bar->GetMinimumHeight();
}

// What the row queries report besides the bars.
struct RowSummary {
  // In screen coordinates, because it is built from GetWindowRect.
  CRect unionRect;
  bool anyResizable = false;
  // One such bar is enough, the asking one included; Report then leaves the fullness output alone.
  bool wantsOwnRow = false;
  int extentSum = 0;  // of the bars other than the asking one
};

// Adds one bar to the running totals. The asking bar widens the rectangle and sets the flags but
// stays out of extentSum, so the sum tells how much of the row the other bars take.
void Measure(RowSummary& summary, CControlBar* bar, const CControlBar* asking, bool horizontal) {
  CRect rc;
  bar->GetWindowRect(&rc);
  if (summary.unionRect.IsRectEmpty()) summary.unionRect = rc;
  else summary.unionRect.UnionRect(&summary.unionRect, &rc);
  auto* own = DYNAMIC_DOWNCAST(CExtControlBar, bar);
  const bool resizable = own != nullptr && !own->IsFixedMode();
  if (resizable) summary.anyResizable = true;
  if (own != nullptr && own->WantsOwnRow()) summary.wantsOwnRow = true;
  // A resizable bar counts with the extent it keeps for the row, whatever its window shows now.
  if (bar != asking) summary.extentSum += resizable ? own->RowExtent() : (horizontal ? rc.Width() : rc.Height());
}

// Writes the outputs shared by the row queries; returns the dock extent minus 1 when the row
// fullness was computed.
int Report(const RowSummary& summary, CDockBar* dock, bool horizontal, RECT* rowRect, bool* anyResizable,
           bool* rowFull) {
  if (rowRect != nullptr) *rowRect = summary.unionRect;
  if (anyResizable != nullptr) *anyResizable = summary.anyResizable;
  // This path does not write *rowFull, which is why each query sets it to false before it starts.
  // The result 0 says that no limit was computed.
  if (rowFull == nullptr || summary.wantsOwnRow) return 0;
  // With a dock extent of 800 the limit is 799, so the row is full once the other bars add up to
  // 799 or more.
  const int limit = CExtControlBar::GetDockBarExtent(dock, horizontal) - 1;
  *rowFull = summary.extentSum >= limit;
  return limit;
}

}  // namespace

// ---- extents of a resizable bar in its dock bar ----

int CExtControlBar::RowExtent() const { return IsDockedVertically() ? m_sizeDockedV.cy : m_sizeDockedH.cx; }

// The dock orientation picks the field: cy of m_sizeDockedV for a vertically docked bar, cx of
// m_sizeDockedH otherwise. The two sizes are separate, so a change in one orientation leaves the
// other as it was.
void CExtControlBar::SetRowExtent(int extent) {
  if (IsDockedVertically()) m_sizeDockedV.cy = extent;
  else m_sizeDockedH.cx = extent;
}

// The side across the row, from the same size record that RowExtent reads.
int CExtControlBar::RowThickness() const { return IsDockedVertically() ? m_sizeDockedV.cx : m_sizeDockedH.cy; }

void CExtControlBar::SetRowThickness(int thickness) {
  if (IsDockedVertically()) m_sizeDockedV.cx = thickness;
  else m_sizeDockedH.cy = thickness;
}

// ---- row queries ----

int CExtControlBar::GetDockBarExtent(CDockBar* dockBar, bool horizontal) {
  // The result is at least 3 with or without a window, so the limit in Report is at least 2 and a
  // row without other bars does not count as full.
  if (dockBar == nullptr || dockBar->m_hWnd == nullptr) return 3;
  // The layout rectangle has priority; the client area stands in only when it is empty.
  CRect rc = dockBar->m_rectLayout;
  if (rc.IsRectEmpty()) dockBar->GetClientRect(&rc);
  return std::max(horizontal ? rc.Width() : rc.Height(), 3);
}

// Zero also means no dock bar or one that is not a CExtDockBar, so the result alone does not tell
// these cases from a real circle 0.
int CExtControlBar::GetDockCircle() const {
  auto* dock = DYNAMIC_DOWNCAST(CExtDockBar, m_pDockBar);
  return dock != nullptr ? dock->m_nDockCircle : 0;
}

// Collects the visible bars of this bar's row, of whatever class, in array order. *index counts
// within bars, not within m_arrBars, and stays -1 when this bar is hidden or not in the dock bar.
int CExtControlBar::GetRowBars(RowBarArray& bars, RECT* rowRect, INT_PTR* index, bool* anyResizable,
                               bool* rowFull) const {
  bars.RemoveAll();
  if (index != nullptr) *index = -1;
  if (rowFull != nullptr) *rowFull = false;
  RowSummary summary;
  const int pos = m_pDockBar != nullptr ? m_pDockBar->FindBar(const_cast<CExtControlBar*>(this)) : -1;
  // The null for rowFull makes Report return before it asks for the dock extent, so a bar without
  // a place gets an empty rectangle, false and 0.
  if (pos < 0) return Report(summary, m_pDockBar, IsDockedHorizontally(), rowRect, anyResizable, nullptr);
  const bool horizontal = !IsDockedVertically();
  int first = 0, last = 0;
  RowRange(m_pDockBar, pos, first, last);
  for (int i = first; i <= last; ++i) {
    // GetDockedControlBar gives null for an entry that holds only the id of a bar, so a slot
    // inside the row can be taken and still have nothing to measure.
    CControlBar* bar = m_pDockBar->GetDockedControlBar(i);
    if (bar == nullptr || !bar->IsVisible()) continue;
    if (bar == this && index != nullptr) *index = bars.GetSize();
    bars.Add(bar);
    Measure(summary, bar, this, horizontal);
  }
  return Report(summary, m_pDockBar, horizontal, rowRect, anyResizable, rowFull);
}

// Unlike GetRowBars this keeps hidden bars but returns only CExtControlBar objects; resizableOnly
// also drops those in fixed mode.
int CExtControlBar::GetRowBarsAll(BarArray& bars, bool resizableOnly, RECT* rowRect, INT_PTR* index,
                                  bool* anyResizable, bool* rowFull) const {
  bars.RemoveAll();
  if (index != nullptr) *index = -1;
  if (rowFull != nullptr) *rowFull = false;
  RowSummary summary;
  const int pos = m_pDockBar != nullptr ? m_pDockBar->FindBar(const_cast<CExtControlBar*>(this)) : -1;
  if (pos < 0) return Report(summary, m_pDockBar, IsDockedHorizontally(), rowRect, anyResizable, nullptr);
  const bool horizontal = !IsDockedVertically();
  int first = 0, last = 0;
  RowRange(m_pDockBar, pos, first, last);
  for (int i = first; i <= last; ++i) {
    CControlBar* bar = m_pDockBar->GetDockedControlBar(i);
    if (bar == nullptr) continue;
    // Measured before the class filter, so the rectangle, the flags and the extent sum also cover
    // bars that do not get into the array.
    Measure(summary, bar, this, horizontal);
    auto* own = DYNAMIC_DOWNCAST(CExtControlBar, bar);
    if (own == nullptr || (resizableOnly && own->IsFixedMode())) continue;
    if (own == this && index != nullptr) *index = bars.GetSize();
    bars.Add(own);
  }
  return Report(summary, m_pDockBar, horizontal, rowRect, anyResizable, rowFull);
}

// *index stays -1, since this bar is not part of the row found. For the same reason extentSum
// covers all the visible bars of that row.
void CExtControlBar::GetAdjacentRowBars(bool next, RowBarArray& bars, RECT* rowRect, INT_PTR* index,
                                        bool* anyResizable, bool* rowFull) const {
  bars.RemoveAll();
  if (index != nullptr) *index = -1;
  if (rowFull != nullptr) *rowFull = false;
  RowSummary summary;
  const bool horizontal = !IsDockedVertically();
  const int pos = m_pDockBar != nullptr ? m_pDockBar->FindBar(const_cast<CExtControlBar*>(this)) : -1;
  if (pos >= 0) {
    int first = 0, last = 0;
    RowRange(m_pDockBar, pos, first, last);
    // The neighbouring row starts two entries away, past the null between. With null, A, B, null,
    // C, null and this bar A, last is 2 and last + 2 lands on C at 4; first - 2 is -1, which ends
    // a backward search at once.
    const int count = static_cast<int>(m_pDockBar->m_arrBars.GetSize());
    // Row by row away from this one until a row shows a bar.
    for (int edge = next ? last + 2 : first - 2; edge >= 0 && edge < count && bars.GetSize() == 0;) {
      // Adjacent nulls can put edge on a separator, so it moves on by single entries until it
      // meets a row.
      if (m_pDockBar->m_arrBars[edge] == nullptr) {
        edge += next ? 1 : -1;
        continue;
      }
      // first and last now describe the row under edge, and the step at the end of the loop leaves
      // from there. A row whose bars are all hidden adds nothing, so the search goes on.
      RowRange(m_pDockBar, edge, first, last);
      for (int i = first; i <= last; ++i) {
        CControlBar* bar = m_pDockBar->GetDockedControlBar(i);
        if (bar == nullptr || !bar->IsVisible()) continue;
        bars.Add(bar);
        Measure(summary, bar, this, horizontal);
      }
      edge = next ? last + 2 : first - 2;
    }
  }
  Report(summary, m_pDockBar, horizontal, rowRect, anyResizable, rowFull);
}

// Stays within the row, as a null entry ends the walk, and does not skip hidden bars.
// resizableOnly has an effect only together with extOnly.
CControlBar* CExtControlBar::GetRowNeighbourBar(CControlBar* bar, bool forward, bool extOnly, bool resizableOnly) {
  if (bar == nullptr || bar->m_pDockBar == nullptr) return nullptr;
  CDockBar* dock = bar->m_pDockBar;
  const int pos = dock->FindBar(bar);
  if (pos < 0) return nullptr;
  const int count = static_cast<int>(dock->m_arrBars.GetSize());
  for (int i = pos + (forward ? 1 : -1); i >= 0 && i < count && dock->m_arrBars[i] != nullptr;
       i += forward ? 1 : -1) {
    CControlBar* candidate = dock->GetDockedControlBar(i);
    if (candidate == nullptr) continue;
    auto* own = DYNAMIC_DOWNCAST(CExtControlBar, candidate);
    if (extOnly && (own == nullptr || (resizableOnly && own->IsFixedMode()))) continue;
    return candidate;
  }
  return nullptr;
}

// Keeps the last qualifying bar met on the way to the row's end, where GetRowNeighbourBar stops at
// the first. A bar without a dock bar, or one its dock bar does not list, comes back unchanged.
CControlBar* CExtControlBar::GetRowEndBar(CControlBar* bar, bool toEnd, bool extOnly, bool resizableOnly) {
  if (bar == nullptr || bar->m_pDockBar == nullptr) return bar;
  CDockBar* dock = bar->m_pDockBar;
  const int pos = dock->FindBar(bar);
  if (pos < 0) return bar;
  auto qualifies = [&](CControlBar* candidate) {
    auto* own = DYNAMIC_DOWNCAST(CExtControlBar, candidate);
    return !extOnly || (own != nullptr && !(resizableOnly && own->IsFixedMode()));
  };
  const int count = static_cast<int>(dock->m_arrBars.GetSize());
  if (!qualifies(bar) && (pos == 0 || pos == count - 1))
    return GetRowNeighbourBar(bar, toEnd, extOnly, resizableOnly);
  CControlBar* end = bar;
  for (int i = pos + (toEnd ? 1 : -1); i >= 0 && i < count && dock->m_arrBars[i] != nullptr; i += toEnd ? 1 : -1) {
    CControlBar* candidate = dock->GetDockedControlBar(i);
    if (candidate != nullptr && qualifies(candidate)) end = candidate;
  }
  return end;
}

bool CExtControlBar::IsFirstInRow(bool resizableOnly) const {
  if (m_pDockBar == nullptr) return false;
  const int pos = m_pDockBar->FindBar(const_cast<CExtControlBar*>(this));
  if (pos < 0) return false;
  if (resizableOnly) {
    for (int i = 0; i < pos; ++i) {
      CControlBar* bar = m_pDockBar->GetDockedControlBar(i);
      if (bar != nullptr && AsResizable(bar) == nullptr) return false;
    }
  }
  // Goes back only to the null that opens the row. A hidden bar in front still counts, while an
  // entry that holds just an id does not.
  for (int i = pos - 1; i >= 0 && m_pDockBar->m_arrBars[i] != nullptr; --i)
    if (m_pDockBar->GetDockedControlBar(i) != nullptr) return false;
  return true;
}

// With resizableOnly a hidden bar can be the last one, because GetRowBarsAll keeps hidden bars.
// Otherwise only visible bars compete, and a hidden bar is not last.
bool CExtControlBar::IsLastInRow(bool resizableOnly) const {
  if (resizableOnly) {
    BarArray bars;
    GetRowBarsAll(bars, true, nullptr, nullptr, nullptr, nullptr);
    return bars.GetSize() != 0 && bars[bars.GetSize() - 1] == this;
  }
  RowBarArray bars;
  GetRowBars(bars, nullptr, nullptr, nullptr, nullptr);
  return bars.GetSize() != 0 && bars[bars.GetSize() - 1] == this;
}

// The filters act on the visible bars that GetRowBars returns. With both set every bar is skipped
// and the result is false.
bool CExtControlBar::IsOnlyVisibleInRow(bool fixedOnly, bool resizableOnly) const {
  RowBarArray bars;
  GetRowBars(bars, nullptr, nullptr, nullptr, nullptr);
  int count = 0;
  for (INT_PTR i = 0; i < bars.GetSize(); ++i) {
    const bool resizable = AsResizable(bars[i]) != nullptr;
    if ((fixedOnly && resizable) || (resizableOnly && !resizable)) continue;
    ++count;
  }
  return count == 1;
}

// ---- splitter sides ----

void CExtControlBar::QueryNcSplitterSides(bool* left, bool* top, bool* right, bool* bottom) const {
  bool l = true, t = true, r = true, b = true;
  auto report = [&] {
    if (left != nullptr) *left = l;
    if (top != nullptr) *top = t;
    if (right != nullptr) *right = r;
    if (bottom != nullptr) *bottom = b;
  };
  if (IsFixedMode()) return report();
  auto* dock = DYNAMIC_DOWNCAST(CExtDockBar, m_pDockBar);
  if (m_pDockSite == nullptr || dock == nullptr) {
    l = t = r = b = false;
    return report();
  }
  const int pos = dock->FindBar(const_cast<CExtControlBar*>(this));
  // An empty dock bar (its leading null alone) or a bar not in it keeps every strip.
  if (dock->m_arrBars.GetSize() <= 1 || pos < 0) return report();
  int first = 0, last = 0;
  RowRange(dock, pos, first, last);
  // earlier and later mean a visible bar in a row before or after this one; precedes and follows
  // mean one in the same row.
  bool precedes = false, follows = false, earlier = false, later = false;
  for (int i = 0; i < dock->m_arrBars.GetSize(); ++i) {
    CControlBar* bar = dock->GetDockedControlBar(i);
    if (bar == nullptr || bar == this || !bar->IsVisible()) continue;
    if (i < first) earlier = true;
    else if (i > last) later = true;
    else if (i < pos) precedes = true;
    else follows = true;
  }
  const bool nested = extpaint::IsSourceKindOf(dock, "CExtDockDynBar");
  // In a nested dock bar a side has a strip only where another visible bar lies beyond it, so a
  // bar alone there gets none. Horizontal rows stack downward, which puts earlier rows above; a
  // vertical dock bar swaps the axes.
  if (nested) {
    if (IsDockedHorizontally()) {
      t = earlier, b = later, l = precedes, r = follows;
    } else {
      l = earlier, r = later, t = precedes, b = follows;
    }
    return report();
  }
  if (dock->m_nDockCircle == 0) return report();
  // The side that a case does not assign stays true: it is the one facing away from the frame's
  // edge. A lone bar in the top dock bar ends up with only its bottom strip.
  switch (dock->GetDlgCtrlID()) {
    case AFX_IDW_DOCKBAR_TOP: t = earlier, l = precedes, r = follows; break;
    case AFX_IDW_DOCKBAR_BOTTOM: b = later, l = precedes, r = follows; break;
    case AFX_IDW_DOCKBAR_LEFT: l = earlier, t = precedes, b = follows; break;
    case AFX_IDW_DOCKBAR_RIGHT: r = later, t = precedes, b = follows; break;
    default: break;
  }
  report();
}

// ---- permissions ----

namespace {

// The nearest visible bar after (forward) or before this one among the row's resizable bars.
CExtControlBar* VisiblePartner(const CExtControlBar::BarArray& row, const CExtControlBar* self, bool forward) {
  INT_PTR at = -1;
  for (INT_PTR i = 0; i < row.GetSize(); ++i)
    if (row[i] == self) at = i;
  // A bar in fixed mode is not in a row gathered with resizableOnly and so has no partner.
  if (at < 0) return nullptr;
  for (INT_PTR i = at + (forward ? 1 : -1); i >= 0 && i < row.GetSize(); i += forward ? 1 : -1)
    if (row[i]->IsVisible()) return row[i];
  return nullptr;
}

}  // namespace

// leading asks for the bar before this one, hence the negation for the forward argument. Hidden
// bars in between are passed over.
CExtControlBar* CExtControlBar::InRowPartner(bool leading) const {
  BarArray row;
  GetRowBarsAll(row, true, nullptr, nullptr, nullptr, nullptr);
  return VisiblePartner(row, this, !leading);
}

// Refused only when this bar is at its minimum and the next one has nothing to give, being absent
// or at its own minimum. A bar above its minimum can be resized even without a partner.
bool CExtControlBar::CanResizeTrailing() const {
  CExtControlBar* partner = InRowPartner(false);
  return !(IsBarAtMinimumSize() && (partner == nullptr || partner->IsBarAtMinimumSize()));
}

bool CExtControlBar::CanResizeLeading() const {
  CExtControlBar* partner = InRowPartner(true);
  return !(IsBarAtMinimumSize() && (partner == nullptr || partner->IsBarAtMinimumSize()));
}

// ---- row layout ----

CSize CExtControlBar::CalcDynamicLayout(int nLength, DWORD nMode) {
  const bool horizontal = (nMode & LM_HORZ) != 0;
  SIZE size{};
  if (IsFixedMode()) {
    GetLayoutSize(size, horizontal, false);
    return size;
  }
  if (!(nMode & (LM_HORZDOCK | LM_VERTDOCK)) || IsFloating()) {
    // LM_LENGTHY marks nLength as a height; without it the value is a width. Zero or a negative
    // length keeps the stored floating size.
    if (nLength > 0) {
      if (nMode & LM_LENGTHY) m_sizeFloated.cy = nLength;
      else m_sizeFloated.cx = nLength;
    }
    if (nMode & (LM_MRUWIDTH | LM_COMMIT)) return m_sizeFloated;
    GetLayoutSize(size, horizontal, false);
    return size;
  }
  // m_bLayoutQuery marks a pass that only asks for sizes. LayoutRow must not run then, because it
  // moves windows and may insert a row break into the array.
  if (nLength < 0 && m_pDockBar != nullptr && !m_pDockBar->m_bLayoutQuery) {
    const int extent = GetDockBarExtent(m_pDockBar, horizontal);
    if (extent != 0) LayoutRow(horizontal, extent);
  }
  // Read after LayoutRow, so the size returned reflects the extents just stored.
  GetLayoutSize(size, horizontal, false);
  return size;
}

// Gathers the row into plain records, has extrows::FitRow work out the extents, stores them in the
// resizable bars and then moves the windows. Fixed bars contribute their window size and may be
// shifted, but are not resized here.
void CExtControlBar::LayoutRow(bool horizontal, int dockExtent) {
  CDockBar* dock = m_pDockBar;
  const int pos = dock->FindBar(this);
  if (pos < 0) return;
  int first = 0, last = 0;
  RowRange(dock, pos, first, last);
  std::vector<CControlBar*> bars;
  // The array position of each record. Entries without a bar are skipped, so a record's index can
  // differ from its place in m_arrBars, and a row break must be inserted at the latter.
  std::vector<int> slots;
  std::vector<extrows::RowEntry> row;
  int self = -1;
  for (int i = first; i <= last; ++i) {
    CControlBar* bar = dock->GetDockedControlBar(i);
    if (bar == nullptr) continue;
    extrows::RowEntry entry;
    entry.visible = bar->IsVisible() != FALSE;
    CExtControlBar* resizable = AsResizable(bar);
    entry.resizable = resizable != nullptr;
    if (resizable != nullptr) {
      entry.extent = resizable->RowExtent();
      entry.minimum = MinimumExtent(resizable, horizontal);
      entry.thickness = resizable->RowThickness();
    } else {
      entry.extent = WindowExtent(bar, horizontal);
    }
    if (bar == this) {
      self = static_cast<int>(row.size());
    } else if (self < 0 && entry.visible && entry.resizable) {
      // The first resizable bar of the row lays it out for all.
      return;
    }
    bars.push_back(bar);
    slots.push_back(i);
    row.push_back(entry);
  }
  if (self < 0) return;
  const int border = 2 * ::GetSystemMetrics(horizontal ? SM_CYBORDER : SM_CXBORDER);
  const extrows::RowFit fit = extrows::FitRow(row, self, dockExtent, border);
  if (fit.rowBreak == extrows::RowFit::AfterEntry) {
    // The row wraps; the next layout pass lays out both rows.
    dock->m_arrBars.InsertAt(slots[fit.breakIndex] + 1, static_cast<void*>(nullptr));
    return;
  }
  // The null goes in front of the entry, which then opens the next row. The current row is still
  // finished below, up to fit.rowEnd.
  if (fit.rowBreak == extrows::RowFit::BeforeEntry)
    dock->m_arrBars.InsertAt(slots[fit.breakIndex], static_cast<void*>(nullptr));
  for (int i = 0; i < fit.rowEnd; ++i) {
    CExtControlBar* resizable = AsResizable(bars[i]);
    if (resizable == nullptr) continue;
    resizable->SetRowExtent(row[i].extent);
    resizable->SetRowThickness(row[i].thickness);
  }
  // One deferred batch moves the row's windows whose rectangles change.
  const std::vector<extrows::RowEntry> laid(row.begin(), row.begin() + fit.rowEnd);
  const std::vector<int> starts = extrows::RowPositions(laid);
  HDWP batch = ::BeginDeferWindowPos(fit.rowEnd);
  // DeferWindowPos returns null on failure and the batch is lost with it, so the loop stops and
  // EndDeferWindowPos must not be called.
  for (int i = 0; i < fit.rowEnd && batch != nullptr; ++i) {
    if (!laid[i].visible) continue;
    CRect current;
    bars[i]->GetWindowRect(&current);
    // GetWindowRect reports screen coordinates, whereas a child window is placed relative to its
    // parent.
    dock->ScreenToClient(&current);
    CRect target = current;
    if (laid[i].resizable) {
      if (horizontal) target.SetRect(current.left, current.top, current.left + laid[i].extent,
                                     current.top + laid[i].thickness);
      else target.SetRect(current.left, current.top, current.left + laid[i].thickness,
                          current.top + laid[i].extent);
    }
    // Only the coordinate along the row is replaced. A bar at left 100 whose start is 60 moves by
    // -40 and keeps its top.
    if (horizontal) target.OffsetRect(starts[i] - target.left, 0);
    else target.OffsetRect(0, starts[i] - target.top);
    if (target != current)
      batch = ::DeferWindowPos(batch, bars[i]->m_hWnd, nullptr, target.left, target.top, target.Width(),
                               target.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  }
  if (batch != nullptr) ::EndDeferWindowPos(batch);
}

// ---- showing and maximizing ----

namespace {

// The visible bars of `row` as records, with the index of `self` among them.
std::vector<extrows::RowEntry> VisibleEntries(const CExtControlBar::BarArray& row, const CExtControlBar* self,
                                              bool horizontal, std::vector<CExtControlBar*>& bars, int& selfIndex) {
  std::vector<extrows::RowEntry> entries;
  selfIndex = -1;
  for (INT_PTR i = 0; i < row.GetSize(); ++i) {
    CExtControlBar* bar = row[i];
    // The bar itself is kept even if it counts as hidden, since the caller needs its index. bars
    // grows in step with entries, so results can be written back by the same index.
    if (bar != self && !bar->IsVisible()) continue;
    if (bar == self) selfIndex = static_cast<int>(entries.size());
    entries.push_back(extrows::RowEntry{true, true, bar->RowExtent(), MinimumExtent(bar, horizontal), 0});
    bars.push_back(bar);
  }
  return entries;
}

}  // namespace

// Works in two halves. Called while the window is hidden, it stores the bar's extent in
// m_nRowExtent; called once it is visible, it uses that value to take the room back from the row's
// other bars.
void CExtControlBar::RedistributeRowOnShow() {
  if (!IsDocked() || IsFixedMode() || m_pDockSite == nullptr || m_pDockBar == nullptr) return;
  if (auto* container = DYNAMIC_DOWNCAST(CExtDynControlBar, this); container != nullptr && !container->CanRedistributeRowOnShow())
    return;
  if (GetDockBarCtrlId() == AFX_IDW_DOCKBAR_FLOAT || m_hWnd == nullptr) return;
  if (!(GetStyle() & WS_VISIBLE)) {
    m_nRowExtent = RowExtent();
    return;
  }
  const int extent = m_nRowExtent;
  // Cleared before the remaining exits, so a stored extent serves one showing at most.
  m_nRowExtent = 0;
  if (extent <= 0) return;
  BarArray row;
  GetRowBarsAll(row, true, nullptr, nullptr, nullptr, nullptr);
  if (row.GetSize() <= 1) return;
  std::vector<CExtControlBar*> bars;
  int self = -1;
  std::vector<extrows::RowEntry> entries = VisibleEntries(row, this, !IsDockedVertically(), bars, self);
  if (self < 0) return;
  extrows::TakeBackExtent(entries, self, extent);
  for (size_t i = 0; i < bars.size(); ++i)
    if (static_cast<int>(i) != self) bars[i]->SetRowExtent(entries[i].extent);
}

void CExtControlBar::MaximizeInRow() {
  if (IsFloating() || IsOnlyVisibleInRow(false, false)) return;
  BarArray row;
  GetRowBarsAll(row, true, nullptr, nullptr, nullptr, nullptr);
  if (row.GetSize() <= 1) return;
  const bool horizontal = !IsDockedVertically();
  std::vector<extrows::RowEntry> entries;
  int self = -1;
  // Hidden bars stay in the list, marked as such, so that entries and row share their indices for
  // the write-back.
  for (INT_PTR i = 0; i < row.GetSize(); ++i) {
    if (row[i] == this) self = static_cast<int>(i);
    entries.push_back(extrows::RowEntry{row[i]->IsVisible() != FALSE, true, row[i]->RowExtent(),
                                        MinimumExtent(row[i], horizontal), 0});
  }
  if (self < 0 || !extrows::MaximizeInRow(entries, self)) return;
  for (INT_PTR i = 0; i < row.GetSize(); ++i) row[i]->SetRowExtent(entries[static_cast<size_t>(i)].extent);
  // SetRowExtent only stores numbers; the layout pass is what resizes the windows.
  if (CFrameWnd* frame = GetParentFrame()) frame->RecalcLayout(TRUE);
}
