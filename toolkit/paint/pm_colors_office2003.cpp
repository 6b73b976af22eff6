// The Office 2003 theme's colours: the scheme's base and accent colours, the themed colour map
// built from them (with the fixed tables of the blue, olive and silver schemes), the plain map
// of the classic look, and the bar gradient.
#include "toolkit/paint/pm_office2003.h"

#include <initializer_list>

#include "toolkit/paint/pm_color_formulas.h"

using extpaint::formulas::Hls;
using extpaint::formulas::W;

namespace {

// The taskbar colours by their place in the holder's record.
enum : int { TaskbarEdgeLight = 0, TaskbarEdgeShadow = 2, TaskbarFillHint = 5, TaskbarAccentHint = 6 };

// Colours of the three Windows XP schemes: blue (also royale and every later system), olive,
// silver.
struct SchemeRow {
  int id;
  COLORREF blue, olive, silver;
  int sharedId = 0;  // a second id on the same entry
};
constexpr SchemeRow kSchemeTable[] = {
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
};
// The second table (ids 1021-1030), mapped after the rest of the themed map.
constexpr SchemeRow kSecondSchemeTable[] = {
    {1021, RGB(221, 236, 254), RGB(243, 242, 231), RGB(238, 238, 244)},
    {1022, RGB(74, 122, 201), RGB(190, 198, 152), RGB(177, 176, 195)},
    {1023, RGB(0, 45, 134), RGB(90, 107, 70), RGB(92, 91, 121), 1025},
    {1024, RGB(0, 45, 134), RGB(90, 107, 70), RGB(92, 91, 121), 1026},
    {1027, RGB(196, 219, 249), RGB(210, 223, 174), RGB(207, 207, 222)},
    {1028, RGB(101, 143, 224), RGB(161, 176, 128), RGB(169, 168, 191)},
    {1029, RGB(101, 143, 224), RGB(161, 176, 128), RGB(169, 168, 191)},
    {1030, RGB(196, 219, 249), RGB(210, 223, 174), RGB(207, 207, 222)},
};

// Every kind other than 2 and 3 falls to blue, so callers check first that the kind lies in 1 to
// 6.
COLORREF SchemeColor(const SchemeRow& row, int kind) {
  return kind == 2 ? row.olive : kind == 3 ? row.silver : row.blue;
}

}  // namespace

bool CExtPaintManagerOffice2003::IsThemedDrawingOn() {
  // A monochrome face asks only whether the system draws with a theme; the taskbar colours and the
  // scheme kind do not count for it.
  if (IsMonochromeFace()) return IsSystemThemeDrawing();
  auto& holder = g_PaintManagerHolder;
  const int kind = GetSystemThemeKind();
  return holder.IsAppThemed() && holder.TaskbarColorsValid() && kind >= 1 && kind <= 6;
}

// Either output may be null. With both null the call is a plain test of whether scheme colours are
// to be had, and it ends before any colour is worked out.
bool CExtPaintManagerOffice2003::GetSchemeColors(COLORREF* base, COLORREF* accent) {
  if (!IsThemedDrawingOn()) return false;
  if (base == nullptr && accent == nullptr) return true;
  // These fixed colours stand for kinds outside 1 to 3, which do not read the taskbar.
  COLORREF b = RGB(131, 175, 235), a = RGB(255, 200, 91);
  const int kind = GetSystemThemeKind();
  if (kind >= 1 && kind <= 3) {
    // The taskbar's fill hue and saturation at the mean lightness of its two edges.
    const auto& holder = g_PaintManagerHolder;
    double hue = 0, saturation = 0, lightness = 0, light = 0, shadow = 0, unused1 = 0, unused2 = 0;
    CExtBitmap::RgbToHsl(holder.TaskbarColor(TaskbarFillHint), &hue, &saturation, &lightness);
    CExtBitmap::RgbToHsl(holder.TaskbarColor(TaskbarEdgeLight), &unused1, &unused2, &light);
    CExtBitmap::RgbToHsl(holder.TaskbarColor(TaskbarEdgeShadow), &unused1, &unused2, &shadow);
    // HslToRgb is given lightness before saturation, while RgbToHsl hands them back the other way
    // round. Edge lightnesses of 0.8 and 0.4 give a base of 0.6.
    b = CExtBitmap::HslToRgb(hue, (light + shadow) / 2, saturation);
    a = Hls(holder.TaskbarColor(TaskbarAccentHint), 0.01, 0, 0);
  }
  if (base) *base = b;
  if (accent) *accent = a;
  return true;
}

