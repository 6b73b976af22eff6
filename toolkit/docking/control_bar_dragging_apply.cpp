// Applying a drag step: the dragged bar floats, docks beside its target, or docks as an edge row
// of a frame dock bar (at the inner edge of a circle, or in circle 1 at the frame edge). Fixed
// bars never come here: their search re-docks them itself.
#include "toolkit/docking/control_bar.h"
#include "toolkit/docking/dock_bar.h"
#include "toolkit/docking/dock_bar_util.h"
#include "toolkit/docking/dock_marker_wnd.h"
#include "toolkit/docking/dragging_search.h"
#include "toolkit/docking/dragging_state.h"
#include "toolkit/paint/paint_manager.h"

namespace {

// Highlights the marker under the cursor when it stands for `kind`.
void HighlightMarkerUnderCursor(int kind) {
  POINT pt{};
  if (!::GetCursorPos(&pt)) return;
  CExtDynDockMarkerWnd* marker = CExtDynDockMarkerWnd::AtPoint(pt);
  if (marker != nullptr && marker->HasValidPosition() && marker->GetDockKind() == kind) marker->SetHighlight(true);
}

// Within each group of four target kinds the order is top, bottom, left, right.
UINT SideOfKind(int kind, int first) { return extdrag::kSideIds[(kind - first) & 3]; }

// The first visible resizable toolkit bar next to `bar` in its row: the bars after it first, then
// those before it.
CExtControlBar* VisibleRowNeighbour(CExtControlBar* bar) {
  CDockBar* dock = bar->m_pDockBar;
  if (dock == nullptr) return nullptr;
  const int at = dock->FindBar(bar);
  if (at < 0) return nullptr;
  for (int step : {1, -1}) {
    for (INT_PTR i = at + step; i >= 0 && i < dock->m_arrBars.GetSize(); i += step) {
      void* entry = dock->m_arrBars[i];
      if (entry == nullptr) break;
      CExtControlBar* other = extdock::ToolkitBar(entry);
      if (other == nullptr || other->IsFixedMode()) continue;
      if (other->IsVisible()) return other;
    }
  }
  return nullptr;
}

}  // namespace

bool CExtControlBar::DraggingApplyState(const InternalDraggingState_t& state, bool final) {
  CExtDynDockMarkerWnd::UnhighlightAllDockMarkers(false);
  CExtPaintManager::FlushPaintMessages(true, true, true);
  CExtControlBar* bar = state.m_pBarDragged;
  if (state.m_bVoid || bar == nullptr || bar->UsesFixedDragging()) return false;
  CFrameWnd* frame = bar->GetDockSiteFrame();
  if (frame == nullptr) return false;
  CFrameWnd* oldFrame = bar->GetParentFrame();
  const HWND oldFrameWnd = oldFrame != nullptr ? oldFrame->m_hWnd : nullptr;
  const bool wasDocked = bar->m_pDockBar != nullptr;
  const int kind = state.m_nKind;

  if (final && kind >= DTK_MARKER_OUTER_TOP && kind <= DTK_MARKER_BESIDE_RIGHT) {
    if (kind <= DTK_MARKER_OUTER_RIGHT) bar->DockToFrameEdge(SideOfKind(kind, DTK_MARKER_OUTER_TOP), false, nullptr, true);
    else if (kind <= DTK_MARKER_INNER_RIGHT) bar->DockToFrameEdge(SideOfKind(kind, DTK_MARKER_INNER_TOP), true, nullptr, true);
    else if (state.m_pBarTarget != nullptr)
      bar->DockNextToBar(50, state.m_pBarTarget, SideOfKind(kind, DTK_MARKER_BESIDE_TOP), true);
    return true;
  }

  CExtDockBar* dock = nullptr;
  switch (kind) {
    case DTK_FLOAT: {
      if (bar->IsDocked()) {
        // The row keeps its length: the nearest visible neighbour takes over the bar's share.
        if (CExtControlBar* neighbour = VisibleRowNeighbour(bar)) {
          CRect window;
          bar->GetWindowRect(&window);
          if (bar->IsDockedHorizontally()) neighbour->m_sizeDockedH.cx += window.Width();
          else neighbour->m_sizeDockedV.cy += window.Height();
        }
      }
      CRect site;
      frame->GetWindowRect(&site);
      const CPoint at(state.m_rcTrack.left - site.left, state.m_rcTrack.top - site.top);
      bar->FloatAt(at.x, at.y, 0x2000);
      if (bar->m_pDockContext != nullptr) {
        bar->m_pDockContext->m_ptMRUFloatPos = at;
        bar->m_pDockContext->m_bHasFloatPos = true;
      }
      if (!bar->IsImmediateDockingMode()) frame->RecalcLayout(TRUE);
      return true;
    }
    case DTK_HALF_TOP: case DTK_HALF_BOTTOM: case DTK_HALF_LEFT: case DTK_HALF_RIGHT:
      if (state.m_pBarTarget != nullptr) bar->DockNextToBar(50, state.m_pBarTarget, SideOfKind(kind, DTK_HALF_TOP), true);
      return true;
    case DTK_INNER_TOP: case DTK_INNER_BOTTOM: case DTK_INNER_LEFT: case DTK_INNER_RIGHT: {
      if (kind == DTK_INNER_TOP || kind == DTK_INNER_BOTTOM) bar->m_sizeDockedH.cy = state.m_rcTrack.Height();
      else bar->m_sizeDockedV.cx = state.m_rcTrack.Width();
      dock = DYNAMIC_DOWNCAST(CExtDockBar, frame->GetControlBar(SideOfKind(kind, DTK_INNER_TOP)));
      if (dock != nullptr && state.m_nCircle != 0) dock = dock->GetCircleDockBar(state.m_nCircle);
      if (dock != nullptr) dock->DockBarAsEdgeRow(bar, true, true);
      break;
    }
    case DTK_OUTER_TOP: case DTK_OUTER_BOTTOM: case DTK_OUTER_LEFT: case DTK_OUTER_RIGHT: {
      dock = DYNAMIC_DOWNCAST(CExtDockBar, frame->GetControlBar(SideOfKind(kind, DTK_OUTER_TOP)));
      if (dock != nullptr) {
        if (kind == DTK_OUTER_LEFT || kind == DTK_OUTER_RIGHT) dock->InsertCircleInside();
        if (CExtDockBar* first = dock->GetCircleDockBar(1)) first->DockBarAsEdgeRow(bar, false, true);
      }
      break;
    }
    case DTK_KEEP:
      extdock::DelayFrameLayout(frame);
      return true;
    default:
      if (kind >= DTK_MARKER_OUTER_TOP && kind <= DTK_MARKER_BESIDE_RIGHT) {
        HighlightMarkerUnderCursor(kind);
        return true;
      }
      return false;
  }

  // After docking into a frame dock bar: the frames involved lay themselves out again.
  if (wasDocked) frame->RecalcLayout(TRUE);
  if (oldFrameWnd != nullptr && oldFrameWnd != frame->m_hWnd && ::IsWindow(oldFrameWnd)) {
    CWnd* old = CWnd::FromHandlePermanent(oldFrameWnd);
    if (old != nullptr && old->IsKindOf(RUNTIME_CLASS(CExtMiniDockFrameWnd))) static_cast<CFrameWnd*>(old)->RecalcLayout(TRUE);
    else extdock::DelayFrameLayout(DYNAMIC_DOWNCAST(CFrameWnd, old));
  }
  if (bar->m_hWnd != nullptr && ::IsWindow(bar->m_hWnd))
    bar->SetWindowPos(nullptr, 0, 0, 0, 0,
                      SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  return true;
}
