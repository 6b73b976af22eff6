// Where popup menus appear within an injected work area (800 x 600): context menus at a point
// and near the corner, drop-downs below a button and flipped above it, sub-menus beside their
// item and flipped to its other side, right-to-left drop-downs, menus taller than the area that
// scroll, menus joined to their opener on each side with their window regions, the hit codes
// of the button areas, and the window's extended style.
#include <string>

#include "popup_menu_show_support.h"
#include "toolkit/bars/popup_menu_wnd_probe.h"
#include "toolkit/foundation/resource_manager.h"

namespace {

using popup_show::Height;
using popup_show::ShowTest;
using popup_show::Width;
using MENUITEMDATA = CExtPopupMenuWnd::MENUITEMDATA;

class Placement : public ShowTest {
 protected:
  void SetUp() override {
    ShowTest::SetUp();
    FillCommands(menu_, 5);
    menu_.UpdateItemsLayout();
    menu_.CalcMenuSize(&size_);
    S_ = menu_.ShadowSize();
    menu_.GetBorderInsets(&B_);
  }
  void TearDown() override {
    menu_.DestroyWindow();
    ShowTest::TearDown();
  }
  static RECT Rect(int l, int t, int cx, int cy) { return RECT{l, t, l + cx, t + cy}; }
  UINT Alignment() { return menu_.m_dwTrackFlags & 0x0F; }

