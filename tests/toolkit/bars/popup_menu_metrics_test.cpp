// Metrics of shown popup menus: a caption above the items widens and deepens the menu and is
// drawn only once measured and where the DC shows it, the resize strip answers the bottom hit
// codes, the expand notification reaches the owner, a clicked display-only chain comes to the
// top with its open sub-menu above it, and a menu fades out only while layered windows are
// usable.
#include "canvas.h"
#include "popup_menu_show_support.h"
#include "toolkit/bars/popup_menu_wnd_probe.h"

namespace {

using popup_show::Height;
using popup_show::ShowTest;
using popup_show::Width;
using MENUITEMDATA = CExtPopupMenuWnd::MENUITEMDATA;

CExtPaintManager* Pm() { return g_PaintManagerHolder.CurrentManager(); }

TEST_F(ShowTest, ACaptionSitsAboveTheItemsAndWidensTheMenu) {
  CExtPopupMenuWnd menu;
  FillCommands(menu, 2);
  RECT plain{};
  menu.GetBorderInsets(&plain);
  menu.SetCaptionText(L"Seat 1: hand, range or random with a long caption");
  // The insets count the caption from the first question, before anything measured it.
  RECT B{};
  menu.GetBorderInsets(&B);
  SIZE caption{};
  menu.MeasureCaption(&caption);
  ASSERT_GT(caption.cy, 0);
  EXPECT_EQ(B.top, plain.top + caption.cy);
  EXPECT_EQ(B.bottom, plain.bottom);
  menu.UpdateItemsLayout();
  SIZE size{};
  menu.CalcMenuSize(&size);
  ASSERT_GT(caption.cx, menu.m_contentWidth);
  EXPECT_EQ(size.cx, caption.cx + B.left + B.right);
  Place(menu, 0, 100, 100);
  RECT first{};
  ASSERT_TRUE(menu.GetItemRect(0, &first, true));
  EXPECT_EQ(first.top, plain.top + caption.cy + 1);
  menu.DestroyWindow();
}

// Counts the caption drawings a menu asks of the theme.
struct CaptionCounting : CExtPaintManagerOffice2003 {
  int drawn = 0;
  int DrawMenuCaptionText(CDC& dc, const RECT& rc, LPCWSTR text, CObject* menu, LPARAM value) override {
    ++drawn;
    return CExtPaintManagerOffice2003::DrawMenuCaptionText(dc, rc, text, menu, value);
  }
};

// The theme is asked for the caption only once it is measured, into a rectangle the DC shows.
TEST_F(ShowTest, TheCaptionIsDrawnOnlyWhenMeasuredAndShown) {
  auto* pm = new CaptionCounting;
  ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(pm));
  struct Case {
    const char* name;
    const wchar_t* caption;
    RECT rc;
    bool clipAway;
    int drawn;
  } cases[] = {
      {"measured and shown", L"Seat 1", {0, 0, 80, 20}, false, 1},
      {"no caption: nothing measured", L"", {0, 0, 80, 20}, false, 0},
      {"empty rectangle", L"Seat 1", {0, 0, 0, 20}, false, 0},
      {"outside the clipping", L"Seat 1", {0, 0, 80, 20}, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CExtPopupMenuWnd menu;
    menu.SetCaptionText(c.caption);
    SIZE size{};
    menu.MeasureCaption(&size);
    ctltest::Canvas canvas(120, 60, RGB(255, 0, 255));
    if (c.clipAway) canvas.dc()->IntersectClipRect(90, 30, 120, 60);
    pm->drawn = 0;
    menu.DrawCaption(canvas.dc(), c.rc);
    EXPECT_EQ(pm->drawn, c.drawn);
  }
}

TEST_F(ShowTest, TheResizeStripAnswersTheBottomHitCodes) {
  struct Case {
    UINT flags;
    bool inGrip;
    LRESULT expected;
  };
  const Case cases[] = {
      {CExtPopupMenuWnd::kTrackResizable, true, HTBOTTOMRIGHT},
      {CExtPopupMenuWnd::kTrackResizable, false, HTCLIENT},
      {CExtPopupMenuWnd::kTrackResizable | 0x08000000, false, HTBOTTOM},
      {CExtPopupMenuWnd::kTrackResizable | 0x08000000, true, HTBOTTOM},
      {0, true, HTCLIENT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.flags << " " << c.inGrip);
    CExtPopupMenuWnd menu;
    FillCommands(menu, 3);
    const RECT window = Place(menu, c.flags, 100, 100);
    RECT borders{};
    Pm()->MeasurePopupMenuBorders(&borders, &menu, 0);
    const RECT& A = menu.m_rcMenuArea;
    const int stripBottom = A.bottom - borders.bottom;
    const POINT at{window.left + (c.inGrip ? A.right - borders.right - 3 : A.left + borders.left + 12),
                   window.top + stripBottom - 3};
    EXPECT_EQ(::SendMessageW(menu.m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y)), c.expected);
    if (c.flags) {
      // The strip lies below the items.
      RECT B{};
      menu.GetBorderInsets(&B);
      EXPECT_GT(B.bottom, borders.bottom);
    }
    menu.DestroyWindow();
  }
}

