// Popup-menu rows in the classic look: items, their icon column and text field, separators,
// and which themes join a dropped menu to its owner.
#include "toolkit/foundation/cmd_icon.h"
#include "toolkit/paint/pm_glyphs.h"
#include "toolkit/paint/pm_menu_common.h"
#include "toolkit/paint/pm_menu_text.h"
#include "toolkit/paint/pm_skins.h"
#include "toolkit/richcontent/rich_draw_text.h"

using namespace extpaint::menu;

namespace extpaint::menu {

// Paints a row from back to front: background, half-tone, highlight, texts and submenu arrow. The
// icon column and the text field are not drawn here, and must come later because these fills would
// cover them.
void DrawClassicItemFace(CExtPaintManager& pm, CDC& dc, CExtPaintManager::MenuItemPaintRequest& r, bool native) {
  const bool rtl = IsRtlMenu(r.m_source);
  auto color = [&](int id) { return pm.LookupColor(id, r.m_source, r.m_lParam); };
  DcState state(dc);
  // The native look leaves the popup background showing and takes the menu's system colours.
  const int idleText = native ? COLOR_MENUTEXT : r.m_enabled ? 1018 : 1020;
  const int hotText = native ? COLOR_HIGHLIGHTTEXT : 1019;
  COLORREF back = color(1000);
  COLORREF text = color(idleText);
  if (!native) dc.FillSolidRect(&r.m_rowRect, back);
  if (r.m_selected) {
    back = color(COLOR_HIGHLIGHT);
    text = color(hotText);
  }
  if (r.m_rarelyUsed && !native) {
    ::FillRect(dc.GetSafeHdc(), &r.m_rowRect, pm.m_brushHelper[0]);
    const int width = r.m_rowRect.right - r.m_rowRect.left;
    // The edge lines belong to a run of rarely-used rows, not to each row. In a run of three, the
    // first row gets the dark line at its top, the last the light line at its bottom, and the
    // middle one neither.
    if (!r.m_prevRarelyUsed) dc.FillSolidRect(r.m_rowRect.left, r.m_rowRect.top, width, 1, color(COLOR_BTNSHADOW));
    if (!r.m_nextRarelyUsed)
      dc.FillSolidRect(r.m_rowRect.left, r.m_rowRect.bottom - 1, width, 1, color(COLOR_BTNHIGHLIGHT));
  }
  const bool hasIcon = r.m_icon != nullptr && !r.m_icon->IsBlank();
  const bool hasMark = hasIcon || r.m_checked || r.m_radio;
  RECT area = r.m_rect;
  // Takes the icon column off the side where it lies, the right in a right-to-left menu.
  auto dropGutter = [&] {
    if (rtl) area.right -= r.m_iconAreaWidth;
    else area.left += r.m_iconAreaWidth;
  };
  // The column is dropped exactly once, before the fill for a row with an icon or mark and after
  // it for a bare row. With a row from 0 to 200 and a column of 24, the highlight starts at 25
  // beside an icon but at 1 without one; the text starts at 31 in both cases.
  if (hasMark) dropGutter();
  area.left += 1;
  if (native) {
    if (r.m_selected) {
      RECT hot = area;
      hot.right -= 1;
      if (IsEmptyRect(r.m_inplaceRect)) ::InflateRect(&hot, 0, -1);
      // The arrow's 16 pixels stay out of the highlight until the submenu opens, which shows the
      // arrow as a separate part of a split item.
      if (r.m_splitArrow && !r.m_submenuOpen) {
        if (rtl) hot.left += 16;
        else hot.right -= 16;
      }
      dc.FillSolidRect(&hot, back);
    }
  } else if (r.m_selected || !r.m_rarelyUsed) {
    // A rarely-used row keeps its half-tone unless it is the hot one.
    dc.FillSolidRect(&area, back);
  }
  if (!hasMark) dropGutter();
  RECT textRect = area;
  ::InflateRect(&textRect, -6, -3);

  dc.SetTextColor(text);
  dc.SetBkMode(TRANSPARENT);
  ::SelectObject(dc.GetSafeHdc(), r.m_font ? r.m_font : static_cast<HFONT>(pm.m_FontNormal));
  const UINT format = rtl ? (DT_RIGHT | DT_RTLREADING) : 0;
  const MenuTextLayout layout = LayOutMenuText(dc, r.m_text, r.m_extraText, textRect, format, rtl, nullptr);
  const bool forced = r.m_clrText != kColorNone;
  if (forced) dc.SetTextColor(r.m_clrText);
  // An enabled item is drawn with state 1, so m_popupTextStyle at 0 makes a disabled item use that
  // same state.
  const int disabledStyle = 1 + pm.m_popupTextStyle;
  // The four ways the base draws a text: embossed in right-to-left menus, through the
  // disabled-text record from left to right, plainly when a colour is forced.
  auto draw = [&](LPCWSTR s, RECT rc, bool extra) {
    HDC hdc = dc.GetSafeHdc();
    // The extra text uses the normal font even when the item has a font of its own. The old font
    // is put back at the end because the accelerator text is drawn afterwards.
    HGDIOBJ oldFont = extra ? ::SelectObject(hdc, static_cast<HFONT>(pm.m_FontNormal)) : nullptr;
    const UINT lineFormat = extra ? format : (format | DT_SINGLELINE);
    if (rtl && !r.m_enabled) {
      // The light copy goes first, one pixel right and down, and the dark copy covers it except at
      // the edge. A forced colour replaces only the light copy.
      const COLORREF saved = dc.SetTextColor(forced ? r.m_clrText : color(COLOR_BTNHIGHLIGHT));
      RECT moved = rc;
      ::OffsetRect(&moved, 1, 1);
      DrawRichTextAutoSz(hdc, s, &moved, lineFormat, 0, nullptr, nullptr, 0, 0, 0, nullptr, nullptr);
      dc.SetTextColor(color(native ? COLOR_BTNSHADOW : 1020));
      DrawRichTextAutoSz(hdc, s, &rc, lineFormat, 0, nullptr, nullptr, 0, 0, 0, nullptr, nullptr);
      dc.SetTextColor(saved);
    } else if (!rtl && !forced) {
      RICHTEXT_DRAWSTATE_DATA options;
      options.m_nStateFlags = static_cast<UINT>(r.m_enabled ? 1 : disabledStyle);
      options.m_nShadowOffsetX = options.m_nShadowOffsetY = 1;
      // kColorNone marks that the text colour was not changed and needs no restoring.
      COLORREF saved = kColorNone;
      if (extra && !r.m_enabled) saved = dc.SetTextColor(color(COLOR_BTNSHADOW));
      DrawRichTextAutoSz(hdc, s, &rc, 0, 0, nullptr, nullptr, 0, 0, 0, nullptr, &options);
      if (saved != kColorNone) dc.SetTextColor(saved);
    } else {
      DrawRichTextAutoSz(hdc, s, &rc, lineFormat, 0, nullptr, nullptr, 0, 0, 0, nullptr, nullptr);
    }
    if (oldFont) ::SelectObject(hdc, oldFont);
  };
  draw(r.m_text, layout.line, false);
  if (layout.hasExtra) draw(r.m_extraText, layout.extra, true);
  if (r.m_accelText != nullptr && r.m_accelText[0] != 0)
    draw(r.m_accelText, MenuAccelRect(dc, r.m_accelText, textRect, format, rtl), false);
  // A forced text colour ends here; the arrow below starts from the row's own colour.
  dc.SetTextColor(text);

  if (!r.m_popup) return;
  const RECT box = MenuArrowBox(r.m_rect, rtl);
  COLORREF arrow = text;
  if (r.m_glyphArrow) {
    const COLORREF colors[2] = {0, color(r.m_selected ? hotText : native ? idleText : 1018)};
    pm.DrawGlyphInRect(dc, box, r.m_splitArrow ? g_GlyphSplitSubmenuArrow : g_GlyphSubmenuArrow, colors);
    // Glyph arrows finish here, so the split handling below concerns only arrows drawn from the
    // Marlett font.
    return;
  }
  if (r.m_splitArrow && !r.m_selected) {
    DrawMenuSplitDivider(pm, dc, box, textRect, rtl);
  } else if (r.m_splitArrow && native) {
    arrow = color(r.m_submenuOpen ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT);
  } else if (r.m_splitArrow) {
    if (r.m_submenuOpen) {
      arrow = color(1006);
    } else {
      // With its submenu closed, a selected split item has the highlight painted over in the
      // arrow's part, so only the command part looks hot. Once the submenu is open the highlight
      // stays and only the arrow's colour changes.
      arrow = color(1018);
      RECT part = r.m_rect;
      if (rtl) part.right = box.right;
      else part.left = box.left;
      if (r.m_rarelyUsed) ::FillRect(dc.GetSafeHdc(), &part, pm.m_brushHelper[0]);
      else dc.FillSolidRect(&part, color(1000));
    }
  }
  DrawMenuMarlettArrow(pm, dc, box, arrow, rtl);
}

}  // namespace extpaint::menu

