// The nested dock bar's flag byte: whether it has left its frame's bar list.
#pragma once

#include "toolkit/docking/dock_dyn_bar.h"

struct CExtDockDynBarProbe {
  static bool HasLeftFrameBarList(const CExtDockDynBar* bar) {
    return (bar->m_nDynFlags & CExtDockDynBar::DynLeftFrameList) != 0;
  }
};
