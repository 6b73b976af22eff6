// Caption buttons of control bars and system-command marks in the plain classic look, and the
// marks every theme shares: the insertion mark and the drag outline, the thin 3-D frame and a
// few fixed metrics.
#include "toolkit/paint/pm_glyphs.h"
#include "toolkit/paint/pm_nc_button_geometry.h"

const CExtPaintManager::Glyph* CExtPaintManager::CaptionButtonGlyph(int glyphIndex) {
  if (glyphIndex < 0 || glyphIndex >= kGlyphTableSize) return nullptr;
  return g_GlyphTable[glyphIndex];
}

const CExtPaintManager::Glyph* CExtPaintManager::SystemCommandGlyph(UINT command) {
  switch (command) {
    case SC_CLOSE: return g_GlyphTable[GlyphClose];
    case SC_MINIMIZE: return g_GlyphTable[GlyphMinimize];
    case SC_MAXIMIZE: return g_GlyphTable[GlyphMaximize];
    case SC_RESTORE: return g_GlyphTable[GlyphRestore];
    case SC_CONTEXTHELP: return g_GlyphTable[GlyphContextHelp];
    default: return nullptr;
  }
}

void CExtPaintManager::DrawGlyphInColor(CDC& dc, const RECT& rc, const Glyph& glyph, COLORREF color) {
  const COLORREF colors[2] = {0, color};
  DrawGlyphInRect(dc, rc, glyph, colors);
}

RECT CExtPaintManager::ShiftWhenPushed(const RECT& rc, bool pushed) {
  if (!pushed) return rc;
  SIZE shift{};
  MeasurePressedShift(shift);
  return RECT{rc.left + shift.cx, rc.top + shift.cy, rc.right + shift.cx, rc.bottom + shift.cy};
}

void CExtPaintManager::DrawBarNcButton(CDC& dc, NcButtonPaintRequest& request) {
  CRect rc(request.m_rect);
  rc.NormalizeRect();
  if (rc.IsRectEmpty()) return;
  const bool enabled = request.m_enabled, pushed = request.m_pushed, hover = enabled && request.m_hover;
  const COLORREF face = SysColor(COLOR_BTNFACE), shadow = SysColor(COLOR_BTNSHADOW),
                 darkShadow = SysColor(COLOR_3DDKSHADOW), highlight = SysColor(COLOR_BTNHIGHLIGHT),
                 glyphColor = SysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
  extpaint::ClassicNcButtonArea(rc, request);
  dc.FillSolidRect(&rc, face);
  if (const Glyph* glyph = CaptionButtonGlyph(request.m_glyphIndex)) {
    CRect glyphRect = rc;
    if (pushed) glyphRect.OffsetRect(1, 1);
    DrawGlyphInColor(dc, glyphRect, *glyph, glyphColor);
  }
  if (enabled && pushed) {
    dc.Draw3dRect(&rc, shadow, highlight);
    return;
  }
  if (hover) {
    dc.Draw3dRect(&rc, face, darkShadow);
    rc.DeflateRect(1, 1);
  }
  dc.Draw3dRect(&rc, highlight, shadow);
}

void CExtPaintManager::DrawSystemCommandMark(CDC& dc, UINT command, const RECT& rc, bool hover, bool pushed,
                                             bool enabled, COLORREF color) {
  const Glyph* glyph = SystemCommandGlyph(command);
  if (glyph == nullptr) return;
  CRect area(ShiftWhenPushed(rc, pushed));
  if (color == kColorNone && !enabled) {
    // Embossed: the highlight one pixel lower right, the shadow in place over it.
    CRect lower = area;
    lower.OffsetRect(1, 1);
    DrawGlyphInColor(dc, lower, *glyph, LookupColor(1006, nullptr, 0));
    DrawGlyphInColor(dc, area, *glyph, LookupColor(1009, nullptr, 0));
    return;
  }
  if (color == kColorNone) color = LookupColor(hover ? 1019 : 1018, nullptr, 0);
  DrawGlyphInColor(dc, area, *glyph, color);
}

void CExtPaintManager::DrawThinFrame3d(CDC& dc, const RECT& rc, CObject* source, LPARAM value) {
  dc.Draw3dRect(&rc, LookupColor(1033, source, value), LookupColor(COLOR_BTNHIGHLIGHT, source, value));
}

void CExtPaintManager::MeasureInsertionMark(SIZE& size) { size = SIZE{6, 6}; }

void CExtPaintManager::DrawInsertionMark(CDC& dc, const RECT& item, bool leading, bool horizontal) {
  const COLORREF color = LookupColor(COLOR_BTNTEXT, nullptr, 0);
  if (horizontal) {
    // A vertical I-beam two pixels wide on the item's edge, one pixel taller than the item at
    // each end; serifs 6 wide on the end rows and 4 wide on the two end rows.
    const int x = leading ? item.left : item.right;
    const int top = item.top - 1, bottom = item.bottom + 1;
    dc.FillSolidRect(x - 1, top, 2, bottom - top, color);
    dc.FillSolidRect(x - 3, top, 6, 1, color);
    dc.FillSolidRect(x - 2, top, 4, 2, color);
    dc.FillSolidRect(x - 3, bottom - 1, 6, 1, color);
    dc.FillSolidRect(x - 2, bottom - 2, 4, 2, color);
    return;
  }
  // A horizontal I-beam two pixels high on the item's edge, one pixel longer than the item at
  // each end (the trailing one stops a pixel short on the right); serifs 6 high on the end
  // columns and 4 high on the two end columns.
  const int y = leading ? item.top : item.bottom;
  const int left = item.left - 1, right = item.right + (leading ? 1 : 0);
  dc.FillSolidRect(left, y - 1, right - left, 2, color);
  dc.FillSolidRect(left, y - 3, 1, 6, color);
  dc.FillSolidRect(left, y - 2, 2, 4, color);
  dc.FillSolidRect(right - 1, y - 3, 1, 6, color);
  dc.FillSolidRect(right - 2, y - 2, 2, 4, color);
}

void CExtPaintManager::DrawDragOutline(CDC& dc, const RECT& rc) {
  if (!dc.RectVisible(&rc)) return;
  const COLORREF color = LookupColor(COLOR_BTNTEXT, nullptr, 0);
  CRect frame(rc);
  dc.Draw3dRect(&frame, color, color);
  frame.DeflateRect(1, 1);
  dc.Draw3dRect(&frame, color, color);
}

int CExtPaintManager::GetEightPixelMetric() { return 8; }

void CExtPaintManager::MeasureDialogIconSize(SIZE& size, CObject*, LPARAM) { size = SIZE{16, 16}; }
