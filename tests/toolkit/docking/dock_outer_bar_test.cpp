// The outer dock bars on hidden frames: installing them in place of the framework's, the row
// layout by priority (compression, visual wrapping, growing back, shared thickness), moving a
// bar into another row, dragging along a row, docking as a new or edge row, the priorities.
#include <gtest/gtest.h>

#include "dock_probes.h"
#include "toolkit/docking/dock_outer_bar_probe.h"

namespace {

using docktest::DockFrame;
using docktest::TestToolBar;

constexpr UINT kTop = AFX_IDW_DOCKBAR_TOP;
constexpr UINT kSides[] = {AFX_IDW_DOCKBAR_TOP, AFX_IDW_DOCKBAR_BOTTOM, AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT};

std::vector<int> Widths(std::initializer_list<TestToolBar*> bars) {
  std::vector<int> out;
  for (TestToolBar* bar : bars) out.push_back(bar->WindowInDock().Width());
  return out;
}

std::vector<int> Lefts(std::initializer_list<TestToolBar*> bars) {
  std::vector<int> out;
  for (TestToolBar* bar : bars) out.push_back(bar->WindowInDock().left);
  return out;
}

TEST(OuterInstall, ReplacesEachSideAndKeepsThemOnASecondCall) {
  bartest::MenuFrame* frame = new bartest::MenuFrame;
  ASSERT_TRUE(frame->Create(nullptr, L"Install", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
  ASSERT_TRUE(CExtControlBar::InstallFrameDockBars(frame, CBRS_ALIGN_ANY, true));
  std::vector<CControlBar*> first;
  for (UINT side : kSides) {
    CControlBar* dock = frame->GetControlBar(side);
    ASSERT_NE(dock, nullptr);
    EXPECT_TRUE(dock->IsKindOf(RUNTIME_CLASS(CExtDockOuterBar)));
    EXPECT_EQ(static_cast<CExtDockBar*>(dock)->m_nDockCircle, 0);
    first.push_back(dock);
  }
  EXPECT_EQ(frame->m_pFloatingFrameClass, RUNTIME_CLASS(CExtMiniDockFrameWnd));
  EXPECT_EQ(frame->GetControlBar(kTop)->GetBarStyle() & (CBRS_ALIGN_ANY | CBRS_BORDER_ANY),
            static_cast<DWORD>(CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM));
  CString cls;
  ::GetClassNameW(frame->GetControlBar(kTop)->m_hWnd, cls.GetBuffer(64), 64);
  cls.ReleaseBuffer();
  EXPECT_EQ(cls, CString(L"VuroRIZ-DockBar"));

  ASSERT_TRUE(CExtControlBar::InstallFrameDockBars(frame, CBRS_ALIGN_ANY, false));
  for (size_t k = 0; k < 4; ++k) EXPECT_EQ(frame->GetControlBar(kSides[k]), first[k]);
  // The framework's docking reset the floating-frame class; without the flag it stays so.
  EXPECT_NE(frame->m_pFloatingFrameClass, RUNTIME_CLASS(CExtMiniDockFrameWnd));
  frame->DestroyWindow();
}

TEST(OuterInstall, ASideLeftOutEndsTheReplacement) {
  bartest::MenuFrame* frame = new bartest::MenuFrame;
  ASSERT_TRUE(frame->Create(nullptr, L"Install", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
  EXPECT_FALSE(CExtControlBar::InstallFrameDockBars(frame, CBRS_ALIGN_TOP | CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT, true));
  EXPECT_TRUE(frame->GetControlBar(kTop)->IsKindOf(RUNTIME_CLASS(CExtDockOuterBar)));
  EXPECT_EQ(frame->GetControlBar(AFX_IDW_DOCKBAR_BOTTOM), nullptr);
  for (UINT side : {AFX_IDW_DOCKBAR_LEFT, AFX_IDW_DOCKBAR_RIGHT}) {
    CControlBar* dock = frame->GetControlBar(side);
    ASSERT_NE(dock, nullptr);
    EXPECT_TRUE(dock->IsDockBar());
    EXPECT_FALSE(dock->IsKindOf(RUNTIME_CLASS(CExtDockBar))) << "left as the framework's";
  }
  EXPECT_FALSE(CExtDockOuterBar::ReplaceFrameDockBar(0x1234, CBRS_ALIGN_ANY, frame)) << "an id the map lacks";
  frame->DestroyWindow();
}

TEST(OuterInstall, NoFrameOrNoDockBarToReplace) {
  EXPECT_FALSE(CExtControlBar::InstallFrameDockBars(nullptr, CBRS_ALIGN_ANY, true));
  EXPECT_FALSE(CExtDockOuterBar::ReplaceFrameDockBar(kTop, CBRS_ALIGN_ANY, nullptr));
  // A frame that never enabled docking has no dock bar there: the outer one is simply created.
  bartest::MenuFrame* frame = new bartest::MenuFrame;
  ASSERT_TRUE(frame->Create(nullptr, L"Install", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
  ASSERT_EQ(frame->GetControlBar(kTop), nullptr);
  EXPECT_TRUE(CExtDockOuterBar::ReplaceFrameDockBar(kTop, CBRS_ALIGN_ANY, frame));
  ASSERT_NE(frame->GetControlBar(kTop), nullptr);
  EXPECT_TRUE(frame->GetControlBar(kTop)->IsKindOf(RUNTIME_CLASS(CExtDockOuterBar)));
  frame->DestroyWindow();
}

TEST(OuterInstall, BarsDockedInTheFrameworksDockBarMoveIntoTheOuterOne) {
  bartest::MenuFrame* frame = new bartest::MenuFrame;
  ASSERT_TRUE(frame->Create(nullptr, L"Install", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
  frame->EnableDocking(CBRS_ALIGN_ANY);
  TestToolBar a(CSize(100, 26), CSize(30, 26)), b(CSize(80, 26), CSize(30, 26));
  ASSERT_TRUE(a.Create(L"A", frame, 5001, docktest::kToolStyle));
  ASSERT_TRUE(b.Create(L"B", frame, 5002, docktest::kToolStyle));
  for (TestToolBar* bar : {&a, &b}) {
    bar->EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(bar, kTop);
  }
  ASSERT_TRUE(CExtControlBar::InstallFrameDockBars(frame, CBRS_ALIGN_ANY, true));
  auto* top = DYNAMIC_DOWNCAST(CExtDockOuterBar, frame->GetControlBar(kTop));
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(DockFrame::Text(top), "|A|B|");
  for (TestToolBar* bar : {&a, &b}) {
    EXPECT_TRUE(::IsWindow(bar->m_hWnd)) << "the bar's window survives the replacement";
    EXPECT_EQ(bar->GetParent(), top);
    EXPECT_EQ(bar->m_pDockBar, top);
  }
  frame->RecalcLayout();
  EXPECT_EQ(b.WindowInDock(), CRect(0, 26, 80, 52));
  a.DestroyWindow();
  b.DestroyWindow();
  frame->DestroyWindow();
}

// A framework dock bar that keeps its object when its window goes, so that what an auto-delete
// dock bar would have freed can be looked at: it marks its dock site as the freed memory would be.
class SurvivingDockBar : public CDockBar {
 public:
  static CFrameWnd* Freed() { return reinterpret_cast<CFrameWnd*>(static_cast<INT_PTR>(0x5EED)); }
  void PostNcDestroy() override { m_pDockSite = Freed(); }
};

TEST(OuterInstall, NothingTouchesAReplacedAutoDeleteDockBarOnceItsWindowIsGone) {
  bartest::MenuFrame* frame = new bartest::MenuFrame;
  ASSERT_TRUE(frame->Create(nullptr, L"Install", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
  auto* old = new SurvivingDockBar;
  ASSERT_TRUE(old->m_bAutoDelete);
  ASSERT_TRUE(old->Create(frame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, kTop));
  ASSERT_EQ(frame->GetControlBar(kTop), old);
  ASSERT_TRUE(CExtControlBar::InstallFrameDockBars(frame, CBRS_ALIGN_ANY, true));
  EXPECT_TRUE(frame->GetControlBar(kTop)->IsKindOf(RUNTIME_CLASS(CExtDockOuterBar)));
  EXPECT_EQ(old->m_hWnd, nullptr);
  EXPECT_EQ(old->m_pDockSite, SurvivingDockBar::Freed()) << "written to after its window (and object) went";
  old->m_pDockSite = nullptr;
  delete old;
  frame->DestroyWindow();
}

// Three tool bars of one top row, laid out first in a wide frame.
struct ThreeInARow {
  explicit ThreeInARow(int minimum) : f(CSize(600, 300), true) {
    a = f.Tool(L"A", 5001, CSize(100, 26), CSize(minimum, 26));
    b = f.Tool(L"B", 5002, CSize(80, 26), CSize(minimum, 26));
    c = f.Tool(L"C", 5003, CSize(60, 26), CSize(minimum, 26));
    f.LayOneRow(kTop, {a, b, c});
  }
  int TopHeight() {
    CRect window;
    f.Dock(kTop)->GetWindowRect(&window);
    return window.Height();
  }
  DockFrame f;
  TestToolBar *a, *b, *c;
};

TEST(OuterLayout, CompressesTheLowestPriorityFirstAndGrowsBackByPriority) {
  ThreeInARow row(30);
  EXPECT_EQ(Lefts({row.a, row.b, row.c}), (std::vector<int>{0, 100, 180}));
  row.f.SetClient(CSize(200, 300));
  EXPECT_EQ(Widths({row.a, row.b, row.c}), (std::vector<int>{100, 70, 30}));
  EXPECT_EQ(row.c->WindowInDock().right, 200);
  EXPECT_EQ(DockFrame::Text(row.f.Dock(kTop)), "|A B C|");
  EXPECT_EQ(row.TopHeight(), 26);

  // The last bar touched becomes the first priority and takes its length back from the lowest.
  EXPECT_EQ(row.c->ApplyOuterDockOrder(), 1);
  EXPECT_EQ(row.c->info.m_nOrder, 1);
  EXPECT_EQ(row.a->info.m_nOrder, 2);
  EXPECT_EQ(row.b->info.m_nOrder, 3);
  row.f.frame->RecalcLayout();
  EXPECT_EQ(Widths({row.a, row.b, row.c}), (std::vector<int>{100, 40, 60}));

  // Wide again: everyone at its own size.
  row.f.SetClient(CSize(600, 300));
  EXPECT_EQ(Widths({row.a, row.b, row.c}), (std::vector<int>{100, 80, 60}));
}

TEST(OuterLayout, MinimumsThatDoNotFitWrapOnlyVisually) {
  ThreeInARow row(80);
  row.f.SetClient(CSize(200, 300));
  EXPECT_EQ(DockFrame::Text(row.f.Dock(kTop)), "|A B C|") << "no row break is inserted";
  EXPECT_EQ(row.c->WindowInDock().top, 26);
  EXPECT_EQ(row.c->WindowInDock().left, 0);
  EXPECT_EQ(row.TopHeight(), 52);
}

TEST(OuterLayout, BarsSharingRowThicknessTakeTheLargest) {
  DockFrame f(CSize(600, 300), true);
  TestToolBar* a = f.Tool(L"A", 5001, CSize(100, 22), CSize(30, 22), kTop, false, true);
  TestToolBar* b = f.Tool(L"B", 5002, CSize(100, 30), CSize(30, 30), kTop, false, true);
  TestToolBar* c = f.Tool(L"C", 5003, CSize(100, 24), CSize(30, 24));
  f.LayOneRow(kTop, {a, b, c});
  EXPECT_EQ(a->WindowInDock().Height(), 30);
  EXPECT_EQ(b->WindowInDock().Height(), 30);
  EXPECT_EQ(c->WindowInDock().Height(), 24);
}

TEST(OuterLayout, ABarShownWithADelayAppearsWithTheNextLayout) {
  ThreeInARow row(30);
  row.f.frame->ShowControlBar(row.b, FALSE, FALSE);
  row.f.frame->RecalcLayout();
  EXPECT_EQ(row.b->GetStyle() & WS_VISIBLE, 0u);
  row.f.frame->ShowControlBar(row.b, TRUE, TRUE);
  EXPECT_EQ(row.b->GetStyle() & WS_VISIBLE, 0u) << "shown by the layout, not before";
  row.f.frame->RecalcLayout();
  EXPECT_NE(row.b->GetStyle() & WS_VISIBLE, 0u);
  EXPECT_EQ(Lefts({row.a, row.b, row.c}), (std::vector<int>{0, 100, 180}));
}

TEST(OuterLayout, AnOwnRowBarSpansTheWholeRow) {
  DockFrame f(CSize(500, 300), true);
  TestToolBar* menu = f.Tool(L"M", 5001, CSize(200, 22), CSize(60, 22), kTop, true);
  f.Tool(L"A", 5002, CSize(100, 26), CSize(30, 26));
  f.frame->RecalcLayout();
  EXPECT_EQ(menu->WindowInDock(), CRect(0, 0, 500, 22));
}

// A toolkit bar that keeps no row record, as a resizable bar.
class RecordlessBar : public TestToolBar {
 public:
  using TestToolBar::TestToolBar;
  OuterDockInfo* GetOuterDockInfo() override { return nullptr; }
};

TEST(OuterRows, PromotingRenumbersTheRow) {
  ThreeInARow row(30);
  row.f.Outer(kTop)->PromoteInRow(row.b);
  EXPECT_EQ(row.b->info.m_nOrder, 1);
  EXPECT_EQ(row.a->info.m_nOrder, 2);
  EXPECT_EQ(row.c->info.m_nOrder, 3);
  // A reset record (order 0) goes behind the ordered ones.
  row.a->ResetOuterDockInfo();
  row.f.Outer(kTop)->PromoteInRow(row.c);
  EXPECT_EQ(row.c->info.m_nOrder, 1);
  EXPECT_EQ(row.b->info.m_nOrder, 2);
  EXPECT_EQ(row.a->info.m_nOrder, 3);

  // A bar without a record has no priority to take: the row keeps its order.
  auto* plain = new RecordlessBar(CSize(50, 26), CSize(30, 26));
  row.f.bars.push_back(plain);
  ASSERT_TRUE(plain->Create(L"N", row.f.frame, 5009, docktest::kToolStyle));
  plain->EnableDocking(CBRS_ALIGN_ANY);
  row.f.Dock(kTop)->DockControlBarEx(plain, nullptr, false, false);
  row.f.LayOneRow(kTop, {row.a, row.b, row.c, plain});
  row.f.Outer(kTop)->PromoteInRow(plain);
  EXPECT_EQ(row.c->info.m_nOrder, 1);
  EXPECT_EQ(row.b->info.m_nOrder, 2);
  EXPECT_EQ(row.a->info.m_nOrder, 3);
}

// A bar in row 1 and three bars with gaps in row 2: 0-50, 100-150, 200-250.
struct TwoRows {
  TwoRows() : f(CSize(600, 300), true) {
    x = f.Tool(L"X", 5001, CSize(30, 26), CSize(30, 26));
    p = f.Tool(L"P", 5002, CSize(50, 26), CSize(50, 26));
    q = f.Tool(L"Q", 5003, CSize(50, 26), CSize(50, 26));
    r = f.Tool(L"R", 5004, CSize(50, 26), CSize(50, 26));
    DockFrame::SetRows(f.Dock(kTop), {{x}, {p, q, r}});
    q->SetWindowPos(nullptr, 100, 26, 50, 26, SWP_NOZORDER | SWP_NOACTIVATE);
    r->SetWindowPos(nullptr, 200, 26, 50, 26, SWP_NOZORDER | SWP_NOACTIVATE);
    f.frame->RecalcLayout();
  }
  DockFrame f;
  TestToolBar *x, *p, *q, *r;
};

TEST(OuterRows, MoveBarWithinRowInsertsWhereTheDragDirectionSays) {
  {
    TwoRows rows;
    ASSERT_EQ(Lefts({rows.p, rows.q, rows.r}), (std::vector<int>{0, 100, 200}));
    CExtControlBar::RowBarArray leftToRight;
    for (CControlBar* bar : {rows.p, rows.q, rows.r}) leftToRight.Add(bar);
    // The span 60-90 lies in the first gap; bars given left to right: before the third.
    ASSERT_TRUE(rows.f.Outer(kTop)->MoveBarWithinRow(rows.x, leftToRight, 60 - rows.x->WindowInDock().left));
    EXPECT_EQ(DockFrame::Text(rows.f.Dock(kTop)), "|P Q X R|");
    EXPECT_EQ(rows.x->WindowInDock().top, 26);
  }
  {
    TwoRows rows;
    CExtControlBar::RowBarArray rightToLeft;
    for (CControlBar* bar : {rows.r, rows.q, rows.p}) rightToLeft.Add(bar);
    ASSERT_TRUE(rows.f.Outer(kTop)->MoveBarWithinRow(rows.x, rightToLeft, 60 - rows.x->WindowInDock().left));
    EXPECT_EQ(DockFrame::Text(rows.f.Dock(kTop)), "|P X Q R|");
  }
}

TEST(OuterRows, MoveBarWithinRowRefusesAFullRow) {
  TwoRows rows;
  rows.f.SetClient(CSize(170, 300));  // minimums 150 of the row leave 20 < 30
  const std::string before = DockFrame::Text(rows.f.Dock(kTop));
  CExtControlBar::RowBarArray bars;
  for (CControlBar* bar : {rows.p, rows.q, rows.r}) bars.Add(bar);
  EXPECT_FALSE(rows.f.Outer(kTop)->MoveBarWithinRow(rows.x, bars, 10));
  EXPECT_EQ(DockFrame::Text(rows.f.Dock(kTop)), before);
  CExtControlBar::RowBarArray none;
  EXPECT_FALSE(rows.f.Outer(kTop)->MoveBarWithinRow(rows.x, none, 10)) << "an empty row";
}

TEST(OuterRows, DraggingAlongARowMovesInFreeSpace) {
  // The dragged bar keeps a row record (a tool bar) or has none of its own.
  for (const bool recordless : {false, true}) {
    SCOPED_TRACE(recordless ? "without a record" : "tool bar");
    DockFrame f(CSize(300, 300), true);
    TestToolBar* a = f.Tool(L"A", 5001, CSize(50, 26), CSize(20, 26));
    TestToolBar* b = nullptr;
    if (recordless) {
      b = new RecordlessBar(CSize(50, 26), CSize(20, 26));
      f.bars.push_back(b);
      ASSERT_TRUE(b->Create(L"B", f.frame, 5002, docktest::kToolStyle));
      b->EnableDocking(CBRS_ALIGN_ANY);
      f.Dock(kTop)->DockControlBarEx(b, nullptr, false, false);
    } else {
      b = f.Tool(L"B", 5002, CSize(50, 26), CSize(20, 26));
    }
    f.LayOneRow(kTop, {a, b});
    ASSERT_EQ(Lefts({a, b}), (std::vector<int>{0, 50}));
    bool tight = true;
    f.Outer(kTop)->DragBarAlongRow(b, 30, &tight);
    EXPECT_FALSE(tight);
    EXPECT_EQ(Lefts({a, b}), (std::vector<int>{0, 80}));
    EXPECT_EQ(b->m_pDockContext->m_rectMRUDockPos.left, 80) << "the docked place is where the bar is";
    f.Outer(kTop)->DragBarAlongRow(b, -20, &tight);
    EXPECT_EQ(Lefts({a, b}), (std::vector<int>{0, 60}));
    f.Outer(kTop)->DragBarAlongRow(b, 0, &tight);
    EXPECT_EQ(Lefts({a, b}), (std::vector<int>{0, 60}));
    f.frame->RecalcLayout();
    EXPECT_EQ(Lefts({a, b}), (std::vector<int>{0, 60})) << "the next layout keeps the place";
    EXPECT_EQ(DockFrame::Text(f.Dock(kTop)), "|A B|");
  }
}

TEST(OuterRows, DraggingPastANeighbourWithinOnePixelSwaps) {
  for (int delta : {98, 99}) {
    SCOPED_TRACE(delta);
    DockFrame f(CSize(200, 300), true);  // the two bars fill the row: it is tight
    TestToolBar* a = f.Tool(L"A", 5001, CSize(100, 26), CSize(100, 26));
    TestToolBar* b = f.Tool(L"B", 5002, CSize(100, 26), CSize(100, 26));
    f.LayOneRow(kTop, {a, b});
    ASSERT_EQ(Lefts({a, b}), (std::vector<int>{0, 100}));
    f.Outer(kTop)->DragBarAlongRow(a, delta, nullptr);
    EXPECT_EQ(DockFrame::Text(f.Dock(kTop)), delta == 99 ? "|B A|" : "|A B|");
    EXPECT_EQ(Lefts({a, b}), delta == 99 ? (std::vector<int>{100, 0}) : (std::vector<int>{0, 100}));
  }
}

TEST(OuterRows, DockingAsANewRowOrAnEdgeRow) {
  ThreeInARow row(30);
  CExtDockOuterBar* top = row.f.Outer(kTop);
  // A bar that lost its borders and side gets them back with the new row, as any docked bar has them.
  row.b->m_dwStyle &= ~(CBRS_BORDER_ANY | CBRS_ALIGN_ANY);
  top->DockBarAsNewRow(row.b, row.b, true);
  EXPECT_EQ(DockFrame::Text(top), "|B|A C|");
  EXPECT_EQ(row.b->m_dwStyle & (CBRS_BORDER_ANY | CBRS_ALIGN_ANY),
            static_cast<DWORD>(CBRS_BORDER_ANY | CBRS_ALIGN_TOP));
  top->DockBarAsNewRow(row.a, row.c, false);
  EXPECT_EQ(DockFrame::Text(top), "|B|A|C|");
  {
    // A bar given as its own reference goes after the row it leaves.
    ThreeInARow other(30);
    other.f.Outer(kTop)->DockBarAsNewRow(other.b, other.b, false);
    EXPECT_EQ(DockFrame::Text(other.f.Dock(kTop)), "|A C|B|");
  }
  {
    // A bar alone in its row, docked before a later row: its emptied row goes, it lands in front.
    ThreeInARow other(30);
    CExtDockOuterBar* dock = other.f.Outer(kTop);
    DockFrame::SetRows(dock, {{other.a}, {other.b}, {other.c}});
    dock->DockBarAsNewRow(other.c, other.a, true);
    EXPECT_EQ(DockFrame::Text(dock), "|B|A|C|");
    dock->DockBarAsNewRow(other.b, other.a, false);
    EXPECT_EQ(DockFrame::Text(dock), "|B|A|C|");
  }

  // From another dock bar: the bottom's first row lies next to the client area.
  CExtDockBar* bottom = row.f.Dock(AFX_IDW_DOCKBAR_BOTTOM);
  TestToolBar* d = row.f.Tool(L"D", 5004, CSize(60, 26), CSize(30, 26), AFX_IDW_DOCKBAR_BOTTOM);
  bottom->DockBarAsEdgeRow(row.a, true, true);
  EXPECT_EQ(DockFrame::Text(bottom), "|A|D|");
  EXPECT_EQ(DockFrame::Text(top), "|B|C|");
  EXPECT_EQ(row.a->m_pDockBar, bottom);
  EXPECT_EQ(row.a->GetParent(), bottom);
  EXPECT_NE(row.a->m_dwStyle & CBRS_ALIGN_BOTTOM, 0u);
  // The top's last row is its inner one: a bar from elsewhere joins it.
  top->DockBarAsEdgeRow(d, true, true);
  EXPECT_EQ(DockFrame::Text(top), "|B|C D|");
  EXPECT_EQ(DockFrame::Text(bottom), "|A|");
  // An empty dock bar has no last row to join: the bar makes one after the leading break.
  CExtDockBar* left = row.f.Dock(AFX_IDW_DOCKBAR_LEFT);
  ASSERT_EQ(DockFrame::Text(left), "|");
  left->DockBarAsEdgeRow(row.c, false, true);
  EXPECT_EQ(DockFrame::Text(left), "|C|");
  EXPECT_EQ(DockFrame::Text(top), "|B|D|");
}

TEST(OuterTimer, TheDelayedLayoutRunsOnlyForAVisibleFrame) {
  DockFrame f(CSize(300, 200), true);
  CExtDockOuterBar* top = f.Outer(kTop);
  EXPECT_FALSE(CExtDockOuterBarProbe::RecalcFrameNow(top)) << "hidden frame";
  f.frame->ShowWindow(SW_SHOWNOACTIVATE);
  EXPECT_TRUE(CExtDockOuterBarProbe::RecalcFrameNow(top));
  CExtDockOuterBarProbe::MarkRecalcPending(top);
  top->SetTimer(CExtDockOuterBar::DelayedRecalcTimerId, 10, nullptr);
  EXPECT_TRUE(gui::PumpUntil([&] { return !CExtDockOuterBarProbe::IsRecalcPending(top); }, 3000));
}

}  // namespace
