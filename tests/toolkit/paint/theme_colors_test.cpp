// The colour maps of the XP and Office 2003 themes under every combination of system facts,
// each mapped id checked against a colour this file computes from the themes' colour
// formulas and tables; the scheme colours, the bar gradient, and the accent, blend, shadow and
// menu face colours.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "canvas.h"
#include "toolkit/foundation/cmd_icon.h"
#include "toolkit/paint/pm_glyphs.h"
#include "toolkit/paint/pm_themes.h"
#include "toolkit/paint/paint_manager_xp_probe.h"

namespace {

// Every test works through this one global holder: Enter writes its m_facts and the tests swap its
// manager. Both outlive a test, so the fixtures' TearDown has to put them back.
auto& holder = g_PaintManagerHolder;
using Facts = CExtPmSystemFacts;

// ---- Reference colour arithmetic ----

// Per channel (c1 x w + c2 x (D - w) + D / 2) / D, D = 100 below 100, else 1000.
COLORREF W(COLORREF c1, COLORREF c2, int w) {
  // The weight's own size picks the scale. A weight of 30 means 30 percent, while 165 means 16.5
  // percent; a weight of exactly 100 falls on the upper side and means one tenth, not the whole.
  const int d = w < 100 ? 100 : 1000;
  // Adding half the divisor makes the integer division round to the nearest value instead of
  // truncating.
  auto mix = [&](int a, int b) { return (a * w + b * (d - w) + d / 2) / d; };
  return RGB(mix(GetRValue(c1), GetRValue(c2)), mix(GetGValue(c1), GetGValue(c2)),
             mix(GetBValue(c1), GetBValue(c2)));
}
// The HLS shift comes from the toolkit itself, so expectations built with H check which colour and
// which deltas an id uses, not the shift arithmetic. The deltas go in the order hue, lightness,
// saturation.
COLORREF H(COLORREF c, double dh, double dl, double ds) { return extpaint::AdjustColorHls(c, dh, dl, ds); }

constexpr COLORREF kWhite = RGB(255, 255, 255), kBlack = RGB(0, 0, 0);

// An expected map entry: a colour-table index (it follows that entry) or a colour of its own.
struct Entry {
  // A negative index marks an entry with a colour of its own. Zero can't serve as the marker
  // because it is a valid table index.
  int index = -1;
  COLORREF color = 0;
};
Entry Ix(int index) { return Entry{index, 0}; }
Entry Co(COLORREF color) { return Entry{-1, color}; }
using Expected = std::map<int, Entry>;

// The system colours the map reads (entries 0-49 of the table before any recolouring).
struct Sys {
  COLORREF c[50];
  COLORREF operator()(int i) const { return c[i]; }
};
// Takes a snapshot by value, so the expectations stay put while a manager recolours its own table.
// Call it after Enter, so that it sees the colours of the case under test.
Sys CurrentSys() {
  Sys s{};
  for (int i = 0; i < 50; ++i) s.c[i] = CExtPaintManager::SysColor(i);
  return s;
}

// The base map of the colour ids 1000-1033 (id range, system colour).
void BaseMap(Expected& e) {
  // Both ends of a range are inclusive, and together the rows cover 1000 to 1033 without a gap.
  // The entries are indices rather than colours, so they follow a table that is recoloured later.
  const struct {
    int from, to, index;
  } rows[] = {{1000, 1002, 15}, {1003, 1005, 22}, {1006, 1008, 20}, {1009, 1011, 16}, {1012, 1014, 21},
              {1015, 1016, 8},  {1017, 1017, 17}, {1018, 1018, 8},  {1019, 1019, 14}, {1020, 1020, 17},
              {1021, 1022, 5},  {1023, 1024, 8},  {1025, 1026, 14}, {1027, 1027, 15}, {1028, 1028, 13},
              {1029, 1029, 15}, {1030, 1030, 13}, {1031, 1031, 5},  {1032, 1033, 16}};
  for (const auto& r : rows)
    for (int id = r.from; id <= r.to; ++id) e[id] = Ix(r.index);
}

// Starts from the base map and overwrites it. A white or black face takes the short branch and
// returns before lowColor is looked at; the other two cases compute ten working colours and then
// share one list of assignments.
Expected XpMap(const Sys& s, bool mono, bool lowColor) {
  Expected e;
  BaseMap(e);
  if (mono) {
    // With a white or black face nothing is blended: the entries follow system colours directly,
    // except 2004, 2005 and 2008, which are fixed white or black.
    e[1001] = Ix(13);
    for (int id : {2000, 2001, 2006, 2009, 2010, 2011}) e[id] = Ix(15);
    for (int id : {2002, 2012, 2013}) e[id] = Ix(16);
    e[2003] = Ix(13);
    e[2007] = Ix(14);
    e[2004] = Co(kWhite);
    e[2005] = Co(kBlack);
    e[2008] = Co(kWhite);
    return e;
  }
  // These start uninitialised, so both branches below must set all ten; a new working colour needs
  // a value in each branch.
  COLORREF face, hover, light, pale, sel, shade, mid, bar, border, hot;
  if (!lowColor) {
    // In the classic scheme, white and (212, 208, 200) at 16.5 percent give red (255 x 165 + 212 x
    // 835 + 500) / 1000 = 219, and the whole colour is (219, 216, 209).
    face = W(s(5), s(15), 165);
    // Here the weight is below 100 and so a percentage: 30 percent of (10, 36, 106) over white
    // gives (182, 189, 210).
    hover = W(s(13), s(5), 30);
    light = W(s(15), s(5), 143);
    pale = W(s(13), s(5), 50);
    sel = s(13);
    shade = W(s(16), s(5), 70);
    mid = W(s(16), s(5), 50);
    bar = W(s(15), s(16), 90);
    // Three parts of colour 16 to one part of colour 21, truncated rather than rounded, so W can't
    // replace it. The classic greys 128 and 64 give (384 + 64) / 4 = 112.
    border = RGB((3 * GetRValue(s(16)) + GetRValue(s(21))) / 4, (3 * GetGValue(s(16)) + GetGValue(s(21))) / 4,
                 (3 * GetBValue(s(16)) + GetBValue(s(21))) / 4);
    hot = kBlack;
  } else {
    // At 8 bits per pixel the working colours are system colours taken as they are, and several
    // roles fall together on colour 16.
    face = hover = s(15);
    light = s(5);
    sel = s(18);
    pale = shade = mid = bar = border = s(16);
    hot = s(20);
  }
  e[1000] = e[2000] = Co(face);
  e[1001] = Co(hover);
  e[1002] = Ix(15);
  // One border colour replaces the four separate system colours that the base map gave to this
  // range.
  for (int id = 1003; id <= 1014; ++id) e[id] = Co(border);
  for (int id : {1015, 1018, 1023, 1024, 1025, 1026}) e[id] = Ix(8);
  e[1016] = e[1019] = Co(hot);
  e[1017] = e[1020] = Ix(17);
  for (int id : {1021, 1022, 2001, 2009}) e[id] = Co(light);
  e[2002] = e[2012] = Co(shade);
  e[2003] = Co(pale);
  e[2004] = e[2005] = Co(sel);
  e[2006] = Co(bar);
  e[2007] = Ix(14);
  // This blend is used at both colour depths. Classic black and grey 128 at 20 percent give (128 x
  // 80 + 50) / 100 = 102 per channel.
  e[2008] = Co(W(s(18), s(16), 20));
  e[2010] = Co(face);
  e[2011] = Ix(15);
  e[2013] = Co(mid);
  return e;
}

// The same entry can give different colours with different tables. An entry for index 15 yields
// the system face with the XP table, but the scheme's base colour with the table that a themed
// Office2003Map leaves behind.
COLORREF Resolve(const Entry& entry, const COLORREF* table) { return entry.index >= 0 ? table[entry.index] : entry.color; }

// The Windows XP scheme tables: id, blue, olive, silver.
struct SchemeRow {
  // The columns are picked by scheme kind: 2 takes olive, 3 takes silver, and the other themed
  // kinds (1, 4, 5 and 6) take blue.
  int id;
  COLORREF blue, olive, silver;
};
// The rows for 2008 and 1021 to 1030 replace entries the XP map has already set; the rest are ids
// in the 3000s. Rows 3016 and 3040 look alike but differ by one in the olive green (219 against
// 220), so they must stay separate.
const SchemeRow kSchemeRows[] = {
    {3015, RGB(227, 239, 255), RGB(255, 255, 237), RGB(249, 249, 255)},
    {3016, RGB(202, 225, 252), RGB(206, 219, 167), RGB(225, 226, 236)},
    {3017, RGB(135, 173, 228), RGB(184, 199, 146), RGB(159, 157, 185)},
    {3018, RGB(203, 221, 246), RGB(230, 230, 209), RGB(215, 215, 226)},
    {3019, RGB(161, 196, 248), RGB(186, 200, 143), RGB(184, 185, 202)},
    {3020, RGB(121, 161, 220), RGB(164, 180, 120), RGB(128, 126, 158)},
    {3039, RGB(221, 236, 254), RGB(244, 247, 222), RGB(243, 244, 250)},
    {3040, RGB(202, 225, 252), RGB(206, 220, 167), RGB(225, 226, 236)},
    {3041, RGB(110, 155, 216), RGB(177, 192, 139), RGB(134, 130, 166)},
    {3042, RGB(59, 97, 156), RGB(96, 128, 88), RGB(124, 124, 148)},
    {3043, RGB(227, 239, 255), RGB(237, 239, 214), RGB(231, 233, 241)},
    {3044, RGB(123, 164, 224), RGB(181, 196, 143), RGB(172, 170, 194)},
    {2008, RGB(0, 45, 150), RGB(117, 141, 94), RGB(124, 124, 148)},
    {1021, RGB(221, 236, 254), RGB(243, 242, 231), RGB(238, 238, 244)},
    {1022, RGB(74, 122, 201), RGB(190, 198, 152), RGB(177, 176, 195)},
    {1023, RGB(0, 45, 134), RGB(90, 107, 70), RGB(92, 91, 121)},
    {1024, RGB(0, 45, 134), RGB(90, 107, 70), RGB(92, 91, 121)},
    {1025, RGB(0, 45, 134), RGB(90, 107, 70), RGB(92, 91, 121)},
    {1026, RGB(0, 45, 134), RGB(90, 107, 70), RGB(92, 91, 121)},
    {1027, RGB(196, 219, 249), RGB(210, 223, 174), RGB(207, 207, 222)},
    {1028, RGB(101, 143, 224), RGB(161, 176, 128), RGB(169, 168, 191)},
    {1029, RGB(101, 143, 224), RGB(161, 176, 128), RGB(169, 168, 191)},
    {1030, RGB(196, 219, 249), RGB(210, 223, 174), RGB(207, 207, 222)},
};

// Office 2003 on top of the XP map; `table` receives entries 0-49 as the map leaves them.
Expected Office2003Map(const Sys& s, bool mono, bool lowColor, bool themed, COLORREF B, COLORREF A, int kind,
                       COLORREF* table) {
  // The table has to be filled before the id lambda is used, because the lambda resolves index
  // entries through it.
  for (int i = 0; i < 50; ++i) table[i] = s(i);
  Expected e = XpMap(s, mono, lowColor);
  // Gives the colour an id has at this moment, by reference to the map and table being built.
  // Formulas that use it depend on statement order, and at() throws if the id has not been mapped
  // yet.
  auto id = [&](int n) { return Resolve(e.at(n), table); };
  // Low colour is decided before the theme: the map is the XP one plus a single id, whatever the
  // themed flag says.
  if (lowColor) {
    e[3014] = Co(s(16));
    return e;
  }
  // The plain map also serves the white and black faces. The ids it reads, such as 2000, 2001 and
  // 2003, then come from the short branch of XpMap.
  if (!themed) {
    // The weight 222 counts in thousandths: the classic face over white gives red (212 x 222 + 255
    // x 778 + 500) / 1000 = 245.
    e[3000] = Co(W(s(15), s(5), 222));
    e[3001] = Ix(15);
    e[3002] = e[3012] = Ix(5);
    e[3003] = Co(H(s(16), 0, 0.2, 0));
    e[3004] = Co(H(s(16), 0, 0.7, 0.1));
    e[3005] = Co(H(s(16), 0, -0.05, 0));
    e[3006] = e[3007] = Co(H(id(2003), 0, 0.3, 0));
    e[3008] = e[3009] = Co(H(id(2003), 0, 0.6, 0));
    e[3010] = Co(kWhite);
    e[3011] = Co(H(s(5), 0, -0.36, -0.8));
    e[3013] = Ix(18);
    e[3014] = Ix(16);
    e[3015] = e[3043] = Co(id(2001));
    e[3016] = Co(H(id(2000), 0, 0.4, 0));
    e[3017] = e[3044] = Co(H(id(2000), 0, -0.04, 0));
    e[3018] = Co(W(s(5), id(2000), 500));
    // Reads 3017 as set two lines above, already darkened by 0.04, so the two shifts add up. This
    // line and the next must stay below that assignment.
    e[3019] = Co(H(id(3017), 0, 0.3, 0));
    e[3020] = Co(H(id(3017), 0, -0.04, 0));
    // In the plain map the four ids share one colour, so a gradient drawn between them would be
    // flat. The tests expect the highlight pairs themselves to be cleared in this state.
    for (int n = 3021; n <= 3024; ++n) e[n] = Co(id(1001));
    e[3025] = e[3026] = Co(id(2003));
    for (int n : {3027, 3029, 3034}) e[n] = Co(s(16));
    for (int n : {3028, 3031, 3033, 3036}) e[n] = Co(s(22));
    for (int n : {3030, 3032, 3035}) e[n] = Co(s(20));
    e[3037] = Co(id(2001));
    e[3038] = Co(W(s(5), s(15), 550));
    // From here on the entries replace what XpMap set for the same ids. In the classic scheme an
    // even mix of face and white gives red (212 x 50 + 255 x 50 + 50) / 100 = 234.
    e[1021] = Co(W(s(15), s(5), 50));
    e[1022] = Co(s(15));
    for (int n = 1023; n <= 1026; ++n) e[n] = Ix(8);
    e[1027] = e[1030] = Co(W(s(15), s(5), 39));
    e[1028] = e[1029] = Co(W(s(15), s(5), 70));
    return e;
  }
  // With a theme on, the colours derive from the base B and the accent A instead of the system's.
  // Ids not assigned below keep their XP entry, for example 2009 and 2013.
  e[1000] = e[2000] = Co(H(B, 0, 0.2, 0));
  e[1001] = Co(H(A, 0.02, 0.6, 0.45));
  e[1002] = e[2011] = Ix(15);
  for (int n = 1003; n <= 1014; ++n) e[n] = Co(H(B, 0, -0.25, 0));
  e[1015] = e[1016] = Ix(8);
  e[1017] = e[1020] = Ix(17);
  e[1018] = e[1019] = Co(kBlack);
  {
    // The lightened base is pulled further towards white by channel: red covers 40 percent of the
    // remaining distance, green 20 percent and blue none. A red of 200 becomes 200 + (55 x 40 +
    // 50) / 100 = 222, and a green of 200 becomes 211.
    const COLORREF f = H(B, 0, 0.95, -0.05);
    const int r = GetRValue(f), g = GetGValue(f);
    e[2001] = Co(H(RGB(r + ((255 - r) * 40 + 50) / 100, g + ((255 - g) * 20 + 50) / 100, GetBValue(f)), 0, 0.06, 0.05));
  }
  // Plain scaling that truncates. The fixed base (131, 175, 235) of kinds 4 to 6 gives (112, 149,
  // 201); rounding would make the green 150 and the comparison is exact.
  e[2002] = e[2012] = Co(RGB(GetRValue(B) * 857 / 1000, GetGValue(B) * 857 / 1000, GetBValue(B) * 857 / 1000));
  e[2003] = Co(H(A, 0, -0.3, 0.45));
  // Three shifts one after another, starting from the colour of id 2000. Each step returns whole
  // channel values, so folding the deltas into one call could give a slightly different colour.
  e[2004] = e[2005] = Co(H(H(H(B, 0, 0.2, 0), 0, -0.25, 0.1), 0, -0.5, 0));
  // The small factors still lower each channel through truncation: (131, 175, 235) becomes (130,
  // 174, 233).
  e[2006] = Co(RGB(GetRValue(B) * 999 / 1000, GetGValue(B) * 995 / 1000, GetBValue(B) * 995 / 1000));
  e[2007] = Ix(18);
  e[2010] = Co(H(B, 0, 0.5, 0));
  // Silver has its own deltas for this id and the next; the other kinds share one formula.
  e[3000] = Co(kind == 3 ? H(B, 0, 0.845, 0.1) : H(B, 0, 0.43, 0));
  e[3001] = Co(kind == 3 ? H(B, 0, 0.45, 0.1) : H(B, 0.02, 0.07, 0));
  e[3002] = Co(H(B, 0, 0.95, 0));
  e[3003] = e[3005] = Co(H(B, 0, -0.6, 0));
  e[3004] = Co(H(B, 0, -0.1, 0));
  e[3006] = Co(H(A, 0, 0.85, 0));
  e[3007] = Co(H(A, 0, -0.05, 0));
  e[3008] = Co(H(A, 0, 0.3, 0));
  e[3009] = Co(H(A, 0, -0.3, 0));
  e[3010] = Co(H(B, 0, 0.98, 0));
  e[3011] = Co(H(B, 0, -0.45, 0));
  e[3012] = Co(H(B, 0, 0.97, 0));
  e[3013] = Co(H(B, 0, -0.97, 0));
  e[3014] = Ix(16);
  // Runs after the formulas so that the fixed scheme colours win for 2008 and for 1021 to 1030,
  // which the XP map filled earlier.
  for (const SchemeRow& row : kSchemeRows) e[row.id] = Co(kind == 2 ? row.olive : kind == 3 ? row.silver : row.blue);
  e[3021] = Co(H(A, 0.05, 0.75, 0));
  e[3022] = Co(H(A, -0.05, -0.02, 0));
  e[3023] = e[3026] = Co(H(A, 0.02, 0.4, 0));
  e[3024] = e[3025] = Co(H(A, -0.07, -0.31, 0));
  e[3027] = e[3034] = Co(H(B, 0.1, -0.55, 0));
  e[3028] = Co(H(B, 0.02, -0.23, -0.25));
  e[3029] = Co(H(B, 0.05, -0.6, 0));
  e[3030] = e[3032] = Co(H(B, 0, 0.45, 0));
  e[3031] = e[3033] = Co(B);
  e[3035] = Co(H(B, 0, 0.55, 0.2));
  e[3036] = Co(H(B, 0, -0.13, -0.15));
  // Must follow the loop over the scheme rows: 3015 and 3017 have no entry in a themed map before
  // it, and at() would throw.
  e[3037] = Co(id(3015));
  e[3038] = Co(id(3017));
  // The recoloured entries reach every id that follows an index: 1002 and 2011 now resolve to B,
  // and 3014 to the new entry 16. Ids without an entry also fall back to B, since CheckMap takes
  // the face from this table.
  table[15] = B;
  table[22] = H(B, 0, 0.45, 0.1);
  table[20] = H(B, 0, 0.75, 0);
  table[16] = H(B, 0, -0.45, 0.1);
  table[21] = H(B, 0, -0.75, 0);
  return e;
}

// ---- Setting up a system ----

// The classic Windows scheme.
void SetClassicColors(Facts& f) {
  // Only the indices listed here are overridden; the others stay as Clear left them.
  const struct {
    int index;
    COLORREF color;
  } classic[] = {{5, kWhite},           {8, kBlack},           {13, RGB(10, 36, 106)}, {14, kWhite},
                 {15, RGB(212, 208, 200)}, {16, RGB(128, 128, 128)}, {17, RGB(128, 128, 128)}, {18, kBlack},
                 {20, kWhite},          {21, RGB(64, 64, 64)}, {22, RGB(212, 208, 200)}};
  for (const auto& c : classic) f.sysColors[c.index] = c.color;
}

// The taskbar colours of a themed XP system (any colours serve: the base is derived from them).
const COLORREF kTaskbar[7] = {RGB(120, 160, 230), RGB(200, 220, 250), RGB(20, 60, 140), RGB(5, 20, 60),
                              RGB(60, 110, 200),  RGB(40, 90, 210),   RGB(240, 150, 40)};

// Wine stands for cleared facts with nothing injected. The next four are unthemed systems with
// injected colours, and Kind1 to Kind6 are themed systems whose number selects the scheme.
enum class Case { Wine, Classic, WhiteFace, BlackFace, LowColor, Kind1, Kind2, Kind3, Kind4, Kind5, Kind6 };
struct CaseInfo {
  Case which;
  const char* name;
};
// The names also become the test name suffixes, with spaces turned into underscores. They must
// stay unique and otherwise use only letters and digits, or the suite can't be instantiated.
const CaseInfo kCases[] = {{Case::Wine, "wine"},       {Case::Classic, "classic"},     {Case::WhiteFace, "white face"},
                           {Case::BlackFace, "black face"}, {Case::LowColor, "8 bpp"},  {Case::Kind1, "blue"},
                           {Case::Kind2, "olive"},     {Case::Kind3, "silver"},        {Case::Kind4, "royale"},
                           {Case::Kind5, "windows 7"}, {Case::Kind6, "composition"}};

// Zero means no theme, and callers test for it as such.
int KindOf(Case c) {
  switch (c) {
    case Case::Kind1: return 1;
    case Case::Kind2: return 2;
    case Case::Kind3: return 3;
    case Case::Kind4: return 4;
    case Case::Kind5: return 5;
    case Case::Kind6: return 6;
    default: return 0;
  }
}

// Changes the facts only, so a manager should be installed afterwards, or told to reload, to take
// them into account. Clearing first keeps one case from leaking into the next.
void Enter(Case c) {
  Facts& f = holder.m_facts;
  f.Clear();
  if (c == Case::Wine) return;
  SetClassicColors(f);
  f.bitsPerPixel = 32;
  f.appThemed = false;
  // The face is overridden after the classic scheme is set, which would otherwise write it back.
  if (c == Case::WhiteFace) f.sysColors[COLOR_BTNFACE] = kWhite;
  if (c == Case::BlackFace) f.sysColors[COLOR_BTNFACE] = kBlack;
  if (c == Case::LowColor) f.bitsPerPixel = 8;
  const int kind = KindOf(c);
  if (kind == 0) return;
  f.appThemed = true;
  // Kinds 1 to 4 are told apart by the scheme number. Kinds 5 and 6 carry scheme 0 and the later
  // system flag, and differ from each other only in composition.
  f.osFlags = kind >= 5 ? extpaint::OsNT6OrLater | extpaint::OsNT5OrLater : extpaint::OsNT5OrLater;
  f.xpColorScheme = kind <= 4 ? kind : 0;
  f.composition = kind == 6;
  Facts::TaskbarColors taskbar;
  taskbar.valid = true;
  // The taskbar colours are injected for all six kinds, although the expected colours of kinds 4
  // to 6 are fixed. Those cases therefore also show that the taskbar is ignored there.
  for (int i = 0; i < 7; ++i) taskbar.colors[i] = kTaskbar[i];
  f.taskbar = taskbar;
}

// The scheme's base and accent colours: fixed for kinds 4-6, from the taskbar for kinds 1-3.
void SchemeColors(int kind, COLORREF& B, COLORREF& A) {
  if (kind >= 4) {
    B = RGB(131, 175, 235);
    A = RGB(255, 200, 91);
    return;
  }
  // The base takes hue and saturation from taskbar colour 5 and its lightness halfway between
  // colours 0 and 2. Those have (max + min) / 2 of 175 and 80 out of 255, so the lightness is 0.5.
  double hue, sat, light, h2, s2, edgeLight, edgeShadow;
  CExtBitmap::RgbToHsl(kTaskbar[5], &hue, &sat, &light);
  CExtBitmap::RgbToHsl(kTaskbar[0], &h2, &s2, &edgeLight);
  CExtBitmap::RgbToHsl(kTaskbar[2], &h2, &s2, &edgeShadow);
  // The argument order differs between the two conversions: RgbToHsl returns hue, saturation,
  // lightness, while HslToRgb takes hue, lightness, saturation.
  B = CExtBitmap::HslToRgb(hue, (edgeLight + edgeShadow) / 2, sat);
  A = H(kTaskbar[6], 0.01, 0, 0);
}

class ThemeColorsTest : public ::testing::TestWithParam<CaseInfo> {
 protected:
  // Enters the case before the test body runs, so the manager created there is installed with the
  // facts already in place.
  void SetUp() override { Enter(GetParam().which); }
  void TearDown() override {
    // The facts are cleared first, so that the base manager put back next does not start from the
    // finished case.
    holder.m_facts.Clear();
    holder.ReplaceManager(new CExtPaintManager);
  }
  // The two faces that make XpMap take its short branch. They are set through COLOR_BTNFACE, the
  // same entry 15 that the maps read.
  bool Mono() const { return GetParam().which == Case::WhiteFace || GetParam().which == Case::BlackFace; }
  bool LowColor() const { return GetParam().which == Case::LowColor; }
  int Kind() const { return KindOf(GetParam().which); }