void CExtPaintManagerOffice2003::BuildColorIdMap() {
  // Only MapThemedColors fills these ids, so they are cleared first; otherwise a change from the
  // themed to the plain look would keep the old ones.
  for (int& id : m_highlightGradientIds) id = -1;
  m_barEdgeLineColorId = -1;
  // The scheme may have changed since the last reload (detection clears the taskbar colours first).
  g_PaintManagerHolder.DetectXpColorScheme();
  // Has to run before the rest: the steps below read colours it has mapped and then replace or add
  // entries.
  CExtPaintManagerXP::BuildColorIdMap();

  // At low depth the inherited map is kept, with 3014 as the one addition.
  if (ScreenBitsPerPixel() <= 8) {
    MapToNewColor(3014, MappedColor(COLOR_BTNSHADOW));
    return;
  }
  // A monochrome face always takes the plain look, whatever the visual style says.
  COLORREF base = 0, accent = 0;
  // The face is tested separately because GetSchemeColors can also succeed for a monochrome face
  // while the system draws with a theme.
  if (!IsMonochromeFace() && GetSchemeColors(&base, &accent))
    MapThemedColors(base, accent);
  else
    MapPlainColors();
}

// Lightens the base strongly, then moves red 40 percent and green 20 percent of their way to 255
// and leaves blue alone, which shifts the tint towards yellow. A lightened colour of (205, 225,
// 250) becomes (225, 231, 250).
COLORREF CExtPaintManagerOffice2003::WarmedLight(COLORREF base) {
  const COLORREF f = Hls(base, 0, 0.95, -0.05);
  const int r = GetRValue(f), g = GetGValue(f), b = GetBValue(f);
  return RGB(r + ::MulDiv(255 - r, 40, 100), g + ::MulDiv(255 - g, 20, 100), b);
}

