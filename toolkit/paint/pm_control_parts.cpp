// Pieces shared by the control-element drawing files.
#include "toolkit/paint/pm_control_parts.h"

#include "toolkit/paint/paint_source.h"
#include "toolkit/paint/pm_bar_geometry.h"
#include "toolkit/paint/pm_glyphs.h"

namespace extpaint::controls {

// Helpers for the control drawing: colour choice, the combo arrow, and background repainting under
// a clip that ClipKeeper saves and restores.
COLORREF Darkened(CDC& dc, COLORREF color) {
  return dc.GetNearestColor(CExtPaintManager::AdjustColorHls(color, 0.0, -0.1, 0.0));
}

COLORREF OwnBackground(CObject* source, const char* className) {
  if (!IsSourceKindOf(source, className)) return kColorNone;
  return QueryOf(source).PaintQueryBackgroundColor();
}

bool RepaintBandOutside(CExtPaintManager& pm, CDC& dc, CObject* window, const RECT& inner) {
  // The destructor restores the clip on return, also when the theme declines.
  ClipKeeper keep(dc);
  dc.ExcludeClipRect(&inner);
  return pm.DrawWindowBackground(true, dc, window, 0);
}

void DrawComboArrow(CExtPaintManager& pm, CDC& dc, const RECT& rc, COLORREF color) {
  if (const CExtPaintManager::Glyph* arrow = CExtPaintManager::CaptionButtonGlyph(37))
    pm.DrawGlyphInColor(dc, rc, *arrow, color);
}

ClipKeeper::ClipKeeper(CDC& dc) : m_hdc(dc.GetSafeHdc()), m_saved(::CreateRectRgn(0, 0, 0, 0)) {
  // GetClipRgn returns 1 only if the DC has a clip region. Otherwise the destructor selects null,
  // which removes whatever clip was set meanwhile.
  m_hadClip = m_saved && ::GetClipRgn(m_hdc, m_saved) == 1;
}

ClipKeeper::~ClipKeeper() {
  ::SelectClipRgn(m_hdc, m_hadClip ? m_saved : nullptr);
  if (m_saved) ::DeleteObject(m_saved);
}

}  // namespace extpaint::controls
