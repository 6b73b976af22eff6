// The theme classes: their tree, kinds and creation by name, the holder's archive format for
// each, and the answers the themes give under every combination of system facts.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "holder_archive.h"
#include "toolkit/controls/spin_wnd.h"
#include "toolkit/paint/pm_kinds_probe.h"
#include "toolkit/paint/pm_themes.h"

// Stand-ins with the run-time class names the animation rules look for.
namespace fake {
// Checks the theme classes both as a class tree and by the answers they give. One table, kThemes,
// drives the tests of class data, archives and monochrome faces; smaller case tables pair a theme
// with system facts and the expected answer. The facts live in the global holder: a test writes
// them there, builds a theme by name through MakeTheme and asks it, so the facts have to be set
// before the question. The holder outlives the tests, so the fixture clears the facts and installs
// a plain manager afterwards. The fake classes only supply run-time class names.
class CExtButton : public CObject {
  DECLARE_DYNAMIC(CExtButton)
};
// The macro records the bare class name, without the namespace, so code that compares run-time
// class names sees "CExtButton".
IMPLEMENT_DYNAMIC(CExtButton, CObject)
class CExtCheckBox : public CExtButton {
  // By its run-time classes this is a CExtButton too, so a check for the button kind that climbs
  // the bases matches a check box as well.
  DECLARE_DYNAMIC(CExtCheckBox)
};
IMPLEMENT_DYNAMIC(CExtCheckBox, CExtButton)
class CExtScrollBar : public CObject {
  DECLARE_DYNAMIC(CExtScrollBar)
};
IMPLEMENT_DYNAMIC(CExtScrollBar, CObject)
}  // namespace fake

