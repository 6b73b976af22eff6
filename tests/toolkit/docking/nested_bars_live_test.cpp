// Containers under real mouse input: a bar dragged by its caption and dropped on each 32-px strip
// of a docked or floating resizable bar shares a new container with it, and dragged out again
// leaves the other bar alone in the container's place; a floating container's corner, dragged far
// inward, stops at the smallest size its bars allow side by side; the strips between the bars of
// a container resize them inside it.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "bar_rows_probes.h"
#include "docking_drag_input.h"
#include "docking_drag_probes.h"
#include "toolkit/docking/dock_dyn_bar.h"
#include "toolkit/docking/mini_dock_frame_probe.h"

namespace {

constexpr UINT kTop = AFX_IDW_DOCKBAR_TOP, kBottom = AFX_IDW_DOCKBAR_BOTTOM, kLeft = AFX_IDW_DOCKBAR_LEFT,
               kRight = AFX_IDW_DOCKBAR_RIGHT;

using bartest::WindowOf;

TEST(NestedLive, AFloatingContainerIsNeverResizedBelowItsBars) {
  // The floating frame floats over the main frame: under Wine the pointer is followed only over
  // the program's windows.
  bartest::RowsFrame f(1, CSize(900, 600), L"NestedBarsLiveTest", true, POINT{20, 20});
  bartest::RowBar* a = f.Add(L"A", 5501, kLeft, 300, 200);
  bartest::RowBar* b = f.Add(L"B", 5502, kLeft, 300, 200);
  a->minimum = CSize(80, 60);
  b->minimum = CSize(90, 70);
  a->FloatAt(300, 150, 0x2000);
  gui::Pump(100);
  ASSERT_TRUE(b->DockNextToBar(50, a, kLeft, true));
  gui::Pump(150);
  auto* container = DYNAMIC_DOWNCAST(CExtDynControlBar, a->GetParentContainerBar());
  ASSERT_NE(container, nullptr);
  CExtMiniDockFrameWnd* frame = bartest::FloatingFrameOf(container);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->FindControlBar(true), container);
  EXPECT_EQ(container->GetDefaultMinimumSize(), CSize(170, 60));
  frame->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  gui::Pump(100);

  const CRect before = WindowOf(frame);
  ASSERT_GT(before.Width(), 200);
  HANDLE drag = gui::StartMouseDrag(POINT{before.right - 1, before.bottom - 1},
                                    POINT{before.left + 20, before.top + 20}, 8, 2 * gui::kInputPauseMs);
  bartest::FinishInput(drag, 15000, 200);
  const CRect after = WindowOf(frame);
  EXPECT_LT(after.Width(), before.Width()) << "the corner moved";
  EXPECT_EQ(after.TopLeft(), before.TopLeft());
  EXPECT_GE(after.Width(), 170) << "the two minimum widths side by side";
  EXPECT_GE(after.Height(), 60);
  EXPECT_FALSE(CExtMiniDockFrameWndProbe::IsResizing(frame));
}

// A point on the caption, left of its buttons.
POINT OnCaption(dragtest::DragBar* bar) {
  const CRect caption = bar->ScreenOf(bar->GetNcCaptionRect());
  return POINT{caption.left + 24, caption.CenterPoint().y};
}

// 20 px inside the target's edge on `side`: within its strip, clear of the frame's edge strips.
POINT OnStrip(const CRect& target, UINT side) {
  const CPoint centre = target.CenterPoint();
  switch (side) {
    case kTop: return POINT{centre.x, target.top + 20};
    case kBottom: return POINT{centre.x, target.bottom - 20};
    case kLeft: return POINT{target.left + 20, centre.y};
    default: return POINT{target.right - 20, centre.y};
  }
}

