// Sets the menu bar's option bits for checks that need a non-default setting before the bar
// builds its titles or opens a menu, and reaches the Alt state all menu bars share.
#pragma once

#include "toolkit/bars/menu_control_bar.h"

struct MenuControlBarProbe {
  static void SetCreateMissingCommands(CExtMenuControlBar& bar, bool on) { bar.m_createMissingCommands = on ? 1 : 0; }
  static void SetChildSystemMenuTracking(CExtMenuControlBar& bar, bool on) {
    bar.m_childSystemMenuTracking = on ? 1 : 0;
  }
  static void SetClassicDocumentButton(CExtMenuControlBar& bar, bool on) { bar.m_classicDocumentButton = on ? 1 : 0; }
  // Each check starts with no Alt release spent and no keypad code pending.
  static void ResetAltState() {
    CExtMenuControlBar::g_altUsed = false;
    CExtMenuControlBar::g_keypadWithAlt = false;
  }
  static bool AltUsed() { return CExtMenuControlBar::g_altUsed; }
};
