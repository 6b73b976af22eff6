// The skins' colour-id maps and the light control text of the dark skins.
#include "toolkit/paint/paint_source.h"
#include "toolkit/paint/pm_skin_data.h"
#include "toolkit/paint/pm_skins.h"

void CExtPaintManagerOffice2007_Impl::BuildColorIdMap() {
  CExtPaintManagerOffice2003::BuildColorIdMap();
  // A monochrome face keeps the base theme's map, as every skin operation does.
  if (IsMonochromeFace()) return;
  MapToNewColor(3006, RGB(255, 251, 214));
  MapToNewColor(3007, RGB(255, 195, 115));
  MapToNewColor(3008, RGB(255, 219, 148));
  MapToNewColor(3009, RGB(255, 150, 82));
  if (m_nSkinSet < 0 || m_nSkinSet >= extpaint::SkinSetCount) return;
  for (const extpaint::SkinColorRow* row = extpaint::SkinColorRows(); row->ids[0] != 0; ++row) {
    COLORREF value = row->values[m_nSkinSet];
    if (row->ids[0] == 2011) value = m_clrControl2011;
    if (row->ids[0] == 2012) value = m_clrControl2012;
    if (value == extpaint::kSkinNone) continue;
    // Ids below 1000 are system colour indexes: their table entry itself takes the colour.
    const int index = row->ids[0] < 1000 ? InstallColor(value, row->ids[0]) : MapToNewColor(row->ids[0], value);
    for (int i = 1; i < 4 && row->ids[i] != 0; ++i) MapToIndex(row->ids[i], index);
  }
  // Id 2005 always follows id 2004.
  MapToNewColor(2005, MappedColor(2004));
}

namespace {

// The skins whose dark faces take light control text: white (Obsidian) or light grey (2010
// Black), grey when disabled; a button's or group box's own colours first.
COLORREF SkinDarkControlTextColor(CExtPaintManager& manager, bool enabled, bool hover, bool pressed, CObject* source,
                                  COLORREF enabledColor) {
  constexpr COLORREF kDisabled = RGB(141, 141, 141);
  if (manager.IsMonochromeFace() || source == nullptr) return kColorNone;
  CExtPaintSourceQuery& query = extpaint::QueryOf(source);
  if (extpaint::IsSourceKindOf(source, "CExtButton")) {
    if (!enabled) {
      const COLORREF own = query.PaintQueryOwnTextColor(3);
      return own != kColorNone ? own : kDisabled;
    }
    COLORREF color = kColorNone;
    if (pressed) color = query.PaintQueryOwnTextColor(2);
    else if (hover) color = query.PaintQueryOwnTextColor(1);
    if (color == kColorNone) color = query.PaintQueryOwnTextColor(0);
    if (color != kColorNone) return color;
  } else if (extpaint::IsSourceKindOf(source, "CExtGroupBox")) {
    const COLORREF own = query.PaintQueryOwnTextColor(enabled ? 0 : 3);
    if (own != kColorNone) return own;
  }
  return enabled ? enabledColor : kDisabled;
}

}  // namespace

COLORREF CExtPaintManagerOffice2007_R2_Obsidian::LookupControlTextColor(CDC&, bool enabled, bool, bool hover,
                                                                        bool pressed, CObject* source, LPARAM) {
  return SkinDarkControlTextColor(*this, enabled, hover, pressed, source, RGB(255, 255, 255));
}

COLORREF CExtPaintManagerOffice2010_R2_Black::LookupControlTextColor(CDC&, bool enabled, bool, bool hover,
                                                                     bool pressed, CObject* source, LPARAM) {
  return SkinDarkControlTextColor(*this, enabled, hover, pressed, source, RGB(220, 220, 220));
}
