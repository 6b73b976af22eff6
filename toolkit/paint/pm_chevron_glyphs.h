// Where the two glyphs of a tool-bar chevron go: the customise glyph at the bottom (horizontal
// bars) or left (vertical bars) end, the hidden-buttons glyph at the opposite end, both centred
// across. Shared by the chevron drawing of every theme.
#pragma once

#include <windows.h>

class CObject;
class CExtPaintSourceQuery;

namespace extpaint {

struct ChevronGlyphSpots {
  POINT customize{};
  POINT hidden{};
};

// Top-left corners of glyphs of the given sizes `margin` pixels in from their ends of rc;
// `centreShift` moves both off the centred position across the bar, `hiddenShift` the hidden
// glyph alone.
ChevronGlyphSpots PlaceChevronGlyphs(const RECT& rc, bool horizontal, SIZE customize, SIZE hidden, int margin,
                                     int centreShift, int hiddenShift);

// The rectangle with left <= right and top <= bottom.
RECT NormalizedRect(const RECT& rc);

// A tool bar in a frame's dock site, or one that asks for the frame look by its flag bit 2.
bool HasFrameLook(CExtPaintSourceQuery& q);
bool IsMenuOrPanelBar(CObject* bar);

}  // namespace extpaint
