// The colour menu as an object and as a picture: its stock colours, the grid and buttons
// measured from the menu's borders by the layout rules, the hit test with its gaps, keyboard
// navigation through full and short rows, the notification guard, and the painted grid (each
// cell in its colour inside a frame of the theme's colour 21), captured, with the caption and
// resize strip it shares with every menu.
#include <gtest/gtest.h>

#include <vector>

#include "canvas.h"
#include "popup_color_menu_support.h"
#include "popup_menu_support.h"
#include "popup_input_support.h"
#include "string_resources_support.h"
#include "tool_bar_support.h"
#include "toolkit/bars/popup_color_menu_wnd.h"
#include "toolkit/bars/popup_color_menu_wnd_probe.h"
#include "toolkit/bars/popup_menu_wnd_probe.h"
#include "toolkit/paint/pm_holder.h"

// Builds colour menus, mostly without a window, changes a setting or an entry list, calls one
// method and compares its answer with the stock table below or with sizes worked out from the
// theme's own metrics. Because those metrics are read from the running theme, the geometry checks
// fix the layout rule rather than pixel counts for one theme or screen scale. CalcMenuSize is
// called before the button rectangles are read, since measuring the menu places them. The two
// paint tests track a real menu, empty the static lists of a spy theme, paint into an off-screen
// canvas and then read both the pixels and the lists.
popup_test::TestApp g_colorMenuTestApp;

