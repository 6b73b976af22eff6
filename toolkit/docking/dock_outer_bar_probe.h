// The outer dock bar's pending-layout mark, which only its delayed-layout timer clears: a test
// sets it before starting the timer and watches it go.
#pragma once

#include "toolkit/docking/dock_outer_bar.h"

struct CExtDockOuterBarProbe {
  static void MarkRecalcPending(CExtDockOuterBar* bar) { bar->m_nOuterFlags |= CExtDockOuterBar::RecalcPending; }
  static bool IsRecalcPending(const CExtDockOuterBar* bar) {
    return (bar->m_nOuterFlags & CExtDockOuterBar::RecalcPending) != 0;
  }
};
