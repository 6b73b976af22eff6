// The drag target search on shown frames, without a mouse: the search is asked for screen points
// around bars at known places. Resizable bars: the frame's outer and inner edges, halves of a
// docked and of a floating target, keeping the place, Ctrl, no-dock and markers floating, the float
// rectangle. Fixed bars: shifting in the row, a new row past the band, joining and exchanging rows,
// a menu bar keeping its row, another dock bar, floating outside the frame and with Ctrl.
#include <gtest/gtest.h>

#include "bar_rows_probes.h"
#include "dock_probes.h"
#include "framework/dockcontext.h"
#include "toolkit/docking/dragging_state.h"

namespace {

using DragState = CExtControlBar::InternalDraggingState_t;

constexpr UINT kTop = AFX_IDW_DOCKBAR_TOP;
constexpr UINT kBottom = AFX_IDW_DOCKBAR_BOTTOM;
constexpr UINT kLeft = AFX_IDW_DOCKBAR_LEFT;
constexpr UINT kRight = AFX_IDW_DOCKBAR_RIGHT;

using bartest::ScreenClientOf;
using bartest::WindowOf;

// The Ctrl key as the search reads it, down for the scope.
class CtrlDown {
 public:
  CtrlDown() {
    ::GetKeyboardState(saved_);
    BYTE state[256];
    ::memcpy(state, saved_, sizeof(state));
    state[VK_CONTROL] = 0x80;
    ::SetKeyboardState(state);
  }
  ~CtrlDown() { ::SetKeyboardState(saved_); }

 private:
  BYTE saved_[256];
};

// ---- resizable bars ----

// A cursor point and the target kind and track rectangle the search gives for it.
struct TrackCase {
  const char* what;
  POINT at;
  int kind;
  CRect rect;
};

class SearchBar : public bartest::RowBar {
 public:
  SearchBar() { minimum = CSize(20, 20); }
  bool IsImmediateDockingMode() const override { return immediate || RowBar::IsImmediateDockingMode(); }
  bool CanDockWith(CExtControlBar* bar) const override { return dockable && RowBar::CanDockWith(bar); }
  void SetFloatingGrab(POINT grab) { m_ptGrabFloating = grab; }
  void SetFloatedSize(CSize size) { m_sizeFloated = size; }
  bool immediate = false;
  bool dockable = true;
};

// A frame of 600 x 400 client at (40, 40) with the dock bars of circle 1: D docked at the left
// (120 wide), T at the bottom (100 high).
class ResizableSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    D = Add(L"D", 3001, kLeft, 200, 120);
    T = Add(L"T", 3002, kBottom, 300, 100);
    rows.frame->RecalcLayout();
    gui::Pump(30);
    client = ScreenClientOf(rows.frame);
    frameWindow = WindowOf(rows.frame);
    D->SetFloatingGrab(POINT{15, 9});
    D->SetFloatedSize(CSize(200, 150));
  }

  SearchBar* Add(const wchar_t* text, UINT id, UINT side, int extent, int thickness) {
    auto* bar = new SearchBar;
    rows.bars.push_back(bar);
    EXPECT_TRUE(bar->Create(text, rows.frame, id, bartest::kRowBarStyle));
    bar->EnableDocking(CBRS_ALIGN_ANY);
    bar->DockedHorizontally() = CSize(extent, thickness);
    bar->DockedVertically() = CSize(thickness, extent);
    rows.frame->DockControlBar(bar, rows.Dock(side));
    return bar;
  }

  DragState Search(CExtControlBar* bar, POINT at, bool noDock = false) {
    DragState state;
    state.m_bVoid = false;
    state.m_pBarDragged = bar;
    state.ComputeDraggingState(at.x, at.y, noDock);
    return state;
  }

  // The float rectangle of the docked bar D at `at`: its floating size less the grab, stored
  // offset by the frame's window origin.
  CRect FloatRectOfD(POINT at) const {
    CRect r(at.x - 15, at.y - 9, at.x - 15 + 200, at.y - 9 + 150);
    r.OffsetRect(frameWindow.left, frameWindow.top);
    return r;
  }

  bartest::RowsFrame rows{1, CSize(600, 400), L"DragSearchTest", true, POINT{40, 40}};
  SearchBar* D = nullptr;
  SearchBar* T = nullptr;
  CRect client;
  CRect frameWindow;
};

