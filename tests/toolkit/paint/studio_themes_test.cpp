// The Studio 2005, 2008 and 2010 themes and the native theme's colours: scheme colours, the
// colour maps under every injected system (checked against the themes' colour formulas
// and tables), Studio 2010's generated pictures, and the Studio rows drawn by the probe
// manager (dock-marker style, captions, dividers, hot menu-item pictures).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bar_stand_ins.h"
#include "canvas.h"
#include "probe_manager.h"
#include "toolkit/foundation/ext_bitmap_probe.h"
#include "toolkit/paint/paint_manager_xp_probe.h"
#include "toolkit/paint/pm_themes.h"
#include "toolkit/paint/pm_studio_probe.h"

namespace {

// Checks the Studio 2005, 2008 and 2010 themes and the native theme by injecting a described
// system into the shared holder's facts, then comparing looked-up colours, generated pictures or
// drawn pixels with expectations. Colour-map tests go through Install, which enters the facts,
// hands a new theme to the holder and returns it. Most drawing tests call Enter and build a probe
// manager on the stack, whose pixels can be read back as colour ids. The holder is state shared by
// the tests, so facts must be entered before a theme is built, and the fixture resets both facts
// and manager afterwards.
auto& holder = g_PaintManagerHolder;
using pmtest::ProbeIdAt;
using pmtest::ProbeName;

// The three amounts are for hue, lightness and saturation, so H(B, 0, -0.4, -0.4) darkens and
// dulls without turning the hue. It calls the library's own conversion, so expectations built with
// it check which adjustment a theme applies, not the arithmetic of the conversion.
COLORREF H(COLORREF c, double dh, double dl, double ds) { return extpaint::AdjustColorHls(c, dh, dl, ds); }
// Per channel (c1 x w + c2 x (D - w) + D / 2) / D, D = 100 below 100, else 1000.
COLORREF W(COLORREF c1, COLORREF c2, int w) {
  // The size of the weight picks its unit: W(RGB(128, 128, 128), kWhite, 60) gives (128 x 60 + 255
  // x 40 + 50) / 100 = 179 per channel. A weight of 100 is already read as 100 of 1000, a tenth,
  // so a full percentage cannot be asked for this way.
  const int d = w < 100 ? 100 : 1000;
  auto mix = [&](int a, int b) { return (a * w + b * (d - w) + d / 2) / d; };
  return RGB(mix(GetRValue(c1), GetRValue(c2)), mix(GetGValue(c1), GetGValue(c2)), mix(GetBValue(c1), GetBValue(c2)));
}
// Per channel (c1 x a + c2 x (255 - a)) / 255.
COLORREF Mix(COLORREF c1, COLORREF c2, int a) {
  // The division cuts off instead of rounding, unlike W. Mixing reds 233 and 155 at 128 gives
  // (29824 + 19685) / 255 = 194. An amount of 128 leaves the first colour just over half the
  // weight.
  auto mix = [&](int x, int y) { return (x * a + y * (255 - a)) / 255; };
  return RGB(mix(GetRValue(c1), GetRValue(c2)), mix(GetGValue(c1), GetGValue(c2)), mix(GetBValue(c1), GetBValue(c2)));
}
// The factors are thousandths and the result is cut, not rounded: a blue of 210 at 857 is 179970 /
// 1000 = 179, not 180. The exact comparisons in the Studio 2005 map depend on that cut.
COLORREF Scaled(COLORREF c, int r, int g, int b) {
  return RGB(GetRValue(c) * r / 1000, GetGValue(c) * g / 1000, GetBValue(c) * b / 1000);
}

// The sum of the three channel differences, 0 for equal colours and at most 765. A tolerance of 8
// is therefore shared by the channels, not granted to each of them.
int Distance(COLORREF a, COLORREF b) {
  return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
         std::abs(GetBValue(a) - GetBValue(b));
}
// Whether a gradient's pixel lies nearer the colour of the first id than that of the second.
bool NearerTo(COLORREF pixel, int id, int other) {
  // Equal distances answer false whichever way round the ids are given, so a pixel halfway between
  // the two colours fails the check at both ends of a gradient.
  return Distance(pixel, pmtest::ProbeColor(id)) < Distance(pixel, pmtest::ProbeColor(other));
}

constexpr COLORREF kStudioBase = RGB(225, 225, 210);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A system: kind 0 the classic scheme without visual styles, 1-4 the XP schemes (blue, olive,
// silver, royale), 5 Windows 7, 6 Windows 7 with composition.
struct System {
  // The tests fill this by position, so the order of the fields matters: System{1, 8} changes only
  // the screen depth, while System{1, 32, kWhite} must repeat the default depth to reach the face
  // colour.
  int kind = 0;
  int bitsPerPixel = 32;
  COLORREF face = RGB(212, 208, 200);
  bool controlsThemed = false;
};

// Turns a System into the facts the themes read. The facts are cleared first, so a value left by
// an earlier case, such as the taskbar colours of a themed kind, cannot leak into the next one.
void Enter(const System& s) {
  auto& f = holder.m_facts;
  f.Clear();
  // The indexes are the Windows system colour numbers: 15 is the button face, 16 its shadow, 5 the
  // window. Only the face follows the System; the others stay fixed, so a white face still comes
  // with a shadow of RGB(128, 128, 128), as the monochrome test expects.
  const struct {
    int index;
    COLORREF color;
  } classic[] = {{2, RGB(10, 36, 106)}, {3, RGB(128, 128, 128)}, {5, kWhite}, {8, RGB(0, 0, 0)},
                 {13, RGB(10, 36, 106)}, {14, kWhite}, {15, s.face}, {16, RGB(128, 128, 128)},
                 {17, RGB(128, 128, 128)}, {18, RGB(0, 0, 0)}, {20, kWhite}, {21, RGB(64, 64, 64)},
                 {22, RGB(212, 208, 200)}};
  for (const auto& c : classic) f.sysColors[c.index] = c.color;
  f.bitsPerPixel = s.bitsPerPixel;
  // Every kind but the classic one runs with visual styles on. Whether a theme may really use its
  // scheme colours also depends on the screen depth and on the face, which are set apart from this
  // flag.
  f.appThemed = s.kind != 0;
  f.controlsThemed = s.controlsThemed;
  // The newer flag is added to the older one, not put in its place, so a test for the older system
  // or later also holds for kinds 5 and 6.
  f.osFlags = s.kind >= 5 ? extpaint::OsNT6OrLater | extpaint::OsNT5OrLater : extpaint::OsNT5OrLater;
  // Kinds 5 and 6 get scheme 0, the same number as the classic kind. What sets them apart is the
  // themed flag together with the newer system flag, not the scheme.
  f.xpColorScheme = s.kind <= 4 ? s.kind : 0;
  f.composition = s.kind == 6;
  // The classic kind keeps the taskbar as Clear left it. The themed kinds share one set of seven
  // made-up but distinct colours.
  if (s.kind != 0) {
    CExtPmSystemFacts::TaskbarColors taskbar;
    taskbar.valid = true;
    const COLORREF colors[7] = {RGB(120, 160, 230), RGB(200, 220, 250), RGB(20, 60, 140), RGB(5, 20, 60),
                                RGB(60, 110, 200),  RGB(40, 90, 210),   RGB(240, 150, 40)};
    for (int i = 0; i < 7; ++i) taskbar.colors[i] = colors[i];
    f.taskbar = taskbar;
  }
}

// Returns the theme the holder now has as its current manager. The holder takes the new object and
// the tests do not delete it. A later Install puts another manager in its place, so colours needed
// for a comparison are copied out before the next call.
template <class Theme>
Theme* Install(const System& s) {
  // The facts must be in place before the holder receives the theme, because callers look colours
  // up straight after Install without building a map themselves.
  Enter(s);
  EXPECT_TRUE(holder.ReplaceManager(new Theme));
  // The cast holds only because the manager just handed over is the current one; if the
  // replacement were refused, the pointer could be of another type.
  return static_cast<Theme*>(holder.CurrentManager());
}

class StudioTest : public ::testing::Test {
 protected:
  // Facts go first and the plain manager second, so the manager left for the next test is
  // installed under cleared facts and not under the last injected system.
  void TearDown() override {
    holder.m_facts.Clear();
    holder.ReplaceManager(new CExtPaintManager);
  }
};

// ---- Studio 2005: scheme colours, accent and blend ----

TEST_F(StudioTest, Studio2005SchemeColoursAccentAndBlendByKind) {
  // Silver (3) and classic (0) are left out of the table because they take other paths, checked
  // below. The two colours differ on purpose: the first comes from GetSchemeColors, the second
  // from GetThemeAccentColor.
  const struct {
    int kind;
    COLORREF accent, iconAccent;
  } rows[] = {{1, RGB(49, 106, 197), RGB(0, 0, 128)},   {2, RGB(147, 160, 112), RGB(164, 164, 144)},
              {4, RGB(49, 106, 197), RGB(0, 0, 128)},   {5, RGB(49, 106, 197), RGB(0, 0, 128)},
              {6, RGB(49, 106, 197), RGB(0, 0, 128)}};
  for (const auto& row : rows) {
    auto* pm = Install<CExtPaintManagerStudio2005>(System{row.kind});
    COLORREF base = 0, accent = 0;
    ASSERT_TRUE(pm->GetSchemeColors(&base, &accent)) << "kind " << row.kind;
    EXPECT_EQ(base, kStudioBase) << "kind " << row.kind;
    EXPECT_EQ(accent, row.accent) << "kind " << row.kind;
    EXPECT_EQ(pm->GetThemeAccentColor(), row.iconAccent) << "kind " << row.kind;
    EXPECT_EQ(pm->GetThemeBlendFactor(), -0.7) << "kind " << row.kind;
  }
  // Silver keeps the Office 2003 colours.
  COLORREF officeBase = 0, officeAccent = 0, base = 1, accent = 1;
  // The Office colours are read first because the next Install replaces this manager. The Office
  // results start at 0 and the Studio ones at 1, so results that were never written could not pass
  // as equal.
  ASSERT_TRUE(Install<CExtPaintManagerOffice2003>(System{3})->GetSchemeColors(&officeBase, &officeAccent));
  auto* pm = Install<CExtPaintManagerStudio2005>(System{3});
  ASSERT_TRUE(pm->GetSchemeColors(&base, &accent));
  EXPECT_EQ(base, officeBase);
  EXPECT_EQ(accent, officeAccent);
  EXPECT_EQ(pm->GetThemeAccentColor(), RGB(0, 0, 128));
  // The classic scheme: no scheme colours, the Office 2003 accent and blend.
  pm = Install<CExtPaintManagerStudio2005>(System{0});
  // Without a scheme the answer is false, and the two results are not looked at. The accent then
  // comes from the theme's own map entry for the button face.
  EXPECT_FALSE(pm->GetSchemeColors(&base, &accent));
  EXPECT_EQ(pm->GetThemeAccentColor(), pm->LookupColor(COLOR_BTNFACE, nullptr, 0));
  EXPECT_EQ(pm->GetThemeBlendFactor(), -0.5);
  // A monochrome face: no accent, no blend.
  pm = Install<CExtPaintManagerStudio2005>(System{1, 32, kWhite});
  // Kind and depth are those of an ordinary blue scheme, so the white face alone is what switches
  // accent and blend off.
  EXPECT_EQ(pm->GetThemeAccentColor(), kColorNone);
  EXPECT_EQ(pm->GetThemeBlendFactor(), 0.0);
}

// ---- Studio 2005: the map over Office 2003's ----

using Expected = std::map<int, COLORREF>;

// Builds the expected colour by id for the themed kinds except silver. A is the accent the manager
// itself reports, and table holds the system colours by index. An id listed twice would silently
// keep the later colour, so each id must stay in one place.
Expected Studio2005Themed(int kind, COLORREF A, const COLORREF* table) {
  const COLORREF B = kStudioBase;
  Expected e;
  auto put = [&](std::initializer_list<int> ids, COLORREF c) {
    for (int id : ids) e[id] = c;
  };
  put({1000, 2000, 2010, 3031, 3033}, B);
  put({1001, 3006, 3007, 3021, 3022}, H(A, 0, 0.7, 0));
  put({1002, 2011}, B);  // entry 15, recoloured to the base
  const COLORREF f = H(B, 0, 0.95, -0.05);
  const int r = GetRValue(f), g = GetGValue(f);
  // Red moves 40 percent and green 20 percent of the way to 255, rounded, while blue stays. A red
  // of 245 becomes 245 + (10 x 40 + 50) / 100 = 249 and a green of 245 becomes 247, which warms
  // the lightened base.
  const COLORREF warm = RGB(r + ((255 - r) * 40 + 50) / 100, g + ((255 - g) * 20 + 50) / 100, GetBValue(f));
  put({1003, 1004, 1005, 1006, 1007, 1008, 1012, 1013, 1014, 2001}, warm);
  // Text colours are taken from the system table and not from the base: 8 is the window text, 17
  // the grey text and 18 the button text. A change of the base must leave them alone.
  put({1015, 1016}, table[8]);
  put({1017}, table[17]);
  put({2002, 2012}, Scaled(B, 857, 857, 857));
  put({2003, 3008, 3009, 3023, 3024, 3025, 3026}, H(A, 0, 0.5, 0));
  put({2004, 2005}, A);
  // Almost the base, but not equal to it: 225, 225, 210 become 224, 223, 208 after the cut, so an
  // exact comparison tells this id apart from those that take the base itself.
  put({2006}, Scaled(B, 999, 995, 995));
  put({2007}, table[18]);
  // Kinds 5 and 6 replace several values derived from the base with fixed neutral greys. Blue,
  // olive and royale share the other branch.
  const bool vista = kind >= 5;
  put({3000}, vista ? RGB(251, 251, 251) : H(B, 0, 0.8, 0));
  put({3001}, vista ? RGB(240, 240, 240) : H(B, 0, 0.15, 0));
  put({3002}, H(B, 0, 0.95, 0));
  put({3003}, H(B, 0, -0.2, 0));
  put({3004}, vista ? RGB(236, 236, 236) : H(B, 0, 0.6, 0));
  put({3005}, vista ? RGB(160, 160, 160) : H(B, 0, -0.4, -0.4));
  put({3010}, H(B, 0, 0.98, 0));
  put({3011}, H(B, 0, -0.4, 0));
  put({3012}, H(B, 0, 0.97, 0));
  put({3013}, H(B, 0, -0.97, 0));
  put({3014}, H(B, 0, -0.3, -0.5));  // entry 16, recoloured
  put({3027, 3034}, H(B, 0.1, -0.55, 0));
  put({3028}, H(B, 0.02, -0.23, -0.25));
  put({3029}, H(B, 0.05, -0.6, 0));
  put({3030, 3032}, H(B, 0, 0.45, 0));
  put({3035}, H(B, 0, 0.55, 0.2));
  put({3036}, H(B, 0, -0.13, -0.15));
  // Ids that have one value for the XP schemes and another for Windows 7. In the second column
  // 3018 to 3020 are 3015 to 3017 darkened by 0.1, so a change to one of the first three has to be
  // carried over to its partner.
  const struct {
    int id;
    COLORREF xp, vista;
  } table2[] = {{3039, RGB(250, 249, 245), RGB(251, 251, 251)},
                {3040, RGB(235, 231, 224), RGB(244, 244, 244)},
                {3041, RGB(180, 182, 153), RGB(242, 242, 242)},
                {3042, RGB(163, 163, 124), RGB(242, 242, 242)},
                {3015, RGB(252, 252, 249), RGB(252, 252, 252)},
                {3016, RGB(246, 244, 236), RGB(248, 248, 248)},
                {3017, RGB(186, 186, 160), RGB(241, 241, 241)},
                {3018, RGB(245, 245, 241), H(RGB(252, 252, 252), 0, -0.1, 0)},
                {3019, RGB(222, 222, 209), H(RGB(248, 248, 248), 0, -0.1, 0)},
                {3020, RGB(165, 165, 127), H(RGB(241, 241, 241), 0, -0.1, 0)},
                {2008, RGB(138, 134, 122), H(B, 0, -0.5, 0)},
                {3043, RGB(251, 251, 249), H(B, 0, 0.98, 0)},
                {3044, RGB(247, 245, 239), H(B, 0, -0.2, -0.1)}};
  for (const auto& row : table2) e[row.id] = vista ? row.vista : row.xp;
  // These two copy entries filled by the loop above and so must come after it. Reading them
  // earlier would insert a zero entry, and black would be expected for four ids or for two.
  e[3037] = e[3015];
  e[3038] = e[3017];
  return e;
}

// Classic and silver are absent because the formulas do not apply to them: classic has no scheme
// colours, which would stop the test at the assertion, and silver keeps the Office 2003 map.
TEST_F(StudioTest, Studio2005MapFollowsItsTableOnEveryThemedScheme) {
  for (int kind : {1, 2, 4, 5, 6}) {
    auto* pm = Install<CExtPaintManagerStudio2005>(System{kind});
    COLORREF A = 0;
    ASSERT_TRUE(pm->GetSchemeColors(nullptr, &A));
    COLORREF table[50];
    // Read after Install, so the table belongs to the system just entered. It is the raw system
    // table; LookupColor on the same small numbers answers from the theme's map, where entry 15 is
    // already the Studio base.
    for (int i = 0; i < 50; ++i) table[i] = CExtPaintManager::SysColor(i);
    for (const auto& [id, want] : Studio2005Themed(kind, A, table))
      EXPECT_EQ(pm->LookupColor(id, nullptr, 0), want) << "kind " << kind << ", id " << id << ": "
                                           << ctltest::ColorText(pm->LookupColor(id, nullptr, 0));
    const COLORREF B = kStudioBase;
    EXPECT_EQ(pm->LookupColor(COLOR_BTNFACE, nullptr, 0), B);
    // Four more entries of the theme's map are derived from the base, so code that asks for an
    // ordinary system colour through LookupColor gets a shade that fits the scheme and not the
    // injected grey.
    EXPECT_EQ(pm->LookupColor(COLOR_3DLIGHT, nullptr, 0), H(B, 0, 0.1, 0));
    EXPECT_EQ(pm->LookupColor(COLOR_BTNHIGHLIGHT, nullptr, 0), H(B, 0, 0.95, 0));
    EXPECT_EQ(pm->LookupColor(COLOR_BTNSHADOW, nullptr, 0), H(B, 0, -0.3, -0.5));
    EXPECT_EQ(pm->LookupColor(COLOR_3DDKSHADOW, nullptr, 0), H(B, 0, -0.7, -0.5));
    // While the scheme map is in use the three gradient pairs are the consecutive ids 3021 to
    // 3026. A value of -1 in their place, as on a monochrome face, means there is no such id to
    // use.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(PaintManagerXPProbe::HighlightGradientIds(*pm)[i], 3021 + i);
    EXPECT_EQ(PaintManagerXPProbe::BarEdgeLineColorId(*pm), 3005);

    // Dock-marker captions, and the menu ids mixed from the recoloured entries.
    const COLORREF captions[3] = {
        kind == 2 ? RGB(204, 199, 186) : kind >= 5 ? H(B, 0, 0.8, 0) : RGB(204, 199, 186),
        kind == 2 ? RGB(182, 195, 146) : kind >= 5 ? H(B, 0, 0.4, 0) : RGB(59, 128, 237),
        kind == 2 ? RGB(145, 160, 117) : kind >= 5 ? H(B, 0, -0.15, 0) : RGB(49, 106, 197)};
    // Olive has its own literals, kinds 5 and 6 derive the three from the base, and blue and
    // royale share the rest. In order they are the inactive caption and the two ends of the active
    // gradient.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pm->LookupColor(4000 + i, nullptr, 0), captions[i]) << "kind " << kind;
    // The mixes start from the recoloured entries, not from the injected table. For 1021 the base
    // at 50 percent with white gives RGB(240, 240, 233); mixing the injected face would give a
    // visibly greyer result.
    const COLORREF s5 = kWhite, s15 = B, s16 = H(B, 0, -0.3, -0.5);
    EXPECT_EQ(pm->LookupColor(1021, nullptr, 0), W(s15, s5, 50));
    EXPECT_EQ(pm->LookupColor(1022, nullptr, 0), W(s16, s5, 60));
    for (int id : {1023, 1024, 1025, 1026}) EXPECT_EQ(pm->LookupColor(id, nullptr, 0), table[8]);
    for (int id : {1027, 1030}) EXPECT_EQ(pm->LookupColor(id, nullptr, 0), W(s15, s5, 39));
    for (int id : {1028, 1029}) EXPECT_EQ(pm->LookupColor(id, nullptr, 0), W(s16, s5, 60));
  }
}

TEST_F(StudioTest, Studio2005EdgeCasesOfOliveWindows7AndSilver) {
  // The map test takes its accent from the manager, so a wrong accent would agree with itself
  // there. These literals pin 2004 to the actual colours of the two schemes.
  EXPECT_EQ(Install<CExtPaintManagerStudio2005>(System{2})->LookupColor(2004, nullptr, 0), RGB(147, 160, 112));
  EXPECT_EQ(Install<CExtPaintManagerStudio2005>(System{5})->LookupColor(2004, nullptr, 0), RGB(49, 106, 197));

  // Silver: Office 2003's silver colours for 1000-3044, but its own dock-marker captions.
  std::map<int, COLORREF> office;
  auto* o = Install<CExtPaintManagerOffice2003>(System{3});
  // Copies 45 ids from each of the three ranges before the next Install replaces this manager. Ids
  // without an entry of their own are included, so the answer for them has to agree as well.
  for (int first : {1000, 2000, 3000})
    for (int id = first; id <= first + 44; ++id) office[id] = o->LookupColor(id, nullptr, 0);
  auto* pm = Install<CExtPaintManagerStudio2005>(System{3});
  for (const auto& [id, want] : office) {
    if (id >= 1021 && id <= 1030) continue;  // the fixed menu ids of every scheme
    EXPECT_EQ(pm->LookupColor(id, nullptr, 0), want) << "id " << id;
  }
  EXPECT_EQ(pm->LookupColor(4000, nullptr, 0), RGB(240, 240, 245));
  EXPECT_EQ(pm->LookupColor(4001, nullptr, 0), RGB(211, 212, 221));
  EXPECT_EQ(pm->LookupColor(4002, nullptr, 0), RGB(166, 165, 191));
}

TEST_F(StudioTest, Studio2005PlainAndLowColourMaps) {
  auto* pm = Install<CExtPaintManagerStudio2005>(System{0});
  EXPECT_EQ(pm->LookupColor(4000, nullptr, 0), CExtPaintManager::SysColor(COLOR_INACTIVECAPTION));
  EXPECT_EQ(pm->LookupColor(4001, nullptr, 0), CExtPaintManager::SysColor(COLOR_ACTIVECAPTION));
  // Both ends of the active caption are the same system colour, so a gradient between 4001 and
  // 4002 comes out flat on the classic scheme.
  EXPECT_EQ(pm->LookupColor(4002, nullptr, 0), CExtPaintManager::SysColor(COLOR_ACTIVECAPTION));
  // With the grey shadow at 60 percent and white for the rest this is 179 in each channel.
  EXPECT_EQ(pm->LookupColor(1022, nullptr, 0), W(RGB(128, 128, 128), kWhite, 60));
  EXPECT_EQ(PaintManagerXPProbe::BarEdgeLineColorId(*pm), -1);
  // The plain map is Office 2003's but for the ids the Studio map always sets.
  std::map<int, COLORREF> office;
  // Installing Office 2003 replaces the Studio manager used above, so its colours are copied into
  // the map and the Studio theme is installed afresh before the two are compared.
  auto* o = Install<CExtPaintManagerOffice2003>(System{0});
  for (int id = 3000; id <= 3044; ++id) office[id] = o->LookupColor(id, nullptr, 0);
  pm = Install<CExtPaintManagerStudio2005>(System{0});
  for (const auto& [id, want] : office) EXPECT_EQ(pm->LookupColor(id, nullptr, 0), want) << "id " << id;

  // 8 bits per pixel: nothing beyond Office 2003's map (4000 is not mapped: the face).
  pm = Install<CExtPaintManagerStudio2005>(System{1, 8});
  EXPECT_EQ(pm->LookupColor(4000, nullptr, 0), pm->LookupColor(COLOR_BTNFACE, nullptr, 0));
  // On a 256-colour screen the shadow id follows the plain system entry even though a visual style
  // is on; the derived shade used on the themed maps does not apply.
  EXPECT_EQ(pm->LookupColor(3014, nullptr, 0), CExtPaintManager::SysColor(COLOR_BTNSHADOW));
}

// A pure white or black face (a high-contrast scheme) keeps the system colours even while a
// visual style is on: no scheme map, no recoloured table entries, no gradient ids.
TEST_F(StudioTest, MonochromeFacesKeepThePlainMapUnderAVisualStyle) {
  for (COLORREF face : {kWhite, RGB(0, 0, 0)})
    for (int kind : {1, 6})
      for (int theme = 0; theme < 2; ++theme) {
        // The loops make eight cases from two faces, two kinds and two themes. Both results fit
        // one pointer because Studio 2005 derives from Office 2003, and each Install replaces the
        // manager of the round before.
        CExtPaintManagerOffice2003* pm = theme == 0 ? Install<CExtPaintManagerOffice2003>(System{kind, 32, face})
                                                    : Install<CExtPaintManagerStudio2005>(System{kind, 32, face});
        SCOPED_TRACE(std::string(theme == 0 ? "office 2003" : "studio 2005") + ", kind " + std::to_string(kind) +
                     ", face " + ctltest::ColorText(face));
        ASSERT_TRUE(pm->IsMonochromeFace());
        // Both answers are true at once: a visual style is on and the face is monochrome. Code
        // that tests only for themed drawing would therefore still choose scheme colours here, and
        // the checks below would fail.
        EXPECT_TRUE(pm->IsThemedDrawingOn());
        EXPECT_EQ(pm->LookupColor(COLOR_BTNFACE, nullptr, 0), face);
        EXPECT_EQ(pm->LookupColor(COLOR_3DLIGHT, nullptr, 0), RGB(212, 208, 200));
        EXPECT_EQ(pm->LookupColor(COLOR_BTNHIGHLIGHT, nullptr, 0), kWhite);
        EXPECT_EQ(pm->LookupColor(COLOR_BTNSHADOW, nullptr, 0), RGB(128, 128, 128));
        EXPECT_EQ(pm->LookupColor(COLOR_3DDKSHADOW, nullptr, 0), RGB(64, 64, 64));
        for (int i = 0; i < 6; ++i) EXPECT_EQ(PaintManagerXPProbe::HighlightGradientIds(*pm)[i], -1) << i;
        EXPECT_EQ(PaintManagerXPProbe::BarEdgeLineColorId(*pm), -1);
      }
}

// ---- Studio 2008 ----

TEST_F(StudioTest, Studio2008SchemeTableAndGutterColours) {
  // The first three colours are ids 3015 to 3017, and 3018 to 3020 are expected as the same three
  // darkened by 0.1. The last two are the gutter edges 5000 and 5001. Classic is checked
  // separately because it has no row of its own.
  const struct {
    int kind;
    COLORREF p, q, r, s, t;
  } rows[] = {
      {1, RGB(241, 241, 241), RGB(241, 241, 241), RGB(241, 241, 241), RGB(197, 194, 184), kWhite},
      {2, RGB(247, 246, 239), RGB(242, 240, 229), RGB(233, 230, 214), RGB(197, 194, 184), kWhite},
      {3, RGB(232, 233, 242), RGB(216, 216, 227), RGB(193, 193, 211), RGB(110, 109, 143), kWhite},
      {4, RGB(247, 246, 248), RGB(241, 240, 242), RGB(241, 240, 242), RGB(193, 193, 196), kWhite},
      {5, RGB(243, 245, 248), RGB(233, 236, 250), RGB(213, 217, 231), RGB(170, 171, 190), RGB(252, 252, 252)},
      {6, RGB(243, 245, 248), RGB(233, 236, 250), RGB(213, 217, 231), RGB(170, 171, 190), RGB(252, 252, 252)},
  };
  for (const auto& row : rows) {
    auto* pm = Install<CExtPaintManagerStudio2008>(System{row.kind});
    EXPECT_EQ(pm->LookupColor(3015, nullptr, 0), row.p) << "kind " << row.kind;
    EXPECT_EQ(pm->LookupColor(3018, nullptr, 0), H(row.p, 0, -0.1, 0)) << "kind " << row.kind;
    EXPECT_EQ(pm->LookupColor(3016, nullptr, 0), row.q) << "kind " << row.kind;
    EXPECT_EQ(pm->LookupColor(3019, nullptr, 0), H(row.q, 0, -0.1, 0)) << "kind " << row.kind;
    EXPECT_EQ(pm->LookupColor(3017, nullptr, 0), row.r) << "kind " << row.kind;
    EXPECT_EQ(pm->LookupColor(3020, nullptr, 0), H(row.r, 0, -0.1, 0)) << "kind " << row.kind;
    EXPECT_EQ(pm->LookupColor(5000, nullptr, 0), row.s) << "kind " << row.kind;
    EXPECT_EQ(pm->LookupColor(5001, nullptr, 0), row.t) << "kind " << row.kind;
    EXPECT_EQ(pm->LookupColor(1019, nullptr, 0), CExtPaintManager::SysColor(COLOR_WINDOWTEXT)) << "kind " << row.kind;
    // On kinds 5 and 6 this theme overrides ids that Studio 2005 fills with neutral greys: 3004,
    // for instance, is RGB(236, 236, 236) there and RGB(195, 202, 218) here. The two arrays are
    // matched by position, so they must be edited together.
    if (row.kind >= 5) {
      const int ids[] = {3004, 3005, 3000, 3001, 3039, 3040, 3041, 3042};
      const COLORREF want[] = {RGB(195, 202, 218), RGB(233, 236, 250), RGB(244, 247, 252), RGB(233, 236, 250),
                               RGB(250, 250, 253), RGB(223, 227, 241), RGB(196, 203, 219), RGB(181, 190, 206)};
      for (int i = 0; i < 8; ++i) EXPECT_EQ(pm->LookupColor(ids[i], nullptr, 0), want[i]) << "id " << ids[i];
    }
  }
  // The classic scheme: shadow and window colours, the highlight text for hot icons, and the
  // Studio 2005 values of the bar ids.
  auto* studio2005 = Install<CExtPaintManagerStudio2005>(System{0});
  // Kept as a value because the next Install replaces the Studio 2005 manager this pointer refers
  // to.
  const COLORREF c3015 = studio2005->LookupColor(3015, nullptr, 0);
  auto* pm = Install<CExtPaintManagerStudio2008>(System{0});
  EXPECT_EQ(pm->LookupColor(5000, nullptr, 0), CExtPaintManager::SysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(pm->LookupColor(5001, nullptr, 0), CExtPaintManager::SysColor(COLOR_WINDOW));
  EXPECT_EQ(pm->LookupColor(1019, nullptr, 0), CExtPaintManager::SysColor(COLOR_HIGHLIGHTTEXT));
  EXPECT_EQ(pm->LookupColor(3015, nullptr, 0), c3015);
  // 8 bits per pixel: the two gutter edges follow the shadow and window entries.
  pm = Install<CExtPaintManagerStudio2008>(System{1, 8});
  // Compared with the theme's own map entries, so the two edges have to stay equal to whatever the
  // map holds for shadow and window at this depth.
  EXPECT_EQ(pm->LookupColor(5000, nullptr, 0), pm->LookupColor(COLOR_BTNSHADOW, nullptr, 0));
  EXPECT_EQ(pm->LookupColor(5001, nullptr, 0), pm->LookupColor(COLOR_WINDOW, nullptr, 0));
}

TEST_F(StudioTest, DockMarkerStyleCodes) {
  // The style depends on the theme, the screen depth and the face: Studio 2008 answers 4 at 32
  // bits per pixel, drops to 1 at 16 and to 0 on a monochrome face. Each row makes its theme
  // through a function so that it is created only after its facts are entered.
  const struct {
    const char* name;
    // The lambdas capture nothing and name the base class as their return type, which lets them
    // convert to this one pointer type although each makes a different theme.
    CExtPaintManager* (*create)();
    System system;
    int want;
  } rows[] = {
      {"studio 2005", []() -> CExtPaintManager* { return new CExtPaintManagerStudio2005; }, System{1}, 1},
      {"studio 2005 mono", []() -> CExtPaintManager* { return new CExtPaintManagerStudio2005; }, System{1, 32, kWhite}, 0},
      {"studio 2008", []() -> CExtPaintManager* { return new CExtPaintManagerStudio2008; }, System{1}, 4},
      {"studio 2008 16 bpp", []() -> CExtPaintManager* { return new CExtPaintManagerStudio2008; }, System{1, 16}, 1},
      {"studio 2008 mono", []() -> CExtPaintManager* { return new CExtPaintManagerStudio2008; }, System{1, 32, kWhite}, 0},
      {"studio 2010", []() -> CExtPaintManager* { return new CExtPaintManagerStudio2010; }, System{0}, 1},
      {"office 2003", []() -> CExtPaintManager* { return new CExtPaintManagerOffice2003; }, System{1}, 0},
      {"native", []() -> CExtPaintManager* { return new CExtPaintManagerNativeXP; }, System{1}, 0},
  };
  for (const auto& row : rows) {
    Enter(row.system);
    ASSERT_TRUE(holder.ReplaceManager(row.create()));
    EXPECT_EQ(holder.CurrentManager()->GetDockMarkerStyleCode(), row.want) << row.name;
  }
}

// ---- Studio 2010 ----

TEST_F(StudioTest, Studio2010PaletteIsTheSameOnEveryScheme) {
  const COLORREF light = RGB(233, 236, 238), face = RGB(216, 222, 230), shadow = RGB(155, 167, 183),
                 dark = RGB(73, 91, 102), text = RGB(27, 41, 62), grey = RGB(144, 144, 144);
  // The list includes plain system numbers such as 15 and 16, so this theme answers with its own
  // face and shadow even for ordinary system colours. The mixed row has 194 as its red, from 233
  // and 155.
  const struct {
    std::vector<int> ids;
    COLORREF color;
  } rows[] = {
      {{20, 1003, 1004, 1005, 1006, 1007, 1008, 3015, 3016, 3017, 3043, 3044}, light},
      {{15, 1000, 1001, 1002, 2001}, face},
      {{16, 1009, 1010, 1011, 2000}, shadow},
      {{21, 1012, 1013, 1014, 2006, 2011, 2012}, dark},
      {{7, 18, 1015, 1016, 1018, 1019, 2007}, text},
      {{17, 1017, 1020}, grey},
      {{2008, 3018, 3019, 3020}, Mix(light, shadow, 128)},
      {{2003}, RGB(255, 236, 181)},
      {{2004, 2005, 3025, 3026}, RGB(229, 195, 101)},
      {{2002}, RGB(133, 145, 162)},
      {{3021, 3023}, RGB(255, 251, 240)},
      {{3022, 3024}, RGB(255, 245, 211)},
      {{3003}, RGB(96, 114, 140)},
      {{3002}, RGB(188, 199, 216)},
  };
  // The classic kind is included because the palette does not depend on a visual style. The same
  // rows must hold whatever face, scheme or taskbar colours were entered.
  for (int kind : {0, 1, 2, 3, 5}) {
    auto* pm = Install<CExtPaintManagerStudio2010>(System{kind});
    for (const auto& row : rows)
      for (int id : row.ids)
        EXPECT_EQ(pm->LookupColor(id, nullptr, 0), row.color) << "kind " << kind << ", id " << id;
  }
}

TEST_F(StudioTest, Studio2010GradientRectDrawsNothing) {
  auto* pm = Install<CExtPaintManagerStudio2010>(System{1});
  ctltest::Canvas canvas(32, 32, pmtest::kProbeBackground);
  pm->DrawGradientRect({.m_dc = canvas.dc(), .m_rc = RECT{0, 0, 32, 32}, .m_vertical = true});
  // The first call leaves the colours at their defaults; this one names two strong ones, so a fill
  // that did happen could not be mistaken for the background.
  pm->DrawGradientRect(
      {.m_dc = canvas.dc(), .m_rc = RECT{0, 0, 32, 32}, .m_color1 = RGB(255, 0, 0), .m_color2 = RGB(0, 0, 255)});
  // Steps of 7 give 25 sample points spread over both directions, which would catch a fill of the
  // whole rectangle, whether it runs across or down.
  for (int y = 0; y < 32; y += 7)
    for (int x = 0; x < 32; x += 7) EXPECT_EQ(canvas.At(x, y), pmtest::kProbeBackground);
}

// A pixel of a picture: its colour and alpha.
struct Px {
  COLORREF color;
  int alpha;
};
// The colour is the return value and the alpha comes back through the pointer. It starts at 0, so
// a read that wrote no alpha would be reported as fully transparent.
Px PixelOf(const CExtBitmap& b, int x, int y) {
  BYTE alpha = 0;
  const COLORREF c = b.ReadPixelColor(x, y, &alpha);
  return Px{c, alpha};
}

TEST_F(StudioTest, Studio2010PicturesSizesTextureCornersAndStrips) {
  auto* pm = Install<CExtPaintManagerStudio2010>(System{1});
  // Chevrons 0 to 2 stand upright at 12 x 32 and 3 to 5 lie on their side at 32 x 12; the first
  // and last of each group are measured.
  const struct {
    const CExtBitmap* bitmap;
    int cx, cy;
  } sizes[] = {{&StudioProbe::BackgroundTexture(*pm), 800, 800},
               {&StudioProbe::ButtonFace(*pm), 48, 34},
               {&StudioProbe::Frame(*pm), 10, 10},
               {&StudioProbe::Caption(*pm)[0], 64, 13},
               {&StudioProbe::Caption(*pm)[1], 64, 13},
               {&StudioProbe::Chevron(*pm)[0], 12, 32},
               {&StudioProbe::Chevron(*pm)[2], 12, 32},
               {&StudioProbe::Chevron(*pm)[3], 32, 12},
               {&StudioProbe::Chevron(*pm)[5], 32, 12}};
  for (const auto& s : sizes) {
    EXPECT_EQ(s.bitmap->GetPixelSize().cx, s.cx);
    EXPECT_EQ(s.bitmap->GetPixelSize().cy, s.cy);
  }

  // Texture: two dot pairs per 4 x 4 cell, opaque; every other pixel transparent.
  const CExtBitmap& t = StudioProbe::BackgroundTexture(*pm);
  const COLORREF dot1 = RGB(41, 57, 85), dot2 = RGB(53, 73, 106);
  // The cells lie on the diagonal, as one number serves for both directions. 796 is the last cell
  // of an 800 pixel texture, ending at 799, so the pattern is checked right up to the far corner.
  for (int cell : {0, 4, 396, 796}) {
    const struct {
      int dx, dy;
      COLORREF color;
    } dots[] = {{0, 0, dot1}, {0, 1, dot2}, {2, 2, dot1}, {2, 3, dot2}};
    for (const auto& [dx, dy, color] : dots) {
      const Px p = PixelOf(t, cell + dx, cell + dy);
      EXPECT_EQ(p.color, color) << "cell " << cell << " +" << dx << "," << dy;
      EXPECT_EQ(p.alpha, 255);
    }
    for (const auto& [dx, dy] : std::vector<std::pair<int, int>>{{1, 0}, {0, 2}, {2, 1}, {3, 3}, {1, 1}})
      EXPECT_EQ(PixelOf(t, cell + dx, cell + dy).alpha, 0) << "cell " << cell << " +" << dx << "," << dy;
  }

  // Button face: transparent corners, half-transparent neighbours, gold frame, two halves.
  const CExtBitmap& face = StudioProbe::ButtonFace(*pm);
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {47, 0}, {0, 33}, {47, 33}}) EXPECT_EQ(PixelOf(face, x, y).alpha, 0);
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{1, 0}, {0, 1}, {46, 0}, {47, 1}, {0, 32}, {1, 33}, {46, 33}, {47, 32}})
    EXPECT_EQ(PixelOf(face, x, y).alpha, 128) << x << "," << y;
  // Down column 10 the rows are the frame at 0, the gradient from 1 to 16, a flat colour by 25 and
  // the frame again at 33. Gradient ends get a tolerance because their steps may miss the exact
  // colour; flat parts must match exactly.
  EXPECT_EQ(PixelOf(face, 10, 0).color, RGB(229, 195, 101));
  EXPECT_LE(Distance(PixelOf(face, 10, 1).color, RGB(255, 251, 240)), 8);  // the top of the gradient
  EXPECT_LE(Distance(PixelOf(face, 10, 16).color, RGB(255, 245, 211)), 8);
  EXPECT_EQ(PixelOf(face, 10, 25).color, RGB(255, 236, 181));
  EXPECT_EQ(PixelOf(face, 10, 33).color, RGB(229, 195, 101));

  // Frame: a light ring at 1 and 8 with transparent corners and half-mixed pixels inside them.
  const CExtBitmap& frame = StudioProbe::Frame(*pm);
  EXPECT_EQ(PixelOf(frame, 0, 0).color, RGB(188, 199, 216));
  EXPECT_EQ(PixelOf(frame, 5, 1).color, RGB(213, 220, 232));
  EXPECT_EQ(PixelOf(frame, 8, 5).color, RGB(213, 220, 232));
  EXPECT_EQ(PixelOf(frame, 5, 5).color, RGB(188, 199, 216));
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{1, 1}, {8, 1}, {1, 8}, {8, 8}}) EXPECT_EQ(PixelOf(frame, x, y).alpha, 0);
  // Works out as RGB(200, 209, 223), between the fill and the ring. Only the four pixels just
  // inside the cut corners carry it, which softens the turn of the ring.
  const COLORREF half = Mix(RGB(188, 199, 216), RGB(213, 220, 232), 128);
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{2, 2}, {7, 2}, {2, 7}, {7, 7}}) EXPECT_EQ(PixelOf(frame, x, y).color, half);

  // Chevron skins: the left column transparent, the next half; hot and pressed gradients.
  for (int i = 0; i < 3; ++i) {
    // The alphas are the same for the upright skins, so the edge keeps its shape when the state
    // changes. Only the colour differs: index 0 is plain, 1 is hot and 2 is pressed.
    EXPECT_EQ(PixelOf(StudioProbe::Chevron(*pm)[i], 0, 10).alpha, 0);
    EXPECT_EQ(PixelOf(StudioProbe::Chevron(*pm)[i], 1, 10).alpha, 128);
    EXPECT_EQ(PixelOf(StudioProbe::Chevron(*pm)[i], 6, 10).alpha, 255);
  }
  EXPECT_EQ(PixelOf(StudioProbe::Chevron(*pm)[0], 6, 10).color, RGB(213, 220, 232));
  EXPECT_LE(Distance(PixelOf(StudioProbe::Chevron(*pm)[1], 6, 0).color, RGB(255, 252, 243)), 8);
  EXPECT_LE(Distance(PixelOf(StudioProbe::Chevron(*pm)[2], 6, 31).color, RGB(255, 232, 166)), 8);

  // Caption strips: corner alphas and the middle row.
  for (int s = 0; s < 2; ++s) {
    const CExtBitmap& strip = StudioProbe::Caption(*pm)[s];
    // Only the top corners are softened, from 64 at the corner to 128 beside it. The bottom row is
    // opaque at its end, so the strip meets what lies below it with a straight edge.
    EXPECT_EQ(PixelOf(strip, 0, 0).alpha, 64);
    EXPECT_EQ(PixelOf(strip, 63, 0).alpha, 64);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{1, 0}, {0, 1}, {62, 0}, {63, 1}}) EXPECT_EQ(PixelOf(strip, x, y).alpha, 128);
    EXPECT_EQ(PixelOf(strip, 0, 12).alpha, 255);
    // Compared with the strip's own third colour, since row 6 is the middle of 13 rows. The
    // literal for the active strip that follows the loop guards against both being wrong together.
    EXPECT_EQ(PixelOf(strip, 30, 6).color, StudioProbe::CaptionStrip(*pm)[s][2]);
  }
  EXPECT_EQ(PixelOf(StudioProbe::Caption(*pm)[0], 30, 6).color, RGB(255, 237, 186));
  EXPECT_LE(Distance(PixelOf(StudioProbe::Caption(*pm)[0], 30, 0).color, RGB(255, 252, 242)), 8);
  EXPECT_LE(Distance(PixelOf(StudioProbe::Caption(*pm)[1], 30, 0).color, RGB(77, 96, 130)), 8);
  EXPECT_LE(Distance(PixelOf(StudioProbe::Caption(*pm)[1], 30, 12).color, RGB(61, 82, 119)), 8);
}

