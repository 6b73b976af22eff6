// Popup-menu rows in the native theme: drawn with the "MENU" visual style of the menu's
// window while visual styles are active for controls, else in a system-colour look built on
// the classic one; the icon column with the "TOOLBAR" style's button states.
#include <vssym32.h>

#include "toolkit/foundation/cmd_icon.h"
#include "toolkit/paint/pm_glyphs.h"
#include "toolkit/paint/pm_menu_common.h"
#include "toolkit/paint/pm_menu_text.h"
#include "toolkit/paint/pm_native.h"
#include "toolkit/paint/pm_native_style.h"
#include "toolkit/richcontent/rich_draw_text.h"

using namespace extpaint::menu;
using namespace extpaint::native;

namespace {

// A blank icon counts as none, so the item falls back to a mark.
bool HasIcon(const CExtPaintManager::MenuItemPaintRequest& r) { return r.m_icon != nullptr && !r.m_icon->IsBlank(); }

// Call this only after HasIcon returned true, since the icon pointer is used unchecked.
void PaintIcon(CExtPaintManager& pm, CDC& dc, const CExtPaintManager::MenuItemPaintRequest& r, const RECT& at) {
  r.m_icon->Paint(&pm, dc.GetSafeHdc(), at.left, at.top, -1, -1,
                  r.m_enabled ? CExtCmdIcon::StateNormal : CExtCmdIcon::StateDisabled, 255);
}

// The mark of an item without an icon in the tool-bar look: a round bullet for a radio item, a
// square one for an indeterminate item (checked or not), else a check mark.
void DrawToolBarMark(CDC& dc, const CExtPaintManager::MenuItemPaintRequest& r, const IconPlacement& p, COLORREF c) {
  // Radio wins over indeterminate here, while the visual-style icon column tests indeterminate
  // first; an item with both flags set gets a different bullet in each look.
  const MenuMark mark = r.m_radio           ? MenuMark::RoundBullet
                        : r.m_indeterminate ? MenuMark::SquareBullet
                                            : MenuMark::CheckMark;
  DrawMenuMark(dc, mark, p, c);
}

}  // namespace

// ---- Items ----

void CExtPaintManagerNativeXP::DrawPopupItem(CDC& dc, MenuItemPaintRequest& r) {
  if (IsEmptyRect(r.m_rect)) return;
  // Without active styles the base class paints the whole item, so nothing below may run after it.
  if (!StylesActive()) {
    CExtPaintManager::DrawPopupItem(dc, r);
    return;
  }
  // True means the whole item is done, icon column and text field included. False comes only
  // before either of those is painted, so the fallback below can paint the face again and add both
  // once.
  if (DrawPopupItemVisualStyle(ThemedWindowOf(r.m_source), dc, r)) return;
  DrawClassicItemFace(*this, dc, r, true);
  DrawPopupItemIconColumn(dc, r);
  DrawPopupItemInplaceEdit(dc, r);
}

