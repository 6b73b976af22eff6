// Caption buttons of control bars, system-command marks and the thin frame in the flat look of
// the XP family (the Office 2003 themes draw them the same way).
#include "toolkit/paint/paint_manager_xp.h"
#include "toolkit/paint/pm_glyphs.h"

void CExtPaintManagerXP::DrawBarNcButton(CDC& dc, NcButtonPaintRequest& request) {
  CRect rc(request.m_rect);
  rc.NormalizeRect();
  if (rc.IsRectEmpty()) return;
  const bool enabled = request.m_enabled, pushed = request.m_pushed, hover = enabled && request.m_hover;
  COLORREF glyphColor = RGB(0, 0, 0);
  if (!enabled)
    glyphColor = LookupColor(COLOR_BTNSHADOW, nullptr, 0);
  else if (!hover && !pushed)
    glyphColor = LookupColor(request.m_resizableBarLook && !request.m_barActive ? COLOR_3DDKSHADOW
                                                                                 : COLOR_HIGHLIGHTTEXT, nullptr, 0);
  if (hover || pushed) {
    dc.FillSolidRect(&rc, LookupColor(pushed ? 2003 : 1001, nullptr, 0));
    // The frame stands one pixel outside the button.
    CRect frame = rc;
    frame.InflateRect(1, 1);
    const COLORREF border = LookupColor(request.m_barActive ? 2003 : 2004, nullptr, 0);
    dc.Draw3dRect(&frame, border, border);
  }
  DrawBarNcGlyph(dc, request, glyphColor);
}

void CExtPaintManagerXP::DrawBarNcGlyph(CDC& dc, const NcButtonPaintRequest& request, COLORREF color) {
  CRect rc(request.m_rect);
  rc.NormalizeRect();
  if (rc.IsRectEmpty()) return;
  // An odd size loses its first column or row, so the glyph centres on whole pixels.
  if (rc.Width() & 1) ++rc.left;
  if (rc.Height() & 1) ++rc.top;
  int glyphIndex = request.m_glyphIndex;
  if (glyphIndex == GlyphClose && request.m_resizableBarLook && !request.m_floating) glyphIndex = GlyphCloseThin;
  if (const Glyph* glyph = CaptionButtonGlyph(glyphIndex)) DrawGlyphInColor(dc, rc, *glyph, color);
}

void CExtPaintManagerXP::DrawSystemCommandMark(CDC& dc, UINT command, const RECT& rc, bool hover, bool pushed,
                                               bool enabled, COLORREF color) {
  const Glyph* glyph = SystemCommandGlyph(command);
  if (glyph == nullptr) return;
  CRect area(ShiftWhenPushed(rc, pushed));
  if (color == kColorNone) {
    color = LookupColor(!enabled ? 1020 : hover ? 1019 : 1018, nullptr, 0);
    // A hot mark is lifted over its shadow, as hot command icons are.
    if (enabled && hover && !pushed && IsHoverShadowOn()) {
      DrawGlyphInColor(dc, area, *glyph, LookupColor(COLOR_BTNSHADOW, nullptr, 0));
      area.OffsetRect(-2, -2);
    }
  }
  DrawGlyphInColor(dc, area, *glyph, color);
}

void CExtPaintManagerXP::DrawThinFrame3d(CDC& dc, const RECT& rc, CObject* source, LPARAM value) {
  const COLORREF color = LookupColor(1033, source, value);
  dc.Draw3dRect(&rc, color, color);
}
