// The Studio themes' colours: the Studio 2005 scheme colours and the map it lays over Office
// 2003's, the Studio 2008 scheme table, and Studio 2010's fixed palette (its pictures are built
// in pm_studio_pictures.cpp).
#include <initializer_list>

#include "toolkit/paint/pm_color_formulas.h"
#include "toolkit/paint/pm_studio.h"

using extpaint::formulas::Hls;
using extpaint::formulas::W;

namespace {

// Replaces the base that Office 2003's GetSchemeColors reports for each theme kind except 3, and
// MapStudioColors derives its shades from it, so changing this one colour moves the computed ids
// along with the button-face entry.
constexpr COLORREF kStudioBase = RGB(225, 225, 210);

// The Studio 2005 scheme table: one set for blue, olive and royale, one for Vista and later.
struct StudioRow {
  int id;
  COLORREF xp, vista;  // vista -1: computed
};
// RGB() leaves the top byte zero, so this all-ones value can't collide with a real colour in the
// table.
constexpr COLORREF kComputed = static_cast<COLORREF>(-1);
// The xp column holds a real colour in each row, so only a vista value can send MapStudioColors
// into its switch. A new row with kComputed needs a case there, or it falls to the default meant
// for 3044.
constexpr StudioRow kStudioTable[] = {
    {3039, RGB(250, 249, 245), RGB(251, 251, 251)}, {3040, RGB(235, 231, 224), RGB(244, 244, 244)},
    {3041, RGB(180, 182, 153), RGB(242, 242, 242)}, {3042, RGB(163, 163, 124), RGB(242, 242, 242)},
    {3015, RGB(252, 252, 249), RGB(252, 252, 252)}, {3016, RGB(246, 244, 236), RGB(248, 248, 248)},
    {3017, RGB(186, 186, 160), RGB(241, 241, 241)}, {3018, RGB(245, 245, 241), kComputed},
    {3019, RGB(222, 222, 209), kComputed},          {3020, RGB(165, 165, 127), kComputed},
    {2008, RGB(138, 134, 122), kComputed},          {3043, RGB(251, 251, 249), kComputed},
    {3044, RGB(247, 245, 239), kComputed},
};

// Studio 2008's bar colours of the four Windows XP schemes: P, Q, R, S (T is white).
struct Studio2008Row {
  // BuildColorIdMap puts p, q and r on 3015, 3016 and 3017, derives 3018 to 3020 from them, and
  // puts s on 5000.
  COLORREF p, q, r, s;
};
// The index is the theme kind minus one, so the row order is fixed: kind 3 reads the third row,
// starting with RGB(232, 233, 242). Kinds 5 and 6 must not index this table, as it ends at kind 4.
constexpr Studio2008Row kStudio2008Table[4] = {
    {RGB(241, 241, 241), RGB(241, 241, 241), RGB(241, 241, 241), RGB(197, 194, 184)},
    {RGB(247, 246, 239), RGB(242, 240, 229), RGB(233, 230, 214), RGB(197, 194, 184)},
    {RGB(232, 233, 242), RGB(216, 216, 227), RGB(193, 193, 211), RGB(110, 109, 143)},
    {RGB(247, 246, 248), RGB(241, 240, 242), RGB(241, 240, 242), RGB(193, 193, 196)},
};

}  // namespace

// ---- Studio 2005 ----

bool CExtPaintManagerStudio2005::GetSchemeColors(COLORREF* base, COLORREF* accent) {
  // The parent fills locals rather than the caller's pointers, so either argument may be null and
  // neither target is touched when the call returns false.
  COLORREF b = 0, a = 0;
  if (!CExtPaintManagerOffice2003::GetSchemeColors(&b, &a)) return false;
  const int kind = GetSystemThemeKind();
  if (kind != 3) {  // silver keeps the Office 2003 colours
    b = kStudioBase;
    a = kind == 2 ? RGB(147, 160, 112) : RGB(49, 106, 197);
  }
  if (base) *base = b;
  if (accent) *accent = a;
  return true;
}

// The accent depends on the kind alone and isn't the one GetSchemeColors returns: kind 1 gives
// RGB(0, 0, 128) here but RGB(49, 106, 197) there.
COLORREF CExtPaintManagerStudio2005::GetThemeAccentColor() {
  if (IsMonochromeFace()) return kColorNone;
  switch (GetSystemThemeKind()) {
    case 0: return CExtPaintManagerOffice2003::GetThemeAccentColor();
    case 2: return RGB(164, 164, 144);
    default: return RGB(0, 0, 128);
  }
}

