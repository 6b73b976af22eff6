/*
 * Builds the skin paint managers and answers the theme's small queries: themed drawing, animation
 * timing, accent, blend and scheme colours. Construction runs from the base down: the common skin
 * class loads the pictures shared by the skins, then one constructor further down the chain calls
 * LoadSkinSet with the identifier of its own set. The classes differ here only in that identifier,
 * and the drawing code works from the members filled this way. Most queries test IsMonochromeFace
 * at each call, so their answers follow the current face without the skin being loaded again.
 */
#include "toolkit/paint/pm_skins.h"

#include "toolkit/paint/paint_source.h"
#include "toolkit/paint/pm_skin_data.h"
#include "toolkit/paint/pm_skin_pictures.h"

// The two shared classes get run-time type information only: IsKindOf works on them, but MFC
// cannot create them by class name as it can the serializable skins below.
IMPLEMENT_DYNAMIC(CExtPaintManagerOffice2007_Impl, CExtPaintManagerOffice2003)
IMPLEMENT_DYNAMIC(CExtPaintManagerOffice2010_Impl, CExtPaintManagerOffice2007_Impl)

CExtPaintManagerOffice2007_Impl::CExtPaintManagerOffice2007_Impl() {
  // The skin base's own pictures: the menu tip and the two progress pictures.
  extpaint::LoadSkinPicture(m_bmpMenuTip, 29238, extpaint::SkinPrepPromote | extpaint::SkinPrepKey);
  // The first progress picture holds two cells of equal height, the frame above the background;
  // the second is the bar, drawn whole. DrawProgressIndicator returns false if either is missing.
  extpaint::LoadSkinPicture(m_bmpProgress[0], 29515);
  extpaint::LoadSkinPicture(m_bmpProgress[1], 29516);
  // Must follow the load of the menu tip, since a blank picture turns the round corners off.
  m_bRoundNcFrameCorners = !m_bmpMenuTip.IsBlank();
  // Entry 1 is the arrow of a disabled button, entry 0 that of an enabled one. DrawCommandButton
  // looks up a theme colour only where an entry is kColorNone.
  m_clrDropDownArrow[1] = RGB(141, 141, 141);
}
CExtPaintManagerOffice2007_Impl::~CExtPaintManagerOffice2007_Impl() = default;
// The 2007 base constructor still runs, so 2010 skins start with the same menu tip, progress
// pictures and disabled arrow colour.
CExtPaintManagerOffice2010_Impl::CExtPaintManagerOffice2010_Impl() = default;
CExtPaintManagerOffice2010_Impl::~CExtPaintManagerOffice2010_Impl() = default;

// Skins count as themed whatever the system setting; only a monochrome face defers to the system.
bool CExtPaintManagerOffice2007_Impl::IsThemedDrawingOn() {
  return IsMonochromeFace() ? IsSystemThemeDrawing() : true;
}

// The choice rests on the object's class alone; the other arguments are ignored. The result points
// to a shared global and is never null: no animation is a parameter set of its own.
const CExtAnimationParameters* CExtPaintManagerOffice2007_Impl::LookupAnimationParameters(int, CObject* object,
                                                                                         CExtAnimationClient*,
                                                                                         LPARAM) {
  if (IsMonochromeFace() || !g_PaintManagerHolder.HasOs(extpaint::OsNT5OrLater)) return &g_AnimationParametersNone;
  if (extpaint::IsSourceKindOf(object, "CExtButton") || extpaint::IsSourceKindOf(object, "CExtScrollBar"))
    return &g_AnimationParameters7x40;
  if (extpaint::IsSourceKindOf(object, "CExtSpinWnd")) return &g_AnimationParameters6x40;
  return &g_AnimationParametersNone;
}

// Callers must be ready for kColorNone, which a monochrome face gives in place of the skin's
// accent.
COLORREF CExtPaintManagerOffice2007_Impl::GetThemeAccentColor() {
  return IsMonochromeFace() ? kColorNone : m_skinAccentColor;
}

double CExtPaintManagerOffice2007_Impl::GetThemeBlendFactor() {
  return IsMonochromeFace() ? CExtPaintManagerOffice2003::GetThemeBlendFactor() : m_skinBlendFactor;
}

// Either pointer may be null. Unlike the accent and blend queries, this one reports the skin's
// colours under a monochrome face too.
bool CExtPaintManagerOffice2007_Impl::GetSchemeColors(COLORREF* base, COLORREF* accent) {
  if (base) *base = m_skinSchemeBase;
  if (accent) *accent = m_skinSchemeAccent;
  return true;
}