TEST_F(ResizableSearch, OuterEdgesReachTwelvePixelsPastTheInnerEdges) {
  // The outer dock bars hold nothing: their inner edges are the client area's.
  const TrackCase cases[] = {
      {"top, 12 px outside", {client.left + 300, client.top - 12}, DTK_OUTER_TOP,
       CRect(client.left, client.top, client.right, client.top + 120)},
      {"top, 3 px inside", {client.left + 300, client.top + 3}, DTK_OUTER_TOP,
       CRect(client.left, client.top, client.right, client.top + 120)},
      {"bottom, 11 px outside", {client.left + 300, client.bottom + 11}, DTK_OUTER_BOTTOM,
       CRect(client.left, client.bottom - 120, client.right, client.bottom)},
      {"left, 12 px outside", {client.left - 12, client.top + 150}, DTK_OUTER_LEFT,
       CRect(client.left, client.top, client.left + 120, client.bottom)},
      {"right, 11 px outside", {client.right + 11, client.top + 150}, DTK_OUTER_RIGHT,
       CRect(client.right - 120, client.top, client.right, client.bottom)},
  };
  for (const TrackCase& c : cases) {
    SCOPED_TRACE(c.what);
    const DragState s = Search(D, c.at);
    EXPECT_EQ(s.m_nKind, c.kind);
    EXPECT_EQ(s.m_nCircle, 1);
    EXPECT_EQ(s.m_rcTrack, c.rect);
    EXPECT_EQ(s.m_pBarTarget, nullptr);
  }
  // One pixel farther floats.
  const POINT beyond{client.left + 300, client.top - 13};
  const DragState s = Search(D, beyond);
  EXPECT_EQ(s.m_nKind, DTK_FLOAT);
  EXPECT_EQ(s.m_rcTrack, FloatRectOfD(beyond));
}

TEST_F(ResizableSearch, CentralStripsDockIntoTheNextCircleAtTheInnerEdge) {
  // The central area: right of D, above T.
  const CRect central(WindowOf(D).right, client.top, client.right, WindowOf(T).top);
  const int qh = ::MulDiv(central.Height(), 3, 4), qw = ::MulDiv(central.Width(), 3, 4);
  const TrackCase cases[] = {
      {"top", {central.left + 100, central.top + 8}, DTK_INNER_TOP,
       CRect(central.left, central.top, central.right, central.top + std::min(120, qh))},
      {"bottom", {central.left + 100, central.bottom - 1}, DTK_INNER_BOTTOM,
       CRect(central.left, central.bottom - std::min(120, qh), central.right, central.bottom)},
      {"left", {central.left + 11, central.top + 100}, DTK_INNER_LEFT,
       CRect(central.left, central.top, central.left + std::min(120, qw), central.bottom)},
      {"right", {central.right - 5, central.top + 100}, DTK_INNER_RIGHT,
       CRect(central.right - std::min(120, qw), central.top, central.right, central.bottom)},
  };
  for (const TrackCase& c : cases) {
    SCOPED_TRACE(c.what);
    const DragState s = Search(D, c.at);
    EXPECT_EQ(s.m_nKind, c.kind);
    // D sits in circle 1, as do the innermost dock bars: a new circle 2 inside them.
    EXPECT_EQ(s.m_nCircle, 2);
    EXPECT_EQ(s.m_rcTrack, c.rect);
  }
  const POINT middle{central.left + 12, central.top + 100};
  EXPECT_EQ(Search(D, middle).m_nKind, DTK_FLOAT) << "the strips are 12 px";
}

