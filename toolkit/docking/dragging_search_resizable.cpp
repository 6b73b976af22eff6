// The drag target search of resizable bars: for a cursor point it picks beside which bar, into
// which edge of the frame or where floating the dragged bar would go, and the rectangle the
// outline shows. Fixed bars go to their own search.
#include "toolkit/docking/dragging_search.h"

#include <algorithm>

#include "toolkit/docking/dock_bar_util.h"
#include "toolkit/docking/dock_marker_wnd.h"

namespace {

using namespace extdrag;
using dragsearch::Side;
using DragState = CExtControlBar::InternalDraggingState_t;

constexpr DWORD kAlignBits = CBRS_ALIGN_ANY;
// First visible resizable bar above its minimum under the cursor: floating ones, docked ones.
constexpr DWORD kFloatingUnderCursor = 0x8584;
constexpr DWORD kDockedUnderCursor = 0x857C;

bool PointInWindow(HWND hWnd, POINT point) {
  RECT r{};
  return hWnd != nullptr && ::GetWindowRect(hWnd, &r) && ::PtInRect(&r, point);
}

// The first other bar of a list; a null entry ends it.
CExtControlBar* FirstOtherBar(const CExtControlBar::BarArray& bars, const CExtControlBar* self) {
  for (INT_PTR i = 0; i < bars.GetSize(); ++i) {
    if (bars[i] == nullptr) return nullptr;
    if (bars[i] != self) return bars[i];
  }
  return nullptr;
}


// What every step of one search reads.
struct SearchInput {
  CExtControlBar* bar;
  CFrameWnd* frame;
  CRect frameRect;
  POINT point;
  dragsearch::Point cursor;
  int style;
  bool immediate;
  int minW, minH;
  int h, v;  // the bar's docked-horizontally height and docked-vertically width
  DWORD dockStyle;
  bool allowed[dragsearch::kSides];
};

// Beside a floating bar whose frame is under the cursor. True when the target refuses the bar:
// the step floats with docking off.
bool SearchFloatingTarget(DragState& s, const SearchInput& in, CRect& track) {
  CExtControlBar::BarArray bars;
  in.bar->CollectSiblingBars(in.style >= 1, bars, kFloatingUnderCursor, in.point);
  CExtControlBar* target = FirstOtherBar(bars, in.bar);
  if (target == nullptr) return false;
  s.m_pBarTarget = target;
  if ((in.dockStyle & kAlignBits) == 0) return false;
  dragsearch::FloatingTarget t;
  t.target = ToSearch(WindowRectOf(target->GetParentFrame()));
  t.targetDock = ToSearch(WindowRectOf(target->m_pDockBar));
  t.minW = in.minW, t.minH = in.minH;
  t.targetMinW = target->GetMinimumWidth(), t.targetMinH = target->GetMinimumHeight();
  t.canDock = in.bar->CanDockWith(target) && target->CanDockWith(in.bar);
  const dragsearch::Hit hit = dragsearch::FloatingTargetHit(t, in.cursor);
  s.m_bSplitFlag = DYNAMIC_DOWNCAST(CExtDockBar, target->m_pDockBar) == nullptr || target->IsFloating();
  if (hit.refused) return true;
  if (hit.kind != 0) {
    s.m_nKind = hit.kind;
    s.m_bSplitFlag = hit.split;
    track = FromSearch(hit.rect);
  }
  return false;
}

// The frame's outer edges, then the inner edges of its central area. True when the search ends
// at once: a live-docked bar over its own dock bar keeps its place.
bool SearchFrameEdges(DragState& s, const SearchInput& in, CRect& track) {
  CExtDockBar* sideBars[dragsearch::kSides] = {};
  for (int k = 0; k < dragsearch::kSides; ++k)
    sideBars[k] = DYNAMIC_DOWNCAST(CExtDockBar, in.frame->GetControlBar(kSideIds[k]));
  if (sideBars[0] && sideBars[1] && sideBars[2] && sideBars[3]) {
    const dragsearch::Rect inner{sideBars[dragsearch::kLeft]->m_rcInnerEdge.left,
                                 sideBars[dragsearch::kTop]->m_rcInnerEdge.top,
                                 sideBars[dragsearch::kRight]->m_rcInnerEdge.left,
                                 sideBars[dragsearch::kBottom]->m_rcInnerEdge.top};
    const dragsearch::Hit hit = dragsearch::OuterEdgeHit(inner, in.allowed, in.h, in.v, in.cursor);
    if (hit.kind != 0) {
      s.m_nKind = hit.kind;
      s.m_nCircle = 1;
      track = FromSearch(hit.rect);
      return false;
    }
  }
  if (!dragsearch::NearFrame(ToSearch(in.frameRect), in.cursor)) return false;
  CRect central(0, 0, 0, 0);
  CExtControlBar::RepositionBarsEx(in.frame, 0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposQuery, &central, nullptr, true);
  in.frame->ClientToScreen(&central);
  if (central.IsRectEmpty() || !central.PtInRect(in.point)) return false;
  auto* ownDock = DYNAMIC_DOWNCAST(CExtDockBar, in.bar->m_pDockBar);
  const int ownCircle = ownDock != nullptr ? ownDock->m_nDockCircle : 0;
  for (int k = 0; k < dragsearch::kSides; ++k) {
    if (!in.allowed[k] || sideBars[k] == nullptr) continue;
    if (in.immediate && in.bar->IsDocked() && sideBars[k] == in.bar->m_pDockBar) {
      if (PointInWindow(sideBars[k]->m_hWnd, in.point)) {
        s.m_nKind = DTK_KEEP;
        return true;
      }
      continue;
    }
    const Side side = static_cast<Side>(k);
    if (!dragsearch::CentralStrip(ToSearch(central), side).Contains(in.cursor)) continue;
    CExtDockBar* innermost = sideBars[k];
    while (innermost->m_pInnerCircleBar != nullptr) innermost = innermost->m_pInnerCircleBar;
    const bool across = side == dragsearch::kTop || side == dragsearch::kBottom;
    CExtDockBar* a = innermost->FindSameCircleDockBar(across ? AFX_IDW_DOCKBAR_LEFT : AFX_IDW_DOCKBAR_TOP, true);
    CExtDockBar* b = innermost->FindSameCircleDockBar(across ? AFX_IDW_DOCKBAR_RIGHT : AFX_IDW_DOCKBAR_BOTTOM, true);
    const bool emptyAcross = (a == nullptr || a->IsEmpty()) && (b == nullptr || b->IsEmpty());
    s.m_nKind = DTK_INNER_TOP + k;
    s.m_nCircle = dragsearch::InnerEdgeCircle(innermost->m_nDockCircle, ownCircle, emptyAcross);
    track = FromSearch(dragsearch::CentralTargetRect(ToSearch(central), side, in.h, in.v));
    return false;
  }
  return false;
}

// Beside the one docked bar under the cursor, or keeping the place over the bar itself.
void SearchDockedTarget(DragState& s, const SearchInput& in, CRect& track) {
  CExtControlBar::BarArray bars;
  in.bar->CollectSiblingBars(in.style >= 1, bars, kDockedUnderCursor, in.point);
  if (bars.GetSize() != 1 || bars[0] == nullptr) return;
  CExtControlBar* target = bars[0];
  const CRect targetRect = WindowRectOf(target);
  if (target == in.bar) {
    s.m_nKind = DTK_KEEP;
    track = targetRect;
    return;
  }
  auto* targetDock = DYNAMIC_DOWNCAST(CExtDockBar, target->m_pDockBar);
  // A bar that does not dock resizably goes beside bars of the outer circle only.
  if (!in.bar->UsesResizableDocking() && targetDock != nullptr && targetDock->m_nDockCircle > 0) return;
  UINT side = target->GetDockBarCtrlId();
  if (side == AFX_IDW_DOCKBAR_FLOAT) side = AFX_IDW_DOCKBAR_TOP;
  if ((in.dockStyle & extdock::AlignmentOfSide(side)) == 0 || (in.dockStyle & kAlignBits) == 0) return;
  dragsearch::DockedTarget t;
  t.target = ToSearch(targetRect);
  t.minW = in.minW, t.minH = in.minH;
  t.targetMinW = target->GetMinimumWidth(), t.targetMinH = target->GetMinimumHeight();
  t.immediate = in.immediate;
  t.horizontal = IsHorizontalSideId(side);
  t.split = targetDock == nullptr || target->IsFloating();
  t.aloneInRow = target->IsDocked() && target->IsOnlyVisibleInRow(false, false);
  const dragsearch::Hit hit = dragsearch::DockedTargetHit(t, in.cursor);
  s.m_bSplitFlag = hit.split;
  if (hit.kind != 0) {
    s.m_nKind = hit.kind;
    s.m_pBarTarget = target;
    track = FromSearch(hit.rect);
  }
}

// The kind of the dock marker under the cursor; a marker beside a bar also names the target,
// which must still exist and accept the bar both ways. True when a marker kind was found; a
// refused or vanished target turns docking off for the step.
bool MarkerHit(DragState& s, const SearchInput& in, bool& noDock) {
  CExtDynDockMarkerWnd* marker = CExtDynDockMarkerWnd::AtPoint(in.point);
  if (marker == nullptr || !marker->HasValidPosition()) return false;
  s.m_nKind = marker->GetDockKind();
  if (const HWND target = marker->GetTargetWindow(); target != nullptr) {
    if (!::IsWindow(target)) {
      s.m_nKind = DTK_FLOAT;
      noDock = true;
    } else if (s.m_nKind >= DTK_MARKER_BESIDE_TOP) {
      auto* bar = dynamic_cast<CExtControlBar*>(CWnd::FromHandlePermanent(target));
      if (bar != nullptr && in.bar->CanDockWith(bar) && bar->CanDockWith(in.bar)) {
        s.m_pBarTarget = bar;
      } else {
        s.m_nKind = DTK_FLOAT;
        noDock = true;
      }
    }
  }
  return s.m_nKind != DTK_FLOAT;
}

}  // namespace

