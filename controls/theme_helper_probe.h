// The library handle the helper binds, so that a check can take the library away from it.
#pragma once

#include "controls/theme_helper.h"

struct CThemeHelperSTProbe {
  static HMODULE& Library(CThemeHelperST& helper) { return helper.m_hUxTheme; }
};