TEST_F(ResizableSearch, HalvesOfADockedTargetAndKeepingTheOwnPlace) {
  const CRect t = WindowOf(T);
  const TrackCase cases[] = {
      {"top strip", {t.left + 200, t.top + 31}, DTK_HALF_TOP, CRect(t.left, t.top, t.right, t.top + t.Height() / 2)},
      {"bottom strip", {t.left + 200, t.bottom - 5}, DTK_HALF_BOTTOM,
       CRect(t.left, t.bottom - t.Height() / 2, t.right, t.bottom)},
      {"right strip", {t.right - 32, t.top + 50}, DTK_HALF_RIGHT,
       CRect(t.right - t.Width() / 2, t.top, t.right, t.bottom)},
  };
  for (const TrackCase& c : cases) {
    SCOPED_TRACE(c.what);
    const DragState s = Search(D, c.at);
    EXPECT_EQ(s.m_nKind, c.kind);
    EXPECT_EQ(s.m_rcTrack, c.rect);
    EXPECT_EQ(s.m_pBarTarget, T);
    EXPECT_FALSE(s.m_bSplitFlag) << "T is alone in its row";
    EXPECT_EQ(s.m_nCircle, 0);
  }
  const POINT middle{t.left + 200, t.top + 50};
  DragState s = Search(D, middle);
  EXPECT_EQ(s.m_nKind, DTK_FLOAT);
  EXPECT_EQ(s.m_pBarTarget, nullptr);
  EXPECT_EQ(s.m_rcTrack, FloatRectOfD(middle));

  // Over itself the bar keeps its place, with its own rectangle.
  const CRect d = WindowOf(D);
  s = Search(D, d.CenterPoint());
  EXPECT_EQ(s.m_nKind, DTK_KEEP);
  EXPECT_EQ(s.m_rcTrack, d);
  EXPECT_EQ(s.m_pBarTarget, nullptr);
}

TEST_F(ResizableSearch, CtrlNoDockAndMarkersFloat) {
  const POINT outerTop{client.left + 300, client.top - 5};
  const POINT halfOfT{WindowOf(T).left + 200, WindowOf(T).top + 5};
  for (POINT at : {outerTop, halfOfT}) {
    {
      CtrlDown ctrl;
      const DragState s = Search(D, at);
      EXPECT_EQ(s.m_nKind, DTK_FLOAT) << "Ctrl";
      EXPECT_EQ(s.m_rcTrack, FloatRectOfD(at));
    }
    DragState s = Search(D, at, true);
    EXPECT_EQ(s.m_nKind, DTK_FLOAT) << "no docking";
    EXPECT_EQ(s.m_rcTrack, FloatRectOfD(at));
    EXPECT_EQ(s.m_pBarTarget, nullptr);

    // Dock markers dock only through a marker: every other kind floats.
    {
      bartest::MarkerStyleOverride markers(1);
      s = Search(D, at);
    }
    EXPECT_EQ(s.m_nKind, DTK_FLOAT) << "markers";
    EXPECT_EQ(s.m_rcTrack, FloatRectOfD(at));
  }
  EXPECT_EQ(Search(D, outerTop).m_nKind, DTK_OUTER_TOP) << "docks again without them";
}

TEST_F(ResizableSearch, ImmediateBarOverItsOwnDockBarLeavesTheStepAlone) {
  D->immediate = true;
  DragState s;
  s.m_bVoid = false;
  s.m_pBarDragged = D;
  s.m_nKind = DTK_INNER_LEFT;
  s.m_rcTrack = CRect(1, 2, 3, 4);
  const CRect d = WindowOf(D);
  s.ComputeDraggingState(d.left + 5, d.top + 60, false);
  EXPECT_EQ(s.m_nKind, DTK_INNER_LEFT);
  EXPECT_EQ(s.m_rcTrack, CRect(1, 2, 3, 4));
}

