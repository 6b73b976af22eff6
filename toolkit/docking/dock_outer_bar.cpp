// The outer dock bar: replacing the framework's dock bars, the row layout by priority over the
// portable arithmetic, and the delayed frame layout of timer 901.
#include "toolkit/docking/dock_outer_bar.h"

#include <algorithm>

#include "framework/barlayout.h"
#include "toolkit/docking/dock_bar_util.h"
#include "toolkit/docking/outer_layout.h"

// Arranges docked control bars in rows inside a dock bar that takes the place of the framework's
// own. ReplaceFrameDockBar installs it and moves the docked bars over. CalcFixedLayout then splits
// m_arrBars into rows at its null entries, measures the bars with MakeItem and gives each row to
// LayoutRow, which leaves the arithmetic to extouter and moves the windows in one deferred batch.
// While m_bLayoutQuery is set, the same pass computes sizes without moving windows. The timer
// handler retries a frame layout until the frame can take one.
IMPLEMENT_DYNAMIC(CExtDockOuterBar, CExtDockBar)

BEGIN_MESSAGE_MAP(CExtDockOuterBar, CExtDockBar)
  ON_WM_TIMER()
  ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

CMap<UINT, UINT, DWORD, DWORD> g_mapDockBarStyles(10);

namespace {

// Uses g_mapDockBarStyles while being constructed, so the map must stay defined above it: statics
// within one source file are initialized in order of definition. Each style puts the border on the
// side facing the middle of the frame.
struct DockBarStylesFiller {
  DockBarStylesFiller() {
    g_pOuterDockBarClass = RUNTIME_CLASS(CExtDockOuterBar);
    g_mapDockBarStyles.SetAt(AFX_IDW_DOCKBAR_TOP, CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM);
    g_mapDockBarStyles.SetAt(AFX_IDW_DOCKBAR_BOTTOM, CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP);
    g_mapDockBarStyles.SetAt(AFX_IDW_DOCKBAR_LEFT, CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT);
    g_mapDockBarStyles.SetAt(AFX_IDW_DOCKBAR_RIGHT, CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT);
  }
} g_dockBarStylesFiller;

extouter::Rect ToRect(const CRect& r) { return extouter::Rect{r.left, r.top, r.right, r.bottom}; }
CRect FromRect(const extouter::Rect& r) { return CRect(r.left, r.top, r.right, r.bottom); }

}  // namespace

bool CExtDockOuterBar::ReplaceFrameDockBar(UINT id, DWORD dockStyle, CFrameWnd* frame) {
  if (frame == nullptr) return false;
  DWORD style = 0;
  if (!g_mapDockBarStyles.Lookup(id, style)) style = 0;
  // An id missing from the map has style 0 and fails here, as does a side the caller did not ask
  // for, such as the top dock bar's id with only CBRS_ALIGN_LEFT in dockStyle.
  if ((style & dockStyle & CBRS_ALIGN_ANY) == 0) return false;
  CControlBar* existing = frame->GetControlBar(id);
  if (existing != nullptr && existing->IsKindOf(RUNTIME_CLASS(CExtDockOuterBar))) return true;
  auto* dock = new CExtDockOuterBar;
  if (!dock->Create(frame, style | WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, id)) {
    if (dock->m_hWnd == nullptr) delete dock;
    return false;
  }
  if (existing == nullptr) return true;
  // The new dock bar takes the bars docked in the old one: destroying a dock bar with its bars
  // would destroy their windows too.
  if (auto* old = DYNAMIC_DOWNCAST(CDockBar, existing)) {
    // Drops the separator a new dock bar starts with. The copy below brings the old array's null
    // entries along, so the division into rows is preserved.
    dock->m_arrBars.RemoveAll();
    for (INT_PTR pos = 0; pos < old->m_arrBars.GetSize(); ++pos) {
      dock->m_arrBars.Add(old->m_arrBars[pos]);
      // Looks the bar up through the old array, which is why that array is emptied only after the
      // loop. Row separators give null and need no new parent.
      CControlBar* bar = old->GetDockedControlBar(static_cast<int>(pos));
      if (bar == nullptr) continue;
      extdock::WithSyncGuard(bar, [&] {
        bar->SetParent(dock);
        bar->m_pDockBar = dock;
      });
    }
    if (dock->m_arrBars.GetSize() == 0) dock->m_arrBars.Add(nullptr);
    old->m_arrBars.RemoveAll();
    // The framework expects at least one separator in a dock bar's array. With nothing else in it,
    // destroying the old dock bar reaches none of the moved bars.
    old->m_arrBars.Add(nullptr);
  }
  // Read before DestroyWindow, after which an auto-delete bar can no longer be asked.
  const bool autoDelete = existing->m_bAutoDelete != FALSE;
  // Old and new dock bar share one id, so the old one has to leave the frame's list for a lookup
  // by id to find the new one.
  if (existing->m_pDockSite != nullptr) existing->m_pDockSite->RemoveControlBar(existing);
  // Cleared before the window goes: an auto-delete bar is gone afterwards.
  existing->m_pDockSite = nullptr;
  existing->DestroyWindow();
  if (!autoDelete) delete existing;
  return true;
}