// Draws gutter, item background, texts, arrow, icon column and text field in that order. It
// returns false for an empty item, a "MENU" class that does not open, or a style failure noted
// before the icon column, and the caller then paints the fallback look over whatever is there.
bool CExtPaintManagerNativeXP::DrawPopupItemVisualStyle(HWND themed, CDC& dc, MenuItemPaintRequest& r) {
  if (IsEmptyRect(r.m_rect)) return false;
  const bool rtl = IsRtlMenu(r.m_source);
  {
    StyleScope style(themed, L"MENU");
    if (!style.open()) return false;
    RECT item = r.m_rect;
    ::InflateRect(&item, -1, 0);
    // The copy is taken before the highlight is shortened below, so the texts stay put when a
    // split item is selected.
    RECT layout = item;
    if (IsEmptyRect(r.m_inplaceRect)) ::InflateRect(&layout, 0, -1);
    // A selected split item with its sub-menu closed leaves the arrow part out of the highlight.
    // For an item from 0 to 200 the background runs from 1 to 183, or from 17 to 199 right to
    // left. Only the trailing side moves, so the gutter, placed from the leading side, is
    // unaffected.
    if (r.m_selected && r.m_splitArrow && !r.m_submenuOpen) {
      if (rtl) item.left += 16;
      else item.right -= 16;
    }
    const int state = !r.m_enabled ? MPI_DISABLED : r.m_selected ? MPI_HOT : MPI_NORMAL;
    const int w = r.m_iconAreaWidth;
    if (w >= 1) {
      RECT gutter = rtl ? RECT{item.right - w, item.top - 1, item.right, item.bottom + 1}
                        : RECT{item.left, item.top - 1, item.left + w, item.bottom + 1};
      style.Draw(dc, MENU_POPUPGUTTER, state, gutter);
    }
    style.Draw(dc, MENU_POPUPITEM, state, item);
    // Checked before any text is drawn, so a failed background leads straight to the fallback.
    if (!style.ok) return false;

    {
      DcState saved(dc);
      // With an item 200 wide and 22 high, a 24 pixel gutter and no text field, the layout is 1 to
      // 199 by 1 to 21 and the texts get 31 to 193 by 4 to 18.
      RECT textRect = layout;
      if (rtl) textRect.right -= w;
      else textRect.left += w;
      ::InflateRect(&textRect, -6, -3);
      dc.SetBkMode(TRANSPARENT);
      ::SelectObject(dc.GetSafeHdc(), r.m_font ? r.m_font : static_cast<HFONT>(m_FontNormal));
      const UINT format = rtl ? (DT_RIGHT | DT_RTLREADING) : 0;
      // The same part and state serve measuring and drawing, so the item text's extent matches
      // what the theme paints.
      const MenuTextTheme theme{themed, L"MENU", MENU_POPUPITEM, state};
      // The rectangle is taken by value: the text call gets a pointer to this copy and cannot
      // change the caller's layout.
      auto draw = [&](LPCWSTR text, RECT rc, UINT lineFormat) {
        DrawRichTextAutoSz(dc.GetSafeHdc(), text, &rc, lineFormat, 0, theme.window, theme.classes, 0, theme.part,
                           theme.state, nullptr, nullptr);
      };
      const MenuTextLayout text = LayOutMenuText(dc, r.m_text, r.m_extraText, textRect, format, rtl, &theme);
      draw(r.m_text, text.line, format | DT_SINGLELINE);
      if (text.hasExtra) {
        // Only the extra text uses the normal font; the item font must be back before the
        // accelerator is measured.
        HGDIOBJ old = ::SelectObject(dc.GetSafeHdc(), static_cast<HFONT>(m_FontNormal));
        draw(r.m_extraText, text.extra, format);
        ::SelectObject(dc.GetSafeHdc(), old);
      }
      if (r.m_accelText != nullptr && r.m_accelText[0] != 0)
        draw(r.m_accelText, MenuAccelRect(dc, r.m_accelText, textRect, format, rtl), format | DT_SINGLELINE);
      if (r.m_popup) {
        // Built from the full item rectangle, not the shortened highlight, so the arrow does not
        // move when a split item is selected.
        const RECT box = MenuArrowBox(r.m_rect, rtl);
        if (r.m_glyphArrow) {
          const COLORREF colors[2] = {0, LookupColor(COLOR_MENUTEXT, r.m_source, r.m_lParam)};
          DrawGlyphInRect(dc, box, r.m_splitArrow ? g_GlyphSplitSubmenuArrow : g_GlyphSubmenuArrow, colors);
        } else {
          // The style arrow takes the outer 14 of the box's 16 pixels. For an item from 0 to 200
          // that is 183 to 197, starting exactly where a shortened highlight ends.
          const RECT arrow = rtl ? RECT{box.left, box.top, box.left + 14, box.bottom}
                                 : RECT{box.right - 14, box.top, box.right, box.bottom};
          style.Draw(dc, MENU_POPUPSUBMENU, r.m_enabled ? MSM_NORMAL : MSM_DISABLED, arrow);
        }
      }
    }
    // The last point where the fallback can take over; the icon column's own result is ignored.
    if (!style.ok) return false;
    // The font and background mode are back; the class closes after the icon column.
    DrawPopupItemIconVisualStyle(themed, dc, r);
  }
  DrawPopupItemInplaceEdit(dc, r);
  return true;
}

