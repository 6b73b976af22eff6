// Tool-bar pieces of the classic and XP looks: the bar's client insets, the gap between rows
// and the chevron (content-expand) button: a flat push button with its customise and
// hidden-buttons glyphs.
#include <algorithm>
#include <utility>

#include "toolkit/paint/paint_manager_xp.h"
#include "toolkit/paint/paint_source.h"
#include "toolkit/paint/pm_chevron_glyphs.h"

namespace extpaint {

// Puts one glyph at each end across the bar and centres both along it. For a horizontal bar, a
// rectangle of 11 by 22 at the origin, margin 3 and no shifts, a 5 by 3 customise glyph lands at
// (3, 16) and a 7 by 5 hidden-buttons glyph at (2, 3).
ChevronGlyphSpots PlaceChevronGlyphs(const RECT& rc, bool horizontal, SIZE customize, SIZE hidden, int margin,
                                     int centreShift, int hiddenShift) {
  ChevronGlyphSpots spots;
  const int width = rc.right - rc.left, height = rc.bottom - rc.top;
  if (horizontal) {
    spots.customize = {rc.left + (width - customize.cx) / 2 + centreShift, rc.bottom - margin - customize.cy};
    spots.hidden = {rc.left + (width - hidden.cx) / 2 + centreShift + hiddenShift, rc.top + margin};
  } else {
    // On a vertical bar the roles of x and y change over: customise goes to the left end and
    // hidden buttons to the right, and the shifts move the glyphs down instead of right.
    spots.customize = {rc.left + margin, rc.top + (height - customize.cy) / 2 + centreShift};
    spots.hidden = {rc.right - margin - hidden.cx, rc.top + (height - hidden.cy) / 2 + centreShift + hiddenShift};
  }
  return spots;
}

// Swaps reversed edges so that width and height cannot come out negative: {20, 0, 5, 10} becomes
// {5, 0, 20, 10}.
RECT NormalizedRect(const RECT& rc) {
  RECT r = rc;
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.top > r.bottom) std::swap(r.top, r.bottom);
  return r;
}

}  // namespace extpaint

namespace {

using Glyph = CExtPaintManager::Glyph;

// Margin of the glyphs from the chevron's ends: three times the pressed shift across the bar,
// at least 3.
int ChevronMargin(CExtPaintManager& pm, bool horizontal) {
  SIZE shift{};
  pm.MeasurePressedShift(shift);
  // A shift of 2 gives a margin of 6, while 0 and 1 both give 3. The explicit int is needed
  // because the SIZE members are LONG and std::max would not deduce one type from both arguments.
  return 3 * std::max<int>(1, horizontal ? shift.cy : shift.cx);
}

// The flat push button under the chevron's glyphs in the classic and XP looks.
void DrawChevronFace(CExtPaintManager& pm, CDC& dc, const RECT& r, bool horizontal, bool enabled, bool pushed,
                     bool hover, CObject* button, bool transparentBackground) {
  // The face carries no text of its own; the callers draw the glyphs after it, since the face
  // would cover them in the other order.
  CExtPaintManager::PushButtonPaintRequest face(button, horizontal, r, L"", nullptr, true, hover, pushed, false,
                                                enabled, true, false, false, 9, nullptr, false, 0,
                                                transparentBackground);
  pm.DrawCommandButton(dc, face);
}

// Draws the chevron's glyphs of the classic and XP looks; `exchange` swaps their places.
void DrawFlatChevronGlyphs(CExtPaintManager& pm, CDC& dc, const RECT& r, bool horizontal, bool noHiddenButtons,
                           bool enabled, bool pushed, const Glyph& customize, const Glyph& hidden, bool xpLook,
                           bool exchange) {
  SIZE shift{};
  pm.MeasurePressedShift(shift);
  // In the XP look the hidden-buttons glyph sits one pixel off the centre, to the right on
  // horizontal bars and down on vertical ones.
  auto spots = extpaint::PlaceChevronGlyphs(r, horizontal, customize.GetSize(), hidden.GetSize(),
                                            ChevronMargin(pm, horizontal), 0, xpLook ? 1 : 0);
  // The positions change places, not the glyphs, so noHiddenButtons still governs the right glyph
  // below.
  if (exchange) std::swap(spots.customize, spots.hidden);
  // Applied after the exchange and to both spots, so the glyphs move together by the manager's
  // pressed shift.
  if (pushed) {
    for (POINT* p : {&spots.customize, &spots.hidden}) {
      p->x += shift.cx;
      p->y += shift.cy;
    }
  }
  if (enabled) {
    const COLORREF colors[2] = {0, pm.LookupColor(1015, nullptr, 0)};
    pm.DrawGlyphAt(dc, spots.customize.x, spots.customize.y, customize, colors);
    if (!noHiddenButtons) pm.DrawGlyphAt(dc, spots.hidden.x, spots.hidden.y, hidden, colors);
    return;
  }
  // From here the chevron is disabled: just the customise glyph is drawn, whatever noHiddenButtons
  // says.
  const COLORREF shadow[2] = {0, pm.LookupColor(COLOR_BTNSHADOW, nullptr, 0)};
  if (!xpLook) {
    // Embossed: a highlight copy one pixel down and right under the shadow-coloured glyph.
    const COLORREF light[2] = {0, pm.LookupColor(COLOR_BTNHIGHLIGHT, nullptr, 0)};
    // The light copy has to go first; drawn second it would cover part of the shadow-coloured
    // glyph.
    pm.DrawGlyphAt(dc, spots.customize.x + 1, spots.customize.y + 1, customize, light);
  }
  pm.DrawGlyphAt(dc, spots.customize.x, spots.customize.y, customize, shadow);
}

}  // namespace

