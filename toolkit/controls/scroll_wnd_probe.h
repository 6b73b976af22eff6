// The corner box's rectangle between the serving controls, for checks of what is painted there.
#pragma once

#include "toolkit/controls/scroll_wnd.h"

struct CExtScrollWndProbe {
  static CRect CornerRect(const CExtScrollWnd& wnd) { return wnd.CornerRect(); }
};
