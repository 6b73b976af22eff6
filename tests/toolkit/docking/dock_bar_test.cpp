// The toolkit's dock bar on hidden frames: its rows (sizes, wrapping, kept gaps, clipped
// resizable bars), own rows, removal with emptied rows and placeholders, the layout lock,
// destruction that keeps the bars, dock circles, a right-to-left frame, and its pixels.
#include <gtest/gtest.h>

#include <string>

#include "bar_rows_probes.h"
#include "canvas.h"
#include "dock_probes.h"
#include "toolkit/bars/popup_menu_site.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/paint_manager_xp.h"

namespace {

using docktest::DockFrame;
using docktest::TestToolBar;

constexpr UINT kTop = AFX_IDW_DOCKBAR_TOP;
constexpr UINT kLeft = AFX_IDW_DOCKBAR_LEFT;

TEST(DockBarLayout, AnEmptyDockBarIsALineOrNothing) {
  for (bool outer : {false, true}) {
    SCOPED_TRACE(outer ? "outer dock bar" : "dock bar");
    DockFrame f(CSize(400, 300), outer);
    CExtDockBar* top = f.Dock(kTop);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->CalcFixedLayout(TRUE, TRUE), CSize(32767, 0));
    EXPECT_EQ(top->CalcFixedLayout(FALSE, TRUE), CSize(0, 0));
    EXPECT_EQ(f.Dock(kLeft)->CalcFixedLayout(TRUE, FALSE), CSize(0, 32767));
  }
}

TEST(DockBarLayout, RowsOfToolBarsAddTheirThickness) {
  for (bool outer : {false, true}) {
    SCOPED_TRACE(outer ? "outer dock bar" : "dock bar");
    DockFrame f(CSize(400, 300), outer);
    f.Tool(L"A", 5001, CSize(120, 26), CSize(40, 26));
    f.Tool(L"B", 5002, CSize(100, 26), CSize(40, 26));
    f.frame->RecalcLayout();
    CExtDockBar* top = f.Dock(kTop);
    EXPECT_EQ(DockFrame::Text(top), "|A|B|");
    EXPECT_EQ(top->CalcFixedLayout(TRUE, TRUE), CSize(32767, 52));
    EXPECT_EQ(top->CalcFixedLayout(FALSE, TRUE), CSize(121, 52));  // the longest row plus 1
    CRect window;
    top->GetWindowRect(&window);
    EXPECT_EQ(window.Height(), 52);
  }
}

