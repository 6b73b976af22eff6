// The outer dock bar's delayed frame layout: the pending mark, which only its timer clears (a test
// sets it before starting the timer and watches it go), and the layout the timer runs.
#pragma once

#include "toolkit/docking/dock_outer_bar.h"

struct CExtDockOuterBarProbe {
  static void MarkRecalcPending(CExtDockOuterBar* bar) { bar->m_nOuterFlags |= CExtDockOuterBar::RecalcPending; }
  static bool RecalcFrameNow(CExtDockOuterBar* bar) { return bar->RecalcFrameNow(); }
  static bool IsRecalcPending(const CExtDockOuterBar* bar) {
    return (bar->m_nOuterFlags & CExtDockOuterBar::RecalcPending) != 0;
  }
};
