// Switches the bars' own tips for tests, and fills the frame-flag map.
#pragma once

#include "toolkit/docking/control_bar.h"

struct CExtControlBarProbe {
  // Off: the floating frame's tool-tip control carries the caption-button tips.
  static void SetUseBarTips(bool on) { CExtControlBar::g_bUseBarTips = on; }
  // The class-wide frame-flag map, which nothing in the program fills.
  static CMap<HWND, HWND, WORD, WORD>& FrameFlags() { return CExtControlBar::g_mapFrameFlags; }
};
