#include "toolkit/paint/pm_office2003.h"

#include <algorithm>

IMPLEMENT_SERIAL(CExtPaintManagerOffice2003, CExtPaintManagerXP, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtPaintManagerOffice2003NoThemes, CExtPaintManagerOffice2003, VERSIONABLE_SCHEMA | 1)

CExtPaintManagerOffice2003::CExtPaintManagerOffice2003() {
  m_xpLookBits = XpLookSwapVerticalChevron;
  static const int kGutter[6] = {3015, 3017, 3016, 3018, 3020, 3019};
  std::copy(kGutter, kGutter + 6, m_gutterGradientIds);
}
CExtPaintManagerOffice2003::~CExtPaintManagerOffice2003() = default;

CExtPaintManagerOffice2003NoThemes::CExtPaintManagerOffice2003NoThemes() = default;
CExtPaintManagerOffice2003NoThemes::~CExtPaintManagerOffice2003NoThemes() = default;
