// Painting popup menus into 32-bit images through a spy of the Office 2003 theme that fills each
// item in a colour of its own: the face fill and the owner's background bits, rows a file menu
// paints itself, owner-drawn items only when asked for and the rarely used rows the owner is
// told of, scrolled items kept off the borders and the scroll buttons at the ends, a sub-menu
// joined to its item drawing that item hot, and the rows of the expansion growing.
#include <memory>
#include <utility>
#include <vector>

#include "canvas.h"
#include "popup_menu_show_support.h"
#include "toolkit/bars/popup_base_wnd_probe.h"
#include "toolkit/bars/popup_menu_wnd_probe.h"
#include "toolkit/paint/pm_menu_item.h"

namespace {

using ctltest::Canvas;
using ctltest::ColorText;
using popup_show::Height;
using popup_show::ShowTest;
using popup_show::Width;
using MENUITEMDATA = CExtPopupMenuWnd::MENUITEMDATA;

// The id's low byte becomes the green channel while red 200 and blue 50 stay fixed, so a pixel
// shows both that an item was painted and which one: 1001 is 0x3E9, giving RGB(200, 233, 50). Ids
// that differ by a multiple of 256 share a colour.
COLORREF ItemColor(UINT id) { return RGB(200, id & 0xFF, 50); }
// Differs from the paper and from the item colours in red and blue, so one pixel tells which layer
// reached it last.
constexpr COLORREF kFace = RGB(10, 20, 30);
// Canvases start filled with this; a pixel that still has it was not painted.
constexpr COLORREF kPaper = RGB(255, 0, 255);

// Stands in for the theme and notes what the menu asks of it. Most overrides record the request
// and then let the base class draw, but DrawPopupItem replaces the drawing and the face colour is
// the test's own. The lists grow with each call until a test or Painting::Paint clears them.
class SpyTheme : public CExtPaintManagerOffice2003 {
  DECLARE_SERIAL(SpyTheme)

 public:
  // Holds copies of the request's values, because the request is passed by reference and is gone
  // once the draw call is over.
  struct Item {
    UINT id;
    bool selected;
    RECT row;
    bool customColumn;
    bool customOn;
    bool noBackground;
  };
  COLORREF m_face = kFace;
  int m_backgrounds = 0;
  std::vector<Item> m_items;
  std::vector<bool> m_scrollButtons;  // true: up
  // Gets one entry per DrawCommandButton call, together with m_buttonsDropDown. Paint empties only
  // this list, so the two share indices only if the test clears the other one as well.
  std::vector<bool> m_buttonsPushed;
  std::vector<bool> m_buttonsDropDown;
  bool m_animatedHover = false;
  int m_checkMetric = 0;  // 0: the theme's own

  bool IsAnimatedHover(CObject*) override { return m_animatedHover; }
  int GetMenuCheckMetric() override {
    return m_checkMetric > 0 ? m_checkMetric : CExtPaintManagerOffice2003::GetMenuCheckMetric();
  }
  void DrawCommandButton(CDC& dc, PushButtonPaintRequest& request) override {
    // Noted before the base class runs, since it receives the request by non-const reference and
    // could change it.
    m_buttonsPushed.push_back(request.m_pushed);
    m_buttonsDropDown.push_back(request.m_dropDown);
    CExtPaintManagerOffice2003::DrawCommandButton(dc, request);
  }

