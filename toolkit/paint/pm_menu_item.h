// The paint record of one popup-menu row, built on the caller's stack and drawn by the paint
// manager's DrawPopupItem. Included by paint_manager.h.
#pragma once

struct CExtPaintManager::MenuItemPaintRequest {
  MenuItemPaintRequest()
      : m_popup(false),
        m_selected(false),
        m_checked(false),
        m_radio(false),
        m_indeterminate(false),
        m_enabled(false),
        m_rarelyUsed(false),
        m_prevRarelyUsed(false),
        m_nextRarelyUsed(false),
        m_noBackground(false),
        m_glyphArrow(false),
        m_splitArrow(false),
        m_extraCheckColumn(false),
        m_extraChecked(false),
        m_itemStyleBit(false),
        m_submenuOpen(false) {}
  MenuItemPaintRequest(CObject* source, const RECT& item, const RECT& row, int iconAreaWidth, LPCWSTR text,
                       LPCWSTR accelText, CExtCmdIcon* icon, bool popup, bool selected, bool checked, bool radio,
                       bool indeterminate, bool enabled, bool rarelyUsed, bool prevRarelyUsed, bool nextRarelyUsed,
                       UINT commandId, HFONT font)
      : m_source(source),
        m_rect(item),
        m_rowRect(row),
        m_iconAreaWidth(iconAreaWidth),
        m_text(text ? text : L""),
        m_accelText(accelText ? accelText : L""),
        m_icon(icon),
        m_commandId(commandId),
        m_font(font),
        m_popup(popup),
        m_selected(selected),
        m_checked(checked),
        m_radio(radio),
        m_indeterminate(indeterminate),
        m_enabled(enabled),
        m_rarelyUsed(rarelyUsed),
        m_prevRarelyUsed(prevRarelyUsed),
        m_nextRarelyUsed(nextRarelyUsed),
        m_noBackground(false),
        m_glyphArrow(false),
        m_splitArrow(false),
        m_extraCheckColumn(false),
        m_extraChecked(false),
        m_itemStyleBit(false),
        m_submenuOpen(false) {}

  CObject* m_source = nullptr;  // the popup menu owning the item, may be null
  LPARAM m_lParam = 0;          // passed with m_source to every colour lookup
  RECT m_rect{};                // the cell without its margins: highlight, icon and arrow
  RECT m_rowRect{};             // the whole cell: backgrounds and texts
  int m_iconAreaWidth = 0;      // the icon column (gutter) at the leading side
  LPCWSTR m_text = L"";         // with its "&" mnemonic marker
  LPCWSTR m_accelText = L"";
  LPCWSTR m_extraText = L"";  // drawn under the item text; null or empty: none
  CExtCmdIcon* m_icon = nullptr;
  UINT m_commandId = 0;  // system commands get their mark when there is no icon
  HFONT m_font = nullptr;  // null: the manager's normal font
  // First byte.
  bool m_popup : 1;
  bool m_selected : 1;
  bool m_checked : 1;
  bool m_radio : 1;
  bool m_indeterminate : 1;
  bool m_enabled : 1;
  bool m_rarelyUsed : 1;
  bool m_prevRarelyUsed : 1;
  // Second byte, its top bit free.
  bool m_nextRarelyUsed : 1;
  bool m_noBackground : 1;      // the popup paints the row background itself
  bool m_glyphArrow : 1;        // the sub-menu arrow as a bitmap glyph, not a Marlett letter
  bool m_splitArrow : 1;        // glyph with a leading bar, or a split item's separate arrow part
  bool m_extraCheckColumn : 1;  // a check box column in front of the icon
  bool m_extraChecked : 1;
  bool m_itemStyleBit : 1;  // only the skinned highlight reads it
  RECT m_inplaceRect{};     // the item's text field; empty: none
  CString m_inplaceText;
  bool m_submenuOpen : 1;
  COLORREF m_clrIconBackground = static_cast<COLORREF>(-1);  // disabled icons recoloured against it
  COLORREF m_clrText = static_cast<COLORREF>(-1);            // forced text colour
};
