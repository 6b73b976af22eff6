// Reads the button a tool bar names while a menu paints it joined to itself, and sets whether
// tips carry shortcuts: nothing outside the bar does that.
#pragma once

#include "toolkit/bars/tool_control_bar.h"

struct CExtToolControlBarProbe {
  static CExtBarButton* PaintingOpenButton() { return CExtToolControlBar::g_pPaintingOpenButton; }
  static bool& ShowShortcutInTips() { return CExtToolControlBar::g_bShowShortcutInTips; }
};