  CExtPopupMenuWnd menu_;
  SIZE size_{};
  int S_ = 0;
  RECT B_{};
};

TEST_F(Placement, TheThemeGivesPaintedShadowsAtThisDepth) {
  EXPECT_EQ(S_, 4);
  EXPECT_GE(size_.cx, 80 + S_);
}

// Every alignment against a button in the middle of the work area.
TEST_F(Placement, EveryAlignmentPutsTheMenuOnItsSideOfTheButton) {
  const RECT E{300, 250, 360, 270};
  struct Case {
    UINT align;
    RECT expected;
  };
  const int w = size_.cx, h = size_.cy;
  const Case cases[] = {
      {1, Rect(E.right, E.top, w, h)},
      {2, Rect(100 - w / 2, 120, w, h)},  // centred on the point, not the button
      {3, Rect(E.left - w, E.top, w, h)},
      {4, Rect(E.left, E.bottom, w, h)},
      {5, Rect(100, 120 - h / 2, w, h)},
      {6, Rect(E.left, E.top - h, w, h)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.align);
    const RECT placed = Place(menu_, c.align, 100, 120, &E);
    EXPECT_EQ(placed.left, c.expected.left);
    EXPECT_EQ(placed.top, c.expected.top);
    EXPECT_EQ(Width(placed), w);
    EXPECT_EQ(Height(placed), h);
    RECT area = menu_.m_rcMenuArea;
    EXPECT_EQ(area.right, w - S_);
    EXPECT_EQ(area.bottom, h - S_);
  }
}

// Without an opener the alignment works from the small square around the point (3 px each way),
// and the centring alignments centre the menu on the point itself.
TEST_F(Placement, EveryAlignmentWithoutAButtonWorksFromThePoint) {
  struct Case {
    UINT align;
    POINT expected;
  };
  const int w = size_.cx, h = size_.cy;
  const Case cases[] = {
      {1, {303, 297}},
      {2, {300 - w / 2, 300}},
      {3, {297 - w, 297}},
      {4, {297, 303}},
      {5, {300, 300 - h / 2}},
      {6, {297, 297 - h}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.align);
    const RECT placed = Place(menu_, c.align, 300, 300);
    EXPECT_EQ(placed.left, c.expected.x);
    EXPECT_EQ(placed.top, c.expected.y);
    EXPECT_EQ(Width(placed), w);
    EXPECT_EQ(Height(placed), h);
    menu_.DestroyWindow();
  }
}

TEST_F(Placement, AContextMenuOpensAtThePointOrUpAndLeftNearTheCorner) {
  const RECT free = Place(menu_, 0, 100, 120);
  EXPECT_EQ(free.left, 100);
  EXPECT_EQ(free.top, 120);
  const RECT corner = Place(menu_, 0, 790, 590);
  EXPECT_EQ(corner.right, 790);
  EXPECT_EQ(corner.bottom, 590);
  EXPECT_EQ(Width(corner), size_.cx);
}

TEST_F(Placement, TheMenusOwnBitsOutliveANewPlacementAndOtherBitsDoNot) {
  // Bits 0x30000 belong to the menu, not to one tracking: a placement keeps them.
  menu_.SetTrackFlags(0x30000 | 0x200);
  Place(menu_, 0, 100, 120);
  EXPECT_EQ(menu_.GetTrackFlags() & 0x30200, 0x30000u);
}

TEST_F(Placement, ADropDownThatDoesNotFitBelowOpensAboveWithAlignmentSix) {
  const RECT E{200, 560, 260, 580};
  const RECT placed = Place(menu_, 4, 0, 0, &E);
  EXPECT_EQ(Alignment(), 6u);
  EXPECT_EQ(placed.bottom, E.top);
  EXPECT_EQ(placed.left, E.left);
  EXPECT_EQ(Height(placed), size_.cy);
}

TEST_F(Placement, ASubMenuThatDoesNotFitRightOfItsItemFlipsLeft) {
  AddCommand(2001, L"Inner");
  ASSERT_TRUE(menu_.InsertEntry(MENUITEMDATA::kSubmenuId, -1, L"More", nullptr, nullptr));
  CExtPopupMenuWnd* sub = menu_.ItemSubmenu(menu_.ItemCount() - 1);
  ASSERT_TRUE(sub->InsertEntry(2001, -1, nullptr, nullptr, nullptr));
  sub->UpdateItemsLayout();
  SIZE subSize{};
  sub->CalcMenuSize(&subSize);
  const RECT roomy{300, 100, 400, 120};
  RECT placed = Place(*sub, 1, 0, 0, &roomy);
  EXPECT_EQ(placed.left, roomy.right);
  EXPECT_EQ(placed.top, roomy.top);
  sub->DestroyWindow();
  const RECT E{700, 100, 790, 120};
  placed = Place(*sub, 1, 0, 0, &E);
  EXPECT_EQ(placed.right, E.left);
  EXPECT_EQ(placed.top, E.top);
  EXPECT_EQ(Width(placed), subSize.cx);
  // Near the bottom a sub-menu ends level with its item (plus shadow and border).
  sub->DestroyWindow();
  for (UINT id = 2002; id < 2010; ++id) {
    AddCommand(id, L"Inner");
    ASSERT_TRUE(sub->InsertEntry(id, -1, nullptr, nullptr, nullptr));
  }
  sub->UpdateItemsLayout();
  sub->CalcMenuSize(&subSize);
  const RECT low{300, 500, 400, 520};
  ASSERT_GT(low.top + subSize.cy, 600);
  placed = Place(*sub, 1, 0, 0, &low);
  EXPECT_EQ(placed.bottom, low.bottom + S_ + B_.top);
  EXPECT_EQ(placed.left, low.right);
  sub->DestroyWindow();
}

TEST_F(Placement, ARightToLeftDropDownOpensToTheLeftOfTheButtonsRightEdge) {
  const int saved = g_ResourceManagerHolder->SetRightToLeftOverride(1);
  const RECT E{400, 100, 460, 120};
  const RECT placed = Place(menu_, 4, 0, 0, &E);
  g_ResourceManagerHolder->SetRightToLeftOverride(saved);
  EXPECT_EQ(placed.right, E.right + S_);
  EXPECT_EQ(placed.top, E.bottom);
}

TEST_F(Placement, ARightToLeftSubMenuOfADropDownOpensLeftOfItsItem) {
  AddCommand(2001, L"Inner");
  ASSERT_TRUE(menu_.InsertEntry(MENUITEMDATA::kSubmenuId, -1, L"More", nullptr, nullptr));
  CExtPopupMenuWnd* sub = menu_.ItemSubmenu(menu_.ItemCount() - 1);
  ASSERT_TRUE(sub->InsertEntry(2001, -1, nullptr, nullptr, nullptr));
  const int saved = g_ResourceManagerHolder->SetRightToLeftOverride(1);
  const RECT button{400, 100, 460, 120};
  Place(menu_, 4, 0, 0, &button);
  RECT item{};
  ASSERT_TRUE(menu_.GetItemRect(menu_.ItemCount() - 1, &item, true));
  menu_.ClientToScreen(&item);
  const RECT placed = Place(*sub, 1, 0, 0, &item);
  g_ResourceManagerHolder->SetRightToLeftOverride(saved);
  EXPECT_EQ(sub->m_dwTrackFlags & 0x0F, 3u);
  EXPECT_EQ(placed.right, item.left);
  EXPECT_EQ(placed.top, item.top);
  sub->DestroyWindow();
}

// The owner is asked before the menu shows: it may cancel, or change the items.
TEST_F(Placement, TheOwnerMayCancelOrChangeTheMenuBeforeItShows) {
  struct Case {
    bool atTopLevel;  // else at the one-level question
    BYTE answer;
    bool shown;
  };
  const Case cases[] = {
      {true, CExtPopupMenuWnd::MsgPrepareMenuData_t::kCancel, false},
      {false, CExtPopupMenuWnd::MsgPrepareMenuData_t::kCancel, false},
      {true, CExtPopupMenuWnd::MsgPrepareMenuData_t::kChanged, true},
      {false, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.atTopLevel << " " << int(c.answer));
    int asked = 0;
    owner_->hook = [&](UINT message, WPARAM wParam, LPARAM, LRESULT*) {
      const bool topLevel = message == CExtPopupMenuWnd::g_nMsgPrepareMenu;
      if (!topLevel && message != CExtPopupMenuWnd::g_nMsgPrepareOneMenuLevel) return false;
      ++asked;
      auto* data = reinterpret_cast<CExtPopupMenuWnd::MsgPrepareMenuData_t*>(wParam);
      EXPECT_EQ(data->m_pPopup, &menu_);
      if (topLevel == c.atTopLevel) {
        data->m_flags |= c.answer;
        if (c.answer & CExtPopupMenuWnd::MsgPrepareMenuData_t::kChanged) {
          AddCommand(1099, L"Added by the owner");
          menu_.InsertEntry(1099, -1, nullptr, nullptr, nullptr);
        }
      }
      return true;
    };
    EXPECT_EQ(menu_.CreateAndPlace(0x8000, 100, 100, nullptr, 0, nullptr, false), c.shown);
    EXPECT_EQ(::IsWindow(menu_.GetSafeHwnd()) != FALSE, c.shown);
    EXPECT_EQ(asked, c.atTopLevel && !c.shown ? 1 : 2);
    if (c.answer & CExtPopupMenuWnd::MsgPrepareMenuData_t::kChanged) {
      SIZE now{};
      menu_.CalcMenuSize(&now);
      EXPECT_GT(now.cy, size_.cy);  // laid out again with the owner's item
    }
    owner_->hook = nullptr;
    menu_.DestroyWindow();
  }
}

// The window's extended style: topmost unless display-only; with layered windows in use its
// child windows do not inherit its layout, and it is layered when it fades out on close or shows
// plainly (a show animation reads the screen through the window's dc).
TEST_F(Placement, TheWindowsExtendedStyleFollowsLayeredWindowsAndDisplayOnly) {
  struct Restore {
    ~Restore() {
      g_PaintManagerHolder.m_layeredWindowsUsable = usable;
      CExtPopupBaseWnd::g_defaultAnimationKind = kind;
    }
    bool usable = g_PaintManagerHolder.m_layeredWindowsUsable;
    int kind = CExtPopupBaseWnd::g_defaultAnimationKind;
  } restore;
  constexpr DWORD kLayered = WS_EX_TOPMOST | WS_EX_LAYERED | WS_EX_NOINHERITLAYOUT;
  constexpr UINT kNoAnimation = CExtPopupMenuWnd::kTrackNoAnimation;
  struct Case {
    bool layered;
    int defaultKind;
    UINT flags;
    DWORD expected;
  };
  const Case cases[] = {
      {false, 0, kNoAnimation, WS_EX_TOPMOST},
      {true, 0, kNoAnimation, kLayered},
      {true, 0, 0, kLayered},  // the single final frame is a plain show
      {true, CExtPopupBaseWnd::kAnimFade, 0, WS_EX_TOPMOST | WS_EX_NOINHERITLAYOUT},
      {true, CExtPopupBaseWnd::kAnimFade, kNoAnimation, kLayered},
      {true, CExtPopupBaseWnd::kAnimFade, CExtPopupMenuWnd::kTrackFadeOut, kLayered},
      {true, 0, CExtPopupMenuWnd::kTrackDisplayOnly, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.layered << " " << c.defaultKind << " " << std::hex << c.flags);
    g_PaintManagerHolder.m_layeredWindowsUsable = c.layered;
    CExtPopupBaseWnd::g_defaultAnimationKind = c.defaultKind;
    EXPECT_TRUE(menu_.CreateAndPlace(c.flags, 100, 120, nullptr, 0, nullptr, false));
    ASSERT_TRUE(::IsWindow(menu_.GetSafeHwnd()));
    EXPECT_EQ(menu_.GetExStyle() & kLayered, c.expected);
    menu_.m_dwTrackFlags |= CExtPopupMenuWnd::kTrackNoFade;  // closes at once
    menu_.DestroyWindow();
  }
}

TEST_F(Placement, AMenuTallerThanTheWorkAreaScrollsWithButtonsAtTheEnds) {
  CExtPopupMenuWnd tall;
  FillCommands(tall, 60);
  const RECT placed = Place(tall, 0, 100, 50);
  EXPECT_EQ(placed.top, 0);
  EXPECT_EQ(placed.bottom, 600);
  ASSERT_TRUE(PopupMenuWndProbe::StateFlags(tall) & CExtPopupMenuWnd::kMenuScrollMode);
  EXPECT_LT(tall.GetLastScrollPosition(), 0);
  RECT up{}, down{};
  ASSERT_TRUE(tall.GetItemRect(CExtPopupMenuWnd::kAreaScrollUp, &up, true));
  ASSERT_TRUE(tall.GetItemRect(CExtPopupMenuWnd::kAreaScrollDown, &down, true));
  EXPECT_EQ(up.top, B_.top + 1);
  EXPECT_EQ(down.bottom, tall.m_rcMenuArea.bottom - B_.bottom - 1);
  const POINT upCentre{(up.left + up.right) / 2, (up.top + up.bottom) / 2};
  const POINT downCentre{(down.left + down.right) / 2, (down.top + down.bottom) / 2};
  // At the top only the down button answers; at the last position only the up button.
  EXPECT_NE(tall.HitTest(upCentre, nullptr, nullptr), CExtPopupMenuWnd::kAreaScrollUp);
  EXPECT_EQ(tall.HitTest(downCentre, nullptr, nullptr), CExtPopupMenuWnd::kAreaScrollDown);
  PopupMenuWndProbe::ScrollOffset(tall) = tall.GetLastScrollPosition();
  EXPECT_EQ(tall.HitTest(upCentre, nullptr, nullptr), CExtPopupMenuWnd::kAreaScrollUp);
  EXPECT_NE(tall.HitTest(downCentre, nullptr, nullptr), CExtPopupMenuWnd::kAreaScrollDown);
  tall.DestroyWindow();
}

// A resizable menu shrunk by the user scrolls; scrolled down and then expanded to its full
// height it keeps scrolling, so the rows it scrolled away can still be brought back.
TEST_F(Placement, AShrunkMenuScrolledDownThenExpandedCanStillScrollBackUp) {
  CExtPopupMenuWnd menu;
  ASSERT_TRUE(menu.PrepareTopLevel(Owner()));
  for (UINT id = 31; id <= 36; ++id) {
    AddCommand(id, L"Often");
    ASSERT_TRUE(menu.InsertEntry(id, -1, nullptr, nullptr, nullptr));
  }
  AddCommand(37, L"Seldom", false);
  ASSERT_TRUE(menu.InsertEntry(37, -1, nullptr, nullptr, nullptr));
  Place(menu, CExtPopupMenuWnd::kTrackResizable, 100, 100);
  ASSERT_TRUE(PopupMenuWndProbe::StateFlags(menu) & CExtPopupMenuWnd::kMenuItemsHidden);
  // The resize loop narrows the menu area by two rows and lays the menu out again.
  const int rows = 2 * menu.ItemRecordAt(0)->HeightWithMargins();
  menu.m_rcMenuArea.bottom -= rows;
  menu.OnResized(0, -rows);
  ASSERT_TRUE(PopupMenuWndProbe::StateFlags(menu) & CExtPopupMenuWnd::kMenuScrollMode);
  PopupMenuWndProbe::ScrollOffset(menu) = menu.GetLastScrollPosition();
  ASSERT_LT(PopupMenuWndProbe::ScrollOffset(menu), 0);
  menu.ExpandMenu();
  ASSERT_TRUE(PopupMenuWndProbe::StateFlags(menu) & CExtPopupMenuWnd::kMenuExpanded);
  EXPECT_TRUE(PopupMenuWndProbe::StateFlags(menu) & CExtPopupMenuWnd::kMenuScrollMode);
  RECT up{};
  ASSERT_TRUE(menu.GetItemRect(CExtPopupMenuWnd::kAreaScrollUp, &up, true));
  const POINT centre{(up.left + up.right) / 2, (up.top + up.bottom) / 2};
  EXPECT_EQ(menu.HitTest(centre, nullptr, nullptr), CExtPopupMenuWnd::kAreaScrollUp);
  menu.DestroyWindow();
}

// Joined to the opener: the window spans menu and opener, the region is their union, and the
// menu area lies where the menu is.
TEST_F(Placement, AJoinedMenuTouchesItsOpenerOnEachSide) {
  struct Case {
    UINT align;
    RECT opener;
    int side;
  };
  const Case cases[] = {
      {4, RECT{200, 100, 260, 120}, 1},
      {6, RECT{200, 500, 260, 520}, 2},
      {3, RECT{500, 200, 560, 220}, 3},
      {1, RECT{200, 200, 260, 220}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    const RECT& E = c.opener;
    const RECT window = Place(menu_, c.align | 0x10, 0, 0, &E);
    ASSERT_TRUE(menu_.IsJoined());
    EXPECT_EQ(menu_.m_joinSide, c.side);
    RECT area = menu_.m_rcMenuArea;
    ::OffsetRect(&area, window.left, window.top);  // screen coordinates
    switch (c.side) {
      case 1: EXPECT_EQ(area.top, E.bottom - 1); EXPECT_EQ(area.left, E.left); break;
      case 2: EXPECT_EQ(area.bottom + S_, E.top + S_ + 1); break;
      case 3: EXPECT_EQ(area.right + S_, E.left + S_ + 1); break;
      case 4: EXPECT_EQ(area.left, E.right - 1); EXPECT_EQ(area.top, E.top); break;
    }
    EXPECT_EQ(Width(area), size_.cx - S_);
    EXPECT_EQ(Height(area), size_.cy - S_);
    // The window covers both, and its region holds the opener but not the corner beyond both.
    RECT both{};
    RECT grown{E.left, E.top, E.right + S_, E.bottom + S_};
    RECT menuRect{area.left, area.top, area.right + S_, area.bottom + S_};
    ::UnionRect(&both, &menuRect, &grown);
    EXPECT_TRUE(::EqualRect(&both, &window));
    CRgn region;
    region.CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(::GetWindowRgn(menu_.m_hWnd, static_cast<HRGN>(region.GetSafeHandle())), ERROR);
    EXPECT_TRUE(region.PtInRegion(E.left + 2 - window.left, E.top + 2 - window.top));
    EXPECT_TRUE(region.PtInRegion(area.left + 5 - window.left, area.top + 5 - window.top));
    menu_.DestroyWindow();
  }
}

// A sub-menu joined to its item lies beside the item as a joined drop-down lies beside its
// button: its body meets the item's edge, and its region covers the whole item, which it draws
// over the real one.
TEST_F(Placement, AJoinedSubMenuMeetsItsItemWithoutCoveringIt) {
  CExtPopupMenuWnd parent;
  FillCommands(parent, 1);
  ASSERT_TRUE(parent.InsertEntry(MENUITEMDATA::kSubmenuId, -1, L"More", nullptr, nullptr));
  CExtPopupMenuWnd* sub = parent.ItemSubmenu(parent.ItemCount() - 1);
  ASSERT_TRUE(sub->InsertEntry(1001, -1, nullptr, nullptr, nullptr));
  struct Case {
    UINT align;
    RECT item;
    int side;
  };
  const Case cases[] = {
      {1, RECT{200, 200, 320, 222}, 4},
      {3, RECT{500, 200, 620, 222}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    const RECT& E = c.item;
    const RECT window = Place(*sub, c.align | 0x10, 0, 0, &E);
    ASSERT_TRUE(sub->IsJoined());
    EXPECT_EQ(sub->m_joinSide, c.side);
    RECT area = sub->m_rcMenuArea;
    ::OffsetRect(&area, window.left, window.top);
    if (c.side == 4) EXPECT_EQ(area.left, E.right - 1);
    else EXPECT_EQ(area.right, E.left + 1);
    EXPECT_EQ(area.top, E.top);
    CRgn region;
    region.CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(::GetWindowRgn(sub->m_hWnd, static_cast<HRGN>(region.GetSafeHandle())), ERROR);
    for (const POINT corner : {POINT{E.left, E.top}, POINT{E.right - 1, E.top}, POINT{E.left, E.bottom - 1},
                               POINT{E.right - 1, E.bottom - 1}})
      EXPECT_TRUE(region.PtInRegion(corner.x - window.left, corner.y - window.top)) << corner.x << "," << corner.y;
    sub->DestroyWindow();
  }
  parent.DestroyWindow();
}

// Left to the theme (0x20), a drop-down is joined to its button where the theme draws menus
// joined to their owners (Office 2003) and stands apart where it does not (the base theme);
// asked for (0x10), it is joined in every theme.
TEST_F(Placement, TheThemeDecidesWhetherADropDownJoinsItsButton) {
  const RECT button{200, 100, 260, 120};
  struct Case {
    const char* theme;
    UINT combine;
    bool joined;
  };
  const Case cases[] = {
      {"office 2003", 0x20, true},
      {"office 2003", 0x10, true},
      {"base", 0x20, false},
      {"base", 0x10, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.theme) + (c.combine == 0x20 ? ", by the theme" : ", asked for"));
    if (std::string(c.theme) == "base") {
      ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(new CExtPaintManager));
    }
    Place(menu_, 4 | c.combine, 0, 0, &button);
    EXPECT_EQ(menu_.IsJoined(), c.joined);
    menu_.DestroyWindow();
  }
}

// The theme is asked about the object the cookie stands for: a tool bar tracks with its window
// handle, which is no object; a theme that looks at the object's kind must not get the handle.
TEST_F(Placement, TheThemeIsAskedAboutTheCookiesObjectNeverItsRawValue) {
  struct Recording : CExtPaintManagerOffice2003 {
    std::vector<CObject*> asked;
    bool IsMenuCombinedWithOwner(CObject* object) override {
      asked.push_back(object);
      return CExtPaintManagerOffice2003::IsMenuCombinedWithOwner(object);
    }
  };
  auto* recording = new Recording;
  ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(recording));
  const RECT button{200, 100, 260, 120};
  const UINT plainWindow = static_cast<UINT>(reinterpret_cast<UINT_PTR>(owner_->GetSafeHwnd()));
  ASSERT_TRUE(menu_.CreateAndPlace(4 | 0x20 | 0x8000, 0, 0, &button, plainWindow, nullptr, true));
  menu_.DestroyWindow();
  ASSERT_EQ(recording->asked.size(), 1u);
  EXPECT_EQ(recording->asked[0], nullptr) << "a window that is no tool bar stands for no object";
}