// ---- The native theme's map ----

TEST_F(StudioTest, NativeMapTakesTheSchemeTableWhileThemed) {
  const int ids[10] = {1021, 1022, 1023, 1024, 1025, 1026, 1027, 1028, 1029, 1030};
  const COLORREF blue[10] = {RGB(123, 162, 231), RGB(99, 117, 214), RGB(33, 93, 198), RGB(66, 142, 255), kWhite,
                             RGB(66, 142, 255),  kWhite,            RGB(0, 73, 181),  RGB(198, 211, 247), RGB(41, 93, 206)};
  const COLORREF olive[10] = {RGB(204, 217, 173), RGB(165, 189, 132), RGB(86, 102, 45),   RGB(114, 146, 29),
                              kWhite,             RGB(224, 231, 184), RGB(255, 252, 236), RGB(119, 140, 64),
                              RGB(224, 231, 184), RGB(150, 168, 103)};
  const COLORREF silver[10] = {RGB(196, 200, 212), RGB(177, 179, 200), RGB(63, 61, 61),   RGB(126, 124, 124),
                               kWhite,             RGB(230, 230, 230), kWhite,            RGB(119, 119, 146),
                               RGB(214, 215, 224), RGB(180, 182, 199)};
  // Royale and both Windows 7 kinds share the blue table. The Windows 7 kinds carry scheme 0, so
  // the theme must not take that number as a sign that no scheme is on.
  const struct {
    int kind;
    const COLORREF* colors;
  } rows[] = {{1, blue}, {2, olive}, {3, silver}, {4, blue}, {5, blue}, {6, blue}};
  for (const auto& row : rows) {
    auto* pm = Install<CExtPaintManagerNativeXP>(System{row.kind});
    ASSERT_TRUE(pm->IsThemedDrawingOn());
    for (int i = 0; i < 10; ++i) EXPECT_EQ(pm->LookupColor(ids[i], nullptr, 0), row.colors[i]) << "kind " << row.kind;
    EXPECT_EQ(pm->GetThemeAccentColor(), kColorNone);
    EXPECT_EQ(pm->GetThemeBlendFactor(), 0.0);
  }
  EXPECT_EQ(Install<CExtPaintManagerNativeXP>(System{2})->LookupColor(1028, nullptr, 0), RGB(119, 140, 64));
  // A scheme without a table: the ten colours mixed from the system colours.
  Enter(System{1});
  // The number is set by hand after Enter, because Enter turns a kind above 4 into scheme 0. The
  // theme is then handed to the holder directly, as Install would enter the facts again and wipe
  // the 7.
  holder.m_facts.xpColorScheme = 7;
  ASSERT_TRUE(holder.ReplaceManager(new CExtPaintManagerNativeXP));
  const COLORREF mixed[10] = {RGB(191, 191, 191), RGB(70, 90, 142),   RGB(7, 27, 79), RGB(9, 33, 99),
                              kWhite,             RGB(132, 145, 180), kWhite,         RGB(10, 36, 106),
                              RGB(209, 209, 209), RGB(166, 175, 201)};
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(holder.CurrentManager()->LookupColor(ids[i], nullptr, 0), mixed[i]) << "id " << ids[i];
  // The classic scheme and a 256-colour screen keep the base map (1028 is the highlight).
  for (const System& s : {System{0}, System{2, 8}}) {
    auto* pm = Install<CExtPaintManagerNativeXP>(s);
    EXPECT_EQ(pm->LookupColor(1028, nullptr, 0), CExtPaintManager::SysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(pm->LookupColor(1025, nullptr, 0), CExtPaintManager::SysColor(COLOR_HIGHLIGHTTEXT));
  }
}

// ---- Studio rows by the probe manager ----

CExtPaintManager::MenuItemPaintRequest SelectedItem(const RECT& rc) {
  // The arguments go by position, so a new one must be slotted in with care. The request has no
  // source and empty texts and uses one rectangle twice. The tests count on it starting as
  // selected and with its background drawn, and switch those fields themselves.
  return CExtPaintManager::MenuItemPaintRequest(nullptr, rc, rc, 0, L"", L"", nullptr, false, true, false, false,
                                                false, true, false, false, false, 0, nullptr);
}

TEST_F(StudioTest, HotMenuPictureAnswersOnlyWhenDrawn) {
  Enter(System{0});
  pmtest::ProbeManager<CExtPaintManagerStudio2008> pm;
  pm.RebuildFontsAndSysColors();
  pm.BuildColorIdMap();
  const RECT item{2, 2, 60, 22};
  ctltest::Canvas canvas(64, 24, pmtest::kProbeBackground);
  auto request = SelectedItem(item);
  // No picture in the cache: no answer, and the XP highlight shows.
  EXPECT_FALSE(pm.DrawPopupItemHotBitmap(*canvas.dc(), request, item));
  EXPECT_EQ(canvas.At(30, 12), pmtest::kProbeBackground);
  pm.DrawPopupItem(*canvas.dc(), request);
  EXPECT_EQ(ProbeIdAt(canvas, 30, 12), 1001) << ProbeName(canvas.At(30, 12));
  // With a picture for the classic scheme: drawn, and the answer says so.
  CExtBitmapCache& hotDefault = StudioProbe::MenuItemHot(pm)[StudioProbe::kHotDefault];
  // The picture is 12 x 12 and the item starts at column 2, yet the test reads column 30. The
  // picture therefore has to cover the whole item and not only its own size.
  hotDefault.CreateSolid(RGB(1, 2, 3), SIZE{12, 12}, 0xFF, false);
  canvas.Fill(pmtest::kProbeBackground);
  EXPECT_TRUE(pm.DrawPopupItemHotBitmap(*canvas.dc(), request, item));
  EXPECT_EQ(canvas.At(30, 12), RGB(1, 2, 3));
  // The picture keeps what it drew for the next hot item: pixels changed behind its back (not
  // heard by it) do not show.
  DibBlock* block = ExtBitmapProbe::Block(hotDefault);
  ASSERT_NE(block, nullptr);
  for (int y = 0; y < block->Height(); ++y)
    for (int x = 0; x < block->Width(); ++x) {
      // Four bytes a pixel in the order blue, green, red, alpha, so a fresh read would show
      // RGB(50, 100, 200). Seeing the old colour after the next draw proves the prepared copy was
      // used.
      std::uint8_t* p = block->Row(y) + 4 * x;
      p[0] = 200, p[1] = 100, p[2] = 50, p[3] = 255;
    }
  canvas.Fill(pmtest::kProbeBackground);
  EXPECT_TRUE(pm.DrawPopupItemHotBitmap(*canvas.dc(), request, item));
  EXPECT_EQ(canvas.At(30, 12), RGB(1, 2, 3));
  // Not selected: nothing.
  request.m_selected = false;
  canvas.Fill(pmtest::kProbeBackground);
  EXPECT_FALSE(pm.DrawPopupItemHotBitmap(*canvas.dc(), request, item));
  EXPECT_EQ(canvas.At(30, 12), pmtest::kProbeBackground);

  // Studio 2010 draws its generated button face.
  pmtest::ProbeManager<CExtPaintManagerStudio2010> pm2010;
  auto selected = SelectedItem(item);
  EXPECT_FALSE(pm2010.DrawPopupItemHotBitmap(*canvas.dc(), selected, item));  // not built yet
  // The button face is a generated picture, so it exists only once the theme has been built.
  // Before that the answer is false, as the line above checks.
  pm2010.RebuildFontsAndSysColors();
  pm2010.BuildColorIdMap();
  EXPECT_TRUE(pm2010.DrawPopupItemHotBitmap(*canvas.dc(), selected, item));
  // Row 4 is two rows into the item, slightly down the gradient, hence the tolerance of 12. Row 18
  // lies in the flat lower half and has to match exactly.
  EXPECT_LE(Distance(canvas.At(30, 4), RGB(255, 251, 240)), 12) << ctltest::ColorText(canvas.At(30, 4));
  EXPECT_EQ(canvas.At(30, 18), RGB(255, 236, 181));
}

TEST_F(StudioTest, Studio2008GutterEdgeColumns) {
  Enter(System{1});
  pmtest::ProbeManager<CExtPaintManagerStudio2008> pm;
  ctltest::Canvas canvas(40, 20, pmtest::kProbeBackground);
  auto request = SelectedItem(RECT{0, 0, 40, 20});
  const RECT gutter{0, 0, 24, 20}, text{24, 0, 40, 20};
  pm.DrawPopupItemGutterExtra(*canvas.dc(), request, gutter, text);
  // The gutter's right edge at 24 is exclusive, so 23 is its last column and 24 the first of the
  // text part. The pair of lines straddles the border, and column 22 must stay clean.
  EXPECT_EQ(ProbeIdAt(canvas, 23, 10), 5000) << ProbeName(canvas.At(23, 10));
  EXPECT_EQ(ProbeIdAt(canvas, 24, 10), 5001) << ProbeName(canvas.At(24, 10));
  EXPECT_EQ(canvas.At(22, 10), pmtest::kProbeBackground);
  canvas.Fill(pmtest::kProbeBackground);
  request.m_noBackground = true;
  pm.DrawPopupItemGutterExtra(*canvas.dc(), request, gutter, text);
  EXPECT_EQ(canvas.At(23, 10), pmtest::kProbeBackground);
}

TEST_F(StudioTest, CaptionsByDockMarkerStyleAndAnUnknownStyleIsNotSupported) {
  Enter(System{1});
  pmtest::ProbeManager<CExtPaintManagerStudio2005> pm;
  ctltest::Canvas canvas(120, 20, pmtest::kProbeBackground);
  const RECT rc{0, 0, 120, 20};
  // The style is forced directly, so one theme can be taken through styles it would not choose for
  // this system. The canvas is refilled before each draw, and an exception from the draw passes
  // through to the caller.
  auto draw = [&](int style, bool active, bool resizable = true) {
    pm.m_dockMarkerStyle = style;
    canvas.Fill(pmtest::kProbeBackground);
    CExtPaintManager::BarCaptionPaintRequest request(nullptr, rc, rc, active, false, false, resizable, L"", false);
    pm.DrawBarCaption(*canvas.dc(), request);
  };
  // Style 3: active captions a vertical gradient from 4002 (at the bottom) to 4001, inactive
  // ones 4000.
  draw(3, true);
  // The ends are judged by nearness because a gradient row need not equal its end colour exactly,
  // and reading it as a single id could then fail.
  EXPECT_TRUE(NearerTo(canvas.At(60, 0), 4001, 4002)) << ProbeName(canvas.At(60, 0));
  EXPECT_TRUE(NearerTo(canvas.At(60, 19), 4002, 4001)) << ProbeName(canvas.At(60, 19));
  draw(3, false);
  EXPECT_EQ(ProbeIdAt(canvas, 60, 10), 4000) << ProbeName(canvas.At(60, 10));
  // Style 1: the classic caption gradient.
  draw(1, true);
  EXPECT_EQ(ProbeIdAt(canvas, 1, 10), COLOR_ACTIVECAPTION) << ProbeName(canvas.At(1, 10));
  EXPECT_EQ(canvas.At(0, 10), pmtest::kProbeBackground);  // inset by one
  // A style the theme does not know has no caption: not supported.
  for (int style : {0, 7}) {
    bool thrown = false;
    // MFC throws exceptions by pointer and leaves freeing them to the catcher. A plain throw check
    // would leak the object, so it is caught by hand, deleted and remembered in the flag.
    try {
      draw(style, true);
    } catch (CNotSupportedException* e) {
      e->Delete();
      thrown = true;
    }
    EXPECT_TRUE(thrown) << "style " << style;
    // Grippers are Office 2003's whatever the style.
    EXPECT_NO_THROW(draw(style, true, false)) << "style " << style;
  }
}

TEST_F(StudioTest, StudioDividerOnToolBarsIsAMixedLine) {
  Enter(System{1});
  pmtest::ProbeManager<CExtPaintManagerStudio2010> pm;
  bartest::StandIn toolBar(bartest::ToolBarClass());
  ctltest::Canvas canvas(10, 30, pmtest::kProbeBackground);
  pm.DrawDividerLine(*canvas.dc(), RECT{0, 0, 10, 30}, true, false, &toolBar, 0);
  const COLORREF face = pmtest::ProbeColor(COLOR_BTNFACE), shadow = pmtest::ProbeColor(COLOR_BTNSHADOW);
  // The weights 144 and 111 add up to 255, so the result stays between the two colours: 255 over 0
  // gives 144. The division cuts, and the pixel is compared exactly.
  auto mix = [](int f, int s) { return (f * 144 + s * 111) / 255; };
  const COLORREF line = RGB(mix(GetRValue(face), GetRValue(shadow)), mix(GetGValue(face), GetGValue(shadow)),
                            mix(GetBValue(face), GetBValue(shadow)));
  EXPECT_EQ(canvas.At(5, 15), line);
  // The line stops one pixel short at both ends, and the rows it leaves, like the column beside
  // it, show colour 1000 and not the canvas background. The divider thus paints its surroundings
  // as well as its line.
  EXPECT_EQ(canvas.At(5, 0), pmtest::ProbeColor(1000));
  EXPECT_EQ(canvas.At(5, 29), pmtest::ProbeColor(1000));
  EXPECT_EQ(ProbeIdAt(canvas, 4, 15), 1000);
  // Another source: the Office 2003 divider.
  canvas.Fill(pmtest::kProbeBackground);
  pm.DrawDividerLine(*canvas.dc(), RECT{0, 0, 10, 30}, true, false, nullptr, 0);
  EXPECT_NE(canvas.At(5, 15), line);
}

// A caption button on a bar stand-in; the options button names its own class.
class CaptionButton : public CObject, public CExtPaintSourceQuery {
 public:
  CaptionButton(CObject* bar, bool options) : m_bar(bar), m_options(options) {}
  // The options button answers with a hand-made class record that carries the name the theme looks
  // for, without needing the real button class. The record has no creator function and names
  // CObject as its base; the other button reports CObject's own class.
  CRuntimeClass* GetRuntimeClass() const override {
    static CRuntimeClass options = {"CExtBarNcAreaButtonMenu", static_cast<int>(sizeof(CaptionButton)), 0xFFFF,
                                    nullptr, &CObject::GetThisClass, nullptr};
    return m_options ? &options : CObject::GetRuntimeClass();
  }
  // Gives paint code the way from the button to its bar. The bar pointer is only borrowed, so the
  // bar must outlive the button; here both are locals and the bars are declared first.
  CObject* PaintQueryOwnerBar() override { return m_bar; }

 private:
  CObject* m_bar;
  bool m_options;
};

TEST_F(StudioTest, StudioCaptionButtonsOfFloatingResizableBarsKeepTheClassicLook) {
  // The expected look is not spelled out in colours. Each case is drawn a second time by the base
  // or the XP manager and compared pixel for pixel, so a change to either of those looks carries
  // over to the expectation.
  Enter(System{1});
  pmtest::ProbeManager<CExtPaintManagerStudio2005> studio;
  pmtest::ProbeManager<CExtPaintManager> base;
  pmtest::ProbeManager<CExtPaintManagerXP> xp;
  bartest::StandIn fixedBar(bartest::ControlBarClass()), resizableBar(bartest::ControlBarClass());
  fixedBar.fixedMode = true;
  CaptionButton close(&resizableBar, false), fixedOptions(&fixedBar, true), options(&resizableBar, true);
  auto draw = [](CExtPaintManager& pm, CObject* button, bool floating, bool resizable) {
    auto canvas = std::make_unique<ctltest::Canvas>(20, 20, pmtest::kProbeBackground);
    CExtPaintManager::NcButtonPaintRequest request(button, RECT{2, 2, 18, 18}, 6, false, false, true, resizable, true,
                                                   floating);
    pm.DrawBarNcButton(*canvas->dc(), request);
    return canvas;
  };
  auto same = [](const ctltest::Canvas& a, const ctltest::Canvas& b) {
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x)
        if (a.At(x, y) != b.At(x, y)) return false;
    return true;
  };
  // The classic look needs both the floating and the resizable flag, as the docked and fixed-look
  // rows show by clearing one each. An options button also asks its bar: with the same flags, one
  // on a fixed bar gets the XP look.
  const struct {
    const char* name;
    CObject* button;
    bool floating, resizable, classic;
  } rows[] = {{"floating resizable", &close, true, true, true},
              {"options of a resizable bar", &options, true, true, true},
              {"options of a fixed bar", &fixedOptions, true, true, false},
              {"docked", &close, false, true, false},
              {"floating fixed look", &close, true, false, false}};
  for (const auto& row : rows) {
    auto drawn = draw(studio, row.button, row.floating, row.resizable);
    auto want = row.classic ? draw(base, row.button, row.floating, row.resizable)
                            : draw(xp, row.button, row.floating, row.resizable);
    EXPECT_TRUE(same(*drawn, *want)) << row.name;
  }
}

