// The skins' rows of popup-menu borders, backgrounds and resize strips, of header backgrounds
// and of docking frames. Ribbon-style menus take the skin's pictures and margins; other menus, a
// monochrome face and missing pictures keep the XP (or base) look.
#include "toolkit/paint/pm_bar_paint.h"
#include "toolkit/paint/pm_menu_common.h"
#include "toolkit/paint/pm_skins.h"

using namespace extpaint;
using namespace extpaint::menu;
using Skin = CExtPaintManagerOffice2007_Impl;

namespace {

bool IsRibbonMenu(CObject* menu) { return IsPopupMenu(menu) && QueryOf(menu).PaintQueryRibbonStyle(); }

}  // namespace

void Skin::MeasurePopupMenuBorders(RECT* borders, CObject* menu, LPARAM value) {
  if (IsMonochromeFace() || !IsRibbonMenu(menu)) {
    CExtPaintManagerOffice2003::MeasurePopupMenuBorders(borders, menu, value);
    return;
  }
  if (borders) *borders = IsFileMenu(menu) ? m_rcPopupBorder : m_rcPopupBorderNormal;
}

void Skin::DrawPopupBackground(CDC& dc, const RECT& rc, CObject* menu, LPARAM value) {
  if (IsEmptyRect(rc)) return;
  const bool file = IsFileMenu(menu);
  const CExtBitmap& picture = file ? m_bmpPopupFrame : m_bmpPopupBackground;
  if (IsMonochromeFace() || !IsRibbonMenu(menu) || picture.IsBlank()) {
    CExtPaintManagerOffice2003::DrawPopupBackground(dc, rc, menu, value);
    return;
  }
  picture.AlphaDrawSkinWhole(dc.GetSafeHdc(), rc, file ? m_rcPopupBorder : m_rcPopupBorderNormal, 2, true, true, 255);
}

void Skin::MeasureMenuResizeStrip(int* stripHeight, int* gripWidth, CObject* menu, LPARAM value) {
  CExtPaintManagerOffice2003::MeasureMenuResizeStrip(stripHeight, gripWidth, menu, value);
  const DWORD flags = QueryOf(menu).PaintQueryTrackFlags();
  if (IsMonochromeFace() || (flags & kTrackResizable) == 0) return;
  const bool vertical = (flags & kTrackVerticalResizeOnly) != 0;
  const CExtBitmap& grip = m_bmpMenuEdge[vertical ? MenuEdgeVerticalGrip : MenuEdgeCornerGrip];
  if (grip.IsBlank()) return;
  // Only the strip's height follows the picture; the grip zone keeps its width.
  if (stripHeight) *stripHeight = grip.GetPixelSize().cy;
}

void Skin::DrawMenuResizeStrip(CDC& dc, const RECT& rc, CObject* menu, LPARAM value) {
  const DWORD flags = QueryOf(menu).PaintQueryTrackFlags();
  const bool vertical = (flags & kTrackVerticalResizeOnly) != 0;
  const CExtBitmap& strip = m_bmpMenuEdge[vertical ? MenuEdgeVerticalStrip : MenuEdgeStrip];
  const CExtBitmap& grip = m_bmpMenuEdge[vertical ? MenuEdgeVerticalGrip : MenuEdgeCornerGrip];
  if (IsMonochromeFace() || strip.IsBlank() || grip.IsBlank()) {
    CExtPaintManagerOffice2003::DrawMenuResizeStrip(dc, rc, menu, value);
    return;
  }
  if (IsEmptyRect(rc) || !dc.RectVisible(&rc) || (flags & kTrackResizable) == 0) return;
  HDC hdc = dc.GetSafeHdc();
  strip.AlphaDrawSkinWhole(hdc, rc, m_rcMenuEdgeMargins, 2, true, true, 255);
  // The grip at its own size in the bottom-right corner.
  const CSize size = grip.GetPixelSize();
  const int left = rc.right - size.cx, top = rc.bottom - size.cy;
  grip.AlphaDrawWhole(hdc, RECT{left, top, left + size.cx, top + size.cy}, 255);
}

void Skin::DrawFaceRect(HeaderBackgroundPaintRequest& r) {
  const COLORREF bottom = m_clrFaceRect[FaceRectHeaderBottom], top = m_clrFaceRect[FaceRectHeaderTop];
  if (r.m_dc == nullptr || IsMonochromeFace() || bottom == kColorNone || top == kColorNone) {
    CExtPaintManagerOffice2003::DrawFaceRect(r);
    return;
  }
  // The first colour of a vertical gradient lies at the bottom.
  FillTwoColorGradient(*r.m_dc, r.m_rc, bottom, top, true, 256);
}

void Skin::DrawDockingFrame(CDC& dc, DockingFramePaintRequest& r) {
  const bool framed = (r.m_resizable && IsSourceKindOf(r.m_window, "CExtControlBar")) ||
                      IsSourceKindOf(r.m_window, "CExtMiniDockFrameWnd");
  if (IsMonochromeFace() || !framed || DcBitsPerPixel(dc) <= 8) {
    CExtPaintManagerOffice2003::DrawDockingFrame(dc, r);
    return;
  }
  DrawXpDockingFrame(*this, dc, r, m_clrDockingFrame);
}