TEST_F(ShowTest, ExpandingTellsTheOwnerAndShowsEveryItem) {
  AddCommand(21, L"Often");
  AddCommand(22, L"Seldom", false);
  CExtPopupMenuWnd menu;
  ASSERT_TRUE(menu.PrepareTopLevel(Owner()));
  ASSERT_TRUE(menu.InsertEntry(21, -1, nullptr, nullptr, nullptr));
  ASSERT_TRUE(menu.InsertEntry(22, -1, nullptr, nullptr, nullptr));
  int told = 0;
  owner_->hook = [&](UINT message, WPARAM, LPARAM lParam, LRESULT*) {
    if (message != CExtPopupMenuWnd::g_nMsgNotifyMenuExpanded) return false;
    told += reinterpret_cast<CExtPopupMenuWnd*>(lParam) == &menu;
    return true;
  };
  const RECT before = Place(menu, 0, 100, 100);
  ASSERT_TRUE(PopupMenuWndProbe::StateFlags(menu) & CExtPopupMenuWnd::kMenuItemsHidden);
  menu.ExpandMenu();
  EXPECT_EQ(told, 1);
  EXPECT_TRUE(PopupMenuWndProbe::StateFlags(menu) & CExtPopupMenuWnd::kMenuExpanded);
  EXPECT_FALSE(PopupMenuWndProbe::StateFlags(menu) & CExtPopupMenuWnd::kMenuItemsHidden);
  RECT after{};
  menu.GetWindowRect(&after);
  EXPECT_EQ(after.top, before.top);
  // One more item, one expand button fewer.
  EXPECT_EQ(Height(after) - Height(before),
            menu.ItemRecordAt(1)->HeightWithMargins() - Pm()->GetMenuCheckMetric());
  owner_->hook = nullptr;
  menu.DestroyWindow();
}

// Shown without the no-animation flag, a menu runs one final frame, then paints itself; moved
// again after a change, it takes its new size.
TEST_F(ShowTest, AShownMenuFinishesItsOneFrameShowAndFollowsUpdatePlacement) {
  CExtPopupMenuWnd menu;
  FillCommands(menu, 2);
  ASSERT_TRUE(menu.CreateAndPlace(0, 100, 100, nullptr, 0, nullptr, false));
  EXPECT_EQ(menu.m_animationKind, CExtPopupBaseWnd::kAnimFinalFrame);
  const DWORD until = ::GetTickCount() + 2000;
  MSG msg;
  while (!menu.IsAnimationDone() && ::GetTickCount() < until) {
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageW(&msg);
    ::Sleep(10);
  }
  EXPECT_TRUE(menu.IsAnimationDone());
  RECT before{};
  menu.GetWindowRect(&before);
  AddCommand(1003, L"A third item");
  ASSERT_TRUE(menu.InsertEntry(1003, -1, nullptr, nullptr, nullptr));
  menu.UpdatePlacement(true);
  RECT after{};
  menu.GetWindowRect(&after);
  EXPECT_EQ(after.top, before.top);
  EXPECT_EQ(Height(after) - Height(before), menu.ItemRecordAt(2)->HeightWithMargins());
  menu.DestroyWindow();
}

