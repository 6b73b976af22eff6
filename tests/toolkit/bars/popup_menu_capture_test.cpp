// Captures of shown popup menus in the Office 2003 theme, each checked for what a user sees
// first: a list menu, a sub-menu beside its item, the tool-bar-like form, a scrolled menu, a
// drop-down joined to its button and the program's seat menu.
#include <memory>
#include <vector>

#include "canvas.h"
#include "frame_resources.h"
#include "main_dialog_ids.h"
#include "menu.h"
#include "popup_menu_show_support.h"
#include "toolkit/bars/popup_menu_wnd_probe.h"

namespace {

using ctltest::Canvas;
using ctltest::ColorText;
using popup_show::Height;
using popup_show::ShowTest;
using popup_show::Width;
using MENUITEMDATA = CExtPopupMenuWnd::MENUITEMDATA;

constexpr COLORREF kDesk = RGB(58, 110, 165);

// Paints the menus (shown windows) into one image over their union, as the screen shows them.
class Sheet {
 public:
  explicit Sheet(std::initializer_list<CExtPopupMenuWnd*> menus, const RECT* extra = nullptr) : m_menus(menus) {
    for (CExtPopupMenuWnd* menu : m_menus) {
      RECT rc{};
      menu->GetWindowRect(&rc);
      ::UnionRect(&m_bounds, &m_bounds, &rc);
    }
    if (extra != nullptr) ::UnionRect(&m_bounds, &m_bounds, extra);
    ::InflateRect(&m_bounds, 8, 8);
    m_canvas = std::make_unique<Canvas>(Width(m_bounds), Height(m_bounds), kDesk);
    // Each menu paints into an image of its own window over what lies beneath it, as on the
    // screen; its painted shadows are measured afresh from that background.
    for (CExtPopupMenuWnd* menu : m_menus) {
      RECT rc{};
      menu->GetWindowRect(&rc);
      Canvas own(Width(rc), Height(rc), kDesk);
      const int x = rc.left - m_bounds.left, y = rc.top - m_bounds.top;
      own.dc()->BitBlt(0, 0, Width(rc), Height(rc), m_canvas->dc(), x, y, SRCCOPY);
      menu->m_shadowBody.Release();
      menu->m_shadowJoined.Release();
      menu->DoPaint(*own.dc(), true);
      m_canvas->dc()->BitBlt(x, y, Width(rc), Height(rc), own.dc(), 0, 0, SRCCOPY);
    }
  }
  // The pixel at a screen point.
  COLORREF At(POINT screen) const { return m_canvas->At(screen.x - m_bounds.left, screen.y - m_bounds.top); }
  void Save(const wchar_t* name) const { EXPECT_FALSE(m_canvas->Save(name).empty()); }

 private:
  std::vector<CExtPopupMenuWnd*> m_menus;
  RECT m_bounds{};
  std::unique_ptr<Canvas> m_canvas;
};

POINT Centre(const RECT& rc) { return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}; }

class Captures : public ShowTest {
 protected:
  // The menu face of the current theme at a point inside the item column of the menu.
  COLORREF Face(CExtPopupMenuWnd& menu) {
    return g_PaintManagerHolder.CurrentManager()->LookupMenuFaceColor(&menu, 0);
  }
  // The screen rectangle of an item.
  RECT ItemOnScreen(CExtPopupMenuWnd& menu, int index) {
    RECT rc{};
    EXPECT_TRUE(menu.GetItemRect(index, &rc, true));
    menu.ClientToScreen(&rc);
    return rc;
  }
};

TEST_F(Captures, AListMenuWithASubMenuBesideItsItem) {
  CExtPopupMenuWnd menu;
  FillCommands(menu, 4);
  AddCommand(1100, L"&Properties", true, L"Alt+Enter");
  ASSERT_TRUE(menu.InsertEntry(0, -1, nullptr, nullptr, nullptr));
  ASSERT_TRUE(menu.InsertEntry(1100, -1, nullptr, nullptr, nullptr));
  ASSERT_TRUE(menu.InsertEntry(MENUITEMDATA::kSubmenuId, 2, L"&Recent", nullptr, nullptr));
  CExtPopupMenuWnd* sub = menu.ItemSubmenu(2);
  for (UINT id = 1201; id <= 1203; ++id) {
    AddCommand(id, L"Recent scenario");
    ASSERT_TRUE(sub->InsertEntry(id, -1, nullptr, nullptr, nullptr));
  }
  Place(menu, 0, 100, 100);
  {
    Sheet list({&menu});
    list.Save(L"bars\\popup_list_menu");
    EXPECT_EQ(ColorText(list.At(POINT{100 + menu.m_rcMenuArea.right - 4, 101})), ColorText(Face(menu)));
  }
  menu.SelectItem(2, false, false, false, false);
  const RECT item = ItemOnScreen(menu, 2);
  Place(*sub, 1, 0, 0, &item);
  RECT subRect{};
  sub->GetWindowRect(&subRect);
  EXPECT_EQ(subRect.left, item.right);
  EXPECT_EQ(subRect.top, item.top);
  Sheet both({&menu, sub});
  both.Save(L"bars\\popup_submenu_beside_item");
  sub->DestroyWindow();
  menu.DestroyWindow();
}

