// The two marker sets of a drag: the outer set around the frame's central area, the inner set
// around the bar or view under the cursor; showing, hiding, highlighting and discarding them.
#include <vector>

#include "toolkit/docking/control_bar.h"
#include "toolkit/docking/dock_bar.h"
#include "toolkit/docking/dock_bar_util.h"
#include "toolkit/docking/dock_marker_wnd.h"
#include "toolkit/docking/mini_dock_frame.h"
#include "toolkit/paint/paint_manager.h"

namespace {

// The handles are collected before anything is done with them, topmost child first. A hit test
// therefore meets a covering window before the one it covers, and messages sent to the children
// cannot upset the walk.
std::vector<HWND> ChildrenInZOrder(HWND parent) {
  std::vector<HWND> children;
  for (HWND child = ::GetWindow(parent, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
    children.push_back(child);
  return children;
}

// Both are in screen coordinates. PtInRect leaves out the right and bottom edges, so a window from
// 0 to 100 does not contain x = 100. A window whose rectangle cannot be read counts as not hit.
bool Contains(HWND window, POINT pt) {
  RECT rc{};
  return ::GetWindowRect(window, &rc) && ::PtInRect(&rc, pt);
}

// Null gives false, so the result of a failed cast can be passed straight in.
bool IsResizableBar(CExtControlBar* bar) { return bar != nullptr && !bar->IsFixedMode() && !bar->UsesFixedDragging(); }

CExtPaintManager* ManagerOr(CExtPaintManager* manager) {
  return manager != nullptr ? manager : g_PaintManagerHolder.CurrentManager();
}

// An override of 0 or more wins over the manager; a negative one leaves the choice to it, and
// without a manager the style is 0.
int MarkerStyle(CExtPaintManager* manager) {
  if (CExtControlBar::g_nDockMarkerStyleOverride >= 0) return CExtControlBar::g_nDockMarkerStyleOverride;
  return manager != nullptr ? manager->GetDockMarkerStyleCode() : 0;
}

// Whether the marker is still one of the set (a marker destroyed on the way leaves it).
bool StillIn(const CObArray& set, CObject* marker) {
  // Only pointers are compared and the marker is not dereferenced, so a marker that is already
  // deleted may be asked about.
  for (INT_PTR i = 0; i < set.GetSize(); ++i)
    if (set[i] == marker) return true;
  return false;
}

}  // namespace

// A floating resizable bar of another floating frame under the cursor.
HWND CExtDynDockMarkerWnd::FloatingCandidate(CFrameWnd* frame, CExtControlBar* dragged, POINT pt) {
  CFrameWnd* draggedFrame = dragged->GetParentFrame();
  for (POSITION pos = frame->m_listControlBars.GetHeadPosition(); pos != nullptr;) {
    auto* any = static_cast<CControlBar*>(frame->m_listControlBars.GetNext(pos));
    auto* bar = dynamic_cast<CExtControlBar*>(any);
    if (bar == nullptr || bar == dragged || bar->GetSafeHwnd() == nullptr || !IsResizableBar(bar) ||
        !bar->IsWindowVisible())
      continue;
    CFrameWnd* barFrame = bar->GetParentFrame();
    // Bars docked in the main frame are left to DockedCandidate, and those sharing the dragged
    // bar's own frame are no targets here.
    if (barFrame == nullptr || barFrame == frame || barFrame == draggedFrame ||
        !barFrame->IsKindOf(RUNTIME_CLASS(CExtMiniDockFrameWnd)) || !barFrame->IsWindowVisible())
      continue;
    if (!Contains(barFrame->GetSafeHwnd(), pt) || !Contains(bar->GetSafeHwnd(), pt)) continue;
    // A container is searched for the bar inside it under the cursor; if none qualifies, the
    // container itself becomes the candidate. DockedCandidate returns null in that case.
    if (bar->IsKindOf(RUNTIME_CLASS(CExtDynControlBar)))
      if (HWND inner = FindInnermostBarWindowAt(bar, pt.x, pt.y)) return inner;
    return bar->GetSafeHwnd();
  }
  return nullptr;
}

// The bar or view docked under the cursor.
HWND CExtDynDockMarkerWnd::DockedCandidate(CFrameWnd* frame, POINT pt) {
  // The topmost visible child under the cursor decides: once one passes the first test, each
  // branch returns, so a window it covers is not considered.
  for (HWND child : ChildrenInZOrder(frame->GetSafeHwnd())) {
    if (!::IsWindowVisible(child) || !Contains(child, pt)) continue;
    if (::GetDlgCtrlID(child) == AFX_IDW_PANE_FIRST) return child;
    CWnd* wnd = CWnd::FromHandlePermanent(child);
    if (wnd == nullptr) return nullptr;
    // The current target is kept without further tests, so the caller sees no change and leaves
    // its markers alone.
    if (child == g_hWndDockMarkerTarget) return child;
    auto* dockBar = dynamic_cast<CExtDockBar*>(wnd);
    // Only dock bars with a nonzero circle are searched; over any other child there is no target.
    if (dockBar == nullptr || dockBar->m_nDockCircle == 0) return nullptr;
    for (HWND inner : ChildrenInZOrder(child)) {
      if (!::IsWindowVisible(inner) || !Contains(inner, pt)) continue;
      if (inner == g_hWndDockMarkerTarget) return inner;
      CWnd* innerWnd = CWnd::FromHandlePermanent(inner);
      if (innerWnd == nullptr) return nullptr;
      if (innerWnd->IsKindOf(RUNTIME_CLASS(CExtDynControlBar)))
        return FindInnermostBarWindowAt(innerWnd, pt.x, pt.y);
      if (innerWnd->IsKindOf(RUNTIME_CLASS(CExtControlBar))) return inner;
      return nullptr;
    }
    return nullptr;
  }
  return nullptr;
}

// Replays the frame's layout as a query: the children take their space from the rectangle through
// WM_SIZEPARENT, but with no deferred position handle in the zeroed structure control bars do not
// move. In an 800 by 600 client area, a bar taking 30 pixels at the top leaves (0, 30) to (800,
// 600), which is then converted to screen coordinates.
CRect CExtDynDockMarkerWnd::CentralDockArea(CFrameWnd* frame) {
  CRect central;
  if (frame == nullptr || frame->GetSafeHwnd() == nullptr) return central;
  AFX_SIZEPARENTPARAMS layout{};
  layout.bStretch = TRUE;
  ::GetClientRect(frame->GetSafeHwnd(), &layout.rect);
  for (HWND child : ChildrenInZOrder(frame->GetSafeHwnd())) {
    if (::GetDlgCtrlID(child) == AFX_IDW_PANE_FIRST) continue;
    CWnd* wnd = CWnd::FromHandlePermanent(child);
    // The walk ends at the first dock bar with a nonzero circle, so the space of that bar and of
    // the children after it in z-order stays in the central area.
    if (auto* dockBar = dynamic_cast<CExtDockBar*>(wnd); dockBar != nullptr && dockBar->m_nDockCircle != 0) break;
    if (wnd != nullptr) {
      CExtControlBar::QUERY_REPOSITION_CALC_EFFECT_DATA data(CWnd::reposQuery, frame, 0, 0xFFFF,
                                                             AFX_IDW_PANE_FIRST, nullptr, nullptr, true);
      ::SendMessageW(child, CExtControlBar::g_nMsgQueryRepositionCalcEffect, reinterpret_cast<WPARAM>(&data), 0);
      // The query is sent synchronously, so the child can mark the local record before it is read
      // here. A child that opts out takes no space.
      if (data.IsSkippedInQuery()) continue;
    }
    ::SendMessageW(child, WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
  }
  central = layout.rect;
  frame->ClientToScreen(&central);
  return central;
}

void CExtDynDockMarkerWnd::ShowOuterDockMarkers(CFrameWnd* frame, bool show, CExtPaintManager* manager) {
  manager = ManagerOr(manager);
  if (frame == nullptr || manager == nullptr) return;
  const CRect central = CentralDockArea(frame);
  manager->BuildDockMarkerSet(nullptr, 5, central, &g_arrDockMarkers[0], MarkerStyle(manager), nullptr);
  ShowDockMarkerSet(g_arrDockMarkers[0], show, false);
}

void CExtDynDockMarkerWnd::ChooseInnerDockMarkers(CFrameWnd* frame, bool show, CExtPaintManager* manager) {
  manager = ManagerOr(manager);
  POINT pt{};
  const bool havePoint = ::GetCursorPos(&pt) != FALSE;
  CExtControlBar* dragged = CExtControlBar::GetDraggedBar();
  if (dragged == nullptr) return;
  HWND candidate = nullptr;
  if (havePoint) {
    // The cursor over a marker keeps both sets as they are.
    if (CExtDynDockMarkerWnd::AtPoint(pt) != nullptr) return;
    if (frame != nullptr && frame->GetSafeHwnd() != nullptr) {
      // Floating bars are asked first because their frames can lie over the docked ones.
      candidate = FloatingCandidate(frame, dragged, pt);
      if (candidate == nullptr) candidate = DockedCandidate(frame, pt);
    }
  }
  // A destroyed target is forgotten before the comparison, so its old handle cannot pass for the
  // new candidate.
  if (g_hWndDockMarkerTarget != nullptr && !::IsWindow(g_hWndDockMarkerTarget)) g_hWndDockMarkerTarget = nullptr;
  // While the cursor stays over the same target, its markers stay up and are not rebuilt. With no
  // target before or now, leftover inner markers are still cleared.
  if (candidate == g_hWndDockMarkerTarget) {
    if (candidate == nullptr) HideMarkers(g_arrDockMarkers[1], true);
    return;
  }
  HideMarkers(g_arrDockMarkers[1], true);
  // Views and bars that are not resizable skip this test. Otherwise both bars must agree under the
  // same pair of checks: one bar accepting by the first check and the other by the second is not
  // enough.
  if (auto* bar = dynamic_cast<CExtControlBar*>(CWnd::FromHandlePermanent(candidate)); IsResizableBar(bar)) {
    const bool accepted = (dragged->AcceptsDockingWith(bar) && bar->AcceptsDockingWith(dragged)) ||
                          (dragged->CanDockWith(bar) && bar->CanDockWith(dragged));
    if (!accepted) {
      // With the target cleared, the next call over this bar asks again.
      g_hWndDockMarkerTarget = nullptr;
      return;
    }
  }
  g_hWndDockMarkerTarget = candidate;
  if (candidate == nullptr || manager == nullptr) return;
  RECT rc{};
  ::GetWindowRect(candidate, &rc);
  manager->BuildDockMarkerSet(candidate, 6, rc, &g_arrDockMarkers[1], MarkerStyle(manager), nullptr);
  ShowDockMarkerSet(g_arrDockMarkers[1], show, true);
}

// Searches the nested dock bar depth first and returns a bar that is not itself a container, or
// null; the container passed in is not returned.
HWND CExtDynDockMarkerWnd::FindInnermostBarWindowAt(CWnd* container, int x, int y) {
  auto* bar = dynamic_cast<CControlBar*>(container);
  CExtDockBar* inner = bar != nullptr ? extdock::NestedDockBarOf(bar, false) : nullptr;
  if (inner == nullptr) return nullptr;
  const POINT pt{x, y};
  for (INT_PTR i = 0; i < inner->m_arrBars.GetSize(); ++i) {
    CExtControlBar* docked = extdock::ToolkitBar(inner->m_arrBars[i]);
    if (docked == nullptr || docked->GetSafeHwnd() == nullptr || !docked->IsWindowVisible() ||
        !IsResizableBar(docked) || !Contains(docked->GetSafeHwnd(), pt))
      continue;
    if (!docked->IsKindOf(RUNTIME_CLASS(CExtDynControlBar))) return docked->GetSafeHwnd();
    // A deeper container without a match does not end the search; the remaining entries are still
    // tried.
    if (HWND found = FindInnermostBarWindowAt(docked, x, y)) return found;
  }
  return nullptr;
}

void CExtDynDockMarkerWnd::ShowAllDockMarkers(bool show) {
  ShowDockMarkerSet(g_arrDockMarkers[0], show, false);
  ShowDockMarkerSet(g_arrDockMarkers[1], show, true);
}

void CExtDynDockMarkerWnd::ShowDockMarkerSet(CObArray& markers, bool show, bool fade) {
  CObArray copy;
  copy.Append(markers);
  for (INT_PTR i = 0; i < copy.GetSize(); ++i) {
    // The loop runs over a copy because markers can be destroyed while others are shown or hidden.
    // Membership in the live set must be checked before the pointer is used.
    if (!StillIn(markers, copy[i])) continue;
    auto* marker = static_cast<CExtDynDockMarkerWnd*>(copy[i]);
    if (marker->GetSafeHwnd() == nullptr) continue;
    // A marker already in the wanted state is left alone, so repeated calls do not start its fade
    // again.
    if ((marker->IsWindowVisible() != FALSE) != show) marker->ShowMarker(show, fade);
  }
  CExtPaintManager::FlushPaintMessages(true, true, true);
}

void CExtDynDockMarkerWnd::HideMarkers(CObArray& markers, bool fade) {
  ShowDockMarkerSet(markers, false, fade);
  CObArray copy;
  copy.Append(markers);
  // The set is emptied before the markers are destroyed, so code running meanwhile cannot find a
  // dying marker in it. From here the local copy holds the only pointers this method works from.
  markers.RemoveAll();
  for (INT_PTR i = 0; i < copy.GetSize(); ++i) {
    auto* marker = static_cast<CExtDynDockMarkerWnd*>(copy[i]);
    if (marker->GetSafeHwnd() == nullptr) {
      // Without a window there is no window destruction to delete the object, so it is deleted
      // directly.
      delete marker;
    } else if (marker->m_nFlags & kFadeRunning) {
      // Destroying the window now would cut the fade short, so the marker is only flagged.
      marker->m_nFlags |= kDestroyAfterFade;
    } else {
      marker->DestroyWindow();  // deletes the object
    }
  }
}

void CExtDynDockMarkerWnd::DiscardAllDockMarkers() {
  HideMarkers(g_arrDockMarkers[0], false);
  HideMarkers(g_arrDockMarkers[1], false);
  if (g_pDockMarkerOwnerWnd != nullptr) {
    // Markers still fading out go with their owner.
    if (g_pDockMarkerOwnerWnd->GetSafeHwnd() != nullptr) g_pDockMarkerOwnerWnd->DestroyWindow();
    // Destroying the owner's window also destroys the windows it owns; its object is deleted
    // separately here.
    delete g_pDockMarkerOwnerWnd;
    g_pDockMarkerOwnerWnd = nullptr;
  }
  // If the old target stayed, ChooseInnerDockMarkers would find it unchanged in the next drag and
  // return without building markers.
  g_hWndDockMarkerTarget = nullptr;
}

void CExtDynDockMarkerWnd::UnhighlightDockMarkers(CExtDynDockMarkerWnd* except, bool flush) {
  for (CObArray& set : g_arrDockMarkers) {
    // As in ShowDockMarkerSet, a copy is walked and each marker is looked up in the live set
    // before use. A null exception clears the highlight of all markers.
    CObArray copy;
    copy.Append(set);
    for (INT_PTR i = 0; i < copy.GetSize(); ++i)
      if (copy[i] != except && StillIn(set, copy[i])) static_cast<CExtDynDockMarkerWnd*>(copy[i])->SetHighlight(false);
  }
  if (flush) CExtPaintManager::FlushPaintMessages(true, true, true);
}

void CExtDynDockMarkerWnd::UnhighlightAllDockMarkers(bool flush) { UnhighlightDockMarkers(nullptr, flush); }

// Returns the first marker whose side and set match; a null target matches markers of any target.
// The result is null if none fits or the set is empty.
CExtDynDockMarkerWnd* CExtDynDockMarkerWnd::FindDockMarker(HWND target, int position, bool outerSet) {
  CObArray& set = outerSet ? g_arrDockMarkers[0] : g_arrDockMarkers[1];
  for (INT_PTR i = 0; i < set.GetSize(); ++i) {
    auto* marker = static_cast<CExtDynDockMarkerWnd*>(set[i]);
    if (marker->m_nPosition == position && marker->m_bOuterSet == outerSet &&
        (target == nullptr || marker->m_hWndTarget == target))
      return marker;
  }
  return nullptr;
}