  COLORREF LookupMenuFaceColor(CObject*, LPARAM) override { return m_face; }
  void DrawPopupBackground(CDC& dc, const RECT& rc, CObject* menu, LPARAM value) override {
    ++m_backgrounds;
    CExtPaintManagerOffice2003::DrawPopupBackground(dc, rc, menu, value);
  }
  void DrawPopupItem(CDC& dc, MenuItemPaintRequest& request) override {
    m_items.push_back(Item{request.m_commandId, request.m_selected, request.m_rowRect, request.m_extraCheckColumn,
                           request.m_extraChecked, request.m_noBackground});
    // The base class is not called: a flat fill of the whole row leaves no text or icon that could
    // disturb a sampled pixel.
    dc.FillSolidRect(&request.m_rowRect, ItemColor(request.m_commandId));
  }
  int DrawMenuScrollArrowButton(CDC& dc, bool highlighted, bool pressed, bool up, const RECT& rc, CObject* menu,
                                LPARAM value) override {
    m_scrollButtons.push_back(up);
    return CExtPaintManagerOffice2003::DrawMenuScrollArrowButton(dc, highlighted, pressed, up, rc, menu, value);
  }
};
// Completes DECLARE_SERIAL. MFC creates such a class through its default constructor, so members
// need default initialisers rather than constructor arguments.
IMPLEMENT_SERIAL(SpyTheme, CExtPaintManagerOffice2003, VERSIONABLE_SCHEMA | 1)

class Painting : public ShowTest {
 protected:
  // The spy is installed before a test body creates its menus, so their measuring and painting go
  // through it. The fixture keeps a plain pointer for reading the records and does not delete it.
  void SetUp() override {
    ShowTest::SetUp();
    spy_ = new SpyTheme;
    ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(spy_));
  }
  // Paints the shown menu into an image of its window's size.
  std::unique_ptr<Canvas> Paint(CExtPopupMenuWnd& menu, bool memory = false) {
    RECT window{};
    menu.GetWindowRect(&window);
    // The image has the window's size, so item rectangles and the menu area, given in window
    // coordinates, serve directly as pixel positions.
    auto canvas = std::make_unique<Canvas>(Width(window), Height(window), kPaper);
    // A menu may already have painted itself when it was shown; emptying the records here leaves
    // those of the DoPaint below. m_buttonsDropDown is not among them.
    spy_->m_items.clear();
    spy_->m_scrollButtons.clear();
    spy_->m_buttonsPushed.clear();
    spy_->m_backgrounds = 0;
    menu.DoPaint(*canvas->dc(), memory);
    return canvas;
  }
  // Looks at the recorded requests, not at pixels, so it also finds an item that something painted
  // over later.
  bool AnyItemPaintedWith(UINT id) {
    for (const SpyTheme::Item& item : spy_->m_items)
      if (item.id == id) return true;
    return false;
  }
  SpyTheme* spy_ = nullptr;
};

TEST_F(Painting, TheFaceFillAndTheOwnersBackgroundBits) {
  CExtPopupMenuWnd menu;
  FillCommands(menu, 3);
  Place(menu, 0, 100, 100);
  RECT B{};
  menu.GetBorderInsets(&B);
  // The gap between the top border and the first item shows the face.
  const int x = menu.m_rcMenuArea.right - B.right - 3, y = B.top;
  struct Case {
    BYTE ownerBits;
    COLORREF face;
    COLORREF expected;
    int backgrounds;
  };
  // The two owner bits work separately: skipping the fill leaves paper but still calls the theme's
  // background once, skipping the manager's background leaves the face but makes no call, and 3
  // does both. In the second and last cases the theme's background ran and the pixel is still
  // paper, so at this point only the fill paints.
  const Case cases[] = {
      {0, kFace, kFace, 1},
      {CExtPopupMenuWnd::BackgroundDrawRecord_t::kSkipFill, kFace, kPaper, 1},
      {CExtPopupMenuWnd::BackgroundDrawRecord_t::kSkipManagerBackground, kFace, kFace, 0},
      {3, kFace, kPaper, 0},
      {0, kColorNone, kPaper, 1},  // a face of -1 is the caller's own
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.ownerBits) << " " << ColorText(c.face));
    spy_->m_face = c.face;
    owner_->hook = [&](UINT message, WPARAM, LPARAM lParam, LRESULT*) {
      if (message != CExtPopupMenuWnd::g_nMsgPopupDrawBackground) return false;
      // The bits are added with OR, so flags already in the record survive the answer.
      reinterpret_cast<CExtPopupMenuWnd::BackgroundDrawRecord_t*>(lParam)->m_flags |= c.ownerBits;
      return true;
    };
    auto canvas = Paint(menu);
    EXPECT_EQ(ColorText(canvas->At(x, y)), ColorText(c.expected));
    EXPECT_EQ(spy_->m_backgrounds, c.backgrounds);
    // The background bits have no say over the items: all three are drawn in each case.
    EXPECT_EQ(spy_->m_items.size(), 3u);
  }
  menu.DestroyWindow();
}

