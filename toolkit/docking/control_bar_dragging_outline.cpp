// The drag outline: an inverted frame of the step's rectangle on the dock site, on the desktop
// (floating targets and floats) or over a floating target's frame. Drawing it twice restores the
// screen, which is how an outline is erased.
#include "toolkit/docking/control_bar.h"
#include "toolkit/docking/dragging_state.h"
#include "toolkit/docking/tracked_area.h"

namespace {

constexpr DWORD kOutlineDcFlags = DCX_WINDOW | DCX_CACHE | DCX_CLIPSIBLINGS | DCX_LOCKWINDOWUPDATE;

void ShowFloatingFrame(CExtControlBar* bar) {
  if (!bar->IsFloating()) return;
  if (CFrameWnd* frame = bar->GetParentFrame()) frame->ShowWindow(SW_SHOWNOACTIVATE);
}

}  // namespace

void CExtControlBar::InternalDraggingState_t::DrawTrackingOutline(bool bErase) {
  CExtControlBar* bar = m_pBarDragged;
  if (bar == nullptr || m_nKind == DTK_KEEP || bar->IsFixedMode()) return;
  const int style = bar->GetDockMarkerStyle();
  // With markers the floating bar itself shows where it goes; no outline.
  if (bar->IsImmediateDockingMode() || style >= 1) {
    if (style >= 1 && (bar->IsImmediateDockingMode() || !m_rcTrack.IsRectEmpty())) ShowFloatingFrame(bar);
    return;
  }
  if (m_rcTrack.IsRectEmpty()) return;
  CFrameWnd* site = bar->GetDockSiteFrame();
  if (site == nullptr || site->m_hWnd == nullptr) return;

  CRect rc = m_rcTrack;
  if (m_pBarTarget != nullptr) {
    // A target's outline stays inside the target's dock bar.
    CDockBar* targetDock = m_pBarTarget->m_pDockBar;
    if (targetDock == nullptr || targetDock->m_hWnd == nullptr) return;
    CRect dockRect;
    targetDock->GetWindowRect(&dockRect);
    if (dockRect.IsRectEmpty() || !rc.IntersectRect(&rc, &dockRect)) return;
  }
  CRect siteWindow;
  site->GetWindowRect(&siteWindow);
  rc.OffsetRect(-siteWindow.left, -siteWindow.top);
  // Too thin to show the frame of an outline.
  if (rc.Width() < 2 * ::GetSystemMetrics(SM_CXFRAME) + 1 || rc.Height() < 2 * ::GetSystemMetrics(SM_CYFRAME) + 1)
    return;

  CWnd* window = nullptr;
  if (m_pBarTarget != nullptr) {
    CFrameWnd* targetFrame = m_pBarTarget->GetDockingFrame();
    if (targetFrame == nullptr || targetFrame->m_hWnd == nullptr) return;
    window = targetFrame;
    if (targetFrame != site) {
      // A floating target: the outline goes on the desktop over its frame.
      rc.OffsetRect(siteWindow.left, siteWindow.top);
      POINT origin{0, 0};
      targetFrame->ClientToScreen(&origin);
      rc.OffsetRect(-origin.x - 1, -origin.y - 1);
      targetFrame->ClientToScreen(&rc);
      window = CWnd::GetDesktopWindow();
    }
  } else if (m_nKind >= DTK_INNER_TOP && m_nKind <= DTK_OUTER_RIGHT) {
    window = site;
  } else {
    window = CWnd::GetDesktopWindow();
  }
  if (window == nullptr || window->m_hWnd == nullptr) return;

  CDC* dc = window->GetDCEx(nullptr, kOutlineDcFlags);
  if (dc == nullptr) return;
  const DWORD layout = dc->SetLayout(0);
  if (dc->RectVisible(&rc)) {
    TrackedAreaRequest request(bar, dc, TrackedAreaRequest::DragOutline, rc, bErase);
    request.Draw();
  }
  if (layout != GDI_ERROR) dc->SetLayout(layout);
  window->ReleaseDC(dc);
}