namespace {

using Menu = CExtPopupColorMenuWnd;
using MenuProbe = CExtPopupColorMenuWndProbe;

int Width(const RECT& rc) { return rc.right - rc.left; }
int Height(const RECT& rc) { return rc.bottom - rc.top; }

// Keeps only the first `count` stock colours.
void KeepFirst(Menu& menu, int count) {
  // The entries are copied by value before the table is emptied, so the copies do not depend on
  // the pointers from EntryAt staying good after RemoveAllEntries.
  std::vector<Menu::COLORREF_TABLE_ENTRY> kept;
  // The count must not exceed EntryCount: EntryAt answers null past the end and is dereferenced
  // here without a check. A count of 0 is fine and leaves the menu empty.
  for (int i = 0; i < count; ++i) kept.push_back(*menu.EntryAt(i));
  menu.RemoveAllEntries();
  for (const auto& entry : kept) menu.AddEntry(new Menu::COLORREF_TABLE_ENTRY(entry));
}

// The stock palette as COLORREF values (0x00BBGGRR), row by row.
struct StockColour {
  UINT nameId;
  // The low byte is red, so Brown, 0x002AA5, is RGB(165, 42, 0), and Blue is 0xFF0000.
  COLORREF color;
  const wchar_t* name;
};
// The position in this array is the entry's index in the menu, eight to a row. The string ids do
// not give the position: they run as 30302 plus the index except at 15 and 23, where 30325 and
// 30317 have changed places. Names are compared exactly, including the trailing space of "Pale
// green ".
const StockColour kStock[40] = {
    {30302, 0x000000u, L"Black"},
    {30303, 0x002AA5u, L"Brown"},
    {30304, 0x404000u, L"Dark Olive Green"},
    {30305, 0x005500u, L"Dark Green"},
    {30306, 0x5E0000u, L"Dark Teal"},
    {30307, 0x8B0000u, L"Dark blue"},
    {30308, 0x82004Bu, L"Indigo"},
    {30309, 0x282828u, L"Dark grey"},
    {30310, 0x00008Bu, L"Dark red"},
    {30311, 0x2068FFu, L"Orange"},
    {30312, 0x008B8Bu, L"Dark yellow"},
    {30313, 0x009300u, L"Green"},
    {30314, 0x8E8E38u, L"Teal"},
    {30315, 0xFF0000u, L"Blue"},
    {30316, 0xC07B7Bu, L"Blue-grey"},
    {30325, 0x666666u, L"Grey - 50"},
    {30318, 0x0000FFu, L"Red"},
    {30319, 0x5BADFFu, L"Light orange"},
    {30320, 0x32CD32u, L"Lime"},
    {30321, 0x71B33Cu, L"Sea green"},
    {30322, 0xD4FF7Fu, L"Aqua"},
    {30323, 0xC09E7Du, L"Light blue"},
    {30324, 0x800080u, L"Violet"},
    {30317, 0x7F7F7Fu, L"Grey - 40"},
    {30326, 0xCBC0FFu, L"Pink"},
    {30327, 0x00D7FFu, L"Gold"},
    {30328, 0x00FFFFu, L"Yellow"},
    {30329, 0x00FF00u, L"Bright green"},
    {30330, 0xD0E040u, L"Turquoise"},
    {30331, 0xFFFFC0u, L"Skyblue"},
    {30332, 0x480048u, L"Plum"},
    {30333, 0xC0C0C0u, L"Light grey"},
    {30334, 0xE1E4FFu, L"Rose"},
    {30335, 0x8CB4D2u, L"Tan"},
    {30336, 0xE0FFFFu, L"Light yellow"},
    {30337, 0x98FB98u, L"Pale green "},
    {30338, 0xEEEEAFu, L"Pale turquoise"},
    {30339, 0x8B8368u, L"Pale blue"},
    {30340, 0xFAE6E6u, L"Lavender"},
    {30341, 0xFFFFFFu, L"White"},
};

// The size is asserted before the loop, which reads both tables up to index 39. Name id, colour
// and name are checked separately, so a record with the right colour under the wrong string still
// fails.
TEST(ColorMenuTable, EveryMenuStartsWithTheFortyStockColoursInGridOrder) {
  Menu menu;
  ASSERT_EQ(menu.EntryCount(), 40);
  EXPECT_EQ(menu.GetColumns(), 8);
  for (int i = 0; i < 40; ++i) {
    SCOPED_TRACE(kStock[i].name);
    ASSERT_NE(menu.EntryAt(i), nullptr);
    EXPECT_EQ(MenuProbe::NameId(*menu.EntryAt(i)), kStock[i].nameId);
    EXPECT_EQ(menu.EntryColor(i), kStock[i].color);
    EXPECT_EQ(menu.ColorName(i), kStock[i].name);
  }
  // Indexes outside the table get a neutral answer instead of a failure: null, 0 or an empty name.
  // The 0 from EntryColor is also the value of Black, so a caller cannot tell a bad index from
  // entry 0 by the colour alone.
  EXPECT_EQ(menu.EntryAt(40), nullptr);
  EXPECT_EQ(menu.EntryColor(-1), 0u);
  EXPECT_EQ(menu.ColorName(40), L"");
  // Blue is row 1, column 5, hence 1 * 8 + 5 = 13. A colour that is not in the table gives -1.
  EXPECT_EQ(menu.IndexOfColor(RGB(0, 0, 255)), 13);
  EXPECT_EQ(menu.IndexOfColor(RGB(1, 2, 3)), -1);
  EXPECT_EQ(menu.m_sBtnTextColorDefault, L"Default Color");
  EXPECT_EQ(menu.m_sBtnTextColorCustom, L"Custom Color ...");
  // The unused table: sixteen of the same records, in its own order.
  const int order16[16] = {0, 15, 8, 10, 11, 6, 5, 4, 39, 31, 16, 26, 27, 29, 13, 32};
  // The numbers in order16 are indexes into kStock: k = 1 gives 15, which is "Grey - 50" with id
  // 30325.
  for (int k = 0; k < 16; ++k) {
    const auto& entry = MenuProbe::Colors16(k);
    const StockColour& same = kStock[order16[k]];
    SCOPED_TRACE(same.name);
    EXPECT_EQ(MenuProbe::NameId(entry), same.nameId);
    EXPECT_EQ(entry.m_clr, same.color);
    EXPECT_EQ(MenuProbe::Name(entry), same.name);
  }
}

// A caller's null entry is not kept: the colour lookup that opening the menu runs reads every
// entry it holds.
TEST(ColorMenuTable, ANullEntryIsNotAdded) {
  Menu menu;
  menu.AddEntry(nullptr);
  EXPECT_EQ(menu.EntryCount(), 40);
  // A colour that is absent cannot end the search early, so a null entry kept anywhere in the
  // table would be reached here. White then shows that the last real entry is still at 39.
  EXPECT_EQ(menu.IndexOfColor(RGB(1, 2, 3)), -1);
  EXPECT_EQ(menu.IndexOfColor(RGB(255, 255, 255)), 39);
}

// The buttons' captions are strings 30011 and 30010 as they load, an empty one included; the
// built-in texts stand in only for missing strings.
TEST(ColorMenuTable, ButtonCaptionsAreTheirStringsOrTheBuiltInTextsWhenMissing) {
  struct Case {
    const char* what;
    // An empty optional means the string does not exist, while an optional holding an empty text
    // means it loads as empty. The two must stay apart, because the built-in caption replaces just
    // the first.
    std::optional<std::wstring> defaultText, customText;
    const wchar_t* defaultCaption;
    const wchar_t* customCaption;
  } const cases[] = {
      {"missing", std::nullopt, std::nullopt, L"Default Color", L"Custom Color ..."},
      {"loaded", L"Automatic", L"More colours", L"Automatic", L"More colours"},
      {"loaded empty", L"", L"", L"", L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The strings have to be in place before the menu is constructed, since its captions are
    // already filled in when the constructor returns.
    string_test::ScopedStrings strings({{30011, c.defaultText}, {30010, c.customText}});
    Menu menu;
    EXPECT_EQ(std::wstring(menu.m_sBtnTextColorDefault.GetString()), std::wstring(c.defaultCaption));
    EXPECT_EQ(std::wstring(menu.m_sBtnTextColorCustom.GetString()), std::wstring(c.customCaption));
  }
}

TEST(ColorMenuGrid, GridSizeFollowsTheColumnsAndASingleRowHasItsEntries) {
  Menu menu;
  EXPECT_EQ(menu.GridSize().cx, 8);
  EXPECT_EQ(menu.GridSize().cy, 5);
  // Nine entries fill one row of eight and start another, so the row count is rounded up to 2.
  // With five entries the one row is not full, and the grid narrows to 5 columns instead of
  // keeping 8.
  KeepFirst(menu, 9);
  EXPECT_EQ(menu.GridSize().cx, 8);
  EXPECT_EQ(menu.GridSize().cy, 2);
  KeepFirst(menu, 5);
  EXPECT_EQ(menu.GridSize().cx, 5);
  EXPECT_EQ(menu.GridSize().cy, 1);
  EXPECT_EQ(menu.CellPosition(4).x, 4);
  menu.SetColumns(2);
  // With two columns, index 3 is at column 3 % 2 = 1 and row 3 / 2 = 1.
  EXPECT_EQ(menu.CellPosition(3).x, 1);
  EXPECT_EQ(menu.CellPosition(3).y, 1);
}

// The rows are the entries divided by the columns: a column count below 1, set or answered by a
// derived menu, is taken as one column.
TEST(ColorMenuGrid, FewerThanOneColumnIsOneColumn) {
  struct NoColumns : Menu {
    // Overriding the getter goes round whatever SetColumns does to its argument, so the grid
    // methods must also correct the answer where they use it, or they would divide by 0.
    int GetColumns() const override { return 0; }
  };
  Menu set;
  NoColumns answered;
  for (int columns : {0, -3}) {
    set.SetColumns(columns);
    EXPECT_EQ(set.GetColumns(), 1) << columns;
  }
  for (const Menu* menu : {static_cast<const Menu*>(&set), static_cast<const Menu*>(&answered)}) {
    EXPECT_EQ(menu->GridSize().cx, 1);
    EXPECT_EQ(menu->GridSize().cy, 40);
    EXPECT_EQ(menu->CellPosition(3).x, 0);
    EXPECT_EQ(menu->CellPosition(3).y, 3);
    EXPECT_EQ(menu->NavigateIndex(3, VK_DOWN), 4);
    // With one column the last entry is the bottom of column 0, so moving down wraps to entry 0.
    EXPECT_EQ(menu->NavigateIndex(39, VK_DOWN), 0);
  }
}

// In the full grid, down from 39 (row 4, column 7) wraps to 7, and left from 0 wraps to 7 in the
// same row. With 10 entries the second row holds just 8 and 9, so those two wrap to each other.
// Down from 1 goes to 9, but down from 5 stays at 5 because no other row has a sixth cell.
TEST(ColorMenuGrid, NavigationWrapsWithinRowsAndBetweenThem) {
  struct Case {
    int count;
    // This may lie outside the table: -1 and 40 both lead to entry 0 when there are entries. An
    // empty menu gives -1 whatever the index, and a key that is not an arrow, such as Tab, leaves
    // a valid index as it was.
    int current;
    UINT key;
    int expected;
  } const cases[] = {
      {40, 39, VK_DOWN, 7},  {40, 7, VK_RIGHT, 0}, {40, 3, VK_UP, 35},   {40, 0, VK_LEFT, 7},
      {40, 12, VK_UP, 4},    {40, 12, VK_DOWN, 20}, {40, -1, VK_RIGHT, 0}, {40, 40, VK_DOWN, 0},
      {40, 12, VK_TAB, 12},  {10, 5, VK_DOWN, 5},  {10, 8, VK_LEFT, 9},   {10, 9, VK_RIGHT, 8},
      {10, 1, VK_DOWN, 9},   {10, 5, VK_UP, 5},    {10, 1, VK_UP, 9},     {1, 0, VK_DOWN, 0},
      {1, 0, VK_RIGHT, 0},   {1, 0, VK_UP, 0},     {5, 4, VK_RIGHT, 0},   {5, 0, VK_LEFT, 4},
      {0, 3, VK_DOWN, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " entries, " << c.current << " key " << c.key);
    Menu menu;
    KeepFirst(menu, c.count);
    EXPECT_EQ(menu.NavigateIndex(c.current, c.key), c.expected);
  }
}

// Borders, shadow and separator of the current theme, for the layout rules.
struct Metrics {
  RECT B{};
  int S = 0, separator = 0, button = 0, strip = 0;
  // The values are taken once, from the menu and theme as they are now. Build this after the
  // menu's flags and caption are set and after any change of theme, or the expected sizes describe
  // another state.
  explicit Metrics(Menu& menu) {
    menu.GetBorderInsets(&B);
    S = menu.ShadowSize();
    CExtPaintManager* pm = g_PaintManagerHolder.CurrentManager();
    separator = pm->GetMenuSeparatorHeight();
    button = pm->ScaleByDpi(22, 1);
    strip = pm->GetEightPixelMetric();
  }
};

TEST(ColorMenuGeometry, MenuSizeGrowsByEachButton) {
  struct Case {
    bool withDefault, withCustom;
  } const cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.withDefault << c.withCustom);
    Menu menu;
    menu.SetShowDefaultButton(c.withDefault);
    menu.SetShowCustomButton(c.withCustom);
    const Metrics m(menu);
    SIZE size{};
    menu.CalcMenuSize(&size);
    // A cell takes 20 pixels each way: 16 for its rectangle and 2 on either side. Five rows
    // therefore give 100, to which the borders and the shadow are added once.
    int height = 20 * 5 + m.B.top + m.B.bottom + m.S;
    // The 6 is a margin of 3 above the button and 3 below it. The custom button's block takes 7,
    // so with both buttons the menu grows by two separators, two button heights and 13 pixels.
    if (c.withDefault) height += m.separator + 6 + m.button;
    if (c.withCustom) height += m.separator + 7 + m.button;
    EXPECT_EQ(size.cx, 20 * 8 + m.B.left + m.B.right + m.S);
    EXPECT_EQ(size.cy, height);
  }
  Menu five;
  KeepFirst(five, 5);
  five.SetShowDefaultButton(false);
  five.SetShowCustomButton(false);
  const Metrics m(five);
  SIZE size{};
  five.CalcMenuSize(&size);
  EXPECT_EQ(size.cx, 20 * 5 + m.B.left + m.B.right + m.S);
  EXPECT_EQ(size.cy, 20 + m.B.top + m.B.bottom + m.S);
}

