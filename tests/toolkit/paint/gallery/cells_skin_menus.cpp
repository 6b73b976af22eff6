// Cells of ribbon-style popup menus, whose items, backgrounds and resize strips the skins draw
// from their pictures: a normal menu with every kind of item and a resize strip, a file menu's
// background, and the strip of a menu resized only vertically. Other themes draw them their own
// way.
#include "gallery_cells.h"
#include "menu_test_sources.h"
#include "toolkit/paint/paint_manager.h"

namespace gallery {
namespace {

using Request = CExtPaintManager::MenuItemPaintRequest;
constexpr wchar_t kSheet[] = L"Ribbon-style menus";
// The strip height sizes the cells that show a strip alone and reserves room in the menu cells;
// inside a menu the theme's measured height is used.
constexpr int kGutter = 24, kRowH = 22, kStripH = 12;
// Separate bits of the menu's track flags, so they can be combined in one template argument, as in
// kResizable | kVerticalOnly.
constexpr DWORD kRibbonTrack = 0x100000, kFileMenu = 0x200000, kResizable = 0x4000000, kVerticalOnly = 0x8000000;

// A null setup leaves the item plain and enabled. There are no separators here, so all rows have
// the same height.
struct Row {
  LPCWSTR text;
  void (*setup)(Request& r);
};

void Hot(Request& r) { r.m_selected = true; }
void Disabled(Request& r) { r.m_enabled = false; }
void Checked(Request& r) { r.m_checked = true; }
void CheckedHot(Request& r) { r.m_checked = r.m_selected = true; }
void Indeterminate(Request& r) { r.m_checked = r.m_indeterminate = true; }
// Sets the style bit along with the selection, to be compared with the plain hot item.
void StyledHot(Request& r) { r.m_selected = r.m_itemStyleBit = true; }
void SubmenuHot(Request& r) { r.m_popup = r.m_selected = true; }
void SplitHot(Request& r) { r.m_popup = r.m_splitArrow = r.m_selected = true; }
void SplitOpen(Request& r) { r.m_popup = r.m_splitArrow = r.m_selected = r.m_submenuOpen = true; }
// Doubles the icon area to 48 for this row alone, making room for the second check column.
void ExtraCheck(Request& r) { r.m_extraCheckColumn = r.m_extraChecked = true; r.m_iconAreaWidth = 2 * kGutter; }

const Row kRows[] = {
    {L"Open", nullptr},          {L"Save", &Hot},           {L"Print", &Disabled},
    {L"Checked", &Checked},      {L"Checked, hot", &CheckedHot}, {L"Indeterminate", &Indeterminate},
    {L"Styled, hot", &StyledHot}, {L"Sub-menu, hot", &SubmenuHot}, {L"Split, hot", &SplitHot},
    {L"Split, open", &SplitOpen}, {L"Check column", &ExtraCheck},
};
// Counted from the table, so adding a row also makes the menu cells taller.
constexpr int kRowCount = sizeof(kRows) / sizeof(kRows[0]);

// Draws the background first and the items over it. The flags reach the theme through the menu
// object, and they also decide here whether a strip is drawn.
template <DWORD Flags>
void RibbonMenu(CDC& dc, const RECT& rc) {
  CExtPaintManager* pm = g_PaintManagerHolder.CurrentManager();
  CExtPopupMenuWnd menu;
  menu.ribbon = true;
  // The ribbon bit is added in every cell that sets track flags, so callers pass just what is
  // special to theirs.
  menu.trackFlags = kRibbonTrack | Flags;
  menu.lastIconAreaWidth = kGutter;
  pm->DrawPopupBackground(dc, rc, &menu, 0);
  RECT borders{};
  pm->MeasurePopupMenuBorders(&borders, &menu, 0);
  // The theme's borders are taken off all four sides; rows run down from the top of what is left
  // and the strip sits at its bottom.
  const RECT inner{rc.left + borders.left, rc.top + borders.top, rc.right - borders.right, rc.bottom - borders.bottom};
  int y = inner.top;
  for (const Row& row : kRows) {
    const RECT cell{inner.left, y, inner.right, y + kRowH};
    const RECT item{cell.left + 1, cell.top, cell.right - 1, cell.bottom};
    Request r(&menu, item, cell, kGutter, row.text, L"", nullptr, false, false, false, false, false, true, false, false,
              false, 0, nullptr);
    // Has to come between construction and drawing, as it overrides values the constructor has
    // set.
    if (row.setup) row.setup(r);
    pm->DrawPopupItem(dc, r);
    y += kRowH;
  }
  // The strip's height is asked of the theme and measured up from the inner bottom edge. The rows
  // do not give way to it, so the cell must be tall enough for both.
  if (Flags & kResizable) {
    int height = 0, grip = 0;
    pm->MeasureMenuResizeStrip(&height, &grip, &menu, 0);
    pm->DrawMenuResizeStrip(dc, RECT{inner.left, inner.bottom - height, inner.right, inner.bottom}, &menu, 0);
  }
}

void FileMenuBackground(CDC& dc, const RECT& rc) {
  CExtPopupMenuWnd menu;
  menu.ribbon = true;
  menu.trackFlags = kRibbonTrack | kFileMenu;
  g_PaintManagerHolder->DrawPopupBackground(dc, rc, &menu, 0);
}

// Here the strip fills the whole cell, without asking the theme for its height.
template <DWORD Flags>
void Strip(CDC& dc, const RECT& rc) {
  CExtPopupMenuWnd menu;
  menu.ribbon = true;
  menu.trackFlags = kRibbonTrack | Flags;
  g_PaintManagerHolder->DrawMenuResizeStrip(dc, rc, &menu, 0);
}

void Header(CDC& dc, const RECT& rc) {
  CExtPaintManager::HeaderBackgroundPaintRequest r;
  // This request carries the device context itself, as a pointer, so it must not be kept beyond
  // this call.
  r.m_dc = &dc;
  r.m_rc = rc;
  g_PaintManagerHolder->DrawFaceRect(r);
}

// Eleven rows of 22 make 242; with 12 for the strip and 40 to spare for borders the cell is 294
// high. The menu without a strip has the same height and shows more empty background.
const int kMenuH = kRowCount * kRowH + kStripH + 40;

const CellRegistrar kCells[] = {
    CellRegistrar({kSheet, L"menu", 200, kMenuH, &RibbonMenu<0>}),
    CellRegistrar({kSheet, L"menu, resizable", 200, kMenuH, &RibbonMenu<kResizable>}),
    CellRegistrar({kSheet, L"file menu background", 120, 90, &FileMenuBackground}),
    CellRegistrar({kSheet, L"resize strip", 120, kStripH, &Strip<kResizable>}),
    CellRegistrar({kSheet, L"resize strip, vertical only", 120, kStripH, &Strip<kResizable | kVerticalOnly>}),
    CellRegistrar({kSheet, L"header background", 120, 24, &Header}),
};

}  // namespace
}  // namespace gallery