// Always returns true. The style class is opened only where a part needs it, so if it does not
// open, the hand-drawn check, the square bullet and the icon still appear, just without their
// themed backgrounds.
bool CExtPaintManagerNativeXP::DrawPopupItemIconVisualStyle(HWND themed, CDC& dc, MenuItemPaintRequest& r) {
  if (IsEmptyRect(r.m_rect)) return true;
  const bool rtl = IsRtlMenu(r.m_source);
  const IconPlacement p = PlaceIcon(r, rtl, 0);
  // The state background extends 2 pixels around the icon, so a 16 by 16 icon gets a 20 by 20 box.
  RECT box = p.icon;
  ::InflateRect(&box, 2, 2);
  const int background = r.m_enabled ? MCB_NORMAL : MCB_DISABLED;
  const bool hasIcon = HasIcon(r);
  {
    StyleScope style(themed, L"MENU");
    if (r.m_extraCheckColumn && r.m_extraChecked) {
      if (style.open()) style.Draw(dc, MENU_POPUPCHECKBACKGROUND, background, p.check);
      DrawCheckInBox(dc, p.check, LookupColor(COLOR_BTNTEXT, r.m_source, r.m_lParam));
    }
    if (r.m_checked || r.m_radio || r.m_indeterminate) {
      if (style.open()) style.Draw(dc, MENU_POPUPCHECKBACKGROUND, background, box);
      // An item with an icon shows its state through the background box alone; a mark would lie
      // under the icon.
      if (!hasIcon) {
        // The style's check part offers only check marks and bullets, so the square one is drawn
        // by hand. Among the themed marks, checked is tested before radio.
        if (r.m_indeterminate) {
          DrawSquareBullet(dc, p.icon.left + p.w / 2 - 3, p.icon.top + p.h / 2 - 3,
                           LookupColor(1018, r.m_source, r.m_lParam));
        } else if (style.open()) {
          const int mark = r.m_checked ? (r.m_enabled ? MC_CHECKMARKNORMAL : MC_CHECKMARKDISABLED)
                                       : (r.m_enabled ? MC_BULLETNORMAL : MC_BULLETDISABLED);
          style.Draw(dc, MENU_POPUPCHECK, mark, p.icon);
        }
      }
    }
    // Checked and radio items already have their box from the block above. The hot box must come
    // before the icon, which is painted on top of it.
    if (hasIcon && r.m_selected && r.m_enabled && !r.m_checked && !r.m_radio && style.open())
      style.Draw(dc, MENU_POPUPCHECKBACKGROUND, MCB_NORMAL, box);
  }
  // The themed mark is tried first; false, for another command or a failed style, passes the
  // command on to the plain drawing.
  if (!hasIcon) {
    if (!DrawMenuSystemCommandMarkVisualStyle(themed, dc, r.m_commandId, p.icon, r.m_selected, false, r.m_enabled,
                                              kColorNone))
      DrawSystemCommandMark(dc, r.m_commandId, p.icon, r.m_selected, false, r.m_enabled, kColorNone);
  } else {
    PaintIcon(*this, dc, r, p.icon);
  }
  return true;
}

bool CExtPaintManagerNativeXP::DrawMenuSystemCommandMarkVisualStyle(HWND themed, CDC& dc, UINT command,
                                                                    const RECT& rc, bool, bool, bool enabled,
                                                                    COLORREF) {
  // True for an empty rectangle tells the caller there is nothing left to draw, so it skips its
  // own mark.
  if (IsEmptyRect(rc)) return true;
  int part = 0;
  switch (command) {
    case SC_MINIMIZE: part = MENU_SYSTEMMINIMIZE; break;
    case SC_MAXIMIZE: part = MENU_SYSTEMMAXIMIZE; break;
    case SC_CLOSE: part = MENU_SYSTEMCLOSE; break;
    case SC_RESTORE: part = MENU_SYSTEMRESTORE; break;
    default: return false;
  }
  StyleScope style(themed, L"MENU");
  // All four system parts number their normal state 1 and their disabled state 2.
  return style.open() && style.Draw(dc, part, enabled ? 1 : 2, rc);
}