void CExtPaintManager::DrawPopupItem(CDC& dc, MenuItemPaintRequest& r) {
  if (IsEmptyRect(r.m_rect)) return;
  // The face fills the row, so it must precede the icon column and the text field, which are drawn
  // over it.
  DrawClassicItemFace(*this, dc, r, false);
  DrawPopupItemIconColumn(dc, r);
  DrawPopupItemInplaceEdit(dc, r);
}

namespace extpaint::menu {

// Finds the icon's rectangle, and the extra check box if the menu has one, without drawing. The
// icon starts at the row's leading edge and is then shifted into place, the shift being negated
// for right-to-left menus.
IconPlacement PlaceIcon(const CExtPaintManager::MenuItemPaintRequest& r, bool rtl, int centreShift) {
  IconPlacement p;
  if (r.m_icon != nullptr && !r.m_icon->IsBlank()) {
    const CSize size = r.m_icon->GetPixelSize();
    p.w = size.cx;
    p.h = size.cy;
    // A small, wide icon gets a square place: 16 by 12 becomes 16 by 16, so the state box drawn
    // around it is square too.
    if (p.w <= 18 && p.h < p.w) p.h = p.w;
  }
  const int rowHeight = r.m_rect.bottom - r.m_rect.top;
  p.icon = rtl ? RECT{r.m_rect.right - p.w, r.m_rect.top, r.m_rect.right, r.m_rect.top + p.h}
               : RECT{r.m_rect.left, r.m_rect.top, r.m_rect.left + p.w, r.m_rect.top + p.h};
  int shift;
  if (r.m_extraCheckColumn) {
    const int d = r.m_iconAreaWidth / 2;
    // The icon is centred in the second half of the column, less two pixels, as the first half
    // holds the check box. A column of 48 and an icon of 16 give 4 + 24 - 2 = 26.
    shift = (d - p.w) / 2 + d - 2;
    p.check = rtl ? RECT{r.m_rect.right - (rowHeight + 1), r.m_rect.top + 1, r.m_rect.right - 1, r.m_rect.bottom - 1}
                  : RECT{r.m_rect.left + 1, r.m_rect.top + 1, r.m_rect.left + rowHeight - 1, r.m_rect.bottom - 1};
  } else {
    // A column of 24 and an icon of 16 give a shift of 4, or 3 with the XP look's centreShift of
    // -1.
    shift = (r.m_iconAreaWidth - p.w) / 2 + centreShift;
  }
  ::OffsetRect(&p.icon, rtl ? -shift : shift, (rowHeight - p.h) / 2);
  return p;
}

void DrawMenuMark(CDC& dc, MenuMark mark, const IconPlacement& p, COLORREF c) {
  // The marks are about seven pixels wide, so starting three before the middle centres them: an
  // icon place from 4 to 20 has its middle at 12 and the mark starts at 9.
  const int x = p.icon.left + p.w / 2 - 3, y = p.icon.top + p.h / 2 - 3;
  if (mark == MenuMark::RoundBullet) CExtPaintManager::DrawRoundBullet(dc, x, y, c);
  else if (mark == MenuMark::SquareBullet) CExtPaintManager::DrawSquareBullet(dc, x, y, c);
  else CExtPaintManager::DrawCheckMarkGlyph(dc, x, y, c);
}

namespace {

// The check mark, round bullet (radio) or square bullet (indeterminate) at the icon's centre.
void DrawMarkGlyph(CDC& dc, const CExtPaintManager::MenuItemPaintRequest& r, const IconPlacement& p, COLORREF c) {
  // The checked flag is tested first, so m_indeterminate matters only on a checked item; a radio
  // item that is not checked gets the round bullet.
  const MenuMark mark = !r.m_checked        ? MenuMark::RoundBullet
                        : r.m_indeterminate ? MenuMark::SquareBullet
                                            : MenuMark::CheckMark;
  DrawMenuMark(dc, mark, p, c);
}

}  // namespace

void DrawCheckInBox(CDC& dc, const RECT& box, COLORREF c) {
  CExtPaintManager::DrawCheckMarkGlyph(dc, box.left + (box.right - box.left) / 2 - 3,
                                       box.top + (box.bottom - box.top) / 2 - 3, c);
}

}  // namespace extpaint::menu