TEST(ColorMenuGeometry, CellsAndButtonsMoveDownByTheTearOffStrip) {
  Menu menu;
  menu.SetTrackFlags(CExtPopupMenuWnd::kTrackTearOff);
  const Metrics m(menu);
  SIZE size{};
  menu.CalcMenuSize(&size);
  // This is the height of the default button's block, which pushes the grid down. The tear-off
  // strip is added separately, because it moves the default button as well as the cells.
  const int shift = m.separator + m.button + 6;
  const RECT first = menu.CellRect(0);
  EXPECT_EQ(first.left, m.B.left + 2);
  EXPECT_EQ(first.top, m.B.top + 2 + shift + m.strip);
  EXPECT_EQ(Width(first), 16);
  EXPECT_EQ(Height(first), 16);
  // Entry 9 is row 1, column 1, so it is offset from the first cell by 20 in both directions.
  const RECT tenth = menu.CellRect(9);
  EXPECT_EQ(tenth.left, m.B.left + 2 + 20);
  EXPECT_EQ(tenth.top, m.B.top + 2 + 20 + shift + m.strip);
  const RECT def = MenuProbe::DefaultButton(menu);
  EXPECT_EQ(def.left, m.B.left + 3);
  EXPECT_EQ(def.top, m.B.top + 3 + m.strip);
  EXPECT_EQ(def.right, size.cx - m.B.right - m.S - 3);
  EXPECT_EQ(Height(def), m.button);
  const RECT cust = MenuProbe::CustomButton(menu);
  // The top border inset enters twice, once above the default button and once more in the gap
  // between the grid and this button.
  EXPECT_EQ(cust.top, m.B.top + 3 + shift + 20 * 5 + m.B.top + 2 + m.strip);
  EXPECT_EQ(Height(cust), m.button);

  // The points cover a cell, the gaps beside and below a cell, both buttons and the border. Cells
  // are 16 wide at a pitch of 20, so 4 pixels between neighbours belong to neither; right and
  // bottom are exclusive, which puts right + 1 inside that gap.
  struct Probe {
    POINT at;
    int expected;
  } const probes[] = {
      {{(tenth.left + tenth.right) / 2, (tenth.top + tenth.bottom) / 2}, 9},
      {{first.right + 1, first.top + 8}, -1},  // the gap between two cells
      {{first.left + 8, first.bottom + 1}, -1},
      {{(def.left + def.right) / 2, (def.top + def.bottom) / 2}, Menu::kHitDefaultButton},
      {{(cust.left + cust.right) / 2, (cust.top + cust.bottom) / 2}, Menu::kHitCustomButton},
      {{1, 1}, -1},
  };
  for (const auto& p : probes) {
    SCOPED_TRACE(testing::Message() << p.at.x << "," << p.at.y);
    EXPECT_EQ(menu.HitTestColor(p.at), p.expected);
  }
  // The point lies inside cell 9, yet the general menu hit test finds nothing there. Code that
  // needs the colour under the pointer has to call HitTestColor.
  EXPECT_EQ(menu.HitTest(POINT{tenth.left + 2, tenth.top + 2}, nullptr, nullptr), -1) << "no item is ever hit";
}

