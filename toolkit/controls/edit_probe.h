// The point the edit's context menu opens at, which the menu's own placement on the screen
// may move, for checks of the point itself; the menu's filling without opening it; and the
// hover flag behind the border's look.
#pragma once

#include "toolkit/controls/edit.h"

struct EditProbe {
  static POINT ContextMenuPoint(const CExtEditBase& edit, POINT screen) { return edit.ContextMenuPoint(screen); }
  static bool FillContextMenu(CExtEditBase& edit, CExtPopupMenuWnd& menu) { return edit.FillContextMenu(menu); }
  static bool Hover(const CExtEdit& edit) { return edit.m_bHover; }
};