// The check column depends on the click callback alone, while the on state needs the callback and
// kKindCustomOn together. The third case sets the flag without a callback and gets neither.
TEST_F(Painting, ACustomItemGetsItsCheckColumnOnOrOff) {
  CExtPopupMenuWnd menu;
  FillCommands(menu, 3);
  struct Case {
    bool callback;
    BYTE kind;
    bool column, on;
  } const cases[] = {{true, MENUITEMDATA::kKindCustomOn, true, true},
                     {true, 0, true, false},
                     {false, MENUITEMDATA::kKindCustomOn, false, false}};
  for (int i = 0; i < 3; ++i) {
    // The callback is never meant to run here; its presence is what gives the item the column.
    if (cases[i].callback) menu.ItemRecordAt(i)->m_customClick = [](CExtPopupMenuWnd*, MENUITEMDATA*) {};
    menu.ItemRecordAt(i)->m_kindFlags |= cases[i].kind;
  }
  Place(menu, 0, 100, 100);
  Paint(menu);
  ASSERT_EQ(spy_->m_items.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(spy_->m_items[i].customColumn, cases[i].column);
    EXPECT_EQ(spy_->m_items[i].customOn, cases[i].on);
  }
  menu.DestroyWindow();
}

TEST_F(Painting, AFileMenuAndAFileLookItemLeaveTheRowBackgroundToTheMenu) {
  for (bool fileMenu : {false, true}) {
    SCOPED_TRACE(fileMenu ? "file menu" : "plain menu");
    CExtPopupMenuWnd menu;
    FillCommands(menu, 2);
    // Item 1 carries the look itself and so has no background of its own in either menu, while
    // item 0 follows the menu's tracking flag.
    menu.ItemRecordAt(1)->m_nStateFlags |= MENUITEMDATA::kStateFileMenuLook;
    Place(menu, fileMenu ? CExtPopupMenuWnd::kTrackFileMenu : 0, 100, 100);
    Paint(menu);
    ASSERT_EQ(spy_->m_items.size(), 2u);
    EXPECT_EQ(spy_->m_items[0].noBackground, fileMenu);
    EXPECT_TRUE(spy_->m_items[1].noBackground);
    menu.DestroyWindow();
  }
}

TEST_F(Painting, TheOwnerDrawsItemsOnlyWhenTheMenuAsksIt) {
  owner_->hook = [](UINT message, WPARAM, LPARAM lParam, LRESULT* result) {
    if (message != CExtPopupMenuWnd::g_nMsgPopupDrawItem) return false;
    auto* record = reinterpret_cast<CExtPopupMenuWnd::ItemDrawRecord_t*>(lParam);
    // Also guards the plain pass: a question sent without the owner-draw bit would fail here.
    EXPECT_TRUE(record->m_flags & CExtPopupMenuWnd::ItemDrawRecord_t::kOwnerDraw);
    record->m_pDC->FillSolidRect(&record->m_rcItem, RGB(0, 255, 0));
    *result = 1;
    // With the result set to 1 and the message handled, the theme is not asked for the row, hence
    // the empty item list below.
    return true;
  };
  for (UINT flags : {0u, 0x800u}) {
    SCOPED_TRACE(flags);
    CExtPopupMenuWnd menu;
    FillCommands(menu, 2);
    Place(menu, flags, 100, 100);
    RECT first{};
    ASSERT_TRUE(menu.GetItemRect(0, &first, true));
    auto canvas = Paint(menu);
    const COLORREF centre = canvas->At((first.left + first.right) / 2, (first.top + first.bottom) / 2);
    if (flags) {
      EXPECT_TRUE(spy_->m_items.empty());
      EXPECT_EQ(ColorText(centre), ColorText(RGB(0, 255, 0)));
    } else {
      EXPECT_EQ(spy_->m_items.size(), 2u);
      // In the plain pass the hook's green must be absent and the first command, id 1001, must
      // show the spy's colour.
      EXPECT_EQ(ColorText(centre), ColorText(ItemColor(1001)));
    }
    menu.DestroyWindow();
  }
}