TEST(DockBarLayout, AToolBarThatNoLongerFitsStartsARow) {
  struct Case {
    const char* name;
    int width;  // of each of the three bars, in a 300-pixel row
    const char* rows;
    CRect third;
  };
  const Case cases[] = {
      {"nothing left for the third: a new row", 150, "|A B|C|", CRect(0, 26, 120, 52)},
      // The test bars have no non-client area, so their smallest visible part is 0 pixels.
      {"some room left: the third is clipped to it", 120, "|A B C|", CRect(240, 0, 300, 26)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DockFrame f(CSize(300, 300), false);
    TestToolBar* a = f.Tool(L"A", 5001, CSize(c.width, 26), CSize(40, 26));
    TestToolBar* b = f.Tool(L"B", 5002, CSize(c.width, 26), CSize(40, 26));
    TestToolBar* third = f.Tool(L"C", 5003, CSize(120, 26), CSize(40, 26));
    CExtDockBar* top = f.LayOneRow(kTop, {a, b, third});
    EXPECT_EQ(DockFrame::Text(top), c.rows);
    EXPECT_EQ(third->WindowInDock(), c.third);
  }
}

TEST(DockBarLayout, GapsStayAndABarPastTheEndMovesBack) {
  DockFrame f(CSize(300, 300), false);
  TestToolBar* a = f.Tool(L"A", 5001, CSize(50, 26), CSize(20, 26));
  TestToolBar* b = f.Tool(L"B", 5002, CSize(60, 26), CSize(20, 26));
  CExtDockBar* top = f.LayOneRow(kTop, {a, b});
  EXPECT_EQ(b->WindowInDock().left, 50);
  b->SetWindowPos(nullptr, 150, 0, 60, 26, SWP_NOZORDER | SWP_NOACTIVATE);
  f.frame->RecalcLayout();
  EXPECT_EQ(b->WindowInDock().left, 150) << "the gap the user made stays";
  b->SetWindowPos(nullptr, 280, 0, 60, 26, SWP_NOZORDER | SWP_NOACTIVATE);
  f.frame->RecalcLayout();
  EXPECT_EQ(b->WindowInDock(), CRect(240, 0, 300, 26)) << "pushed back inside";
  EXPECT_EQ(DockFrame::Text(top), "|A B|");
}

TEST(DockBarLayout, AResizableBarIsClippedNotWrapped) {
  DockFrame f(CSize(300, 300), true);
  TestToolBar* tool = f.Tool(L"T", 5001, CSize(200, 26), CSize(40, 26));
  auto* panel = new bartest::RowBar;
  f.bars.push_back(panel);
  ASSERT_TRUE(panel->Create(L"P", f.frame, 5002, bartest::kRowBarStyle));
  panel->EnableDocking(CBRS_ALIGN_ANY);
  panel->DockedHorizontally() = CSize(500, 80);
  CExtDockBar* top = f.Dock(kTop);
  top->DockControlBarEx(panel, nullptr, false, false);
  f.LayOneRow(kTop, {tool, panel});
  EXPECT_EQ(DockFrame::Text(top), "|T P|");
  CRect window;
  panel->GetWindowRect(&window);
  top->ScreenToClient(&window);
  EXPECT_EQ(window.top, 0) << "no second row";
  EXPECT_TRUE(window.right <= 300 || window.Width() == panel->GetMinimumWidth()) << window.right;
}

TEST(DockBarDocking, ABarThatWantsItsOwnRowSplitsTheRow) {
  DockFrame f(CSize(500, 300), false);
  TestToolBar* a = f.Tool(L"A", 5001, CSize(100, 26), CSize(40, 26));
  TestToolBar* b = f.Tool(L"B", 5002, CSize(100, 26), CSize(40, 26));
  CExtDockBar* top = f.LayOneRow(kTop, {a, b});
  TestToolBar* menu = f.Tool(L"M", 5003, CSize(300, 22), CSize(60, 22), kLeft, true);
  CRect between(90, 0, 130, 26);
  top->ClientToScreen(&between);
  top->DockControlBarEx(menu, &between, true, false);
  EXPECT_EQ(DockFrame::Text(top), "|M|A B|");
  EXPECT_EQ(DockFrame::Text(f.Dock(kLeft)), "|");
  EXPECT_EQ(menu->m_pDockBar, top);
  EXPECT_NE(menu->m_dwStyle & CBRS_ALIGN_TOP, 0u);

  // A bar docked beside an own-row bar gets a row apart from it.
  TestToolBar* c = f.Tool(L"C", 5004, CSize(100, 26), CSize(40, 26), kLeft);
  CRect besideMenu;
  menu->GetWindowRect(&besideMenu);
  besideMenu.left = besideMenu.right - 10;
  besideMenu.right += 90;
  top->DockControlBarEx(c, &besideMenu, true, false);
  EXPECT_EQ(DockFrame::Text(top).find("M C"), std::string::npos) << DockFrame::Text(top);
}

TEST(DockBarDocking, RemovalAndPlaceholders) {
  DockFrame f(CSize(500, 300), true);  // a resizable bar installs the outer dock bars anyway
  TestToolBar* a = f.Tool(L"A", 5001, CSize(100, 26), CSize(40, 26));
  TestToolBar* b = f.Tool(L"B", 5002, CSize(100, 26), CSize(40, 26));
  CExtDockBar* top = f.Dock(kTop);
  EXPECT_EQ(DockFrame::Text(top), "|A|B|");
  top->RemoveControlBarEx(b, -1, 0, false);
  EXPECT_EQ(DockFrame::Text(top), "|A|") << "the emptied row goes with its last bar";
  b->m_pDockBar = nullptr;  // as if it floated

  // A tool bar may leave its id; a second one of that id elsewhere in the array is not made.
  top->DockControlBarEx(b, nullptr, false, false);
  top->RemoveControlBarEx(b, -1, 1, false);
  EXPECT_EQ(DockFrame::Text(top), "|A|#5002|");
  top->m_arrBars.InsertAt(1, b);
  top->RemoveControlBarEx(b, -1, 1, false);
  EXPECT_EQ(DockFrame::Text(top), "|A|#5002|");

  // Docking a bar removes its remembered place in any dock bar of the frame.
  f.Dock(kLeft)->DockControlBarEx(b, nullptr, false, false);
  EXPECT_EQ(DockFrame::Text(top), "|A|");
  EXPECT_EQ(DockFrame::Text(f.Dock(kLeft)), "|B|");

  // A resizable bar never leaves a placeholder.
  bartest::RowBar panel;
  ASSERT_TRUE(panel.Create(L"P", f.frame, 5009, bartest::kRowBarStyle));
  panel.EnableDocking(CBRS_ALIGN_ANY);
  top->DockControlBarEx(&panel, nullptr, false, false);
  top->RemoveControlBarEx(&panel, -1, 1, false);
  EXPECT_EQ(DockFrame::Text(top), "|A|");
  bool removed = true;
  EXPECT_FALSE(CExtDockBar::RemovePlaceHolderInFrame(f.frame, 5009u, &removed));
  EXPECT_FALSE(removed);
  panel.DestroyWindow();
  (void)a;
}

// A dock bar asked to remove a bar it does not hold keeps its array and raises nothing, whatever
// it is asked to leave behind; the bar stays where it is docked.
TEST(DockBarDocking, RemovingABarItDoesNotHoldChangesNothing) {
  DockFrame f(CSize(500, 300), true);
  f.Tool(L"A", 5001, CSize(100, 26), CSize(40, 26));
  f.Tool(L"B", 5002, CSize(100, 26), CSize(40, 26));
  TestToolBar* c = f.Tool(L"C", 5003, CSize(100, 26), CSize(40, 26), kLeft);
  CExtDockBar* top = f.Dock(kTop);
  ASSERT_EQ(DockFrame::Text(top), "|A|B|");
  for (int placeHolder : {0, 1, -1}) {
    SCOPED_TRACE(placeHolder);
    EXPECT_NO_THROW(top->RemoveControlBarEx(c, -1, placeHolder, false));
    EXPECT_EQ(DockFrame::Text(top), "|A|B|");
    EXPECT_EQ(DockFrame::Text(f.Dock(kLeft)), "|C|");
    EXPECT_EQ(c->m_pDockBar, f.Dock(kLeft));
  }
}

// A docked bar lands at the asked screen rectangle (or at the start of a new row) whatever window
// held it before, also when that window is a right-to-left frame.
TEST(DockBarDocking, ABarLandsWhereAsked) {
  struct Case {
    const char* name;
    DWORD frameExStyle;
    UINT from;  // the side it was docked at, 0 for a bare child of the frame
    bool rect;
  };
  const Case cases[] = {
      {"from the frame, at a rectangle", 0, 0, true},
      {"from the frame, as a row", 0, 0, false},
      {"from the left, at a rectangle", 0, kLeft, true},
      {"from a right-to-left frame, at a rectangle", WS_EX_LAYOUTRTL, 0, true},
      {"from a right-to-left frame, as a row", WS_EX_LAYOUTRTL, 0, false},
      {"from the left of a right-to-left frame, as a row", WS_EX_LAYOUTRTL, kLeft, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DockFrame f(CSize(400, 300), false, c.frameExStyle, true);
    TestToolBar* a = f.Tool(L"A", 5001, CSize(100, 26), CSize(40, 26), c.from);
    f.frame->RecalcLayout();
    CExtDockBar* top = f.Dock(kTop);
    CRect want(150, 0, 250, 26);
    if (!c.rect) {
      CRect now;
      a->GetWindowRect(&now);
      want = CRect(CPoint(-afxData.cxBorder2, -afxData.cyBorder2), now.Size());
    }
    top->ClientToScreen(&want);
    top->DockControlBarEx(a, c.rect ? &want : nullptr, false, false);
    CRect got;
    a->GetWindowRect(&got);
    EXPECT_EQ(got, want) << got.left << "," << got.top << " instead of " << want.left << "," << want.top;
    EXPECT_EQ(a->GetParent(), top);
  }
}

TEST(DockBarLayout, ALockedDockBarTakesNoSpace) {
  DockFrame f(CSize(400, 300), false);
  f.Tool(L"A", 5001, CSize(120, 26), CSize(40, 26));
  f.frame->RecalcLayout();
  CExtDockBar* top = f.Dock(kTop);
  AFX_SIZEPARENTPARAMS layout{};
  layout.rect = RECT{0, 0, 400, 300};
  top->SendMessage(WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
  EXPECT_EQ(layout.rect.top, 26);
  EXPECT_TRUE(top->LockLayout(true));
  EXPECT_FALSE(top->LockLayout(true));
  layout.rect = RECT{0, 0, 400, 300};
  top->SendMessage(WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
  EXPECT_EQ(layout.rect.top, 0);
  EXPECT_TRUE(top->LockLayout(false));
}

TEST(DockBarLayout, TheInnerEdgeLiesWhereTheClientAreaStarts) {
  DockFrame f(CSize(400, 300), false);
  f.Tool(L"A", 5001, CSize(120, 26), CSize(40, 26));
  f.frame->RecalcLayout();
  CRect client;
  f.frame->GetClientRect(&client);
  f.frame->ClientToScreen(&client);
  const CRect edge = f.Dock(kTop)->m_rcInnerEdge;
  EXPECT_EQ(edge.top, client.top + 26);
  EXPECT_EQ(edge.bottom, edge.top);
}

TEST(DockBarMenu, AKeyboardMenuRequestOpensAtTheCursor) {
  DockFrame f(CSize(400, 300), false, 0, true, POINT{100, 100});
  f.Tool(L"A", 5001, CSize(120, 26), CSize(40, 26));
  f.frame->RecalcLayout();
  CExtDockBar* top = f.Dock(kTop);
  CRect window;
  top->GetWindowRect(&window);
  const CPoint cursor(window.right - 40, window.CenterPoint().y);
  ::SetCursorPos(cursor.x, cursor.y);
  top->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(top->m_hWnd), MAKELPARAM(-1, -1));
  ASSERT_TRUE(gui::PumpUntil([] { return !g_PopupMenuSite.IsEmpty(); }, 3000));
  gui::Pump(100);
  CRect shown;
  g_PopupMenuSite.RootMenu()->GetWindowRect(&shown);
  shown.InflateRect(4, 4);
  EXPECT_TRUE(shown.PtInRect(cursor)) << shown.left << "," << shown.top << " cursor " << cursor.x << "," << cursor.y;
  g_PopupMenuSite.DismissAll();
  gui::Pump(50);
}

TEST(DockBarLayout, ARightToLeftFrameSwapsTheSides) {
  DockFrame f(CSize(400, 300), false, WS_EX_LAYOUTRTL);
  TestToolBar* v = f.Tool(L"V", 5001, CSize(120, 30), CSize(40, 30), kLeft);
  f.frame->RecalcLayout();
  CExtDockBar* left = f.Dock(kLeft);
  CRect inFrame;
  left->GetWindowRect(&inFrame);
  ::MapWindowPoints(nullptr, f.frame->m_hWnd, reinterpret_cast<POINT*>(&inFrame.left), 2);
  inFrame.NormalizeRect();
  EXPECT_EQ(inFrame.Width(), 30);
  EXPECT_EQ(inFrame.right, 400) << "the left dock bar takes its space from the right in client coordinates";
  CRect screen;
  left->GetWindowRect(&screen);
  EXPECT_EQ(left->m_rcInnerEdge.left, left->m_rcInnerEdge.right);
  EXPECT_EQ(left->m_rcInnerEdge.left, screen.right) << "the inner edge follows the swapped side";
  (void)v;
}

// The bars outlive the dock bar; the sync guard the hand-back sets around each bar is its own to
// clear, one already set by an operation further up stays set for it.
TEST(DockBarLifetime, DestroyingADockBarKeepsItsBars) {
  for (bool guardHeld : {false, true}) {
    SCOPED_TRACE(guardHeld ? "the bar's sync guard held by a caller" : "no sync guard held");
    DockFrame f(CSize(400, 300), true);
    const int circle = CExtDockBar::AppendInnerCircle(f.frame);
    ASSERT_EQ(circle, 1);
    CExtDockBar* inner = CExtDockBar::FindCircleDockBar(f.frame, 1, kTop, false);
    ASSERT_NE(inner, nullptr);
    TestToolBar* a = f.Tool(L"A", 5001, CSize(120, 26), CSize(40, 26), kLeft);
    inner->DockControlBarEx(a, nullptr, false, false);
    ASSERT_EQ(a->GetParent(), inner);
    CExtDockBar* outerTop = f.Dock(kTop);
    EXPECT_EQ(outerTop->m_pInnerCircleBar, inner);
    a->SetSyncGuard(guardHeld);
    inner->DestroyWindow();
    EXPECT_TRUE(::IsWindow(a->m_hWnd));
    EXPECT_EQ(a->GetParent(), f.frame);
    EXPECT_EQ(a->m_pDockBar, nullptr);
    EXPECT_EQ(outerTop->m_pInnerCircleBar, nullptr) << "the circle link is cut";
    EXPECT_EQ(a->SetSyncGuard(false), guardHeld);
  }
}

int CircleOf(CFrameWnd* frame, UINT side, int depth) {
  auto* dock = DYNAMIC_DOWNCAST(CExtDockBar, frame->GetControlBar(side));
  for (int k = 0; k < depth && dock != nullptr; ++k) dock = dock->m_pInnerCircleBar;
  return dock != nullptr ? dock->m_nDockCircle : -1;
}

// The inner circles' dock bars among the frame's children, front to back, as "circle side" words
// (T, B, L, R): the frame lays dock bars out in this order, so inner circles must come later.
std::string InnerCirclesInZOrder(CFrameWnd* frame) {
  std::string text;
  for (HWND child = ::GetWindow(frame->m_hWnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
    auto* dock = DYNAMIC_DOWNCAST(CExtDockBar, CWnd::FromHandlePermanent(child));
    if (dock == nullptr || dock->m_nDockCircle == 0) continue;
    const char* sides = "TBLR";
    const UINT ids[] = {kTop, AFX_IDW_DOCKBAR_BOTTOM, kLeft, AFX_IDW_DOCKBAR_RIGHT};
    for (int s = 0; s < 4; ++s)
      if (static_cast<UINT>(dock->GetDlgCtrlID()) == ids[s])
        text += (text.empty() ? "" : " ") + std::to_string(dock->m_nDockCircle) + sides[s];
  }
  return text;
}

TEST(DockCircles, InsertingAndRemovingRenumbers) {
  DockFrame f(CSize(500, 400), true);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(CExtDockBar::AppendInnerCircle(f.frame), k);
  EXPECT_EQ(CircleOf(f.frame, kTop, 3), 3);
  EXPECT_EQ(CircleOf(f.frame, kTop, 4), -1);
  EXPECT_EQ(InnerCirclesInZOrder(f.frame), "1T 1B 1L 1R 2T 2B 2L 2R 3T 3B 3L 3R");

  // An empty circle gets nothing inserted.
  CExtDockBar::InsertCircle(f.frame, 1);
  EXPECT_EQ(CircleOf(f.frame, kTop, 4), -1);

  // A used circle: four new dock bars take its number, it and those inside it move in by one.
  CExtDockBar* third = CExtDockBar::FindCircleDockBar(f.frame, 3, kLeft, false);
  ASSERT_NE(third, nullptr);
  TestToolBar* a = f.Tool(L"A", 5001, CSize(120, 26), CSize(40, 26), kTop);
  third->DockControlBarEx(a, nullptr, false, false);
  CExtDockBar::InsertCircle(f.frame, 3);
  EXPECT_EQ(third->m_nDockCircle, 4);
  for (UINT side : {kTop, static_cast<UINT>(AFX_IDW_DOCKBAR_BOTTOM), kLeft, static_cast<UINT>(AFX_IDW_DOCKBAR_RIGHT)}) {
    SCOPED_TRACE(side);
    EXPECT_EQ(CircleOf(f.frame, side, 3), 3);
    EXPECT_EQ(CircleOf(f.frame, side, 4), 4);
  }
  EXPECT_EQ(CExtDockBar::FindCircleDockBar(f.frame, 4, kLeft, false), third);
  EXPECT_EQ(InnerCirclesInZOrder(f.frame), "1T 1B 1L 1R 2T 2B 2L 2R 3T 3B 3L 3R 4T 4B 4L 4R")
      << "the new circle lies between the outer ones and the renumbered ones";

  // Circles 1, 2 and the new 3 are empty: they go and the used one becomes circle 1.
  CExtDockBar::RemoveEmptyCircles(f.frame);
  EXPECT_EQ(third->m_nDockCircle, 1);
  EXPECT_EQ(CircleOf(f.frame, kLeft, 1), 1);
  EXPECT_EQ(CircleOf(f.frame, kLeft, 2), -1);
  EXPECT_EQ(CircleOf(f.frame, kTop, 1), 1);
  EXPECT_EQ(f.Dock(kLeft)->m_pInnerCircleBar, third);
  EXPECT_TRUE(::IsWindow(a->m_hWnd));
  EXPECT_EQ(a->m_pDockBar, third);

  // Searching a circle that does not exist yet makes it when asked to.
  EXPECT_EQ(CExtDockBar::FindCircleDockBar(f.frame, 2, kTop, false), nullptr);
  CExtDockBar* made = CExtDockBar::FindCircleDockBar(f.frame, 2, kTop, true);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->m_nDockCircle, 2);
  EXPECT_EQ(third->FindSameCircleDockBar(kTop, false)->m_nDockCircle, 1);
  EXPECT_EQ(third->GetCircleDockBar(0), f.Dock(kLeft));
}

BOOL CALLBACK CountWindow(HWND, LPARAM counter) {
  ++*reinterpret_cast<int*>(counter);
  return TRUE;
}

int ChildWindowCount(HWND parent) {
  int count = 0;
  ::EnumChildWindows(parent, CountWindow, reinterpret_cast<LPARAM>(&count));
  return count;
}

// A circle search that can never succeed (an id that is no side, or a frame whose circles cannot
// be made) answers nothing once appending cannot reach the circle, instead of appending for ever.
TEST(DockCircles, ASearchThatCannotSucceedStops) {
  struct Case {
    const char* name;
    bool dockBars;  // the frame has its toolkit dock bars
    UINT id;
  };
  const Case cases[] = {
      {"an id that is no side", true, AFX_IDW_DOCKBAR_FLOAT},
      {"a frame without toolkit dock bars", false, kTop},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DockFrame f(CSize(500, 400), true);
    if (!c.dockBars)
      for (UINT side : {kTop, static_cast<UINT>(AFX_IDW_DOCKBAR_BOTTOM), kLeft, static_cast<UINT>(AFX_IDW_DOCKBAR_RIGHT)})
        f.frame->GetControlBar(side)->DestroyWindow();
    EXPECT_EQ(CExtDockBar::FindCircleDockBar(f.frame, 1, c.id, true), nullptr);
    if (c.dockBars) {
      EXPECT_EQ(CircleOf(f.frame, kTop, 1), 1) << "the circle it looked in is made";
      EXPECT_EQ(CircleOf(f.frame, kTop, 3), -1) << "appending stops once past it";
    }
  }
}

// The circle operations stop on a frame that lacks one of the four side dock bars of the toolkit:
// no circle number, no window made, no circle dock bar found, and no circle removed.
TEST(DockCircles, AFrameLackingASideDockBarGetsNoCircle) {
  struct Case {
    const char* name;
    bool frameworkDockBars;  // the framework's own instead of none
    bool keepThreeSides;     // the toolkit's, less the right one
  };
  const Case cases[] = {
      {"no dock bars", false, false},
      {"the framework's dock bars", true, false},
      {"the toolkit's without the right one", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* frame = new bartest::MenuFrame;
    ASSERT_TRUE(frame->Create(nullptr, L"Bare", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
    if (c.frameworkDockBars) frame->EnableDocking(CBRS_ALIGN_ANY);
    CExtDockBar* left = nullptr;
    if (c.keepThreeSides) {
      ASSERT_TRUE(CExtControlBar::InstallFrameDockBars(frame, CBRS_ALIGN_ANY, false));
      frame->GetControlBar(AFX_IDW_DOCKBAR_RIGHT)->DestroyWindow();
      left = DYNAMIC_DOWNCAST(CExtDockBar, frame->GetControlBar(kLeft));
      ASSERT_NE(left, nullptr);
    }
    const int windows = ChildWindowCount(frame->m_hWnd);
    EXPECT_EQ(CExtDockBar::AppendInnerCircle(frame), -1);
    CExtDockBar::InsertCircle(frame, 1);
    if (left != nullptr) {
      EXPECT_EQ(left->GetCircleDockBar(1), nullptr);
    }
    EXPECT_EQ(ChildWindowCount(frame->m_hWnd), windows) << "no dock bar made";
    CExtDockBar::RemoveEmptyCircles(frame);
    EXPECT_EQ(ChildWindowCount(frame->m_hWnd), windows) << "no dock bar removed";
    frame->DestroyWindow();
  }
}

// ---- pixels ----

TEST(DockBarPixels, BackgroundAndBordersShowTheThemesDockColour) {
  for (bool xp : {false, true}) {
    SCOPED_TRACE(xp ? "XP" : "classic");
    ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(xp ? new CExtPaintManagerXP : new CExtPaintManager));
    DockFrame f(CSize(300, 200), true);
    f.Tool(L"A", 5001, CSize(120, 26), CSize(40, 26));
    f.frame->RecalcLayout();
    CExtDockBar* top = f.Dock(kTop);
    CExtPaintManager* pm = g_PaintManagerHolder.CurrentManager();
    const COLORREF face = pm->LookupColor(1000, top, 0);
    const COLORREF magenta = RGB(255, 0, 255);

    ctltest::Canvas canvas(300, 26, magenta);
    top->DoPaint(canvas.dc());
    // The tool bar's window is left out of the background.
    EXPECT_EQ(canvas.At(200, 13), face) << ctltest::ColorText(canvas.At(200, 13));
    EXPECT_EQ(canvas.At(299, 0), face);
    EXPECT_EQ(canvas.At(60, 13), magenta) << "the docked bar's place is not painted over";

    ctltest::Canvas borders(300, 26, magenta);
    CRect rect(0, 0, 300, 26);
    top->DrawBorders(borders.dc(), rect);
    EXPECT_EQ(borders.At(150, 25), face) << "the bottom border line";
    EXPECT_EQ(borders.At(150, 10), magenta);

    // Printing draws the same background.
    ctltest::Canvas printed(300, 26, magenta);
    top->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(printed.dc()->m_hDC), PRF_CLIENT);
    EXPECT_EQ(printed.At(200, 13), face);
  }
  ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(nullptr));
}

}  // namespace
