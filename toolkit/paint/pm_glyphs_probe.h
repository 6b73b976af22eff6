// Reads the parts of a glyph record its drawing callers never need: how many colours it takes,
// its pixel indexes (null for an empty record) and whether it owns them.
#pragma once

#include "toolkit/paint/pm_glyphs.h"

struct GlyphProbe {
  static int ColorCount(const CExtPaintManager::Glyph& glyph) { return glyph.m_colorCount; }
  static const std::uint32_t* Pixels(const CExtPaintManager::Glyph& glyph) { return glyph.m_pixels; }
  static bool OwnsPixels(const CExtPaintManager::Glyph& glyph) { return glyph.m_ownsPixels; }
};
