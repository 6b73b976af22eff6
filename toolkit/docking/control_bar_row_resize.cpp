// Resizing rows by their splitter strips: the row strip changes the thickness of the bar's row
// (and, on release in tracked mode, the inner neighbour row by the opposite amount), the trailing
// and leading strips move the border between the bar and its partner in the row. Both run a modal
// loop while the mouse is captured; live modes apply sizes as the mouse moves, tracked modes draw
// a half-tone line and apply on release.
#include <algorithm>

#include "toolkit/bars/menu_control_bar.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/bars/tool_control_bar.h"
#include "toolkit/docking/control_bar.h"
#include "toolkit/docking/dock_bar.h"
#include "toolkit/docking/dock_bar_util.h"
#include "toolkit/docking/row_layout.h"
#include "toolkit/docking/tracked_area.h"
#include "toolkit/paint/paint_manager.h"

// Lets the user drag a bar's splitter strips and turns the pointer position into a new row
// thickness or in-row extent. Each drag starts in a Begin method, which closes menus, sets a
// tracking flag, takes the capture and runs RunResizingLoop until the matching End method clears
// that flag. `m_nTrackingStartSize` carries the pending result between the steps: a thickness for
// a row drag, a difference for an in-row drag. `m_nTrackingPos` holds the line's screen position.
// These bounds limit the pointer during a row drag and are wide open until PrepareSplitterTracking
// narrows them.
CRect CExtControlBar::g_rcRowTrackingBounds(-32767, -32767, 32767, 32767);

namespace {

// The lock-update flag allows drawing in the frame even while its window updates are locked.
constexpr DWORD kTrackerDcFlags = DCX_WINDOW | DCX_CACHE | DCX_CLIPSIBLINGS | DCX_LOCKWINDOWUPDATE;
constexpr UINT kDockBarRedraw =
    RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW | RDW_NOFRAME;

// Messages that cancel a splitter drag; an in-row drag takes a non-client press instead of a
// non-client release.
bool CancelsResizing(UINT message, bool inRow) {
  // Keyboard messages in this range end the drag, key releases as well as presses.
  if (message >= WM_KEYFIRST && message <= 0x108) return true;
  switch (message) {
    case WM_ACTIVATEAPP: case WM_CANCELMODE: case WM_CONTEXTMENU: case WM_NCRBUTTONDOWN: case WM_NCRBUTTONUP:
    case WM_NCMBUTTONDOWN: case WM_NCMBUTTONUP: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN: case WM_MBUTTONUP:
      return true;
    case WM_NCLBUTTONUP: return !inRow;
    case WM_NCLBUTTONDOWN: return inRow;
    default: return false;
  }
}

// When `low` exceeds `high` the result is `low`: ClampInt(5, 10, 3) gives 10.
int ClampInt(int value, int low, int high) { return std::max(low, std::min(value, high)); }

int Along(const POINT& p, bool horizontal) { return horizontal ? p.x : p.y; }

// A band `thickness` wide centred on `position` (screen), across `span` (screen).
CRect BandAt(int position, int thickness, const CRect& span, bool acrossY) {
  // Integer halving keeps the band at its full thickness: 5 pixels around 100 cover 98..103, and 4
  // cover 98..102.
  const int start = position - thickness / 2;
  return acrossY ? CRect(span.left, start, span.right, start + thickness)
                 : CRect(start, span.top, start + thickness, span.bottom);
}

// Draws a tracking band (screen coordinates) in the frame's window DC.
void DrawBand(CExtControlBar* bar, CFrameWnd* frame, const CRect& band, int kind, bool erase) {
  if (frame == nullptr || frame->m_hWnd == nullptr) return;
  CDC* dc = frame->GetDCEx(nullptr, kTrackerDcFlags);
  if (dc == nullptr) return;
  // A mirrored frame would flip x coordinates, so the DC is set to left-to-right for the drawing,
  // and its former layout is restored before the DC goes back.
  const DWORD layout = dc->SetLayout(0);
  CRect window;
  frame->GetWindowRect(&window);
  CRect rc = band;
  // The DC covers the whole window, frame included, so its origin is the window's top left corner.
  rc.OffsetRect(-window.left, -window.top);
  TrackedAreaRequest request(bar, dc, kind, rc, erase);
  request.Draw();
  if (layout != GDI_ERROR) dc->SetLayout(layout);
  frame->ReleaseDC(dc);
}

}  // namespace