TEST_F(ResizableSearch, FloatingTargetHalvesAndTheOwnFloatingFrame) {
  SearchBar* F = Add(L"F", 3003, kRight, 200, 120);
  F->FloatAt(900, 120, 0x2000);
  rows.frame->RecalcLayout();
  gui::Pump(30);
  ASSERT_TRUE(F->IsFloating());
  CFrameWnd* floating = F->GetParentFrame();
  ASSERT_NE(floating, nullptr);
  const CRect fr = WindowOf(floating);
  ASSERT_GE(fr.Height() / 2, 20);

  DragState s = Search(D, POINT{fr.left + fr.Width() / 2, fr.top + 3});
  EXPECT_EQ(s.m_nKind, DTK_HALF_TOP);
  EXPECT_EQ(s.m_pBarTarget, F);
  EXPECT_TRUE(s.m_bSplitFlag) << "a floating target";
  EXPECT_EQ(s.m_rcTrack, CRect(fr.left, fr.top, fr.right, fr.top + fr.Height() / 2));

  s = Search(D, POINT{fr.left + 3, fr.top + fr.Height() / 2});
  EXPECT_EQ(s.m_nKind, DTK_HALF_LEFT);
  EXPECT_EQ(s.m_rcTrack, CRect(fr.left, fr.top, fr.left + fr.Width() / 2, fr.bottom));

  // Dragged over its own floating frame a floating bar does not dock: the outline is its frame
  // moved under the cursor.
  const int c = std::min(F->GetNcCaptionRect().Width(), F->GetNcCaptionRect().Height());
  F->SetFloatingGrab(POINT{10, 6});
  const POINT at{fr.left + fr.Width() / 2, fr.top + 3};
  s = Search(F, at);
  EXPECT_EQ(s.m_nKind, DTK_FLOAT);
  CRect expected(at.x - 10 - c, at.y - 6 - c / 2, at.x - 10 - c + fr.Width(), at.y - 6 - c / 2 + fr.Height());
  expected.OffsetRect(frameWindow.left, frameWindow.top);
  EXPECT_EQ(s.m_rcTrack, expected);
}

TEST_F(ResizableSearch, OverAFloatingFrameOnTheEdgeItsBarOrItsRefusalWins) {
  // F's floating frame lies over the frame's top edge: its top strip is inside the outer top strip.
  SearchBar* F = Add(L"F", 3003, kRight, 200, 120);
  F->FloatAt(client.left + 200, client.top - 8, 0x2000);
  rows.frame->RecalcLayout();
  gui::Pump(30);
  ASSERT_TRUE(F->IsFloating());
  const CRect fr = WindowOf(F->GetParentFrame());
  const POINT at{fr.left + 40, client.top};
  ASSERT_TRUE(fr.PtInRect(at));

  DragState s = Search(D, at);
  EXPECT_EQ(s.m_nKind, DTK_HALF_TOP) << "the floating target comes first";
  EXPECT_EQ(s.m_pBarTarget, F);

  // Dragged over its own floating frame F does not dock, not even at the edge under it.
  s = Search(F, at);
  EXPECT_EQ(s.m_nKind, DTK_FLOAT);
  EXPECT_EQ(s.m_pBarTarget, nullptr);

  F->dockable = false;
  s = Search(D, at);
  EXPECT_EQ(s.m_nKind, DTK_FLOAT) << "refused: not the outer edge either";
  EXPECT_EQ(s.m_pBarTarget, nullptr);
  EXPECT_EQ(s.m_rcTrack, FloatRectOfD(at));
}

TEST_F(ResizableSearch, CircleSplitFlagAndTargetBelongToTheKindOfThisPointOnly) {
  // F floats over the frame's top edge; one state follows the cursor from point to point.
  SearchBar* F = Add(L"F", 3003, kRight, 200, 120);
  F->FloatAt(client.left + 200, client.top - 8, 0x2000);
  rows.frame->RecalcLayout();
  gui::Pump(30);
  ASSERT_TRUE(F->IsFloating());
  const CRect fr = WindowOf(F->GetParentFrame());
  const POINT edge{fr.left + 40, client.top};
  const CRect central(WindowOf(D).right, client.top, client.right, WindowOf(T).top);
  const POINT innerBottom{central.left + 100, central.bottom - 1};
  ASSERT_FALSE(fr.PtInRect(innerBottom));
  const POINT halfOfT{WindowOf(T).left + 200, WindowOf(T).top + 31};

  DragState s;
  s.m_bVoid = false;
  s.m_pBarDragged = D;
  s.ComputeDraggingState(edge.x, edge.y, false);
  ASSERT_EQ(s.m_nKind, DTK_HALF_TOP);
  ASSERT_TRUE(s.m_bSplitFlag);
  s.ComputeDraggingState(innerBottom.x, innerBottom.y, false);
  EXPECT_EQ(s.m_nKind, DTK_INNER_BOTTOM);
  EXPECT_EQ(s.m_nCircle, 2);
  EXPECT_FALSE(s.m_bSplitFlag) << "the floating half's flag is gone";
  s.ComputeDraggingState(halfOfT.x, halfOfT.y, false);
  EXPECT_EQ(s.m_nKind, DTK_HALF_TOP);
  EXPECT_EQ(s.m_nCircle, 0) << "the inner edge's circle is gone";
  EXPECT_EQ(s.m_pBarTarget, T);

  // F is too small for either half of D: it is looked at, but the outer edge under it docks D
  // beside no bar.
  D->minimum = CSize(fr.Width() + 1, fr.Height() + 1);
  s.ComputeDraggingState(edge.x, edge.y, false);
  D->minimum = CSize(20, 20);
  EXPECT_EQ(s.m_nKind, DTK_OUTER_TOP);
  EXPECT_EQ(s.m_pBarTarget, nullptr);
}

