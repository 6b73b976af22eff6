/*
 * Measures and places the parts of a popup-menu row, and draws the split divider and the Marlett
 * arrow. Callers split the row, inset the text part themselves and pass that rectangle on for the
 * item text and the accelerator; the arrow box comes from the item rectangle instead. Nothing is
 * kept between calls, but the measurements depend on the DC's font, so it must be selected first.
 */
#include "toolkit/paint/pm_menu_text.h"

#include "toolkit/richcontent/rich_draw_text.h"

namespace extpaint::menu {

SIZE MeasureMenuTextLine(CDC& dc, LPCWSTR text, UINT format, const MenuTextTheme* theme) {
  RECT rc{};
  // Null classes stand for unthemed text, so both cases share one call.
  const MenuTextTheme plain{nullptr, nullptr, 0, 0};
  const MenuTextTheme& t = theme != nullptr ? *theme : plain;
  DrawRichTextAutoSz(dc.GetSafeHdc(), text ? text : L"", &rc, format | DT_CALCRECT | DT_SINGLELINE, 0, t.window,
                     t.classes, 0, t.part, t.state, nullptr, nullptr);
  return SIZE{rc.right - rc.left, rc.bottom - rc.top};
}

RECT MenuAccelRect(CDC& dc, LPCWSTR accel, const RECT& textRect, UINT format, bool rtl) {
  const SIZE size = MeasureMenuTextLine(dc, accel, format, nullptr);
  RECT rc = textRect;
  ::OffsetRect(&rc, 0, ((textRect.bottom - textRect.top) - size.cy) / 2);
  // Left to right the box includes the 16 free pixels and relies on left-aligned text: 32 to 197
  // with a 40 pixel text gives 141 to 197. Right to left it fits the text exactly, 48 to 88.
  if (rtl) {
    rc.left += 16;
    rc.right = rc.left + size.cx;
  } else {
    rc.left = rc.right - size.cx - 16;
  }
  return rc;
}

MenuTextLayout LayOutMenuText(CDC& dc, LPCWSTR text, LPCWSTR extraText, const RECT& textRect, UINT format,
                              bool rtl, const MenuTextTheme* theme) {
  MenuTextLayout out;
  const SIZE size = MeasureMenuTextLine(dc, text, format, theme);
  out.line = textRect;
  out.hasExtra = extraText != nullptr && extraText[0] != 0;
  if (out.hasExtra) {
    // A text 13 high in a rectangle from 1 to 21 takes 1 to 14 and leaves 14 to 21 for the extra
    // text. Without one, the whole rectangle shifts down by 3.
    out.line.bottom = out.line.top + size.cy;
    out.extra = RECT{textRect.left, out.line.bottom, textRect.right, textRect.bottom};
  } else {
    ::OffsetRect(&out.line, 0, ((textRect.bottom - textRect.top) - size.cy) / 2);
  }
  if (rtl) out.line.left = out.line.right - size.cx;
  return out;
}

RECT MenuArrowBox(const RECT& item, bool rtl) {
  RECT box = item;
  ::InflateRect(&box, -3, -3);
  if (rtl) box.right = box.left + 16;
  else box.left = box.right - 16;
  return box;
}

void SplitMenuRow(const RECT& row, int width, bool rtl, RECT& gutter, RECT& rest) {
  // Both parts share one edge, so they neither overlap nor leave a gap. The width is not clamped
  // to the row.
  gutter = rest = row;
  if (rtl) {
    gutter.left = row.right - width;
    rest.right = gutter.left;
  } else {
    gutter.right = row.left + width;
    rest.left = gutter.right;
  }
}

void DrawMenuSplitDivider(CExtPaintManager& pm, CDC& dc, const RECT& box, const RECT& textRect, bool rtl) {
  const int x = rtl ? box.right : box.left;
  pm.DrawDividerLine(dc, RECT{x, textRect.top, x, textRect.bottom}, true, true, nullptr, 0);
}

void DrawMenuMarlettArrow(CExtPaintManager& pm, CDC& dc, const RECT& box, COLORREF color, bool rtl) {
  RECT rc = box;
  if (rtl) rc.right -= 2;
  else rc.left += 2;
  // Font and text colour are put back here, so the caller's DC settings survive the arrow.
  HDC hdc = dc.GetSafeHdc();
  HGDIOBJ oldFont = ::SelectObject(hdc, static_cast<HFONT>(pm.m_FontMarlett));
  const COLORREF oldColor = dc.SetTextColor(color);
  DrawRichTextAutoSz(hdc, rtl ? L"3" : L"4", &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE, 0, nullptr, nullptr, 0, 0, 0,
                     nullptr, nullptr);
  dc.SetTextColor(oldColor);
  ::SelectObject(hdc, oldFont);
}

}  // namespace extpaint::menu