void CExtPaintManager::DrawPopupItemIconColumn(CDC& dc, MenuItemPaintRequest& r) {
  if (IsEmptyRect(r.m_rect)) return;
  auto color = [&](int id) { return LookupColor(id, r.m_source, r.m_lParam); };
  const bool rtl = IsRtlMenu(r.m_source);
  const IconPlacement p = PlaceIcon(r, rtl, 0);
  if (r.m_extraCheckColumn && r.m_extraChecked) {
    ::FillRect(dc.GetSafeHdc(), &p.check, m_brushHelper[0]);
    DrawCheckInBox(dc, p.check, color(1018));
    dc.Draw3dRect(&p.check, color(1009), color(1006));
  }
  // The state box surrounds the icon's place by two pixels on each side, so its edge lies clear of
  // the icon.
  RECT box = p.icon;
  ::InflateRect(&box, 2, 2);
  // The background of the state box goes under the icon and therefore has to be filled before it.
  if (r.m_indeterminate || r.m_checked || r.m_radio)
    ::FillRect(dc.GetSafeHdc(), &box, m_brushHelper[r.m_indeterminate ? 9 : 0]);
  const bool hasIcon = r.m_icon != nullptr && !r.m_icon->IsBlank();
  if (!hasIcon) {
    DrawSystemCommandMark(dc, r.m_commandId, p.icon, r.m_selected, false, r.m_enabled, kColorNone);
  } else {
    r.m_icon->Paint(this, dc.GetSafeHdc(), p.icon.left, p.icon.top, -1, -1,
                    r.m_enabled ? CExtCmdIcon::StateNormal : CExtCmdIcon::StateDisabled, 255);
    // A hot, enabled icon gets the edge colours in the opposite order to the checked box below.
    // Checked and radio items are left out because they receive that other edge anyway.
    if (r.m_selected && r.m_enabled && !r.m_checked && !r.m_radio) dc.Draw3dRect(&box, color(1006), color(1009));
  }
  if (r.m_checked || r.m_radio) {
    // An item with an icon shows its checked state by the box alone; the mark appears only where
    // there is no icon to cover.
    if (!hasIcon) DrawMarkGlyph(dc, r, p, color(1018));
    dc.Draw3dRect(&box, color(1009), color(1006));
  }
}