TEST_F(Captures, AToolBarLikeMenu) {
  CExtPopupMenuWnd menu;
  ASSERT_TRUE(menu.PrepareTopLevel(Owner()));
  menu.m_dwTrackFlags |= CExtPopupMenuWnd::kTrackToolLayout;
  const wchar_t* names[] = {L"Copy", L"Paste", L"Clear", L"Load", L"Save", L"Print"};
  for (UINT i = 0; i < 6; ++i) {
    AddCommand(1301 + i, names[i]);
    ASSERT_TRUE(menu.InsertEntry(1301 + i, -1, nullptr, nullptr, nullptr));
    if (i == 2) {
      ASSERT_TRUE(menu.InsertEntry(0, -1, nullptr, nullptr, nullptr));
    }
  }
  menu.UpdateItemsLayout();
  menu.BalanceRows(true, 0, menu.ItemCount() - 1);
  Place(menu, CExtPopupMenuWnd::kTrackToolLayout, 100, 100);
  RECT first{}, last{};
  ASSERT_TRUE(menu.GetItemRect(0, &first, true));
  ASSERT_TRUE(menu.GetItemRect(menu.ItemCount() - 1, &last, true));
  EXPECT_GT(last.top, first.top);  // the separator ends the first row
  Sheet sheet({&menu});
  sheet.Save(L"bars\\popup_tool_layout_menu");
  menu.DestroyWindow();
}

// Cut at the work area's bottom; scrolled by 45 px, every item that both pictures show whole
// between the scroll buttons is the same picture 45 px higher; each scroll button shows only
// where the menu can scroll that way, and covers the items under it.
TEST_F(Captures, AScrolledMenu) {
  CExtPopupMenuWnd tall;
  FillCommands(tall, 40);
  const RECT small{0, 0, 800, 300};
  g_PaintManagerHolder.m_facts.monitorArea = small;
  Place(tall, 0, 100, 20);
  ASSERT_TRUE(PopupMenuWndProbe::StateFlags(tall) & CExtPopupMenuWnd::kMenuScrollMode);
  RECT window{};
  tall.GetWindowRect(&window);
  EXPECT_EQ(window.top, small.top);
  EXPECT_EQ(window.bottom, small.bottom);
  auto screenArea = [&](int area) {
    RECT rc{};
    EXPECT_TRUE(tall.GetItemRect(area, &rc, true));
    tall.ClientToScreen(&rc);
    return rc;
  };
  const RECT up = screenArea(CExtPopupMenuWnd::kAreaScrollUp), down = screenArea(CExtPopupMenuWnd::kAreaScrollDown);
  const Sheet top({&tall});
  const int shift = 45;
  PopupMenuWndProbe::ScrollOffset(tall) = -shift;
  tall.UpdateItemsLayout();  // drops the cached rectangles
  const Sheet scrolled({&tall});
  scrolled.Save(L"bars\\popup_scrolled_menu");

  int whole = 0;
  for (int i = 0; i < tall.ItemCount(); ++i) {
    const RECT item = ItemOnScreen(tall, i);
    if (item.top < up.bottom || item.bottom + shift > down.top) continue;
    ++whole;
    SCOPED_TRACE(i);
    int different = 0;
    for (int y = item.top; y < item.bottom; ++y)
      for (int x = item.left; x < item.right; ++x)
        different += scrolled.At(POINT{x, y}) != top.At(POINT{x, y + shift});
    EXPECT_EQ(different, 0);
  }
  EXPECT_GE(whole, 8);
  // Each scroll button hides the items under it: its picture is the same over other items.
  PopupMenuWndProbe::ScrollOffset(tall) = tall.GetLastScrollPosition();
  tall.UpdateItemsLayout();
  const Sheet last({&tall});
  auto differing = [](const Sheet& one, const Sheet& other, const RECT& rc) {
    int count = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
      for (int x = rc.left; x < rc.right; ++x) count += one.At(POINT{x, y}) != other.At(POINT{x, y});
    return count;
  };
  EXPECT_EQ(differing(scrolled, last, up), 0) << "the up button";
  EXPECT_EQ(differing(top, scrolled, down), 0) << "the down button";
  EXPECT_GT(differing(top, scrolled, up), 0) << "no up button before the menu scrolls";
  EXPECT_GT(differing(scrolled, last, down), 0) << "no down button at the last position";
  tall.DestroyWindow();
}

