// Cells of the small pixel-drawn marks and of the scroll bar, in the current theme's colours.
#include "gallery_cells.h"
#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/pm_scrollbar_layout.h"

namespace gallery {
namespace {

using PM = CExtPaintManager;
using SB = CExtPaintManager::PAINTSCROLLBARDATA;

// Asks the theme for the colour at every call rather than keeping it, so a cell drawn after a
// theme change picks up the new colour. The null and zero arguments mean that no window or extra
// context is given.
COLORREF Color(int index) { return g_PaintManagerHolder->LookupColor(index, nullptr, 0); }

// The top-left corner that centres a mark of the size in the cell.
POINT Centred(const RECT& rc, int cx, int cy) {
  // The division drops the odd pixel, so an uneven remainder goes to the right and the bottom. A
  // mark of 7 in a cell of 16 gives (16 - 7) / 2 = 4, leaving 4 pixels before it and 5 after.
  return POINT{rc.left + (rc.right - rc.left - cx) / 2, rc.top + (rc.bottom - rc.top - cy) / 2};
}

// The colour index is a template argument so that each variant is a separate function with the
// plain cell signature, whose address can stand in the table below.
template <int ColorIndex>
void CheckMark(CDC& dc, const RECT& rc) {
  const POINT at = Centred(rc, 7, 7);
  PM::DrawCheckMarkGlyph(dc, at.x, at.y, Color(ColorIndex));
}

template <bool Round>
void Bullet(CDC& dc, const RECT& rc) {
  // The box to centre is 7 pixels, the same as for the check mark, so the shadow is counted as
  // part of the mark and does not push it off centre.
  const POINT at = Centred(rc, 7, 7);  // the shape and its shadow one pixel lower right
  if (Round) PM::DrawRoundBullet(dc, at.x, at.y, Color(COLOR_BTNTEXT));
  else PM::DrawSquareBullet(dc, at.x, at.y, Color(COLOR_BTNTEXT));
}

void DottedLineH(CDC& dc, const RECT& rc) {
  // The line runs the full width of the cell at its middle row: a cell from 100 to 108 puts it at
  // 104.
  PM::DrawDottedLineH(dc, rc.left, rc.right, (rc.top + rc.bottom) / 2, Color(COLOR_BTNTEXT));
}

void DottedLineV(CDC& dc, const RECT& rc) {
  PM::DrawDottedLineV(dc, (rc.left + rc.right) / 2, rc.top, rc.bottom, Color(COLOR_BTNTEXT));
}

// Both variants draw the same rectangle; swapping the two colours is all that turns the raised
// frame into the sunken one.
template <bool Raised>
void Frame(CDC& dc, const RECT& rc) {
  const COLORREF light = Color(COLOR_BTNHIGHLIGHT), dark = Color(COLOR_BTNSHADOW);
  PM::DrawCornerlessFrameRect(dc, rc, Raised ? light : dark, Raised ? dark : light);
}

// A scroll bar over a hundred positions showing a fifth, at 40; `part` is hot, or pressed.
template <bool Horizontal, bool Enabled, int Part, bool Pressed>
void ScrollBar(CDC& dc, const RECT& rc) {
  // Zeroing the structure also sets nMin to 0. As nMax is inclusive, 0 to 99 makes the hundred
  // positions, and with a page of 20 the last reachable position is 99 - 20 + 1 = 80, so 40 puts
  // the thumb halfway.
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  info.nMax = 99;
  info.nPage = 20;
  info.nPos = info.nTrackPos = 40;
  SB data;
  // The thickness is the cell's size across the bar: the height when horizontal, the width when
  // vertical. Cells of 120 by 17 and 17 by 96 both give 17.
  const int thickness = Horizontal ? rc.bottom - rc.top : rc.right - rc.left;
  extpaint::LayoutScrollBarRecord(data, Horizontal, Enabled, rc, info, thickness, 9);
  // The part and the pressed state are set after the layout call, so whatever it writes to the
  // record cannot replace them.
  data.m_nCurrentPart = Part;
  data.m_bPressed = Pressed;
  g_PaintManagerHolder->DrawScrollBar(dc, data);
}

const wchar_t kMarks[] = L"Marks";
const wchar_t kScrollBars[] = L"Scroll bars";

// An entry holds the group, the label, the width and height, and the function that draws it. The
// part and the pressed flag go together in the scroll bar entries: PartThumb with false is a hot
// thumb, with true a pressed one.
const CellRegistrar kCells[] = {
    CellRegistrar({kMarks, L"check mark", 16, 16, &CheckMark<COLOR_BTNTEXT>}),
    CellRegistrar({kMarks, L"check mark, disabled", 16, 16, &CheckMark<COLOR_GRAYTEXT>}),
    CellRegistrar({kMarks, L"check mark, selected", 16, 16, &CheckMark<COLOR_HIGHLIGHTTEXT>}),
    CellRegistrar({kMarks, L"round bullet", 16, 16, &Bullet<true>}),
    CellRegistrar({kMarks, L"square bullet", 16, 16, &Bullet<false>}),
    CellRegistrar({kMarks, L"dotted line", 48, 8, &DottedLineH}),
    CellRegistrar({kMarks, L"dotted line, vertical", 8, 48, &DottedLineV}),
    CellRegistrar({kMarks, L"frame, raised", 40, 24, &Frame<true>}),
    CellRegistrar({kMarks, L"frame, sunken", 40, 24, &Frame<false>}),
    CellRegistrar({kScrollBars, L"normal", 120, 17, &ScrollBar<true, true, SB::PartNone, false>}),
    CellRegistrar({kScrollBars, L"arrow hot", 120, 17, &ScrollBar<true, true, SB::PartLineDown, false>}),
    CellRegistrar({kScrollBars, L"arrow pressed", 120, 17, &ScrollBar<true, true, SB::PartLineUp, true>}),
    CellRegistrar({kScrollBars, L"thumb hot", 120, 17, &ScrollBar<true, true, SB::PartThumb, false>}),
    CellRegistrar({kScrollBars, L"thumb pressed", 120, 17, &ScrollBar<true, true, SB::PartThumb, true>}),
    CellRegistrar({kScrollBars, L"page pressed", 120, 17, &ScrollBar<true, true, SB::PartPageDown, true>}),
    CellRegistrar({kScrollBars, L"disabled", 120, 17, &ScrollBar<true, false, SB::PartNone, false>}),
    CellRegistrar({kScrollBars, L"vertical", 17, 96, &ScrollBar<false, true, SB::PartNone, false>}),
    CellRegistrar({kScrollBars, L"vertical, thumb hot", 17, 96, &ScrollBar<false, true, SB::PartThumb, false>}),
    CellRegistrar({kScrollBars, L"vertical, disabled", 17, 96, &ScrollBar<false, false, SB::PartNone, false>}),
};

}  // namespace
}  // namespace gallery