// The second argument must name the real C++ base, because IsKindOf follows this chain: a Blue
// manager also counts as R3_LunaBlue and R2_LunaBlue. MFC archives store the class name, so
// renaming a class stops older archives from loading.
IMPLEMENT_SERIAL(CExtPaintManagerOffice2007_R1, CExtPaintManagerOffice2007_Impl, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtPaintManagerOffice2007_R2_LunaBlue, CExtPaintManagerOffice2007_Impl, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtPaintManagerOffice2007_R2_Obsidian, CExtPaintManagerOffice2007_Impl, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtPaintManagerOffice2007_R2_Silver, CExtPaintManagerOffice2007_Impl, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtPaintManagerOffice2007_R3_LunaBlue, CExtPaintManagerOffice2007_R2_LunaBlue, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtPaintManagerOffice2007_R3_Obsidian, CExtPaintManagerOffice2007_R2_Obsidian, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtPaintManagerOffice2007_R3_Silver, CExtPaintManagerOffice2007_R2_Silver, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtPaintManagerOffice2007_Blue, CExtPaintManagerOffice2007_R3_LunaBlue, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtPaintManagerOffice2007_Black, CExtPaintManagerOffice2007_R3_Obsidian, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtPaintManagerOffice2007_Silver, CExtPaintManagerOffice2007_R3_Silver, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtPaintManagerOffice2010_R1, CExtPaintManagerOffice2010_Impl, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtPaintManagerOffice2010_R2_Blue, CExtPaintManagerOffice2010_Impl, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtPaintManagerOffice2010_R2_Silver, CExtPaintManagerOffice2010_Impl, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CExtPaintManagerOffice2010_R2_Black, CExtPaintManagerOffice2010_Impl, VERSIONABLE_SCHEMA | 1)

CExtPaintManagerOffice2007_R1::CExtPaintManagerOffice2007_R1() { LoadSkinSet(extpaint::Skin2007R1); }
CExtPaintManagerOffice2007_R1::~CExtPaintManagerOffice2007_R1() = default;
CExtPaintManagerOffice2007_R2_LunaBlue::CExtPaintManagerOffice2007_R2_LunaBlue() { LoadSkinSet(extpaint::Skin2007LunaBlue); }
CExtPaintManagerOffice2007_R2_LunaBlue::~CExtPaintManagerOffice2007_R2_LunaBlue() = default;
CExtPaintManagerOffice2007_R2_Obsidian::CExtPaintManagerOffice2007_R2_Obsidian() { LoadSkinSet(extpaint::Skin2007Obsidian); }
CExtPaintManagerOffice2007_R2_Obsidian::~CExtPaintManagerOffice2007_R2_Obsidian() = default;
CExtPaintManagerOffice2007_R2_Silver::CExtPaintManagerOffice2007_R2_Silver() { LoadSkinSet(extpaint::Skin2007Silver); }
CExtPaintManagerOffice2007_R2_Silver::~CExtPaintManagerOffice2007_R2_Silver() = default;
// The R2 base constructor has already loaded the Luna Blue set, so calling LoadSkinSet here would
// only repeat the work.
CExtPaintManagerOffice2007_R3_LunaBlue::CExtPaintManagerOffice2007_R3_LunaBlue() = default;
CExtPaintManagerOffice2007_R3_LunaBlue::~CExtPaintManagerOffice2007_R3_LunaBlue() = default;
CExtPaintManagerOffice2007_R3_Obsidian::CExtPaintManagerOffice2007_R3_Obsidian() = default;
CExtPaintManagerOffice2007_R3_Obsidian::~CExtPaintManagerOffice2007_R3_Obsidian() = default;
CExtPaintManagerOffice2007_R3_Silver::CExtPaintManagerOffice2007_R3_Silver() = default;
CExtPaintManagerOffice2007_R3_Silver::~CExtPaintManagerOffice2007_R3_Silver() = default;
CExtPaintManagerOffice2007_Blue::CExtPaintManagerOffice2007_Blue() = default;
CExtPaintManagerOffice2007_Blue::~CExtPaintManagerOffice2007_Blue() = default;
// Takes the Obsidian set through R3 from R2, two levels up.
CExtPaintManagerOffice2007_Black::CExtPaintManagerOffice2007_Black() = default;
CExtPaintManagerOffice2007_Black::~CExtPaintManagerOffice2007_Black() = default;
CExtPaintManagerOffice2007_Silver::CExtPaintManagerOffice2007_Silver() = default;
CExtPaintManagerOffice2007_Silver::~CExtPaintManagerOffice2007_Silver() = default;
CExtPaintManagerOffice2010_R1::CExtPaintManagerOffice2010_R1() { LoadSkinSet(extpaint::Skin2010R1); }
CExtPaintManagerOffice2010_R1::~CExtPaintManagerOffice2010_R1() = default;
CExtPaintManagerOffice2010_R2_Blue::CExtPaintManagerOffice2010_R2_Blue() { LoadSkinSet(extpaint::Skin2010Blue); }
CExtPaintManagerOffice2010_R2_Blue::~CExtPaintManagerOffice2010_R2_Blue() = default;
CExtPaintManagerOffice2010_R2_Silver::CExtPaintManagerOffice2010_R2_Silver() { LoadSkinSet(extpaint::Skin2010Silver); }
CExtPaintManagerOffice2010_R2_Silver::~CExtPaintManagerOffice2010_R2_Silver() = default;
CExtPaintManagerOffice2010_R2_Black::CExtPaintManagerOffice2010_R2_Black() { LoadSkinSet(extpaint::Skin2010Black); }
CExtPaintManagerOffice2010_R2_Black::~CExtPaintManagerOffice2010_R2_Black() = default;
