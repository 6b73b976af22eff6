// Measuring and arranging popup-menu items with the Office 2003 theme's metrics: item sizes from
// their text, icon, boldness and kind; which items a collapsed menu shows (separators never
// first, last or doubled; sub-menus of rarely used commands hidden); the least width; the rows
// of the tool-bar-like form and their balancing.
#include <algorithm>
#include <string>
#include <vector>

#include "popup_menu_show_support.h"
#include "toolkit/bars/popup_menu_site.h"
#include "toolkit/bars/popup_menu_wnd_probe.h"

namespace {

using popup_show::ShowTest;
using MENUITEMDATA = CExtPopupMenuWnd::MENUITEMDATA;

CExtPaintManager* Pm() { return g_PaintManagerHolder.CurrentManager(); }

// The outside reference for a text's size: the system's own measuring with the theme's font.
SIZE TextSize(const wchar_t* text, bool bold) {
  HDC dc = ::GetDC(nullptr);
  HGDIOBJ old = ::SelectObject(dc, bold ? Pm()->m_FontBold.GetSafeHandle() : Pm()->m_FontNormal.GetSafeHandle());
  RECT rc{};
  ::DrawTextW(dc, text, -1, &rc, DT_CALCRECT | DT_SINGLELINE);
  ::SelectObject(dc, old);
  ::ReleaseDC(nullptr, dc);
  return SIZE{rc.right, rc.bottom};
}

// ---- One item ----

struct MeasureCase {
  const char* name;
  const wchar_t* text;
  const wchar_t* accel;
  BYTE displayFlags;
  BYTE kindFlags;
  bool icon;
  UINT id;
  bool customClick = false;
};

TEST_F(ShowTest, ItemSizesFollowTextIconBoldnessAndKind) {
  CExtPopupMenuWnd menu;
  ASSERT_TRUE(menu.PrepareTopLevel(Owner()));
  const MeasureCase cases[] = {
      {"plain with accelerator", L"&Alpha", L"Ctrl+A", 0, 0, false, 11},
      {"bold", L"&Alpha", L"", MENUITEMDATA::kDisplayBold, 0, false, 11},
      {"with icon", L"Beta", L"", 0, 0, true, 11},
      {"custom, on", L"Gamma", L"", 0, MENUITEMDATA::kKindCustomOn, false, 11, true},
      {"custom, off", L"Gamma", L"", 0, 0, false, 11, true},
      {"on bit without a custom callback", L"Gamma", L"", 0, MENUITEMDATA::kKindCustomOn, false, 11},
      {"tool button", L"Delta", L"F5", MENUITEMDATA::kDisplayToolButton, 0, false, 11},
      {"tool sub-menu", L"Epsilon", L"", MENUITEMDATA::kDisplayToolButton, 0, false, MENUITEMDATA::kSubmenuId},
      {"tool icon only", L"Zeta", L"", MENUITEMDATA::kDisplayToolButton, MENUITEMDATA::kKindNoText, true, 11},
  };
  for (const MeasureCase& c : cases) {
    SCOPED_TRACE(c.name);
    MENUITEMDATA item(&menu);
    item.m_nCmdId = c.id;
    item.m_kindFlags = static_cast<BYTE>(MENUITEMDATA::kKindStandalone | c.kindFlags);
    item.m_displayFlags = c.displayFlags;
    item.m_sText = c.text;
    item.m_sAccelText = c.accel;
    if (c.customClick) item.m_customClick = [](CExtPopupMenuWnd*, MENUITEMDATA*) {};
    if (c.icon) {
      ASSERT_TRUE(item.m_icon.CreateTransparentIcon(Pm(), RGB(0, 128, 0), 16, 16));
    }
    item.Measure(nullptr);
    const bool bold = (c.displayFlags & MENUITEMDATA::kDisplayBold) != 0;
    const bool tool = (c.displayFlags & MENUITEMDATA::kDisplayToolButton) != 0;
    const bool iconOnly = c.icon && (c.kindFlags & MENUITEMDATA::kKindNoText);
    std::wstring measured = std::wstring(c.text) + (tool ? L"" : c.accel);
    measured.erase(std::remove(measured.begin(), measured.end(), L'&'), measured.end());
    const SIZE text = iconOnly ? SIZE{} : TextSize(measured.c_str(), bold);
    int cx = iconOnly ? 0 : text.cx + 4, cy = iconOnly ? 0 : text.cy + 4;
    if (bold) cx += 5;
    if (c.icon) {
      if (tool) cx += 16 + 4;
      cy = std::max<int>(cy, 20);
    }
    cy = std::max<int>(cy, 22);
    if (tool) {
      if (!c.icon) cy -= 2;
      if (c.id == MENUITEMDATA::kSubmenuId) cx += 15;
      cx += 2;
      EXPECT_EQ(item.m_nIconAreaWidth, 0);
    } else {
      int column = std::max(c.icon ? 16 : 16, cy);
      if (c.customClick) column = column * 2 + 4;
      column += 2;
      EXPECT_EQ(item.m_nIconAreaWidth, column);
      cx += 26 + column + 16;
    }
    EXPECT_EQ(item.m_nWidth, cx);
    EXPECT_EQ(item.m_nHeight, cy);
  }
}

TEST_F(ShowTest, SeparatorsTakeTheThemesGapAndNoWidth) {
  CExtPopupMenuWnd menu;
  ASSERT_TRUE(menu.PrepareTopLevel(Owner()));
  MENUITEMDATA item(&menu);
  item.m_nCmdId = MENUITEMDATA::kSeparatorId;
  item.Measure(nullptr);
  EXPECT_EQ(item.m_nWidth, 0);
  EXPECT_EQ(item.m_nHeight, Pm()->GetMenuSeparatorHeight());
}

// ---- Which items a collapsed menu shows ----

// Letters: A to D basic commands, r a rarely used one, '-' a separator, '>' a sub-menu holding
// the next letter alone.
std::wstring Shown(CExtPopupMenuWnd& menu) {
  std::wstring out;
  for (int i = 0; i < menu.ItemCount(); ++i) {
    if (!menu.ItemRecordAt(i)->IsVisible()) continue;
    const MENUITEMDATA& item = *menu.ItemRecordAt(i);
    out += item.IsSeparator() ? L'-' : item.IsSubmenu() ? L'>' : static_cast<wchar_t>(item.m_sText[0]);
  }
  return out;
}

struct CollapseCase {
  const wchar_t* items;
  const wchar_t* shown;
  bool hidden;
};

class Collapse : public ShowTest {
 protected:
  void SetUp() override {
    ShowTest::SetUp();
    AddCommand(1, L"A");
    AddCommand(2, L"B");
    AddCommand(3, L"C");
    AddCommand(9, L"r", false);
  }
  // The letters of Shown, and '}' a standalone sub-menu holding the next letter alone.
  static void Build(CExtPopupMenuWnd& menu, HWND owner, const wchar_t* items) {
    ASSERT_TRUE(menu.PrepareTopLevel(owner));
    for (const wchar_t* p = items; *p; ++p) {
      switch (*p) {
        case L'-': ASSERT_TRUE(menu.InsertEntry(0, -1, nullptr, nullptr, nullptr)); break;
        case L'r': ASSERT_TRUE(menu.InsertEntry(9, -1, nullptr, nullptr, nullptr)); break;
        case L'>':
        case L'}': {
          ASSERT_TRUE(menu.InsertEntry(MENUITEMDATA::kSubmenuId, -1, L">", nullptr, nullptr));
          MENUITEMDATA& item = *menu.ItemRecordAt(menu.ItemCount() - 1);
          if (*p == L'}') item.m_kindFlags |= MENUITEMDATA::kKindStandalone;
          CExtPopupMenuWnd* sub = menu.ItemSubmenu(menu.ItemCount() - 1);
          ++p;
          ASSERT_TRUE(sub->InsertEntry(*p == L'r' ? 9 : 1 + (*p - L'A'), -1, nullptr, nullptr, nullptr));
          break;
        }
        default: ASSERT_TRUE(menu.InsertEntry(1 + (*p - L'A'), -1, nullptr, nullptr, nullptr)); break;
      }
    }
  }
};

TEST_F(Collapse, ACollapsedMenuDropsRarelyUsedItemsAndStraySeparators) {
  const CollapseCase cases[] = {
      {L"-A-r-B-r", L"A-B", true},  // never first, last or doubled
      {L"A--B", L"A-B", true},      // the dropped separator is a hidden item too
      {L"-A", L"A", true},
      {L"rA", L"A", true},
      {L"A-r", L"A", true},
      {L"A-B", L"A-B", false},
      {L"A>r", L"A", true},  // a sub-menu of rarely used commands only
      {L"A>B", L"A>", false},
  };
  for (const CollapseCase& c : cases) {
    SCOPED_TRACE(testing::Message() << std::string(c.items, c.items + wcslen(c.items)));
    CExtPopupMenuWnd menu;
    Build(menu, Owner(), c.items);
    menu.UpdateItemsLayout();
    EXPECT_EQ(Shown(menu), c.shown);
    EXPECT_EQ((PopupMenuWndProbe::StateFlags(menu) & CExtPopupMenuWnd::kMenuItemsHidden) != 0, c.hidden);
    int height = 0;
    for (int i = 0; i < menu.ItemCount(); ++i)
      if (menu.ItemRecordAt(i)->IsVisible()) height += menu.ItemRecordAt(i)->HeightWithMargins();
    EXPECT_EQ(menu.m_contentHeight, height);
    // Expanded, every item shows.
    PopupMenuWndProbe::StateFlags(menu) |= CExtPopupMenuWnd::kMenuExpanded;
    menu.UpdateItemsLayout();
    EXPECT_EQ(Shown(menu).size(), static_cast<size_t>(menu.ItemCount()));
    EXPECT_FALSE(PopupMenuWndProbe::StateFlags(menu) & CExtPopupMenuWnd::kMenuItemsHidden);
  }
}

// With the expanding option off the layout alone still collapses; a menu placed for showing
// is shown whole.
TEST_F(Collapse, WithoutExpandingAPlacedMenuShowsWhole) {
  const bool expanding = PopupMenuWndProbe::MenuExpanding();
  PopupMenuWndProbe::MenuExpanding() = false;
  CExtPopupMenuWnd menu;
  Build(menu, Owner(), L"rA-B");
  menu.UpdateItemsLayout();
  EXPECT_EQ(Shown(menu), L"A-B");
  Place(menu, 0, 100, 100);
  EXPECT_EQ(Shown(menu), L"rA-B");
  EXPECT_TRUE(PopupMenuWndProbe::StateFlags(menu) & CExtPopupMenuWnd::kMenuExpanded);
  menu.DestroyWindow();
  PopupMenuWndProbe::MenuExpanding() = expanding;
}

// In the whole menu, a sub-menu item leading only to rarely used commands is rarely used
// itself, standalone or not, and its neighbours know it.
TEST_F(Collapse, ASubMenuOfRarelyUsedCommandsIsRarelyUsedInTheWholeMenu) {
  CExtPopupMenuWnd menu;
  Build(menu, Owner(), L"A>r}rB}B");
  PopupMenuWndProbe::StateFlags(menu) |= CExtPopupMenuWnd::kMenuExpanded;
  menu.UpdateItemsLayout();
  CArray<CExtPopupMenuWnd::VisibleItemDefinition_t, CExtPopupMenuWnd::VisibleItemDefinition_t&> items;
  menu.CollectVisibleItems(nullptr, items);
  ASSERT_EQ(items.GetSize(), 5);
  std::wstring rare, prev, next;
  for (INT_PTR i = 0; i < items.GetSize(); ++i) {
    rare += items[i].m_rarelyUsed ? L'1' : L'0';
    prev += items[i].m_prevRarelyUsed ? L'1' : L'0';
    next += items[i].m_nextRarelyUsed ? L'1' : L'0';
  }
  EXPECT_EQ(rare, L"01100");
  EXPECT_EQ(prev, L"00110");
  EXPECT_EQ(next, L"11000");
}

TEST_F(ShowTest, TheListIsAtLeastEightyPixelsWideAndAsWideAsItsWidestItem) {
  AddCommand(1, L"A");
  AddCommand(2, L"A much longer command text than the least width");
  CExtPopupMenuWnd menu;
  ASSERT_TRUE(menu.PrepareTopLevel(Owner()));
  ASSERT_TRUE(menu.InsertEntry(1, -1, nullptr, nullptr, nullptr));
  menu.UpdateItemsLayout();
  ASSERT_LT(menu.ItemRecordAt(0)->WidthWithMargins(), 80);
  EXPECT_EQ(menu.m_contentWidth, 80);
  ASSERT_TRUE(menu.InsertEntry(2, -1, nullptr, nullptr, nullptr));
  menu.UpdateItemsLayout();
  EXPECT_EQ(menu.m_contentWidth, menu.ItemRecordAt(1)->WidthWithMargins());
  // The icon column is common to all items.
  EXPECT_EQ(menu.ItemRecordAt(0)->m_nIconAreaWidth, menu.ItemRecordAt(1)->m_nIconAreaWidth);
}

// ---- The tool-bar-like layout ----

class ToolLayout : public ShowTest {
 protected:
  // Digits: a command of that many letters; '-' a separator.
  void Make(const wchar_t* items) { MakeIn(menu_, items); }
  void MakeIn(CExtPopupMenuWnd& menu, const wchar_t* items) {
    ASSERT_TRUE(menu.PrepareTopLevel(Owner()));
    menu.m_dwTrackFlags |= CExtPopupMenuWnd::kTrackToolLayout;
    for (const wchar_t* p = items; *p; ++p) {
      if (*p == L'-') {
        ASSERT_TRUE(menu.InsertEntry(0, -1, nullptr, nullptr, nullptr));
      } else {
        const UINT id = 100 + static_cast<UINT>(p - items);
        std::wstring text(static_cast<size_t>(*p - L'0'), L'W');
        AddCommand(id, text.c_str());
        ASSERT_TRUE(menu.InsertEntry(id, -1, nullptr, nullptr, nullptr));
      }
    }
    menu.UpdateItemsLayout();
  }
  RECT Borders() {
    RECT b{};
    menu_.GetBorderInsets(&b);
    return b;
  }
  CExtPopupMenuWnd menu_;
};

TEST_F(ToolLayout, AnEmptyMenuIsTwentyByTen) {
  Make(L"");
  EXPECT_EQ(menu_.m_contentWidth, 20);
  EXPECT_EQ(menu_.m_contentHeight, 10);
}

TEST_F(ToolLayout, RowsEndAtMarkedItemsAndSeparators) {
  Make(L"12-345");
  menu_.SetItemRowEnd(4, true);
  menu_.UpdateItemsLayout();
  // Rows: [1 2] [-] [3 4] [5].
  auto it = [&](int i) -> const MENUITEMDATA& { return *menu_.ItemRecordAt(i); };
  const int rowA = std::max(it(0).m_nHeight, it(1).m_nHeight);
  const int sep = Pm()->GetMenuSeparatorHeight();
  const int rowC = std::max(it(3).m_nHeight, it(4).m_nHeight);
  EXPECT_EQ(menu_.m_contentHeight, rowA + (it(2).m_nHeight + sep + 3) + rowC + it(5).m_nHeight + 3);
  const int widest = std::max({it(0).m_nWidth + it(1).m_nWidth + 4, it(3).m_nWidth + it(4).m_nWidth + 4,
                               it(5).m_nWidth + 2, it(2).m_nWidth + 2});
  const RECT B = Borders();
  EXPECT_EQ(menu_.m_contentWidth, widest + B.left + B.right + 3);
  EXPECT_TRUE(menu_.IsRowEndAt(1));  // before a separator
  EXPECT_FALSE(menu_.IsRowEndAt(0));
  // Rectangles: each row from the left border, items centred in their row.
  RECT r1{}, r2{}, r4{}, r6{};
  ASSERT_TRUE(menu_.GetItemRect(0, &r1, true));
  ASSERT_TRUE(menu_.GetItemRect(1, &r2, true));
  ASSERT_TRUE(menu_.GetItemRect(3, &r4, true));
  ASSERT_TRUE(menu_.GetItemRect(5, &r6, true));
  EXPECT_EQ(r1.left, B.left + 2);
  EXPECT_EQ(r2.left, B.left + 2 + it(0).m_nWidth + 2);
  EXPECT_EQ(r1.top, B.top + 2 + (rowA - it(0).m_nHeight) / 2);
  EXPECT_EQ(r4.left, B.left + 2);
  // The separator is a row of its own: its height, then the gap after it.
  const int sepRow = it(2).m_nHeight + sep + 3;
  EXPECT_EQ(r4.top, B.top + rowA + sepRow + 2 + (rowC - it(3).m_nHeight) / 2);
  EXPECT_EQ(r6.top, B.top + rowA + sepRow + rowC + 2);
  EXPECT_EQ(r6.bottom - r6.top, it(5).m_nHeight);
  // Without margins (1, 0, 1, 1 by default) an item is smaller, whichever form is asked first.
  menu_.UpdateItemsLayout();
  RECT in4{}, in6{}, out6{};
  ASSERT_TRUE(menu_.GetItemRect(3, &in4, false));
  ASSERT_TRUE(menu_.GetItemRect(5, &in6, false));
  ASSERT_TRUE(menu_.GetItemRect(5, &out6, true));
  const RECT want4{r4.left + 1, r4.top, r4.right - 1, r4.bottom - 1};
  const RECT want6{r6.left + 1, r6.top, r6.right - 1, r6.bottom - 1};
  EXPECT_TRUE(::EqualRect(&in4, &want4));
  EXPECT_TRUE(::EqualRect(&in6, &want6));
  EXPECT_TRUE(::EqualRect(&out6, &r6));
}

struct BalanceCase {
  std::vector<int> widths;  // -1: a separator
  std::vector<int> rowEnds;
};

TEST_F(ToolLayout, BalancedRowsBreakAtAQuarterOfTheTotalWidthButAtLeast150) {
  const BalanceCase cases[] = {
      {{50, 50, 50, 50}, {2}},        // total 224: breaks once the running width reaches 150
      {{30, 30}, {}},                 // total under 150: one row
      {{100, -1, 100, 100}, {}},      // a separator restarts the running width
      {{200, 10, 10}, {0}},           // a wide first item ends its row alone
      {{300, 300, 300, 300}, {0, 1, 2}},  // limit 306: every item its own row
  };
  for (const BalanceCase& c : cases) {
    std::wstring items;
    for (int w : c.widths) items += w < 0 ? L'-' : L'1';
    CExtPopupMenuWnd menu;
    MakeIn(menu, items.c_str());
    for (size_t i = 0; i < c.widths.size(); ++i) {
      if (c.widths[i] >= 0) menu.ItemRecordAt(static_cast<int>(i))->m_nWidth = c.widths[i];
      menu.SetItemRowEnd(static_cast<int>(i), true);  // cleared first
    }
    menu.BalanceRows(true, 0, 100);
    std::vector<int> ends;
    for (int i = 0; i < menu.ItemCount(); ++i)
      if (menu.IsItemRowEnd(i)) ends.push_back(i);
    EXPECT_EQ(ends, c.rowEnds) << testing::PrintToString(c.widths);
  }
}

}  // namespace
