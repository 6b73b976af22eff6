// Switches the bars' own tips for tests.
#pragma once

#include "toolkit/docking/control_bar.h"

struct CExtControlBarProbe {
  // Off: the floating frame's tool-tip control carries the caption-button tips.
  static void SetUseBarTips(bool on) { CExtControlBar::g_bUseBarTips = on; }
};