// ---- fixed bars ----

class SearchTool : public docktest::TestToolBar {
 public:
  using TestToolBar::TestToolBar;
  void SetGrabs(POINT grab) { m_ptGrabFloating = m_ptGrabDockedH = m_ptGrabDockedV = grab; }
  POINT FloatPos() const { return m_ptFloatPos; }
};

// A shown frame of 600 x 400 client at (40, 40) with outer dock bars and tool bars 100 x 26.
class FixedSearch : public ::testing::Test {
 protected:
  void TearDown() override { ::ReleaseCapture(); }

  SearchTool* Tool(const wchar_t* text, UINT id, bool ownRow = false, UINT side = kTop) {
    auto* bar = new SearchTool(CSize(100, 26), CSize(30, 26), ownRow);
    f.bars.push_back(bar);
    EXPECT_TRUE(bar->Create(text, f.frame, id, docktest::kToolStyle));
    bar->EnableDocking(CBRS_ALIGN_ANY);
    f.Dock(side)->DockControlBarEx(bar, nullptr, false, false);
    bar->SetGrabs(POINT{10, 10});
    return bar;
  }
  void Rows(const std::vector<std::vector<CControlBar*>>& rows, UINT side = kTop) {
    docktest::DockFrame::SetRows(f.Dock(side), rows);
    f.frame->RecalcLayout();
    gui::Pump(30);
  }
  std::string TopText() { return Text(kTop); }
  std::string Text(UINT side) { return docktest::DockFrame::Text(f.Dock(side)); }
  // Drags `bar` so that its grab point (10, 10) lands on `at`.
  void DragTo(CExtControlBar* bar, POINT at, bool noDock = false) {
    DragState s;
    s.m_bVoid = false;
    s.m_pBarDragged = bar;
    s.m_rcTrack = CRect(1, 1, 2, 2);
    s.ComputeDraggingState(at.x, at.y, noDock);
    EXPECT_TRUE(s.m_rcTrack.IsRectEmpty()) << "fixed bars draw no outline";
    gui::Pump(20);
  }

  docktest::DockFrame f{CSize(600, 400), true, 0, true, POINT{40, 40}};
};

TEST_F(FixedSearch, ShiftsAlongItsRowInsideTheBand) {
  for (UINT side : {kTop, kLeft}) {
    SCOPED_TRACE(side == kTop ? "top" : "left");
    const bool horizontal = side == kTop;
    SearchTool* a = Tool(L"A", 5001, false, side);
    Rows({{a}}, side);
    const CRect before = WindowOf(a);
    const CPoint along = horizontal ? CPoint(40, 0) : CPoint(0, 40);
    DragTo(a, POINT{before.left + 10 + along.x, before.top + 10 + along.y});
    EXPECT_EQ(Text(side), "|A|");
    CRect moved = before;
    moved.OffsetRect(along);
    EXPECT_EQ(WindowOf(a), moved);
    EXPECT_EQ(CExtControlBar::g_DragStateShown.m_nCursorHint, 0) << "moved in free space";
    // Alone and with no row before it, the bar shifts even past the band.
    DragTo(a, horizontal ? POINT{before.left + 10, before.top + 1} : POINT{before.left + 1, before.top + 10});
    EXPECT_EQ(Text(side), "|A|");
    EXPECT_EQ(WindowOf(a), before);
    a->DestroyWindow();
    Rows({}, side);
  }
}