void CExtControlBar::PrepareSplitterTracking(bool acrossRows) {
  // Clears the limits of an earlier drag, which would otherwise still apply when the conditions
  // below are not met.
  if (acrossRows) g_rcRowTrackingBounds.SetRect(-32767, -32767, 32767, 32767);
  CWnd::CancelToolTips();
  CExtToolControlBar::CloseAllButtonMenus();
  CExtPopupMenuWnd::DismissTrackedMenus();
  CFrameWnd* site = m_pDockSite;
  if (acrossRows && site != nullptr && ::IsWindow(site->m_hWnd) && GetParentFrame() == site &&
      m_pDockBar != nullptr) {
    // The cursor stays over this bar and the frame's free area on the side it faces; a nested
    // bar's side is that of the outermost dock bar under the frame.
    CWnd* outer = m_pDockBar;
    while (outer != nullptr && ::GetParent(outer->m_hWnd) != site->m_hWnd) outer = outer->GetParent();
    auto* dock = DYNAMIC_DOWNCAST(CExtDockBar, outer);
    const UINT side = dock != nullptr ? static_cast<UINT>(dock->GetDlgCtrlID()) : 0;
    if (side >= AFX_IDW_DOCKBAR_TOP && side <= AFX_IDW_DOCKBAR_BOTTOM && side != AFX_IDW_DOCKBAR_FLOAT) {
      CRect free;
      // In query mode this computes the area the control bars leave free and moves no window.
      site->RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposQuery, &free);
      site->ClientToScreen(&free);
      CRect client;
      GetClientRect(&client);
      ClientToScreen(&client);
      // Starts from the bar's client area and stretches one edge. For a top-docked bar whose
      // client spans 100..150 vertically, with the free area ending at 600, the pointer may act
      // between 100 and 600.
      g_rcRowTrackingBounds = client;
      switch (side) {
        case AFX_IDW_DOCKBAR_TOP: g_rcRowTrackingBounds.bottom = free.bottom; break;
        case AFX_IDW_DOCKBAR_LEFT: g_rcRowTrackingBounds.right = free.right; break;
        case AFX_IDW_DOCKBAR_RIGHT: g_rcRowTrackingBounds.left = free.left; break;
        case AFX_IDW_DOCKBAR_BOTTOM: g_rcRowTrackingBounds.top = free.top; break;
        default: break;
      }
    }
  }
  // A splitter drag ends the menu bar's keyboard highlight, as a mouse press on it would.
  if (site == nullptr) return;
  for (POSITION at = site->m_listControlBars.GetHeadPosition(); at != nullptr;) {
    auto* bar = static_cast<CObject*>(site->m_listControlBars.GetNext(at));
    if (auto* menuBar = DYNAMIC_DOWNCAST(CExtMenuControlBar, bar)) menuBar->LeaveKeyboardMode(true);
  }
}

// Runs until the tracking bit is cleared or the window is destroyed. The End methods clear the
// bit, so message handlers called from inside the pump can finish the drag too.
void CExtControlBar::RunResizingLoop(BYTE bit, bool inRow) {
  HWND self = m_hWnd;
  // The handle is a local copy and is tested before the member flags, so that a window destroyed
  // by a dispatched message ends the loop.
  auto tracking = [&] { return ::IsWindow(self) && (m_nTrackingFlags & bit) != 0; };
  while (tracking()) {
    ::WaitMessage();
    MSG msg;
    // The message is only peeked at. One that cancels the drag stays in the queue and is handled
    // normally after the loop.
    while (tracking() && ::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      if (CancelsResizing(msg.message, inRow)) {
        if (inRow) EndInRowResizing(true);
        else EndRowResizing(true);
        break;
      }
      // When the pump reports that it cannot go on, the drag is cancelled and the loop left,
      // provided the window still exists.
      if (!extdock::PumpOneMessage()) {
        if (::IsWindow(self)) {
          if (inRow) EndInRowResizing(true);
          else EndRowResizing(true);
        }
        return;
      }
    }
    // Idle work gets one turn after each drained batch of messages, if it is enabled and the drag
    // is still on.
    if (g_bIdleDuringTracking && tracking()) {
      if (CWinThread* thread = AfxGetThread()) thread->OnIdle(0);
    }
  }
}

// ---- across rows ----

void CExtControlBar::BeginRowResizing() {
  // Runs before the permission check, so menus and tips close even when the row turns out not to
  // be resizable.
  PrepareSplitterTracking(true);
  if (!CanResizeRows()) return;
  NotifyTrackingStateFor(TrackingRowResize, true, false);
  // Must be set before the loop starts, since the loop runs only while this bit is on.
  m_nTrackingFlags |= TrackRowResizing;
  CExtMouseCaptureSink::SetCapture(m_hWnd);
  // Starting from the current thickness means that a press and release without movement finds
  // nothing to apply.
  m_nTrackingStartSize = RowThickness();
  if (!IsLiveRowResizing()) {
    POINT cursor{};
    ::GetCursorPos(&cursor);
    m_nTrackingPos = IsDockedVertically() ? cursor.x : cursor.y;
    DrawRowResizingTracker(false);
  }
  // The loop may end because the window was destroyed, so the closing notification depends on the
  // saved handle.
  HWND self = m_hWnd;
  RunResizingLoop(TrackRowResizing, false);
  if (::IsWindow(self)) NotifyTrackingStateFor(TrackingRowResize, false, true);
}

