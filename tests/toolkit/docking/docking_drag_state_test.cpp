// The drag step record and the drag's end and apply, on hidden frames without input: equality
// field by field (the cursor hint left out), copying and resetting; each target kind moved to
// where it says (float with the row's length kept, inner and outer edge rows, keep, beside
// without a target) and the kinds that do nothing, as do steps without a bar, a dock site or a
// target's dock bar; the end of a drag applying its last step, or, cancelled in outline mode,
// applying nothing and asking for a layout.
#include <gtest/gtest.h>

#include <functional>

#include "dock_probes.h"
#include "docking_drag_probes.h"
#include "toolkit/bars/popup_tip_wnd.h"
#include "toolkit/bars/popup_tip_wnd_probe.h"

namespace {

using dragtest::DragBar;
using dragtest::State;

constexpr UINT kTop = AFX_IDW_DOCKBAR_TOP, kBottom = AFX_IDW_DOCKBAR_BOTTOM, kLeft = AFX_IDW_DOCKBAR_LEFT,
               kRight = AFX_IDW_DOCKBAR_RIGHT;
// Checked with a mask and equality, so both idle bits must be set; a frame asked for only one of
// them fails the test.
constexpr UINT kIdleLayoutAndNotify = CFrameWnd::idleLayout | CFrameWnd::idleNotify;

// Made-up addresses with no object behind them. They can be stored in a step and compared, but
// nothing may call through them.
CExtControlBar* const kBarA = reinterpret_cast<CExtControlBar*>(0x1000);
CExtControlBar* const kBarB = reinterpret_cast<CExtControlBar*>(0x2000);

// Each value here differs from the one the matching case below puts in its place, so every case
// makes a real change. A field added to the record needs a value here and a case of its own.
State Sample() {
  State s;
  s.m_bVoid = false;
  s.m_bSplitFlag = true;
  s.m_nKind = DTK_INNER_LEFT;
  s.m_nCursorHint = 1;
  s.m_nCircle = 2;
  s.m_rcTrack.SetRect(10, 20, 110, 220);
  s.m_pBarDragged = kBarA;
  s.m_pBarTarget = kBarB;
  return s;
}

TEST(DragStep, EqualityComparesEveryFieldButTheCursorHint) {
  struct Case {
    const char* field;
    std::function<void(State&)> change;
    bool equal;
  };
  // Each case changes one field, so a failure names the field that the comparison misses. The hint
  // goes from 1 to 2 and must still compare equal.
  const Case cases[] = {
      {"void", [](State& s) { s.m_bVoid = true; }, false},
      {"split flag", [](State& s) { s.m_bSplitFlag = false; }, false},
      {"kind", [](State& s) { s.m_nKind = DTK_INNER_RIGHT; }, false},
      {"circle", [](State& s) { s.m_nCircle = 1; }, false},
      {"rectangle left", [](State& s) { s.m_rcTrack.left = 11; }, false},
      {"rectangle bottom", [](State& s) { s.m_rcTrack.bottom = 221; }, false},
      {"dragged bar", [](State& s) { s.m_pBarDragged = kBarB; }, false},
      {"target bar", [](State& s) { s.m_pBarTarget = nullptr; }, false},
      {"cursor hint", [](State& s) { s.m_nCursorHint = 2; }, true},
  };
  // Each pass starts from a new sample, so changes do not add up. Both operators are checked, as
  // either could go wrong without the other.
  for (const Case& c : cases) {
    State changed = Sample();
    c.change(changed);
    EXPECT_EQ(changed == Sample(), c.equal) << c.field;
    EXPECT_EQ(changed != Sample(), !c.equal) << c.field;
  }
}

TEST(DragStep, CopyResetAndTarget) {
  State copy;
  copy.AssignFrom(Sample());
  EXPECT_TRUE(copy == Sample());
  EXPECT_EQ(copy.m_nCursorHint, 1) << "copied too, though not compared";

  // Reset(false) drops the cursor hint but leaves the target, the rectangle and the void flag
  // alone; Reset(true) below also empties those.
  State kept = Sample();
  kept.Reset(false);
  EXPECT_FALSE(kept.m_bVoid);
  EXPECT_EQ(kept.m_nCursorHint, 0);
  EXPECT_EQ(kept.m_pBarTarget, kBarB);
  EXPECT_EQ(kept.m_rcTrack, CRect(10, 20, 110, 220));

  State emptied = Sample();
  emptied.Reset(true);
  EXPECT_TRUE(emptied.m_bVoid);
  EXPECT_EQ(emptied.m_pBarTarget, nullptr);
  EXPECT_TRUE(emptied.m_rcTrack.IsRectEmpty());
  EXPECT_EQ(emptied.m_pBarDragged, kBarA) << "the dragged bar stays";

  State target = Sample();
  // SetTarget hands back the target it replaces, here kBarB, and stores the new one.
  EXPECT_EQ(target.SetTarget(kBarA), kBarB);
  EXPECT_EQ(target.m_pBarTarget, kBarA);
}

// Gives -1 when the bar has no dock bar or its dock bar is not a CExtDockBar, because the MFC
// downcast yields null in both cases. Real circles in these tests count from 0, so -1 cannot be
// mistaken for one.
int CircleOf(CControlBar* bar) {
  auto* dock = DYNAMIC_DOWNCAST(CExtDockBar, bar->m_pDockBar);
  return dock != nullptr ? dock->m_nDockCircle : -1;
}

// The drag steps are process-wide, so they are cleared on both sides of each test. TearDown runs
// before the fixture's frame is destroyed, so the steps no longer name its bars by then.
class DragApply : public testing::Test {
 protected:
  void SetUp() override { dragtest::ResetSteps(); }
  void TearDown() override { dragtest::ResetSteps(); }

