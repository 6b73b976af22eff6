// Small helpers the popup-menu drawing shares (items, separators, frames and buttons).
#pragma once

#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/pm_bar_geometry.h"
#include "toolkit/paint/paint_source.h"

namespace extpaint::menu {

using extpaint::DcBitsPerPixel;
using extpaint::IsEmptyRect;

inline bool IsPopupMenu(CObject* object) { return IsSourceKindOf(object, "CExtPopupMenuWnd"); }

// Track flags of popup menus read by the frame and strip drawing.
constexpr DWORD kTrackRibbonFileMenu = 0x200000;
constexpr DWORD kTrackResizable = 0x4000000;
constexpr DWORD kTrackVerticalResizeOnly = 0x8000000;

// A ribbon-style menu opened as the file menu.
inline bool IsFileMenu(CObject* menu) {
  if (!IsPopupMenu(menu)) return false;
  auto& q = QueryOf(menu);
  return q.PaintQueryRibbonStyle() && (q.PaintQueryTrackFlags() & kTrackRibbonFileMenu) != 0;
}

// Items of a menu laid out right to left put the gutter and the arrow at the right.
inline bool IsRtlMenu(CObject* source) { return IsPopupMenu(source) && QueryOf(source).PaintQueryRtl(); }

// A one-pixel frame on all four sides.
inline void FrameSolid(CDC& dc, const RECT& rc, COLORREF color) { dc.Draw3dRect(&rc, color, color); }

// Restores the text colour, background mode, font and clipping the drawing changed.
class DcState {
 public:
  explicit DcState(CDC& dc) : m_dc(dc), m_saved(dc.SaveDC()) {}
  ~DcState() { m_dc.RestoreDC(m_saved); }
  DcState(const DcState&) = delete;
  DcState& operator=(const DcState&) = delete;

 private:
  CDC& m_dc;
  int m_saved;
};

}  // namespace extpaint::menu
