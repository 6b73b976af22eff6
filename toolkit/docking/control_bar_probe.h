// Switches the bars' own tips for tests, fills the frame-flag map, reads the drag point and the
// bar being floated, and moves a bar's in-row border.
#pragma once

#include "toolkit/docking/control_bar.h"

struct CExtControlBarProbe {
  // Off: the floating frame's tool-tip control carries the caption-button tips.
  static void SetUseBarTips(bool on) { CExtControlBar::g_bUseBarTips = on; }
  // The class-wide frame-flag map, which nothing in the program fills.
  static CMap<HWND, HWND, WORD, WORD>& FrameFlags() { return CExtControlBar::g_mapFrameFlags; }
  // The last cursor point a drag step handled.
  static POINT LastDragPoint(const CExtControlBar& bar) { return bar.m_ptLastDrag; }
  // The bar inside FloatAt at the moment, else null.
  static CExtControlBar* FloatingNow() { return CExtControlBar::g_pBarFloatingNow; }
  // Moves the bar's in-row border as the release of an in-row drag does.
  static void ApplyInRowDelta(CExtControlBar& bar, int delta) { bar.ApplyInRowDelta(delta); }
};