namespace {

// Process-wide state: what a test leaves in the facts or as the manager is seen by the next test
// unless TearDown resets it.
auto& holder = g_PaintManagerHolder;

// The theme classes and what each derives from.
struct ThemeRow {
  const char* name;
  const char* base;
  // True for a class that can be created by name and archived; false for one that has run-time
  // class data but no create function.
  bool serial;  // else identified only
  // Classes can share a code: CExtPaintManagerOffice2007_Blue answers 29761 like its base, and
  // both _Impl classes answer 29752 like CExtPaintManagerOffice2003.
  int kind;
  // 6 for CExtPaintManager and for CExtPaintManagerNativeXP, which derives straight from it; 1 for
  // CExtPaintManagerXP and the themes below it.
  int separatorHeight;
};
const ThemeRow kThemes[] = {
    {"CExtPaintManager", "CObject", true, 29750, 6},
    {"CExtPaintManagerXP", "CExtPaintManager", true, 29751, 1},
    {"CExtPaintManagerOffice2003", "CExtPaintManagerXP", true, 29752, 1},
    {"CExtPaintManagerOffice2003NoThemes", "CExtPaintManagerOffice2003", true, 29753, 1},
    {"CExtPaintManagerStudio2005", "CExtPaintManagerOffice2003", true, 29754, 1},
    {"CExtPaintManagerStudio2008", "CExtPaintManagerStudio2005", true, 29755, 1},
    {"CExtPaintManagerStudio2010", "CExtPaintManagerStudio2005", true, 29768, 1},
    {"CExtPaintManagerNativeXP", "CExtPaintManager", true, 29756, 6},
    {"CExtPaintManagerOffice2007_Impl", "CExtPaintManagerOffice2003", false, 29752, 1},
    {"CExtPaintManagerOffice2007_R1", "CExtPaintManagerOffice2007_Impl", true, 29757, 1},
    {"CExtPaintManagerOffice2007_R2_LunaBlue", "CExtPaintManagerOffice2007_Impl", true, 29758, 1},
    {"CExtPaintManagerOffice2007_R2_Obsidian", "CExtPaintManagerOffice2007_Impl", true, 29759, 1},
    {"CExtPaintManagerOffice2007_R2_Silver", "CExtPaintManagerOffice2007_Impl", true, 29760, 1},
    {"CExtPaintManagerOffice2007_R3_LunaBlue", "CExtPaintManagerOffice2007_R2_LunaBlue", true, 29761, 1},
    {"CExtPaintManagerOffice2007_R3_Obsidian", "CExtPaintManagerOffice2007_R2_Obsidian", true, 29762, 1},
    {"CExtPaintManagerOffice2007_R3_Silver", "CExtPaintManagerOffice2007_R2_Silver", true, 29763, 1},
    {"CExtPaintManagerOffice2007_Blue", "CExtPaintManagerOffice2007_R3_LunaBlue", true, 29761, 1},
    {"CExtPaintManagerOffice2007_Black", "CExtPaintManagerOffice2007_R3_Obsidian", true, 29762, 1},
    {"CExtPaintManagerOffice2007_Silver", "CExtPaintManagerOffice2007_R3_Silver", true, 29763, 1},
    {"CExtPaintManagerOffice2010_Impl", "CExtPaintManagerOffice2007_Impl", false, 29752, 1},
    {"CExtPaintManagerOffice2010_R1", "CExtPaintManagerOffice2010_Impl", true, 29764, 1},
    {"CExtPaintManagerOffice2010_R2_Blue", "CExtPaintManagerOffice2010_Impl", true, 29765, 1},
    {"CExtPaintManagerOffice2010_R2_Silver", "CExtPaintManagerOffice2010_Impl", true, 29766, 1},
    {"CExtPaintManagerOffice2010_R2_Black", "CExtPaintManagerOffice2010_Impl", true, 29767, 1},
};

// One manager of every class, the two identified-only classes built directly.
std::unique_ptr<CExtPaintManager> MakeTheme(const char* name) {
  // Creation by name gives null for this class, which has no create function, yet it is a concrete
  // type and can be built directly.
  if (std::strcmp(name, "CExtPaintManagerOffice2007_Impl") == 0)
    return std::make_unique<CExtPaintManagerOffice2007_Impl>();
  if (std::strcmp(name, "CExtPaintManagerOffice2010_Impl") == 0)
    return std::make_unique<CExtPaintManagerOffice2010_Impl>();
  // The unique_ptr takes over the new manager; a name that cannot be created leaves it null.
  return std::unique_ptr<CExtPaintManager>(pmkindsprobe::CreatePaintManagerByName(name));
}

// Restores the holder's facts and a plain manager after each test.
class ThemeTest : public ::testing::Test {
 protected:
  void TearDown() override {
    holder.m_facts.Clear();
    // The holder takes the pointer over, so the test does not delete it. The facts are cleared
    // first, so the plain manager comes in under cleared facts.
    holder.ReplaceManager(new CExtPaintManager);
  }
  // An NT system of that version, with or without a visual style, composition and XP scheme.
  static void System(unsigned long major, unsigned long minor, bool themed, bool composition, int scheme) {
    extpaint::OsVersion v;
    v.platform = 2;
    v.major = major;
    v.minor = minor;
    // The flags are worked out from the version and stored, so a test that wants other flags must
    // overwrite them after this call. System colours are not touched here and carry over from
    // whatever was set before.
    holder.m_facts.osFlags = extpaint::OsFlagsFor(v);
    holder.m_facts.xpColorScheme = scheme;
    holder.m_facts.appThemed = themed;
    holder.m_facts.composition = composition;
  }
  static void Windows7(bool themed, bool composition) { System(6, 1, themed, composition, 0); }
  // Scheme 0 stands for no visual style, so the themed fact follows from the scheme number;
  // composition is off, as XP has none.
  static void WindowsXP(int scheme) { System(5, 1, scheme != 0, false, scheme); }
};

TEST_F(ThemeTest, ClassTreeKindsAndCreationByName) {
  for (const ThemeRow& row : kThemes) {
    SCOPED_TRACE(row.name);
    const CRuntimeClass* rc = CRuntimeClass::FromName(row.name);
    ASSERT_NE(rc, nullptr);
    ASSERT_NE(rc->GetBaseClass(), nullptr);
    EXPECT_STREQ(rc->GetBaseClass()->m_lpszClassName, row.base);
    std::unique_ptr<CExtPaintManager> created(pmkindsprobe::CreatePaintManagerByName(row.name));
    if (row.serial) {
      // VERSIONABLE_SCHEMA lets a class handle the stored schema number itself instead of having
      // the archive refuse a number other than its own; 1 is the number written.
      EXPECT_EQ(rc->m_wSchema, static_cast<UINT>(VERSIONABLE_SCHEMA | 1));
      ASSERT_NE(created, nullptr);
      // Pointer equality: the object must be of this very class, not merely of a base or a derived
      // one.
      EXPECT_EQ(created->GetRuntimeClass(), rc);
    } else {
      EXPECT_EQ(rc->m_pfnCreateObject, nullptr);
      EXPECT_EQ(created, nullptr);
    }
    std::unique_ptr<CExtPaintManager> pm = MakeTheme(row.name);
    ASSERT_NE(pm, nullptr);
    EXPECT_STREQ(pm->GetRuntimeClass()->m_lpszClassName, row.name);
    EXPECT_EQ(pm->GetThemeKindCode(), row.kind);
    EXPECT_EQ(pm->GetMenuSeparatorHeight(), row.separatorHeight);
  }
}

TEST_F(ThemeTest, CreationRefusesWhatIsNoCreatableManager) {
  EXPECT_EQ(pmkindsprobe::CreatePaintManagerByName(nullptr), nullptr);
  EXPECT_EQ(pmkindsprobe::CreatePaintManagerByName("CExtPaintManagerNoSuchTheme"), nullptr);
  EXPECT_EQ(pmkindsprobe::CreatePaintManagerByName("CObArray"), nullptr);  // serial, but no manager
  EXPECT_EQ(extpaint::CreatePaintManagerOfClass(RUNTIME_CLASS(CObArray)), nullptr);
  EXPECT_EQ(extpaint::CreatePaintManagerOfClass(nullptr), nullptr);
}

TEST_F(ThemeTest, HolderArchiveRoundTripOfEveryCreatableTheme) {
  for (const ThemeRow& row : kThemes) {
    if (!row.serial) continue;
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(holder.ReplaceManager(pmkindsprobe::CreatePaintManagerByName(row.name)));
    std::vector<BYTE> bytes = HolderArchiveBytes();
    ASSERT_FALSE(bytes.empty());
    const UINT size = static_cast<UINT>(bytes.size());

    // From another theme back to the archived one.
    ASSERT_TRUE(holder.ReplaceManager(new CExtPaintManagerNativeXP));
    // CMemFile reads the vector's memory in place, so bytes must stay alive and unchanged until
    // the archive is done.
    CMemFile in(bytes.data(), size);
    CArchive ar(&in, CArchive::load);
    EXPECT_TRUE(holder.SerializeManager(ar, false));
    EXPECT_STREQ(holder.CurrentManager()->GetRuntimeClass()->m_lpszClassName, row.name);
  }
}

TEST_F(ThemeTest, EveryThemeSeesAMonochromeFace) {
  // (255, 255, 254) is one step from white and must not count: only exact black and exact white
  // are monochrome.
  for (COLORREF face : {RGB(0, 0, 0), RGB(255, 255, 255), RGB(212, 208, 200), RGB(255, 255, 254)}) {
    holder.m_facts.sysColors[COLOR_BTNFACE] = face;
    const bool mono = face == RGB(0, 0, 0) || face == RGB(255, 255, 255);
    for (const ThemeRow& row : kThemes) EXPECT_EQ(MakeTheme(row.name)->IsMonochromeFace(), mono) << row.name;
  }
}

TEST_F(ThemeTest, SystemThemeKindFromTheFacts) {
  // One manager answers under all the facts below, so the kind must follow the holder at each call
  // and not be kept from construction.
  auto pm = MakeTheme("CExtPaintManager");
  Windows7(false, false);
  EXPECT_EQ(pm->GetSystemThemeKind(), 0);  // classic scheme
  Windows7(true, false);
  EXPECT_EQ(pm->GetSystemThemeKind(), 5);  // basic visual style
  Windows7(true, true);
  EXPECT_EQ(pm->GetSystemThemeKind(), 6);  // composition
  Windows7(false, true);
  EXPECT_EQ(pm->GetSystemThemeKind(), 6);
  // Scheme 0 comes with the themed fact off and gives kind 0; 1 to 4 come back as they are.
  for (int scheme : {0, 1, 2, 3, 4}) {
    WindowsXP(scheme);
    EXPECT_EQ(pm->GetSystemThemeKind(), scheme);
  }
  // A recognised XP scheme on a newer system still names the scheme.
  Windows7(true, true);
  // Set after Windows7, which writes scheme 0. Composition alone would give 6, so the scheme takes
  // precedence over it.
  holder.m_facts.xpColorScheme = 3;
  EXPECT_EQ(pm->GetSystemThemeKind(), 3);
}

TEST_F(ThemeTest, ThemedDrawingByThemeAndFacts) {
  struct Case {
    const char* theme;
    bool themedStyle;  // Windows 7 with a visual style, else classic
    bool monochrome;
    bool expected;
  } cases[] = {
      {"CExtPaintManager", true, false, false},
      {"CExtPaintManagerXP", true, false, true},
      {"CExtPaintManagerXP", false, false, false},
      {"CExtPaintManagerNativeXP", true, false, true},
      {"CExtPaintManagerNativeXP", false, false, false},
      {"CExtPaintManagerOffice2003NoThemes", true, false, false},
      {"CExtPaintManagerOffice2007_R1", false, false, true},  // skins draw their own look
      {"CExtPaintManagerOffice2010_R2_Black", false, false, true},
      {"CExtPaintManagerOffice2007_Silver", false, true, false},  // ... unless the face is monochrome
      {"CExtPaintManagerOffice2007_Silver", true, true, true},
  };
  for (const Case& c : cases) {
    Windows7(c.themedStyle, false);
    // Written for both outcomes, as Windows7 leaves the colours alone and the previous case's face
    // would otherwise remain.
    holder.m_facts.sysColors[COLOR_BTNFACE] = c.monochrome ? RGB(0, 0, 0) : RGB(212, 208, 200);
    EXPECT_EQ(MakeTheme(c.theme)->IsThemedDrawingOn(), c.expected)
        << c.theme << (c.themedStyle ? " themed" : " classic") << (c.monochrome ? " monochrome" : "");
  }
}

TEST_F(ThemeTest, AnimationParametersByThemeObjectAndFacts) {
  fake::CExtButton button;
  fake::CExtCheckBox checkBox;
  CExtSpinWnd spin;  // the real control: the rules know it by its run-time class
  fake::CExtScrollBar scrollBar;
  CObArray other;
  // The last three all run with composition off; OldSystem also replaces the OS flags and
  // Monochrome also turns the face white.
  enum Facts { Composition, NoComposition, OldSystem, Monochrome };
  struct Case {
    const char* theme;
    CObject* object;
    Facts facts;
    // A theme that does not animate still returns a parameter object, with 0 in both.
    int steps, time;
  } cases[] = {
      {"CExtPaintManager", &button, Composition, 0, 0},
      {"CExtPaintManagerXP", &button, Composition, 0, 0},
      {"CExtPaintManagerOffice2003", &spin, Composition, 0, 0},
      {"CExtPaintManagerStudio2010", &scrollBar, Composition, 0, 0},
      {"CExtPaintManagerNativeXP", &button, Composition, 7, 40},
      {"CExtPaintManagerNativeXP", &checkBox, Composition, 7, 40},
      {"CExtPaintManagerNativeXP", &spin, Composition, 7, 40},
      {"CExtPaintManagerNativeXP", &scrollBar, Composition, 0, 0},
      {"CExtPaintManagerNativeXP", nullptr, Composition, 0, 0},
      {"CExtPaintManagerNativeXP", &button, NoComposition, 0, 0},
      {"CExtPaintManagerNativeXP", &button, OldSystem, 0, 0},
      {"CExtPaintManagerOffice2007_R1", &button, NoComposition, 7, 40},
      {"CExtPaintManagerOffice2007_Black", &scrollBar, NoComposition, 7, 40},
      {"CExtPaintManagerOffice2010_R2_Blue", &spin, NoComposition, 6, 40},
      {"CExtPaintManagerOffice2010_R1", &other, NoComposition, 0, 0},
      {"CExtPaintManagerOffice2010_R1", nullptr, NoComposition, 0, 0},
      {"CExtPaintManagerOffice2007_R2_Silver", &button, Monochrome, 0, 0},
      {"CExtPaintManagerOffice2007_R2_Silver", &button, OldSystem, 0, 0},
  };
  for (const Case& c : cases) {
    // Monochrome leaves a white face that Windows7 would not undo, so each case starts from
    // cleared facts.
    holder.m_facts.Clear();
    Windows7(true, c.facts == Composition);
    // Comes after Windows7, which would overwrite the flags.
    if (c.facts == OldSystem) holder.m_facts.osFlags = extpaint::OsIsNT | extpaint::OsIsNT4 | extpaint::OsNTAbove3;
    if (c.facts == Monochrome) holder.m_facts.sysColors[COLOR_BTNFACE] = RGB(255, 255, 255);
    const CExtAnimationParameters* p = MakeTheme(c.theme)->LookupAnimationParameters(0, c.object, nullptr, 0);
    ASSERT_NE(p, nullptr) << c.theme;
    EXPECT_EQ(p->GetStepCount(), c.steps) << c.theme << " case " << (&c - cases);
    EXPECT_EQ(p->GetStepTime(), c.time) << c.theme << " case " << (&c - cases);
  }
}

TEST_F(ThemeTest, SkinsGiveNeutralIconAnswersWhileMonochrome) {
  for (const char* name : {"CExtPaintManagerOffice2007_R3_LunaBlue", "CExtPaintManagerOffice2010_R2_Silver"}) {
    auto pm = MakeTheme(name);
    holder.m_facts.sysColors[COLOR_BTNFACE] = RGB(0, 0, 0);
    EXPECT_EQ(pm->GetThemeAccentColor(), kColorNone) << name;
    EXPECT_EQ(pm->GetThemeBlendFactor(), 0.0) << name;
    holder.m_facts.sysColors[COLOR_BTNFACE] = RGB(212, 208, 200);
    // -0.5 and 0.0 have exact binary forms, so plain equality works for these doubles.
    EXPECT_EQ(pm->GetThemeBlendFactor(), -0.5) << name;
    // Both names descend from CExtPaintManagerOffice2007_Impl, the 2010 one through
    // CExtPaintManagerOffice2010_Impl. A name added to the list must do so too, since static_cast
    // does not check.
    auto* skin = static_cast<CExtPaintManagerOffice2007_Impl*>(pm.get());
    EXPECT_TRUE(skin->GetSchemeColors(nullptr, nullptr)) << name;
  }
  // The base neither tints nor fades.
  auto base = MakeTheme("CExtPaintManager");
  EXPECT_EQ(base->GetThemeAccentColor(), kColorNone);
  EXPECT_EQ(base->GetThemeBlendFactor(), 0.0);
}

}  // namespace