TEST_F(Painting, ScrolledItemsStayOffTheBordersAndTheScrollButtonsShowOnlyWhereTheyScroll) {
  CExtPopupMenuWnd tall;
  FillCommands(tall, 60);
  Place(tall, 0, 100, 0);
  ASSERT_TRUE(PopupMenuWndProbe::StateFlags(tall) & CExtPopupMenuWnd::kMenuScrollMode);
  RECT B{};
  tall.GetBorderInsets(&B);
  const RECT A = tall.m_rcMenuArea;
  struct Case {
    int offset;
    std::vector<bool> buttons;
  };
  const int last = tall.GetLastScrollPosition();
  // Offsets run from 0 at the top down to the negative last position. At the top only the down
  // button is drawn, at the end only the up button, and in between both, up first. An offset of -7
  // shifts the items by part of a row, so the first one would reach towards the top border if it
  // were not kept off.
  const Case cases[] = {{0, {false}}, {-7, {true, false}}, {last / 2 - 3, {true, false}}, {last, {true}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    PopupMenuWndProbe::ScrollOffset(tall) = c.offset;
    tall.UpdateItemsLayout();  // drops the cached rectangles
    auto canvas = Paint(tall, true);
    EXPECT_EQ(spy_->m_scrollButtons, c.buttons);
    ASSERT_FALSE(spy_->m_items.empty());
    // The first and last pixel rows of the top border and of the bottom border. Rectangle bottoms
    // are exclusive, hence the -1 on the last one.
    for (int y : {A.top, A.top + B.top - 1, A.bottom - B.bottom, A.bottom - 1}) {
      for (int x = A.left; x < A.right; x += 7) {
        const COLORREF pixel = canvas->At(x, y);
        // Red 200 with blue 50 marks a spied item of whatever id, so green need not be checked.
        // Sampling every seventh column is enough because an item fills its full row width.
        EXPECT_FALSE(GetRValue(pixel) == 200 && GetBValue(pixel) == 50) << x << "," << y << " " << ColorText(pixel);
      }
    }
  }
  tall.DestroyWindow();
}

TEST_F(Painting, ASubMenuJoinedToItsItemDrawsThatItemHot) {
  CExtPopupMenuWnd menu;
  FillCommands(menu, 2);
  AddCommand(2001, L"Inner");
  ASSERT_TRUE(menu.InsertEntry(MENUITEMDATA::kSubmenuId, -1, L"More", nullptr, nullptr));
  const int index = menu.ItemCount() - 1;
  CExtPopupMenuWnd* sub = menu.ItemSubmenu(index);
  ASSERT_TRUE(sub->InsertEntry(2001, -1, nullptr, nullptr, nullptr));
  Place(menu, 0, 100, 100);
  menu.SelectItem(index, false, false, false, false);
  RECT item{};
  ASSERT_TRUE(menu.GetItemRect(index, &item, true));
  // The item rectangle comes in client coordinates, but an opener is given to Place in screen
  // coordinates.
  menu.ClientToScreen(&item);
  // Alignment 1 puts the sub-menu to the right of its item and 0x10 asks for joining, which gives
  // side 4. The callback lets the sub-menu's window paint the parent's item, and the index passed
  // with it tells which item.
  Place(*sub, 1 | 0x10, 0, 0, &item, &CExtPopupMenuWnd::PaintAttachedItemCallback, static_cast<UINT>(index));
  ASSERT_TRUE(sub->IsJoined());
  EXPECT_EQ(sub->m_joinSide, 4);
  auto canvas = Paint(*sub, true);
  // The sub-menu itself holds only command 2001, so a record with kSubmenuId can come only from
  // the parent's item being drawn inside the sub-menu's paint.
  bool hotParentItem = false;
  for (const SpyTheme::Item& drawn : spy_->m_items)
    hotParentItem |= drawn.id == MENUITEMDATA::kSubmenuId && drawn.selected;
  EXPECT_TRUE(hotParentItem);
  EXPECT_TRUE(AnyItemPaintedWith(2001));
  // Back to the sub-menu's own client coordinates. The sample lies 4 pixels in from the opener's
  // left edge, far from its right edge, where the sub-menu's body meets it.
  RECT opener = item;
  sub->ScreenToClient(&opener);
  EXPECT_EQ(ColorText(canvas->At(opener.left + 4, (opener.top + opener.bottom) / 2)),
            ColorText(ItemColor(MENUITEMDATA::kSubmenuId)));
  canvas->Save(L"bars\\popup_joined_submenu_spy");
  sub->DestroyWindow();
  menu.DestroyWindow();
}

// The owner learns which rows are rarely used, and which border on one, in both layouts, as long
// as such rows are highlighted.
TEST_F(Painting, TheOwnerSeesTheRarelyUsedRowsInBothLayoutsWhileTheyAreHighlighted) {
  using Record = CExtPopupMenuWnd::ItemDrawRecord_t;
  // These switches belong to no single menu, so their values are kept and put back at the end for
  // the tests that follow.
  const bool expanding = PopupMenuWndProbe::MenuExpanding();
  const bool highlighting = PopupMenuWndProbe::MenuHighlightRarely();
  PopupMenuWndProbe::MenuExpanding() = false;  // the rare row shows in the list too
  AddCommand(11, L"Alpha");
  AddCommand(12, L"Rare", false);
  AddCommand(13, L"Omega");
  std::vector<std::pair<UINT, BYTE>> asked;
  owner_->hook = [&](UINT message, WPARAM, LPARAM lParam, LRESULT*) {
    if (message != CExtPopupMenuWnd::g_nMsgPopupDrawItem) return false;
    const auto* record = reinterpret_cast<const Record*>(lParam);
    // kOwnerDraw is masked out because the menu sets it for the asking itself. Any other
    // unexpected bit stays and fails the comparison.
    asked.emplace_back(record->m_pItem->CommandId(), static_cast<BYTE>(record->m_flags & ~Record::kOwnerDraw));
    return false;  // drawn by the theme all the same
  };
  for (const UINT layout : {0u, 0x10000u}) {
    for (const bool highlight : {true, false}) {
      SCOPED_TRACE(testing::Message() << (layout ? "tool layout" : "list") << (highlight ? ", highlighted" : ""));
      PopupMenuWndProbe::MenuHighlightRarely() = highlight;
      CExtPopupMenuWnd menu;
      ASSERT_TRUE(menu.PrepareTopLevel(Owner()));
      for (UINT id : {11u, 12u, 13u}) ASSERT_TRUE(menu.InsertEntry(id, -1, nullptr, nullptr, nullptr));
      Place(menu, layout | CExtPopupMenuWnd::kTrackOwnerDraw, 100, 100);
      // Drops the questions asked while the menu was being shown, so the list holds those of one
      // paint.
      asked.clear();
      Paint(menu);
      // Only 12 is rare, so 11 is told that its next row is rare, 13 that its previous one is, and
      // 12 that it is rare itself. Without highlighting the same rows are asked about with no
      // bits.
      const std::vector<std::pair<UINT, BYTE>> expected =
          highlight ? std::vector<std::pair<UINT, BYTE>>{{11, Record::kNextRarelyUsed},
                                                         {12, Record::kRarelyUsed},
                                                         {13, Record::kPrevRarelyUsed}}
                    : std::vector<std::pair<UINT, BYTE>>{{11, 0}, {12, 0}, {13, 0}};
      EXPECT_EQ(asked, expected);
      menu.DestroyWindow();
    }
  }
  // The hook refers to the local list, which ends with this function while the owner window lives
  // on in the fixture.
  owner_->hook = nullptr;
  PopupMenuWndProbe::MenuHighlightRarely() = highlighting;
  PopupMenuWndProbe::MenuExpanding() = expanding;
}

// A tool-button item whose sub-menu shows is drawn pressed, unless the theme animates hover.
TEST_F(Painting, AToolButtonWhoseSubMenuShowsIsPressedUnlessTheThemeAnimatesHover) {
  for (const bool animated : {false, true}) {
    SCOPED_TRACE(animated ? "animated hover" : "plain hover");
    spy_->m_animatedHover = animated;
    CExtPopupMenuWnd menu;
    ASSERT_TRUE(menu.PrepareTopLevel(Owner()));
    AddCommand(2001, L"Inner");
    ASSERT_TRUE(menu.InsertEntry(MENUITEMDATA::kSubmenuId, -1, L"More", nullptr, nullptr));
    const int index = menu.ItemCount() - 1;
    menu.ItemRecordAt(index)->PutDisplayBit(MENUITEMDATA::kDisplayToolButton, true);
    CExtPopupMenuWnd* sub = menu.ItemSubmenu(index);
    ASSERT_TRUE(sub->InsertEntry(2001, -1, nullptr, nullptr, nullptr));
    Place(menu, 0x10000, 100, 100);
    // The closed state must come first, as the second round leaves the sub-menu's window open.
    for (const bool shown : {false, true}) {
      SCOPED_TRACE(shown ? "sub-menu shown" : "sub-menu closed");
      // Placed apart from the button and not joined, so a pressed look comes from the sub-menu
      // being shown and not from its position.
      if (shown) Place(*sub, 0, 400, 100);
      Paint(menu);
      ASSERT_EQ(spy_->m_buttonsPushed.size(), 1u);
      // Of the four combinations only one is pressed: a shown sub-menu with plain hover.
      EXPECT_EQ(spy_->m_buttonsPushed[0], shown && !animated);
    }
    sub->DestroyWindow();
    menu.DestroyWindow();
  }
}

// An owner painting a row itself may hand PaintDefault a record of its own: the tool button's
// drop-down arrow follows the record, not the item it points at.
TEST_F(Painting, AToolButtonShowsItsDropDownArrowAsTheRecordSays) {
  CExtPopupMenuWnd menu;
  ASSERT_TRUE(menu.PrepareTopLevel(Owner()));
  AddCommand(2001, L"Plain");
  // Taken before the inserts, so the case indices find the two items even if preparing the menu
  // has already added some.
  const int first = menu.ItemCount();
  ASSERT_TRUE(menu.InsertEntry(2001, -1, nullptr, nullptr, nullptr));
  ASSERT_TRUE(menu.InsertEntry(MENUITEMDATA::kSubmenuId, -1, L"More", nullptr, nullptr));
  // The two mixed cases decide: a plain command with the bit must get an arrow, and a real
  // sub-menu item without it must not.
  struct Case {
    int index;
    bool submenuBit;
  } const cases[] = {{0, true}, {0, false}, {1, true}, {1, false}};
  Canvas canvas(60, 30, kPaper);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "item " << c.index << (c.submenuBit ? ", sub-menu bit" : ", no bit"));
    MENUITEMDATA& item = *menu.ItemRecordAt(first + c.index);
    item.PutDisplayBit(MENUITEMDATA::kDisplayToolButton, true);
    // Built by hand and painted straight into the canvas; the menu needs no window here. Only the
    // recorded request is checked, not the pixels.
    CExtPopupMenuWnd::ItemDrawRecord_t record;
    record.m_pDC = canvas.dc();
    record.m_rcItem = record.m_rcText = RECT{0, 0, 60, 30};
    record.m_pItem = &item;
    record.m_pPopup = &menu;
    record.m_flags = c.submenuBit ? CExtPopupMenuWnd::ItemDrawRecord_t::kSubmenu : 0;
    // Paint is not used in this test, so the list has to be emptied here to hold one entry per
    // case.
    spy_->m_buttonsDropDown.clear();
    record.PaintDefault(false, false, false, false, false);
    ASSERT_EQ(spy_->m_buttonsDropDown.size(), 1u);
    EXPECT_EQ(spy_->m_buttonsDropDown[0], c.submenuBit);
  }
}

