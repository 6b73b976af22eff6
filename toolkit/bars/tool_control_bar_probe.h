// Reads the button a tool bar names while a menu paints it joined to itself: nothing outside
// the bar reads it.
#pragma once

#include "toolkit/bars/tool_control_bar.h"

struct CExtToolControlBarProbe {
  static CExtBarButton* PaintingOpenButton() { return CExtToolControlBar::g_pPaintingOpenButton; }
};
