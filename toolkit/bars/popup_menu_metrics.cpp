// Metrics of a popup menu: border insets with the caption and the resize strip, the caption's
// cached size, the window size and scroll range they give, the resize strip's hit test, and
// keeping a shown chain of menus on top when one of them is clicked.
#include <algorithm>

#include "toolkit/bars/popup_menu_util.h"
#include "toolkit/bars/popup_menu_wnd.h"

// Turns the current paint manager's measurements and the menu's content size into insets, window
// size, scroll limit and resize hit areas. GetBorderInsets is the base: its top already includes
// the caption and its bottom the resize strip, so CalcMenuSize and GetLastScrollPosition add
// neither again. Without a paint manager the metrics fall back to zero and hit testing goes to the
// base class. The raising methods work on the chain of parent menus and repaint each one, because
// they move windows without a redraw.
void CExtPopupMenuWnd::GetBorderInsets(RECT* insets) {
  ::SetRectEmpty(insets);
  CExtPaintManager* pm = extpopup::CurrentManager();
  if (pm == nullptr) return;
  pm->MeasurePopupMenuBorders(insets, this, 0);
  SIZE caption{};
  MeasureCaption(&caption);
  insets->top += caption.cy;
  int strip = 0;
  pm->MeasureMenuResizeStrip(&strip, nullptr, this, 0);
  insets->bottom += strip;
}

int CExtPopupMenuWnd::CheckMetric() {
  CExtPaintManager* pm = extpopup::CurrentManager();
  return pm != nullptr ? pm->GetMenuCheckMetric() : 0;
}

int CExtPopupMenuWnd::GetTearOffStripHeight() {
  CExtPaintManager* pm = extpopup::CurrentManager();
  return pm != nullptr ? pm->GetEightPixelMetric() : 0;
}

// Serves the cached size once both dimensions are at least 1. Otherwise it measures with a screen
// DC and stores the result, so an empty caption is measured again on each call.
void CExtPopupMenuWnd::MeasureCaption(SIZE* out) {
  if (m_nCaptionWidth >= 1 && m_nCaptionHeight >= 1) {
    *out = SIZE{m_nCaptionWidth, m_nCaptionHeight};
    return;
  }
  *out = SIZE{};
  CExtPaintManager* pm = extpopup::CurrentManager();
  if (pm == nullptr) return;
  HDC screen = ::GetDC(nullptr);
  if (screen == nullptr) return;
  pm->MeasureMenuCaptionText(out, *CDC::FromHandle(screen), m_sCaption, this, 0);
  ::ReleaseDC(nullptr, screen);
  m_nCaptionWidth = out->cx;
  m_nCaptionHeight = out->cy;
}

void CExtPopupMenuWnd::DrawCaption(CDC* dc, const RECT& rect) {
  if (dc == nullptr || m_nCaptionWidth < 1 || m_nCaptionHeight < 1) return;
  if (::IsRectEmpty(&rect) || !dc->RectVisible(&rect)) return;
  if (CExtPaintManager* pm = extpopup::CurrentManager()) pm->DrawMenuCaptionText(*dc, rect, m_sCaption, this, 0);
}

void CExtPopupMenuWnd::CalcMenuSize(SIZE* out) {
  const int S = ShadowSize();
  RECT B{};
  GetBorderInsets(&B);
  const bool hidden = (m_stateFlags & kMenuItemsHidden) != 0;
  int cx = m_contentWidth + B.left + B.right + S + m_nLeftBandWidth;
  int cy = m_contentHeight + B.top + B.bottom + S + (hidden ? CheckMetric() : 0);
  // With S = 4 the floor is 18 by 18; the height then gains 1, and one more when no item is
  // visible, giving 18 by 20.
  cx = std::max(cx, 2 * S + 10);
  cy = std::max(cy, 2 * S + 10) + 1;
  bool anyDisplayed = false;
  for (int i = 0; i < ItemCount() && !anyDisplayed; ++i) anyDisplayed = m_items[i].IsVisible();
  if (!anyDisplayed) ++cy;
  SIZE caption{};
  MeasureCaption(&caption);
  cx = std::max<int>(cx, caption.cx + B.left + B.right);
  *out = SIZE{cx, cy};
}

int CExtPopupMenuWnd::GetLastScrollPosition() {
  RECT B{};
  GetBorderInsets(&B);
  // The result is zero or negative. Content 500, borders 3 + 3, shadow 4 and an area 300 high
  // overflow by 210, so the last position is -210.
  int overflow = std::max<int>(0, m_contentHeight + B.top + B.bottom + ShadowSize() -
                                      (m_rcMenuArea.bottom - m_rcMenuArea.top));
  if (m_stateFlags & kMenuItemsHidden) overflow += CheckMetric();
  if (HasTearOffStrip()) overflow += GetTearOffStripHeight();
  return -overflow;
}

LRESULT CExtPopupMenuWnd::OnNcHitTest(CPoint point) {
  CExtPaintManager* pm = extpopup::CurrentManager();
  if (!IsResizable() || pm == nullptr) return CExtPopupBaseWnd::OnNcHitTest(point);
  RECT borders{};
  pm->MeasurePopupMenuBorders(&borders, this, 0);
  int strip = 0, grip = 0;
  pm->MeasureMenuResizeStrip(&strip, &grip, this, 0);
  RECT rc = m_rcMenuArea;
  rc.left += borders.left;
  rc.top += borders.top;
  rc.right -= borders.right;
  rc.bottom -= borders.bottom;
  // Only the bottom strip inside the borders counts, and it goes to screen coordinates because the
  // point arrives in them.
  rc.top = rc.bottom - strip;
  ClientToScreen(&rc);
  if (::PtInRect(&rc, point)) {
    if (m_dwTrackFlags & 0x08000000) return HTBOTTOM;
    if (point.x >= rc.right - grip) return HTBOTTOMRIGHT;
  }
  return CExtPopupBaseWnd::OnNcHitTest(point);
}

void CExtPopupMenuWnd::RaiseChain(CWnd* insertAfter) {
  // Climbs from this menu to its parents, placing each directly behind the one before; a parent
  // without a window ends the climb.
  for (CExtPopupMenuWnd* menu = this; menu != nullptr; menu = menu->m_pWndParentMenu) {
    if (!::IsWindow(menu->GetSafeHwnd())) break;
    ::SetWindowPos(menu->m_hWnd, insertAfter != nullptr ? insertAfter->GetSafeHwnd() : HWND_TOPMOST, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOREDRAW | SWP_NOACTIVATE);
    {
      CClientDC dc(menu);
      menu->DoPaint(dc, true);
    }
    insertAfter = menu;
  }
}

void CExtPopupMenuWnd::RaiseWithSubMenus() {
  // Descends to the deepest visible sub-menu first, so that RaiseChain starts there and covers the
  // whole path.
  if (CheckedIndex(m_nCurIndex)) {
    CExtPopupMenuWnd* submenu = m_items[m_nCurIndex].IsSubmenu() ? m_items[m_nCurIndex].m_pSubmenu : nullptr;
    if (submenu != nullptr && ::IsWindow(submenu->GetSafeHwnd()) && submenu->IsWindowVisible()) {
      submenu->RaiseWithSubMenus();
      return;  // the sub-menu's chain raised this menu behind it
    }
  }
  RaiseChain(nullptr);
}
