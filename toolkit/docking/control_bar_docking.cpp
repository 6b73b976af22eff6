// The control bar's docking operations by API: floating at a screen point, docking at a frame
// edge or into a dock circle, docking beside another bar; and the OLE-container marks that are
// refreshed after every move.
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/docking/control_bar.h"
#include "toolkit/docking/dock_bar.h"
#include "toolkit/docking/dock_bar_util.h"

namespace {

// False for null, so callers can pass the result of GetParentFrame or FromHandlePermanent without
// checking it first.
bool IsToolkitFloatingFrame(CWnd* window) {
  return window != nullptr && window->IsKindOf(RUNTIME_CLASS(CExtMiniDockFrameWnd));
}

// The outermost container that holds the bar's dock bar, or null.
CExtControlBar* OutermostContainerOf(CDockBar* dock) {
  CExtControlBar* outermost = nullptr;
  CWnd* parent = dock != nullptr && dock->m_hWnd != nullptr ? dock->GetParent() : nullptr;
  // Climbs two levels per turn, from a container to the dock bar around it and on to that dock
  // bar's parent. With container A inside container B inside the frame, the first turn records A,
  // the second records B, and the frame ends the loop because it is not a container.
  while (parent != nullptr && parent->IsKindOf(RUNTIME_CLASS(CExtDynControlBar))) {
    outermost = static_cast<CExtControlBar*>(parent);
    CWnd* above = parent->GetParent();
    if (above == nullptr || !above->IsKindOf(RUNTIME_CLASS(CDockBar))) break;
    parent = above->GetParent();
  }
  return outermost;
}

}  // namespace

// Floats the bar with its top left corner at screen point x, y. A bar already alone in a floating
// frame only has that frame moved. Otherwise the bar goes into a new floating frame, and then the
// places it left are collapsed and laid out again. Without a window or a dock site nothing
// happens.
void CExtControlBar::FloatAt(int x, int y, DWORD style) {
  // The destructor clears the global on the early returns too, so it names this bar only while the
  // call runs.
  struct FloatingNow {
    explicit FloatingNow(CExtControlBar* bar) { g_pBarFloatingNow = bar; }
    ~FloatingNow() { g_pBarFloatingNow = nullptr; }
  } floatingNow(this);
  CFrameWnd* site = m_pDockSite;
  if (m_hWnd == nullptr || site == nullptr) return;

  CExtControlBar* outermost = OutermostContainerOf(m_pDockBar);
  // The handle is kept beside the pointer because collapsing the old dock may destroy the
  // container. Near the end the pointer is used only if the handle is still a window and still
  // maps to the same object.
  const HWND outermostWnd = outermost != nullptr ? outermost->m_hWnd : nullptr;

  // Alone in its floating frame: the frame only moves.
  if (m_pDockBar != nullptr && m_pDockBar->m_bFloating && m_pDockBar->GetDockedCount() == 1) {
    // Without a parent frame the code falls through to the full path below.
    if (CFrameWnd* frame = m_pDockBar->GetParentFrame()) {
      CRect window;
      GetWindowRect(&window);
      // The size comes from the bar and the corner from the arguments: a bar 200 wide and 100 high
      // sent to 50, 60 gives 50, 60, 250, 160.
      RECT wanted{x, y, x + window.Width(), y + window.Height()};
      frame->SendMessage(CExtPopupMenuWnd::g_nMsgCustomFloatPos, reinterpret_cast<WPARAM>(frame->m_hWnd),
                         reinterpret_cast<LPARAM>(&wanted));
      frame->SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      m_ptFloatPos = POINT{x, y};
      return;
    }
  }

  // Read from the bar's own style bit before it changes parent; the new frame is shown only if the
  // bar was.
  const bool visible = (GetStyle() & WS_VISIBLE) != 0;
  if (m_dwStyle & CBRS_SIZE_DYNAMIC) {
    style |= CBRS_SIZE_DYNAMIC;
    // A dynamic bar floats top-aligned.
    if (style & CBRS_ORIENT_VERT) style = (style & ~(CBRS_ALIGN_ANY | CBRS_SIZE_DYNAMIC)) | CBRS_SIZE_DYNAMIC | CBRS_ALIGN_TOP;
  }
  // The old dock bar and frame have to be noted now, because after docking the bar's members lead
  // to the new frame. The handles serve later to tell whether those windows still exist.
  CDockBar* oldDock = m_pDockBar;
  auto* oldExt = DYNAMIC_DOWNCAST(CExtDockBar, oldDock);
  const bool fromToolkitDock = oldExt != nullptr && !oldExt->m_bFloating;
  const HWND oldDockWnd = oldDock != nullptr ? oldDock->m_hWnd : nullptr;
  CFrameWnd* oldFrame = GetParentFrame();
  const HWND oldFrameWnd = oldFrame != nullptr ? oldFrame->m_hWnd : nullptr;

  CMiniDockFrameWnd* frame = CreateFloatingFrame(style);
  frame->SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (frame->GetOwner() == nullptr) frame->SetOwner(site);
  extdock::WithSyncGuard(this, [&] {
    CDockBar& floating = frame->m_wndDockBar;
    if (auto* floatingExt = DYNAMIC_DOWNCAST(CExtDockBar, &floating)) {
      floatingExt->DockControlBarEx(this, nullptr, false, true);
    } else {
      floating.DockControlBar(this);
      // The framework's floating dock bar leaves the bar's id in its old place; a resizable bar
      // keeps none, or a container it leaves would stay with one bar beside that placeholder.
      if (!UsesFixedDragging() && oldExt != nullptr && ::IsWindow(oldDockWnd))
        oldExt->RemovePlaceHolderEx(this, false, nullptr);
    }
  });
  frame->RecalcLayout(TRUE);
  if (visible) {
    frame->ShowWindow(SW_SHOWNA);
    frame->UpdateWindow();
  }
  m_ptFloatPos = POINT{x, y};

  if (fromToolkitDock && ::IsWindow(oldDockWnd)) {
    // The old floating frame (if any) does not repaint while its containers collapse.
    CFrameWnd* oldFloating = oldExt->GetParentFrame();
    const HWND oldFloatingWnd = IsToolkitFloatingFrame(oldFloating) ? oldFloating->m_hWnd : nullptr;
    if (oldFloatingWnd != nullptr) ::SendMessageW(oldFloatingWnd, WM_SETREDRAW, FALSE, 0);
    oldExt->CompactNestedContainers();
    // Collapsing may have destroyed the old frame, and a handle can be reused, so redrawing is
    // switched back on only if the handle still maps to the same object. The old pointer is
    // compared here, not followed.
    if (oldFloatingWnd != nullptr && ::IsWindow(oldFloatingWnd) &&
        CWnd::FromHandlePermanent(oldFloatingWnd) == oldFloating)
      ::SendMessageW(oldFloatingWnd, WM_SETREDRAW, TRUE, 0);
  }
  // The dock site is left out because it gets its own layout below, once placeholders and empty
  // circles are gone.
  if (oldFrameWnd != nullptr && oldFrameWnd != site->m_hWnd && ::IsWindow(oldFrameWnd)) {
    CWnd* old = CWnd::FromHandlePermanent(oldFrameWnd);
    if (IsToolkitFloatingFrame(old)) static_cast<CFrameWnd*>(old)->RecalcLayout(TRUE);
    else extdock::DelayFrameLayout(DYNAMIC_DOWNCAST(CFrameWnd, old));
  }
  if (!UsesFixedDragging()) CExtDockBar::RemovePlaceHolderInFrame(site, this, nullptr);
  CExtDockBar::RemoveEmptyCircles(site);
  site->RecalcLayout(TRUE);
  FitChildToClient(-1, -1, true);
  if (outermostWnd != nullptr && ::IsWindow(outermostWnd) && CWnd::FromHandlePermanent(outermostWnd) == outermost)
    outermost->FitChildToClient(-1, -1, true);
  MarkOleControlContainers(site);
}

