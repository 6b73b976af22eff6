// The native theme's colour map: the base map, and ten menu and caption colours from the
// visual style's scheme (or mixed from the system colours for a scheme without a table).
#include "toolkit/paint/pm_native.h"

namespace {

struct NativeRow {
  int id;
  COLORREF blue, olive, silver;
};
// Order matters: BuildColorIdMap pairs row i with entry i of its computed list, and takes the ids
// from here in both cases. A row added or moved needs the same change there and in the loop
// counts.
constexpr NativeRow kNativeTable[] = {
    {1021, RGB(123, 162, 231), RGB(204, 217, 173), RGB(196, 200, 212)},
    {1022, RGB(99, 117, 214), RGB(165, 189, 132), RGB(177, 179, 200)},
    {1023, RGB(33, 93, 198), RGB(86, 102, 45), RGB(63, 61, 61)},
    {1024, RGB(66, 142, 255), RGB(114, 146, 29), RGB(126, 124, 124)},
    {1025, RGB(255, 255, 255), RGB(255, 255, 255), RGB(255, 255, 255)},
    {1026, RGB(66, 142, 255), RGB(224, 231, 184), RGB(230, 230, 230)},
    {1027, RGB(255, 255, 255), RGB(255, 252, 236), RGB(255, 255, 255)},
    {1028, RGB(0, 73, 181), RGB(119, 140, 64), RGB(119, 119, 146)},
    {1029, RGB(198, 211, 247), RGB(224, 231, 184), RGB(214, 215, 224)},
    {1030, RGB(41, 93, 206), RGB(150, 168, 103), RGB(180, 182, 199)},
};

}  // namespace

void CExtPaintManagerNativeXP::BuildColorIdMap() {
  // The base map comes first, since the ten ids are set on top of it. At 8 bits per pixel or less,
  // or without themed drawing, it stays as it is.
  CExtPaintManager::BuildColorIdMap();
  if (ScreenBitsPerPixel() <= 8 || !IsThemedDrawingOn()) return;
  const int kind = GetSystemThemeKind();
  COLORREF colors[10];
  if (kind >= 1 && kind <= 6) {
    for (int i = 0; i < 10; ++i) {
      const NativeRow& row = kNativeTable[i];
      // Kinds 2 and 3 have their own columns; 1, 4, 5 and 6 share the blue one.
      colors[i] = kind == 2 ? row.olive : kind == 3 ? row.silver : row.blue;
    }
  } else {
    auto sys = [this](int index) { return LookupColor(index, nullptr, 0); };
    // Entries follow the ids of the table, from 1021 first to 1030 last.
    const COLORREF computed[10] = {
        MixColors(sys(COLOR_INACTIVECAPTION), sys(COLOR_WINDOW), 128),
        MixColors(sys(COLOR_ACTIVECAPTION), sys(COLOR_WINDOW), 192),
        MixColors(sys(COLOR_HIGHLIGHT), sys(COLOR_WINDOWTEXT), 192),
        MixColors(sys(COLOR_HIGHLIGHT), sys(COLOR_WINDOWTEXT), 240),
        sys(COLOR_HIGHLIGHTTEXT),
        MixColors(sys(COLOR_HIGHLIGHTTEXT), sys(COLOR_HIGHLIGHT), 128),
        sys(COLOR_WINDOW),
        sys(COLOR_ACTIVECAPTION),
        MixColors(sys(COLOR_INACTIVECAPTION), sys(COLOR_WINDOW), 92),
        MixColors(sys(COLOR_ACTIVECAPTION), sys(COLOR_WINDOW), 92),
    };
    for (int i = 0; i < 10; ++i) colors[i] = computed[i];
  }
  // The map holds the index InstallColor returns, not the colour itself.
  for (int i = 0; i < 10; ++i) m_mapColorIdToIndex.SetAt(kNativeTable[i].id, InstallColor(colors[i], -1));
}