void CExtControlBar::OnRowResizingMouseMove(const POINT& client) {
  CFrameWnd* site = m_pDockSite;
  if (site == nullptr || site->m_hWnd == nullptr) return;
  CRect frame;
  site->GetWindowRect(&frame);
  const int minimumWidth = GetMinimumWidth(), minimumHeight = GetMinimumHeight();
  // Leaves room for one minimum size in the frame: with a frame 1000 wide and a minimum of 40, a
  // row can grow to 960. A frame too small for that stops the step.
  const int maximumWidth = frame.Width() - minimumWidth, maximumHeight = frame.Height() - minimumHeight;
  if (maximumWidth <= 0 || maximumHeight <= 0) return;
  POINT cursor = client;
  ClientToScreen(&cursor);
  cursor.x = ClampInt(cursor.x, g_rcRowTrackingBounds.left, g_rcRowTrackingBounds.right);
  cursor.y = ClampInt(cursor.y, g_rcRowTrackingBounds.top, g_rcRowTrackingBounds.bottom);
  CRect window;
  GetWindowRect(&window);
  const int x = cursor.x - window.left, y = cursor.y - window.top;
  const bool vertical = IsDockedVertically();
  // The pointer is taken to hold the middle of the strip, so half the strip is added to its
  // distance from the bar's fixed edge.
  const int strip = vertical ? m_rcNcRowSplitter.Width() : m_rcNcRowSplitter.Height();
  int thickness = 0;
  switch (GetDockBarCtrlId()) {
    case AFX_IDW_DOCKBAR_LEFT: thickness = strip / 2 + x; break;
    case AFX_IDW_DOCKBAR_RIGHT: thickness = strip / 2 + m_sizeDockedV.cx - x; break;
    // Bottom and right docks grow towards smaller coordinates. With a 4-pixel strip, a docked
    // height of 100 and the pointer 20 above the window, the thickness is 2 + 100 + 20 = 122; a
    // top bar with the pointer at 98 gets 2 + 98 = 100.
    case AFX_IDW_DOCKBAR_BOTTOM: thickness = strip / 2 + m_sizeDockedH.cy - y; break;
    default: thickness = strip / 2 + y; break;
  }
  thickness = vertical ? extrows::ClampRowThickness(thickness, minimumWidth, maximumWidth)
                       : extrows::ClampRowThickness(thickness, minimumHeight, maximumHeight);
  m_nTrackingStartSize = thickness;
  if (thickness == RowThickness()) return;
  if (!IsLiveRowResizing()) {
    // The old line must be erased before `m_nTrackingPos` changes, because erasing finds the line
    // by that value.
    DrawRowResizingTracker(true);
    m_nTrackingPos = vertical ? cursor.x : cursor.y;
    NotifyTrackingStateFor(TrackingRowResize, false, false);
    DrawRowResizingTracker(false);
    return;
  }
  BarArray row;
  GetRowBarsAll(row, true, nullptr, nullptr, nullptr, nullptr);
  // The bars of a row share one thickness, so the new value goes to each of them before the layout
  // runs.
  for (INT_PTR i = 0; i < row.GetSize(); ++i) row[i]->SetRowThickness(thickness);
  site->RecalcLayout(TRUE);
  if (auto* dock = DYNAMIC_DOWNCAST(CExtDockBar, m_pDockBar)) dock->RefreshNestedLayout();
  // Pending paint is flushed at once so that the bars keep up with the pointer.
  CExtPaintManager::FlushPaintMessages(true, true, true);
  NotifyTrackingStateFor(TrackingRowResize, false, false);
}