double CExtPaintManagerStudio2005::GetThemeBlendFactor() {
  if (IsMonochromeFace()) return 0.0;
  return GetSystemThemeKind() != 0 ? -0.7 : CExtPaintManagerOffice2003::GetThemeBlendFactor();
}

void CExtPaintManagerStudio2005::BuildColorIdMap() {
  // Office 2003's map already reads the Studio base and accent through GetSchemeColors.
  CExtPaintManagerOffice2003::BuildColorIdMap();
  // With 8 bits or fewer the parent's map stands as it is, so the ids 4000 to 4002 aren't mapped
  // here.
  if (ScreenBitsPerPixel() <= 8) return;
  COLORREF base = 0, accent = 0;
  // With themed drawing off, base stays 0. That does no harm in MapCaptionAndMenuColors, which
  // reads its argument only when themed drawing is on.
  const bool themed = IsThemedDrawingOn() && GetSchemeColors(&base, &accent);
  const int kind = GetSystemThemeKind();
  // A monochrome face keeps the plain look, as in Office 2003.
  if (themed && kind != 3 && !IsMonochromeFace()) MapStudioColors(base, accent, kind);
  MapCaptionAndMenuColors(base);
}

// Expects Office 2003's map to be in place, and overrides it id by id. The last mapping of an id
// wins, so the general shades from B come first and the scheme's fixed colours after them.
void CExtPaintManagerStudio2005::MapStudioColors(COLORREF B, COLORREF A, int kind) {
  // Office 2003's themed map, built from the Studio base, already holds the ids whose formulas
  // the two themes share (1002, 1015-1017, 2002, 2006-2007, 2011-2012, 3002, 3010, 3012-3014 and
  // 3027-3036); these are the Studio look's own.
  MapIdsToNewColor({1000, 2000, 2010}, B);
  MapIdsToNewColor({1001, 3006, 3007, 3021, 3022}, Hls(A, 0, 0.7, 0));
  const COLORREF warm = WarmedLight(B);
  MapIdsToNewColor({1003, 1004, 1005, 1006, 1007, 1008, 1012, 1013, 1014}, warm);
  MapIdsToNewColor({2001}, warm);
  MapIdsToNewColor({2003, 3008, 3009, 3023, 3024, 3025, 3026}, Hls(A, 0, 0.5, 0));
  MapIdsToNewColor({2004, 2005}, A);
  MapIdsToNewColor({3000}, Hls(B, 0, 0.8, 0));
  MapIdsToNewColor({3001}, Hls(B, 0, 0.15, 0));
  MapIdsToNewColor({3003}, Hls(B, 0, -0.2, 0));
  MapIdsToNewColor({3004}, Hls(B, 0, 0.6, 0));
  MapIdsToNewColor({3005}, Hls(B, 0, -0.4, -0.4));
  MapIdsToNewColor({3011}, Hls(B, 0, -0.4, 0));

  if (kind >= 1 && kind <= 6) {
    const bool vista = kind >= 5;
    // These four ids were given shades of B just above. The Vista kinds replace them with fixed
    // greys, so this block has to stay after those lines.
    if (vista) {
      MapIdsToNewColor({3004}, RGB(236, 236, 236));
      MapIdsToNewColor({3005}, RGB(160, 160, 160));
      MapIdsToNewColor({3000}, RGB(251, 251, 251));
      MapIdsToNewColor({3001}, RGB(240, 240, 240));
    }
    for (const StudioRow& row : kStudioTable) {
      // For row 3018, kind 1 takes RGB(245, 245, 241) straight from the table, while kind 5 finds
      // kComputed and goes through the switch.
      COLORREF color = vista ? row.vista : row.xp;
      if (color == kComputed) {
        switch (row.id) {
          // The three literals here repeat the vista values of 3015, 3016 and 3017. If one of
          // those rows changes, its literal must change too, or the pair drifts apart.
          case 3018: color = Hls(RGB(252, 252, 252), 0, -0.1, 0); break;
          case 3019: color = Hls(RGB(248, 248, 248), 0, -0.1, 0); break;
          case 3020: color = Hls(RGB(241, 241, 241), 0, -0.1, 0); break;
          case 2008: color = Hls(B, 0, -0.5, 0); break;
          case 3043: color = Hls(B, 0, 0.98, 0); break;
          // Reads back the colour of 2000, which was set to B at the top of the method, so that
          // mapping has to come before this loop.
          default: color = Hls(MappedColor(2000), 0, -0.2, -0.1); break;  // 3044
        }
      }
      MapToNewColor(row.id, color);
    }
  }
  // Any other kind never reaches here (the themed rule allows kinds 1-6 only): the scheme ids
  // keep the Office 2003 values computed from the Studio base.
  MapIdsToNewColor({3037}, MappedColor(3015));
  // 3037 and 3038 take copies of the colours 3015 and 3017 have at this point, so both lines must
  // follow the table loop. A later remap of 3017, such as Studio 2008's, doesn't reach 3038.
  MapIdsToNewColor({3038}, MappedColor(3017));

  // Fills the six slots with 3021 to 3026. They hold ids rather than colours, so a derived theme
  // that remaps those ids changes the gradient without touching this array.
  for (int i = 0; i < 6; ++i) m_highlightGradientIds[i] = 3021 + i;
  m_barEdgeLineColorId = 3005;
  // Everything mapped to these entries follows the Studio base; the system brushes stay.
  InstallColor(B, COLOR_BTNFACE);
  // The four edge shades start from B itself and not from an entry installed above, so their order
  // among themselves doesn't matter.
  InstallColor(Hls(B, 0, 0.1, 0), COLOR_3DLIGHT);
  InstallColor(Hls(B, 0, 0.95, 0), COLOR_BTNHIGHLIGHT);
  InstallColor(Hls(B, 0, -0.3, -0.5), COLOR_BTNSHADOW);
  InstallColor(Hls(B, 0, -0.7, -0.5), COLOR_3DDKSHADOW);
}