// Builds the themed map from the base colour B and the accent A. The order counts: some ids copy
// colours mapped earlier in the function, and the system entries are replaced only at the end.
void CExtPaintManagerOffice2003::MapThemedColors(COLORREF B, COLORREF A) {
  const int kind = GetSystemThemeKind();
  const bool silver = kind == 3;

  MapIdsToNewColor({1000, 2000}, Hls(B, 0, 0.2, 0));
  MapIdsToNewColor({1001}, Hls(A, 0.02, 0.6, 0.45));
  // MapToIndex ties an id to a table entry instead of giving it a colour of its own, so 1002 and
  // 2011 end up with B once COLOR_BTNFACE is replaced below.
  MapToIndex(1002, COLOR_BTNFACE);
  MapToIndex(2011, COLOR_BTNFACE);
  // One installed entry serves all twelve ids from 1003 to 1014, so they share a single colour.
  const int border = InstallColor(Hls(B, 0, -0.25, 0), -1);
  for (int id = 1003; id <= 1014; ++id) MapToIndex(id, border);
  MapToIndex(1015, COLOR_WINDOWTEXT);
  MapToIndex(1016, COLOR_WINDOWTEXT);
  MapToIndex(1017, COLOR_GRAYTEXT);
  MapToIndex(1020, COLOR_GRAYTEXT);
  MapIdsToNewColor({1018, 1019}, RGB(0, 0, 0));
  MapIdsToNewColor({2001}, Hls(WarmedLight(B), 0, 0.06, 0.05));
  // Scales each channel to 857 thousandths in whole numbers, rounding down: 200 becomes 171.
  MapIdsToNewColor({2002, 2012}, RGB(GetRValue(B) * 857 / 1000, GetGValue(B) * 857 / 1000, GetBValue(B) * 857 / 1000));
  MapIdsToNewColor({2003}, Hls(A, 0, -0.3, 0.45));
  // The innermost step repeats the colour of ids 1000 and 2000, which is then darkened twice; a
  // change to that colour has to be made here as well.
  MapIdsToNewColor({2004, 2005}, Hls(Hls(Hls(B, 0, 0.2, 0), 0, -0.25, 0.1), 0, -0.5, 0));
  MapIdsToNewColor({2006}, RGB(GetRValue(B) * 999 / 1000, GetGValue(B) * 995 / 1000, GetBValue(B) * 995 / 1000));
  MapToIndex(2007, COLOR_BTNTEXT);
  MapIdsToNewColor({2010}, Hls(B, 0, 0.5, 0));
  // Silver takes larger lightness steps for 3000 and 3001 and adds saturation, while the other
  // schemes also turn the hue slightly for 3001.
  MapIdsToNewColor({3000}, silver ? Hls(B, 0, 0.845, 0.1) : Hls(B, 0, 0.43, 0));
  MapIdsToNewColor({3001}, silver ? Hls(B, 0, 0.45, 0.1) : Hls(B, 0.02, 0.07, 0));
  MapIdsToNewColor({3002}, Hls(B, 0, 0.95, 0));
  MapIdsToNewColor({3003, 3005}, Hls(B, 0, -0.6, 0));
  MapIdsToNewColor({3004}, Hls(B, 0, -0.1, 0));
  MapIdsToNewColor({3006}, Hls(A, 0, 0.85, 0));
  MapIdsToNewColor({3007}, Hls(A, 0, -0.05, 0));
  MapIdsToNewColor({3008}, Hls(A, 0, 0.3, 0));
  MapIdsToNewColor({3009}, Hls(A, 0, -0.3, 0));
  MapIdsToNewColor({3010}, Hls(B, 0, 0.98, 0));
  MapIdsToNewColor({3011}, Hls(B, 0, -0.45, 0));
  MapIdsToNewColor({3012}, Hls(B, 0, 0.97, 0));
  MapIdsToNewColor({3013}, Hls(B, 0, -0.97, 0));
  MapToIndex(3014, COLOR_BTNSHADOW);
  MapSchemeColors(B, kind);
  MapIdsToNewColor({3021}, Hls(A, 0.05, 0.75, 0));
  MapIdsToNewColor({3022}, Hls(A, -0.05, -0.02, 0));
  MapIdsToNewColor({3023, 3026}, Hls(A, 0.02, 0.4, 0));
  MapIdsToNewColor({3024, 3025}, Hls(A, -0.07, -0.31, 0));
  MapIdsToNewColor({3027, 3034}, Hls(B, 0.1, -0.55, 0));
  MapIdsToNewColor({3028}, Hls(B, 0.02, -0.23, -0.25));
  MapIdsToNewColor({3029}, Hls(B, 0.05, -0.6, 0));
  MapIdsToNewColor({3030, 3032}, Hls(B, 0, 0.45, 0));
  MapIdsToNewColor({3031, 3033}, B);
  MapIdsToNewColor({3035}, Hls(B, 0, 0.55, 0.2));
  MapIdsToNewColor({3036}, Hls(B, 0, -0.13, -0.15));
  // Copies of 3015 and 3017, which MapSchemeColors sets, so this pair must stay after that call.
  MapIdsToNewColor({3037}, MappedColor(3015));
  MapIdsToNewColor({3038}, MappedColor(3017));
  MapSecondSchemeColors(kind);

  // The six ids are 3021 to 3026, all mapped above. Their order in the array follows the numbers.
  for (int i = 0; i < 6; ++i) m_highlightGradientIds[i] = 3021 + i;
  // This id also comes from MapSchemeColors.
  m_barEdgeLineColorId = 3042;
  // Everything mapped to these entries follows the scheme; the system brushes stay as they are.
  InstallColor(B, COLOR_BTNFACE);
  InstallColor(Hls(B, 0, 0.45, 0.1), COLOR_3DLIGHT);
  InstallColor(Hls(B, 0, 0.75, 0), COLOR_BTNHIGHLIGHT);
  InstallColor(Hls(B, 0, -0.45, 0.1), COLOR_BTNSHADOW);
  InstallColor(Hls(B, 0, -0.75, 0), COLOR_3DDKSHADOW);
}

