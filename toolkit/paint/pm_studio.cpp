/*
 * Registers the three Studio themes with MFC serialization, so that an archive's class record can
 * name them, and loads the 2008 theme's hot menu-item pictures on construction.
 */
#include "toolkit/paint/pm_studio.h"

IMPLEMENT_SERIAL(CExtPaintManagerStudio2005, CExtPaintManagerOffice2003, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtPaintManagerStudio2008, CExtPaintManagerStudio2005, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtPaintManagerStudio2010, CExtPaintManagerStudio2005, VERSIONABLE_SCHEMA | 1)

CExtPaintManagerStudio2005::CExtPaintManagerStudio2005() = default;
CExtPaintManagerStudio2005::~CExtPaintManagerStudio2005() = default;

CExtPaintManagerStudio2008::CExtPaintManagerStudio2008() {
  // Blue, olive, silver, royale and Vista in member order; the sixth loads with the colour map.
  static const int kResourceIds[HotDefault] = {30616, 30617, 30619, 30618, 30620};
  // A picture that fails to load gets no colour key and stays blank; DrawPopupItemHotBitmap then
  // returns false for that scheme, and the theme still constructs.
  for (int i = 0; i < HotDefault; ++i)
    if (m_bmpMenuItemHot[i].LoadFromResource(MAKEINTRESOURCEW(kResourceIds[i]), RT_BITMAP, nullptr, true, false))
      m_bmpMenuItemHot[i].SetAlphaByColorKey(RGB(255, 0, 255), 0, 0, nullptr);
}
CExtPaintManagerStudio2008::~CExtPaintManagerStudio2008() = default;

CExtPaintManagerStudio2010::CExtPaintManagerStudio2010() = default;
CExtPaintManagerStudio2010::~CExtPaintManagerStudio2010() = default;
