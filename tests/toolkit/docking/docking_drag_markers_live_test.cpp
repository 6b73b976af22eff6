// Dragging a resizable bar with dock markers under real mouse and keyboard input, in the looks
// of marker styles 1 and 4: the drag shows the outer set and a compass over the bar or view under
// the cursor; hovering a marker highlights it and shows the highlight window; releasing the
// button (or pressing Escape) over a marker docks the bar there; no marker window outlives the
// drag; and, without input, the kind and target the search takes from the marker under a point.
// Captures: the markers and a highlight mid-drag, the frame after each drop.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "docking_drag_frame.h"
#include "docking_drag_input.h"
#include "skin_module.h"
#include "toolkit/docking/dock_marker_wnd.h"
#include "toolkit/docking/dock_marker_wnd_probe.h"
#include "toolkit/paint/pm_themes.h"

namespace {

using dragtest::CircleOf;
using dragtest::DragBar;
using dragtest::InputScript;
using dragtest::WindowOf;
using dragtest::kBottom;
using dragtest::kLeft;
using dragtest::kRight;
using dragtest::kTop;
using Marker = CExtDynDockMarkerWnd;
using State = CExtControlBar::InternalDraggingState_t;
auto& holder = g_PaintManagerHolder;

// A shown frame with a view, the dragged panel docked left and a target bar docked at the bottom.
struct Scene {
  Scene() {
    view = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, rows.frame->m_hWnd,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(AFX_IDW_PANE_FIRST)), nullptr, nullptr);
    panel = dragtest::AddDragBar(rows, L"Panel", 4901, kLeft, 300, 120);
    target = dragtest::AddDragBar(rows, L"Target", 4902, kBottom, 300, 120);
    rows.frame->RecalcLayout();
    gui::Pump(200);
  }
  POINT OnCaption() const {
    const CRect caption = panel->ScreenOf(panel->GetNcCaptionRect());
    return POINT{caption.left + 24, caption.CenterPoint().y};
  }
  bartest::RowsFrame rows{1, CSize(600, 450), L"MarkerDrag", true, POINT{40, 40}};
  HWND view = nullptr;
  DragBar* panel = nullptr;
  DragBar* target = nullptr;
};

// Read by the input thread mid-drag.
int ShownKind() { return *static_cast<volatile int*>(&CExtControlBar::g_DragStateShown.m_nKind); }

// The centre of a marker of a set, found mid-drag; the screen corner when there is none, so that
// a missing marker fails the checks instead of hanging the script.
POINT MarkerCentre(HWND target, int position, bool outer) {
  Marker* m = Marker::FindDockMarker(target, position, outer);
  if (m == nullptr || m->GetSafeHwnd() == nullptr) return POINT{2, 2};
  return WindowOf(m).CenterPoint();
}

// What a drag showed while the cursor rested over a marker.
struct MidDrag {
  INT_PTR outer = 0, inner = 0;
  bool outerShown = false;
  HWND innerTarget = nullptr;
  int kind = -1;
  bool highlighted = false;
  CRect highlight;
  CRect targetRect;  // the inner set's target window
  gui::Image shot;
};

void Observe(MidDrag& seen, HWND target, int position, bool outer) {
  seen.outer = DockMarkerProbe::Sets()[0].GetSize();
  seen.inner = DockMarkerProbe::Sets()[1].GetSize();
  seen.outerShown = seen.outer > 0;
  for (INT_PTR i = 0; i < seen.outer; ++i)
    seen.outerShown = seen.outerShown && static_cast<Marker*>(DockMarkerProbe::Sets()[0][i])->IsWindowVisible();
  seen.innerTarget = DockMarkerProbe::Target();
  seen.kind = ShownKind();
  Marker* m = Marker::FindDockMarker(target, position, outer);
  CExtDynDockHighlightWnd* highlight = m != nullptr ? DockMarkerProbe::HighlightWnd(m) : nullptr;
  if (highlight != nullptr && ::IsWindowVisible(highlight->m_hWnd)) {
    seen.highlighted = true;
    seen.highlight = WindowOf(highlight);
  }
  seen.shot = gui::CaptureScreenRect(CRect(0, 0, 760, 620));
  if (target != nullptr) ::GetWindowRect(target, &seen.targetRect);
}

