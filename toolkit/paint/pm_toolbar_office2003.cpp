// Tool-bar pieces of the Office 2003 look: gradient rows without gaps on floating bars, the
// rounded end of a docked bar that holds the chevron, and the shade that joins a button to its
// open menu. On a monochrome face or a palette screen every piece falls back to the XP look.
#include <algorithm>

#include "toolkit/paint/paint_source.h"
#include "toolkit/paint/pm_chevron_glyphs.h"
#include "toolkit/paint/pm_office2003.h"

namespace extpaint {

bool HasFrameLook(CExtPaintSourceQuery& q) {
  return (q.PaintQueryHasDockSite() && !q.PaintQueryInParentWindow()) || (q.PaintQueryBarFlags() & 0x04) != 0;
}

bool IsMenuOrPanelBar(CObject* bar) {
  return extpaint::IsSourceKindOf(bar, "CExtMenuControlBar") || extpaint::IsSourceKindOf(bar, "CExtPanelControlBar");
}

}  // namespace extpaint

using extpaint::HasFrameLook;
using extpaint::IsMenuOrPanelBar;

namespace {

bool XpToolbarLook(CExtPaintManager& pm) { return pm.IsMonochromeFace() || CExtPaintManager::ScreenBitsPerPixel() <= 8; }

// A docked tool bar showing its buttons as a row: the bars whose background ends in the rounded
// chevron.
bool IsDockedRowBar(CObject* bar) {
  if (bar == nullptr) return false;
  auto& q = extpaint::QueryOf(bar);
  return !q.PaintQueryPanelMode() && !q.PaintQueryFloating() && !IsMenuOrPanelBar(bar) && HasFrameLook(q);
}

class ClipRegion {
 public:
  explicit ClipRegion(HRGN region) : m_region(region) {}
  ~ClipRegion() {
    if (m_region) ::DeleteObject(m_region);
  }
  ClipRegion(const ClipRegion&) = delete;
  ClipRegion& operator=(const ClipRegion&) = delete;
  HRGN get() const { return m_region; }

 private:
  HRGN m_region;
};

}  // namespace

void CExtPaintManagerOffice2003::AdjustBarClientRect(CObject* bar, RECT& client) {
  if (XpToolbarLook(*this)) CExtPaintManagerXP::AdjustBarClientRect(bar, client);
}

int CExtPaintManagerOffice2003::MeasureToolbarLayoutGap(CObject* bar) {
  auto& q = extpaint::QueryOf(bar);
  if (!XpToolbarLook(*this) && q.PaintQueryFloating() && !q.PaintQueryPanelMode()) return 0;
  return CExtPaintManagerXP::MeasureToolbarLayoutGap(bar);
}

bool CExtPaintManagerOffice2003::IsToolbarGradientBackground(CObject* bar) {
  if (XpToolbarLook(*this) || bar == nullptr) return false;
  auto& q = extpaint::QueryOf(bar);
  return !q.PaintQueryPanelMode() && q.PaintQueryInDockBar() && !IsMenuOrPanelBar(bar) && q.PaintQueryFloating() &&
         HasFrameLook(q);
}

void CExtPaintManagerOffice2003::DrawToolbarBackgroundPart(CDC& dc, CObject* bar, int /*rowEndButton*/,
                                                           const RECT& row) {
  if (!XpToolbarLook(*this)) DrawGradientRect({.m_dc = &dc, .m_rc = row, .m_vertical = true, .m_source = bar});
}

bool CExtPaintManagerOffice2003::IsChevronFlat() { return XpToolbarLook(*this); }

SIZE CExtPaintManagerOffice2003::MeasureToolbarRowOffset(bool horizontal) {
  return XpToolbarLook(*this) || !horizontal ? SIZE{} : SIZE{0, -1};
}

SIZE CExtPaintManagerOffice2003::MeasureToolbarRoundCorner() {
  return XpToolbarLook(*this) ? SIZE{} : SIZE{4, 4};
}

