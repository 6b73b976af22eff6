// The image button drawn through the visual-styles "BUTTON" class when the application runs
// themed; classic drawing otherwise.
#pragma once

#include "controls/image_button.h"
#include "controls/theme_helper.h"

class CXPStyleButtonST : public CButtonST {
 public:
  CXPStyleButtonST();
  ~CXPStyleButtonST() override;

  CThemeHelperST* m_themeHelper = nullptr;  // borrowed: the application's

 protected:
  DWORD DrawButtonBackground(CDC* pDC, CRect* rect) override;
  DWORD DrawButtonBorder(CDC* pDC, CRect* rect) override;

 private:
  friend struct CXPStyleButtonSTProbe;  // xp_style_button_probe.h

  bool Themed() const { return m_themeHelper && m_themeHelper->IsAppThemed(); }
  // The themed push-button state for the button's current flags.
  int ThemeState() const;
};
