// The theme as the program's start-up leaves it, for application objects and control services
// whose start-up does not run in a test: the setting on, and the dialog brush that the themed
// dialogs hand out for their surfaces and labels.
#pragma once

#include "controls/app_services.h"

namespace gui {

inline void ThemeAsAtStartup(AppServices& services) {
  services.m_useBVTheme = 1;
  services.m_dialogBrush.CreateSolidBrush(kThemedDialogColor);
}

}  // namespace gui