TEST_F(StudioTest, Studio2010ToolBarRowsAreAFlatGradientOnFloatingMenuBarsToo) {
  auto* pm = Install<CExtPaintManagerStudio2010>(System{1});
  // Kept outside the holder, since handing it over would replace the Studio theme under test. It
  // must therefore build its own fonts and colours here and be deleted by hand below.
  auto* office = new CExtPaintManagerOffice2003;
  office->RebuildFontsAndSysColors();
  office->BuildColorIdMap();
  // Bars inside a dock bar.
  struct InDockBar : bartest::StandIn {
    using StandIn::StandIn;
    // Forced to true so the tests can set the floating flag alone and see its effect, without
    // placing real windows inside a dock bar.
    bool PaintQueryInDockBar() override { return true; }
  };
  InDockBar menuBar(bartest::MenuBarClass()), toolBar(bartest::ToolBarClass());
  for (InDockBar* bar : {&menuBar, &toolBar}) {
    bar->dockSite = true;
    bar->floating = true;
  }
  // A floating menu bar is what separates the two themes: this one gives it the gradient, Office
  // 2003 does not. The tool bar loses the gradient again as soon as its floating flag is cleared.
  EXPECT_TRUE(pm->IsToolbarGradientBackground(&menuBar));
  EXPECT_TRUE(pm->IsToolbarGradientBackground(&toolBar));
  EXPECT_FALSE(office->IsToolbarGradientBackground(&menuBar));
  toolBar.floating = false;
  EXPECT_FALSE(pm->IsToolbarGradientBackground(&toolBar));
  delete office;

  ctltest::Canvas canvas(40, 64, pmtest::kProbeBackground);
  pm->DrawToolbarBackgroundPart(*canvas.dc(), &toolBar, 0, RECT{0, 0, 40, 64});
  // The first colour at the bottom, as every vertical gradient fill.
  EXPECT_LE(Distance(canvas.At(20, 0), RGB(202, 211, 226)), 3) << ctltest::ColorText(canvas.At(20, 0));
  EXPECT_LE(Distance(canvas.At(20, 63), RGB(176, 187, 207)), 3) << ctltest::ColorText(canvas.At(20, 63));
  EXPECT_EQ(canvas.At(0, 0), canvas.At(39, 0));  // the gradient runs down the row
}

