// The buttons that scroll a popup menu too tall for the screen: a flat push button with a
// Marlett arrow, the XP family asking its skinned menu-item hooks for the hot background first.
#include "toolkit/paint/paint_manager_xp.h"

namespace {

// Marlett's up and down arrows.
LPCWSTR ScrollArrowText(bool up) { return up ? L"t" : L"u"; }

}  // namespace

int CExtPaintManager::DrawMenuScrollArrowButton(CDC& dc, bool highlighted, bool pressed, bool up, const RECT& rc,
                                                CObject* menu, LPARAM value) {
  PushButtonPaintRequest request(menu, true, rc, ScrollArrowText(up), nullptr, true, false, highlighted || pressed,
                                 false, true, true, false, false, 9, m_FontMarlett, false, 0, false);
  request.m_lParam = value;
  DrawCommandButton(dc, request);
  return 0;
}

int CExtPaintManagerXP::DrawMenuScrollArrowButton(CDC& dc, bool highlighted, bool pressed, bool up, const RECT& rc,
                                                  CObject* menu, LPARAM value) {
  bool hover = false, pushed = false, border = true, transparent = false;
  if (highlighted || pressed) {
    MenuItemPaintRequest item;
    item.m_source = menu;
    item.m_lParam = value;
    const bool skinned = DrawPopupItemSkinnedHighlight(dc, item, rc) || DrawPopupItemHotBitmap(dc, item, rc);
    // Over a skinned background only the arrow is drawn.
    hover = !skinned && highlighted;
    pushed = !skinned;
    border = !skinned;
    transparent = skinned;
  }
  PushButtonPaintRequest request(menu, true, rc, ScrollArrowText(up), nullptr, true, hover, pushed, false, true,
                                 border, false, false, 9, m_FontMarlett, false, 0, transparent);
  request.m_lParam = value;
  DrawCommandButton(dc, request);
  return 0;
}