void CExtPaintManagerOffice2003::MapSchemeColors(COLORREF B, int kind) {
  if (kind >= 1 && kind <= 6) {
    for (const SchemeRow& row : kSchemeTable) {
      const int index = MapToNewColor(row.id, SchemeColor(row, kind));
      // A sharedId of 0 means that the row has no second id.
      if (row.sharedId) MapToIndex(row.sharedId, index);
    }
    return;
  }
  // Any other scheme: the same roles computed from the base colour.
  MapToNewColor(3039, Hls(B, 0, 0.75, 0.15));
  MapToNewColor(3040, Hls(B, 0, 0.65, 0.15));
  MapToNewColor(3041, Hls(B, 0, -0.22, -0.25));
  MapToNewColor(3042, Hls(B, 0, -0.6, 0));
  MapToNewColor(3015, Hls(B, 0, 0.75, 0));
  MapToNewColor(3043, Hls(B, 0, 0.75, 0));
  const COLORREF c3017 = Hls(MappedColor(2000), 0, -0.1, 0);
  MapToNewColor(3017, c3017);
  MapToNewColor(3016, Hls(c3017, 0, 0.55, 0));
  MapToNewColor(3018, Hls(B, 0, 0.3, 0));
  const COLORREF c3020 = Hls(B, 0, -0.25, 0);
  MapToNewColor(3020, c3020);
  MapToNewColor(3019, Hls(c3020, 0, 0.55, 0));
  MapToNewColor(2008, Hls(B, 0, -0.68, 0));
  MapToNewColor(3044, Hls(MappedColor(2000), 0, -0.1, 0));
}

void CExtPaintManagerOffice2003::MapSecondSchemeColors(int kind) {
  if (kind >= 1 && kind <= 6) {
    for (const SchemeRow& row : kSecondSchemeTable) {
      const int index = MapToNewColor(row.id, SchemeColor(row, kind));
      // Rows 1023 and 1024 also serve 1025 and 1026, so eight rows cover the ten ids from 1021 to
      // 1030, and each pair shares one entry.
      if (row.sharedId) MapToIndex(row.sharedId, index);
    }
    return;
  }
  const COLORREF s5 = TableColor(COLOR_WINDOW), s15 = TableColor(COLOR_BTNFACE);
  MapToNewColor(1021, W(s15, s5, 50));
  MapToNewColor(1022, s15);
  for (int id = 1023; id <= 1026; ++id) MapToIndex(id, COLOR_WINDOWTEXT);
  MapToNewColor(1027, W(s15, s5, 39));
  MapToNewColor(1030, W(s15, s5, 39));
  MapToNewColor(1028, W(s15, s5, 70));
  MapToNewColor(1029, W(s15, s5, 70));
}

