// The text field some popup-menu items carry, classic, XP and native.
#include "toolkit/paint/paint_manager_xp.h"
#include "toolkit/paint/pm_glyphs.h"
#include "toolkit/paint/pm_control_frame.h"
#include "toolkit/paint/pm_menu_common.h"
#include "toolkit/paint/pm_native.h"
#include "toolkit/paint/pm_native_style.h"
#include "toolkit/richcontent/rich_draw_text.h"

using namespace extpaint::menu;

namespace {

void DrawFieldText(CExtPaintManager& pm, CDC& dc, const CExtPaintManager::MenuItemPaintRequest& r, RECT rc) {
  if (r.m_inplaceText.IsEmpty()) return;
  // Puts back the font, text colour and background mode at the end of the function, so the row's
  // later drawing does not inherit them.
  DcState state(dc);
  dc.SetTextColor(pm.LookupColor(r.m_enabled ? COLOR_WINDOWTEXT : COLOR_BTNSHADOW, r.m_source, r.m_lParam));
  dc.SetBkMode(TRANSPARENT);
  ::SelectObject(dc.GetSafeHdc(), r.m_font ? r.m_font : static_cast<HFONT>(pm.m_FontNormal));
  const UINT format = IsRtlMenu(r.m_source) ? 0x20822 : 0x820;
  DrawRichTextAutoSz(dc.GetSafeHdc(), r.m_inplaceText, &rc, format, 0, nullptr, nullptr, 0, 0, 0, nullptr, nullptr);
}

// The classic field, or the native one: system colours for the field, and the visual style's
// edit frame around a field without a drop-down button.
void DrawClassicField(CExtPaintManager& pm, CDC& dc, CExtPaintManager::MenuItemPaintRequest& r, bool native) {
  if (IsEmptyRect(r.m_rect) || IsEmptyRect(r.m_inplaceRect)) return;
  // The native field takes the system colours directly and so ignores any recolouring that
  // LookupColor would apply.
  auto color = [&](int id) { return native ? CExtPaintManager::SysColor(id) : pm.LookupColor(id, r.m_source, r.m_lParam); };
  const int bw = pm.MeasureDropButtonWidth(r.m_source, r.m_lParam);
  RECT rc = r.m_inplaceRect;
  rc.left -= 2;
  rc.top -= 2;
  rc.right += 2;
  rc.bottom += 3;
  const COLORREF face = color(r.m_enabled ? COLOR_WINDOW : COLOR_BTNFACE);
  if (r.m_popup) {
    // The drop-down button lies outside the item's field rectangle, so the box is widened for it
    // here and narrowed again before the text. With a field from 100 to 180 and a button of 16,
    // the box runs from 98 to 198 and the text from 104 to 179.
    rc.right += bw;
    dc.FillSolidRect(&rc, face);
    if (r.m_enabled) {
      // An open submenu counts here only while the row is selected; the XP field passes
      // m_submenuOpen as it is.
      CExtPaintManager::ComboFramePaintRequest frame(r.m_source, rc, r.m_selected, r.m_selected && r.m_submenuOpen,
                                                     true, false);
      frame.m_embedded = true;
      pm.DrawComboBoxBorder(dc, frame);
    } else {
      RECT inner = rc;
      ::InflateRect(&inner, -2, -2);
      FrameSolid(dc, inner, color(COLOR_WINDOW));
      const RECT button{inner.right - bw, inner.top, inner.right, inner.bottom};
      const COLORREF colors[2] = {0, native ? color(COLOR_BTNTEXT) : color(1018)};
      pm.DrawGlyphInRect(dc, button, *g_GlyphTable[GlyphTinyArrowDown], colors);
    }
    ::InflateRect(&rc, -1, -1);
    rc.right -= bw;
  } else {
    dc.FillSolidRect(&rc, face);
    if (r.m_enabled && native) {
      // The style's frame goes three pixels inside the filled area, leaving a margin of the
      // field's face around it.
      RECT frameRect = rc;
      ::InflateRect(&frameRect, -3, -3);
      CExtPaintManager::ControlFramePaintRequest frame(r.m_source, frameRect, true, r.m_selected, true, false, false);
      pm.DrawControlFrame(dc, frame);
      ::InflateRect(&rc, -1, -1);
    } else if (r.m_enabled) {
      FrameSolid(dc, rc, color(COLOR_BTNFACE));
      ::InflateRect(&rc, -1, -1);
      // Inside the outer face-coloured frame, a selected field gets a sunken edge, dark at the top
      // left and light at the bottom right. An idle one gets a second frame in the face colour, so
      // the text does not move when the selection changes.
      if (r.m_selected) dc.Draw3dRect(&rc, color(COLOR_BTNSHADOW), color(COLOR_BTNHIGHLIGHT));
      else FrameSolid(dc, rc, color(COLOR_BTNFACE));
    } else {
      RECT inner = rc;
      ::InflateRect(&inner, -2, -2);
      // The inner frame does not shrink rc, so the text of a disabled plain field starts one pixel
      // further left than that of an enabled one.
      FrameSolid(dc, inner, color(COLOR_WINDOW));
    }
  }
  DrawFieldText(pm, dc, r, RECT{rc.left + 5, rc.top + 2, rc.right - 2, rc.bottom - 2});
}

}  // namespace

void CExtPaintManager::DrawPopupItemInplaceEdit(CDC& dc, MenuItemPaintRequest& r) {
  DrawClassicField(*this, dc, r, false);
}

void CExtPaintManagerNativeXP::DrawPopupItemInplaceEdit(CDC& dc, MenuItemPaintRequest& r) {
  // The styles are asked about on each paint; while they are inactive this theme draws the classic
  // field.
  DrawClassicField(*this, dc, r, StylesActive());
}

void CExtPaintManagerXP::DrawPopupItemInplaceEdit(CDC& dc, MenuItemPaintRequest& r) {
  if (IsEmptyRect(r.m_rect) || IsEmptyRect(r.m_inplaceRect)) return;
  auto color = [&](int id) { return LookupColor(id, r.m_source, r.m_lParam); };
  const int bw = MeasureDropButtonWidth(r.m_source, r.m_lParam);
  RECT rc = r.m_inplaceRect;
  ::InflateRect(&rc, 1, 2);
  // The system's colours, not the map's: a recoloured face leaves the field white.
  const COLORREF face = SysColor(r.m_enabled ? COLOR_WINDOW : COLOR_BTNFACE);
  const COLORREF idle = color(r.m_enabled ? 2011 : 2012);
  if (r.m_popup) {
    rc.right += bw;
    dc.FillSolidRect(&rc, face);
    ComboFramePaintRequest frame(r.m_source, rc, r.m_selected, r.m_submenuOpen, r.m_enabled, false);
    DrawComboBoxBorder(dc, frame);
    // Comes after the combo border on purpose: the idle frame replaces its outermost pixels, while
    // a selected field keeps what DrawComboBoxBorder drew.
    if (!r.m_selected) FrameSolid(dc, rc, idle);
    // Takes the button's width off again so that the text ends before the button.
    rc.right -= bw;
  } else {
    dc.FillSolidRect(&rc, face);
    FrameSolid(dc, rc, r.m_selected ? color(2004) : idle);
  }
  DrawFieldText(*this, dc, r, RECT{rc.left + 5, rc.top + 3, rc.right - 2, rc.bottom - 2});
}
