// The dock bar's rows (its fixed layout) and its share of the frame (WM_SIZEPARENT).
#include <algorithm>

#include "framework/barlayout.h"
#include "toolkit/docking/control_bar.h"
#include "toolkit/docking/dock_bar.h"
#include "toolkit/docking/dock_bar_util.h"
#include "toolkit/docking/outer_layout.h"

namespace {

// Rows run along x when horz is set and along y otherwise; these helpers let the layout be written
// once for both directions.
LONG& Along(CPoint& p, bool horz) { return horz ? p.x : p.y; }
int AlongOf(const CSize& s, bool horz) { return horz ? s.cx : s.cy; }
int AcrossOf(const CSize& s, bool horz) { return horz ? s.cy : s.cx; }
int StartOf(const CRect& r, bool horz) { return horz ? r.left : r.top; }
int EndOf(const CRect& r, bool horz) { return horz ? r.right : r.bottom; }

// Shifts the rectangle to the new start and keeps its size.
void MoveAlong(CRect& r, bool horz, int start) {
  if (horz) r.OffsetRect(start - r.left, 0);
  else r.OffsetRect(0, start - r.top);
}

}  // namespace

// Walks the array once, placing bars one after another from the running point and closing a row at
// each break. With m_bLayoutQuery set it only measures: no window is moved and no docked position
// is remembered. Row breaks added by wrapping stay in the array in both modes.
CSize CExtDockBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  const bool horz = bHorz != FALSE;
  const bool stretch = bStretch != FALSE;
  CSize result = CControlBar::CalcFixedLayout(bStretch, bHorz);
  const CSize available = LayoutRoom(m_rectLayout, GetParent());
  const int availableAlong = AlongOf(available, horz);

  AFX_SIZEPARENTPARAMS layout = {};
  if (!m_bLayoutQuery) layout.hDWP = ::BeginDeferWindowPos(static_cast<int>(m_arrBars.GetSize()));
  CPoint running(0, 0);
  int thickness = 0;
  bool wrapped = false;
  extouter::Size resultSize{result.cx, result.cy};
  // FinishRow works on its own point type, so the running point is copied in and its result copied
  // back.
  auto endRow = [&] {
    extouter::Point point{running.x, running.y};
    extouter::FinishRow(thickness, resultSize, point, horz);
    running = CPoint(point.x, point.y);
  };

  for (int pos = 0; pos < m_arrBars.GetSize(); ++pos) {
    CControlBar* bar = GetDockedControlBar(pos);
    if (bar == nullptr) {
      // Placeholders take no space; a row break ends the row.
      if (m_arrBars[pos] == nullptr) endRow();
      continue;
    }
    auto* own = DYNAMIC_DOWNCAST(CExtControlBar, bar);
    CSize minimum;
    // A resizable toolkit bar names its own minimum. For the others it is the part of the window
    // outside the client area: a window 200 wide with a client 194 wide gives 6, below which
    // nothing of the content would show.
    if (own != nullptr && !own->IsFixedMode()) {
      minimum = CSize(own->GetMinimumWidth(), own->GetMinimumHeight());
    } else {
      CRect window, client;
      bar->GetWindowRect(&window);
      bar->GetClientRect(&client);
      minimum = CSize(window.Width() - client.Width(), window.Height() - client.Height());
    }
    if (bar->IsVisible()) {
      // The length -1 asks for no particular length, so the mode alone decides the size.
      const CSize size = bar->CalcDynamicLayout(-1, extdock::DynamicLayoutMode(bar));
      CRect rect(running, size);
      CRect current;
      bar->GetWindowRect(&current);
      ScreenToClient(&current);
      // With 500 available, a bar 150 long that stands at 400 would end at 550 and moves back to
      // 350. If the running point is already 420, it starts there and is cut at 500, leaving 80.
      if (!m_bFloating) {
        // Gaps the user made stay; a bar past the far end moves back, never before the running point.
        if (StartOf(current, horz) > Along(running, horz)) MoveAlong(rect, horz, StartOf(current, horz));
        if (EndOf(rect, horz) > availableAlong) {
          MoveAlong(rect, horz, std::max(availableAlong - AlongOf(size, horz), static_cast<int>(Along(running, horz))));
          if (horz) rect.right = std::min(rect.right, static_cast<LONG>(availableAlong));
          else rect.bottom = std::min(rect.bottom, static_cast<LONG>(availableAlong));
        }
      }
      // A bar wraps when the cut left it less than its minimum, or when it starts past the end
      // without being first in its row. With a minimum of 6 and a running point of 496, only 4
      // remain, so it wraps. On its second turn wrapped puts it at 0 and skips this test, so a bar
      // longer than the row cannot wrap forever.
      const bool mayWrap = own == nullptr || own->IsFixedMode();
      if (wrapped) {
        wrapped = false;
        MoveAlong(rect, horz, 0);
      } else if (mayWrap && ((EndOf(rect, horz) - StartOf(rect, horz)) < AlongOf(minimum, horz) ||
                             (StartOf(rect, horz) >= availableAlong && m_arrBars[pos - 1] != nullptr))) {
        // The bar starts a new row: it comes again at the next position.
        m_arrBars.InsertAt(pos, static_cast<void*>(nullptr));
        wrapped = true;
        endRow();
        continue;
      }
      if (!m_bLayoutQuery) {
        if (rect != current) AfxRepositionWindow(&layout, bar->m_hWnd, &rect);
        // Docked bars note their place in the dock context, so that they can return to it after
        // floating.
        if (!(bar->m_dwStyle & CBRS_FLOATING) && bar->m_pDockContext != nullptr)
          bar->m_pDockContext->m_rectMRUDockPos = rect;
      }
      // Advances by the full size even if the bar was cut, so the running point can lie past the
      // end and the next bar that may wrap does so.
      Along(running, horz) = StartOf(rect, horz) + AlongOf(size, horz);
      thickness = std::max(thickness, AcrossOf(size, horz));
    }
    // Hidden bars come here too: a delayed show or hide is carried out in the same batch as the
    // moves.
    bar->RecalcDelayShow(&layout);
  }
  if (layout.hDWP != nullptr) ::EndDeferWindowPos(layout.hDWP);
  const extouter::Size finished = extouter::FinishedSize(resultSize, stretch, horz);
  result = CSize(finished.cx, finished.cy);
  // Nested dock bars share out their container's real size, so they follow only after the batch
  // has moved the windows.
  if (!m_bLayoutQuery) RefreshNestedLayout();
  return result;
}