bool CExtControlBar::DockToFrameEdge(UINT side, bool innermost, CFrameWnd* frame, bool recalc) {
  if (frame == nullptr) frame = m_pDockSite;
  // A zero alignment rejects ids that do not stand for a side.
  if (frame == nullptr || m_hWnd == nullptr || extdock::AlignmentOfSide(side) == 0) return false;
  if (CFrameWnd* floating = GetParentFrame(); IsToolkitFloatingFrame(floating)) floating->ShowWindow(SW_HIDE);
  // A circle of its own right inside the outer dock bars, unless circle 1 is empty anyway.
  CExtDockBar::InsertCircle(frame, 1);
  const int circle = innermost ? CExtDockBar::AppendInnerCircle(frame) : 1;
  if (circle < 0) return false;
  return DockIntoFrameCircle(side, circle, frame, recalc);
}

// Circle 0 is the dock bar the frame itself returns for the side; higher numbers are looked up
// from that one. With recalc false the layout is left to the caller, but the OLE marks are still
// refreshed.
bool CExtControlBar::DockIntoFrameCircle(UINT side, int circle, CFrameWnd* frame, bool recalc) {
  if (frame == nullptr) frame = m_pDockSite;
  if (frame == nullptr || m_hWnd == nullptr || circle < 0) return false;
  if (recalc) CExtDockBar::RemoveEmptyCircles(frame);
  auto* dock = DYNAMIC_DOWNCAST(CExtDockBar, frame->GetControlBar(side));
  if (dock != nullptr && circle != 0) dock = dock->GetCircleDockBar(circle);
  // A frame without the toolkit's dock bars has nowhere to put the bar.
  if (dock == nullptr) return false;
  dock->DockBarAsEdgeRow(this, true, true);
  if (recalc) frame->RecalcLayout(TRUE);
  MarkOleControlContainers(frame);
  return true;
}

