#include "gallery_themes.h"

#include <memory>

#include "skin_module.h"
#include "toolkit/paint/paint_manager_xp.h"
#include "toolkit/paint/pm_native.h"
#include "toolkit/paint/pm_office2003.h"
#include "toolkit/paint/pm_studio.h"
#include "toolkit/paint/pm_skins.h"

namespace gallery {
namespace {

// Office 2003 follows the Windows colour scheme: the plain look of a system without a usable
// visual style (what Wine offers), the fixed blue of Windows 7, and the three XP schemes, whose
// colours come from the taskbar's (edge light, edge shadow, fill hint and accent hint matter).
void ThemedSystem(int kind, COLORREF edgeLight, COLORREF edgeShadow, COLORREF fill, COLORREF accent) {
  auto& facts = g_PaintManagerHolder.m_facts;
  facts.bitsPerPixel = 32;
  facts.appThemed = true;
  facts.osFlags = kind >= 5 ? extpaint::OsNT5OrLater | extpaint::OsNT6OrLater : extpaint::OsNT5OrLater;
  facts.xpColorScheme = kind <= 4 ? kind : 0;
  facts.composition = false;
  CExtPmSystemFacts::TaskbarColors taskbar;
  taskbar.valid = true;
  const COLORREF colors[7] = {edgeLight, edgeLight, edgeShadow, edgeShadow, fill, fill, accent};
  for (int i = 0; i < 7; ++i) taskbar.colors[i] = colors[i];
  facts.taskbar = taskbar;
}
void ClearFacts() { g_PaintManagerHolder.m_facts.Clear(); }
void EnterWindows7() { ThemedSystem(5, 0, 0, 0, 0); }
void EnterXpBlue() { ThemedSystem(1, RGB(200, 220, 250), RGB(60, 100, 170), RGB(131, 175, 235), RGB(255, 190, 80)); }
void EnterXpOlive() {
  ThemedSystem(2, RGB(230, 235, 215), RGB(110, 130, 80), RGB(165, 180, 130), RGB(255, 190, 80));
}
void EnterXpSilver() {
  ThemedSystem(3, RGB(235, 235, 240), RGB(130, 130, 155), RGB(175, 175, 200), RGB(255, 190, 80));
}
const Scheme kOffice2003Schemes[] = {
    {L"plain", &ClearFacts, &ClearFacts},         {L"win7", &EnterWindows7, &ClearFacts},
    {L"xp-blue", &EnterXpBlue, &ClearFacts},      {L"xp-olive", &EnterXpOlive, &ClearFacts},
    {L"xp-silver", &EnterXpSilver, &ClearFacts},
};

// The native theme with the visual styles on (the facts of a themed XP system whose controls
// draw with visual styles) and off.
void EnterNativeStyles() {
  EnterXpBlue();
  g_PaintManagerHolder.m_facts.controlsThemed = true;
}
// The Studio themes on the classic look, Windows 7 and an XP scheme of their own table (Studio
// 2010 looks the same on every scheme).
const Scheme kStudio2005Schemes[] = {
    {L"plain", &ClearFacts, &ClearFacts},
    {L"win7", &EnterWindows7, &ClearFacts},
    {L"xp-olive", &EnterXpOlive, &ClearFacts},
};
const Scheme kStudio2008Schemes[] = {
    {L"plain", &ClearFacts, &ClearFacts},
    {L"win7", &EnterWindows7, &ClearFacts},
    {L"xp-silver", &EnterXpSilver, &ClearFacts},
};
const Scheme kNativeSchemes[] = {
    {L"plain", &ClearFacts, &ClearFacts},
    {L"styles", &EnterNativeStyles, &ClearFacts},
};
// The skins draw from pictures the program does not ship: once without them (every element's
// drawn fallback) and once with the test skin module's flat-coloured pictures.
std::unique_ptr<skintest::SkinModule> g_skinModule;
void EnterSkinModule() { g_skinModule = std::make_unique<skintest::SkinModule>(); }
void LeaveSkinModule() { g_skinModule.reset(); }
const Scheme kSkinSchemes[] = {{L"fallback", nullptr, nullptr}, {L"module", &EnterSkinModule, &LeaveSkinModule}};

// A theme is one line here; a theme whose look follows the Windows colour scheme names a
// table of Scheme entries instead of {}.

const Theme kThemes[] = {
    {L"base", &Create<CExtPaintManager>, {}},
    {L"xp", &Create<CExtPaintManagerXP>, {}},
    {L"office2003", &Create<CExtPaintManagerOffice2003>, kOffice2003Schemes},
    {L"studio2005", &Create<CExtPaintManagerStudio2005>, kStudio2005Schemes},
    {L"studio2008", &Create<CExtPaintManagerStudio2008>, kStudio2008Schemes},
    {L"studio2010", &Create<CExtPaintManagerStudio2010>, {}},
    {L"native", &Create<CExtPaintManagerNativeXP>, kNativeSchemes},
    {L"office2007-r1", &Create<CExtPaintManagerOffice2007_R1>, kSkinSchemes},
    {L"office2007-blue", &Create<CExtPaintManagerOffice2007_Blue>, kSkinSchemes},
    {L"office2007-silver", &Create<CExtPaintManagerOffice2007_Silver>, kSkinSchemes},
    {L"office2007-black", &Create<CExtPaintManagerOffice2007_Black>, kSkinSchemes},
    {L"office2010-r1", &Create<CExtPaintManagerOffice2010_R1>, kSkinSchemes},
    {L"office2010-blue", &Create<CExtPaintManagerOffice2010_R2_Blue>, kSkinSchemes},
    {L"office2010-silver", &Create<CExtPaintManagerOffice2010_R2_Silver>, kSkinSchemes},
    {L"office2010-black", &Create<CExtPaintManagerOffice2010_R2_Black>, kSkinSchemes},
};

const Scheme* g_entered = nullptr;

}  // namespace

std::span<const Theme> AllThemes() { return kThemes; }

std::wstring Variant::Name() const {
  std::wstring name = theme ? theme->name : L"";
  if (scheme) name += std::wstring(L"-") + scheme->name;
  return name;
}

std::vector<Variant> VariantsOf(std::span<const Theme> themes) {
  std::vector<Variant> variants;
  for (const Theme& theme : themes) {
    if (theme.schemes.empty()) variants.push_back(Variant{&theme, nullptr});
    for (const Scheme& scheme : theme.schemes) variants.push_back(Variant{&theme, &scheme});
  }
  return variants;
}

void LeaveScheme() {
  const Scheme* entered = g_entered;
  g_entered = nullptr;
  if (entered && entered->leave) entered->leave();
}

bool InstallVariant(const Variant& variant) {
  LeaveScheme();
  if (variant.theme == nullptr) return false;
  if (variant.scheme) {
    if (variant.scheme->enter) variant.scheme->enter();
    g_entered = variant.scheme;
  }
  return g_PaintManagerHolder.ReplaceManager(variant.theme->create());
}

}  // namespace gallery