TEST_F(FixedSearch, InAFullRowTheShiftResizesAndSetsTheCursorHint) {
  std::vector<CControlBar*> row;
  SearchTool* bars[7];
  for (int i = 0; i < 7; ++i) {
    const wchar_t name[2] = {static_cast<wchar_t>(L'A' + i), 0};
    bars[i] = Tool(name, 5001 + i);
    row.push_back(bars[i]);
  }
  Rows({row});
  const CRect before = WindowOf(bars[3]);
  DragTo(bars[3], POINT{before.left + 10 + 20, before.top + 10});
  EXPECT_EQ(CExtControlBar::g_DragStateShown.m_nCursorHint, 1);
  EXPECT_EQ(TopText(), "|A B C D E F G|");
}

TEST_F(FixedSearch, PastTheBandANewRowBeforeOrAfter) {
  SearchTool* a = Tool(L"A", 5001);
  SearchTool* b = Tool(L"B", 5002);
  Rows({{a, b}});
  const CRect row = WindowOf(a) | WindowOf(b);
  DragTo(a, POINT{row.left + 10, row.bottom + 1});
  EXPECT_EQ(TopText(), "|B|A|") << "past the far edge";
  EXPECT_GE(WindowOf(a).top, WindowOf(b).bottom) << "laid out as two rows";
  EXPECT_GE(WindowOf(f.Dock(kTop)).Height(), 2 * 26);
  Rows({{a, b}});
  DragTo(a, POINT{row.left + 10, row.top + 1});
  EXPECT_EQ(TopText(), "|A|B|") << "one pixel inside the near edge";
  Rows({{a, b}});
  DragTo(a, POINT{row.left + 10, row.top + 2});
  EXPECT_EQ(TopText(), "|A B|") << "two pixels inside stays";
}

