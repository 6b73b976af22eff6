/*
 * Fills the four chevron glyph slots when an XP theme is constructed, registers the class for
 * serialization, and answers the themed-drawing question from the system's theme state.
 */
#include "toolkit/paint/paint_manager_xp.h"

#include "toolkit/paint/pm_glyphs.h"

IMPLEMENT_SERIAL(CExtPaintManagerXP, CExtPaintManager, VERSIONABLE_SCHEMA | 1)

CExtPaintManagerXP::CExtPaintManagerXP() {
  m_chevronGlyphs[ChevronCustomizeH] = &g_GlyphDropArrow;
  m_chevronGlyphs[ChevronHiddenH] = &g_GlyphChevronsRight;
  m_chevronGlyphs[ChevronCustomizeV] = &g_GlyphDropArrowLeft;
  m_chevronGlyphs[ChevronHiddenV] = &g_GlyphChevronsDown;
}
CExtPaintManagerXP::~CExtPaintManagerXP() = default;

bool CExtPaintManagerXP::IsThemedDrawingOn() {
  return IsSystemThemeDrawing();
}