void CExtPaintManagerXP::DrawPopupItemIconColumn(CDC& dc, MenuItemPaintRequest& r) {
  if (IsEmptyRect(r.m_rect)) return;
  auto color = [&](int id) { return LookupColor(id, r.m_source, r.m_lParam); };
  const bool rtl = IsRtlMenu(r.m_source);
  const COLORREF boxColor = color(r.m_selected ? 2003 : 1001);
  const COLORREF frameColor = color(r.m_selected ? 2005 : 2004);
  constexpr DWORD kTrackRibbonStyle = 0x100000;
  const bool ribbon =
      IsPopupMenu(r.m_source) && (extpaint::QueryOf(r.m_source).PaintQueryTrackFlags() & kTrackRibbonStyle) != 0;
  // The box face: the highlight gradient of the state (ids 5-6 hot, 3-4 idle), top to bottom.
  auto fillBox = [&](const RECT& rc, bool hot) {
    // Either id below 0 means the theme has no gradient for that state, and the box is filled
    // flat. That flat colour was chosen from m_selected, so hot has to agree with it, as it does
    // in the calls below.
    const int first = m_highlightGradientIds[hot ? 4 : 2], second = m_highlightGradientIds[hot ? 5 : 3];
    if (first < 0 || second < 0) dc.FillSolidRect(&rc, boxColor);
    else FillTwoColorGradient(dc, rc, color(second), color(first), true, 256);
  };
  const IconPlacement p = PlaceIcon(r, rtl, -1);
  if (r.m_extraCheckColumn && r.m_extraChecked) {
    // The skin is asked only in ribbon-style menus, and a true result replaces the fill. The check
    // mark and the frame follow in either case.
    if (!(ribbon && DrawPopupItemCheckSkinned(dc, r, p.check, 0))) fillBox(p.check, r.m_selected);
    DrawCheckInBox(dc, p.check, color(1018));
    FrameSolid(dc, p.check, frameColor);
  }
  RECT box = p.icon;
  ::InflateRect(&box, 2, 2);
  if ((r.m_checked || r.m_radio) && !(ribbon && DrawPopupItemCheckSkinned(dc, r, box, 1))) {
    // Selection comes before the indeterminate state, so a hot indeterminate item has the same box
    // as any other hot one.
    if (r.m_selected) {
      fillBox(box, true);
    } else if (r.m_indeterminate) {
      dc.FillSolidRect(&box, ::GetNearestColor(dc.GetSafeHdc(), AdjustColorHls(boxColor, 0, 0.85, 0.5)));
    } else {
      fillBox(box, false);
    }
  }
  const bool hasIcon = r.m_icon != nullptr && !r.m_icon->IsBlank();
  if (!hasIcon) {
    DrawSystemCommandMark(dc, r.m_commandId, p.icon, r.m_selected, false, r.m_enabled, kColorNone);
  } else {
    LayoutIconAndText(dc, true, r.m_icon, p.icon, r.m_checked || r.m_radio, r.m_enabled, r.m_selected, 4, false,
                      nullptr, nullptr, nullptr, r.m_clrIconBackground);
  }
  if (r.m_checked || r.m_radio) {
    if (!hasIcon) DrawMarkGlyph(dc, r, p, color(1018));
    // Drawn last so that neither the box's fill nor the icon can cover the frame.
    FrameSolid(dc, box, frameColor);
  }
}

