#include "gallery_themes.h"

#include "toolkit/paint/paint_manager_xp.h"
#include "toolkit/paint/pm_office2003.h"

namespace gallery {
namespace {

// A theme is one line here; a theme whose look follows the Windows colour scheme names a
// table of Scheme entries instead of {}.
// Office 2003 draws its plain look on the classic scheme and its themed look on a visual style.
void EnterXpBlue() {
  g_PaintManagerHolder.m_facts.xpColorScheme = 1;
  g_PaintManagerHolder.m_facts.appThemed = true;
}
void LeaveXpBlue() {
  g_PaintManagerHolder.m_facts.xpColorScheme.reset();
  g_PaintManagerHolder.m_facts.appThemed.reset();
}
void EnterClassic() {
  g_PaintManagerHolder.m_facts.xpColorScheme = 0;
  g_PaintManagerHolder.m_facts.appThemed = false;
}
void LeaveClassic() { LeaveXpBlue(); }
const Scheme kOffice2003Schemes[] = {
    {L"classic", &EnterClassic, &LeaveClassic},
    {L"xp-blue", &EnterXpBlue, &LeaveXpBlue},
};

const Theme kThemes[] = {
    {L"base", &Create<CExtPaintManager>, {}},
    {L"xp", &Create<CExtPaintManagerXP>, {}},
    {L"office2003", &Create<CExtPaintManagerOffice2003>, kOffice2003Schemes},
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
