/*
 * Holds the table of concrete skins the tests walk, one row per class with its factory, kind code
 * and data set, and maps a data set to the first row built on it.
 */
#include "skin_test_support.h"

namespace skintest {

const std::vector<SkinClass>& SkinClasses() {
  using namespace extpaint;
// Name and factory come from the same class token, so the two cannot drift apart.
#define SKIN(cls, code, set) {#cls, [] { return static_cast<CExtPaintManagerOffice2007_Impl*>(new cls); }, code, set}
  static const std::vector<SkinClass> classes = {
      SKIN(CExtPaintManagerOffice2007_R1, 29757, Skin2007R1),
      SKIN(CExtPaintManagerOffice2007_R2_LunaBlue, 29758, Skin2007LunaBlue),
      SKIN(CExtPaintManagerOffice2007_R2_Obsidian, 29759, Skin2007Obsidian),
      SKIN(CExtPaintManagerOffice2007_R2_Silver, 29760, Skin2007Silver),
      SKIN(CExtPaintManagerOffice2007_R3_LunaBlue, 29761, Skin2007LunaBlue),
      SKIN(CExtPaintManagerOffice2007_R3_Obsidian, 29762, Skin2007Obsidian),
      SKIN(CExtPaintManagerOffice2007_R3_Silver, 29763, Skin2007Silver),
      SKIN(CExtPaintManagerOffice2007_Blue, 29761, Skin2007LunaBlue),
      SKIN(CExtPaintManagerOffice2007_Black, 29762, Skin2007Obsidian),
      SKIN(CExtPaintManagerOffice2007_Silver, 29763, Skin2007Silver),
      SKIN(CExtPaintManagerOffice2010_R1, 29764, Skin2010R1),
      SKIN(CExtPaintManagerOffice2010_R2_Blue, 29765, Skin2010Blue),
      SKIN(CExtPaintManagerOffice2010_R2_Silver, 29766, Skin2010Silver),
      SKIN(CExtPaintManagerOffice2010_R2_Black, 29767, Skin2010Black),
  };
#undef SKIN
  return classes;
}

const SkinClass& ClassOfSet(int set) {
  // Positions in SkinClasses(), so reordering its rows breaks this list. Set 2 gives row 3, the R2
  // Silver class; a set out of range falls back to row 0.
  static const int first[extpaint::SkinSetCount] = {0, 1, 3, 2, 10, 11, 12, 13};
  return SkinClasses()[first[set >= 0 && set < extpaint::SkinSetCount ? set : 0]];
}

}  // namespace skintest