  // Every id of the ranges against the expected map; unmapped ids resolve to the face.
  static void CheckMap(CExtPaintManager* pm, const Expected& e, const COLORREF* table) {
    // Checks 45 ids per range, up to 1044, 2044 and 3044. The ranges run past the mapped ids on
    // purpose, which exercises the fallback to the face.
    for (int first : {1000, 2000, 3000})
      for (int n = first; n < first + 45; ++n) {
        const auto it = e.find(n);
        const COLORREF want = it != e.end() ? Resolve(it->second, table) : table[COLOR_BTNFACE];
        EXPECT_EQ(pm->LookupColor(n, nullptr, 0), want)
            << "id " << n << ": " << ctltest::ColorText(pm->LookupColor(n, nullptr, 0)) << " instead of "
            << ctltest::ColorText(want);
      }
    // The plain indices must match too, which is where a themed recolouring of entries 15, 16, 20,
    // 21 and 22 shows.
    for (int n = 0; n < 50; ++n) EXPECT_EQ(pm->LookupColor(n, nullptr, 0), table[n]) << "index " << n;
  }
};

TEST_P(ThemeColorsTest, XpMapFollowsItsFormulas) {
  ASSERT_TRUE(holder.ReplaceManager(new CExtPaintManagerXP));
  auto* pm = holder.CurrentManager();
  const Sys s = CurrentSys();
  // The snapshot itself serves as the table: this theme maps ids but leaves the system entries as
  // they are.
  CheckMap(pm, XpMap(s, Mono(), LowColor()), s.c);
  EXPECT_EQ(pm->m_popupTextStyle, 128);
  EXPECT_EQ(pm->GetThemeAccentColor(), kColorNone);
  EXPECT_EQ(pm->GetThemeBlendFactor(), 0.0);
  EXPECT_EQ(pm->LookupShadowColor(), kColorNone);
  EXPECT_EQ(pm->LookupMenuFaceColor(nullptr, 0), pm->LookupColor(2001, nullptr, 0));
}

// One expectation function covers every case. The manager is built from the injected facts, while
// the expected map gets the same situation as flags, so a wrong detection shows up as wrong
// colours.
TEST_P(ThemeColorsTest, Office2003MapFollowsItsFormulasAndTables) {
  ASSERT_TRUE(holder.ReplaceManager(new CExtPaintManagerOffice2003));
  auto* pm = static_cast<CExtPaintManagerOffice2003*>(holder.CurrentManager());
  const Sys s = CurrentSys();
  const int kind = Kind();
  const bool themed = kind != 0;
  EXPECT_EQ(pm->IsThemedDrawingOn(), themed);
  COLORREF B = 0, A = 0;
  if (themed) SchemeColors(kind, B, A);
  COLORREF table[50];
  const Expected e = Office2003Map(s, Mono(), LowColor(), themed, B, A, kind, table);
  CheckMap(pm, e, table);

  // The themed map sets the highlight pairs and the bar edge line; the others clear them.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(PaintManagerXPProbe::HighlightGradientIds(*pm)[i], themed && !LowColor() ? 3021 + i : -1);
  EXPECT_EQ(PaintManagerXPProbe::BarEdgeLineColorId(*pm), themed ? 3042 : -1);
  // Ids 3039 to 3042 have no entry in the plain map, while 3043 and 3044 do, so the range stops
  // there.
  if (!themed && !LowColor()) {
    for (int n = 3039; n <= 3042; ++n) EXPECT_EQ(pm->LookupColor(n, nullptr, 0), table[COLOR_BTNFACE]) << "id " << n;
  }

  // Scheme colours, and what the menus and disabled icons take from them.
  COLORREF base = 1, accent = 1;
  // Either output pointer may be null; the return value alone tells whether a scheme is active.
  EXPECT_EQ(pm->GetSchemeColors(&base, &accent), themed);
  EXPECT_EQ(pm->GetSchemeColors(nullptr, nullptr), themed);
  if (themed) {
    EXPECT_EQ(base, B);
    EXPECT_EQ(accent, A);
    EXPECT_EQ(pm->LookupShadowColor(), CExtBitmap::ShiftColorHsl(B, 0, -0.6, 0.5));
  } else {
    EXPECT_EQ(pm->LookupShadowColor(), kColorNone);
  }
  // Takes the face from the table, so it is B under a theme and the system face otherwise. A white
  // or black face switches both the accent and the blend off.
  EXPECT_EQ(pm->GetThemeAccentColor(), Mono() ? kColorNone : table[COLOR_BTNFACE]);
  EXPECT_EQ(pm->GetThemeBlendFactor(), Mono() ? 0.0 : -0.5);
  EXPECT_EQ(pm->LookupMenuFaceColor(nullptr, 0), pm->LookupColor(2001, nullptr, 0));
  // The system brushes keep the system's colours.
  const COLORREF face = CExtPaintManager::SysColor(COLOR_BTNFACE);
  // Reads the colour back from the brush. With kind 5 the brush must still hold (212, 208, 200)
  // although LookupColor gives (131, 175, 235) for the same index.
  LOGBRUSH lb{};
  ::GetObjectW(pm->GetColorBrush(COLOR_BTNFACE), sizeof lb, &lb);
  EXPECT_EQ(lb.lbColor, face);
}

// The themed flag is false even for the six themed systems, so the zero base, accent and kind are
// not read. Unlike the themed class, this one keeps its accent and its blend of -0.7 for white and
// black faces.
TEST_P(ThemeColorsTest, Office2003WithoutThemesIsAlwaysPlain) {
  ASSERT_TRUE(holder.ReplaceManager(new CExtPaintManagerOffice2003NoThemes));
  auto* pm = holder.CurrentManager();
  const Sys s = CurrentSys();
  COLORREF table[50];
  CheckMap(pm, Office2003Map(s, Mono(), LowColor(), false, 0, 0, 0, table), table);
  EXPECT_FALSE(pm->IsThemedDrawingOn());
  EXPECT_EQ(pm->GetThemeAccentColor(), table[COLOR_BTNFACE]);
  EXPECT_EQ(pm->GetThemeBlendFactor(), -0.7);
  EXPECT_EQ(pm->LookupShadowColor(), kColorNone);
}

INSTANTIATE_TEST_SUITE_P(Systems, ThemeColorsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CaseInfo>& info) {
                           std::string name = info.param.name;
                           for (char& ch : name)
                             if (ch == ' ') ch = '_';
                           return name;
                         });

