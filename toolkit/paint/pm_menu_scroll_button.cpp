// The buttons that scroll a popup menu too tall for the screen: a flat push button with a
// Marlett arrow, the XP family asking its skinned menu-item hooks for the hot background first
// and the skins drawing it on the menu's own background.
#include "toolkit/paint/paint_manager_xp.h"
#include "toolkit/paint/pm_skins.h"

namespace {

// Marlett's up and down arrows.
LPCWSTR ScrollArrowText(bool up) { return up ? L"t" : L"u"; }

// The flat Marlett arrow button of the XP family: over a background a hook drew only the arrow,
// otherwise a pushed face, hot while highlighted.
void DrawArrowButton(CExtPaintManager& pm, CDC& dc, bool highlighted, bool pressed, bool up, const RECT& rc,
                     CObject* menu, LPARAM value, bool hookDrew, bool transparent) {
  const bool active = highlighted || pressed;
  const bool hover = highlighted && !hookDrew;
  const bool pushed = active && !hookDrew;
  const bool border = !(active && hookDrew);
  CExtPaintManager::PushButtonPaintRequest request(menu, true, rc, ScrollArrowText(up), nullptr, true, hover, pushed,
                                                   false, true, border, false, false, 9, pm.m_FontMarlett, false, 0,
                                                   transparent);
  request.m_lParam = value;
  pm.DrawCommandButton(dc, request);
}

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
  bool skinned = false;
  if (highlighted || pressed) {
    MenuItemPaintRequest item;  // no item stands behind the button
    skinned = DrawPopupItemSkinnedHighlight(dc, item, rc) || DrawPopupItemHotBitmap(dc, item, rc);
  }
  // Over a skinned background only the arrow is drawn.
  DrawArrowButton(*this, dc, highlighted, pressed, up, rc, menu, value, skinned, skinned);
  return 0;
}

// The skins ask only the hot-bitmap hook and never fill the button's background: the menu's own
// background shows around the arrow.
int CExtPaintManagerOffice2007_Impl::DrawMenuScrollArrowButton(CDC& dc, bool highlighted, bool pressed, bool up,
                                                               const RECT& rc, CObject* menu, LPARAM value) {
  if (IsMonochromeFace())
    return CExtPaintManagerXP::DrawMenuScrollArrowButton(dc, highlighted, pressed, up, rc, menu, value);
  bool drew = false;
  if (highlighted || pressed) {
    MenuItemPaintRequest item;
    drew = DrawPopupItemHotBitmap(dc, item, rc);
  }
  DrawArrowButton(*this, dc, highlighted, pressed, up, rc, menu, value, drew, true);
  return 0;
}