class MarkerDrag : public testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    dragtest::ResetSteps();
    holder.m_facts.Clear();
    holder.m_facts.composition = false;
    ASSERT_TRUE(holder.ReplaceManager(new CExtPaintManagerXP));
    module = std::make_unique<skintest::SkinModule>();
    ASSERT_TRUE(module->Loaded());
    CExtControlBar::g_nDockMarkerStyleOverride = GetParam();
  }
  void TearDown() override {
    CExtControlBar::g_nDockMarkerStyleOverride = -1;
    Marker::DiscardAllDockMarkers();
    dragtest::ResetSteps();
    module.reset();
    holder.m_facts.Clear();
    holder.ReplaceManager(new CExtPaintManager);
  }
  std::wstring Style() const { return std::to_wstring(GetParam()); }

  // Drags the panel over `over` (where the set of `target` shows), rests on the marker of
  // `position`, observes, and ends with a release or Escape.
  MidDrag DragOntoMarker(Scene& s, POINT over, HWND target, int position, bool outer, bool escape) {
    MidDrag seen;
    InputScript script;
    script.MoveTo(s.OnCaption())
        .LeftDown()
        .GlideTo(over, 10)
        .Wait(300)
        .MoveToFound([=] { return MarkerCentre(target, position, outer); })
        .Wait(300)
        .MoveToFound([=] {
          // A second point on the marker, now under its highlight: the marker stays the target.
          const POINT p = MarkerCentre(target, position, outer);
          return POINT{p.x + 1, p.y + 1};
        })
        .Wait(300)
        .Call([&] { Observe(seen, target, position, outer); });
    if (escape) script.Key(VK_ESCAPE).Wait(200).LeftUp();
    else script.LeftUp();
    script.Play(300);
    return seen;
  }

  // Nothing of the drag or its markers is left.
  static void ExpectDragOver(DragBar* panel) {
    EXPECT_FALSE(panel->Dragging());
    EXPECT_EQ(CExtControlBar::GetDraggedBar(), nullptr);
    EXPECT_EQ(DockMarkerProbe::Sets()[0].GetSize(), 0);
    EXPECT_EQ(DockMarkerProbe::Sets()[1].GetSize(), 0);
    EXPECT_EQ(DockMarkerProbe::OwnerWnd(), nullptr);
    EXPECT_EQ(DockMarkerProbe::Target(), nullptr);
    EXPECT_EQ(::FindWindowW(L"VuroRIZ-DynDockMarker", nullptr), nullptr);
    EXPECT_EQ(::FindWindowW(L"VuroRIZ-DynDockHighlightWnd", nullptr), nullptr);
  }

  std::unique_ptr<skintest::SkinModule> module;
};

// The dock bar that holds the innermost circle of a side.
CExtDockBar* InnermostOf(CFrameWnd* frame, UINT side) {
  auto* dock = DYNAMIC_DOWNCAST(CExtDockBar, frame->GetControlBar(side));
  while (dock != nullptr && dock->m_pInnerCircleBar != nullptr) dock = dock->m_pInnerCircleBar;
  return dock;
}