TEST_F(Painting, TheOwnerDrawsTheBottomButtonsOfAFileMenu) {
  struct Query {
    UINT button;
    RECT rect;
    BYTE flags;
  };
  std::vector<Query> drawn;
  owner_->hook = [&](UINT message, WPARAM wParam, LPARAM, LRESULT*) {
    if (message != CExtPopupMenuWnd::g_nMsgRibbonFileMenuButtonQuery) return false;
    auto* query = reinterpret_cast<CExtPopupMenuWnd::RibbonButtonQuery_t*>(wParam);
    // The same message serves two questions: without a DC the menu asks for the button's width,
    // with one it wants the button drawn. Both are answered with kHandled.
    if (query->m_pDC != nullptr) {
      drawn.push_back(Query{query->m_button, query->m_rcButton, query->m_flags});
      query->m_pDC->FillSolidRect(&query->m_rcButton, RGB(0, 0, 255));
    } else {
      query->m_nWidth = 30;
    }
    query->m_flags |= CExtPopupMenuWnd::RibbonButtonQuery_t::kHandled;
    return true;
  };
  CExtPopupMenuWnd menu;
  FillCommands(menu, 3);
  Place(menu, CExtPopupMenuWnd::kTrackFadeOut | CExtPopupMenuWnd::kTrackFileMenu | 0x800000 | 0x400000, 100, 100);
  // Makes the second button the current area without moving the mouse; the paint should then mark
  // that one hot and leave the first alone.
  PopupMenuWndProbe::CurIndex(menu) = CExtPopupMenuWnd::kAreaBottomButton2;
  drawn.clear();  // the window painted itself when shown
  auto canvas = Paint(menu, true);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].button, 0x800000u);
  EXPECT_TRUE(::EqualRect(&drawn[0].rect, &PopupMenuWndProbe::BottomButton1Rect(menu)));
  EXPECT_FALSE(drawn[0].flags & CExtPopupMenuWnd::RibbonButtonQuery_t::kHot);
  EXPECT_EQ(drawn[1].button, 0x400000u);
  EXPECT_TRUE(::EqualRect(&drawn[1].rect, &PopupMenuWndProbe::BottomButton2Rect(menu)));
  EXPECT_TRUE(drawn[1].flags & CExtPopupMenuWnd::RibbonButtonQuery_t::kHot);
  const RECT& b1 = PopupMenuWndProbe::BottomButton1Rect(menu);
  // The width is the 30 that the hook gave to the measuring question.
  EXPECT_EQ(b1.right - b1.left, 30);
  EXPECT_EQ(ColorText(canvas->At((b1.left + b1.right) / 2, (b1.top + b1.bottom) / 2)), ColorText(RGB(0, 0, 255)));
  owner_->hook = nullptr;
  menu.DestroyWindow();
}