// Answers the frame's request to each bar to take its share of the remaining rectangle. A null
// hDWP means the frame only measures. A locked dock bar takes nothing and leaves the rectangle as
// it came.
LRESULT CExtDockBar::OnSizeParent(WPARAM, LPARAM lParam) {
  auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
  if (layout == nullptr || m_bLayoutLocked) return 0;
  // The query flag and the available rectangle are members because CalcFixedLayout reads them. The
  // old values are put back, so they hold for this pass only.
  const BOOL savedQuery = m_bLayoutQuery;
  const CRect savedRect = m_rectLayout;
  m_bLayoutQuery = layout->hDWP == nullptr;
  m_rectLayout = layout->rect;

  CWnd* frame = GetParent();
  const bool mirrored = frame != nullptr && (frame->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
  // Applies a pending show or hide and returns the resulting style, so a bar about to be hidden
  // takes no room.
  const DWORD style = RecalcDelayShow(layout);
  if ((style & WS_VISIBLE) && (style & CBRS_ALIGN_ANY)) {
    PlaceBarInParent(this, layout, style, mirrored);
  }
  m_bLayoutQuery = savedQuery;
  m_rectLayout = savedRect;

  // The inner edge is the line between this dock bar and the room still left. For a top dock bar a
  // remaining rectangle of (0, 26)-(800, 600) gives (0, 26)-(800, 26). It is kept in screen
  // coordinates when there is a site to map from.
  if ((m_dwStyle & CBRS_ALIGN_ANY) && GetDlgCtrlID() != AFX_IDW_DOCKBAR_FLOAT) {
    if (layout->hDWP != nullptr) Invalidate(TRUE);
    CRect edge(layout->rect);
    DWORD side = m_dwStyle & CBRS_ALIGN_ANY;
    // A mirrored frame counts x from the right, so left and right change places before the edge is
    // chosen.
    if (mirrored && (side & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)))
      side = (side & CBRS_ALIGN_LEFT) ? CBRS_ALIGN_RIGHT : CBRS_ALIGN_LEFT;
    if (side & CBRS_ALIGN_TOP) edge.bottom = edge.top;
    else if (side & CBRS_ALIGN_LEFT) edge.right = edge.left;
    else if (side & CBRS_ALIGN_RIGHT) edge.left = edge.right;
    else if (side & CBRS_ALIGN_BOTTOM) edge.top = edge.bottom;
    CWnd* site = m_pDockSite != nullptr ? static_cast<CWnd*>(m_pDockSite) : frame;
    // Mapping (not two point conversions) keeps left and right in order in a mirrored frame.
    if (site != nullptr) ::MapWindowPoints(site->m_hWnd, nullptr, reinterpret_cast<POINT*>(&edge.left), 2);
    edge.NormalizeRect();
    m_rcInnerEdge = edge;
  }
  return 0;
}