// Has no SetUp: each test enters its own system, through Install or directly, because several of
// them need more than one.
class ThemeColorsEdgeTest : public ::testing::Test {
 protected:
  void TearDown() override {
    holder.m_facts.Clear();
    holder.ReplaceManager(new CExtPaintManager);
  }
  // Enters the case before creating the manager. The check is EXPECT_TRUE because the ASSERT
  // macros can't be used in a function that returns a value.
  CExtPaintManagerOffice2003* Install(Case c) {
    Enter(c);
    EXPECT_TRUE(holder.ReplaceManager(new CExtPaintManagerOffice2003));
    return static_cast<CExtPaintManagerOffice2003*>(holder.CurrentManager());
  }
};

// Compares with literal colours instead of kSchemeRows, so a mistake made in that table as well as
// in the theme would still be noticed.
TEST_F(ThemeColorsEdgeTest, SchemeColoursOfBlueAndOliveXp) {
  auto* pm = Install(Case::Kind1);
  EXPECT_EQ(pm->LookupColor(3042, nullptr, 0), RGB(59, 97, 156));
  EXPECT_EQ(pm->LookupColor(3017, nullptr, 0), RGB(135, 173, 228));
  // The second Install replaces the manager, so the pointer has to be taken again before the next
  // lookup.
  pm = Install(Case::Kind2);
  EXPECT_EQ(pm->LookupColor(3042, nullptr, 0), RGB(96, 128, 88));
  EXPECT_EQ(pm->LookupColor(3017, nullptr, 0), RGB(184, 199, 146));
}

