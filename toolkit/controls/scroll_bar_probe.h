// Fills a scroll bar's context menu without opening it, for checks of its items.
#pragma once

#include "toolkit/controls/scroll_bar.h"

struct CExtScrollBarProbe {
  static void FillContextMenu(CExtScrollBar& bar, CExtPopupMenuWnd& menu) { bar.FillContextMenu(menu); }
};
