// The theme kinds that GetThemeKindCode answers, and the creation of a paint manager from its
// class name or class record.
#pragma once

struct CRuntimeClass;
class CExtPaintManager;

// Code elsewhere compares a manager's kind with ThemeKindBase and ThemeKindXP to recognise
// the two flat-looking themes. The _Impl classes of the skins and the plain-named Office
// 2007 skins share their bases' kinds.
enum ExtThemeKind : int {
  ThemeKindBase = 29750,
  ThemeKindXP = 29751,
  ThemeKindOffice2003 = 29752,
  ThemeKindOffice2003NoThemes = 29753,
  ThemeKindStudio2005 = 29754,
  ThemeKindStudio2008 = 29755,
  ThemeKindNativeXP = 29756,
  ThemeKindOffice2007R1 = 29757,
  ThemeKindOffice2007R2LunaBlue = 29758,
  ThemeKindOffice2007R2Obsidian = 29759,
  ThemeKindOffice2007R2Silver = 29760,
  ThemeKindOffice2007R3LunaBlue = 29761,
  ThemeKindOffice2007R3Obsidian = 29762,
  ThemeKindOffice2007R3Silver = 29763,
  ThemeKindOffice2010R1 = 29764,
  ThemeKindOffice2010R2Blue = 29765,
  ThemeKindOffice2010R2Silver = 29766,
  ThemeKindOffice2010R2Black = 29767,
  ThemeKindStudio2010 = 29768,
};

namespace extpaint {

// A new manager of the class; null unless the class is a paint manager that can be created
// (an archive or a caller must not make the program build objects of any other class).
CExtPaintManager* CreatePaintManagerOfClass(const CRuntimeClass* rc);

}  // namespace extpaint