// An expand button exactly as tall as the rows it hid: the window keeps its size, and what it
// shows must still be drawn again with those rows.
TEST_F(Painting, ExpandingWithoutChangingSizeRepaintsWithTheRowsItHid) {
  // The longer caption keeps the menu's width from changing when the shorter rare row appears.
  AddCommand(11, L"A rather longer command");
  AddCommand(12, L"Rare", false);
  CExtPopupMenuWnd menu;
  ASSERT_TRUE(menu.PrepareTopLevel(Owner()));
  for (UINT id : {11u, 12u}) ASSERT_TRUE(menu.InsertEntry(id, -1, nullptr, nullptr, nullptr));
  Place(menu, 0, 100, 100);
  // The first placement lays the items out so that the rare row's height can be read; the second
  // then uses that height for the expand button. Expanding adds the row and removes the button,
  // for instance 22 - 22 = 0, so the window's height stays the same.
  spy_->m_checkMetric = menu.ItemRecordAt(1)->HeightWithMargins();
  const RECT before = Place(menu, 0, 100, 100);
  ASSERT_TRUE(PopupMenuWndProbe::StateFlags(menu) & CExtPopupMenuWnd::kMenuItemsHidden);
  ::UpdateWindow(menu.m_hWnd);
  // Comes after UpdateWindow has flushed the pending paint, so that a record of item 12 can only
  // stem from the expansion.
  spy_->m_items.clear();
  menu.ExpandMenu();
  ASSERT_TRUE(menu.ItemRecordAt(1)->IsVisible());
  RECT after{};
  menu.GetWindowRect(&after);
  // Has to hold for the test to mean anything: a window that changed size could be repainted for
  // that reason alone.
  ASSERT_TRUE(::EqualRect(&before, &after));
  // No messages are pumped after ExpandMenu, so the row must have been drawn by the time that call
  // returned.
  EXPECT_TRUE(AnyItemPaintedWith(12));
  menu.DestroyWindow();
}