TEST_F(ShowTest, AClickedDisplayOnlyChainComesToTheTopWithItsSubMenuAbove) {
  CExtPopupMenuWnd menu;
  FillCommands(menu, 2);
  AddCommand(2001, L"Inner");
  ASSERT_TRUE(menu.InsertEntry(MENUITEMDATA::kSubmenuId, -1, L"More", nullptr, nullptr));
  const int index = menu.ItemCount() - 1;
  CExtPopupMenuWnd* sub = menu.ItemSubmenu(index);
  ASSERT_TRUE(sub->InsertEntry(2001, -1, nullptr, nullptr, nullptr));
  Place(menu, CExtPopupMenuWnd::kTrackDisplayOnly, 100, 100);
  menu.SelectItem(index, false, false, false, false);
  RECT item{};
  ASSERT_TRUE(menu.GetItemRect(index, &item, true));
  menu.ClientToScreen(&item);
  Place(*sub, 1 | CExtPopupMenuWnd::kTrackDisplayOnly, 0, 0, &item);
  ASSERT_TRUE(::IsWindow(menu.GetSafeHwnd()));
  ASSERT_TRUE(::IsWindow(sub->GetSafeHwnd()));
  // Another topmost window above both, then the parent alone above its sub-menu.
  CWnd cover;
  ASSERT_TRUE(cover.CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), L"cover", WS_POPUP, 0, 0, 50,
                             50, nullptr, nullptr));
  cover.ShowWindow(SW_SHOWNOACTIVATE);  // an activation would dismiss the menus
  ::SetWindowPos(menu.m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(::SendMessageW(menu.m_hWnd, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(Owner()),
                           MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)),
            MA_NOACTIVATE);
  HWND top = ::GetTopWindow(nullptr);
  while (top != nullptr && !::IsWindowVisible(top)) top = ::GetWindow(top, GW_HWNDNEXT);
  EXPECT_EQ(top, sub->m_hWnd);
  EXPECT_EQ(::GetWindow(sub->m_hWnd, GW_HWNDNEXT), menu.m_hWnd);
  cover.DestroyWindow();
  sub->DestroyWindow();
  menu.DestroyWindow();
}

// A menu asked to fade out on closing fades, and is made a layered window for it, only while the
// holder finds layered windows usable: where the host does not blend layered alpha (Wine on a
// plain X display) a layered menu shows unpainted, black, before its first paint.
TEST_F(ShowTest, AMenuFadesOutOnlyWhileLayeredWindowsAreUsable) {
  struct Restore {
    ~Restore() { g_PaintManagerHolder.m_layeredWindowsUsable = usable; }
    bool usable = g_PaintManagerHolder.m_layeredWindowsUsable;
  } restore;
  for (const bool usable : {true, false}) {
    SCOPED_TRACE(usable ? "usable" : "not usable");
    g_PaintManagerHolder.m_layeredWindowsUsable = usable;
    CExtPopupMenuWnd menu;
    FillCommands(menu, 2);
    Place(menu, CExtPopupMenuWnd::kTrackFadeOut, 100, 100);
    ASSERT_TRUE(::IsWindow(menu.GetSafeHwnd()));
    EXPECT_EQ(menu.IsFadeOutOn(), usable);
    EXPECT_EQ((menu.GetExStyle() & WS_EX_LAYERED) != 0, usable);
    menu.m_dwTrackFlags |= CExtPopupMenuWnd::kTrackNoFade;  // closes at once
    menu.DestroyWindow();
  }
}

}  // namespace