// B matters only for kinds 5 and 6; the others use fixed captions. The menu ids from 1021 on are
// mapped in both the themed and the plain case.
void CExtPaintManagerStudio2005::MapCaptionAndMenuColors(COLORREF B) {
  if (IsThemedDrawingOn()) {
    const int kind = GetSystemThemeKind();
    COLORREF c[3];
    switch (kind) {
      case 2: c[0] = RGB(204, 199, 186), c[1] = RGB(182, 195, 146), c[2] = RGB(145, 160, 117); break;
      case 3: c[0] = RGB(240, 240, 245), c[1] = RGB(211, 212, 221), c[2] = RGB(166, 165, 191); break;
      case 5:
      case 6: c[0] = Hls(B, 0, 0.8, 0), c[1] = Hls(B, 0, 0.4, 0), c[2] = Hls(B, 0, -0.15, 0); break;
      // Takes in kinds 0, 1 and 4. Each case must set all three elements, because the loop below
      // maps them without a check.
      default: c[0] = RGB(204, 199, 186), c[1] = RGB(59, 128, 237), c[2] = RGB(49, 106, 197); break;
    }
    for (int i = 0; i < 3; ++i) MapToNewColor(4000 + i, c[i]);
  } else {
    // Without themes the captions point at the system entries instead of copies, and 4001 and 4002
    // share the active caption's entry.
    MapToIndex(4000, COLOR_INACTIVECAPTION);
    MapToIndex(4001, COLOR_ACTIVECAPTION);
    MapToIndex(4002, COLOR_ACTIVECAPTION);
  }
  // Read after MapStudioColors has installed its own button face and shadow, so the mixes below
  // follow the Studio colours. Calling this method earlier would mix from the previous ones.
  const COLORREF s5 = TableColor(COLOR_WINDOW), s15 = TableColor(COLOR_BTNFACE), s16 = TableColor(COLOR_BTNSHADOW);
  MapToNewColor(1021, W(s15, s5, 50));
  MapToNewColor(1022, W(s16, s5, 60));
  // MapToNewColor returns the new entry's index, which lets the second id share it. Sharing is by
  // entry, so remapping 1023 later would leave 1025 where it is.
  MapToIndex(1025, MapToNewColor(1023, TableColor(COLOR_WINDOWTEXT)));
  MapToIndex(1026, MapToNewColor(1024, TableColor(COLOR_WINDOWTEXT)));
  MapToIndex(1030, MapToNewColor(1027, W(s15, s5, 39)));
  // The pairs cross over: 1027 goes with 1030, and 1028 with 1029.
  MapToIndex(1029, MapToNewColor(1028, W(s16, s5, 60)));
}

// ---- Studio 2008 ----

