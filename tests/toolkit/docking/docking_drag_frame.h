// A shown frame with dock circles 0 and 1 for the drag tests, a resizable bar on it, the points
// and rectangles the tests aim at, and a way to put a window procedure in front of the frame's
// for one test.
#pragma once

#include "docking_drag_probes.h"

namespace dragtest {

constexpr UINT kTop = AFX_IDW_DOCKBAR_TOP, kBottom = AFX_IDW_DOCKBAR_BOTTOM, kLeft = AFX_IDW_DOCKBAR_LEFT,
               kRight = AFX_IDW_DOCKBAR_RIGHT;

inline int CircleOf(CControlBar* bar) {
  auto* dock = DYNAMIC_DOWNCAST(CExtDockBar, bar->m_pDockBar);
  return dock != nullptr ? dock->m_nDockCircle : -1;
}

using bartest::WindowOf;

// The frame's own procedure while a test's procedure stands in front of it.
inline WNDPROC g_frameProc = nullptr;

class ShownFrameTest : public testing::Test {
 protected:
  void SetUp() override { ResetSteps(); }
  void TearDown() override {
    if (g_frameProc != nullptr) {
      ::SetWindowLongPtrW(rows.frame->m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_frameProc));
      g_frameProc = nullptr;
    }
    ResetSteps();
  }

  // Puts `proc` in front of the frame's procedure until the test ends.
  void PutInFrontOfFrame(WNDPROC proc) {
    g_frameProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(rows.frame->m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc)));
  }

  DragBar* Panel(UINT side) {
    DragBar* bar = dragtest::AddDragBar(rows, L"Panel", 4801, side, 300, 120);
    rows.frame->RecalcLayout();
    gui::Pump(200);
    return bar;
  }
  // A point on the caption, left of its buttons.
  static POINT OnCaption(DragBar* bar) {
    const CRect caption = bar->ScreenOf(bar->GetNcCaptionRect());
    return POINT{caption.left + 24, caption.CenterPoint().y};
  }
  CRect Client() {
    CRect client;
    rows.frame->GetClientRect(&client);
    rows.frame->ClientToScreen(&client);
    return client;
  }
  // The client area left over by the frame's bars (screen).
  CRect Central() {
    CRect central;
    rows.frame->RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposQuery, &central);
    rows.frame->ClientToScreen(&central);
    return central;
  }
  gui::Image FrameShot() { return gui::CaptureScreenRect(WindowOf(rows.frame)); }
  RECT FrameArea() {
    const CRect frame = WindowOf(rows.frame);
    return RECT{0, 0, frame.Width(), frame.Height()};
  }

  bartest::RowsFrame rows{1, CSize(600, 450), L"DragTest", true, POINT{40, 40}};
};

}  // namespace dragtest
