// Reads which data set a skin theme loaded (extpaint::SkinSet), -1 for none.
#pragma once

#include "toolkit/paint/pm_skins.h"

struct SkinsProbe {
  static int SkinSetIndex(const CExtPaintManagerOffice2007_Impl& pm) { return pm.m_nSkinSet; }
};
