// Docked resizable bars on a shown frame under real mouse and keyboard input: dragging the row
// strip (tracked and live), an in-row strip against a minimum, cancelling with a key, the close
// button and its tip. Captures: two rows of captioned bars, and the tracking line mid-drag.
#include <gtest/gtest.h>

#include "bar_rows_probes.h"
#include "toolkit/bars/popup_menu_site.h"
#include "toolkit/bars/popup_tip_wnd.h"

namespace {

using bartest::RowBar;
using bartest::RowsFrame;

constexpr wchar_t kProfile[] = L"BarRowsInputTest";

void Wait(HANDLE worker) {
  ASSERT_NE(worker, nullptr);
  bartest::FinishInput(worker, 20000, 150);
}

void SendMouseAt(DWORD flags, POINT screen) {
  gui::SendScreenMouse(flags, screen);
  ::Sleep(2 * gui::kInputPauseMs);
}

void SendKey(WORD vk, bool up) {
  gui::SendKeyInput(vk, up);
  ::Sleep(2 * gui::kInputPauseMs);
}

// Presses at `from`, moves 20 pixels down, presses and releases Escape (or, given a thread,
// posts it a quit request), then releases the button.
struct CancelScript {
  POINT from;
  DWORD quitThread = 0;
};

DWORD WINAPI RunCancelledDrag(LPVOID param) {
  const CancelScript script = *static_cast<CancelScript*>(param);
  delete static_cast<CancelScript*>(param);
  const POINT from = script.from;
  SendMouseAt(0, from);
  SendMouseAt(MOUSEEVENTF_LEFTDOWN, from);
  for (int step = 1; step <= 4; ++step) SendMouseAt(0, POINT{from.x, from.y + 5 * step});
  if (script.quitThread != 0) {
    ::PostThreadMessageW(script.quitThread, WM_QUIT, 0, 0);
    ::Sleep(2 * gui::kInputPauseMs);
  } else {
    SendKey(VK_ESCAPE, false);
    SendKey(VK_ESCAPE, true);
  }
  SendMouseAt(0, POINT{from.x, from.y + 25});
  SendMouseAt(MOUSEEVENTF_LEFTUP, POINT{from.x, from.y + 25});
  return 0;
}

class LiveRows : public testing::Test {
 protected:
  // Two rows in the top dock bar: [outer] 120 thick and [inner] 100 thick.
  void TwoRows() {
    outer = rows.Add(L"Outer panel", 3101, AFX_IDW_DOCKBAR_TOP, 300, 120);
    inner = rows.Add(L"Inner panel", 3102, AFX_IDW_DOCKBAR_TOP, 300, 100);
    rows.frame->RecalcLayout();
    gui::Pump(200);
  }
  POINT CentreOf(RowBar* bar, const CRect& windowRect) { return bar->ScreenOf(windowRect).CenterPoint(); }