TEST_F(ThemeColorsEdgeTest, Windows7TakesTheBlueSetAndKeepsTheSystemBrush) {
  auto* pm = Install(Case::Kind5);
  COLORREF base = 0, accent = 0;
  ASSERT_TRUE(pm->GetSchemeColors(&base, &accent));
  EXPECT_EQ(base, RGB(131, 175, 235));
  EXPECT_EQ(accent, RGB(255, 200, 91));
  EXPECT_EQ(pm->LookupColor(3015, nullptr, 0), RGB(227, 239, 255));
  EXPECT_EQ(pm->LookupColor(COLOR_BTNFACE, nullptr, 0), RGB(131, 175, 235));
  holder.m_facts.sysColors[COLOR_BTNFACE].reset();  // the system's own face and brush
  // The reload makes the manager take up the removed override. The looked-up face stays at the
  // scheme's base, while the brush must be the very handle the system returns, not just one of
  // equal colour.
  pm->ReloadOnSysColorChange();
  EXPECT_EQ(pm->LookupColor(COLOR_BTNFACE, nullptr, 0), RGB(131, 175, 235));
  EXPECT_EQ(pm->GetColorBrush(COLOR_BTNFACE), ::GetSysColorBrush(COLOR_BTNFACE));
}

// Rebuilds the map three times. If a rebuild started from the already recoloured face, the base
// and the colours derived from it would drift from pass to pass.
TEST_F(ThemeColorsEdgeTest, InjectedFactsSurviveTheRedetectionOfEveryBuild) {
  auto* pm = Install(Case::Kind3);
  for (int i = 0; i < 3; ++i) {
    pm->ReloadOnThemeChange(0, 0);
    EXPECT_TRUE(pm->IsThemedDrawingOn());
    EXPECT_EQ(pm->LookupColor(3017, nullptr, 0), RGB(159, 157, 185));
  }
  COLORREF B = 0, A = 0;
  SchemeColors(3, B, A);
  EXPECT_EQ(pm->LookupColor(COLOR_BTNFACE, nullptr, 0), B);
  EXPECT_EQ(pm->LookupColor(1000, nullptr, 0), H(B, 0, 0.2, 0));
}

