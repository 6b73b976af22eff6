// One step of a bar drag and its end: the target for a new cursor point is computed, and when it
// differs from the one on screen the outline moves (or, in immediate mode, the bar itself); the
// end erases the outline and applies the last target unless the drag was cancelled.
#include "toolkit/docking/control_bar.h"
#include "toolkit/docking/control_bar_dragging_queue.h"
#include "toolkit/docking/dock_bar_util.h"
#include "toolkit/docking/dock_marker_wnd.h"
#include "toolkit/docking/dragging_state.h"
#include "toolkit/paint/paint_manager.h"

bool CExtControlBar::g_bDraggingUpdateInProgress = false;

namespace {

void FlushPaint() { CExtPaintManager::FlushPaintMessages(true, true, true); }

// Marker fading and animations keep running while the drag holds the thread.
void DispatchPendingTimers() {
  MSG msg;
  while (dragqueue::Take(msg, nullptr, WM_TIMER, WM_TIMER)) ::DispatchMessageW(&msg);
}

}  // namespace

void CExtControlBar::DraggingUpdate(const POINT& cursor, bool noDocking) {
  const HWND self = m_hWnd;
  if (CExtMouseCaptureSink::GetCapture() != self || g_bDraggingUpdateInProgress) return;
  if (cursor.x == m_ptLastDrag.x && cursor.y == m_ptLastDrag.y) return;
  m_ptLastDrag = cursor;
  g_bDraggingUpdateInProgress = true;
  const int style = GetDockMarkerStyle();
  auto resizable = [this] { return !IsFixedMode() && !UsesFixedDragging(); };
  g_DragStateNew.ComputeDraggingState(cursor.x, cursor.y, noDocking);
  if (g_DragStateNew != g_DragStateShown) {
    const bool immediate = IsImmediateDockingMode();
    if (!g_DragStateShown.m_bVoid) {
      FlushPaint();
      g_DragStateShown.DrawTrackingOutline(true);
      FlushPaint();
    }
    if (!g_DragStateNew.m_bVoid) {
      FlushPaint();
      g_DragStateNew.DrawTrackingOutline(false);
    }
    if (immediate) {
      if (style >= 1 && resizable()) {
        CExtDynDockMarkerWnd::ChooseInnerDockMarkers(GetDockSiteFrame(), true, nullptr);
        if (!noDocking) CExtDynDockMarkerWnd::ShowAllDockMarkers(true);
      }
      if (!g_DragStateShown.m_bVoid) DraggingApplyState(g_DragStateNew, false);
    }
    g_DragStateShown.AssignFrom(g_DragStateNew);
  } else {
    if (noDocking) {
      CExtDynDockMarkerWnd::ShowAllDockMarkers(false);
    } else if (style >= 1 && resizable()) {
      CExtDynDockMarkerWnd::ChooseInnerDockMarkers(GetDockSiteFrame(), true, nullptr);
      CExtDynDockMarkerWnd::ShowAllDockMarkers(true);
    }
    FlushPaint();
  }
  DispatchPendingTimers();
  if (::IsWindow(self) && CExtMouseCaptureSink::GetCapture() != self) CExtMouseCaptureSink::SetCapture(self);
  g_bDraggingUpdateInProgress = false;
}

void CExtControlBar::DraggingEnd(bool cancel) {
  CExtDynDockMarkerWnd::DiscardAllDockMarkers();
  if (!(m_nTrackingFlags & TrackDragging)) return;
  m_nTrackingFlags &= static_cast<BYTE>(~TrackDragging);
  m_ptLastDrag = POINT{-1, -1};
  const HWND self = m_hWnd;
  const bool same = g_DragStateShown == g_DragStateNew;
  const int style = GetDockMarkerStyle();
  // With markers a cancelled drag ends like a drop.
  if (cancel && style >= 1) cancel = false;
  if (!g_DragStateNew.m_bVoid) {
    FlushPaint();
    g_DragStateNew.DrawTrackingOutline(true);
    RestoreIdleStatusText(&g_DragStateShown, &g_DragStateNew, cancel);
    const bool immediate = IsImmediateDockingMode();
    if (!cancel && (!immediate || (!g_DragStateShown.m_bVoid && !same) || style >= 1))
      DraggingApplyState(g_DragStateNew, true);
  }
  for (InternalDraggingState_t* state : {&g_DragStateShown, &g_DragStateNew}) {
    state->SetTarget(nullptr);
    state->Reset(true);
  }
  if (::IsWindow(self)) {
    if (::GetCapture() == self) ::ReleaseCapture();
    if (IsFloating() && !IsImmediateDockingMode())
      ::RedrawWindow(self, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  }
  if (cancel) {
    extdock::DelayFrameLayout(GetDockSiteFrame());
  }
}
