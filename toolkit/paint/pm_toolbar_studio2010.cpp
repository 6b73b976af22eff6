// Studio 2010's tool bars: a flat two-colour gradient behind floating bars' rows (menu and
// panel bars included) and the chevron drawn from the generated skins.
#include <algorithm>
#include <utility>

#include "toolkit/paint/paint_source.h"
#include "toolkit/paint/pm_chevron_glyphs.h"
#include "toolkit/paint/pm_studio.h"

using namespace extpaint;

bool CExtPaintManagerStudio2010::IsToolbarGradientBackground(CObject* bar) {
  if (IsMonochromeFace()) return CExtPaintManagerStudio2005::IsToolbarGradientBackground(bar);
  if (bar == nullptr) return false;
  auto& q = QueryOf(bar);
  return !q.PaintQueryPanelMode() && q.PaintQueryInDockBar() && q.PaintQueryFloating() &&
         ScreenBitsPerPixel() > 8 && HasFrameLook(q);
}

void CExtPaintManagerStudio2010::DrawToolbarBackgroundPart(CDC& dc, CObject* bar, int rowEndButton,
                                                           const RECT& row) {
  if (IsMonochromeFace()) {
    CExtPaintManagerStudio2005::DrawToolbarBackgroundPart(dc, bar, rowEndButton, row);
    return;
  }
  FillTwoColorGradient(dc, row, m_clrToolbarGradient[0], m_clrToolbarGradient[1], true, 256);
}

void CExtPaintManagerStudio2010::DrawToolbarChevron(CDC& dc, const RECT& rc, bool horizontal, bool noHiddenButtons,
                                                    bool enabled, bool pushed, bool hover, CObject* button,
                                                    LPARAM value, bool transparentBackground) {
  CObject* bar = QueryOf(button).PaintQueryButtonBar();
  auto& q = QueryOf(bar);
  RECT client{};
  if (IsMonochromeFace() || !IsSourceKindOf(button, "CExtBarContentExpandButton") || bar == nullptr ||
      q.PaintQueryPanelMode() || q.PaintQueryFloating() || IsMenuOrPanelBar(bar) || !HasFrameLook(q) ||
      !q.PaintQueryClientRect(client)) {
    CExtPaintManagerStudio2005::DrawToolbarChevron(dc, rc, horizontal, noHiddenButtons, enabled, pushed, hover,
                                                   button, value, transparentBackground);
    return;
  }
  // At the far end of the bar, stretched across it; a chevron the DC does not show draws
  // nothing there.
  RECT r = NormalizedRect(rc);
  if (!dc.RectVisible(&r)) return;
  if (horizontal) {
    const int width = r.right - r.left;
    r = {client.right - width - 1, client.top, client.right, client.bottom - 1};
  } else {
    const int height = r.bottom - r.top;
    r = {client.left, client.bottom - height - 1, client.right - 1, client.bottom};
    ::OffsetRect(&r, 1, 0);
  }
  // The skin of the orientation and state.
  const int state = pushed ? ChevronPressed : hover ? ChevronHot : ChevronNormal;
  const CExtBitmap& skin = m_bmpChevron[(horizontal ? 0 : ChevronVertical) + state];
  if (!skin.IsBlank()) skin.AlphaDrawSkinWhole(dc.GetSafeHdc(), r, RECT{3, 3, 3, 3}, 2, true, true, 255);
  // The glyphs where Office 2003 puts them, once each in the state's colour.
  const Glyph& customize = *m_chevronGlyphs[horizontal ? ChevronCustomizeH : ChevronCustomizeV];
  const Glyph& hidden = *m_chevronGlyphs[horizontal ? ChevronHiddenH : ChevronHiddenV];
  SIZE shift{};
  MeasurePressedShift(shift);
  const int margin = 3 * std::max<int>(1, horizontal ? shift.cy : shift.cx) + 1;
  auto spots = PlaceChevronGlyphs(r, horizontal, customize.GetSize(), hidden.GetSize(), margin, 1, 0);
  if (!horizontal) std::swap(spots.customize, spots.hidden);
  const COLORREF colors[2] = {0, m_clrChevronGlyph[state]};
  DrawGlyphAt(dc, spots.customize.x, spots.customize.y, customize, colors);
  if (!noHiddenButtons) DrawGlyphAt(dc, spots.hidden.x, spots.hidden.y, hidden, colors);
}
