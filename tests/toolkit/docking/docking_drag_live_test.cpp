// Dragging a resizable bar on a shown frame under real mouse and keyboard input: a click without
// a move, the threshold wait with Ctrl, with another key and at rest; Escape, a right press,
// cancel mode and a quit request cancelling with the screen as before; Ctrl re-evaluating where
// the cursor rests; the outline at the target mid-drag; drops at each frame edge, into an inner circle and
// floating, also from a floating frame's caption and with dock markers. Captures: the outline
// mid-drag and the frame after drops.
#include <gtest/gtest.h>

#include <string>

#include "docking_drag_input.h"
#include "docking_drag_frame.h"

namespace {

using dragtest::CircleOf;
using dragtest::DragBar;
using dragtest::InputScript;
using dragtest::WindowOf;
using dragtest::g_frameProc;
using dragtest::kBottom;
using dragtest::kLeft;
using dragtest::kRight;
using dragtest::kTop;

// Processor time (user and kernel) a thread has used so far, in milliseconds.
ULONGLONG ThreadCpuMs(HANDLE thread) {
  FILETIME created, exited, kernel, user;
  if (!::GetThreadTimes(thread, &created, &exited, &kernel, &user)) return ~0ull;
  auto ticks = [](const FILETIME& t) { return (ULONGLONG(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
  return (ticks(kernel) + ticks(user)) / 10000;
}

// A frame that refuses to give the focus to one window (the bar itself), so that only the drag's
// own click rule can move the focus on to the bar's content.
HWND g_refusedFocus = nullptr;
LRESULT CALLBACK RefusingFrameProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == CExtControlBar::g_nMsgQueryFocusChangingEnabled) {
    auto* query = reinterpret_cast<CExtControlBar::FocusChangingQuery_t*>(wParam);
    if (query->m_hWndNewFocus == g_refusedFocus) query->m_bEnabled = false;
  }
  return ::CallWindowProcW(g_frameProc, hWnd, message, wParam, lParam);
}

class LiveDrag : public dragtest::ShownFrameTest {};

TEST_F(LiveDrag, AClickWithoutMovingFocusesTheContentAndLeavesNoCapture) {
  DragBar* panel = Panel(kLeft);
  const HWND content = panel->AddContent();
  g_refusedFocus = panel->m_hWnd;
  PutInFrontOfFrame(&RefusingFrameProc);
  rows.frame->SetFocus();
  const CRect before = WindowOf(panel);
  InputScript().MoveTo(OnCaption(panel)).LeftDown().Wait(150).LeftUp().Play();
  EXPECT_EQ(::GetFocus(), content);
  EXPECT_EQ(::GetCapture(), nullptr);
  EXPECT_FALSE(panel->DragPending());
  EXPECT_FALSE(panel->Dragging());
  EXPECT_EQ(WindowOf(panel), before);
}

TEST_F(LiveDrag, CtrlKeepsTheThresholdWaitAnotherKeyEndsIt) {
  DragBar* panel = Panel(kLeft);
  const CRect before = WindowOf(panel);
  bool pendingAfterCtrl = false, pendingAfterKey = true;
  InputScript()
      .MoveTo(OnCaption(panel))
      .LeftDown()
      .Wait(100)
      .KeyDown(VK_CONTROL)
      .Wait(150)
      .Call([&] { pendingAfterCtrl = panel->DragPending(); })
      .Key('A')
      .Wait(150)
      .Call([&] { pendingAfterKey = panel->DragPending(); })
      .KeyUp(VK_CONTROL)
      .GlideTo(Central().CenterPoint())
      .LeftUp()
      .Play();
  EXPECT_TRUE(pendingAfterCtrl) << "Ctrl alone keeps waiting";
  EXPECT_FALSE(pendingAfterKey) << "another key ends the wait";
  EXPECT_FALSE(panel->Dragging());
  EXPECT_FALSE(panel->IsFloating()) << "the moves after the key dragged nothing";
  EXPECT_EQ(WindowOf(panel), before);
  EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(LiveDrag, TheThresholdWaitSleepsWhileTheMouseRests) {
  DragBar* panel = Panel(kLeft);
  const POINT at = OnCaption(panel);
  POINT client = at;
  ::ScreenToClient(panel->m_hWnd, &client);
  // The wait runs on this thread while the script's steps run on a worker.
  HANDLE ui = ::OpenThread(THREAD_QUERY_INFORMATION, FALSE, ::GetCurrentThreadId());
  ASSERT_NE(ui, nullptr);
  bool pendingEarly = false, pendingLate = false;
  ULONGLONG early = 0, late = 0;
  InputScript()
      .MoveTo(at)
      .LeftDown()
      .Wait(200)
      // A move that stays on the press point (the system sends such moves when windows change
      // under a resting cursor): the wait takes it off the queue, and must then sleep again.
      .Call([&] { panel->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(client.x, client.y)); })
      .Wait(100)
      .Call([&] {
        pendingEarly = panel->DragPending();
        early = ThreadCpuMs(ui);
      })
      .Wait(700)
      .Call([&] {
        late = ThreadCpuMs(ui);
        pendingLate = panel->DragPending();
      })
      .LeftUp()
      .Play();
  ::CloseHandle(ui);
  EXPECT_TRUE(pendingEarly) << "the wait ran";
  EXPECT_TRUE(pendingLate) << "and was still waiting";
  ASSERT_NE(early, ~0ull);
  ASSERT_NE(late, ~0ull);
  // A polling wait spends a good part of the 0.7 s on the processor; a sleeping one next to nothing,
  // however busy the machine.
  EXPECT_LT(late - early, 50u);
}

TEST_F(LiveDrag, EscapeARightPressOrCancelModeCancelsAndTheScreenIsAsBefore) {
  enum How { Escape, RightPress, CancelMode, QuitRequest };
  struct Case {
    const char* name;
    How how;
  };
  for (const Case c : {Case{"escape", Escape}, Case{"right press", RightPress}, Case{"cancel mode", CancelMode},
                       Case{"quit request", QuitRequest}}) {
    SCOPED_TRACE(c.name);
    DragBar* panel = rows.bars.empty() ? Panel(kLeft) : static_cast<DragBar*>(rows.bars.front());
    // A first click makes the bar active, so that the caption looks the same after the drag.
    InputScript().MoveTo(OnCaption(panel)).LeftDown().LeftUp().Wait(200).Play(300);
    const CRect before = WindowOf(panel);
    gui::Image shotBefore, shotDuring, shotAfter;
    bool draggedMidway = false;
    InputScript script;
    script.MoveTo(OnCaption(panel))
        .Call([&] { shotBefore = FrameShot(); })
        .LeftDown()
        .GlideTo(Central().CenterPoint())
        .Wait(150)
        .Call([&] {
          draggedMidway = panel->Dragging();
          shotDuring = FrameShot();
        });
    if (c.how == RightPress) script.RightDown();
    else if (c.how == Escape) script.Key(VK_ESCAPE);
    else if (c.how == CancelMode) script.Call([&] { panel->PostMessage(WM_CANCELMODE); });
    else script.Call([ui = ::GetCurrentThreadId()] { ::PostThreadMessageW(ui, WM_QUIT, 0, 0); });
    script.Wait(200).Call([&] { shotAfter = FrameShot(); }).GlideTo(Client().BottomRight() - CSize(30, 30)).LeftUp();
    // The right button's release opens the bars menu; Escape closes it.
    if (c.how == RightPress) script.RightUp().Wait(300).Key(VK_ESCAPE);
    script.Play();
    // A quit request is left for the application's loop; this test has none.
    MSG quit;
    while (::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
    EXPECT_TRUE(draggedMidway);
    EXPECT_FALSE(panel->Dragging());
    EXPECT_EQ(CExtControlBar::GetDraggedBar(), nullptr);
    EXPECT_FALSE(panel->IsFloating());
    EXPECT_EQ(WindowOf(panel), before);
    EXPECT_GT(gui::CountDifferentPixels(shotBefore, shotDuring, FrameArea()), 0) << "an outline showed";
    EXPECT_EQ(gui::CountDifferentPixels(shotBefore, shotAfter, FrameArea()), 0) << "and is gone";
  }
}

TEST_F(LiveDrag, TheOutlineShowsAtTheTargetAndTheDropDocksThere) {
  DragBar* panel = Panel(kLeft);
  const CRect client = Client();
  const POINT target{client.right - 2, client.CenterPoint().y};  // the right frame edge
  gui::Image before, during;
  CExtControlBar::InternalDraggingState_t shown;
  InputScript()
      .MoveTo(OnCaption(panel))
      .Call([&] { before = FrameShot(); })
      .LeftDown()
      .GlideTo(target, 10)
      .Wait(200)
      .Call([&] {
        shown.AssignFrom(CExtControlBar::g_DragStateShown);
        during = FrameShot();
      })
      .LeftUp()
      .Play();
  gui::SaveCapture(during, L"docking_drag_outline_right_edge");
  EXPECT_EQ(shown.m_nKind, DTK_OUTER_RIGHT);
  ASSERT_FALSE(shown.m_rcTrack.IsRectEmpty());
  // The outline is a frame of the target rectangle: its border inverted with the half-tone brush
  // (every other pixel), its inside untouched.
  const CRect frame = WindowOf(rows.frame);
  CRect track = shown.m_rcTrack;
  track.OffsetRect(-frame.left, -frame.top);
  const int border = ::GetSystemMetrics(SM_CXFRAME);
  const RECT leftBorder{track.left, track.top + border, track.left + border, track.bottom - border};
  const int borderArea = border * (track.Height() - 2 * border);
  EXPECT_GT(gui::CountDifferentPixels(before, during, leftBorder), borderArea * 2 / 5);
  CRect inside = track;
  inside.DeflateRect(border + 2, border + 2);
  EXPECT_EQ(gui::CountDifferentPixels(before, during, inside), 0);

  ASSERT_NE(panel->m_pDockBar, nullptr);
  EXPECT_EQ(static_cast<UINT>(panel->m_pDockBar->GetDlgCtrlID()), kRight);
  EXPECT_EQ(CircleOf(panel), 1);
  gui::SaveCapture(FrameShot(), L"docking_drag_dropped_right_edge");
}

TEST_F(LiveDrag, CtrlReevaluatesWhereTheCursorRestsAndFloats) {
  DragBar* panel = Panel(kLeft);
  const CRect client = Client();
  int plain = -1, withCtrl = -1, released = -1;
  auto shownKind = [] { return *static_cast<volatile int*>(&CExtControlBar::g_DragStateShown.m_nKind); };
  InputScript()
      .MoveTo(OnCaption(panel))
      .LeftDown()
      .GlideTo(POINT{client.right - 2, client.CenterPoint().y}, 10)
      .Wait(200)
      .Call([&] { plain = shownKind(); })
      .KeyDown(VK_CONTROL)
      .Wait(250)
      .Call([&] { withCtrl = shownKind(); })
      .KeyUp(VK_CONTROL)
      .Wait(250)
      .Call([&] { released = shownKind(); })
      .LeftUp()
      .Play();
  EXPECT_EQ(plain, DTK_OUTER_RIGHT);
  EXPECT_EQ(withCtrl, DTK_FLOAT) << "the same point again, with docking off";
  EXPECT_EQ(released, DTK_OUTER_RIGHT);
  ASSERT_NE(panel->m_pDockBar, nullptr);
  EXPECT_EQ(static_cast<UINT>(panel->m_pDockBar->GetDlgCtrlID()), kRight);
}

TEST_F(LiveDrag, AFloatingBarDraggedByItsFramesCaptionDocks) {
  DragBar* panel = Panel(kTop);
  const CRect client = Client();
  panel->FloatAt(client.left + 250, client.top + 150, CBRS_ALIGN_TOP);
  gui::Pump(200);
  ASSERT_TRUE(panel->IsFloating());
  CWnd* floating = panel->GetParentFrame();
  floating->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  gui::Pump(100);
  const CRect frame = WindowOf(floating);
  CRect inside;
  floating->GetClientRect(&inside);
  floating->ClientToScreen(&inside);
  // The frame's own caption, above its client area.
  const POINT caption{frame.left + 30, (frame.top + inside.top) / 2};
  InputScript().MoveTo(caption).LeftDown().GlideTo(POINT{client.left + 1, client.CenterPoint().y}, 10).Wait(150)
      .LeftUp().Play(300);
  EXPECT_FALSE(panel->IsFloating());
  ASSERT_NE(panel->m_pDockBar, nullptr);
  EXPECT_EQ(static_cast<UINT>(panel->m_pDockBar->GetDlgCtrlID()), kLeft);
  gui::SaveCapture(FrameShot(), L"docking_drag_floating_caption_docked_left");
}

TEST_F(LiveDrag, WithDockMarkersTheBarFloatsAtOnceAndFollowsTheCursor) {
  DragBar* panel = Panel(kLeft);
  bartest::MarkerStyleOverride markers(1);
  const CRect caption = panel->GetNcCaptionRect();
  const int span = std::min(caption.Width(), caption.Height());
  const CRect central = Central();
  const POINT from = OnCaption(panel);
  const POINT midway{central.CenterPoint().x - 60, central.CenterPoint().y};
  const POINT to = central.CenterPoint();
  bool floatingMidway = false;
  InputScript()
      .MoveTo(from)
      .LeftDown()
      .GlideTo(midway, 6)
      .Wait(150)
      .Call([&] { floatingMidway = panel->IsFloating(); })
      .GlideTo(to, 4)
      .Wait(150)
      .LeftUp()
      .Play();
  EXPECT_TRUE(floatingMidway) << "floats while the button is still down";
  ASSERT_TRUE(panel->IsFloating());
  // A floating bar's frame follows with its corner at the floating grab (the docked caption's
  // span) plus the floating caption's span from the cursor.
  const CRect floatingCaption = panel->GetNcCaptionRect();
  const int floatingSpan = std::min(floatingCaption.Width(), floatingCaption.Height());
  EXPECT_EQ(WindowOf(panel->GetParentFrame()).TopLeft(),
            CPoint(to.x - span - floatingSpan, to.y - span / 2 - floatingSpan / 2));
  EXPECT_EQ(CExtControlBar::GetDraggedBar(), nullptr);
}

TEST_F(LiveDrag, DropsDockAtEachEdgeIntoAnInnerCircleAndFloat) {
  struct Case {
    const wchar_t* name;
    UINT start;
    // The drop point from the client area (screen) and the area left to the frame's bars.
    POINT (*at)(const CRect& client, const CRect& central);
    UINT side;  // 0: floats
    bool inner;
  };
  const Case cases[] = {
      {L"top_edge", kLeft, [](const CRect& c, const CRect&) { return POINT{c.CenterPoint().x, c.top + 1}; }, kTop,
       false},
      {L"bottom_edge", kLeft, [](const CRect& c, const CRect&) { return POINT{c.CenterPoint().x, c.bottom - 2}; },
       kBottom, false},
      {L"left_edge", kTop, [](const CRect& c, const CRect&) { return POINT{c.left + 1, c.CenterPoint().y}; }, kLeft,
       false},
      {L"right_edge", kLeft, [](const CRect& c, const CRect&) { return POINT{c.right - 2, c.CenterPoint().y}; },
       kRight, false},
      {L"inner_bottom", kLeft,
       [](const CRect&, const CRect& m) { return POINT{m.CenterPoint().x, m.bottom - 8}; }, kBottom, true},
      {L"float", kLeft, [](const CRect&, const CRect& m) -> POINT { return m.CenterPoint(); }, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name, c.name + wcslen(c.name)));
    bartest::RowsFrame f(1, CSize(600, 450), L"DragLiveTest", true, POINT{40, 40});
    DragBar* panel = dragtest::AddDragBar(f, L"Panel", 4901, c.start, 300, 120);
    f.frame->RecalcLayout();
    gui::Pump(200);
    CRect client, central;
    f.frame->GetClientRect(&client);
    f.frame->ClientToScreen(&client);
    f.frame->RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposQuery, &central);
    f.frame->ClientToScreen(&central);
    const POINT drop = c.at(client, central);
    const CRect caption = panel->GetNcCaptionRect();
    const int span = std::min(caption.Width(), caption.Height());
    const int circleBefore = CircleOf(panel);
    InputScript().MoveTo(OnCaption(panel)).LeftDown().GlideTo(drop, 10).Wait(150).LeftUp().Play(300);
    EXPECT_FALSE(panel->Dragging());
    if (c.side == 0) {
      ASSERT_TRUE(panel->IsFloating());
      // The floating frame's corner sits at the grab offset (the caption's span) from the drop.
      EXPECT_EQ(WindowOf(panel->GetParentFrame()).TopLeft(), CPoint(drop.x - span, drop.y - span / 2));
    } else {
      ASSERT_NE(panel->m_pDockBar, nullptr);
      EXPECT_FALSE(panel->IsFloating());
      EXPECT_EQ(static_cast<UINT>(panel->m_pDockBar->GetDlgCtrlID()), c.side);
      if (c.inner) EXPECT_GE(CircleOf(panel), circleBefore);
      else EXPECT_EQ(CircleOf(panel), 1);
    }
    gui::SaveCapture(gui::CaptureScreenRect(CRect(0, 0, 760, 620)), std::wstring(L"docking_drag_drop_") + c.name);
  }
}

}  // namespace