// Opened downward, the menu's top border stays open over the button's width (the button's face
// runs into the menu) and is drawn beyond it, in the XP look as in Office 2003's.
TEST_F(Captures, ADropDownJoinedToItsButton) {
  for (const bool xp : {false, true}) {
    SCOPED_TRACE(xp ? "xp" : "office 2003");
    if (xp) {
      ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(new CExtPaintManagerXP));
    }
    CExtPopupMenuWnd menu;
    FillCommands(menu, 4);
    const RECT button{200, 100, 260, 122};
    Place(menu, 4 | 0x10, 0, 0, &button);
    ASSERT_TRUE(menu.IsJoined());
    Sheet sheet({&menu}, &button);
    sheet.Save(xp ? L"bars\\popup_joined_dropdown_xp" : L"bars\\popup_joined_dropdown");
    // The opener is drawn inside the menu's own window, in one piece with the menu's frame.
    const COLORREF face = sheet.At(Centre(button));
    EXPECT_NE(ColorText(face), ColorText(kDesk));
    RECT window{};
    menu.GetWindowRect(&window);
    const int top = window.top + menu.m_rcMenuArea.top;
    ASSERT_EQ(top, button.bottom - 1);
    const COLORREF border = g_PaintManagerHolder.CurrentManager()->LookupColor(2008, &menu, 0);
    ASSERT_NE(ColorText(face), ColorText(border));
    int open = 0;
    for (int x = button.left + 1; x < button.right - 1; ++x) open += sheet.At(POINT{x, top}) == face;
    EXPECT_EQ(open, Width(button) - 2) << "no top border over the button";
    const int beyond = window.left + menu.m_rcMenuArea.right - 8;
    ASSERT_GT(beyond, button.right);
    EXPECT_EQ(ColorText(sheet.At(POINT{beyond, top})), ColorText(border));
    menu.DestroyWindow();
  }
}

// A sub-menu opened from an item that carries it attached shows that item inside its own
// window, and its Office 2003 frame is closed along the item: a sub-menu does not join its item
// as a drop-down joins its button.
TEST_F(Captures, ASubMenuOpenedFromItsAttachedItem) {
  CExtPopupMenuWnd menu;
  FillCommands(menu, 3);
  ASSERT_TRUE(menu.InsertEntry(MENUITEMDATA::kSubmenuId, -1, L"&More", nullptr, nullptr));
  const int index = menu.ItemCount() - 1;
  menu.ItemRecordAt(index)->PutDisplayBit(MENUITEMDATA::kDisplayAttachedSubmenu, true);
  CExtPopupMenuWnd* sub = menu.ItemSubmenu(index);
  for (UINT id = 1201; id <= 1203; ++id) {
    AddCommand(id, L"Inner command");
    ASSERT_TRUE(sub->InsertEntry(id, -1, nullptr, nullptr, nullptr));
  }
  Place(menu, 0, 100, 100);
  menu.SelectItem(index, true, false, false, false);
  ASSERT_TRUE(::IsWindow(sub->GetSafeHwnd()));
  ASSERT_TRUE(sub->IsJoined());
  ASSERT_EQ(sub->m_joinSide, 4);
  EXPECT_TRUE(sub->PaintQueryOpenedFromParentItem());
  EXPECT_FALSE(menu.PaintQueryOpenedFromParentItem());
  Sheet both({&menu, sub});
  both.Save(L"bars\\popup_joined_submenu");
  // The sub-menu's left border runs on along the item's height.
  RECT window{};
  sub->GetWindowRect(&window);
  const RECT item = ItemOnScreen(menu, index);
  const COLORREF border = g_PaintManagerHolder.CurrentManager()->LookupColor(2008, sub, 0);
  const int left = window.left + sub->m_rcMenuArea.left;
  int closed = 0;
  for (int y = item.top + 2; y < item.bottom - 2; ++y) closed += both.At(POINT{left, y}) == border;
  EXPECT_EQ(closed, Height(item) - 4);
  sub->DestroyWindow();
  menu.DestroyWindow();
}

TEST_F(Captures, TheProgramsSeatMenu) {
  ASSERT_TRUE(g_CommandManagerHolder->ImportMenuResource(kProfile, IDR_MAINFRAME, false, true));
  ASSERT_TRUE(g_CommandManagerHolder->ImportToolbarResource(kProfile, IDR_TOOLBAR, nullptr, nullptr, false, true,
                                                  RGB(192, 192, 192)));
  CExtPopupMenuWnd menu;
  ASSERT_TRUE(menu.LoadFromMenuResource(Owner(), IDM_SEAT_POPUP, true, false));
  // Shown with all its items, as the program's main dialog shows it.
  Place(menu, 0x100, 300, 200);
  for (int i = 0; i < menu.ItemCount(); ++i) EXPECT_TRUE(menu.ItemRecordAt(i)->IsVisible()) << i;
  RECT window{};
  menu.GetWindowRect(&window);
  EXPECT_EQ(window.left, 300);
  EXPECT_EQ(window.top, 200);
  Sheet sheet({&menu});
  sheet.Save(L"bars\\popup_seat_menu");
  menu.DestroyWindow();
}

}  // namespace