TEST_F(StudioTest, Studio2008MenuBarButtonsAreRoundedWhiteEdgedFaces) {
  Enter(System{1});
  pmtest::ProbeManager<CExtPaintManagerStudio2008> pm;
  pm.RebuildFontsAndSysColors();
  pm.BuildColorIdMap();
  bartest::StandIn menuBar(bartest::MenuBarClass()), toolBar(bartest::ToolBarClass());
  bartest::BarButton onMenuBar(&menuBar), onToolBar(&toolBar);
  // Each call gets a fresh canvas, so the states cannot paint over one another. What decides the
  // look is the source: the same request on a tool-bar button takes the XP path.
  auto draw = [&](CObject* source, bool hover, bool pushed) {
    auto canvas = std::make_unique<ctltest::Canvas>(40, 24, pmtest::kProbeBackground);
    CExtPaintManager::PushButtonPaintRequest request(source, true, RECT{0, 0, 40, 24}, L"", nullptr, true, hover,
                                                     pushed, false, true, false, false, false, 0, nullptr, false, 0,
                                                     false);
    pm.DrawCommandButton(*canvas->dc(), request);
    return canvas;
  };
  // Hovered: a white outer edge, the border ring inside it, the hover face within.
  auto hot = draw(&onMenuBar, true, false);
  EXPECT_EQ(hot->At(0, 12), RGB(255, 255, 255));
  EXPECT_EQ(ProbeIdAt(*hot, 1, 12), 2004) << ProbeName(hot->At(1, 12));
  EXPECT_EQ(ProbeIdAt(*hot, 20, 12), 1001) << ProbeName(hot->At(20, 12));
  // Pushed: the inside is the 3044 (at the bottom) to 3043 gradient.
  auto pushed = draw(&onMenuBar, false, true);
  // With a height of 24 the white edge takes rows 0 and 23 and the ring rows 1 and 22, which
  // leaves 2 to 21 for the gradient. The samples are its first and last rows.
  EXPECT_TRUE(NearerTo(pushed->At(20, 2), 3043, 3044)) << ProbeName(pushed->At(20, 2));
  EXPECT_TRUE(NearerTo(pushed->At(20, 21), 3044, 3043)) << ProbeName(pushed->At(20, 21));
  EXPECT_EQ(ProbeIdAt(*pushed, 1, 12), 2004) << ProbeName(pushed->At(1, 12));
  // Idle: nothing behind the content.
  auto idle = draw(&onMenuBar, false, false);
  EXPECT_EQ(idle->At(20, 12), pmtest::kProbeBackground);
  // A title with a drop-down part keeps the XP arrow over its rounded face, hot or idle: the
  // 5 x 3 arrow centred in the last 12 pixels (columns 31-35, rows 10-12).
  for (const bool hover : {true, false}) {
    SCOPED_TRACE(hover ? "hot drop-down title" : "idle drop-down title");
    ctltest::Canvas canvas(40, 24, pmtest::kProbeBackground);
    CExtPaintManager::PushButtonPaintRequest request(&onMenuBar, true, RECT{0, 0, 40, 24}, L"", nullptr, true, hover,
                                                     false, false, true, false, false, false, 0, nullptr, true, 0,
                                                     !hover);
    pm.DrawCommandButton(*canvas.dc(), request);
    // The last 12 pixels begin at 28, and (12 - 5) / 2 = 3 puts the arrow at 31; (24 - 3) / 2 = 10
    // gives its top row. It narrows downwards to the single column 33, so 31 is text colour in row
    // 10 but not in row 12.
    for (int x = 31; x <= 35; ++x) EXPECT_EQ(ProbeIdAt(canvas, x, 10), COLOR_BTNTEXT) << ProbeName(canvas.At(x, 10));
    EXPECT_EQ(ProbeIdAt(canvas, 33, 12), COLOR_BTNTEXT) << ProbeName(canvas.At(33, 12));
    EXPECT_NE(ProbeIdAt(canvas, 31, 12), COLOR_BTNTEXT) << ProbeName(canvas.At(31, 12));
    if (hover) { EXPECT_EQ(canvas.At(0, 12), RGB(255, 255, 255)); }
  }
  // A separate drop-down half (columns 28-39) keeps its own frame; the rounded face ends with
  // the main part (columns 0-28).
  {
    ctltest::Canvas canvas(40, 24, pmtest::kProbeBackground);
    CExtPaintManager::PushButtonPaintRequest request(&onMenuBar, true, RECT{0, 0, 40, 24}, L"", nullptr, true, true,
                                                     false, false, true, true, false, false, 0, nullptr, true, 0,
                                                     false);
    // Not among the constructor's arguments, so it is set before drawing. It splits the button
    // into two parts that are framed separately.
    request.m_separatedDropDown = 1;
    pm.DrawCommandButton(*canvas.dc(), request);
    EXPECT_EQ(canvas.At(0, 12), RGB(255, 255, 255));
    // Column 28 belongs to both halves, and the white edge of the main part has to be what remains
    // there. The far edge at 39 and the face at 33 show the XP frame and hover fill of the
    // drop-down half.
    EXPECT_EQ(canvas.At(28, 12), RGB(255, 255, 255));
    EXPECT_EQ(ProbeIdAt(canvas, 39, 12), 2004) << ProbeName(canvas.At(39, 12));
    EXPECT_EQ(ProbeIdAt(canvas, 33, 4), 1001) << ProbeName(canvas.At(33, 4));
  }
  // A tool-bar button keeps the XP face; on a palette screen without its gradient.
  auto toolHot = draw(&onToolBar, true, false);
  EXPECT_NE(toolHot->At(0, 12), RGB(255, 255, 255));
  // Only the fact changes and the manager is not rebuilt, so the depth has to be looked at while
  // drawing. Rows 3 and 20 reading the same id shows the face is flat.
  holder.m_facts.bitsPerPixel = 8;
  auto flat = draw(&onToolBar, true, false);
  EXPECT_EQ(ProbeIdAt(*flat, 20, 3), 1001) << ProbeName(flat->At(20, 3));
  EXPECT_EQ(ProbeIdAt(*flat, 20, 20), 1001) << ProbeName(flat->At(20, 20));
  EXPECT_EQ(PaintManagerXPProbe::HighlightGradientIds(pm)[0], 3021);  // the pairs come back after drawing
}