TEST_F(ThemeColorsEdgeTest, UnderWineOffice2003IsPlain) {
  holder.m_facts.Clear();
  ASSERT_TRUE(holder.ReplaceManager(new CExtPaintManagerOffice2003));
  auto* pm = static_cast<CExtPaintManagerOffice2003*>(holder.CurrentManager());
  EXPECT_FALSE(holder.TaskbarColorsValid());
  EXPECT_FALSE(pm->IsThemedDrawingOn());
  EXPECT_FALSE(pm->GetSchemeColors(nullptr, nullptr));
}

// The managers live on the stack and are not put into the holder, so the values come from their
// constructors. An id of -1 and kColorNone stand for nothing set.
TEST_F(ThemeColorsEdgeTest, ConstructorsSetTheLookBitsGlyphsAndIds) {
  CExtPaintManagerXP xp;
  EXPECT_EQ(PaintManagerXPProbe::LookBits(xp), 0x03);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(PaintManagerXPProbe::GutterGradientIds(xp)[i], -1);
    EXPECT_EQ(PaintManagerXPProbe::HighlightGradientIds(xp)[i], -1);
  }
  EXPECT_EQ(PaintManagerXPProbe::DropDownArrowColors(xp)[0], kColorNone);
  EXPECT_EQ(PaintManagerXPProbe::DropDownArrowColors(xp)[1], kColorNone);
  EXPECT_EQ(PaintManagerXPProbe::ChevronGlyphs(xp)[0], &g_GlyphDropArrow);
  EXPECT_EQ(PaintManagerXPProbe::ChevronGlyphs(xp)[1], &g_GlyphChevronsRight);
  EXPECT_EQ(PaintManagerXPProbe::ChevronGlyphs(xp)[2], &g_GlyphDropArrowLeft);
  EXPECT_EQ(PaintManagerXPProbe::ChevronGlyphs(xp)[3], &g_GlyphChevronsDown);
  CExtPaintManagerOffice2003NoThemes office;
  EXPECT_EQ(PaintManagerXPProbe::LookBits(office), 0x04);
  EXPECT_EQ(PaintManagerXPProbe::BarEdgeLineColorId(office), -1);
  // The ids are not in ascending order; the position in the array is what is compared.
  const int gutter[6] = {3015, 3017, 3016, 3018, 3020, 3019};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(PaintManagerXPProbe::GutterGradientIds(office)[i], gutter[i]);
  EXPECT_EQ(PaintManagerXPProbe::ChevronGlyphs(office)[0], &g_GlyphBarAndArrow);
  EXPECT_EQ(PaintManagerXPProbe::ChevronGlyphs(office)[1], &g_GlyphSmallChevronsRight);
  EXPECT_EQ(PaintManagerXPProbe::ChevronGlyphs(office)[2], &g_GlyphBarAndArrowRight);
  EXPECT_EQ(PaintManagerXPProbe::ChevronGlyphs(office)[3], &g_GlyphSmallChevronsDown);
}

