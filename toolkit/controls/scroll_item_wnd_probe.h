// The line step of a pixel direction, which only the item window reads, for checks of its steps.
#pragma once

#include "toolkit/controls/scroll_item_wnd.h"

struct CExtScrollItemWndProbe {
  static int PixelLineStep() { return CExtScrollItemWnd::g_nPixelLineStep; }
};
