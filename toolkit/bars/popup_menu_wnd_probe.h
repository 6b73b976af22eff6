// Looks into the popup menu for checks no tracked menu can make: a bottom button's look query
// sent with a record a test builds (no menu, or one already marked handled); the system
// commands' state per window state, system-command items updated without tracking, and the
// tear-off strip's tip shown on demand.
#pragma once

#include "toolkit/bars/popup_menu_wnd.h"

struct PopupMenuWndProbe {
  static bool SendRibbonButtonQuery(CExtPopupMenuWnd::RibbonButtonQuery_t& record) {
    return CExtPopupMenuWnd::SendRibbonButtonQuery(record);
  }
  // The enabled state of a system command for the window's state; false for ids left alone.
  static bool SystemCommandEnabled(HWND window, UINT id, bool* enabled) {
    return CExtPopupMenuWnd::SystemCommandEnabled(window, id, enabled);
  }
  // What placing the menu does to its system-command items (0xF000 to 0xF1EF).
  static void UpdateSystemCommandItems(CExtPopupMenuWnd& menu) { menu.UpdateSystemCommandItems(); }
  static void ShowTearOffTip(CExtPopupMenuWnd& menu) { menu.ShowTearOffTip(); }
};