TEST(NestedLive, DroppingOnAStripOfABarMakesAContainerAndDraggingOutCollapsesIt) {
  struct Case {
    const char* name;
    UINT side;
    bool floatingTarget;
  };
  const Case cases[] = {
      {"top", kTop, false}, {"bottom", kBottom, false}, {"left", kLeft, false}, {"right", kRight, false},
      {"floating_right", kRight, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dragtest::ResetSteps();
    bartest::RowsFrame f(1, CSize(760, 520), L"NestedDropLiveTest", true, POINT{20, 20});
    dragtest::DragBar* a = dragtest::AddDragBar(f, L"A", 5601, kLeft, 400, 300);
    dragtest::DragBar* b = dragtest::AddDragBar(f, L"B", 5602, kBottom, 300, 120);
    f.frame->RecalcLayout();
    gui::Pump(200);
    if (c.floatingTarget) {
      a->FloatAt(260, 140, 0x2000);
      gui::Pump(200);
      ASSERT_TRUE(a->IsFloating());
    }
    CWnd* targetWindow = c.floatingTarget ? static_cast<CWnd*>(a->GetParentFrame()) : a;
    const POINT drop = OnStrip(WindowOf(targetWindow), c.side);
    dragtest::InputScript().MoveTo(OnCaption(b)).LeftDown().GlideTo(drop, 10).Wait(150).LeftUp().Play(300);

    auto* container = DYNAMIC_DOWNCAST(CExtDynControlBar, a->GetParentContainerBar());
    ASSERT_NE(container, nullptr) << "a container holds the target";
    EXPECT_EQ(b->GetParentContainerBar(), container);
    const bool stacked = c.side == kTop || c.side == kBottom;
    EXPECT_EQ(static_cast<UINT>(container->GetDlgCtrlID()), stacked ? kLeft : kTop);
    EXPECT_EQ(container->IsFloating() != FALSE, c.floatingTarget);
    const CRect ra = WindowOf(a), rb = WindowOf(b);
    switch (c.side) {
      case kTop: EXPECT_EQ(rb.bottom, ra.top); break;
      case kBottom: EXPECT_EQ(ra.bottom, rb.top); break;
      case kLeft: EXPECT_EQ(rb.right, ra.left); break;
      default: EXPECT_EQ(ra.right, rb.left); break;
    }
    if (c.floatingTarget) {
      CFrameWnd* floating = container->GetParentFrame();
      ASSERT_NE(floating, nullptr);
      EXPECT_TRUE(floating->IsWindowVisible());
      EXPECT_TRUE(container->IsWindowVisible());
      EXPECT_TRUE(a->IsWindowVisible());
      EXPECT_TRUE(b->IsWindowVisible());
      floating->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      gui::Pump(100);
    }
    // Half each, give or take the pixels the container's borders took one at a time.
    EXPECT_LE(std::abs(stacked ? ra.Height() - rb.Height() : ra.Width() - rb.Width()), 1);
    gui::SaveCapture(gui::CaptureScreenRect(CRect(0, 0, 820, 600)), std::wstring(L"docking_nested_drop_") + std::wstring(c.name, c.name + std::strlen(c.name)));

    // Dragged out into the frame's free area, the new bar floats and the target is alone again.
    const HWND containerWnd = container->m_hWnd;
    const CRect place = WindowOf(container);
    CFrameWnd* targetFrame = a->GetParentFrame();
    CRect central;
    f.frame->RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposQuery, &central);
    f.frame->ClientToScreen(&central);
    const POINT away{central.right - 60, central.bottom - 60};
    dragtest::InputScript().MoveTo(OnCaption(b)).LeftDown().GlideTo(away, 10).Wait(150).LeftUp().Play(300);
    EXPECT_TRUE(b->IsFloating());
    EXPECT_NE(b->GetParentFrame(), targetFrame);
    EXPECT_FALSE(::IsWindow(containerWnd)) << "the container collapsed";
    EXPECT_EQ(a->GetParentContainerBar(), nullptr);
    EXPECT_TRUE(a->IsVisible());
    EXPECT_EQ(a->GetParentFrame(), targetFrame);
    if (c.floatingTarget) {
      EXPECT_TRUE(a->IsFloating());
      EXPECT_TRUE(targetFrame->IsWindowVisible());
      auto* floating = DYNAMIC_DOWNCAST(CExtMiniDockFrameWnd, targetFrame);
      ASSERT_NE(floating, nullptr);
      EXPECT_EQ(floating->FindSingleVisibleBar(), a);
    } else {
      EXPECT_EQ(WindowOf(a), place);
    }
  }
}

// The strip between two bars of a container moves the border between them (outline mode: applied
// at the release); the container itself keeps its place.
TEST(NestedLive, TheStripBetweenTwoBarsOfAContainerResizesThem) {
  for (UINT side : {kRight, kBottom}) {
    SCOPED_TRACE(side == kRight ? "side by side" : "stacked");
    bartest::RowsFrame f(1, CSize(760, 520), L"NestedStripLiveTest", true, POINT{20, 20});
    bartest::RowBar* a = f.Add(L"A", 5701, kLeft, 440, 360);
    bartest::RowBar* b = f.Add(L"B", 5702, kRight, 300, 200);
    ASSERT_TRUE(b->DockNextToBar(50, a, side, true));
    f.frame->RecalcLayout();
    gui::Pump(200);
    auto* container = DYNAMIC_DOWNCAST(CExtDynControlBar, a->GetParentContainerBar());
    ASSERT_NE(container, nullptr);
    const CRect place = WindowOf(container);
    const CRect beforeA = WindowOf(a), beforeB = WindowOf(b);
    const CRect strip = a->GetNcTrailingSplitterRect();
    ASSERT_FALSE(strip.IsRectEmpty()) << "A has a strip toward B";
    const CPoint from = a->ScreenOf(strip).CenterPoint();
    const bool sideBySide = side == kRight;
    const POINT to{from.x + (sideBySide ? 40 : 0), from.y + (sideBySide ? 0 : 40)};
    HANDLE drag = gui::StartMouseDrag(from, to, 8, 2 * gui::kInputPauseMs);
    bartest::FinishInput(drag, 15000, 200);
    EXPECT_FALSE(a->IsInRowResizing());
    const CRect afterA = WindowOf(a), afterB = WindowOf(b);
    if (sideBySide) {
      EXPECT_EQ(afterA.Width(), beforeA.Width() + 40);
      EXPECT_EQ(afterB.Width(), beforeB.Width() - 40);
      EXPECT_EQ(afterA.right, afterB.left);
    } else {
      EXPECT_EQ(afterA.Height(), beforeA.Height() + 40);
      EXPECT_EQ(afterB.Height(), beforeB.Height() - 40);
      EXPECT_EQ(afterA.bottom, afterB.top);
    }
    EXPECT_EQ(WindowOf(container), place);
  }
}

}  // namespace
