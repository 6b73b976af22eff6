// The names of the entries the theme wrapper binds, so that checks can ask for each of them.
#pragma once

#include "toolkit/paint/ux_theme.h"

struct CExtUxThemeProbe {
  static constexpr auto& kFunctionNames = CExtUxTheme::kFunctionNames;
};