TEST_P(MarkerDrag, AnOuterMarkerDocksAtTheFrameEdgeInCircleOne) {
  struct Case {
    const char* name;
    int position;
    UINT side;
    bool escape;
  };
  for (const Case c : {Case{"right", 3, kRight, false}, Case{"top", 0, kTop, false},
                       Case{"bottom, with Escape", 1, kBottom, true}}) {
    SCOPED_TRACE(c.name);
    Scene s;
    CRect central;
    s.rows.frame->RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposQuery, &central);
    s.rows.frame->ClientToScreen(&central);
    const MidDrag seen = DragOntoMarker(s, central.CenterPoint(), nullptr, c.position, true, c.escape);
    gui::SaveCapture(seen.shot, L"docking_markers_" + Style() + L"_outer_" + std::to_wstring(c.position));
    EXPECT_EQ(seen.outer, 4);
    EXPECT_TRUE(seen.outerShown);
    EXPECT_EQ(seen.kind, DTK_MARKER_OUTER_TOP + c.position);
    EXPECT_TRUE(seen.highlighted) << "hovering the marker shows its highlight";
    // An outer highlight lies along the central area's edge, at least 30 pixels thick.
    EXPECT_GE(std::min(seen.highlight.Width(), seen.highlight.Height()), 30);
    ExpectDragOver(s.panel);
    ASSERT_FALSE(s.panel->IsFloating());
    ASSERT_NE(s.panel->m_pDockBar, nullptr);
    EXPECT_EQ(static_cast<UINT>(s.panel->m_pDockBar->GetDlgCtrlID()), c.side);
    EXPECT_EQ(CircleOf(s.panel), 1);
    gui::SaveCapture(gui::CaptureScreenRect(CRect(0, 0, 760, 620)),
                     L"docking_markers_" + Style() + L"_dropped_outer_" + std::to_wstring(c.position));
  }
}

TEST_P(MarkerDrag, ACompassOverTheViewDocksIntoANewInnermostCircle) {
  Scene s;
  const MidDrag seen = DragOntoMarker(s, WindowOf(CWnd::FromHandle(s.view)).CenterPoint(), s.view, 2, false, false);
  gui::SaveCapture(seen.shot, L"docking_markers_" + Style() + L"_view_left");
  EXPECT_EQ(seen.innerTarget, s.view);
  EXPECT_GE(seen.inner, 4);
  EXPECT_EQ(seen.kind, DTK_MARKER_INNER_LEFT);
  ASSERT_TRUE(seen.highlighted);
  // Beside a window that is no bar the band is the dragged bar's docked thickness (120) wide.
  const CRect v = seen.targetRect;
  EXPECT_EQ(seen.highlight, CRect(v.left, v.top, v.left + 120, v.bottom));
  ExpectDragOver(s.panel);
  ASSERT_FALSE(s.panel->IsFloating());
  ASSERT_NE(s.panel->m_pDockBar, nullptr);
  EXPECT_EQ(static_cast<UINT>(s.panel->m_pDockBar->GetDlgCtrlID()), kLeft);
  EXPECT_EQ(s.panel->m_pDockBar, InnermostOf(s.rows.frame, kLeft));
  EXPECT_GT(CircleOf(s.panel), CircleOf(s.target)) << "a circle inside the target's";
  gui::SaveCapture(gui::CaptureScreenRect(CRect(0, 0, 760, 620)), L"docking_markers_" + Style() + L"_dropped_view_left");
}

TEST_P(MarkerDrag, ACompassOverADockedBarDocksBesideIt) {
  struct Case {
    const char* name;
    int position;
    bool escape;
  };
  for (const Case c : {Case{"above", 0, false}, Case{"right of it, with Escape", 3, true}}) {
    SCOPED_TRACE(c.name);
    Scene s;
    const HWND target = s.target->m_hWnd;
    const MidDrag seen = DragOntoMarker(s, WindowOf(s.target).CenterPoint(), target, c.position, false, c.escape);
    gui::SaveCapture(seen.shot, L"docking_markers_" + Style() + L"_beside_" + std::to_wstring(c.position));
    EXPECT_TRUE(seen.outerShown);
    EXPECT_EQ(seen.innerTarget, target);
    EXPECT_GE(seen.inner, 4) << "a compass around the bar";
    EXPECT_EQ(seen.kind, DTK_MARKER_BESIDE_TOP + c.position);
    ASSERT_TRUE(seen.highlighted);
    // The highlight covers the half of the target on the marker's side.
    const CRect t = seen.targetRect;
    if (c.position == 0) EXPECT_EQ(seen.highlight, CRect(t.left, t.top, t.right, t.top + t.Height() / 2));
    else EXPECT_EQ(seen.highlight, CRect(t.right - t.Width() / 2, t.top, t.right, t.bottom));
    ExpectDragOver(s.panel);
    ASSERT_FALSE(s.panel->IsFloating());
    // Beside the target: both in one container, the panel on the marker's side.
    CExtControlBar* container = s.target->GetParentContainerBar();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(s.panel->GetParentContainerBar(), container);
    const CRect p = WindowOf(s.panel), after = WindowOf(s.target);
    if (c.position == 0) EXPECT_LE(p.bottom, after.top);
    else EXPECT_GE(p.left, after.right);
    gui::SaveCapture(gui::CaptureScreenRect(CRect(0, 0, 760, 620)),
                     L"docking_markers_" + Style() + L"_dropped_beside_" + std::to_wstring(c.position));
  }
}