// Each button spans the width the menu had when it was measured: a custom caption wider than the
// grid widens the menu and its own button, not the default button above it.
TEST(ColorMenuGeometry, AWideCustomCaptionWidensOnlyItsOwnButton) {
  Menu menu;
  menu.m_sBtnTextColorCustom = L"A custom colour caption far wider than the grid of colours";
  const Metrics m(menu);
  SIZE size{};
  menu.CalcMenuSize(&size);
  const int grid = 20 * 8 + m.B.left + m.B.right + m.S;
  // Without this the checks below could not tell the two widths apart: if the caption fitted the
  // grid, both buttons would end at the same right edge.
  ASSERT_GT(size.cx, grid);
  EXPECT_EQ(MenuProbe::DefaultButton(menu).right, grid - m.B.right - m.S - 3);
  EXPECT_EQ(MenuProbe::CustomButton(menu).right, size.cx - m.B.right - m.S - 3);
  EXPECT_EQ(MenuProbe::CustomButton(menu).left, MenuProbe::DefaultButton(menu).left);
}

TEST(ColorMenuGeometry, ACaptionOrAResizeStripLeavesRoomForTheBordersBelowTheCustomButton) {
  struct Case {
    const wchar_t* caption;
    UINT flags;
  } const cases[] = {{L"", 0}, {L"Colours", 0}, {L"", CExtPopupMenuWnd::kTrackResizable},
                     {L"Colours", CExtPopupMenuWnd::kTrackResizable | CExtPopupMenuWnd::kTrackTearOff}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.caption << " " << c.flags);
    Menu menu;
    menu.SetTrackFlags(c.flags);
    menu.SetCaptionText(c.caption);
    const Metrics m(menu);
    SIZE size{};
    menu.CalcMenuSize(&size);
    const int strip = (c.flags & CExtPopupMenuWnd::kTrackTearOff) ? m.strip : 0;
    // The button positions include the tear-off strip, so it is added to the measured height
    // before the two are compared. A caption is part of the top border inset, which makes that
    // inset much larger; a gap below the grid that used it in full could push the button over the
    // bottom border.
    EXPECT_LE(MenuProbe::CustomButton(menu).bottom, size.cy + strip - m.S - m.B.bottom);
    EXPECT_GE(MenuProbe::DefaultButton(menu).top, m.B.top + strip);
    EXPECT_GT(MenuProbe::CustomButton(menu).top, menu.CellRect(39).bottom);
  }
}