// Gives the same ids colours drawn from the system colours and from the inherited map. It leaves
// the highlight gradient ids and the bar edge line id at -1, as BuildColorIdMap set them.
void CExtPaintManagerOffice2003::MapPlainColors() {
  auto sys = [this](int index) { return TableColor(index); };
  const COLORREF s5 = sys(COLOR_WINDOW), s15 = sys(COLOR_BTNFACE), s16 = sys(COLOR_BTNSHADOW);
  // These two, and 1001 and 2001 further down, are read from the map, so the inherited map must
  // already be built.
  const COLORREF face = MappedColor(2000), paleSelection = MappedColor(2003);

  // The weight 222 is per mille, while the 50, 39 and 70 used for ids 1021 to 1030 are percent;
  // lowering a per mille weight below 100 would change its meaning.
  MapIdsToNewColor({3000}, W(s15, s5, 222));
  MapToIndex(3001, COLOR_BTNFACE);
  MapToIndex(3002, COLOR_WINDOW);
  MapToIndex(3012, COLOR_WINDOW);
  MapIdsToNewColor({3003}, Hls(s16, 0, 0.2, 0));
  MapIdsToNewColor({3004}, Hls(s16, 0, 0.7, 0.1));
  MapIdsToNewColor({3005}, Hls(s16, 0, -0.05, 0));
  MapIdsToNewColor({3006, 3007}, Hls(paleSelection, 0, 0.3, 0));
  MapIdsToNewColor({3008, 3009}, Hls(paleSelection, 0, 0.6, 0));
  MapIdsToNewColor({3010}, RGB(255, 255, 255));
  MapIdsToNewColor({3011}, Hls(s5, 0, -0.36, -0.8));
  MapToIndex(3013, COLOR_BTNTEXT);
  MapToIndex(3014, COLOR_BTNSHADOW);
  MapIdsToNewColor({3015, 3043}, MappedColor(2001));
  MapIdsToNewColor({3016}, Hls(face, 0, 0.4, 0));
  // 3019 and 3020 are worked out from this colour and not from the face, so a change here moves
  // them along with 3017 and 3044.
  const COLORREF c3017 = Hls(face, 0, -0.04, 0);
  MapIdsToNewColor({3017, 3044}, c3017);
  MapIdsToNewColor({3018}, W(s5, face, 500));
  MapIdsToNewColor({3019}, Hls(c3017, 0, 0.3, 0));
  MapIdsToNewColor({3020}, Hls(c3017, 0, -0.04, 0));
  // The first four of the six ids get one flat colour, that of 1001, and the last two the colour
  // of 2003.
  for (int id = 3021; id <= 3024; ++id) MapIdsToNewColor({id}, MappedColor(1001));
  MapIdsToNewColor({3025}, paleSelection);
  MapIdsToNewColor({3026}, paleSelection);
  MapIdsToNewColor({3027, 3034}, s16);
  MapIdsToNewColor({3029}, s16);
  MapIdsToNewColor({3028}, sys(COLOR_3DLIGHT));
  MapIdsToNewColor({3031, 3033}, sys(COLOR_3DLIGHT));
  MapIdsToNewColor({3036}, sys(COLOR_3DLIGHT));
  MapIdsToNewColor({3030, 3032}, sys(COLOR_BTNHIGHLIGHT));
  MapIdsToNewColor({3035}, sys(COLOR_BTNHIGHLIGHT));
  MapIdsToNewColor({3037}, MappedColor(2001));
  MapIdsToNewColor({3038}, W(s5, s15, 550));
  MapIdsToNewColor({1021}, W(s15, s5, 50));
  MapIdsToNewColor({1022}, s15);
  for (int id = 1023; id <= 1026; ++id) MapToIndex(id, COLOR_WINDOWTEXT);
  MapIdsToNewColor({1027, 1030}, W(s15, s5, 39));
  MapIdsToNewColor({1028, 1029}, W(s15, s5, 70));
}

void CExtPaintManagerOffice2003::DrawGradientRect(const GradientPaintRequest& r) {
  // The request must carry a DC; the pointer is used without a test.
  CDC& dc = *r.m_dc;
  const bool vertical = r.m_vertical;
  // The request's own colours count only as a pair. If one of them is kColorNone, the other is
  // ignored and the theme's gradient is drawn.
  if (r.m_color1 != kColorNone && r.m_color2 != kColorNone) {
    FillTwoColorGradient(dc, r.m_rc, r.m_color1, r.m_color2, vertical, 256);
  } else if (IsThemedDrawingOn()) {
    FillThreeColorGradient(dc, r.m_rc, LookupColor(3039, r.m_source, r.m_lParam),
                           LookupColor(3040, r.m_source, r.m_lParam), LookupColor(3041, r.m_source, r.m_lParam),
                           vertical, 5, 11, 256);
  } else {
    const COLORREF light = LookupColor(3015, r.m_source, r.m_lParam), dark = LookupColor(3017, r.m_source, r.m_lParam);
    // A vertical fill swaps the two ends: it passes the dark colour first, while a horizontal one
    // passes the light colour first. The themed gradient above keeps one order for both
    // directions.
    FillTwoColorGradient(dc, r.m_rc, vertical ? dark : light, vertical ? light : dark, vertical, 256);
  }
}

// A monochrome face has no accent: this returns kColorNone and GetThemeBlendFactor returns 0 under
// the same condition, so the two must change together.
COLORREF CExtPaintManagerOffice2003::GetThemeAccentColor() {
  return IsMonochromeFace() ? kColorNone : LookupColor(COLOR_BTNFACE, nullptr, 0);
}

double CExtPaintManagerOffice2003::GetThemeBlendFactor() { return IsMonochromeFace() ? 0.0 : -0.5; }

// Unlike the Office 2003 class, this one gives the button face and a fixed blend factor without
// asking whether the face is monochrome.
COLORREF CExtPaintManagerOffice2003NoThemes::GetThemeAccentColor() { return LookupColor(COLOR_BTNFACE, nullptr, 0); }

double CExtPaintManagerOffice2003NoThemes::GetThemeBlendFactor() { return -0.7; }
