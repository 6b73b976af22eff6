// Reads the arrow-glyph sizing rule of the spin buttons, which only the drawing code needs.
#pragma once

#include "toolkit/paint/paint_manager.h"

struct PaintManagerProbe {
  static int ArrowGlyphPointSize(const RECT& rc) { return CExtPaintManager::ArrowGlyphPointSize(rc); }
};