CExtDockOuterBar::OuterLayoutItemData CExtDockOuterBar::MakeItem(CControlBar* bar, const CSize& available) const {
  OuterLayoutItemData item;
  item.m_pBar = bar;
  item.m_bVisible = bar->IsVisible() != FALSE;
  // A hidden bar is not measured. Its item carries only the pointer, which LayoutRow needs to run
  // the pending show or hide.
  if (!item.m_bVisible) return item;
  const DWORD mode = extdock::DynamicLayoutMode(bar);
  item.m_sizeCalc = bar->CalcDynamicLayout(-1, mode);
  auto* own = DYNAMIC_DOWNCAST(CExtControlBar, bar);
  // A bar that wants its own row takes all the room along the dock bar and keeps its measured
  // thickness: 200 x 30 in a room of 800 x 600 becomes 800 x 30 when horizontal.
  if (own != nullptr && own->WantsOwnRow()) {
    if (mode & LM_HORZ) item.m_sizeCalc.cx = available.cx;
    else item.m_sizeCalc.cy = available.cy;
  }
  CRect window, client;
  bar->GetWindowRect(&window);
  bar->GetClientRect(&client);
  // The least size starts with the non-client frame: a window of 204 x 54 with a client area of
  // 200 x 50 needs 4 x 4 before the bar's own minimum is added.
  item.m_sizeMin = CSize(window.Width() - client.Width(), window.Height() - client.Height());
  if (own != nullptr) item.m_sizeMin += own->GetMinimumSize();
  return item;
}

void CExtDockOuterBar::CollectRowItems(int pos, const CSize& available, ItemArray& items) const {
  items.clear();
  // Any index within the row will do. For null, A, B, null, position 2 walks back to 1 and
  // collects A and B; position 3, the closing null, gives the same row.
  int first = pos;
  while (first > 0 && m_arrBars[first - 1] != nullptr) --first;
  for (int p = first; p < m_arrBars.GetSize() && m_arrBars[p] != nullptr; ++p)
    if (CControlBar* bar = GetDockedControlBar(p)) items.push_back(MakeItem(bar, available));
}

CSize CExtDockOuterBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  const bool horz = bHorz != FALSE;
  CSize result = CControlBar::CalcFixedLayout(bStretch, bHorz);
  const CSize available = LayoutRoom(m_rectLayout, GetParent());
  AFX_SIZEPARENTPARAMS batch = {};
  // In a query hDWP stays null, which LayoutRow takes as the sign to move nothing. The count is
  // only a starting size for the batch.
  if (!m_bLayoutQuery) batch.hDWP = ::BeginDeferWindowPos(static_cast<int>(m_arrBars.GetSize()));
  CPoint running(0, 0);
  ItemArray items;  // emptied and reused for every row
  // Runs one step past the end so that the last row is laid out even without a closing null.
  // result and running carry over from row to row.
  for (int pos = 0; pos <= m_arrBars.GetSize(); ++pos) {
    if (pos == m_arrBars.GetSize() || m_arrBars[pos] == nullptr) {
      if (!items.empty()) LayoutRow(result, available, running, horz, batch, items, nullptr, nullptr);
      items.clear();
      continue;
    }
    if (CControlBar* bar = GetDockedControlBar(pos)) items.push_back(MakeItem(bar, available));
  }
  if (batch.hDWP != nullptr) ::EndDeferWindowPos(batch.hDWP);
  const extouter::Size finished =
      extouter::FinishedSize(extouter::Size{result.cx, result.cy}, bStretch != FALSE, horz);
  result = CSize(finished.cx, finished.cy);
  if (!m_bLayoutQuery) RefreshNestedLayout();
  return result;
}

