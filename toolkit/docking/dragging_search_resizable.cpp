// The drag target search of resizable bars: for a cursor point it picks beside which bar, into
// which edge of the frame or where floating the dragged bar would go, and the rectangle the
// outline shows. Fixed bars go to their own search.
#include "toolkit/docking/dragging_search.h"

#include <algorithm>

namespace {

using namespace extdrag;
using dragsearch::Side;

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

int CaptionSpan(const CExtControlBar* bar) {
  const CRect caption = bar->GetNcCaptionRect();
  return std::min(caption.Width(), caption.Height());
}

}  // namespace

void CExtControlBar::InternalDraggingState_t::ComputeDraggingState(int x, int y, bool bNoDock) {
  CExtControlBar* bar = m_pBarDragged;
  if (bar == nullptr || bar->m_hWnd == nullptr) return;
  if (bar->UsesFixedDragging()) {
    ComputeFixedBarState(x, y, bNoDock);
    return;
  }
  const int style = bar->GetDockMarkerStyle();
  const bool immediate = bar->IsImmediateDockingMode();
  const POINT point{x, y};
  const dragsearch::Point cursor{x, y};
  CFrameWnd* frame = bar->GetDockSiteFrame();
  const CRect frameRect = WindowRectOf(frame);

  // Over its own dock bar a live-docked bar stays put.
  if (immediate && bar->IsDocked() && style < 1 && bar->m_pDockBar != nullptr &&
      PointInWindow(bar->m_pDockBar->m_hWnd, point))
    return;

  m_rcTrack.SetRectEmpty();
  m_nKind = DTK_FLOAT;
  m_pBarTarget = nullptr;
  // The circle and the detail flag belong to the kind found for this point only.
  m_nCircle = 0;
  m_bSplitFlag = false;
  const int minW = std::max(8, bar->GetMinimumWidth());
  const int minH = std::max(8, bar->GetMinimumHeight());
  CRect track(0, 0, 0, 0);

  // Over its own floating frame a floating bar does not dock.
  if (style < 1 && !bNoDock && bar->IsFloating() &&
      (bar->IsKindOf(RUNTIME_CLASS(CExtDynControlBar)) || !immediate)) {
    CFrameWnd* parent = bar->GetParentFrame();
    if (parent != nullptr && parent->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd)) && PointInWindow(parent->m_hWnd, point))
      bNoDock = true;
  }
  // With dock markers only a marker hit docks; marker windows answer through the marker layer,
  // which shows none yet, so nothing is hit here.

  const bool ctrlDown = ::GetKeyState(VK_CONTROL) < 0;
  const DWORD dockStyle = bar->m_dwDockStyle;
  bool allowed[dragsearch::kSides];
  for (int s = 0; s < dragsearch::kSides; ++s) allowed[s] = (dockStyle & kSideStyleBits[s]) != 0;

  if (!ctrlDown && !bNoDock) {
    if (bar->UsesResizableDocking()) {
      // Beside a floating bar whose frame is under the cursor.
      BarArray bars;
      bar->CollectSiblingBars(style >= 1, bars, kFloatingUnderCursor, point);
      if (CExtControlBar* target = FirstOtherBar(bars, bar)) {
        m_pBarTarget = target;
        if (dockStyle & kAlignBits) {
          dragsearch::FloatingTarget t;
          t.target = ToSearch(WindowRectOf(target->GetParentFrame()));
          t.targetDock = ToSearch(WindowRectOf(target->m_pDockBar));
          t.minW = minW, t.minH = minH;
          t.targetMinW = target->GetMinimumWidth(), t.targetMinH = target->GetMinimumHeight();
          t.canDock = bar->CanDockWith(target) && target->CanDockWith(bar);
          const dragsearch::Hit hit = dragsearch::FloatingTargetHit(t, cursor);
          m_bSplitFlag = DYNAMIC_DOWNCAST(CExtDockBar, target->m_pDockBar) == nullptr || target->IsFloating();
          if (hit.refused) {
            bNoDock = true;
          } else if (hit.kind != 0) {
            m_nKind = hit.kind;
            m_bSplitFlag = hit.split;
            track = FromSearch(hit.rect);
          }
        }
      }

      // The frame's outer edges, then the inner edges of the central area.
      if (m_nKind == DTK_FLOAT && !bNoDock && frame != nullptr) {
        CExtDockBar* sideBars[dragsearch::kSides] = {};
        for (int s = 0; s < dragsearch::kSides; ++s)
          sideBars[s] = DYNAMIC_DOWNCAST(CExtDockBar, frame->GetControlBar(kSideIds[s]));
        const int h = bar->m_sizeDockedH.cy, v = bar->m_sizeDockedV.cx;
        if (sideBars[0] && sideBars[1] && sideBars[2] && sideBars[3]) {
          const dragsearch::Rect inner{sideBars[dragsearch::kLeft]->m_rcInnerEdge.left,
                                       sideBars[dragsearch::kTop]->m_rcInnerEdge.top,
                                       sideBars[dragsearch::kRight]->m_rcInnerEdge.left,
                                       sideBars[dragsearch::kBottom]->m_rcInnerEdge.top};
          const dragsearch::Hit hit = dragsearch::OuterEdgeHit(inner, allowed, h, v, cursor);
          if (hit.kind != 0) {
            m_nKind = hit.kind;
            m_nCircle = 1;
            track = FromSearch(hit.rect);
          }
        }
        if (m_nKind == DTK_FLOAT && dragsearch::NearFrame(ToSearch(frameRect), cursor)) {
          CRect central(0, 0, 0, 0);
          CExtControlBar::RepositionBarsEx(frame, 0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposQuery, &central);
          frame->ClientToScreen(&central);
          if (!central.IsRectEmpty() && central.PtInRect(point)) {
            auto* ownDock = DYNAMIC_DOWNCAST(CExtDockBar, bar->m_pDockBar);
            const int ownCircle = ownDock != nullptr ? ownDock->m_nDockCircle : 0;
            for (int s = 0; s < dragsearch::kSides && m_nKind == DTK_FLOAT; ++s) {
              if (!allowed[s] || sideBars[s] == nullptr) continue;
              if (immediate && bar->IsDocked() && sideBars[s] == bar->m_pDockBar) {
                if (PointInWindow(sideBars[s]->m_hWnd, point)) {
                  m_nKind = DTK_KEEP;
                  return;
                }
                continue;
              }
              CExtDockBar* innermost = sideBars[s];
              while (innermost->m_pInnerCircleBar != nullptr) innermost = innermost->m_pInnerCircleBar;
              const Side side = static_cast<Side>(s);
              if (!dragsearch::CentralStrip(ToSearch(central), side).Contains(cursor)) continue;
              m_nKind = DTK_INNER_TOP + s;
              const bool across = side == dragsearch::kTop || side == dragsearch::kBottom;
              const UINT first = across ? AFX_IDW_DOCKBAR_LEFT : AFX_IDW_DOCKBAR_TOP;
              const UINT second = across ? AFX_IDW_DOCKBAR_RIGHT : AFX_IDW_DOCKBAR_BOTTOM;
              CExtDockBar* a = innermost->FindSameCircleDockBar(first, true);
              CExtDockBar* b = innermost->FindSameCircleDockBar(second, true);
              const bool emptyAcross = (a == nullptr || a->IsEmpty()) && (b == nullptr || b->IsEmpty());
              m_nCircle = dragsearch::InnerEdgeCircle(innermost->m_nDockCircle, ownCircle, emptyAcross);
              track = FromSearch(dragsearch::CentralTargetRect(ToSearch(central), side, h, v));
            }
          }
        }
      }
    }

    // Beside a docked bar under the cursor.
    if (m_nKind == DTK_FLOAT && !bNoDock) {
      BarArray bars;
      bar->CollectSiblingBars(style >= 1, bars, kDockedUnderCursor, point);
      CExtControlBar* target = bars.GetSize() == 1 ? bars[0] : nullptr;
      if (target != nullptr) {
        const CRect targetRect = WindowRectOf(target);
        auto* targetDock = DYNAMIC_DOWNCAST(CExtDockBar, target->m_pDockBar);
        UINT side = target->GetDockBarCtrlId();
        if (side == AFX_IDW_DOCKBAR_FLOAT) side = AFX_IDW_DOCKBAR_TOP;
        DWORD sideBit = 0;
        for (int s = 0; s < dragsearch::kSides; ++s)
          if (kSideIds[s] == side) sideBit = kSideAlignment[s];
        if (target == bar) {
          m_nKind = DTK_KEEP;
          track = targetRect;
        } else if (!bar->UsesResizableDocking() && targetDock != nullptr && targetDock->m_nDockCircle > 0) {
          // A bar that does not dock resizably goes beside bars of the outer circle only.
        } else if ((dockStyle & sideBit) != 0 && (dockStyle & kAlignBits) != 0) {
          dragsearch::DockedTarget t;
          t.target = ToSearch(targetRect);
          t.minW = minW, t.minH = minH;
          t.targetMinW = target->GetMinimumWidth(), t.targetMinH = target->GetMinimumHeight();
          t.immediate = immediate;
          t.horizontal = IsHorizontalSideId(side);
          t.split = targetDock == nullptr || target->IsFloating();
          t.aloneInRow = target->IsDocked() && target->IsOnlyVisibleInRow(false, false);
          const dragsearch::Hit hit = dragsearch::DockedTargetHit(t, cursor);
          m_bSplitFlag = hit.split;
          if (hit.kind != 0) {
            m_nKind = hit.kind;
            m_pBarTarget = target;
            track = FromSearch(hit.rect);
          }
        }
      }
    }
  }

  if (style >= 1) m_nKind = DTK_FLOAT;
  if (m_nKind == DTK_FLOAT) {
    m_pBarTarget = nullptr;
    m_nCircle = 0;
    const dragsearch::Point origin{frameRect.left, frameRect.top};
    const dragsearch::Point grab = ToSearch(bar->m_ptGrabFloating);
    CFrameWnd* floating = bar->IsFloating() ? bar->GetParentFrame() : nullptr;
    if (floating != nullptr)
      track = FromSearch(dragsearch::FloatRectFloating(ToSearch(WindowRectOf(floating)), cursor, grab,
                                                       CaptionSpan(bar), origin));
    else
      track = FromSearch(
          dragsearch::FloatRectDocked(bar->m_sizeFloated.cx, bar->m_sizeFloated.cy, cursor, grab, origin));
  }
  // Only the halves keep a target bar.
  if (m_nKind > DTK_HALF_RIGHT) m_pBarTarget = nullptr;
  m_rcTrack = track;
}