TEST_F(FixedSearch, OnTheRightAndBottomTheBandEndsTwoPixelsBeforeTheFarEdge) {
  struct Case {
    UINT side;
    int fromFar;  // the cursor's distance before the column's far edge (its right, exclusive)
    const char* text;
  } const cases[] = {
      {kLeft, 0, "|A B|"}, {kLeft, -1, "|B|A|"}, {kRight, 2, "|A B|"}, {kRight, 1, "|B|A|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side == kLeft ? "left" : "right");
    SearchTool* a = Tool(L"A", 5001, false, c.side);
    SearchTool* b = Tool(L"B", 5002, false, c.side);
    Rows({{a, b}}, c.side);
    const CRect column = WindowOf(a) | WindowOf(b);
    DragTo(a, POINT{column.right - c.fromFar, column.top + 10});
    EXPECT_EQ(Text(c.side), c.text) << "at " << c.fromFar << " before the far edge";
    // The near edge: one pixel outside on the left, on it on the right.
    Rows({{a, b}}, c.side);
    DragTo(a, POINT{c.side == kLeft ? column.left + 1 : column.left - 1, column.top + 10});
    EXPECT_EQ(Text(c.side), "|A|B|");
    for (SearchTool* bar : {a, b}) bar->DestroyWindow();
    Rows({}, c.side);
  }
}

TEST_F(FixedSearch, JoinsTheAdjacentRowOrExchangesWithAWholeRowBar) {
  SearchTool* a = Tool(L"A", 5001);
  SearchTool* b = Tool(L"B", 5002);
  SearchTool* m = Tool(L"M", 5003, true);
  Rows({{a}, {b}});
  const CRect bw = WindowOf(b);
  DragTo(a, POINT{bw.right + 60, bw.top + 13});
  EXPECT_EQ(TopText(), "|B A|") << "alone in its row it joins the next one";
  EXPECT_EQ(WindowOf(a).top, WindowOf(b).top);

  // A whole-row bar: the rows exchange.
  Rows({{m}, {a}, {b}});
  const CRect mw = WindowOf(m);
  DragTo(a, POINT{mw.left + 200, mw.top + 13});
  EXPECT_EQ(TopText(), "|A|M|B|");

  // The menu bar keeps a row of its own: it exchanges rather than joins.
  Rows({{m}, {a}, {b}});
  const CRect aw = WindowOf(a);
  DragTo(m, POINT{aw.right + 60, aw.top + 13});
  EXPECT_EQ(TopText(), "|A|M|B|");
  EXPECT_EQ(WindowOf(m).Width(), WindowOf(f.frame->GetControlBar(kTop)).Width()) << "still the whole row";

  // Forward too: the whole-row bar below comes up.
  Rows({{b}, {a}, {m}});
  const CRect below = WindowOf(m);
  DragTo(a, POINT{below.left + 200, below.top + 13});
  EXPECT_EQ(TopText(), "|B|M|A|");

  f.frame->RecalcLayout();
  gui::Pump(100);
  gui::SaveCapture(gui::CaptureWindow(f.frame->m_hWnd), L"docking_drag_search_rows_exchanged");
}

TEST_F(FixedSearch, OtherDockBarsAndFloating) {
  SearchTool* a = Tool(L"A", 5001);
  SearchTool* b = Tool(L"B", 5002);
  Rows({{a, b}});
  const CRect window = WindowOf(f.frame);

  // One pixel inside the frame inflated by 2: the right dock bar's zone takes the bar.
  DragTo(a, POINT{window.right + 1, window.top + 150});
  EXPECT_EQ(a->GetDockBarCtrlId(), kRight);
  EXPECT_EQ(TopText(), "|B|");

  // Outside it the bar floats with its caption under the cursor (no caption here: at the cursor).
  const POINT out{window.right + 2, window.top + 150};
  DragTo(a, out);
  ASSERT_TRUE(a->IsFloating());
  CFrameWnd* floating = a->GetParentFrame();
  EXPECT_EQ(WindowOf(floating).TopLeft(), CPoint(out));
  EXPECT_EQ(CPoint(a->FloatPos()), CPoint(out));
  EXPECT_EQ(a->m_pDockContext->m_ptMRUFloatPos, CPoint(out));
  EXPECT_EQ(::GetCapture(), a->m_hWnd) << "the drag keeps the capture";

  // Floating, its frame follows the cursor less the floating grab.
  a->SetGrabs(POINT{5, 3});
  DragTo(a, POINT{out.x + 30, out.y + 20});
  EXPECT_EQ(a->GetParentFrame(), floating);
  EXPECT_EQ(WindowOf(floating).TopLeft(), CPoint(out.x + 25, out.y + 17));

  // Back over the bottom edge it docks there.
  const CRect client = ScreenClientOf(f.frame);
  DragTo(a, POINT{client.left + 200, client.bottom - 2});
  EXPECT_EQ(a->GetDockBarCtrlId(), kBottom);
}

// A bar that keeps its placement gets a row of its own where it docks.
class KeepingTool : public SearchTool {
 public:
  KeepingTool() : SearchTool(CSize(100, 26), CSize(30, 26)) {}
  bool QueryKeepPlacement() const override { return true; }
};

TEST_F(FixedSearch, ABarKeepingItsPlacementDocksInARowOfItsOwn) {
  SearchTool* b = Tool(L"B", 5002);
  auto* k = new KeepingTool;
  f.bars.push_back(k);
  ASSERT_TRUE(k->Create(L"K", f.frame, 5004, docktest::kToolStyle));
  k->EnableDocking(CBRS_ALIGN_ANY);
  f.Dock(kLeft)->DockControlBarEx(k, nullptr, false, false);
  k->SetGrabs(POINT{10, 10});
  Rows({{b}});
  f.frame->RecalcLayout();
  const CRect bw = WindowOf(b);
  DragTo(k, POINT{bw.right + 30, bw.top + 10});
  EXPECT_EQ(k->GetDockBarCtrlId(), kTop);
  EXPECT_EQ(TopText(), "|B|K|");
}

TEST_F(FixedSearch, CtrlAndTheMiddleOfTheFrameFloat) {
  SearchTool* a = Tool(L"A", 5001);
  Rows({{a}});
  const CRect before = WindowOf(a);
  {
    CtrlDown ctrl;
    DragTo(a, POINT{before.left + 10, before.top + 10});
  }
  EXPECT_TRUE(a->IsFloating()) << "Ctrl";
  DragTo(a, POINT{before.left + 10, before.top + 10});
  EXPECT_EQ(a->GetDockBarCtrlId(), kTop) << "docks again over its zone";

  const CRect client = ScreenClientOf(f.frame);
  DragTo(a, client.CenterPoint());
  EXPECT_TRUE(a->IsFloating()) << "farther than 18 px from every zone";
  DragTo(a, POINT{client.left + 100, client.top + 10}, true);
  EXPECT_TRUE(a->IsFloating()) << "no docking";
}

// A step whose bar is missing, or has no window, is left as it was: there is nothing to place.
TEST_F(ResizableSearch, WithoutABarOrItsWindowTheStepIsLeftAlone) {
  SearchBar resizable;
  SearchTool fixed(CSize(100, 26), CSize(30, 26), false);
  struct Case {
    const char* what;
    CExtControlBar* bar;
  } cases[] = {{"no bar", nullptr}, {"a resizable bar without a window", &resizable},
               {"a fixed bar without a window", &fixed}};
  const POINT points[] = {client.CenterPoint(), POINT{client.left + 5, client.top + 5},
                          POINT{frameWindow.right + 300, frameWindow.bottom + 300}};
  for (const Case& c : cases) {
    for (const POINT& at : points) {
      SCOPED_TRACE(c.what);
      DragState s;
      s.m_bVoid = false;
      s.m_pBarDragged = c.bar;
      s.m_nKind = DTK_OUTER_LEFT;
      s.m_nCircle = 1;
      s.m_rcTrack = CRect(1, 2, 3, 4);
      s.m_pBarTarget = T;
      s.m_bSplitFlag = true;
      const DragState before = s;
      s.ComputeDraggingState(at.x, at.y, false);
      EXPECT_TRUE(s == before) << s.m_nKind;
      EXPECT_EQ(s.m_rcTrack, CRect(1, 2, 3, 4));
    }
  }
}

// Bars in a plain window have no dock site: every point floats, and the fixed bar goes into no
// dock bar.
TEST_F(ResizableSearch, WithoutADockSiteEveryPointFloats) {
  CWnd host;
  ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"Host", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr,
                            nullptr));
  SearchBar resizable;
  ASSERT_TRUE(resizable.Create(L"R", &host, 3101, bartest::kRowBarStyle));
  SearchTool fixed(CSize(100, 26), CSize(30, 26), false);
  ASSERT_TRUE(fixed.Create(L"X", &host, 3102, docktest::kToolStyle));
  ASSERT_EQ(resizable.GetDockSiteFrame(), nullptr);
  ASSERT_EQ(fixed.GetDockSiteFrame(), nullptr);
  // (0, 0) lies within 2 px of the missing frame's empty window rectangle.
  const POINT points[] = {POINT{120, 120}, POINT{300, 250}, POINT{0, 0}, client.CenterPoint()};
  for (const POINT& at : points) {
    SCOPED_TRACE(testing::Message() << at.x << "," << at.y);
    const DragState r = Search(&resizable, at);
    EXPECT_EQ(r.m_nKind, DTK_FLOAT);
    EXPECT_EQ(r.m_pBarTarget, nullptr);
    DragState f;
    f.m_bVoid = false;
    f.m_pBarDragged = &fixed;
    f.m_rcTrack = CRect(1, 1, 2, 2);
    f.ComputeDraggingState(at.x, at.y, false);
    EXPECT_TRUE(f.m_rcTrack.IsRectEmpty());
    EXPECT_EQ(fixed.m_pDockBar, nullptr);
  }
  ::ReleaseCapture();
  fixed.DestroyWindow();
  resizable.DestroyWindow();
  host.DestroyWindow();
}

}  // namespace