void CExtDockOuterBar::LayoutRow(CSize& result, const CSize& available, CPoint& running, bool horz,
                                 AFX_SIZEPARENTPARAMS& batch, ItemArray& items, int* rowCount, bool* tight) {
  // Hidden bars take no place; their pending show or hide still runs.
  for (auto it = items.begin(); it != items.end();) {
    if (it->m_bVisible) {
      ++it;
      continue;
    }
    it->m_pBar->RecalcDelayShow(&batch);
    it = items.erase(it);
  }
  // From here on items, row, infos and actual share the index k, so hidden bars had to be erased
  // before these arrays were sized.
  std::vector<extouter::Item> row(items.size());
  std::vector<CExtControlBar::OuterDockInfo*> infos(items.size(), nullptr);
  // Where each bar really is: a bar dragged without a record is placed from a window rectangle
  // moved ahead of it, and must still be moved to where it is placed.
  std::vector<CRect> actual(items.size());
  for (size_t k = 0; k < items.size(); ++k) {
    OuterLayoutItemData& item = items[k];
    item.m_pBar->GetWindowRect(&actual[k]);
    ScreenToClient(&actual[k]);
    // A rectangle already filled in is kept, so a caller can lay the row out as if a bar were
    // elsewhere. Otherwise the current position is used.
    if (item.m_rcWindow.IsRectNull()) item.m_rcWindow = actual[k];
    extouter::Item& r = row[k];
    auto* own = DYNAMIC_DOWNCAST(CExtControlBar, item.m_pBar);
    infos[k] = own != nullptr ? own->GetOuterDockInfo() : nullptr;
    r.hasInfo = infos[k] != nullptr;
    if (r.hasInfo)
      r.info = extouter::Info{infos[k]->m_nOrder, ToRect(CRect(infos[k]->m_rcPreferred)), infos[k]->m_cxPreferred,
                              infos[k]->m_cyPreferred};
    r.overflows = own != nullptr && !own->IsFixedMode();
    r.sharesThickness = own != nullptr && own->SharesRowThickness();
    r.sizeCalc = {item.m_sizeCalc.cx, item.m_sizeCalc.cy};
    r.sizeMin = {item.m_sizeMin.cx, item.m_sizeMin.cy};
    r.window = ToRect(item.m_rcWindow);
  }
  extouter::Point point{running.x, running.y};
  extouter::Size size{result.cx, result.cy};
  bool wasTight = false;
  const int rows = extouter::LayoutRow(row, horz ? available.cx : available.cy, horz, m_bFloating != FALSE, point,
                                       size, &wasTight);
  running = CPoint(point.x, point.y);
  result = CSize(size.cx, size.cy);
  if (rowCount != nullptr) *rowCount = rows;
  if (tight != nullptr) *tight = wasTight;

  for (size_t k = 0; k < items.size(); ++k) {
    OuterLayoutItemData& item = items[k];
    // The order and preferred sizes are written back even in a query; only the moves further down
    // are skipped then.
    if (infos[k] != nullptr) {
      infos[k]->m_nOrder = row[k].info.order;
      infos[k]->m_rcPreferred = FromRect(row[k].info.preferred);
      infos[k]->m_cxPreferred = row[k].info.cxPreferred;
      infos[k]->m_cyPreferred = row[k].info.cyPreferred;
    }
    item.m_rcPlaced = FromRect(row[k].placed);
    if (m_bLayoutQuery) continue;
    // Compared with the real position and not with m_rcWindow, which may be the rectangle a caller
    // supplied.
    if (batch.hDWP != nullptr && item.m_rcPlaced != actual[k])
      AfxRepositionWindow(&batch, item.m_pBar->m_hWnd, &item.m_rcPlaced);
    if (!(item.m_pBar->m_dwStyle & CBRS_FLOATING) && item.m_pBar->m_pDockContext != nullptr)
      item.m_pBar->m_pDockContext->m_rectMRUDockPos = item.m_rcPlaced;
    // A bar shown with a delay is shown by the layout that places it.
    if (batch.hDWP != nullptr) item.m_pBar->RecalcDelayShow(&batch);
  }
}

void CExtDockOuterBar::SwapRowItems(ItemArray& items, int a, int b) {
  const int pa = FindBar(items[a].m_pBar), pb = FindBar(items[b].m_pBar);
  // Index 0 is the leading separator and a bar that is not found has a negative index, so only
  // real entries are swapped.
  if (pa > 0 && pb > 0) std::swap(m_arrBars[pa], m_arrBars[pb]);
  OuterLayoutItemData moved = items[b];
  // Expects a below b, so that erasing b leaves index a valid. With a = 0 and b = 1, A B becomes B
  // A.
  items.erase(items.begin() + b);
  items.insert(items.begin() + a, moved);
}

bool CExtDockOuterBar::RecalcFrameNow() {
  if (m_nOuterFlags & Recalculating) return false;
  CFrameWnd* frame = GetParentFrame();
  if (frame == nullptr || frame->m_bInRecalcLayout || CExtControlBar::FindFrameInFlagMap(frame, nullptr) ||
      !frame->IsWindowVisible())
    return false;
  // RecalcLayout can lead back to this method; the flag makes such a nested call return false.
  m_nOuterFlags |= Recalculating;
  frame->RecalcLayout(TRUE);
  m_nOuterFlags &= static_cast<BYTE>(~Recalculating);
  return true;
}

void CExtDockOuterBar::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != DelayedRecalcTimerId) {
    CExtDockBar::OnTimer(nIDEvent);
    return;
  }
  // When the frame is hidden or already in a layout, the timer is left running and the next tick
  // tries again.
  if (RecalcFrameNow()) {
    KillTimer(DelayedRecalcTimerId);
    m_nOuterFlags &= static_cast<BYTE>(~RecalcPending);
  }
}

void CExtDockOuterBar::OnLButtonDblClk(UINT nFlags, CPoint point) {
  if (CExtControlBar::IsFrameInContextHelpMode(this)) return;
  CExtDockBar::OnLButtonDblClk(nFlags, point);
}
