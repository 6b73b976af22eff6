// The nested dock bar's layout passes: building the rows of visible bars, sharing the client area
// among them, placing them in one batch, and the refresh and lock that reach the outer dock bars.
#include "toolkit/docking/dock_dyn_bar.h"

#include "toolkit/docking/control_bar.h"
#include "toolkit/docking/dock_bar_util.h"

IMPLEMENT_DYNAMIC(CExtDockDynBar, CExtDockBar)

BEGIN_MESSAGE_MAP(CExtDockDynBar, CExtDockBar)
  ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

// SWP_FRAMECHANGED makes each bar recompute its non-client area even when its size stays the same.
constexpr UINT kPlaceFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_NOOWNERZORDER;

}  // namespace

// With m_bAutoDelete set, the object deletes itself when its window is destroyed, so it has to be
// created with new and nobody else may delete it.
CExtDockDynBar::CExtDockDynBar(int circle) : CExtDockBar(circle) { m_bAutoDelete = TRUE; }

// The control id carries the direction: left and right stack their bars vertically, all other ids
// are horizontal. Before the window exists the top id is assumed, so the answer is then true.
bool CExtDockDynBar::IsHorizontalNested() const {
  const UINT id = m_hWnd != nullptr ? static_cast<UINT>(GetDlgCtrlID()) : AFX_IDW_DOCKBAR_TOP;
  return id != AFX_IDW_DOCKBAR_LEFT && id != AFX_IDW_DOCKBAR_RIGHT;
}

// The container is the direct parent window; null if that is no container bar or has no permanent
// object.
CExtDynControlBar* CExtDockDynBar::GetContainerBar() const {
  if (m_hWnd == nullptr || !::IsWindow(m_hWnd)) return nullptr;
  return DYNAMIC_DOWNCAST(CExtDynControlBar, CWnd::FromHandlePermanent(::GetParent(m_hWnd)));
}

// Takes hidden bars as well, in array order; breaks and placeholders are left out.
void CExtDockDynBar::CollectDockedBars(CArray<CControlBar*, CControlBar*>& bars) const {
  for (int pos = 1; pos < m_arrBars.GetSize(); ++pos)
    if (CControlBar* bar = GetDockedControlBar(pos)) bars.Add(bar);
}

// Turns the array into rows of visible bars and has extnested::Summarize work out their sizes.
// Even without a later distribution it changes the bars: hidden ones lose their pending snapshot,
// and evenly split rows get their new sizes stored.
void CExtDockDynBar::BuildVisibleLayout(VisibleLayout& layout) {
  layout = VisibleLayout();
  CRect client;
  GetClientRect(&client);
  const int clientLength = IsHorizontalNested() ? client.Width() : client.Height();
  // The last entry is the final row break.
  for (int pos = 1; pos < m_arrBars.GetSize() - 1; ++pos) {
    if (m_arrBars[pos] == nullptr) {
      // A new row opens only if the current one has bars, so leading or doubled breaks and rows of
      // hidden bars add none. The last row can still end up empty when everything behind its break
      // is hidden.
      if (!layout.m_arrRows.empty() && !layout.m_arrRows.back().m_arrBars.empty()) layout.m_arrRows.emplace_back();
      continue;
    }
    CControlBar* bar = GetDockedControlBar(pos);
    if (bar == nullptr) continue;
    CExtControlBar* own = extdock::ToolkitBar(bar);
    // Counted before the visibility test, so a bar that has just been hidden also makes
    // DistributeVisibleLayout run. The mark of a hidden bar is cleared right here, because
    // PlaceBars clears it for visible bars only.
    if (own != nullptr && (own->m_nVisibilitySnapshot & CExtControlBar::SnapshotValid)) ++layout.m_nPendingCount;
    if (!bar->IsVisible()) {
      if (own != nullptr) own->m_nVisibilitySnapshot &= static_cast<BYTE>(~CExtControlBar::SnapshotValid);
      continue;
    }
    if (layout.m_arrRows.empty()) layout.m_arrRows.emplace_back();
    layout.m_arrRows.back().m_arrBars.push_back(bar);
  }
  extnested::Layout sizes = RecordsOf(layout, clientLength);
  extnested::Summarize(sizes, clientLength, CExtControlBar::GetDraggedBar() != nullptr);
  for (size_t r = 0; r < layout.m_arrRows.size(); ++r) {
    VisibleLayoutItem_t& row = layout.m_arrRows[r];
    const extnested::Row& sized = sizes.rows[r];
    row.m_nThickness = sized.thickness;
    row.m_nMinThickness = sized.minThickness;
    row.m_nLength = sized.length;
    row.m_bEvenSplit = sized.evenSplit;
    // The split sizes must be stored in the bars now, since DistributeVisibleLayout builds its
    // records anew from what the bars report.
    if (row.m_bEvenSplit) WriteBackSizes(row, sized);
  }
  layout.m_nTotalThickness = sizes.totalThickness;
  layout.m_nTotalMinThickness = sizes.totalMinThickness;
  layout.m_nMaxMinLength = sizes.maxMinLength;
  layout.m_nBarCount = sizes.barCount;
}

