// Reads a dynamic bar's own flag bits (CExtDynamicControlBar::Persistent and the like).
#pragma once

#include "toolkit/docking/dynamic_control_bar.h"

struct CExtDynamicControlBarProbe {
  static BYTE DynFlags(const CExtDynamicControlBar* bar) { return bar->m_nDynFlags; }
};
