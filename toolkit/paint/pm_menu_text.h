// Layout pieces both popup-item implementations share: the text line and extra text, the
// accelerator's extent, the sub-menu arrow box and its drawing.
#pragma once

#include "toolkit/paint/paint_manager.h"

namespace extpaint::menu {

struct MenuTextLayout {
  RECT line{};   // the item text's single line
  RECT extra{};  // the extra text under it
  bool hasExtra = false;
};

// The visual-style arguments a themed row measures and draws its text with.
struct MenuTextTheme {
  HWND window;
  LPCWSTR classes;
  int part, state;
};

// Extent of one line of text in the DC's font (DT_CALCRECT | DT_SINGLELINE added); with a theme
// the text is measured as the theme draws it.
SIZE MeasureMenuTextLine(CDC& dc, LPCWSTR text, UINT format, const MenuTextTheme* theme);

// The accelerator's place: 16 pixels in from the trailing edge of the text rectangle, centred
// vertically by its own height.
RECT MenuAccelRect(CDC& dc, LPCWSTR accel, const RECT& textRect, UINT format, bool rtl);

// With an extra text the line takes the top of the text rectangle and the extra text the rest;
// otherwise the line is centred vertically. Right to left, the line is right-aligned.
MenuTextLayout LayOutMenuText(CDC& dc, LPCWSTR text, LPCWSTR extraText, const RECT& textRect, UINT format, bool rtl,
                              const MenuTextTheme* theme);

// The item rectangle inset by 3, then its last 16 pixels at the trailing side.
RECT MenuArrowBox(const RECT& item, bool rtl);

// The gutter (leading `width` pixels of the row) and the rest of the row.
void SplitMenuRow(const RECT& row, int width, bool rtl, RECT& gutter, RECT& rest);

// A split item's divider: vertical, at the arrow box's leading edge, as high as the text.
void DrawMenuSplitDivider(CExtPaintManager& pm, CDC& dc, const RECT& box, const RECT& textRect, bool rtl);

// The Marlett sub-menu arrow in the box less 2 pixels at its leading side.
void DrawMenuMarlettArrow(CExtPaintManager& pm, CDC& dc, const RECT& box, COLORREF color, bool rtl);

// Where the icon and the extra check box of a row go (every implementation shares it).
struct IconPlacement {
  RECT icon{};   // the icon's own rectangle
  RECT check{};  // the extra check box; empty when the row has no such column
  int w = 16, h = 16;
};
IconPlacement PlaceIcon(const CExtPaintManager::MenuItemPaintRequest& r, bool rtl, int centreShift);
// The marks of an item without an icon, drawn at the icon's centre.
enum class MenuMark { RoundBullet, SquareBullet, CheckMark };
void DrawMenuMark(CDC& dc, MenuMark mark, const IconPlacement& p, COLORREF c);
// The classic item without its icon column and text field: the row, the highlight, the texts
// and the sub-menu arrow. The native look's system-colour fallback differs in a few colours
// and draws no row background.
void DrawClassicItemFace(CExtPaintManager& pm, CDC& dc, CExtPaintManager::MenuItemPaintRequest& r, bool native);
// A check mark at the centre of the box.
void DrawCheckInBox(CDC& dc, const RECT& box, COLORREF c);

}  // namespace extpaint::menu