TEST_F(Placement, HitTestsNameEveryArea) {
  // Bottom buttons of a file menu, the tear-off strip and the expand button at once.
  AddCommand(3001, L"Rare", false);
  ASSERT_TRUE(menu_.InsertEntry(3001, -1, nullptr, nullptr, nullptr));
  owner_->hook = [](UINT message, WPARAM wParam, LPARAM, LRESULT*) {
    if (message != CExtPopupMenuWnd::g_nMsgRibbonFileMenuButtonQuery) return false;
    auto* query = reinterpret_cast<CExtPopupMenuWnd::RibbonButtonQuery_t*>(wParam);
    if (query->m_pDC == nullptr) {
      query->m_nWidth = 40;
      query->m_flags |= CExtPopupMenuWnd::RibbonButtonQuery_t::kHandled;
    }
    return true;
  };
  // A ribbon-style file menu: the theme gives it the bottom band the buttons sit in.
  const UINT flags = CExtPopupMenuWnd::kTrackFadeOut | CExtPopupMenuWnd::kTrackFileMenu | 0x800000 | 0x400000 |
                     CExtPopupMenuWnd::kTrackTearOff;
  const RECT window = Place(menu_, flags, 100, 100);
  ASSERT_FALSE(::IsRectEmpty(&window));
  ASSERT_TRUE(PopupMenuWndProbe::StateFlags(menu_) & CExtPopupMenuWnd::kMenuItemsHidden);
  auto centre = [](const RECT& rc) { return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}; };
  const RECT& button1 = PopupMenuWndProbe::BottomButton1Rect(menu_);
  const RECT& button2 = PopupMenuWndProbe::BottomButton2Rect(menu_);
  EXPECT_EQ(button1.right - button1.left, 40);
  EXPECT_EQ(button2.right, button1.left - 5);
  EXPECT_EQ(menu_.HitTest(centre(button1), nullptr, nullptr), CExtPopupMenuWnd::kAreaBottomButton1);
  EXPECT_EQ(menu_.HitTest(centre(button2), nullptr, nullptr), CExtPopupMenuWnd::kAreaBottomButton2);
  EXPECT_EQ(menu_.HitTest(centre(PopupMenuWndProbe::TearOffStripRect(menu_)), nullptr, nullptr),
            CExtPopupMenuWnd::kAreaTearOff);
  EXPECT_EQ(menu_.HitTest(centre(PopupMenuWndProbe::ExpandButtonRect(menu_)), nullptr, nullptr),
            CExtPopupMenuWnd::kAreaExpand);
  RECT first{};
  ASSERT_TRUE(menu_.GetItemRect(0, &first, true));
  EXPECT_EQ(first.top, B_.top + 1 + menu_.GetTearOffStripHeight());
  EXPECT_EQ(menu_.HitTest(centre(first), nullptr, nullptr), 0);
  EXPECT_EQ(menu_.HitTest(POINT{-5, 5}, nullptr, nullptr), -1);
  EXPECT_EQ(menu_.HitTest(POINT{menu_.m_rcMenuArea.right + 1, 5}, nullptr, nullptr), -1);  // the shadow margin
}

}  // namespace
