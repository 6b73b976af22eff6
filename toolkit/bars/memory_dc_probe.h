// Reads back where an off-screen surface draws and what it copies to: nothing outside the
// surface asks.
#pragma once

#include "toolkit/bars/memory_dc.h"

struct CExtMemoryDCProbe {
  static void* GetBits(const CExtMemoryDC& mem) { return mem.GetBits(); }
  static const RECT& GetArea(const CExtMemoryDC& mem) { return mem.GetArea(); }
  static CDC* GetTarget(const CExtMemoryDC& mem) { return mem.GetTarget(); }
};
