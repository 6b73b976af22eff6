#include "controls/xp_style_button.h"

#include "controls/xp_style_button_probe.h"

namespace {

// The themed push-button state for the button's current flags.
int ThemeState(const CButtonST& button) {
  if (button.m_disabled) return 4;
  if (button.m_pressed) return 3;
  if (button.m_mouseOver) return 2;
  if (button.m_isDefault) return 5;
  return 1;
}

}  // namespace

int xpbuttonprobe::ThemeState(const CXPStyleButtonST& button) { return ::ThemeState(button); }

CXPStyleButtonST::CXPStyleButtonST() { m_drawBorder = 0; }

CXPStyleButtonST::~CXPStyleButtonST() = default;

DWORD CXPStyleButtonST::DrawButtonBackground(CDC* pDC, CRect* rect) {
  if (Themed()) {
    if (HTHEME theme = m_themeHelper->OpenThemeData(m_hWnd, L"BUTTON")) {
      m_themeHelper->DrawBackground(m_hWnd, theme, pDC->m_hDC, ::ThemeState(*this), rect);
      m_themeHelper->CloseThemeData(theme);
      return 0;
    }
  }
  return CButtonST::DrawButtonBackground(pDC, rect);
}

DWORD CXPStyleButtonST::DrawButtonBorder(CDC* pDC, CRect* rect) {
  if (Themed()) return 0;
  return CButtonST::DrawButtonBorder(pDC, rect);
}
