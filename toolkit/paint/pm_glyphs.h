// Glyphs: the small colour-indexed pictures every theme draws its marks from (caption-button
// marks, arrows, chevrons, pins, boxes). A pixel holds a colour index, 0 transparent; the caller
// hands the colours in at draw time, so one glyph serves every state of every theme. The glyphs
// are built before main and never change afterwards.
#pragma once

#include <cstdint>

#include "toolkit/paint/paint_manager.h"

class CExtPaintManager::Glyph {
 public:
  // An empty record: no pixels, one colour (the transparent one).
  constexpr Glyph() = default;
  // Over constant pixels (width x height indexes, row by row from the top): shared, never
  // written or freed through this record.
  constexpr Glyph(int width, int height, int colorCount, const std::uint32_t* pixels)
      : m_width(width), m_height(height), m_colorCount(colorCount), m_pixels(pixels) {}
  // An own copy of the source, turned clockwise by the angle (0, 90, 180 or 270).
  Glyph(const Glyph& source, int angle) {
    Assign(source);
    Rotate(angle);
  }
  constexpr ~Glyph() { Clear(); }
  Glyph(const Glyph&) = delete;
  Glyph& operator=(const Glyph&) = delete;

  CSize GetSize() const { return CSize(m_width, m_height); }

  // Forgets the pixels without freeing them.
  constexpr void Reset() {
    m_width = m_height = 0;
    m_colorCount = 1;
    m_pixels = nullptr;
    m_ownsPixels = false;
  }
  // Frees owned pixels, then resets.
  constexpr void Clear() {
    if (m_ownsPixels) delete[] m_pixels;
    Reset();
  }
  // Becomes an own copy of the source; false, and cleared, when the source is too large or
  // memory runs out.
  bool Assign(const Glyph& source);
  // Turns the glyph clockwise by 90, 180 or 270 degrees; any other angle, or a failed
  // allocation, leaves it as it was. Shared pixels are never written: the result is an own copy.
  void Rotate(int angle);

 private:
  int m_width = 0;
  int m_height = 0;
  int m_colorCount = 1;
  const std::uint32_t* m_pixels = nullptr;
  bool m_ownsPixels = false;
  friend class CExtPaintManager;  // DrawGlyphAt walks the pixels
  friend struct GlyphProbe;       // pm_glyphs_probe.h
};

// Indexes of g_GlyphTable.
enum GlyphId : int {
  GlyphEmpty = 0,
  GlyphClose = 1,
  GlyphArrowUp = 2,
  GlyphArrowDown = 3,
  GlyphArrowLeft = 4,
  GlyphArrowRight = 5,
  GlyphMinimize = 6,
  GlyphRestore = 7,
  GlyphMaximize = 8,
  GlyphContextHelp = 9,
  GlyphPinUpright = 10,
  GlyphPinSideways = 11,
  GlyphBigArrowUp = 12,
  GlyphBigArrowDown = 13,
  GlyphBigArrowLeft = 14,
  GlyphBigArrowRight = 15,
  GlyphCloseThin = 16,
  GlyphHollowArrowUp = 17,
  GlyphHollowArrowDown = 18,
  GlyphHollowArrowLeft = 19,
  GlyphHollowArrowRight = 20,
  GlyphCloseSmall = 21,
  GlyphPlus = 22,
  GlyphMinus = 23,
  GlyphBoxedPlus = 24,
  GlyphBoxedMinus = 25,
  GlyphCirclePlus = 26,
  GlyphCircleMinus = 27,
  GlyphLargeArrowUp = 28,
  GlyphLargeArrowDown = 29,
  GlyphLargeArrowLeft = 30,
  GlyphLargeArrowRight = 31,
  GlyphCornerArrowUpLeft = 32,
  GlyphCornerArrowUpRight = 33,
  GlyphCornerArrowDownRight = 34,
  GlyphCornerArrowDownLeft = 35,
  GlyphTinyArrowUp = 36,
  GlyphTinyArrowDown = 37,
  GlyphTinyArrowLeft = 38,
  GlyphTinyArrowRight = 39,
  GlyphEllipsis = 40,
  GlyphSortArrowUp = 41,
  GlyphSortArrowDown = 42,
  GlyphSortArrowLeft = 43,
  GlyphSortArrowRight = 44,
  GlyphBarAndDropArrow = 45,
  GlyphChevronAndDropArrow = 46,
  GlyphDropArrowSmall = 47,
  GlyphDoubleChevronUp = 48,
  GlyphDoubleChevronDown = 49,
  GlyphBoxedPlusFilled = 50,
  GlyphBoxedMinusFilled = 51,
  GlyphArrowUpToBar = 52,
  GlyphArrowLeftToBar = 53,
  GlyphArrowDownToBar = 54,
  GlyphArrowRightToBar = 55,
  GlyphWideArrowUp = 56,
  GlyphWideArrowDown = 57,
  GlyphWideArrowLeft = 58,
  GlyphWideArrowRight = 59,
};
constexpr int kGlyphTableSize = 60;

// Every glyph by its id. Colours of the multi-colour ones as their callers fill the table: sort
// arrows 1 button shadow, 2 button highlight, 3 dark shadow; filled boxes 1 frame, 2 interior.
extern const CExtPaintManager::Glyph* const g_GlyphTable[kGlyphTableSize];

// Glyphs outside the table, named by what they mark.
// Drop-down arrow of buttons and the customise part of the XP-family chevron: 5x3 pointing down,
// and its turns pointing left (3x5, vertical bars' chevron) and right (3x5, vertical buttons).
extern const CExtPaintManager::Glyph g_GlyphDropArrow;
extern const CExtPaintManager::Glyph g_GlyphDropArrowLeft;
extern const CExtPaintManager::Glyph g_GlyphDropArrowRight;
// Customise part of the Office 2003 chevron: 5x6 bar over a down arrow; turned to point left or
// right (6x5) with the bar on the opposite side.
extern const CExtPaintManager::Glyph g_GlyphBarAndArrow;
extern const CExtPaintManager::Glyph g_GlyphBarAndArrowLeft;
extern const CExtPaintManager::Glyph g_GlyphBarAndArrowRight;
// Hidden-buttons part of the XP-family chevron: 8x5 double chevron pointing right, and turned
// down (5x8, also the show-all button of popup menus).
extern const CExtPaintManager::Glyph g_GlyphChevronsRight;
extern const CExtPaintManager::Glyph g_GlyphChevronsDown;
// Hidden-buttons part of the Office 2003 chevron: 6x5 thin double chevron, and turned down (5x6).
extern const CExtPaintManager::Glyph g_GlyphSmallChevronsRight;
extern const CExtPaintManager::Glyph g_GlyphSmallChevronsDown;
// Popup-menu items with a submenu: 12x16 right-pointing arrow, and with a bar on its left edge
// when the submenu part is split off.
extern const CExtPaintManager::Glyph g_GlyphSubmenuArrow;
extern const CExtPaintManager::Glyph g_GlyphSplitSubmenuArrow;
// The pixels of GlyphDoubleChevronUp and GlyphDoubleChevronDown once more, drawn by nothing yet.
extern const CExtPaintManager::Glyph g_GlyphDoubleChevronUpCopy;
extern const CExtPaintManager::Glyph g_GlyphDoubleChevronDownCopy;