TEST(ColorMenuNotify, TheGuardIsClearedOnEveryPathAndTheResultIsWrittenOnlyWhenFinal) {
  color_test::Receiver receiver;
  ASSERT_TRUE(receiver.Create());
  Menu menu;  // no window: as after the menu's window went during a notification
  COLORREF result = MenuProbe::kNoColor;
  MenuProbe::NotifyWindow(menu) = receiver.m_hWnd;
  menu.m_lParamCookie = 55;
  MenuProbe::ResultPointer(menu) = &result;
  // NotifyColor reports whatever the hot index points at, so setting the index stands in for
  // moving the pointer.
  MenuProbe::HotIndex(menu) = Menu::kHitCustomButton;
  menu.NotifyColor(true);
  // The second, identical call is the check of the guard: if the first had left it set, this one
  // would send nothing and the count of four notes below would fall short.
  menu.NotifyColor(true);
  EXPECT_EQ(result, MenuProbe::kResultCustom);
  MenuProbe::HotIndex(menu) = 13;
  result = MenuProbe::kNoColor;
  // Entry 13 is Blue, so this preview sends RGB(0, 0, 255) as a change but leaves the caller's
  // result at kNoColor.
  menu.NotifyColor(false);
  EXPECT_EQ(result, MenuProbe::kNoColor) << "a preview is no choice";
  menu.m_clrDefault = RGB(9, 8, 7);
  MenuProbe::HotIndex(menu) = Menu::kHitDefaultButton;
  menu.NotifyColor(true);
  EXPECT_EQ(result, RGB(9, 8, 7));
  // The notes arrive through the message queue, so the list may be read after pumping but not
  // straight after the calls.
  gui::Pump(50);
  ASSERT_EQ(receiver.notes.size(), 4u);
  EXPECT_EQ(receiver.notes[0].message, Menu::g_nMsgNotifyCustColor);
  EXPECT_EQ(receiver.notes[1].message, Menu::g_nMsgNotifyCustColor) << "the guard was cleared";
  EXPECT_EQ(receiver.notes[1].wParam, 0u);
  EXPECT_EQ(receiver.notes[2].message, Menu::g_nMsgNotifyColorChanged);
  EXPECT_EQ(receiver.notes[2].wParam, RGB(0, 0, 255));
  EXPECT_EQ(receiver.notes[3].message, Menu::g_nMsgNotifyColorChangedFinally);
  EXPECT_EQ(receiver.notes[3].wParam, RGB(9, 8, 7));
  for (const auto& note : receiver.notes) EXPECT_EQ(note.lParam, 55);
  receiver.DestroyWindow();
}