  RowsFrame rows{1, CSize(600, 450), kProfile, true, POINT{40, 40}};
  RowBar* outer = nullptr;
  RowBar* inner = nullptr;
};

TEST_F(LiveRows, TrackedRowStripMovesTheRowAndItsInnerNeighbourOnRelease) {
  TwoRows();
  const gui::Image rowsShot = gui::CaptureWindow(rows.frame->m_hWnd);
  gui::SaveCapture(rowsShot, L"docking_bar_rows_two_rows");
  int moves = 0;
  int thicknessDuringDrag = -1;
  outer->onRowMove = [&] {
    if (++moves != 3) return;
    thicknessDuringDrag = outer->DockedHorizontally().cy;
    CRect frame;
    rows.frame->GetWindowRect(&frame);
    gui::SaveCapture(gui::CaptureScreenRect(frame), L"docking_bar_rows_tracking_line");
  };
  const POINT from = CentreOf(outer, outer->GetNcRowSplitterRect());
  Wait(gui::StartMouseDrag(from, POINT{from.x, from.y + 20}));
  EXPECT_GE(moves, 3);
  EXPECT_EQ(thicknessDuringDrag, 120);  // tracked: nothing changes before the release
  EXPECT_EQ(outer->DockedHorizontally().cy, 140);
  EXPECT_EQ(inner->DockedHorizontally().cy, 80);
  CRect outerRect, innerRect;
  outer->GetWindowRect(&outerRect);
  inner->GetWindowRect(&innerRect);
  EXPECT_EQ(outerRect.Height(), 140);
  EXPECT_EQ(innerRect.top, outerRect.bottom);
  EXPECT_FALSE(outer->IsRowResizing());
  EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(LiveRows, LiveRowStripResizesOnlyTheRowWhileMoving) {
  TwoRows();
  outer->live = true;
  inner->live = true;
  const POINT from = CentreOf(outer, outer->GetNcRowSplitterRect());
  Wait(gui::StartMouseDrag(from, POINT{from.x, from.y + 20}));
  EXPECT_EQ(outer->DockedHorizontally().cy, 140);
  EXPECT_EQ(inner->DockedHorizontally().cy, 100);
  CRect outerRect;
  outer->GetWindowRect(&outerRect);
  EXPECT_EQ(outerRect.Height(), 140);
}

TEST_F(LiveRows, AKeyOrAQuitRequestCancelsWithTheSizesUnchanged) {
  TwoRows();
  for (const DWORD quitThread : {DWORD{0}, ::GetCurrentThreadId()}) {
    SCOPED_TRACE(quitThread != 0 ? "quit request" : "key");
    const POINT from = CentreOf(outer, outer->GetNcRowSplitterRect());
    Wait(::CreateThread(nullptr, 0, &RunCancelledDrag, new CancelScript{from, quitThread}, 0, nullptr));
    EXPECT_FALSE(outer->IsRowResizing());
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(outer->DockedHorizontally().cy, 120);
    EXPECT_EQ(inner->DockedHorizontally().cy, 100);
  }
}

TEST_F(LiveRows, AnInRowStripStopsThePartnerAtItsMinimum) {
  RowBar* left = rows.Add(L"Left", 3101, AFX_IDW_DOCKBAR_TOP, 300, 120);
  RowBar* right = rows.Add(L"Right", 3102, AFX_IDW_DOCKBAR_TOP, 300, 120, left);
  right->minimum = CSize(250, -1);
  left->DockedHorizontally().cx = right->DockedHorizontally().cx = 300;
  rows.frame->RecalcLayout();
  gui::Pump(200);
  ASSERT_EQ(left->DockedHorizontally().cx, 300);
  ASSERT_FALSE(left->GetNcTrailingSplitterRect().IsRectEmpty());
  const POINT from = CentreOf(left, left->GetNcTrailingSplitterRect());
  Wait(gui::StartMouseDrag(from, POINT{from.x + 150, from.y}));
  EXPECT_EQ(right->DockedHorizontally().cx, 250);
  EXPECT_EQ(left->DockedHorizontally().cx, 350);
  EXPECT_FALSE(left->IsInRowResizing());
}

// A bar is told of every cancel-mode and capture change, also when it tracks nothing (after a
// menu or a caption button): the drags that ended leave no tracking line to erase.
TEST_F(LiveRows, CancelModeAndCaptureChangesOfAnIdleBarDrawNothing) {
  RowBar* left = rows.Add(L"Left", 3101, AFX_IDW_DOCKBAR_TOP, 300, 120);
  RowBar* right = rows.Add(L"Right", 3102, AFX_IDW_DOCKBAR_TOP, 300, 120, left);
  rows.Add(L"Inner", 3103, AFX_IDW_DOCKBAR_TOP, 300, 100);
  left->DockedHorizontally().cx = right->DockedHorizontally().cx = 300;
  rows.frame->RecalcLayout();
  gui::Pump(200);
  // A tracked drag of the row strip, then one of the in-row strip, each ended by its release.
  POINT from = CentreOf(left, left->GetNcRowSplitterRect());
  Wait(gui::StartMouseDrag(from, POINT{from.x, from.y + 20}));
  from = CentreOf(left, left->GetNcTrailingSplitterRect());
  Wait(gui::StartMouseDrag(from, POINT{from.x + 40, from.y}));
  gui::Pump(300);
  ASSERT_FALSE(left->IsRowResizing());
  ASSERT_FALSE(left->IsInRowResizing());
  CRect frame;
  rows.frame->GetWindowRect(&frame);
  for (const UINT message : {static_cast<UINT>(WM_CANCELMODE), static_cast<UINT>(WM_CAPTURECHANGED)}) {
    SCOPED_TRACE(message);
    const gui::Image before = gui::CaptureScreenRect(frame);
    left->SendMessage(message, 0, 0);
    const gui::Image after = gui::CaptureScreenRect(frame);
    EXPECT_TRUE(before.pixels == after.pixels);
    gui::Pump(100);
  }
}

TEST_F(LiveRows, TheCloseButtonShowsItsTipAndHidesTheBar) {
  TwoRows();
  CExtBarNcAreaButton* close = outer->Button(0);
  ASSERT_TRUE(close->OnQueryVisibility());
  const POINT centre = CentreOf(outer, close->m_rc);
  ::SetCursorPos(centre.x - 30, centre.y);
  gui::Pump(gui::kInputPauseMs);
  SendMouseAt(0, POINT{centre.x - 1, centre.y});
  gui::Pump(100);
  SendMouseAt(0, centre);
  gui::Pump(100);
  CExtPopupMenuTipWnd* tip = g_PopupMenuSite.TipWindow();
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(gui::PumpUntil(
      [&] { return tip->GetText() == L"Hide" && tip->m_hWnd != nullptr && ::IsWindowVisible(tip->m_hWnd); }, 3000));

  SendMouseAt(MOUSEEVENTF_LEFTDOWN, centre);
  gui::Pump(150);
  SendMouseAt(MOUSEEVENTF_LEFTUP, centre);
  EXPECT_TRUE(gui::PumpUntil([&] { return !outer->IsVisible(); }, 3000));
  EXPECT_TRUE(inner->IsVisible());
  EXPECT_EQ(outer->clicksDone, 1);
}

}  // namespace