TEST_F(Painting, ExpansionRowsGrowFromTwentyToAHundredPercent) {
  AddCommand(11, L"Alpha");
  AddCommand(12, L"Rarely", false);
  AddCommand(13, L"Omega");
  CExtPopupMenuWnd menu;
  ASSERT_TRUE(menu.PrepareTopLevel(Owner()));
  for (UINT id : {11u, 12u, 13u}) ASSERT_TRUE(menu.InsertEntry(id, -1, nullptr, nullptr, nullptr));
  Place(menu, 0, 100, 100);
  ASSERT_TRUE(PopupMenuWndProbe::StateFlags(menu) & CExtPopupMenuWnd::kMenuItemsHidden);
  ASSERT_FALSE(menu.ItemRecordAt(1)->IsVisible());
  menu.ExpandMenu();
  ASSERT_EQ(menu.m_animationKind, CExtPopupBaseWnd::kAnimExpand);
  ASSERT_TRUE(menu.ItemRecordAt(1)->IsVisible());
  // Both rectangles are those of the finished layout; the distance between their tops is the full
  // height that the rare row grows to.
  RECT rare{}, omega{};
  ASSERT_TRUE(menu.GetItemRect(1, &rare, true));
  ASSERT_TRUE(menu.GetItemRect(2, &omega, true));
  RECT client{};
  menu.GetClientRect(&client);
  Canvas canvas(Width(client), Height(client), kPaper);
  const int x = (omega.left + omega.right) / 2;
  for (int p = 20; p <= 100; p += 20) {
    SCOPED_TRACE(p);
    // Progress is set by hand, so each frame is drawn at an exact percentage without waiting for
    // the animation.
    CExtPopupBaseWndProbe::Progress(menu) = p;
    menu.DrawAnimationFrame(*canvas.dc());
    // Integer division rounds down: with 22 pixels between the tops, 20 percent gives 440 / 100 =
    // 4, so Omega starts 4 pixels below the rare row's top. At 100 percent it gives 22, which is
    // Omega's final place.
    const int growing = (omega.top - rare.top) * p / 100;
    EXPECT_EQ(ColorText(canvas.At(x, rare.top + growing)), ColorText(ItemColor(13)));
    // Together with the line above this pins the edge to the pixel: Omega begins exactly at the
    // grown height and not one row earlier.
    EXPECT_NE(ColorText(canvas.At(x, rare.top + growing - 1)), ColorText(ItemColor(13)));
    // With tops less than 5 pixels apart, 20 percent rounds down to 0 and Omega itself lies at the
    // rare row's top.
    if (growing > 0) {
      EXPECT_EQ(ColorText(canvas.At(x, rare.top)), ColorText(ItemColor(12)));
    }
  }
  menu.DestroyWindow();
}

}  // namespace
