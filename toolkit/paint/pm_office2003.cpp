/*
 * Registers the two Office 2003 managers with MFC's serialization and gives the themed one its
 * look bits and four chevron glyphs in its constructor, which the NoThemes variant picks up by
 * deriving from it.
 */
#include "toolkit/paint/pm_office2003.h"

IMPLEMENT_SERIAL(CExtPaintManagerOffice2003, CExtPaintManagerXP, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtPaintManagerOffice2003NoThemes, CExtPaintManagerOffice2003, VERSIONABLE_SCHEMA | 1)

CExtPaintManagerOffice2003::CExtPaintManagerOffice2003() {
  // These assignments run after the XP base constructor, so they replace any values it gave the
  // same members.
  m_xpLookBits = LookChevronGlyphsExchanged;
  m_chevronGlyphs[ChevronCustomizeH] = &g_GlyphBarAndArrow;
  m_chevronGlyphs[ChevronHiddenH] = &g_GlyphSmallChevronsRight;
  m_chevronGlyphs[ChevronCustomizeV] = &g_GlyphBarAndArrowRight;
  m_chevronGlyphs[ChevronHiddenV] = &g_GlyphSmallChevronsDown;
}
CExtPaintManagerOffice2003::~CExtPaintManagerOffice2003() = default;

CExtPaintManagerOffice2003NoThemes::CExtPaintManagerOffice2003NoThemes() = default;
CExtPaintManagerOffice2003NoThemes::~CExtPaintManagerOffice2003NoThemes() = default;