void CExtPaintManagerStudio2008::BuildColorIdMap() {
  CExtPaintManagerStudio2005::BuildColorIdMap();
  CExtBitmap& fallback = m_bmpMenuItemHot[HotDefault];
  // Loading the picture afresh on each build also discards the recolouring that the classic branch
  // at the end writes into its pixels.
  fallback.Empty();
  fallback.LoadFromResource(MAKEINTRESOURCEW(30621), RT_BITMAP, nullptr, false, false);
  if (ScreenBitsPerPixel() <= 8) {
    MapToIndex(5000, COLOR_BTNSHADOW);
    MapToIndex(5001, COLOR_WINDOW);
    return;
  }
  const int kind = GetSystemThemeKind();
  // Kind 0 keeps these two table colours for 5000 and 5001; kinds 1 to 6 replace both below.
  COLORREF S = TableColor(COLOR_BTNSHADOW), T = TableColor(COLOR_WINDOW);
  if (kind >= 1 && kind <= 6) {
    COLORREF P, Q, R;
    if (kind <= 4) {
      const Studio2008Row& row = kStudio2008Table[kind - 1];
      P = row.p, Q = row.q, R = row.r, S = row.s, T = RGB(255, 255, 255);
    } else {
      // Kinds 5 and 6 replace the greys that Studio 2005 has just mapped to these eight ids with
      // bluish tones, so the parent's build has to run first.
      MapToNewColor(3004, RGB(195, 202, 218));
      MapToNewColor(3005, RGB(233, 236, 250));
      MapToNewColor(3000, RGB(244, 247, 252));
      MapToNewColor(3001, RGB(233, 236, 250));
      MapToNewColor(3039, RGB(250, 250, 253));
      MapToNewColor(3040, RGB(223, 227, 241));
      MapToNewColor(3041, RGB(196, 203, 219));
      MapToNewColor(3042, RGB(181, 190, 206));
      P = RGB(243, 245, 248), Q = RGB(233, 236, 250), R = RGB(213, 217, 231), S = RGB(170, 171, 190);
      T = RGB(252, 252, 252);
    }
    MapToNewColor(3015, P);
    MapToNewColor(3018, Hls(P, 0, -0.1, 0));
    MapToNewColor(3016, Q);
    MapToNewColor(3019, Hls(Q, 0, -0.1, 0));
    MapToNewColor(3017, R);
    MapToNewColor(3020, Hls(R, 0, -0.1, 0));
  }
  MapToNewColor(5000, S);
  MapToNewColor(5001, T);
  // Text id 1019 and the hot picture change together: only kind 0 before NT 6 puts highlight text
  // on a picture filled with the highlight colour.
  if (g_PaintManagerHolder.HasOs(extpaint::OsNT6OrLater) || kind != 0) {
    MapToIndex(1019, COLOR_WINDOWTEXT);
  } else {
    MapToIndex(1019, COLOR_HIGHLIGHTTEXT);
    // The classic scheme's hot picture takes the selection colour, keeping its shape.
    const CSize size = fallback.GetPixelSize();
    const COLORREF highlight = TableColor(COLOR_HIGHLIGHT);
    for (int y = 0; y < size.cy; ++y)
      for (int x = 0; x < size.cx; ++x) fallback.WritePixelColor(x, y, highlight, -1);
  }
}

// ---- Studio 2010 ----

