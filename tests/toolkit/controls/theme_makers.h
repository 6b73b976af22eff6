// The themes the pixel tests draw a test dialog in, each with a maker of its paint manager.
#pragma once

#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/paint_manager_xp.h"
#include "toolkit/paint/pm_office2003.h"

namespace ctlthemes {

struct ThemeMaker {
  const wchar_t* name;
  CExtPaintManager* (*make)();
  bool toldFace = false;  // the classic theme told a face colour of its own (skinned_colours.h)
};

inline const ThemeMaker kClassicXpOffice2003[] = {
    {L"classic", [] { return new CExtPaintManager; }},
    {L"xp", [] { return static_cast<CExtPaintManager*>(new CExtPaintManagerXP); }},
    {L"office2003", [] { return static_cast<CExtPaintManager*>(new CExtPaintManagerOffice2003); }},
};

// The same, then the classic theme told a face colour, whose colours only skinned controls show.
inline const ThemeMaker kClassicXpOffice2003ToldFace[] = {
    kClassicXpOffice2003[0],
    kClassicXpOffice2003[1],
    kClassicXpOffice2003[2],
    {L"classic_told_face", [] { return new CExtPaintManager; }, true},
};

}  // namespace ctlthemes
