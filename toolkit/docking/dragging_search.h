// Shared pieces of the drag target search's window side: the side table and conversions to the
// search arithmetic's plain rectangles.
#pragma once

#include <algorithm>

#include "toolkit/docking/drag_search_geometry.h"
#include "toolkit/docking/dock_outer_bar.h"
#include "toolkit/docking/dragging_state.h"

namespace extdrag {

// The frame's dock-bar ids in the order every search walks them (top, bottom, left, right) and
// the style bits tested against the dragged bar's dock style.
constexpr UINT kSideIds[dragsearch::kSides] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT,
                                               AFX_IDW_DOCKBAR_RIGHT};
constexpr DWORD kSideStyleBits[dragsearch::kSides] = {0x2800, 0x8200, 0x1400, 0x4100};

inline dragsearch::Rect ToSearch(const RECT& r) { return dragsearch::Rect{r.left, r.top, r.right, r.bottom}; }
inline CRect FromSearch(const dragsearch::Rect& r) { return CRect(r.left, r.top, r.right, r.bottom); }
inline dragsearch::Point ToSearch(const POINT& p) { return dragsearch::Point{p.x, p.y}; }

inline CRect WindowRectOf(const CWnd* window) {
  CRect r(0, 0, 0, 0);
  if (window != nullptr && window->m_hWnd != nullptr) ::GetWindowRect(window->m_hWnd, &r);
  return r;
}

// The caption's shorter side: the grab offsets and float positions of a drag scale with it.
inline int CaptionSpan(const CExtControlBar* bar) {
  const CRect caption = bar->GetNcCaptionRect();
  return std::min(caption.Width(), caption.Height());
}

inline bool IsHorizontalSideId(UINT id) { return id == AFX_IDW_DOCKBAR_TOP || id == AFX_IDW_DOCKBAR_BOTTOM; }

}  // namespace extdrag