// The wider inset lies at the two ends along the bar: a horizontal client area of 100 by 20
// shrinks to 96 by 18, a vertical one of 20 by 100 to 18 by 96.
void CExtPaintManager::AdjustBarClientRect(CObject* bar, RECT& client) {
  if (extpaint::QueryOf(bar).PaintQueryDockedVertically())
    ::InflateRect(&client, -1, -2);
  else
    ::InflateRect(&client, -2, -1);
}

// The inset is the same on all sides, so the bar's orientation is not asked for.
void CExtPaintManagerXP::AdjustBarClientRect(CObject* /*bar*/, RECT& client) { ::InflateRect(&client, -1, -1); }

int CExtPaintManager::MeasureToolbarLayoutGap(CObject* bar) {
  return extpaint::IsSourceKindOf(bar, "CExtMenuControlBar") ? 0 : 6;
}

void CExtPaintManager::DrawToolbarChevron(CDC& dc, const RECT& rc, bool horizontal, bool noHiddenButtons,
                                          bool enabled, bool pushed, bool hover, CObject* button, LPARAM /*value*/,
                                          bool transparentBackground) {
  // The rectangle is put in order first because the visibility test, the face and the glyph
  // placement all work from it.
  const RECT r = extpaint::NormalizedRect(rc);
  if (!dc.RectVisible(&r)) return;
  DrawChevronFace(*this, dc, r, horizontal, enabled, pushed, hover, button, transparentBackground);
  const Glyph& customize = horizontal ? g_GlyphDropArrow : g_GlyphDropArrowLeft;
  const Glyph& hidden = horizontal ? g_GlyphChevronsRight : g_GlyphChevronsDown;
  DrawFlatChevronGlyphs(*this, dc, r, horizontal, noHiddenButtons, enabled, pushed, customize, hidden, false, false);
}

void CExtPaintManagerXP::DrawToolbarChevron(CDC& dc, const RECT& rc, bool horizontal, bool noHiddenButtons,
                                            bool enabled, bool pushed, bool hover, CObject* button, LPARAM /*value*/,
                                            bool transparentBackground) {
  const RECT r = extpaint::NormalizedRect(rc);
  if (!dc.RectVisible(&r)) return;
  DrawChevronFace(*this, dc, r, horizontal, enabled, pushed, hover, button, transparentBackground);
  // The glyph pointers are followed without a test, so m_chevronGlyphs must be filled before a
  // chevron is drawn.
  const Glyph& customize = *m_chevronGlyphs[horizontal ? ChevronCustomizeH : ChevronCustomizeV];
  const Glyph& hidden = *m_chevronGlyphs[horizontal ? ChevronHiddenH : ChevronHiddenV];
  // A horizontal bar keeps its glyph places whatever IsVerticalChevronSwapped returns.
  const bool exchange = !horizontal && IsVerticalChevronSwapped();
  DrawFlatChevronGlyphs(*this, dc, r, horizontal, noHiddenButtons, enabled, pushed, customize, hidden, true,
                        exchange);
}
