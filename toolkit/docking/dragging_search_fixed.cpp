// The drag target search of fixed bars (tool, menu and panel bars): they move at once, into the
// frame's dock bar whose zone holds the cursor or floating under it.
#include "framework/dockcontext.h"
#include "toolkit/docking/dock_bar_util.h"
#include "toolkit/docking/dragging_search.h"

using namespace extdrag;

// Each call acts on the bar itself and leaves m_rcTrack empty, so there is no outline to draw. A
// docking ban, a held Ctrl key, no frame or a cursor away from the frame leads straight to
// FloatFixedBar. Otherwise the four dock zones are computed, and TryDockFixedBarInto is asked side
// by side until one accepts; when none does, the bar floats.
void CExtControlBar::InternalDraggingState_t::ComputeFixedBarState(int x, int y, bool bNoDock) {
  m_rcTrack.SetRectEmpty();
  CExtControlBar* bar = m_pBarDragged;
  if (bar == nullptr || bar->m_hWnd == nullptr) return;
  CFrameWnd* frame = bar->GetDockSiteFrame();
  if (bNoDock || ::GetKeyState(VK_CONTROL) < 0 || frame == nullptr) {
    FloatFixedBar(x, y);
    return;
  }
  // PtInRect leaves out the right and bottom edges: a frame spanning 100 to 500 becomes 98 to 502,
  // and x from 98 to 501 counts as inside.
  CRect inflated = WindowRectOf(frame);
  inflated.InflateRect(2, 2);
  const POINT point{x, y};
  if (!inflated.PtInRect(point)) {
    FloatFixedBar(x, y);
    return;
  }

  CDockBar* docks[dragsearch::kSides] = {};
  dragsearch::DockZoneInput input;
  for (int s = 0; s < dragsearch::kSides; ++s) {
    docks[s] = DYNAMIC_DOWNCAST(CDockBar, frame->GetControlBar(kSideIds[s]));
    input.visible[s] = docks[s] != nullptr && (docks[s]->GetStyle() & WS_VISIBLE) != 0;
    input.dockWindow[s] = ToSearch(WindowRectOf(docks[s]));
  }
  dragsearch::Rect zones[dragsearch::kSides];
  dragsearch::FixedDockZones(ToSearch(inflated), input, zones);
  const dragsearch::Point cursor{x, y};
  bool out[dragsearch::kSides];
  // Stays -1 when the bar's dock bar is none of the four sides, as while floating; then no side
  // gets the first try.
  int own = -1;
  const UINT ownId = bar->GetDockBarCtrlId();
  for (int s = 0; s < dragsearch::kSides; ++s) {
    out[s] = docks[s] == nullptr || dragsearch::ZoneIsOut(zones[s], cursor);
    if (kSideIds[s] == ownId) own = s;
  }

  // The own side first, then the other visible sides, then the hidden ones.
  if (own >= 0 && !out[own] && TryDockFixedBarInto(x, y, docks[own])) return;
  // An attempt may refuse, for instance when the dock styles share no alignment, so the walk goes
  // on to the next side.
  for (bool visiblePass : {true, false}) {
    for (int s = 0; s < dragsearch::kSides; ++s) {
      if (s == own || out[s] || input.visible[s] != visiblePass) continue;
      if (TryDockFixedBarInto(x, y, docks[s])) return;
    }
  }
  FloatFixedBar(x, y);
}

void CExtControlBar::InternalDraggingState_t::FloatFixedBar(int x, int y) {
  g_DragStateShown.m_nCursorHint = 0;
  CExtControlBar* bar = m_pBarDragged;
  if (bar == nullptr || bar->m_hWnd == nullptr) return;
  // With a span of 20 and the cursor at (400, 300), a docked bar floats at (380, 290).
  const int c = CaptionSpan(bar);
  const int top = y - c / 2;
  if (bar->IsFloating()) {
    if (CFrameWnd* floating = bar->GetParentFrame()) {
      const dragsearch::Point at = dragsearch::FixedFloatTopLeft(ToSearch(POINT{x, y}), ToSearch(bar->m_ptGrabFloating), c);
      // Only the position changes: SWP_NOSIZE makes the two zeros ignored, and the focus stays
      // where it is.
      floating->SetWindowPos(nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      if (!bar->QueryKeepPlacement()) floating->BringWindowToTop();
      extdock::DelayFrameLayout(floating);
      if (bar->m_pDockContext != nullptr) bar->m_pDockContext->m_ptMRUFloatPos = CPoint(at.x, at.y);
    }
  } else {
    bar->m_ptFloatPos = POINT{x - c, top};
    bar->FloatAt(x - c, top, 0x2000);
    if (bar->m_pDockContext != nullptr) bar->m_pDockContext->m_ptMRUFloatPos = CPoint(x - c, top);
  }
  // Re-parenting may have taken the capture away; the drag loop needs it back.
  if (bar->m_hWnd != nullptr && ::GetCapture() != bar->m_hWnd) bar->SetCapture(bar->m_hWnd);
}