void CExtPaintManager::DrawPopupSeparator(CDC& dc, const RECT& row, int /*iconAreaWidth*/, bool rarelyUsed,
                                          bool /*noGutterBackground*/, CObject* source, LPARAM value) {
  if (IsEmptyRect(row)) return;
  if (rarelyUsed) ::FillRect(dc.GetSafeHdc(), &row, m_brushHelper[0]);
  else dc.FillSolidRect(&row, LookupColor(1000, source, value));
  // The line stops half a small icon's width short of both ends, 8 pixels when the system reports
  // 16.
  const int inset = ::GetSystemMetrics(SM_CXSMICON) / 2;
  // Centres a line two pixels high: a row from 10 to 18 puts it at 13 to 15. At that height
  // Draw3dRect leaves just an upper line in its first colour and a lower one in its second.
  const int top = row.top + (row.bottom - row.top - 2) / 2;
  const RECT line{row.left + inset, top, row.right - inset, top + 2};
  dc.Draw3dRect(&line, LookupColor(rarelyUsed ? 1000 : 1009, source, value), LookupColor(1006, source, value));
}

bool CExtPaintManagerOffice2007_Impl::IsMenuCombinedWithOwner(CObject* object) {
  // With a monochrome face the answer is true for any object, before its class is looked at.
  // Otherwise only owners of the kinds named below are joined to their menu.
  if (IsMonochromeFace()) return true;
  for (const char* name : {"CExtToolControlBar", "CExtBarNcAreaButton", "CExtBarButton", "CExtMiniDockFrameWnd",
                           "CExtPopupMenuWnd"})
    if (extpaint::IsSourceKindOf(object, name)) return true;
  return false;
}
