#include "toolkit/paint/pm_office2003.h"

#include "toolkit/paint/pm_glyphs.h"

IMPLEMENT_SERIAL(CExtPaintManagerOffice2003, CExtPaintManagerXP, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtPaintManagerOffice2003NoThemes, CExtPaintManagerOffice2003, VERSIONABLE_SCHEMA | 1)

CExtPaintManagerOffice2003::CExtPaintManagerOffice2003() {
  m_xpLookBits = XpLookSwapVerticalChevron;
  m_chevronGlyphs[ChevronCustomizeH] = &g_GlyphBarAndArrow;
  m_chevronGlyphs[ChevronHiddenH] = &g_GlyphSmallChevronsRight;
  m_chevronGlyphs[ChevronCustomizeV] = &g_GlyphBarAndArrowRight;
  m_chevronGlyphs[ChevronHiddenV] = &g_GlyphSmallChevronsDown;
  // Icon column of popup items: 3015-3016-3017 on ordinary rows, 3018-3019-3020 on rare ones.
  const int gutter[6] = {3015, 3017, 3016, 3018, 3020, 3019};
  for (int i = 0; i < 6; ++i) m_gutterGradientIds[i] = gutter[i];
}
CExtPaintManagerOffice2003::~CExtPaintManagerOffice2003() = default;

CExtPaintManagerOffice2003NoThemes::CExtPaintManagerOffice2003NoThemes() = default;
CExtPaintManagerOffice2003NoThemes::~CExtPaintManagerOffice2003NoThemes() = default;