// ---- The picture ----

class ColorMenuPaintTest : public input_test::InputTest {};

TEST_F(ColorMenuPaintTest, EachCellShowsItsColourInAFrameOfColour21WithButtonsAndDividersInPlace) {
  g_PaintManagerHolder.ReplaceManager(new tbtest::SpyManager);
  auto* menu = new Menu;
  menu->PrepareTopLevel(Owner());
  // Blue is entry 13, which is why the hot and marked indexes are both expected to be 13 at the
  // end.
  menu->m_clrInitial = RGB(0, 0, 255);
  ASSERT_TRUE(Track(menu, CExtPopupMenuWnd::kTrackTearOff));
  RECT window{};
  menu->GetWindowRect(&window);
  // The canvas starts in a colour that is not in the stock table, so a cell that was never painted
  // cannot pass for a painted one.
  ctltest::Canvas canvas(Width(window), Height(window), RGB(58, 110, 165));
  // Cleared after tracking and just before the paint, so that faces drawn while the menu was being
  // shown do not add to the exact counts below.
  tbtest::SpyManager::Clear();
  menu->DoPaint(*canvas.dc(), true);
  canvas.Save(L"popup_color_menu");

  CExtPaintManager* pm = g_PaintManagerHolder.CurrentManager();
  const COLORREF frame = pm->LookupColor(21, menu, 0);
  for (int i = 0; i < menu->EntryCount(); ++i) {
    SCOPED_TRACE(i);
    // Taking 2 off each side of the 16 pixel cell leaves a 12 pixel swatch. Its outermost pixel is
    // the frame and the fill begins one pixel further in; right and bottom are exclusive, so the
    // last frame pixel is at right - 1 and bottom - 1.
    RECT swatch = menu->CellRect(i);
    ::InflateRect(&swatch, -2, -2);
    EXPECT_EQ(canvas.At((swatch.left + swatch.right) / 2, (swatch.top + swatch.bottom) / 2), kStock[i].color)
        << ctltest::ColorText(canvas.At((swatch.left + swatch.right) / 2, (swatch.top + swatch.bottom) / 2));
    EXPECT_EQ(canvas.At(swatch.left, swatch.top), frame);
    EXPECT_EQ(canvas.At(swatch.right - 1, swatch.bottom - 1), frame);
    EXPECT_EQ(canvas.At(swatch.left + 1, swatch.top + 1), kStock[i].color);
  }
  // A button face for each of the two buttons and each cell; the dividers between them.
  const auto& faces = tbtest::SpyManager::Faces();
  auto drawn = [&](const RECT& rc) {
    for (const RECT& face : faces)
      if (::EqualRect(&face, &rc)) return true;
    return false;
  };
  EXPECT_TRUE(drawn(MenuProbe::DefaultButton(*menu)));
  EXPECT_TRUE(drawn(MenuProbe::CustomButton(*menu)));
  EXPECT_TRUE(drawn(menu->CellRect(0)));
  // Forty cells and two buttons; a face drawn twice would also break this count.
  EXPECT_EQ(faces.size(), 42u);
  const int separator = pm->GetMenuSeparatorHeight();
  const auto& dividers = tbtest::SpyManager::Dividers();
  ASSERT_EQ(dividers.size(), 2u);
  EXPECT_EQ(dividers[0].rect.top, MenuProbe::DefaultButton(*menu).bottom + 3 + separator / 2);
  EXPECT_EQ(Height(dividers[0].rect), 1);
  // The halving must stay apart from the subtraction because it rounds down. With a separator of 7
  // the line lies 2 + 7 - 3 = 6 pixels above the button, whereas subtracting 2 + 7 / 2 would give
  // 5.
  EXPECT_EQ(dividers[1].rect.top, MenuProbe::CustomButton(*menu).top - 2 - separator + separator / 2);
  EXPECT_LT(dividers[0].rect.top, menu->CellRect(0).top);
  EXPECT_GT(dividers[1].rect.top, menu->CellRect(39).bottom);
  // The grid lies below the tear-off strip.
  EXPECT_GE(MenuProbe::DefaultButton(*menu).top, PopupMenuWndProbe::TearOffStripRect(*menu).bottom);
  EXPECT_EQ(MenuProbe::HotIndex(*menu), 13);
  EXPECT_EQ(MenuProbe::MarkedIndex(*menu), 13);
}

