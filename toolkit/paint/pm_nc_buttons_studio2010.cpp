// Studio 2010's caption buttons: the classic geometry with flat faces and glyphs in the theme's
// fixed colours, so they read on both the light active and the dark inactive caption strips.
#include "toolkit/paint/pm_glyphs.h"
#include "toolkit/paint/pm_nc_button_geometry.h"
#include "toolkit/paint/pm_studio.h"

void CExtPaintManagerStudio2010::DrawBarNcButton(CDC& dc, NcButtonPaintRequest& request) {
  if (IsMonochromeFace()) {
    CExtPaintManagerStudio2005::DrawBarNcButton(dc, request);
    return;
  }
  CRect rc(request.m_rect);
  rc.NormalizeRect();
  if (rc.IsRectEmpty()) return;
  const bool enabled = request.m_enabled, pushed = request.m_pushed, hover = enabled && request.m_hover;
  const COLORREF* c = m_clrCaptionButtons;
  COLORREF glyphColor = c[NcButtonGlyphDisabled];
  if (enabled && hover)
    glyphColor = c[pushed ? NcButtonGlyphPushed : NcButtonGlyphHover];
  else if (enabled)
    glyphColor = c[request.m_barActive ? NcButtonGlyphActive : NcButtonGlyphInactive];
  extpaint::ClassicNcButtonArea(rc, request);
  if (enabled && (hover || pushed)) {
    dc.FillSolidRect(&rc, c[pushed ? NcButtonPushedFace : NcButtonHoverFace]);
    dc.Draw3dRect(&rc, c[NcButtonBorder], c[NcButtonBorder]);
  }
  if (const Glyph* glyph = CaptionButtonGlyph(request.m_glyphIndex)) DrawGlyphInColor(dc, rc, *glyph, glyphColor);
}
