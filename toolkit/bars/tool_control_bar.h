// The dockable bar of buttons that the tool bar and the menu bar are made of. For now it holds the
// class-wide menu-tracking state that popup menus read and set while a bar's button menu is open;
// the buttons, layout and painting grow on it.
#pragma once

#include "toolkit/docking/control_bar.h"

class CExtBarButton;

class CExtToolControlBar : public CExtControlBar {
  DECLARE_DYNCREATE(CExtToolControlBar)

 public:
  CExtToolControlBar() = default;

  // True while a button of some bar has its menu open (the menu bar's titles included).
  static bool g_bMenuTracking;
  // The button whose menu is open, or null.
  static CExtBarButton* g_pTrackedButton;

  // Closes whatever button menu is open: clears the tracking state and cancels the root menu.
  static void CloseAllButtonMenus();
};