void CExtControlBar::EndRowResizing(bool cancel) {
  if (!(m_nTrackingFlags & TrackRowResizing)) return;
  // Cleared before the capture is released, because the release notifies the window at once and a
  // nested call must find the drag already over.
  m_nTrackingFlags &= static_cast<BYTE>(~TrackRowResizing);
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  // Live mode has applied the sizes during the drag, so there is no line to erase, and a cancel
  // does not bring the old sizes back.
  if (IsLiveRowResizing()) return;
  DrawRowResizingTracker(true);
  const int thickness = m_nTrackingStartSize;
  if (!cancel && thickness != RowThickness()) {
    BarArray row;
    GetRowBarsAll(row, true, nullptr, nullptr, nullptr, nullptr);
    // Read before the row is changed; the neighbour's share below is computed from the old value.
    const int old = row.GetSize() != 0 ? row[0]->RowThickness() : RowThickness();
    for (INT_PTR i = 0; i < row.GetSize(); ++i) row[i]->SetRowThickness(thickness);
    // The inner neighbour row gives (or takes) what this row took, so both keep their total.
    const UINT side = GetDockBarCtrlId();
    RowBarArray inner;
    GetAdjacentRowBars(side == AFX_IDW_DOCKBAR_TOP || side == AFX_IDW_DOCKBAR_LEFT, inner, nullptr, nullptr, nullptr,
                       nullptr);
    for (INT_PTR i = 0; i < inner.GetSize(); ++i) {
      auto* bar = DYNAMIC_DOWNCAST(CExtControlBar, inner[i]);
      // If this row went from 100 to 130, a neighbour of 80 gets 80 + 100 - 130 = 50. Fixed bars
      // have no adjustable thickness and are skipped.
      if (bar != nullptr && !bar->IsFixedMode()) bar->SetRowThickness(bar->RowThickness() + old - thickness);
    }
    if (CFrameWnd* frame = GetParentFrame()) frame->RecalcLayout(TRUE);
  }
  // Also runs after a cancel, so the dock bar is repainted where the line was drawn.
  if (m_pDockBar != nullptr && ::IsWindow(m_pDockBar->m_hWnd)) m_pDockBar->RedrawWindow(nullptr, nullptr, kDockBarRedraw);
}

void CExtControlBar::DrawRowResizingTracker(bool erase) {
  if (m_pDockBar == nullptr || m_pDockBar->m_hWnd == nullptr) return;
  CRect dock;
  m_pDockBar->GetWindowRect(&dock);
  const bool vertical = IsDockedVertically();
  const int strip = vertical ? m_rcNcRowSplitter.Width() : m_rcNcRowSplitter.Height();
  // The line spans the whole dock bar, not just this bar, because the drag affects the entire row.
  DrawBand(this, GetDockingFrame(), BandAt(m_nTrackingPos, strip, dock, !vertical),
           TrackedAreaRequest::RowSplitterBand, erase);
}

// ---- within a row ----

void CExtControlBar::BeginInRowResizing() {
  PrepareSplitterTracking(false);
  if (!CanResizeInRow()) return;
  NotifyTrackingStateFor(TrackingInRowResize, true, false);
  m_nTrackingFlags |= TrackInRowResizing;
  CExtMouseCaptureSink::SetCapture(m_hWnd);
  // Here the field holds a difference, so zero means that no size change has been recorded yet.
  m_nTrackingStartSize = 0;
  if (!IsLiveInRowResizing()) {
    POINT cursor{};
    ::GetCursorPos(&cursor);
    m_nTrackingPos = Along(cursor, !IsDockedVertically());
    DrawInRowResizingTracker(false);
  }
  HWND self = m_hWnd;
  RunResizingLoop(TrackInRowResizing, true);
  if (::IsWindow(self)) NotifyTrackingStateFor(TrackingInRowResize, false, true);
}

