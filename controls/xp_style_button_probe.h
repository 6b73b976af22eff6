// The state the themed button draws its face in, which the drawing shows only when the
// application runs themed.
#pragma once

#include "controls/xp_style_button.h"

struct CXPStyleButtonSTProbe {
  // 4 disabled, 3 pressed, 2 hot, 5 defaulted, 1 normal.
  static int ThemeState(const CXPStyleButtonST& button) { return button.ThemeState(); }
};
