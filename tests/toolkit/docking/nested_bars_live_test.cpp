// A floating container under real mouse input: its frame's corner, dragged far inward, stops at
// the smallest size its bars allow side by side (the sum of their minimum widths, the smallest
// of their minimum heights).
#include <gtest/gtest.h>

#include <memory>

#include "bar_rows_probes.h"
#include "toolkit/docking/dock_dyn_bar.h"

namespace {

constexpr UINT kLeft = AFX_IDW_DOCKBAR_LEFT;

CRect WindowOf(CWnd* window) {
  CRect rect;
  window->GetWindowRect(&rect);
  return rect;
}

TEST(NestedLive, AFloatingContainerIsNeverResizedBelowItsBars) {
  // The floating frame floats over the main frame: under Wine the pointer is followed only over
  // the program's windows.
  bartest::RowsFrame f(1, CSize(900, 600), L"NestedBarsLiveTest", true, POINT{20, 20});
  bartest::RowBar* a = f.Add(L"A", 5501, kLeft, 300, 200);
  bartest::RowBar* b = f.Add(L"B", 5502, kLeft, 300, 200);
  a->minimum = CSize(80, 60);
  b->minimum = CSize(90, 70);
  a->FloatAt(300, 150);
  gui::Pump(100);
  ASSERT_TRUE(b->DockNextToBar(50, a, kLeft));
  gui::Pump(150);
  auto* container = DYNAMIC_DOWNCAST(CExtDynControlBar, a->GetParentContainerBar());
  ASSERT_NE(container, nullptr);
  auto* frame = DYNAMIC_DOWNCAST(CExtMiniDockFrameWnd, container->GetParentFrame());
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
  EXPECT_FALSE(frame->IsResizing());
}

}  // namespace