void CExtPaintManagerOffice2003::DrawToolbarChevron(CDC& dc, const RECT& rc, bool horizontal, bool noHiddenButtons,
                                                    bool enabled, bool pushed, bool hover, CObject* button,
                                                    LPARAM value, bool transparentBackground) {
  auto xpDrawing = [&] {
    CExtPaintManagerXP::DrawToolbarChevron(dc, rc, horizontal, noHiddenButtons, enabled, pushed, hover, button, value,
                                           transparentBackground);
  };
  CObject* bar = extpaint::QueryOf(button).PaintQueryButtonBar();
  RECT client{};
  if (XpToolbarLook(*this) || !extpaint::IsSourceKindOf(button, "CExtBarContentExpandButton") || !enabled ||
      !WantsInheritedBackground(button, value) || dc.GetDeviceCaps(BITSPIXEL) <= 8 || !IsDockedRowBar(bar) ||
      !extpaint::QueryOf(bar).PaintQueryClientRect(client)) {
    xpDrawing();
    return;
  }
  RECT r = extpaint::NormalizedRect(rc);
  if (!dc.RectVisible(&r)) return;

  // The corner; the Windows 9x family rounds small corners more and moves the glyphs.
  SIZE corner = MeasureToolbarRoundCorner();
  POINT glyphMove{};
  if (g_PaintManagerHolder.HasOs(extpaint::OsIs9x)) {
    if (corner.cx >= 1 && corner.cx <= 5) {
      corner.cx += 3;
      if (horizontal) glyphMove.x = 2;
    }
    if (corner.cy >= 1 && corner.cy <= 5) {
      corner.cy += 3;
      if (!horizontal) glyphMove.y = 2;
    }
  }
  // The chevron stretches across the far end of the bar; the body is the bar before it.
  RECT body = client;
  if (horizontal) {
    body.right = r.left;
    const int width = r.right - r.left;
    r = {client.right - width - (corner.cx + 1), client.top, client.right, client.bottom - 1};
  } else {
    body.bottom = r.top;
    const int height = r.bottom - r.top;
    r = {client.left, client.bottom - height - (corner.cy + 1), client.right - 1, client.bottom};
  }
  // Only the rounded end of the bar outside its body is painted.
  ClipRegion whole(::CreateRoundRectRgn(client.left, client.top, client.right, client.bottom, corner.cx, corner.cy));
  ClipRegion bodyRegion(::CreateRoundRectRgn(body.left, body.top, body.right, body.bottom, corner.cx, corner.cy));
  if (whole.get() == nullptr || bodyRegion.get() == nullptr ||
      ::CombineRgn(whole.get(), whole.get(), bodyRegion.get(), RGN_DIFF) == ERROR) {
    xpDrawing();
    return;
  }
  HDC hdc = dc.GetSafeHdc();
  ::SelectClipRgn(hdc, whole.get());

  // Background: the gradient runs across the bar; a vertical gradient starts at the bottom.
  auto color = [&](int id) { return LookupColor(id, button, value); };
  if (hover || pushed) {
    RECT grown = r;
    ::InflateRect(&grown, 1, 1);
    if (horizontal)
      FillTwoColorGradient(dc, grown, color(pushed ? 3008 : 3007), color(pushed ? 3009 : 3006), true, 256);
    else
      FillTwoColorGradient(dc, grown, color(pushed ? 3009 : 3006), color(pushed ? 3008 : 3007), false, 256);
  } else {
    RECT shaded = r;
    if (!IsThemedDrawingOn()) {
      // Plain look: the near three fifths shaded, the rest in the far colour.
      RECT plain = r;
      if (horizontal)
        shaded.bottom = plain.top = r.top + ::MulDiv(r.bottom - r.top, 3, 5);
      else
        shaded.right = plain.left = r.left + ::MulDiv(r.right - r.left, 3, 5);
      dc.FillSolidRect(&plain, color(3005));
    }
    if (horizontal)
      FillTwoColorGradient(dc, shaded, color(3005), color(3004), true, 256);
    else
      FillTwoColorGradient(dc, shaded, color(3004), color(3005), false, 256);
  }

  // Glyphs, embossed, in each other's places on vertical bars; they do not move when pushed.
  const Glyph& customize = *m_chevronGlyphs[horizontal ? ChevronCustomizeH : ChevronCustomizeV];
  const Glyph& hidden = *m_chevronGlyphs[horizontal ? ChevronHiddenH : ChevronHiddenV];
  SIZE shift{};
  MeasurePressedShift(shift);
  const int margin = 3 * std::max<int>(1, horizontal ? shift.cy : shift.cx) + 1;
  auto spots = extpaint::PlaceChevronGlyphs(r, horizontal, customize.GetSize(), hidden.GetSize(), margin, 1, 0);
  if (!horizontal) std::swap(spots.customize, spots.hidden);
  const COLORREF light[2] = {0, color(3012)}, glyph[2] = {0, color(3013)};
  auto emboss = [&](const Glyph& g, POINT p) {
    p.x += glyphMove.x;
    p.y += glyphMove.y;
    DrawGlyphAt(dc, p.x + 1, p.y + 1, g, light);
    DrawGlyphAt(dc, p.x, p.y, g, glyph);
  };
  emboss(customize, spots.customize);
  if (!noHiddenButtons) emboss(hidden, spots.hidden);

  ::SelectClipRgn(hdc, nullptr);
}

void CExtPaintManagerOffice2003::DrawToolbarHighColorShade(CDC& dc, CObject* button, LPARAM value) {
  if (XpToolbarLook(*this) || dc.GetDeviceCaps(BITSPIXEL) < 9) return;
  RECT rb{};
  if (!extpaint::QueryOf(button).PaintQueryButtonRect(rb)) return;
  CObject* bar = extpaint::QueryOf(button).PaintQueryButtonBar();
  const bool vertical = extpaint::QueryOf(bar).PaintQueryDockedVertically();
  auto color = [&](int id) { return LookupColor(id, button, value); };
  RECT ri = rb;
  ::InflateRect(&ri, -1, -1);
  const int thickness = vertical ? rb.right - rb.left : rb.bottom - rb.top;
  ri.bottom = ri.top + std::max(21, thickness);
  if (vertical) {
    FillTwoColorGradient(dc, ri, color(3044), color(3043), true, 256);
    if (ri.bottom < rb.bottom) {
      const RECT strip{ri.left, ri.bottom, ri.right, rb.bottom};
      dc.FillSolidRect(&strip, color(3044));
    }
    // A colour button or a split drop-down keeps its own frame.
    if (!extpaint::IsSourceKindOf(button, "CExtBarColorButton") &&
        !extpaint::QueryOf(button).PaintQuerySeparatedDropDown()) {
      const COLORREF frame = color(2008);
      dc.Draw3dRect(&rb, frame, frame);
    }
  } else if (extpaint::IsSourceKindOf(bar, "CExtMenuControlBar")) {
    const RECT face{rb.left + 1, rb.top + 1, rb.right - 1, rb.bottom};
    dc.FillSolidRect(&face, color(2001));
    dc.ExcludeClipRect(ri.left, rb.bottom - 1, ri.right, ri.bottom);
    FillTwoColorGradient(dc, ri, color(3044), color(3043), true, 256);
    ::SelectClipRgn(dc.GetSafeHdc(), nullptr);
  } else {
    RECT inner = rb;
    ::InflateRect(&inner, -1, -1);
    FillTwoColorGradient(dc, inner, color(3044), color(3043), true, 256);
  }
}