void CExtControlBar::InternalDraggingState_t::ComputeDraggingState(int x, int y, bool bNoDock) {
  CExtControlBar* bar = m_pBarDragged;
  if (bar == nullptr || bar->m_hWnd == nullptr) return;
  if (bar->UsesFixedDragging()) {
    ComputeFixedBarState(x, y, bNoDock);
    return;
  }
  SearchInput in{};
  in.bar = bar;
  in.frame = bar->GetDockSiteFrame();
  in.frameRect = WindowRectOf(in.frame);
  in.point = POINT{x, y};
  in.cursor = dragsearch::Point{x, y};
  in.style = bar->GetDockMarkerStyle();
  in.immediate = bar->IsImmediateDockingMode();

  // Over its own dock bar a live-docked bar stays put.
  if (in.immediate && bar->IsDocked() && in.style < 1 && bar->m_pDockBar != nullptr &&
      PointInWindow(bar->m_pDockBar->m_hWnd, in.point))
    return;

  m_rcTrack.SetRectEmpty();
  m_nKind = DTK_FLOAT;
  m_pBarTarget = nullptr;
  // The circle and the detail flag belong to the kind found for this point only.
  m_nCircle = 0;
  m_bSplitFlag = false;
  in.minW = std::max(8, bar->GetMinimumWidth());
  in.minH = std::max(8, bar->GetMinimumHeight());
  in.h = bar->m_sizeDockedH.cy;
  in.v = bar->m_sizeDockedV.cx;
  in.dockStyle = bar->m_dwDockStyle;
  for (int k = 0; k < dragsearch::kSides; ++k) in.allowed[k] = (in.dockStyle & kSideStyleBits[k]) != 0;
  CRect track(0, 0, 0, 0);

  // Over its own floating frame a floating bar does not dock.
  if (in.style < 1 && !bNoDock && bar->IsFloating() &&
      (bar->IsKindOf(RUNTIME_CLASS(CExtDynControlBar)) || !in.immediate)) {
    CFrameWnd* parent = bar->GetParentFrame();
    if (parent != nullptr && parent->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)) && PointInWindow(parent->m_hWnd, in.point))
      bNoDock = true;
  }
  // With dock markers only a marker hit docks: the marker under the cursor names the kind.
  if (in.style >= 1 && !bNoDock && bar->IsFloating() && MarkerHit(*this, in, bNoDock)) return;

  if (::GetKeyState(VK_CONTROL) >= 0 && !bNoDock) {
    if (bar->UsesResizableDocking()) {
      if (SearchFloatingTarget(*this, in, track)) bNoDock = true;
      if (m_nKind == DTK_FLOAT && !bNoDock && in.frame != nullptr && SearchFrameEdges(*this, in, track)) return;
    }
    if (m_nKind == DTK_FLOAT && !bNoDock) SearchDockedTarget(*this, in, track);
  }

  if (in.style >= 1) m_nKind = DTK_FLOAT;
  if (m_nKind == DTK_FLOAT) {
    m_nCircle = 0;
    const dragsearch::Point origin{in.frameRect.left, in.frameRect.top};
    const dragsearch::Point grab = ToSearch(bar->m_ptGrabFloating);
    CFrameWnd* floating = bar->IsFloating() ? bar->GetParentFrame() : nullptr;
    if (floating != nullptr)
      track = FromSearch(dragsearch::FloatRectFloating(ToSearch(WindowRectOf(floating)), in.cursor, grab,
                                                       CaptionSpan(bar), origin));
    else
      track = FromSearch(
          dragsearch::FloatRectDocked(bar->m_sizeFloated.cx, bar->m_sizeFloated.cy, in.cursor, grab, origin));
  }
  // Only the halves keep a target bar.
  if (m_nKind == DTK_FLOAT || m_nKind > DTK_HALF_RIGHT) m_pBarTarget = nullptr;
  m_rcTrack = track;
}