INSTANTIATE_TEST_SUITE_P(Styles, MarkerDrag, testing::Values(1, 4));

// A dragged bar that refuses to dock with one bar.
class PickyBar : public DragBar {
 public:
  bool CanDockWith(CExtControlBar* other) const override { return other != refused; }
  CExtControlBar* refused = nullptr;
};

// The search step for the marker under a point, without input: markers made by hand over the
// frame, the dragged bar floating.
TEST(MarkerSearch, TheMarkerUnderThePointGivesTheKindAndTheTargetItAccepts) {
  CExtControlBar::g_nDockMarkerStyleOverride = 1;
  Scene s;
  auto* dragged = new PickyBar;
  s.rows.bars.push_back(dragged);
  ASSERT_TRUE(dragged->Create(L"Dragged", s.rows.frame, 4903, bartest::kRowBarStyle));
  dragged->EnableDocking(CBRS_ALIGN_ANY);
  s.rows.frame->DockControlBar(dragged, s.rows.Dock(kRight));
  dragged->FloatAt(900, 650, CBRS_ALIGN_TOP);
  ASSERT_TRUE(dragged->IsFloating());
  dragged->refused = s.panel;
  const HWND gone = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 5, 5, s.rows.frame->m_hWnd, nullptr,
                                      nullptr, nullptr);
  ::DestroyWindow(gone);

  struct Case {
    const char* name;
    HWND target;
    int position;
    bool outer;
    int kind;
    CExtControlBar* barTarget;
  };
  const Case cases[] = {
      {"outer, bottom", nullptr, 1, true, DTK_MARKER_OUTER_BOTTOM, nullptr},
      {"around the view, left", s.view, 2, false, DTK_MARKER_INNER_LEFT, nullptr},
      {"beside an accepting bar, right", s.target->m_hWnd, 3, false, DTK_MARKER_BESIDE_RIGHT, s.target},
      {"beside a refused bar: floats", s.panel->m_hWnd, 0, false, DTK_FLOAT, nullptr},
      {"a target that is gone: floats", gone, 0, false, DTK_FLOAT, nullptr},
      {"the centre piece docks nowhere", s.target->m_hWnd, 4, false, DTK_FLOAT, nullptr},
  };
  const CRect at(300, 150, 332, 182);
  static const CExtBitmap blank;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* marker = new Marker(nullptr, c.target, c.position, blank, blank, nullptr, at.left, at.top, at.right,
                              at.bottom, nullptr, 0, 0, c.outer);
    marker->ShowMarker(true, false);
    State state;
    state.m_pBarDragged = dragged;
    state.ComputeDraggingState(at.CenterPoint().x, at.CenterPoint().y, false);
    EXPECT_EQ(state.m_nKind, c.kind);
    EXPECT_EQ(state.m_pBarTarget, c.barTarget);
    // A marker kind has no rectangle; a float has the floating frame's.
    EXPECT_EQ(state.m_rcTrack.IsRectEmpty() != FALSE, c.kind != DTK_FLOAT);
    // With docking switched off for the step no marker counts.
    if (c.kind != DTK_FLOAT) {
      state.ComputeDraggingState(at.CenterPoint().x + 1, at.CenterPoint().y, true);
      EXPECT_EQ(state.m_nKind, DTK_FLOAT) << "no docking";
    }
    marker->DestroyWindow();
  }
  Marker::DiscardAllDockMarkers();
  CExtControlBar::g_nDockMarkerStyleOverride = -1;
}

}  // namespace