// Copies the rows into plain records, so the size arithmetic needs no windows. Rows and bars keep
// their order, and callers rely on this when they match results by index.
extnested::Layout CExtDockDynBar::RecordsOf(const VisibleLayout& layout, int clientLength) const {
  const bool horizontal = IsHorizontalNested();
  extnested::Layout sizes;
  for (const VisibleLayoutItem_t& item : layout.m_arrRows) {
    extnested::Row& row = sizes.rows.emplace_back();
    row.thickness = item.m_nThickness;
    row.minThickness = item.m_nMinThickness;
    row.length = item.m_nLength;
    row.evenSplit = item.m_bEvenSplit;
    // Used for the even split: three bars in a length of 500 get 166 each by integer division. An
    // empty row never reaches that division, as it has no bars to loop over.
    const int count = static_cast<int>(item.m_arrBars.size());
    for (CControlBar* bar : item.m_arrBars) {
      extnested::Bar& record = row.bars.emplace_back();
      if (CExtControlBar* own = extdock::ToolkitBar(bar)) {
        record.length = own->RowExtent();
        record.thickness = own->RowThickness();
        record.minLength = horizontal ? own->GetMinimumWidth() : own->GetMinimumHeight();
        record.minThickness = horizontal ? own->GetMinimumHeight() : own->GetMinimumWidth();
        record.locked = own->IsSizeLocked();
      } else {
        // A framework bar has no stored row sizes, so its present window is measured; its minimums
        // and lock keep the record's defaults.
        CRect window;
        bar->GetWindowRect(&window);
        record.length = horizontal ? window.Width() : window.Height();
        record.thickness = horizontal ? window.Height() : window.Width();
      }
      // Only toolkit bars keep the split length themselves.
      if (item.m_bEvenSplit) record.length = clientLength / count;
    }
  }
  sizes.totalThickness = layout.m_nTotalThickness;
  sizes.totalMinThickness = layout.m_nTotalMinThickness;
  sizes.maxMinLength = layout.m_nMaxMinLength;
  sizes.barCount = layout.m_nBarCount;
  return sizes;
}

void CExtDockDynBar::WriteBackSizes(const VisibleLayoutItem_t& row, const extnested::Row& sized) {
  for (size_t b = 0; b < row.m_arrBars.size(); ++b) {
    CExtControlBar* own = extdock::ToolkitBar(row.m_arrBars[b]);
    if (own == nullptr) continue;
    own->SetRowExtent(sized.bars[b].length);
    own->SetRowThickness(sized.bars[b].thickness);
  }
}

// Does nothing unless the dock bar was resized, a layout was asked for or a bar has a pending
// visibility change. The records are distributed, stored in the rows and bars, and then turned
// into window positions.
void CExtDockDynBar::DistributeVisibleLayout(VisibleLayout& layout) {
  if (!(m_nDynFlags & (DynSized | DynLayoutNeeded)) && layout.m_nPendingCount <= 0) return;
  // Cleared before the work, so a resize that arrives while the bars are being placed marks the
  // layout again. An empty client area ends the pass here; the next WM_SIZE sets the flag anew.
  m_nDynFlags &= static_cast<BYTE>(~(DynSized | DynLayoutNeeded));
  CRect client;
  GetClientRect(&client);
  if (client.IsRectEmpty()) return;
  const bool horizontal = IsHorizontalNested();
  const int clientLength = horizontal ? client.Width() : client.Height();
  extnested::Layout sizes = RecordsOf(layout, clientLength);
  extnested::Distribute(sizes, clientLength, horizontal ? client.Height() : client.Width());
  for (size_t r = 0; r < layout.m_arrRows.size(); ++r) {
    VisibleLayoutItem_t& row = layout.m_arrRows[r];
    const extnested::Row& sized = sizes.rows[r];
    row.m_nThickness = sized.thickness;
    row.m_nLength = sized.length;
    WriteBackSizes(row, sized);
  }
  layout.m_nTotalThickness = sizes.totalThickness;
  PlaceBars(layout, sizes);
}

