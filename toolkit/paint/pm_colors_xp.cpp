// The XP theme's colour map: light faces mixed from the system colours, hover in a tint of the
// selection colour, one shared border colour for every frame.
#include "toolkit/paint/paint_manager_xp.h"
#include "toolkit/paint/pm_color_formulas.h"

using extpaint::formulas::W;

// The -1 leaves the choice of entry to InstallColor, whose returned index is then tied to the id.
// Handing that index back lets a caller point further ids at the same entry.
int CExtPaintManagerXP::MapToNewColor(int id, COLORREF color) {
  const int index = InstallColor(color, -1);
  MapToIndex(id, index);
  return index;
}

// Installs the colour once for the whole list, where calling MapToNewColor for each id would
// install it again every time.
void CExtPaintManagerXP::MapIdsToNewColor(std::initializer_list<int> ids, COLORREF color) {
  const int index = InstallColor(color, -1);
  for (int id : ids) MapToIndex(id, index);
}

void CExtPaintManagerXP::BuildColorIdMap() {
  m_popupTextStyle = 128;
  // The base map goes in first, so ids not named below keep its mapping, also when the
  // high-contrast branch returns early.
  CExtPaintManager::BuildColorIdMap();
  auto sys = [this](int index) { return TableColor(index); };

  if (IsMonochromeFace()) {
    // High contrast: plain system colours, and black and white for the selection pair.
    MapToIndex(1001, COLOR_HIGHLIGHT);
    for (int id : {2000, 2001, 2006, 2009, 2010, 2011}) MapToIndex(id, COLOR_BTNFACE);
    for (int id : {2002, 2012, 2013}) MapToIndex(id, COLOR_BTNSHADOW);
    MapToIndex(2003, COLOR_HIGHLIGHT);
    MapToIndex(2007, COLOR_HIGHLIGHTTEXT);
    // 2004 and 2005 are split into white and black here, while the normal path lets them share one
    // selection entry.
    MapToNewColor(2004, RGB(255, 255, 255));
    MapToNewColor(2005, RGB(0, 0, 0));
    MapToNewColor(2008, RGB(255, 255, 255));
    return;
  }

  // Both branches must set all ten colours, because the mapping after them is common to both.
  COLORREF face, hover, light, paleSelection, selection, shade, midShade, barFace, border, hotText;
  if (ScreenBitsPerPixel() > 8) {
    face = W(sys(COLOR_WINDOW), sys(COLOR_BTNFACE), 165);
    hover = W(sys(COLOR_HIGHLIGHT), sys(COLOR_WINDOW), 30);
    light = W(sys(COLOR_BTNFACE), sys(COLOR_WINDOW), 143);
    paleSelection = W(sys(COLOR_HIGHLIGHT), sys(COLOR_WINDOW), 50);
    selection = sys(COLOR_HIGHLIGHT);
    shade = W(sys(COLOR_BTNSHADOW), sys(COLOR_WINDOW), 70);
    midShade = W(sys(COLOR_BTNSHADOW), sys(COLOR_WINDOW), 50);
    barFace = W(sys(COLOR_BTNFACE), sys(COLOR_BTNSHADOW), 90);
    const COLORREF s16 = sys(COLOR_BTNSHADOW), s21 = sys(COLOR_3DDKSHADOW);
    // Three parts shadow to one part dark shadow for each channel, rounded down: 160 and 105 give
    // (480 + 105) / 4 = 146.
    border = RGB((3 * GetRValue(s16) + GetRValue(s21)) / 4, (3 * GetGValue(s16) + GetGValue(s21)) / 4,
                 (3 * GetBValue(s16) + GetBValue(s21)) / 4);
    hotText = RGB(0, 0, 0);
  } else {
    // At 8 bits or fewer no colour is mixed in this branch; each one is taken whole from a system
    // entry.
    face = hover = sys(COLOR_BTNFACE);
    light = sys(COLOR_WINDOW);
    selection = sys(COLOR_BTNTEXT);
    paleSelection = shade = midShade = barFace = border = sys(COLOR_BTNSHADOW);
    hotText = sys(COLOR_BTNHIGHLIGHT);
  }

  const int faceIndex = MapToNewColor(1000, face);
  MapToIndex(2000, faceIndex);
  MapToNewColor(1001, hover);
  MapToIndex(1002, COLOR_BTNFACE);
  const int borderIndex = InstallColor(border, -1);
  // The twelve ids share one entry, so a derived theme that wants a different colour for one of
  // them must remap that id.
  for (int id = 1003; id <= 1014; ++id) MapToIndex(id, borderIndex);
  for (int id : {1015, 1018, 1023, 1024, 1025, 1026}) MapToIndex(id, COLOR_WINDOWTEXT);
  const int hotTextIndex = MapToNewColor(1016, hotText);
  MapToIndex(1019, hotTextIndex);
  MapToIndex(1017, COLOR_GRAYTEXT);
  MapToIndex(1020, COLOR_GRAYTEXT);
  const int lightIndex = InstallColor(light, -1);
  for (int id : {1021, 1022, 2001, 2009}) MapToIndex(id, lightIndex);
  const int shadeIndex = MapToNewColor(2002, shade);
  MapToIndex(2012, shadeIndex);
  MapToNewColor(2003, paleSelection);
  const int selectionIndex = MapToNewColor(2004, selection);
  MapToIndex(2005, selectionIndex);
  MapToNewColor(2006, barFace);
  MapToIndex(2007, COLOR_HIGHLIGHTTEXT);
  MapToNewColor(2008, W(sys(COLOR_BTNTEXT), sys(COLOR_BTNSHADOW), 20));
  // Copies the colour of 1000 into an entry of its own, unlike 2000, which shares the entry of
  // 1000. It therefore has to follow the mapping of 1000.
  MapToNewColor(2010, MappedColor(1000));
  MapToIndex(2011, COLOR_BTNFACE);
  MapToNewColor(2013, midShade);
}
