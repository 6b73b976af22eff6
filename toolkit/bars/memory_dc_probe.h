// Tells whether a surface draws into a bitmap of its own: nothing outside the surface asks.
#pragma once

#include "toolkit/bars/memory_dc.h"

struct CExtMemoryDCProbe {
  static bool IsOffscreen(const CExtMemoryDC& mem) { return mem.m_offscreen; }
};