TEST_F(StudioTest, DockingFramesOfFloatingBars) {
  Enter(System{1});
  bartest::StandIn bar(bartest::ControlBarClass()), toolBar(bartest::ToolBarClass());
  const RECT window{0, 0, 40, 30}, client{4, 4, 36, 26};
  auto frame = [&](CExtPaintManager& pm, CWnd* source, bool floating, bool resizable) {
    auto canvas = std::make_unique<ctltest::Canvas>(40, 30, pmtest::kProbeBackground);
    CExtPaintManager::DockingFramePaintRequest request(source, window, client, true, floating, resizable, false);
    // Saving and restoring round the draw undoes a clip region or other setting the frame drawing
    // may leave on the DC, so it does not carry over to later use of the canvas.
    const int saved = canvas->dc()->SaveDC();
    pm.DrawDockingFrame(*canvas->dc(), request);
    canvas->dc()->RestoreDC(saved);
    return canvas;
  };
  // Studio 2005: two raised rings, the client untouched.
  pmtest::ProbeManager<CExtPaintManagerStudio2005> studio2005;
  auto floating = frame(studio2005, &bar, true, true);
  // The light comes from the left: in each ring the left side takes the lighter id and the right
  // side the shadow. Column 39 is the outer right edge and 38 the inner one, and from column 2 the
  // plain frame colour fills up to the client at 4.
  EXPECT_EQ(ProbeIdAt(*floating, 0, 15), 1000) << ProbeName(floating->At(0, 15));
  EXPECT_EQ(ProbeIdAt(*floating, 39, 15), COLOR_3DDKSHADOW) << ProbeName(floating->At(39, 15));
  EXPECT_EQ(ProbeIdAt(*floating, 1, 15), COLOR_WINDOW) << ProbeName(floating->At(1, 15));
  EXPECT_EQ(ProbeIdAt(*floating, 38, 15), COLOR_BTNSHADOW) << ProbeName(floating->At(38, 15));
  EXPECT_EQ(ProbeIdAt(*floating, 2, 15), 1000) << ProbeName(floating->At(2, 15));
  EXPECT_EQ(floating->At(20, 15), pmtest::kProbeBackground);
  // Studio 2010: one flat colour; docked tool bars have no frame.
  pmtest::ProbeManager<CExtPaintManagerStudio2010> studio2010;
  // Studio 2010 is built explicitly so that its fixed colours and generated pictures exist. The
  // frame colour is then compared as a literal and not as a probe id.
  studio2010.RebuildFontsAndSysColors();
  studio2010.BuildColorIdMap();
  auto flat = frame(studio2010, &bar, true, true);
  // Columns 0 and 3 are the first and last of the 4 pixel frame, so equal colours mean there are
  // no rings. The client beyond must stay as it was.
  EXPECT_EQ(flat->At(0, 15), RGB(53, 73, 106));
  EXPECT_EQ(flat->At(3, 15), RGB(53, 73, 106));
  EXPECT_EQ(flat->At(20, 15), pmtest::kProbeBackground);
  auto docked = frame(studio2010, &toolBar, false, false);
  EXPECT_EQ(docked->At(0, 15), pmtest::kProbeBackground);
  // It fills through an off-screen surface: the caller's DC keeps the client area in its clip.
  ctltest::Canvas unsaved(40, 30, pmtest::kProbeBackground);
  CExtPaintManager::DockingFramePaintRequest request(&bar, window, client, true, true, true, false);
  studio2010.DrawDockingFrame(*unsaved.dc(), request);
  EXPECT_EQ(unsaved.At(0, 15), RGB(53, 73, 106));
  EXPECT_EQ(unsaved.At(20, 15), pmtest::kProbeBackground);
  // Drawn this time without saving the DC. Had the client been cut out of the clip to protect it,
  // this point would no longer be visible, and later painting by the caller would be lost.
  EXPECT_TRUE(::PtVisible(unsaved.dc()->GetSafeHdc(), 20, 15));
}

