// A resizable bar for the drag tests: it can be put into the dragging state directly, reports
// its tracking bits and grab offsets, and may hold a child window (an edit box) as its content.
#pragma once

#include "bar_rows_probes.h"
#include "toolkit/docking/control_bar_probe.h"
#include "toolkit/docking/dragging_state.h"

namespace dragtest {

using State = CExtControlBar::InternalDraggingState_t;

class DragBar : public bartest::RowBar {
 public:
  // As after the threshold: the bar drags, both steps name it and the new one is not void.
  void EnterDragging() {
    m_nTrackingFlags |= TrackDragging;
    g_DragStateShown.m_pBarDragged = this;
    g_DragStateNew.m_pBarDragged = this;
  }
  bool Dragging() const { return (m_nTrackingFlags & TrackDragging) != 0; }
  bool DragPending() const { return (m_nTrackingFlags & TrackDragPending) != 0; }
  POINT LastDragPoint() const { return CExtControlBarProbe::LastDragPoint(*this); }
  POINT GrabFloating() const { return m_ptGrabFloating; }
  CSize FloatingSize() const { return m_sizeFloated; }
  // Makes an edit box the bar's content (its first child).
  HWND AddContent() {
    content = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 50, 20, m_hWnd, nullptr,
                                nullptr, nullptr);
    FitChildToClient(-1, -1, true);
    return content;
  }
  HWND content = nullptr;
};

// A drag bar (of class `Bar`) of extent x thickness docked as a new row of `side` (the circle's
// dock bar); the themes of these tests drag it with the outline.
template <class Bar = DragBar>
inline Bar* AddDragBar(bartest::RowsFrame& rows, const wchar_t* text, UINT id, UINT side, int extent,
                       int thickness) {
  auto* bar = new Bar;
  rows.bars.push_back(bar);
  EXPECT_TRUE(bar->Create(text, rows.frame, id, bartest::kRowBarStyle));
  bar->EnableDocking(CBRS_ALIGN_ANY);
  bar->DockedHorizontally() = CSize(extent, thickness);
  bar->DockedVertically() = CSize(thickness, extent);
  rows.frame->DockControlBar(bar, rows.Dock(side));
  rows.frame->RecalcLayout();
  return bar;
}

// Clears what a test left in the process-wide drag steps.
inline void ResetSteps() {
  for (State* s : {&CExtControlBar::g_DragStateShown, &CExtControlBar::g_DragStateNew}) {
    s->Reset(true);
    s->m_pBarDragged = nullptr;
    s->m_nKind = DTK_FLOAT;
  }
}

}  // namespace dragtest