// The spy theme that also notes the menu captions and resize strips it draws, and counts the
// calls of its hook around a menu's background.
class EdgeSpy : public tbtest::SpyManager {
 public:
  void DrawPopupBackgroundExtra(CDC&, const RECT&, CObject*, LPARAM) override { ++BackgroundHooks(); }
  int DrawMenuCaptionText(CDC& dc, const RECT& rc, LPCWSTR text, CObject* menu, LPARAM value) override {
    Captions().push_back(rc);
    return tbtest::SpyManager::DrawMenuCaptionText(dc, rc, text, menu, value);
  }
  void DrawMenuResizeStrip(CDC& dc, const RECT& rc, CObject* menu, LPARAM value) override {
    Strips().push_back(rc);
    tbtest::SpyManager::DrawMenuResizeStrip(dc, rc, menu, value);
  }
  // The lists and the counter are static so that a test can reach them without holding the theme
  // object. They outlive a single menu, so they must be emptied before each paint that is to be
  // counted.
  static std::vector<RECT>& Captions() {
    static std::vector<RECT> list;
    return list;
  }
  static std::vector<RECT>& Strips() {
    static std::vector<RECT> list;
    return list;
  }
  static int& BackgroundHooks() {
    static int count = 0;
    return count;
  }
};

// An owner that counts the background requests of the menus it owns.
class BackgroundOwner : public CWnd {
 public:
  bool Create() {
    return CreateEx(0, AfxRegisterWndClass(0), L"Menu owner", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0) != FALSE;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // The request is counted and still passed on, so this window does not claim to have drawn the
    // background.
    if (message == CExtPopupMenuWnd::g_nMsgPopupDrawBackground) ++requests;
    return CWnd::WindowProc(message, wParam, lParam);
  }
  int requests = 0;
};