// ---- The bar gradient ----

// Whether two colours differ by at most `tolerance` per channel.
bool Near(COLORREF a, COLORREF b, int tolerance = 3) {
  // The channel values are bytes that promote to int before the subtraction, so a negative
  // difference reaches abs intact.
  return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
         std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

// Runs the same drawing on a plain and a themed system, because the default colours and the number
// of gradient stops depend on the theme.
TEST_F(ThemeColorsEdgeTest, GradientRectWithGivenColoursThemedAndPlain) {
  for (Case c : {Case::Classic, Case::Kind1}) {
    auto* pm = Install(c);
    ctltest::Canvas canvas(64, 64, kBlack);
    const RECT rc{0, 0, 64, 64};
    // Given colours win whatever the theme state.
    pm->DrawGradientRect({.m_dc = canvas.dc(), .m_rc = rc, .m_color1 = RGB(255, 0, 0), .m_color2 = RGB(0, 0, 255)});
    EXPECT_TRUE(Near(canvas.At(0, 10), RGB(255, 0, 0))) << ctltest::ColorText(canvas.At(0, 10));
    // The far end gets a wider tolerance because the last pixel lies just short of the final
    // colour: a full channel range over 64 pixels moves about 4 per pixel.
    EXPECT_TRUE(Near(canvas.At(63, 10), RGB(0, 0, 255), 6)) << ctltest::ColorText(canvas.At(63, 10));

    // Without colours of its own the call falls back to the theme's, which differ between the two
    // systems.
    pm->DrawGradientRect({.m_dc = canvas.dc(), .m_rc = rc});
    if (c == Case::Kind1) {
      // Three colours split at 5/11: 3039 at the left, 3040 at the split, 3041 at the right.
      EXPECT_TRUE(Near(canvas.At(0, 5), pm->LookupColor(3039, nullptr, 0)));
      // The split falls at 64 x 5 / 11 = 29 in integer arithmetic, so the sampled pixel is only
      // near it and needs the wider tolerance.
      EXPECT_TRUE(Near(canvas.At(64 * 5 / 11, 5), pm->LookupColor(3040, nullptr, 0), 6));
      EXPECT_TRUE(Near(canvas.At(63, 5), pm->LookupColor(3041, nullptr, 0), 6));
    } else {
      EXPECT_TRUE(Near(canvas.At(0, 5), pm->LookupColor(3015, nullptr, 0)));
      EXPECT_TRUE(Near(canvas.At(63, 5), pm->LookupColor(3017, nullptr, 0), 6));
      // Vertical: from 3017 to 3015 (the first colour at the bottom).
      pm->DrawGradientRect({.m_dc = canvas.dc(), .m_rc = rc, .m_vertical = true});
      EXPECT_TRUE(Near(canvas.At(5, 63), pm->LookupColor(3017, nullptr, 0)));
      EXPECT_TRUE(Near(canvas.At(5, 0), pm->LookupColor(3015, nullptr, 0), 6));
    }
  }
}

// ---- Disabled command-icon images ----

// A 2x2 icon: white, red, green and grey, opaque.
CExtCmdIcon KnownIcon() {
  CExtBitmap bitmap;
  // Pixel (0, 0) keeps the white fill. The XP steps treat white as a key colour, so the icon needs
  // such a pixel beside the coloured and grey ones.
  bitmap.CreateSolid(kWhite, SIZE{2, 2}, 0xFF, false);
  bitmap.WritePixelColor(1, 0, RGB(200, 30, 30), 255);
  bitmap.WritePixelColor(0, 1, RGB(30, 160, 40), 255);
  bitmap.WritePixelColor(1, 1, RGB(100, 100, 100), 255);
  CExtCmdIcon icon;
  icon.SetNormalBitmap(bitmap);
  return icon;
}

// The theme's steps applied to a 32-bit copy of the normal image.
using Steps = void (*)(CExtBitmap& image, CExtPaintManager& pm);

// Compares exactly, pixel by pixel, for 2 x 2 images only. An ASSERT failure here leaves this
// helper but not the calling test.
void ExpectImage(const CExtBitmap& got, const CExtBitmap& want, const char* what) {
  ASSERT_EQ(got.GetPixelSize(), want.GetPixelSize()) << what;
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) {
      BYTE a1 = 0, a2 = 0;
      const COLORREF c1 = got.ReadPixelColor(x, y, &a1), c2 = want.ReadPixelColor(x, y, &a2);
      EXPECT_EQ(a1, a2) << what << " alpha at " << x << "," << y;
      // The colour of a fully transparent pixel can't be seen, so only its alpha has to agree.
      if (a2 != 0) {
        EXPECT_EQ(c1, c2) << what << " at " << x << "," << y << ": " << ctltest::ColorText(c1);
      }
    }
}