// Docks this bar at the given side of the target, passing percent on to DockBesideBar. The last
// argument is ignored.
bool CExtControlBar::DockNextToBar(int percent, CExtControlBar* target, UINT side, bool) {
  if (target == nullptr || target == this || m_hWnd == nullptr || target->m_hWnd == nullptr) return false;
  CFrameWnd* parentFrame = GetParentFrame();
  if (IsToolkitFloatingFrame(parentFrame) && GetDraggedBar() == this && GetDockMarkerStyle() > 0)
    parentFrame->ShowWindow(SW_HIDE);
  // Stays null when the old frame is the target's dock site, since that frame is laid out below
  // anyway.
  const HWND oldFrameWnd =
      m_pDockSite != nullptr && parentFrame != nullptr && parentFrame != target->m_pDockSite ? parentFrame->m_hWnd : nullptr;
  const HWND targetWnd = target->m_hWnd;
  target->DelayShow(TRUE);
  DelayShow(TRUE);
  SetSizeLocked(false);
  target->DockBesideBar(this, side, percent);
  SetSizeLocked(false);
  if (CFrameWnd* targetFrame = target->GetParentFrame()) targetFrame->RecalcLayout(TRUE);
  // The old frame may be gone once its bar has left, so it is looked up again by handle.
  if (oldFrameWnd != nullptr && ::IsWindow(oldFrameWnd))
    if (auto* old = DYNAMIC_DOWNCAST(CFrameWnd, CWnd::FromHandlePermanent(oldFrameWnd))) old->RecalcLayout(TRUE);
  if (::IsWindow(targetWnd)) {
    if (target->m_pDockSite != nullptr) target->m_pDockSite->RecalcLayout(TRUE);
    CExtControlBar* container = nullptr;
    // In a floating frame the container is the first child of the frame's dock bar; elsewhere it
    // is the parent of the target's dock bar. A dock bar sitting directly in the frame gives null,
    // and nothing is fitted.
    if (auto* floating = DYNAMIC_DOWNCAST(CMiniDockFrameWnd, target->GetParentFrame())) {
      const HWND first = ::GetWindow(floating->m_wndDockBar.m_hWnd, GW_CHILD);
      if (first != nullptr) container = DYNAMIC_DOWNCAST(CExtControlBar, CWnd::FromHandlePermanent(first));
    } else if (auto* dock = DYNAMIC_DOWNCAST(CExtDockBar, target->GetParent())) {
      container = DYNAMIC_DOWNCAST(CExtControlBar, dock->GetParent());
    }
    if (container != nullptr) container->FitChildToClient(-1, -1, true);
  }
  MarkOleControlContainers(m_pDockSite);
  return true;
}

// Returns whether the window is an OLE control or holds one, working from the children up. For a
// control in a docked bar, the bar, its dock bar and the frame are all marked.
bool CExtControlBar::MarkOleControlContainers(CWnd* window) {
  if (window == nullptr || window->m_hWnd == nullptr || !::IsWindow(window->m_hWnd)) return false;
  // A control answers for itself and marks its parent as its container.
  if (window->IsKindOf(RUNTIME_CLASS(COleControl))) return true;
  bool hosts = false;
  for (HWND child = ::GetWindow(window->m_hWnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
    CWnd* permanent = CWnd::FromHandlePermanent(child);
    if (permanent != nullptr && MarkOleControlContainers(permanent)) hosts = true;
  }
  // The flag is cleared as well as set, so a window that lost its last control to a move does not
  // keep a stale mark.
  if (hosts) window->m_nFlags |= CWnd::WF_OLECTLCONTAINER;
  else window->m_nFlags &= ~CWnd::WF_OLECTLCONTAINER;
  auto* frame = DYNAMIC_DOWNCAST(CFrameWnd, window);
  // Stopping at floating frames also keeps the walk over the bar list from starting again inside
  // them.
  if (frame == nullptr || IsToolkitFloatingFrame(frame)) return hosts;
  // The floating frames of the frame's bars live outside its window tree: each once.
  CArray<HWND, HWND> visited;
  for (POSITION at = frame->m_listControlBars.GetHeadPosition(); at != nullptr;) {
    auto* bar = static_cast<CControlBar*>(frame->m_listControlBars.GetNext(at));
    if (bar->m_hWnd == nullptr || bar->m_pDockSite == nullptr || bar->IsDockBar()) continue;
    CFrameWnd* floating = bar->GetParentFrame();
    if (!IsToolkitFloatingFrame(floating) || floating == frame) continue;
    bool seen = false;
    // Several bars can share one floating frame: three bars in it lead to one visit.
    for (INT_PTR k = 0; k < visited.GetSize() && !seen; ++k) seen = visited[k] == floating->m_hWnd;
    if (seen) continue;
    visited.Add(floating->m_hWnd);
    // The result is not added to hosts: a control in a floating frame marks that frame, not the
    // main one.
    MarkOleControlContainers(floating);
  }
  return hosts;
}