// A colour menu with a caption and a resize strip draws both where any menu does; unlike a
// menu of items it paints its background itself, without asking its owner or the theme's hook.
TEST_F(ColorMenuPaintTest, TheCaptionAndResizeStripAreDrawnAndTheOwnerIsNotAskedForTheBackground) {
  g_PaintManagerHolder.ReplaceManager(new EdgeSpy);
  struct Case {
    const char* name;
    bool colour;
    int requests;
    int hooks;  // before the background, and again into the off-screen surface
  } const cases[] = {{"colour menu", true, 0, 0}, {"menu of items", false, 1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CExtPopupMenuWnd* menu = c.colour ? new Menu : new CExtPopupMenuWnd;
    menu->PrepareTopLevel(Owner());
    if (!c.colour) Fill(menu, {L"&Alpha", L"&Beta"}, 0x201);
    menu->SetCaptionText(L"Colours");
    ASSERT_TRUE(Track(menu, CExtPopupMenuWnd::kTrackResizable));
    BackgroundOwner owner;
    ASSERT_TRUE(owner.Create());
    RECT window{};
    menu->GetWindowRect(&window);
    ctltest::Canvas canvas(Width(window), Height(window), RGB(58, 110, 165));
    EdgeSpy::Captions().clear();
    EdgeSpy::Strips().clear();
    EdgeSpy::BackgroundHooks() = 0;
    // The counting owner receives messages for the length of the paint alone. The fixture's window
    // is put back before the menu is dismissed, so closing notifications do not go to a window
    // that is about to be destroyed.
    menu->m_hWndCmdReceiver = owner.m_hWnd;
    menu->DoPaint(*canvas.dc(), true);
    menu->m_hWndCmdReceiver = Owner();
    EXPECT_EQ(owner.requests, c.requests);
    EXPECT_EQ(EdgeSpy::BackgroundHooks(), c.hooks);
    const RECT A = menu->m_rcMenuArea;
    RECT B{};
    menu->GetBorderInsets(&B);
    SIZE caption{};
    menu->MeasureCaption(&caption);
    ASSERT_GT(caption.cy, 0);
    ASSERT_EQ(EdgeSpy::Captions().size(), 1u);
    // The caption fills the lowest part of the top inset. With an inset of 30 and a caption 20
    // high, it runs from 10 to 30 below the top of the menu area.
    const RECT expected{A.left + B.left, A.top + B.top - caption.cy, A.right - B.right, A.top + B.top};
    EXPECT_TRUE(::EqualRect(&EdgeSpy::Captions()[0], &expected));
    ASSERT_EQ(EdgeSpy::Strips().size(), 1u);
    const RECT strip = EdgeSpy::Strips()[0];
    EXPECT_GT(Height(strip), 0);
    // The cast is valid just for the colour menu, whose strip must also clear the custom button.
    // The menu of items has no such button, so its strip is held against the top border instead.
    EXPECT_GE(strip.top, c.colour ? MenuProbe::CustomButton(*static_cast<Menu*>(menu)).bottom : A.top + B.top);
    EXPECT_LE(strip.bottom, A.bottom);
    // The menu is closed and the queue emptied before the owner goes and the next case tracks its
    // own menu.
    CExtPopupMenuWnd::DismissTrackedMenus();
    gui::Pump(50);
    owner.DestroyWindow();
  }
}

}  // namespace