TEST_F(StudioTest, Studio2010CaptionsFromItsStrips) {
  Enter(System{1});
  pmtest::ProbeManager<CExtPaintManagerStudio2010> pm;
  pm.RebuildFontsAndSysColors();
  pm.BuildColorIdMap();
  bartest::StandIn bar(bartest::ControlBarClass());
  ctltest::Canvas canvas(120, 20, pmtest::kProbeBackground);
  auto draw = [&](CWnd* window, bool active, bool vertical) {
    canvas.Fill(pmtest::kProbeBackground);
    CExtPaintManager::BarCaptionPaintRequest request(window, RECT{0, 0, 120, 20}, RECT{0, 0, 120, 20}, active, false,
                                                     vertical, true, L"", false);
    pm.DrawBarCaption(*canvas.dc(), request);
  };
  // Active: the gold strip, its top half kept and its lower rows stretched: the middle row's
  // colour stays on row 6.
  draw(&bar, true, false);
  // The strip has 13 rows and the caption 20. Rows 0 to 6 are taken one to one, and the remaining
  // 6 strip rows are spread over caption rows 7 to 19, so the last strip colour lands on row 19.
  EXPECT_EQ(canvas.At(60, 6), RGB(255, 237, 186)) << ctltest::ColorText(canvas.At(60, 6));
  EXPECT_EQ(canvas.At(60, 19), RGB(255, 232, 166)) << ctltest::ColorText(canvas.At(60, 19));
  draw(&bar, false, true);
  EXPECT_EQ(canvas.At(60, 10), RGB(69, 89, 124));
  // A monochrome face keeps the strips: the theme's palette is fixed.
  holder.m_facts.sysColors[COLOR_BTNFACE] = RGB(0, 0, 0);
  // The face was changed after the theme was built and without a rebuild, so this answer follows
  // the current facts. The strips were generated earlier and drawing must go on using them.
  ASSERT_TRUE(pm.IsMonochromeFace());
  draw(&bar, true, false);
  EXPECT_EQ(canvas.At(60, 6), RGB(255, 237, 186)) << ctltest::ColorText(canvas.At(60, 6));
  draw(&bar, false, true);
  EXPECT_EQ(canvas.At(60, 10), RGB(69, 89, 124)) << ctltest::ColorText(canvas.At(60, 10));
  // Not a control bar (a floating mini frame): nothing.
  draw(nullptr, true, false);
  // Without a window there is no bar to recognise, so the draw leaves the canvas untouched instead
  // of falling back to another caption style.
  EXPECT_EQ(canvas.At(60, 10), pmtest::kProbeBackground);
}

}  // namespace