  // Builds a step that is not void and sets no target. Tests that need a target set m_pBarTarget
  // afterwards, and the kinds that ignore the rectangle can leave it empty.
  State StepOf(DragBar* bar, int kind, CRect track = CRect(0, 0, 0, 0), int circle = 0) {
    State s;
    s.m_bVoid = false;
    s.m_nKind = kind;
    s.m_nCircle = circle;
    s.m_rcTrack = track;
    s.m_pBarDragged = bar;
    return s;
  }

  bartest::RowsFrame rows{1, CSize(700, 500), L"DragStateTest"};
};

TEST_F(DragApply, FloatingPutsTheFrameAtTheStepAndTheNeighbourTakesTheLength) {
  // One row [a b c] at the top: a floating bar's length goes to the next visible bar, the last
  // bar's to the one before it.
  struct Case {
    int dragged;
    int taker;
  };
  // Each case needs a frame of its own, since floating a bar changes both the row and the
  // neighbour's length. Dragging A (0) gives its length to B (1); C (2) has no bar after it, so B
  // takes that too.
  for (const Case c : {Case{0, 1}, Case{2, 1}}) {
    bartest::RowsFrame f(0, CSize(700, 500), L"DragStateTest");
    DragBar* bars[3];
    const wchar_t* names[3] = {L"A", L"B", L"C"};
    for (int i = 0; i < 3; ++i) bars[i] = dragtest::AddDragBar(f, names[i], 4101 + i, kTop, 200, 80);
    // Each bar was docked as a row of its own, so they are joined one after the other: B beside A,
    // then C beside B.
    f.MoveIntoRow(bars[1], kTop, bars[0]);
    f.MoveIntoRow(bars[2], kTop, bars[1]);
    f.frame->RecalcLayout();
    DragBar* dragged = bars[c.dragged];
    CRect window;
    // Measured while the bar is still docked, because this width is what the neighbour must gain;
    // after the float the window has another size.
    dragged->GetWindowRect(&window);
    const int takerBefore = bars[c.taker]->DockedHorizontally().cx;
    CRect site;
    // With the frame's window at (30, 40), the step holds (280, 220, 480, 420), and the floating
    // frame must still land at (250, 180) on the screen.
    f.frame->GetWindowRect(&site);
    // The float rectangle is kept offset by the frame's window origin.
    const CRect track(CRect(250, 180, 450, 380) + site.TopLeft());
    EXPECT_TRUE(dragged->DraggingApplyState(StepOf(dragged, DTK_FLOAT, track), true)) << c.dragged;
    ASSERT_TRUE(dragged->IsFloating()) << c.dragged;
    CRect floating;
    dragged->GetParentFrame()->GetWindowRect(&floating);
    EXPECT_EQ(floating.TopLeft(), CPoint(250, 180)) << c.dragged;
    // The position is also kept in MFC's dock context, which holds the bar's most recently used
    // floating place.
    EXPECT_EQ(dragged->m_pDockContext->m_ptMRUFloatPos, CPoint(250, 180));
    EXPECT_EQ(bars[c.taker]->DockedHorizontally().cx, takerBefore + window.Width()) << c.dragged;
  }
}

TEST_F(DragApply, InnerAndOuterKindsDockAsEdgeRows) {
  struct Case {
    int kind;
    int circle;
    UINT side;
    int expectedCircle;
  };
  // The inner kinds end in the circle the step names. The outer kinds are given circle 0 and end
  // in circle 1, so the step's circle does not decide for them.
  const Case cases[] = {
      {DTK_INNER_TOP, 1, kTop, 1},      {DTK_INNER_BOTTOM, 0, kBottom, 0}, {DTK_INNER_LEFT, 1, kLeft, 1},
      {DTK_INNER_RIGHT, 0, kRight, 0},  {DTK_OUTER_TOP, 0, kTop, 1},       {DTK_OUTER_BOTTOM, 0, kBottom, 1},
      {DTK_OUTER_LEFT, 0, kLeft, 1},    {DTK_OUTER_RIGHT, 0, kRight, 1},
  };
  for (const Case& c : cases) {
    bartest::RowsFrame f(1, CSize(700, 500), L"DragStateTest");
    DragBar* bar = dragtest::AddDragBar(f, L"Moved", 4201, kTop, 300, 90);
    DragBar* other = dragtest::AddDragBar(f, L"Other", 4202, kLeft, 300, 90);
    (void)other;
    // The rectangle is 160 wide and 130 high. A top or bottom row takes the height, 130, as its
    // thickness, and a left or right one the width, 160; both differ from the 90 the bar started
    // with.
    const CRect track(100, 100, 260, 230);
    EXPECT_TRUE(bar->DraggingApplyState(StepOf(bar, c.kind, track, c.circle), true)) << c.kind;
    ASSERT_NE(bar->m_pDockBar, nullptr) << c.kind;
    EXPECT_EQ(static_cast<UINT>(bar->m_pDockBar->GetDlgCtrlID()), c.side) << c.kind;
    EXPECT_EQ(CircleOf(bar), c.expectedCircle) << c.kind;
    // An inner edge takes the thickness of the step's rectangle.
    if (c.kind == DTK_INNER_TOP || c.kind == DTK_INNER_BOTTOM) {
      EXPECT_EQ(bar->DockedHorizontally().cy, 130);
    } else if (c.kind == DTK_INNER_LEFT || c.kind == DTK_INNER_RIGHT) {
      EXPECT_EQ(bar->DockedVertically().cx, 160);
    }
    // Tests the bar's own style bit, because IsWindowVisible would be false for any child of a
    // hidden frame.
    EXPECT_NE(bar->GetStyle() & WS_VISIBLE, 0u) << c.kind;
  }
}

TEST_F(DragApply, KindsThatMoveNothing) {
  DragBar* bar = dragtest::AddDragBar(rows, L"Still", 4301, kLeft, 300, 90);
  CDockBar* before = bar->m_pDockBar;
  // Cleared after docking, which may itself set idle bits, so that the bits found below come from
  // the step.
  rows.frame->m_nIdleFlags = 0;
  EXPECT_TRUE(bar->DraggingApplyState(StepOf(bar, DTK_KEEP), true));
  EXPECT_EQ(rows.frame->m_nIdleFlags & kIdleLayoutAndNotify, kIdleLayoutAndNotify) << "keeping asks for a layout";
  // A true result does not mean that the bar moved; only the dock bar compared further down shows
  // that.
  EXPECT_TRUE(bar->DraggingApplyState(StepOf(bar, DTK_HALF_LEFT), true)) << "beside without a target";
  EXPECT_TRUE(bar->DraggingApplyState(StepOf(bar, DTK_MARKER_INNER_LEFT), false)) << "a marker while dragging";
  EXPECT_FALSE(bar->DraggingApplyState(StepOf(bar, 26), true)) << "no such kind";
  // Apart from the void flag this step could dock the bar at the top, so the flag alone makes it
  // fail.
  State empty = StepOf(bar, DTK_INNER_TOP, CRect(0, 0, 100, 100));
  empty.m_bVoid = true;
  EXPECT_FALSE(bar->DraggingApplyState(empty, true));
  EXPECT_EQ(bar->m_pDockBar, before);

  docktest::TestToolBar* tool = new docktest::TestToolBar(CSize(100, 26), CSize(30, 26));
  ASSERT_TRUE(tool->Create(L"Tool", rows.frame, 4302, docktest::kToolStyle));
  tool->EnableDocking(CBRS_ALIGN_ANY);
  rows.frame->DockControlBar(tool, rows.Dock(kTop));
  // Filled by hand because StepOf accepts only a DragBar. The call goes through `bar`, but the
  // tool bar named in the step decides the result.
  State fixed;
  fixed.m_bVoid = false;
  fixed.m_nKind = DTK_INNER_LEFT;
  fixed.m_pBarDragged = tool;
  EXPECT_FALSE(bar->DraggingApplyState(fixed, true)) << "fixed bars re-dock themselves while dragged";
  // The tool bar was not added to rows.bars, so the test destroys its window and frees it itself.
  tool->DestroyWindow();
  delete tool;
}

// Steps that name no dragged bar, a bar without a dock site (never created nor docked) or a
// target without a dock bar move nothing and draw nothing.
TEST_F(DragApply, StepsWithoutABarADockSiteOrATargetsDockBarDoNothing) {
  DragBar* bar = dragtest::AddDragBar(rows, L"Docked", 4303, kLeft, 300, 90);
  CDockBar* before = bar->m_pDockBar;
  const CRect track(40, 40, 240, 240);
  State noBar = StepOf(nullptr, DTK_INNER_LEFT, track);
  EXPECT_FALSE(bar->DraggingApplyState(noBar, true));
  noBar.DrawTrackingOutline(false);
  // Has neither a window nor a dock bar, and serves first as the dragged bar and later as the
  // target.
  DragBar loose;
  for (int kind : {DTK_FLOAT, DTK_INNER_LEFT, DTK_OUTER_TOP}) {
    State step = StepOf(&loose, kind, track);
    EXPECT_FALSE(loose.DraggingApplyState(step, true)) << kind;
    step.DrawTrackingOutline(false);
  }
  State beside = StepOf(bar, DTK_HALF_TOP, track);
  beside.m_pBarTarget = &loose;
  beside.DrawTrackingOutline(false);
  EXPECT_EQ(bar->m_pDockBar, before);
}

TEST_F(DragApply, FinalMarkerKindsDockAtTheFrameEdge) {
  DragBar* bar = dragtest::AddDragBar(rows, L"Marked", 4401, kTop, 300, 90);
  DragBar* other = dragtest::AddDragBar(rows, L"Other", 4402, kTop, 300, 90);
  EXPECT_TRUE(bar->DraggingApplyState(StepOf(bar, DTK_MARKER_OUTER_LEFT), true));
  EXPECT_EQ(static_cast<UINT>(bar->m_pDockBar->GetDlgCtrlID()), kLeft);
  EXPECT_EQ(CircleOf(bar), 1);
  // The other bar must be at the bottom first, so that there is a circle for the marked bar to go
  // inside; a higher circle number lies further in.
  ASSERT_TRUE(other->DockToFrameEdge(kBottom, false, nullptr, true));
  EXPECT_TRUE(bar->DraggingApplyState(StepOf(bar, DTK_MARKER_INNER_BOTTOM), true));
  EXPECT_EQ(static_cast<UINT>(bar->m_pDockBar->GetDlgCtrlID()), kBottom);
  EXPECT_GT(CircleOf(bar), CircleOf(other)) << "a new innermost circle, inside the other bar's";
}

class DragEnd : public DragApply {};

TEST_F(DragEnd, ADropAppliesTheLastStepAndEmptiesBothSteps) {
  DragBar* bar = dragtest::AddDragBar(rows, L"Dropped", 4501, kTop, 300, 90);
  bar->EnterDragging();
  State& next = CExtControlBar::g_DragStateNew;
  // Replaces the whole step, including the dragged bar set by EnterDragging, so the step has to
  // name the bar again.
  next.AssignFrom(StepOf(bar, DTK_INNER_RIGHT, CRect(500, 100, 640, 300), 1));
  CExtControlBar::g_DragStateShown.AssignFrom(next);
  bar->DraggingEnd(false);
  EXPECT_EQ(static_cast<UINT>(bar->m_pDockBar->GetDlgCtrlID()), kRight);
  EXPECT_FALSE(bar->Dragging());
  // (-1, -1) stands for no last point once the drag is over.
  EXPECT_EQ(bar->LastDragPoint().x, -1);
  EXPECT_EQ(bar->LastDragPoint().y, -1);
  EXPECT_EQ(CExtControlBar::GetDraggedBar(), nullptr);
  for (const State* s : {&CExtControlBar::g_DragStateShown, &CExtControlBar::g_DragStateNew}) {
    EXPECT_TRUE(s->m_bVoid);
    EXPECT_EQ(s->m_pBarTarget, nullptr);
  }
}

TEST_F(DragEnd, ACancelledOutlineDragAppliesNothingAndAsksForALayout) {
  DragBar* bar = dragtest::AddDragBar(rows, L"Cancelled", 4601, kTop, 300, 90);
  CDockBar* before = bar->m_pDockBar;
  bar->EnterDragging();
  CExtControlBar::g_DragStateNew.AssignFrom(StepOf(bar, DTK_INNER_LEFT, CRect(0, 100, 140, 300)));
  CExtControlBar::g_DragStateShown.AssignFrom(CExtControlBar::g_DragStateNew);
  rows.frame->m_nIdleFlags = 0;
  bar->DraggingEnd(true);
  EXPECT_EQ(bar->m_pDockBar, before);
  EXPECT_EQ(rows.frame->m_nIdleFlags & kIdleLayoutAndNotify, kIdleLayoutAndNotify);
  EXPECT_EQ(CExtControlBar::GetDraggedBar(), nullptr);

  // Not dragging: nothing to end.
  rows.frame->m_nIdleFlags = 0;
  // The first call cleared the dragging state, so this one must return without asking for a layout
  // and the flags stay 0.
  bar->DraggingEnd(true);
  EXPECT_EQ(rows.frame->m_nIdleFlags, 0u);
}

TEST_F(DragEnd, WithMarkersACancelEndsLikeADrop) {
  DragBar* bar = dragtest::AddDragBar(rows, L"Marked", 4701, kTop, 300, 90);
  bartest::MarkerStyleOverride markers(1);
  bar->EnterDragging();
  // The same cancel as in the test before, but with the marker style in force the final step is
  // applied and the bar goes from the top to the right.
  CExtControlBar::g_DragStateNew.AssignFrom(StepOf(bar, DTK_MARKER_OUTER_RIGHT));
  CExtControlBar::g_DragStateShown.AssignFrom(CExtControlBar::g_DragStateNew);
  bar->DraggingEnd(true);
  EXPECT_EQ(static_cast<UINT>(bar->m_pDockBar->GetDlgCtrlID()), kRight);
}

TEST(DragTip, AMenuTipHidesWhileABarIsDragged) {
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 200, 400, 300,
                             nullptr, nullptr));
  CExtPopupMenuTipWnd tip;
  tip.SetText(L"Tip");
  CExtPopupMenuTipWndProbe::KeepBits(tip) |= CExtPopupMenuTipWnd::kKeepWhenLeft;
  // The cursor is put at (310, 310), inside this rectangle, so the tip has no reason to hide
  // before the drag state changes.
  const RECT target{300, 300, 360, 320};
  ::SetCursorPos(310, 310);
  ASSERT_TRUE(tip.ShowAt(&owner, &target, true));
  gui::Pump(300);
  ASSERT_TRUE(tip.IsWindowVisible()) << "stays while nothing happens";
  // Imitates a running drag by filling the shown step alone. The bar is only an address, so this
  // works as long as the tip does not use it as an object.
  CExtControlBar::g_DragStateShown.m_bVoid = false;
  CExtControlBar::g_DragStateShown.m_pBarDragged = kBarA;
  EXPECT_TRUE(gui::PumpUntil([&] { return !tip.IsWindowVisible(); }, 2000));
  // This test has no fixture to clear the steps, so it must do so itself, or later tests would see
  // a bar being dragged.
  dragtest::ResetSteps();
  tip.Hide();
  owner.DestroyWindow();
}

}  // namespace