// Also supplies the icon column when the "MENU" style failed and DrawPopupItem fell back. The
// order is extra check box, state button, mark or icon, so each later piece lies on the earlier
// one.
void CExtPaintManagerNativeXP::DrawPopupItemIconColumn(CDC& dc, MenuItemPaintRequest& r) {
  if (!StylesActive()) {
    CExtPaintManager::DrawPopupItemIconColumn(dc, r);
    return;
  }
  if (IsEmptyRect(r.m_rect)) return;
  StyleScope style(ThemedWindowOf(r.m_source), L"TOOLBAR");
  if (!style.open()) return;
  const bool rtl = IsRtlMenu(r.m_source);
  const IconPlacement p = PlaceIcon(r, rtl, 0);
  const COLORREF text = LookupColor(COLOR_BTNTEXT, r.m_source, r.m_lParam);
  if (r.m_extraCheckColumn && r.m_extraChecked) {
    style.Draw(dc, TP_BUTTON, r.m_selected ? TS_HOTCHECKED : TS_CHECKED, p.check);
    DrawCheckInBox(dc, p.check, text);
  }
  RECT box = p.icon;
  ::InflateRect(&box, 2, 2);
  const bool hasIcon = HasIcon(r);
  if (r.m_checked || r.m_radio || r.m_indeterminate) {
    // Selection wins over indeterminate: a selected indeterminate item looks like a selected
    // checked one, and the pressed look appears only while it is not selected.
    style.Draw(dc, TP_BUTTON, r.m_selected ? TS_HOTCHECKED : r.m_indeterminate ? TS_PRESSED : TS_CHECKED, box);
    if (!hasIcon) DrawToolBarMark(dc, r, p, text);
  }
  if (!hasIcon) {
    DrawSystemCommandMark(dc, r.m_commandId, p.icon, r.m_selected, false, r.m_enabled, kColorNone);
    return;
  }
  // Checked and radio items keep the button already drawn above instead of the hot one.
  if (r.m_selected && r.m_enabled && !r.m_checked && !r.m_radio) style.Draw(dc, TP_BUTTON, TS_HOT, box);
  PaintIcon(*this, dc, r, p.icon);
}

// ---- Separators ----

bool CExtPaintManagerNativeXP::DrawPopupSeparatorVisualStyle(HWND themed, CDC& dc, const RECT& row,
                                                             int iconAreaWidth, bool, bool, CObject* source, LPARAM) {
  // True here keeps the caller from drawing its fallback line for an empty row.
  if (IsEmptyRect(row)) return true;
  StyleScope style(themed, L"MENU");
  if (!style.open()) return false;
  const bool rtl = IsRtlMenu(source);
  RECT rc = row;
  ::InflateRect(&rc, -1, 0);
  const int w = iconAreaWidth;
  if (w >= 1) {
    // The gutter is one pixel wider than an item's: for a row from 0 to 200 and a width of 24 it
    // covers 1 to 26 and the rest 26 to 199. The separator line then runs from 28 to 196.
    const RECT gutter = rtl ? RECT{rc.right - (w + 1), rc.top - 1, rc.right, rc.bottom + 1}
                            : RECT{rc.left, rc.top - 1, rc.left + w + 1, rc.bottom + 1};
    const RECT rest = rtl ? RECT{rc.left, rc.top, rc.right - (w + 1), rc.bottom}
                          : RECT{rc.left + w + 1, rc.top, rc.right, rc.bottom};
    style.Draw(dc, MENU_POPUPGUTTER, 1, gutter);
    style.Draw(dc, MENU_POPUPITEM, 1, rest);
  } else {
    style.Draw(dc, MENU_POPUPITEM, 1, rc);
  }
  RECT line = rc;
  ::InflateRect(&line, -3, -1);
  if (rtl) line.right -= w;
  else line.left += w;
  style.Draw(dc, MENU_POPUPSEPARATOR, 0, line);
  // A failure in any of the parts above sends the caller to its plain line, drawn over what is
  // already there.
  return style.ok;
}

void CExtPaintManagerNativeXP::DrawPopupSeparator(CDC& dc, const RECT& row, int iconAreaWidth, bool rarelyUsed,
                                                  bool noGutterBackground, CObject* source, LPARAM value) {
  if (!StylesActive()) {
    CExtPaintManager::DrawPopupSeparator(dc, row, iconAreaWidth, rarelyUsed, noGutterBackground, source, value);
    return;
  }
  if (DrawPopupSeparatorVisualStyle(ThemedWindowOf(source), dc, row, iconAreaWidth, rarelyUsed, noGutterBackground,
                                    source, value))
    return;
  const int y = row.top + (row.bottom - row.top) / 2;
  dc.FillSolidRect(row.left + 3, y, (row.right - row.left) - 6, 1, LookupColor(COLOR_BTNSHADOW, source, value));
}
