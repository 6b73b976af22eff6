// A frame with four toolkit dock bars of one dock circle, and a resizable bar with fixed
// non-client metrics (splitters 4, caption 18) for the row and caption tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "bar_probes.h"
#include "gui_harness.h"
#include "toolkit/docking/control_bar_probe.h"
#include "toolkit/docking/dock_bar.h"
#include "toolkit/foundation/cmd_manager.h"

namespace bartest {

class RowBar : public ProbeBar {
 public:
  RowBar() : ProbeBar(false) {}
  int GetNcCaptionWidth() const override { return 18; }
  int GetNcCaptionHeight() const override { return 18; }
  int GetNcSplitterWidth() const override { return 4; }
  int GetNcSplitterHeight() const override { return 4; }
  bool IsLiveRowResizing() const override { return live; }
  void OnNcAreaButtonClickDone(CExtBarNcAreaButton*) override { ++clicksDone; }
  void OnRowResizingMouseMove(const POINT& client) override {
    ProbeBar::OnRowResizingMouseMove(client);
    if (onRowMove) onRowMove();
  }

  CRect WindowInsets() {
    CRect window, client;
    GetWindowRect(&window);
    GetClientRect(&client);
    ClientToScreen(&client);
    return CRect(client.left - window.left, client.top - window.top, window.right - client.right,
                 window.bottom - client.bottom);
  }
  CRect ScreenOf(const CRect& windowRect) {
    CRect window;
    GetWindowRect(&window);
    CRect rc = windowRect;
    rc.OffsetRect(window.left, window.top);
    return rc;
  }
  CExtBarNcAreaButton* Button(int index) { return m_arrNcButtons[index]; }
  INT_PTR ButtonCount() const { return m_arrNcButtons.GetSize(); }
  int TrackingFlags() const { return m_nTrackingFlags; }
  // Applies an in-row resize of `delta` pixels as its release does, on the leading or trailing strip.
  void ApplyInRowResize(bool leading, int delta) {
    if (leading) m_nStateBits |= StateLeadingResize;
    else m_nStateBits &= static_cast<BYTE>(~StateLeadingResize);
    CExtControlBarProbe::ApplyInRowDelta(*this, delta);
  }

  bool live = false;
  std::function<void()> onRowMove;  // runs after each move while the row strip is dragged
  int clicksDone = 0;
};

constexpr DWORD kRowBarStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS;

// A frame whose client area is `client`, with its outer dock bars and the dock bars of `circle`.
class RowsFrame {
 public:
  RowsFrame(int circle, CSize client, const wchar_t* profile, bool shown = false, POINT at = POINT{0, 0}) {
    frame = new MenuFrame;
    EXPECT_TRUE(frame->Create(nullptr, L"Rows", WS_OVERLAPPEDWINDOW, CRect(at.x, at.y, at.x + 400, at.y + 300)));
    // The frame's outer dock bars (circle 0) and, inside them, the dock bars of `circle`.
    EXPECT_TRUE(CExtControlBar::InstallFrameDockBars(frame, CBRS_ALIGN_ANY, true));
    for (int inner = 1; inner <= circle; ++inner) EXPECT_EQ(CExtDockBar::AppendInnerCircle(frame), inner);
    this->circle = circle;
    frame->m_pFloatingFrameClass = RUNTIME_CLASS(CExtMiniDockFrameWnd);
    EXPECT_TRUE(g_CommandManagerHolder->EnsureProfile(profile, frame->m_hWnd, nullptr));
    SetClientSize(frame, client);
    if (shown) {
      frame->ShowWindow(SW_SHOW);
      ::SetForegroundWindow(frame->m_hWnd);
    }
  }
  ~RowsFrame() {
    DestroyFrameAndBars(frame, bars);
  }

  CDockBar* Dock(UINT side) { return CExtDockBar::FindCircleDockBar(frame, circle, side, false); }

  // A resizable bar of extent x thickness, docked as a new row of `side`, or into the row of
  // `after`, behind it.
  RowBar* Add(const wchar_t* text, UINT id, UINT side, int extent, int thickness, CControlBar* after = nullptr) {
    auto* bar = new RowBar;
    bars.push_back(bar);
    EXPECT_TRUE(bar->Create(text, frame, id, kRowBarStyle));
    bar->EnableDocking(CBRS_ALIGN_ANY);
    bar->DockedHorizontally() = CSize(extent, thickness);
    bar->DockedVertically() = CSize(thickness, extent);
    frame->DockControlBar(bar, Dock(side));
    if (after != nullptr) MoveIntoRow(bar, side, after);
    frame->RecalcLayout();
    return bar;
  }

  // Moves the entry of `bar` from its own row into the row of `after`, right behind it.
  void MoveIntoRow(CControlBar* bar, UINT side, CControlBar* after) {
    CDockBar* dock = Dock(side);
    dock->RemoveControlBar(bar, -1, 0);
    const int at = dock->FindBar(after);
    dock->m_arrBars.InsertAt(at + 1, bar);
    bar->m_pDockBar = dock;
  }

  MenuFrame* frame = nullptr;
  int circle = 0;
  std::vector<RowBar*> bars;
};

}  // namespace bartest