// Each row names a system, a manager and the image operations expected of it. The expected image
// is made by replaying these on a copy of the normal bitmap, so their order and arguments are what
// the test pins down.
TEST_F(ThemeColorsEdgeTest, DisabledIconImagesFollowEachThemesSteps) {
  const struct {
    const char* name;
    Case system;
    CExtPaintManager* (*create)();
    Steps steps;
  } rows[] = {
      {"base", Case::Classic, [] { return static_cast<CExtPaintManager*>(new CExtPaintManager); },
       [](CExtBitmap& b, CExtPaintManager&) {
         b.GrayAndTint(kColorNone, nullptr);
         b.ScaleOpacity(-0.75, nullptr);
       }},
      {"xp", Case::Classic, [] { return static_cast<CExtPaintManager*>(new CExtPaintManagerXP); },
       [](CExtBitmap& b, CExtPaintManager& pm) {
         // The colour key has to come first, while white pixels still have their original colour;
         // the shifts after it change saturation and lightness.
         b.SetAlphaByColorKey(kWhite, RGB(0x20, 0x20, 0x20), 0, nullptr);
         b.ShiftHsl(kColorNone, 0, 0.0, -1.0, -1.0, nullptr);
         b.GrayAndTint(pm.LookupColor(2001, nullptr, 0), nullptr);
         b.ShiftHsl(kColorNone, 0, 0.0, 0.5, 0.0, nullptr);
         b.ScaleOpacity(-0.5, nullptr);
       }},
      {"office 2003, plain", Case::Classic, [] { return static_cast<CExtPaintManager*>(new CExtPaintManagerOffice2003); },
       [](CExtBitmap& b, CExtPaintManager& pm) {
         double h = 0, s = 0, l = 0;
         CExtBitmap::RgbToHsl(pm.LookupColor(COLOR_BTNFACE, nullptr, 0), &h, &s, &l);
         // The tint keeps the face's hue and lightness but has a fixed saturation of 0.3.
         b.GrayAndTint(CExtBitmap::HslToRgb(h, l, 0.3), nullptr);
         b.ScaleOpacity(-0.5, nullptr);
       }},
      {"office 2003, themed", Case::Kind5, [] { return static_cast<CExtPaintManager*>(new CExtPaintManagerOffice2003); },
       [](CExtBitmap& b, CExtPaintManager&) {
         double h = 0, s = 0, l = 0;
         // Uses the literal base colour instead of asking the manager, so the row also checks that
         // the tint follows the scheme and not the system face.
         CExtBitmap::RgbToHsl(RGB(131, 175, 235), &h, &s, &l);
         b.GrayAndTint(CExtBitmap::HslToRgb(h, l, 0.3), nullptr);
         b.ScaleOpacity(-0.5, nullptr);
       }},
      {"office 2003, white face", Case::WhiteFace,
       [] { return static_cast<CExtPaintManager*>(new CExtPaintManagerOffice2003); },
       [](CExtBitmap& b, CExtPaintManager&) {
         // A white face is tinted with plain white instead of a derived colour, and the image is
         // faded more strongly than in the other rows of this class.
         b.GrayAndTint(kWhite, nullptr);
         b.ScaleOpacity(-0.7, nullptr);
       }},
      {"office 2003 without themes", Case::Classic,
       [] { return static_cast<CExtPaintManager*>(new CExtPaintManagerOffice2003NoThemes); },
       [](CExtBitmap& b, CExtPaintManager& pm) {
         double h = 0, s = 0, l = 0;
         CExtBitmap::RgbToHsl(pm.LookupColor(COLOR_BTNFACE, nullptr, 0), &h, &s, &l);
         b.GrayAndTint(CExtBitmap::HslToRgb(h, l, 0.3), nullptr);
         // The fade equals the blend factor of -0.7 that this class reports, where its themed
         // sibling uses -0.5 for both.
         b.ScaleOpacity(-0.7, nullptr);
       }},
  };
  for (const auto& row : rows) {
    Enter(row.system);
    ASSERT_TRUE(holder.ReplaceManager(row.create()));
    CExtPaintManager& pm = *holder.CurrentManager();
    CExtCmdIcon icon = KnownIcon();
    // The icon is built anew for each row, since a disabled image left from an earlier theme would
    // make the call refuse.
    ASSERT_TRUE(pm.PrepareDisabledIconImage(&icon)) << row.name;
    CExtBitmap want;
    ASSERT_TRUE(want.Assign(icon.GetNormalBitmap(), false));
    ASSERT_TRUE(want.PromoteTo32Bpp(false));
    row.steps(want, pm);
    ExpectImage(icon.GetDisabledBitmap(), want, row.name);

    // Nothing for a missing icon or one that keeps its own disabled image.
    EXPECT_FALSE(pm.PrepareDisabledIconImage(nullptr)) << row.name;
    CExtCmdIcon own = KnownIcon();
    CExtBitmap mark;
    mark.CreateSolid(RGB(1, 2, 3), SIZE{2, 2}, 0xFF, false);
    own.SetDisabledBitmap(mark);
    EXPECT_FALSE(pm.PrepareDisabledIconImage(&own)) << row.name;
    // The refusal must also leave the icon's own image untouched, which the marker colour shows.
    EXPECT_EQ(own.GetDisabledBitmap().ReadPixelColor(0, 0, nullptr), RGB(1, 2, 3)) << row.name;
  }
}