void CExtControlBar::OnInRowResizingMouseMove(const POINT& client) {
  POINT cursor = client;
  ClientToScreen(&cursor);
  CRect window;
  GetWindowRect(&window);
  const bool horizontal = !IsDockedVertically();
  const int along = horizontal ? cursor.x - window.left : cursor.y - window.top;
  const bool leading = (m_nStateBits & StateLeadingResize) != 0;
  const CRect strip = leading ? m_rcNcLeadingSplitter : m_rcNcTrailingSplitter;
  const int half = (horizontal ? strip.Width() : strip.Height()) / 2;
  const int minimum = horizontal ? GetMinimumWidth() : GetMinimumHeight();
  // With an extent of 200 and a 4-pixel strip, a trailing drag to 148 gives 2 + 148 = 150, and a
  // leading drag to 30 gives 2 - 30 + 200 = 172. Neither goes below the bar's minimum.
  const int extent = std::max(leading ? half - along + RowExtent() : half + along, minimum);
  // A positive value shrinks this bar: 200 - 150 = 50. In live mode the extent changes with each
  // step, so this is the latest step; in tracked mode the extent stays until release, so it is the
  // whole movement.
  const int delta = RowExtent() - extent;
  if (delta == 0) return;
  m_nTrackingStartSize = delta;
  if (IsLiveInRowResizing()) {
    ApplyInRowDelta(delta);
    if (m_pDockSite != nullptr) m_pDockSite->RecalcLayout(TRUE);
    NotifyTrackingStateFor(TrackingInRowResize, false, false);
    if (auto* dock = DYNAMIC_DOWNCAST(CExtDockBar, m_pDockBar)) dock->RefreshNestedLayout();
    return;
  }
  // The line stays where both bars keep their minimum (fixed bars their window extent).
  if (m_pDockBar == nullptr) return;
  CRect dock;
  m_pDockBar->GetWindowRect(&dock);
  RowBarArray row;
  INT_PTR self = -1;
  GetRowBars(row, nullptr, &self, nullptr, nullptr);
  auto extentOf = [&](CControlBar* bar) {
    auto* own = DYNAMIC_DOWNCAST(CExtControlBar, bar);
    if (own != nullptr && !own->IsFixedMode()) return horizontal ? own->GetMinimumWidth() : own->GetMinimumHeight();
    CRect rc;
    bar->GetWindowRect(&rc);
    return horizontal ? rc.Width() : rc.Height();
  };
  const int windowStart = horizontal ? window.left : window.top;
  const int windowEnd = horizontal ? window.right : window.bottom;
  int low = 0, high = 0;
  if (!leading) {
    low = windowStart + minimum;
    // The far limit leaves room for the bars that follow: with the dock bar ending at 1000 and
    // followers needing 50 and 30, the line stops at 920.
    high = horizontal ? dock.right : dock.bottom;
    for (INT_PTR i = self + 1; i < row.GetSize(); ++i) high -= extentOf(row[i]);
  } else {
    low = horizontal ? dock.left : dock.top;
    for (INT_PTR i = 0; i <= self && i < row.GetSize(); ++i) low += extentOf(row[i]);
    high = windowEnd - minimum;
  }
  DrawInRowResizingTracker(true);
  // If the row is too crowded and `high` falls below `low`, the range collapses to `low` and the
  // line stays there.
  m_nTrackingPos = ClampInt(Along(cursor, horizontal), low, std::max(low, high));
  NotifyTrackingStateFor(TrackingInRowResize, false, false);
  DrawInRowResizingTracker(false);
}

void CExtControlBar::ApplyInRowDelta(int delta) {
  const bool horizontal = !IsDockedVertically();
  extrows::RowEntry self{true, true, RowExtent(), horizontal ? GetMinimumWidth() : GetMinimumHeight(), 0};
  CExtControlBar* partner = InRowPartner((m_nStateBits & StateLeadingResize) != 0);
  // Without a partner no other bar can take up the difference, so only this extent changes, held
  // at its minimum.
  if (partner == nullptr) {
    SetRowExtent(std::max(self.extent - delta, self.minimum));
    return;
  }
  extrows::RowEntry other{true, true, partner->RowExtent(),
                          horizontal ? partner->GetMinimumWidth() : partner->GetMinimumHeight(), 0};
  // The helper works on plain copies of both extents and minimums, so its results have to be
  // written back to the two bars.
  extrows::ApplyInRowDelta(self, other, delta);
  SetRowExtent(self.extent);
  partner->SetRowExtent(other.extent);
}

void CExtControlBar::EndInRowResizing(bool cancel) {
  if (!(m_nTrackingFlags & TrackInRowResizing)) return;
  m_nTrackingFlags &= static_cast<BYTE>(~TrackInRowResizing);
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  if (IsLiveInRowResizing()) return;
  DrawInRowResizingTracker(true);
  // Zero is what BeginInRowResizing stored, so a press released before any size change leaves the
  // row alone.
  if (cancel || m_nTrackingStartSize == 0) return;
  ApplyInRowDelta(m_nTrackingStartSize);
  if (CFrameWnd* frame = GetParentFrame()) frame->RecalcLayout(TRUE);
}

void CExtControlBar::DrawInRowResizingTracker(bool erase) {
  if (m_hWnd == nullptr) return;
  CRect window;
  GetWindowRect(&window);
  const bool horizontal = !IsDockedVertically();
  // The leading bit chooses the strip here exactly as in the mouse handler, so the line has the
  // thickness of the strip being dragged.
  const CRect strip = (m_nStateBits & StateLeadingResize) ? m_rcNcLeadingSplitter : m_rcNcTrailingSplitter;
  const int thickness = horizontal ? strip.Width() : strip.Height();
  DrawBand(this, GetDockingFrame(), BandAt(m_nTrackingPos, thickness, window, !horizontal),
           TrackedAreaRequest::InRowSplitterBand, erase);
}
