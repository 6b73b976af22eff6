/*
 * Draws the button's face through the theme helper when the application is themed and hands over
 * to CButtonST otherwise.
 */
#include "controls/xp_style_button.h"

int CXPStyleButtonST::ThemeState() const {
  // The order is the priority: a disabled button ignores the mouse, and a default button under the
  // mouse shows as hot, 2, not as 5.
  if (m_disabled) return 4;
  if (m_pressed) return 3;
  if (m_mouseOver) return 2;
  if (m_isDefault) return 5;
  return 1;
}

CXPStyleButtonST::CXPStyleButtonST() { m_drawBorder = 0; }

CXPStyleButtonST::~CXPStyleButtonST() = default;

DWORD CXPStyleButtonST::DrawButtonBackground(CDC* pDC, CRect* rect) {
  if (Themed()) {
    if (HTHEME theme = m_themeHelper->OpenThemeData(m_hWnd, L"BUTTON")) {
      m_themeHelper->DrawBackground(m_hWnd, theme, pDC->m_hDC, ThemeState(), rect);
      m_themeHelper->CloseThemeData(theme);
      return 0;
    }
  }
  return CButtonST::DrawButtonBackground(pDC, rect);
}

DWORD CXPStyleButtonST::DrawButtonBorder(CDC* pDC, CRect* rect) {
  // The themed face already contains its border.
  if (Themed()) return 0;
  return CButtonST::DrawButtonBorder(pDC, rect);
}
