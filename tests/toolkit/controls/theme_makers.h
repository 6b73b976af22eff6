// The themes the pixel tests draw a test dialog in, each with a maker of its paint manager.
#pragma once

#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/paint_manager_xp.h"
#include "toolkit/paint/pm_office2003.h"

namespace ctlthemes {

struct ThemeMaker {
  const wchar_t* name;
  CExtPaintManager* (*make)();
};

inline const ThemeMaker kClassicXpOffice2003[] = {
    {L"classic", [] { return new CExtPaintManager; }},
    {L"xp", [] { return static_cast<CExtPaintManager*>(new CExtPaintManagerXP); }},
    {L"office2003", [] { return static_cast<CExtPaintManager*>(new CExtPaintManagerOffice2003); }},
};

}  // namespace ctlthemes