TEST_F(ThemeColorsEdgeTest, NativeMenuFaceFollowsThemedControls) {
  Enter(Case::Classic);
  ASSERT_TRUE(holder.ReplaceManager(new CExtPaintManagerNativeXP));
  for (bool themed : {true, false}) {
    // The fact is flipped without a reload, so the manager has to consult it at each lookup rather
    // than remember it from its creation.
    holder.m_facts.controlsThemed = themed;
    EXPECT_EQ(holder->LookupMenuFaceColor(nullptr, 0), holder->LookupColor(themed ? COLOR_MENU : 1000, nullptr, 0))
        << themed;
  }
}

TEST_F(ThemeColorsEdgeTest, BaseMenuFaceIsTheFace) {
  Enter(Case::Classic);
  ASSERT_TRUE(holder.ReplaceManager(new CExtPaintManager));
  EXPECT_EQ(holder->LookupMenuFaceColor(nullptr, 0), holder->LookupColor(1000, nullptr, 0));
  EXPECT_EQ(holder->LookupShadowColor(), kColorNone);
  ctltest::Canvas canvas(1, 1, kWhite);
  // The base manager offers no text colour of its own here, just as it offers no shadow colour;
  // kColorNone says so to the caller.
  EXPECT_EQ(holder->LookupControlTextColor(*canvas.dc(), true, false, false, false, nullptr, 0), kColorNone);
}

}  // namespace
