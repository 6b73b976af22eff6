// The skins' rows of the menu caption and tip, the resize grip, group frames, the combo
// drop-button width and the caption buttons of bars: each draws from its skin picture and falls back to the base theme under a
// monochrome face or when the picture is missing.
#include "toolkit/paint/pm_glyphs.h"
#include "toolkit/paint/pm_menu_common.h"
#include "toolkit/paint/pm_skins.h"
#include "toolkit/paint/pm_stretch_mode.h"
#include "toolkit/richcontent/rich_draw_text.h"

using extpaint::menu::DcState;
using extpaint::IsEmptyRect;

// Paints skinned pieces of menus, tips, grips, group frames and bar caption buttons from the
// pictures, margins and colours held in the skin's members. Each drawing method first tests for a
// monochrome face, and some also for a blank picture, and then hands the whole job to the Office
// 2003 class with the same arguments. Otherwise it lays down the background or picture and puts
// text or glyphs over it. The bar caption button works the other way round: the base draws first
// and the skin repaints the glyph.
int CExtPaintManagerOffice2007_Impl::DrawMenuCaptionText(CDC& dc, const RECT& rc, LPCWSTR text, CObject* menu,
                                                         LPARAM value) {
  if (IsMonochromeFace() || m_bmpMenuCaption.IsBlank())
    return CExtPaintManagerOffice2003::DrawMenuCaptionText(dc, rc, text, menu, value);
  if (IsEmptyRect(rc) || !dc.RectVisible(&rc)) return 0;
  // The band is painted before the text is looked at, so a caption with no text still shows its
  // background and returns 0.
  m_bmpMenuCaption.AlphaDrawSkinWhole(dc.GetSafeHdc(), rc, m_rcMenuCaptionMargins, 2, true, true, 255);
  if (text == nullptr || text[0] == 0) return 0;
  // The text gets a copy of the rectangle with 10 pixels taken off both sides: a caption from 0 to
  // 200 writes its text between 10 and 190. The picture above still covers the full width.
  RECT band = rc;
  ::InflateRect(&band, -10, 0);
  // Must stay ahead of the font, text colour and background mode changes, because none of them is
  // undone by hand below.
  DcState state(dc);
  CFont* font = GetMenuCaptionFont(menu, value);
  if (font) ::SelectObject(dc.GetSafeHdc(), static_cast<HFONT>(*font));
  dc.SetTextColor(m_clrMenuCaptionText);
  dc.SetBkMode(TRANSPARENT);
  UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOCLIP | DT_END_ELLIPSIS;
  if (extpaint::menu::IsRtlMenu(menu)) format |= DT_RIGHT;
  return DrawRichTextAutoSz(dc.GetSafeHdc(), text, &band, format, 0, nullptr, nullptr, 0, 0, 0, nullptr, nullptr);
}

bool CExtPaintManagerOffice2007_Impl::DrawMenuTipBackground(CDC& dc, const RECT& rc, CObject* tip, LPARAM value) {
  if (IsMonochromeFace()) return CExtPaintManagerOffice2003::DrawMenuTipBackground(dc, rc, tip, value);
  // The area inside the frame margins: with a left margin of 3 and a tip starting at 50, the
  // gradient starts at 53. A tip smaller than its margins gives an empty area and the fill is
  // skipped.
  const RECT inner{rc.left + m_rcMenuTipMargins.left, rc.top + m_rcMenuTipMargins.top,
                   rc.right - m_rcMenuTipMargins.right, rc.bottom - m_rcMenuTipMargins.bottom};
  if (!IsEmptyRect(inner)) FillTwoColorGradient(dc, inner, m_clrMenuTip[0], m_clrMenuTip[1], true, 256);
  // The frame goes on after the gradient so that its edges lie on top. Without the picture the
  // gradient alone stands, and the tip still counts as drawn.
  if (!m_bmpMenuTip.IsBlank())
    m_bmpMenuTip.AlphaDrawSkinWhole(dc.GetSafeHdc(), rc, m_rcMenuTipMargins, 2, false, true, 255);
  return true;
}

