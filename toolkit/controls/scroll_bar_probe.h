// Fills a scroll bar's context menu without opening it, for checks of its items, and opens it
// at a screen point as a right press would.
#pragma once

#include "toolkit/controls/scroll_bar.h"

struct CExtScrollBarProbe {
  static void FillContextMenu(CExtScrollBar& bar, CExtPopupMenuWnd& menu) { bar.FillContextMenu(menu); }
  static void OnContextMenu(CExtScrollBar& bar, POINT screenPoint) { bar.OnContextMenu(screenPoint); }
};
