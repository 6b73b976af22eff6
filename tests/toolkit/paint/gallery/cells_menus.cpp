// A whole popup menu through the current theme: frame, background, caption, every kind of
// item, separators, the show-all button and the detach strip, left to right and right to left;
// and the show-all and detach pieces in their states.
#include "gallery_cells.h"
#include "menu_test_sources.h"
#include "toolkit/paint/paint_manager.h"

namespace gallery {
namespace {

using Request = CExtPaintManager::MenuItemPaintRequest;
constexpr wchar_t kMenus[] = L"popup menus";
// MenuHeight and Menu both take their heights from these constants, which keeps the registered
// cell as tall as what is drawn in it.
constexpr int kGutter = 24, kRowH = 22, kSepH = 7;

// A separator row uses none of the other fields. For an item, a null setup leaves the request as
// it was constructed, and a null accel means no shortcut text.
struct Row {
  LPCWSTR text, accel;
  void (*setup)(Request& r);
  bool separator;
};

// These functions change a request that is already constructed, and each sets just the fields that
// differ from a plain enabled item.
void Hot(Request& r) { r.m_selected = true; }
void Disabled(Request& r) { r.m_enabled = false; }
void Checked(Request& r) { r.m_checked = true; }
void CheckedHot(Request& r) { r.m_checked = r.m_selected = true; }
void Radio(Request& r) { r.m_radio = true; }
// The indeterminate state is set on top of the checked one, not in place of it.
void Indeterminate(Request& r) { r.m_checked = r.m_indeterminate = true; }
void Submenu(Request& r) { r.m_popup = true; }
void SubmenuOpen(Request& r) { r.m_popup = r.m_selected = r.m_submenuOpen = true; }
void GlyphArrow(Request& r) { r.m_popup = r.m_glyphArrow = true; }
void Split(Request& r) { r.m_popup = r.m_splitArrow = true; }
void SplitHotOpen(Request& r) { r.m_popup = r.m_splitArrow = r.m_selected = r.m_submenuOpen = true; }
void ExtraText(Request& r) { r.m_extraText = L"Second line"; }
// The second check column needs its own room, so this row widens its icon area to 2 * 24 = 48
// while the other rows keep 24.
void ExtraCheck(Request& r) { r.m_extraCheckColumn = r.m_extraChecked = true; r.m_iconAreaWidth = 2 * kGutter; }
// The three rarely used variants tell an item whether its neighbours are rarely used too. They are
// true only while their rows stay adjacent in kRows, in the order first, middle, last.
void RarelyFirst(Request& r) { r.m_rarelyUsed = r.m_nextRarelyUsed = true; }
void RarelyMiddle(Request& r) { r.m_rarelyUsed = r.m_prevRarelyUsed = r.m_nextRarelyUsed = true; }
void RarelyLast(Request& r) { r.m_rarelyUsed = r.m_prevRarelyUsed = true; }
void Field(Request& r) {
  // The field is placed from the item's own rectangle, which must therefore be set before this
  // runs. An item 200 wide and 22 high gets a field 200 - 60 - 30 = 110 wide and 22 - 8 = 14 high.
  r.m_inplaceRect = RECT{r.m_rect.left + 60, r.m_rect.top + 4, r.m_rect.right - 30, r.m_rect.bottom - 4};
  r.m_inplaceText = L"100%";
  r.m_popup = true;
}

const Row kRows[] = {
    {L"&Open", L"Ctrl+O", nullptr, false},
    {L"&Save", L"Ctrl+S", &Hot, false},
    {L"Print", nullptr, &Disabled, false},
    {nullptr, nullptr, nullptr, true},
    {L"Checked", nullptr, &Checked, false},
    {L"Checked, hot", nullptr, &CheckedHot, false},
    {L"Radio", nullptr, &Radio, false},
    {L"Indeterminate", nullptr, &Indeterminate, false},
    {L"Check column", nullptr, &ExtraCheck, false},
    {nullptr, nullptr, nullptr, true},
    {L"Sub-menu", nullptr, &Submenu, false},
    {L"Sub-menu, open", nullptr, &SubmenuOpen, false},
    {L"Glyph arrow", nullptr, &GlyphArrow, false},
    {L"Split", nullptr, &Split, false},
    {L"Split, open", nullptr, &SplitHotOpen, false},
    {L"Zoom", nullptr, &Field, false},
    {L"Described", nullptr, &ExtraText, false},
    {L"Rarely used", nullptr, &RarelyFirst, false},
    {L"Rarely used", nullptr, &RarelyMiddle, false},
    {L"Rarely used", nullptr, &RarelyLast, false},
};

constexpr int kCaptionH = 22, kDetachH = 8, kShowAllH = 16, kOpenerGap = 6;

// Must add up the same pieces that Menu draws. Now 17 single rows and one double row give 19 * 22
// = 418, two separators 14, and the caption, strip, button, opener gap and two borders of 2 pixels
// 56: 488 in all.
int MenuHeight() {
  int h = 0;
  for (const Row& row : kRows) h += row.separator ? kSepH : (row.setup == &ExtraText ? 2 * kRowH : kRowH);
  return h + kCaptionH + kDetachH + kShowAllH + kOpenerGap + 2 * 2;
}

template <bool Rtl>
void Menu(CDC& dc, const RECT& rc) {
  CExtPaintManager* pm = g_PaintManagerHolder.CurrentManager();
  CExtPopupMenuWnd menu;
  // Direction is a property of the menu object; the rectangles below are the same for both
  // directions.
  menu.rtl = Rtl;
  menu.lastIconAreaWidth = kGutter;
  // The menu drops from a button over the left of its top edge; the frame stays open there.
  const RECT window{rc.left, rc.top + kOpenerGap, rc.right, rc.bottom};
  // The opener reaches one pixel into the window so that the two overlap: with the cell at 0 the
  // window starts at 6 and the opener ends at 7.
  const RECT opener{rc.left, rc.top, rc.left + 60, window.top + 1};
  pm->DrawPopupFrame(dc, window, opener, 2, &menu, 0);
  pm->DrawPopupBackground(dc, window, &menu, 0);
  RECT borders{};
  // The borders come from the theme, so the contents start wherever its frame ends. MenuHeight
  // allows 2 pixels each for the top and the bottom one.
  pm->MeasurePopupMenuBorders(&borders, &menu, 0);
  RECT inner{window.left + borders.left, window.top + borders.top, window.right - borders.right,
             window.bottom - borders.bottom};
  // From here y is the top of the next piece, and each piece moves it down by its own height.
  int y = inner.top;
  pm->DrawMenuDetachStrip(dc, RECT{inner.left, y, inner.right, y + kDetachH}, false, false, &menu, 0);
  y += kDetachH;
  pm->DrawMenuCaptionText(dc, RECT{inner.left, y, inner.right, y + kCaptionH}, L"Caption", &menu, 0);
  y += kCaptionH;
  for (const Row& row : kRows) {
    if (row.separator) {
      pm->DrawPopupSeparator(dc, RECT{inner.left, y, inner.right, y + kSepH}, kGutter, false, false, &menu, 0);
      y += kSepH;
      continue;
    }
    // The row with extra text is recognised by its setup function, as in MenuHeight; a new
    // double-height row has to be added to both tests.
    const int h = row.setup == &ExtraText ? 2 * kRowH : kRowH;
    const RECT cell{inner.left, y, inner.right, y + h};
    // The item is one pixel narrower than its cell on the left and on the right, and just as high.
    const RECT item{cell.left + 1, cell.top, cell.right - 1, cell.bottom};
    Request r(&menu, item, cell, kGutter, row.text, row.accel, nullptr, false, false, false, false, false, true, false,
              false, false, 0, nullptr);
    // Runs after construction, so its values replace the constructor's, such as the icon area
    // width of the check column.
    if (row.setup) row.setup(r);
    pm->DrawPopupItem(dc, r);
    y += h;
  }
  // Placed at y rather than measured from the bottom, so it follows the last row directly.
  pm->DrawMenuShowAllButton(dc, RECT{inner.left, y, inner.right, y + kShowAllH}, false, false, &menu, 0);
}

// Inside this template and the next, Hot is the bool parameter and hides the setup function of the
// same name.
template <bool Hot>
void ShowAll(CDC& dc, const RECT& rc) {
  CExtPopupMenuWnd menu;
  menu.lastIconAreaWidth = kGutter;
  g_PaintManagerHolder->DrawMenuShowAllButton(dc, rc, Hot, false, &menu, 0);
}

template <bool Hot>
void Detach(CDC& dc, const RECT& rc) {
  g_PaintManagerHolder->DrawMenuDetachStrip(dc, rc, Hot, false, nullptr, 0);
}

// Has to stay above kCells: objects in one source file are initialised in order of definition, and
// the table reads this height.
const int kMenuH = MenuHeight();
const CellRegistrar kCells[] = {
    CellRegistrar({kMenus, L"menu", 220, kMenuH, &Menu<false>}),
    CellRegistrar({kMenus, L"menu, right to left", 220, kMenuH, &Menu<true>}),
    CellRegistrar({kMenus, L"show all", 120, 16, &ShowAll<false>}),
    CellRegistrar({kMenus, L"show all, hot", 120, 16, &ShowAll<true>}),
    CellRegistrar({kMenus, L"detach strip", 120, 8, &Detach<false>}),
    CellRegistrar({kMenus, L"detach strip, hot", 120, 8, &Detach<true>}),
};

}  // namespace
}  // namespace gallery
