// Looks into a tear-off drag for checks no drag can set up: its sink attached to a chosen
// window without running the drag.
#pragma once

#include "toolkit/bars/popup_menu_tear_off.h"

struct TearOffProbe {
  static void AttachHooked(CExtPopupMenuWnd::TEAROFFNOTIFICATON& record, HWND window) { record.AttachHooked(window); }
};
