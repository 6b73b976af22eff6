// Small helpers the popup-menu drawing shares (items, separators, frames and buttons).
#pragma once

#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/paint_source.h"

namespace extpaint::menu {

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

// Colour depth of the DC the drawing goes to; the holder's fact stands in for it when set, so
// a test can draw a palette screen's look into a true-colour surface.
inline int DcBitsPerPixel(CDC& dc) {
  if (const auto& bits = g_PaintManagerHolder.m_facts.bitsPerPixel) return *bits;
  return dc.GetDeviceCaps(BITSPIXEL);
}

inline bool IsEmpty(const RECT& rc) { return rc.left >= rc.right || rc.top >= rc.bottom; }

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