void CExtPaintManagerStudio2010::SetFixedColors() {
  const COLORREF light = RGB(233, 236, 238), face = RGB(216, 222, 230), shadow = RGB(155, 167, 183),
                 dark = RGB(73, 91, 102), text = RGB(27, 41, 62), grey = RGB(144, 144, 144);
  // Installs a colour over a system entry and points the ids at it, so a lookup by either gives
  // the same result: 1000 and COLOR_BTNFACE both yield RGB(216, 222, 230).
  auto entry = [this](int index, COLORREF color, std::initializer_list<int> ids) {
    InstallColor(color, index);
    for (int id : ids) MapToIndex(id, index);
  };
  // COLOR_3DHILIGHT is the same index as COLOR_BTNHIGHLIGHT, so this replaces the highlight that
  // Studio 2005 derived from its base.
  entry(COLOR_3DHILIGHT, light, {1003, 1004, 1005, 1006, 1007, 1008, 3015, 3016, 3017, 3043, 3044});
  entry(COLOR_BTNFACE, face, {1000, 1001, 1002, 2001});
  entry(COLOR_BTNSHADOW, shadow, {1009, 1010, 1011, 2000});
  entry(COLOR_3DDKSHADOW, dark, {1012, 1013, 1014, 2006, 2011, 2012});
  entry(COLOR_BTNTEXT, text, {1015, 1016, 1018, 1019, 2007});
  InstallColor(text, COLOR_MENUTEXT);
  entry(COLOR_GRAYTEXT, grey, {1017, 1020});
  MapIdsToNewColor({2008, 3018, 3019, 3020}, MixColors(light, shadow, 128));
  MapIdsToNewColor({2003}, RGB(255, 236, 181));
  MapIdsToNewColor({2004, 2005}, RGB(229, 195, 101));
  MapIdsToNewColor({2002}, RGB(133, 145, 162));
  MapIdsToNewColor({3021, 3023}, RGB(255, 251, 240));
  MapIdsToNewColor({3022, 3024}, RGB(255, 245, 211));
  MapIdsToNewColor({3025, 3026}, RGB(229, 195, 101));
  MapIdsToNewColor({3003}, RGB(96, 114, 140));
  MapIdsToNewColor({3002}, RGB(188, 199, 216));

  const COLORREF window[3] = {RGB(43, 59, 88), RGB(53, 73, 106), RGB(42, 58, 87)};
  // From here on the colours go into members and not into the id map, so remapping an id doesn't
  // change them.
  for (int i = 0; i < 3; ++i) m_clrWindow[i] = window[i];
  m_clrTextureDots[0] = RGB(41, 57, 85);
  m_clrTextureDots[1] = RGB(53, 73, 106);
  m_clrDock = RGB(156, 170, 193);
  m_clrToolbarGradient[0] = RGB(176, 187, 207);
  m_clrToolbarGradient[1] = RGB(202, 211, 226);
  m_clrFramePicture[0] = RGB(188, 199, 216);
  m_clrFramePicture[1] = RGB(213, 220, 232);
  const COLORREF chevron[8] = {RGB(255, 252, 243), RGB(255, 243, 206), RGB(255, 236, 181), RGB(255, 236, 181),
                               RGB(255, 232, 166), RGB(255, 232, 166), RGB(255, 232, 166), RGB(255, 232, 166)};
  for (int i = 0; i < 8; ++i) m_clrChevronSkin[i] = chevron[i];
  for (COLORREF& c : m_clrChevronGlyph) c = text;
  const COLORREF strips[2][5] = {
      {RGB(255, 252, 242), RGB(255, 244, 209), RGB(255, 237, 186), RGB(255, 232, 166), RGB(255, 232, 166)},
      {RGB(77, 96, 130), RGB(69, 89, 124), RGB(69, 89, 124), RGB(69, 89, 124), RGB(61, 82, 119)}};
  for (int s = 0; s < 2; ++s)
    for (int i = 0; i < 5; ++i) m_clrCaptionStrip[s][i] = strips[s][i];
  // The same colour as m_clrWindow[1] and m_clrTextureDots[1]; change the three together to keep
  // them matched.
  m_clrDockingFrame = RGB(53, 73, 106);
  const COLORREF buttons[10] = {RGB(229, 195, 101), RGB(255, 252, 244), RGB(255, 232, 166), RGB(192, 192, 192),
                                RGB(206, 212, 221), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),
                                RGB(255, 255, 255), RGB(0, 0, 0)};
  for (int i = 0; i < 10; ++i) m_clrCaptionButtons[i] = buttons[i];
  // Repeats the colours of 3021, 3022, 2003 (twice) and 2004 as plain values, so a change to those
  // ids must be made here as well.
  const COLORREF menu[5] = {RGB(255, 251, 240), RGB(255, 245, 211), RGB(255, 236, 181), RGB(255, 236, 181),
                            RGB(229, 195, 101)};
  for (int i = 0; i < 5; ++i) m_clrMenuGradient[i] = menu[i];
}

// The fixed palette must follow the parent's build, since both map ids such as 1000, 2001 and 3015
// and the later mapping wins. It's applied at low colour depths too, where the parent returns
// early. The pictures come last, once the palette is complete.
void CExtPaintManagerStudio2010::BuildColorIdMap() {
  CExtPaintManagerStudio2005::BuildColorIdMap();
  SetFixedColors();
  BuildPictures();
}

// Nothing is painted, so the pixels under the request stay as the caller left them.
void CExtPaintManagerStudio2010::DrawGradientRect(const GradientPaintRequest& /*request*/) {
  // The Studio 2010 bars are flat: their faces come from the fixed palette and the pictures.
}