// Moves all bars in one batch to avoid showing steps in between, then clears their pending marks.
// The rectangles are matched to the bars by row and bar index.
void CExtDockDynBar::PlaceBars(const VisibleLayout& layout, const extnested::Layout& sizes) {
  const auto rects = extnested::Place(sizes, IsHorizontalNested());
  HDWP batch = ::BeginDeferWindowPos(layout.m_nBarCount);
  for (size_t r = 0; r < layout.m_arrRows.size(); ++r) {
    for (size_t b = 0; b < layout.m_arrRows[r].m_arrBars.size(); ++b) {
      CControlBar* bar = layout.m_arrRows[r].m_arrBars[b];
      const extnested::Rect& at = rects[r][b];
      const int cx = at.right - at.left, cy = at.bottom - at.top;
      if (batch != nullptr) {
        // A failed batch is gone: this bar and the rest move one by one.
        batch = ::DeferWindowPos(batch, bar->m_hWnd, nullptr, at.left, at.top, cx, cy, kPlaceFlags);
      }
      if (batch == nullptr) ::SetWindowPos(bar->m_hWnd, nullptr, at.left, at.top, cx, cy, kPlaceFlags);
      if (CExtControlBar* own = extdock::ToolkitBar(bar))
        own->m_nVisibilitySnapshot &= static_cast<BYTE>(~CExtControlBar::SnapshotValid);
    }
  }
  if (batch != nullptr) ::EndDeferWindowPos(batch);
  // A second loop, because the windows have their new size only once the batch has ended. The size
  // lock counts for one distribution and is lifted here, after the records have used it.
  for (const VisibleLayoutItem_t& row : layout.m_arrRows) {
    for (CControlBar* bar : row.m_arrBars) {
      CExtControlBar* own = extdock::ToolkitBar(bar);
      if (own == nullptr || !::IsWindow(own->m_hWnd)) continue;
      own->SetSizeLocked(false);
      // The bar's child window follows its new size.
      own->FitChildToClient(-1, -1, true);
    }
  }
}

// Returns the present window size, since the container decides how large the nested dock bar is.
// The bars are distributed only for a stretched layout with at least one visible bar and a window
// that is not empty.
CSize CExtDockDynBar::CalcFixedLayout(BOOL bStretch, BOOL) {
  VisibleLayout layout;
  BuildVisibleLayout(layout);
  CRect window;
  GetWindowRect(&window);
  const CSize size = window.Size();
  if (layout.m_nBarCount > 0 && bStretch && size.cx > 0 && size.cy > 0) DistributeVisibleLayout(layout);
  return size;
}

void CExtDockDynBar::RefreshNestedLayout() {
  if (m_bLayoutLocked || m_bRefreshing || m_hWnd == nullptr) return;
  // Placing the bars can lead back here through their size messages; the flag stops that second
  // entry.
  m_bRefreshing = true;
  // Called for its effect on the bars; the returned size is not needed. The base call below
  // follows it, so deeper containers already have their new size.
  CalcFixedLayout(TRUE, IsHorizontalNested() ? TRUE : FALSE);
  m_bRefreshing = false;
  // Deeper containers.
  CExtDockBar::RefreshNestedLayout();
}

// Locks this dock bar and then the one its container is docked in. If that one is nested too, the
// call climbs on to the outermost. The result is that of the outer dock bar when there is one,
// otherwise this one's own.
bool CExtDockDynBar::LockLayout(bool lock) {
  const bool changed = CExtDockBar::LockLayout(lock);
  CExtDynControlBar* container = GetContainerBar();
  if (container == nullptr) return changed;
  if (auto* outer = DYNAMIC_DOWNCAST(CExtDockBar, container->m_pDockBar)) return outer->LockLayout(lock);
  return changed;
}

// Only marks the new size; the bars are shared out in the next CalcFixedLayout with stretch.
void CExtDockDynBar::OnSize(UINT, int, int) {
  m_nDynFlags |= DynSized;
  Default();
  // The frame's layout must never treat the nested dock bar as a bar of its own.
  if (!(m_nDynFlags & DynLeftFrameList)) LeaveFrameBarList();
}

void CExtDockDynBar::LeaveFrameBarList() {
  // Set before the site is looked up, so the attempt is made once even if no site is found.
  // Without a site of its own the dock bar uses its container's.
  m_nDynFlags |= DynLeftFrameList;
  CFrameWnd* site = m_pDockSite;
  if (site == nullptr)
    if (CExtDynControlBar* container = GetContainerBar()) site = container->m_pDockSite;
  if (site != nullptr) site->RemoveControlBar(this);
}