COLORREF CExtPaintManagerOffice2007_Impl::LookupMenuTipTextColor(CObject* tip, LPARAM value) {
  if (IsMonochromeFace()) return CExtPaintManagerOffice2003::LookupMenuTipTextColor(tip, value);
  return m_clrMenuTipText;
}

void CExtPaintManagerOffice2007_Impl::DrawResizeGrip(CDC& dc, const RECT& rc, CObject* source, LPARAM value) {
  if (IsMonochromeFace() || m_bmpResizeGrip.IsBlank() || ScreenBitsPerPixel() <= 8) {
    CExtPaintManagerOffice2003::DrawResizeGrip(dc, rc, source, value);
    return;
  }
  const CSize size = m_bmpResizeGrip.GetPixelSize();
  // The picture keeps its own size and is pinned to the bottom right corner: 12 by 12 pixels in a
  // rectangle ending at (300, 200) lands at (288, 188). The left and top of rc play no part.
  const RECT at{rc.right - size.cx, rc.bottom - size.cy, rc.right, rc.bottom};
  extpaint::StretchModeKeeper mode(dc.GetSafeHdc());
  m_bmpResizeGrip.AlphaDrawWhole(dc.GetSafeHdc(), at, 255);
}

bool CExtPaintManagerOffice2007_Impl::DrawGroupFrame(CDC& dc, const RECT& rc, COLORREF color, CObject* source,
                                                     LPARAM value) {
  if (IsMonochromeFace()) return CExtPaintManagerOffice2003::DrawGroupFrame(dc, rc, color, source, value);
  // kColorNone from the caller means the theme's own frame colour, looked up as 1032.
  if (color == kColorNone) color = LookupColor(1032, source, value);
  HDC hdc = dc.GetSafeHdc();
  HPEN pen = ::CreatePen(PS_SOLID, 1, color);
  HGDIOBJ oldPen = ::SelectObject(hdc, pen);
  // The null brush keeps RoundRect from filling the inside of the group. The old pen has to be
  // selected back before DeleteObject, since GDI doesn't delete a pen that is still selected into
  // a DC.
  HGDIOBJ oldBrush = ::SelectObject(hdc, ::GetStockObject(NULL_BRUSH));
  ::RoundRect(hdc, rc.left, rc.top, rc.right, rc.bottom, 10, 10);
  ::SelectObject(hdc, oldBrush);
  ::SelectObject(hdc, oldPen);
  ::DeleteObject(pen);
  return true;
}

int CExtPaintManagerOffice2007_Impl::MeasureDropButtonWidth(CObject* source, LPARAM value) {
  if (IsMonochromeFace()) return CExtPaintManagerOffice2003::MeasureDropButtonWidth(source, value);
  return ScaleByDpi(m_nComboMetrics[0], 0);
}

int CExtPaintManagerOffice2007_Impl::MeasureDropButtonWidthAlt(CObject* source, LPARAM value) {
  return MeasureDropButtonWidth(source, value);
}

void CExtPaintManagerOffice2007_Impl::DrawBarNcButton(CDC& dc, NcButtonPaintRequest& request) {
  CExtPaintManagerOffice2003::DrawBarNcButton(dc, request);
  if (IsMonochromeFace() || !extpaint::IsSourceKindOf(request.m_source, "CExtBarNcAreaButton")) return;
  // Colour pairs by state (disabled, pushed, hovered, idle), the second of each for a bar in
  // fixed mode; the glyph is drawn again over the XP one, in the same place.
  const bool enabled = request.m_enabled, hover = enabled && request.m_hover;
  // The order of the tests sets the priority: disabled beats pushed, and pushed beats hovered. A
  // hovered button on a fixed bar gives 2 * 2 + 1 = 5; without an owner bar the first colour of
  // the pair is used, here 4.
  const int state = !enabled ? 0 : request.m_pushed ? 1 : hover ? 2 : 3;
  CObject* bar = extpaint::QueryOf(request.m_source).PaintQueryOwnerBar();
  const bool fixed = bar && extpaint::QueryOf(bar).PaintQueryFixedMode();
  DrawBarNcGlyph(dc, request, m_clrBarNcButton[state * 2 + (fixed ? 1 : 0)]);
}
