// Drag steps called directly on a shown frame, without input: outlines drawn and erased (a
// frame of their rectangle, nothing for thin or kept steps, clipped to a target's dock bar, on
// the desktop for a float), a step started inside a step, a quit request and idle work during
// the threshold wait, the bar's cursor set for the press point, a bar deleted with its window
// during the threshold wait, and idle work after the drag loop's last pass. Capture: an outline
// clipped to its target's dock bar.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "docking_drag_frame.h"

namespace {

using dragtest::DragBar;
using dragtest::WindowOf;
using dragtest::g_frameProc;
using dragtest::kLeft;
using dragtest::kTop;

// A frame that, asked to draw a drag outline, starts another drag step from inside that one.
DragBar* g_nestedBar = nullptr;
POINT g_lastPointInNested{0, 0};
int g_nestedCalls = 0;
LRESULT CALLBACK NestingFrameProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == CExtControlBar::g_nMsgDrawTrackedArea && g_nestedBar != nullptr) {
    ++g_nestedCalls;
    const POINT last = g_nestedBar->LastDragPoint();
    g_nestedBar->DraggingUpdate(POINT{last.x + 40, last.y + 40}, false);
    g_lastPointInNested = g_nestedBar->LastDragPoint();
  }
  return ::CallWindowProcW(g_frameProc, hWnd, message, wParam, lParam);
}

class DragStep : public dragtest::ShownFrameTest {};

TEST_F(DragStep, AQuitRequestEndsTheThresholdWaitAndStaysQueued) {
  DragBar* panel = Panel(kLeft);
  const POINT at = OnCaption(panel);
  ::SetCursorPos(at.x, at.y);
  ::PostQuitMessage(3);
  ::PostMessageW(rows.frame->m_hWnd, WM_NULL, 0, 0);
  panel->DraggingBegin(at, POINT{0, 0}, 1, 1);
  EXPECT_FALSE(panel->DragPending());
  EXPECT_FALSE(panel->Dragging());
  EXPECT_EQ(::GetCapture(), nullptr);
  MSG msg;
  EXPECT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "left for the application's loop";
}

// The application object during a threshold wait: counts the idle calls made while it waits.
class ThresholdWaitApp : public CWinApp {
 public:
  explicit ThresholdWaitApp(DragBar* waiting) : CWinApp(L"DragWaitTest"), bar(waiting) {}
  BOOL OnIdle(LONG) override {
    if (bar->DragPending()) ++idleWhileWaiting;
    return FALSE;
  }
  DragBar* bar;
  int idleWhileWaiting = 0;
};

// Idle work runs before each sleep of the wait, also while messages keep the queue busy until the
// release, and only when the idle-in-loops option is on.
TEST_F(DragStep, TheThresholdWaitIdlesBeforeEachSleepOnlyWhenAsked) {
  DragBar* panel = Panel(kLeft);
  const POINT at = OnCaption(panel);
  for (bool idle : {true, false}) {
    SCOPED_TRACE(idle ? "idle-in-loops on" : "idle-in-loops off");
    ThresholdWaitApp app(panel);
    CExtControlBar::g_bIdleDuringTracking = idle;
    ::SetCursorPos(at.x, at.y);
    for (int i = 0; i < 3; ++i) ::PostMessageW(rows.frame->m_hWnd, WM_NULL, 0, 0);
    POINT client = at;
    ::ScreenToClient(panel->m_hWnd, &client);
    ::PostMessageW(panel->m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
    panel->DraggingBegin(at, POINT{0, 0}, 1, 1);
    CExtControlBar::g_bIdleDuringTracking = false;
    gui::Pump(50);
    EXPECT_FALSE(panel->DragPending());
    EXPECT_FALSE(panel->Dragging());
    EXPECT_EQ(app.idleWhileWaiting > 0, idle);
  }
}

// The application object during a drag loop: counts the idle calls made after the drag ended.
class DragLoopApp : public CWinApp {
 public:
  explicit DragLoopApp(DragBar* dragged) : CWinApp(L"DragLoopTest"), bar(dragged) {}
  BOOL OnIdle(LONG) override {
    if (inLoop && !bar->Dragging()) ++idleAfterEnd;
    return FALSE;
  }
  DragBar* bar;
  bool inLoop = false;
  int idleAfterEnd = 0;
};

// The pass of the drag loop that ends the drag (here by a cancel, without a button held) is
// followed by idle work too, and only when the idle-in-loops option is on.
TEST_F(DragStep, TheDragLoopIdlesAfterThePassThatEndedItOnlyWhenAsked) {
  DragBar* panel = Panel(kLeft);
  const POINT at = OnCaption(panel);
  for (bool idle : {true, false}) {
    SCOPED_TRACE(idle ? "idle-in-loops on" : "idle-in-loops off");
    DragLoopApp app(panel);
    CExtControlBar::g_bIdleDuringTracking = idle;
    ::SetCursorPos(at.x, at.y);
    panel->PostMessage(WM_CANCELMODE);
    app.inLoop = true;
    panel->DraggingBegin(at, POINT{0, 0}, 0, 0);
    app.inLoop = false;
    CExtControlBar::g_bIdleDuringTracking = false;
    gui::Pump(50);
    EXPECT_FALSE(panel->Dragging());
    EXPECT_EQ(app.idleAfterEnd, idle ? 1 : 0);
  }
}

TEST_F(DragStep, OutlinesFrameTheirRectangleOnceAndDrawingTwiceRestores) {
  DragBar* panel = Panel(kLeft);
  DragBar* target = dragtest::AddDragBar(rows, L"Target", 4802, kTop, 300, 100);
  rows.frame->RecalcLayout();
  gui::Pump(200);
  const CRect client = Client();
  const CRect site = WindowOf(rows.frame);
  const CRect targetDock = WindowOf(target->m_pDockBar);
  const int thin = 2 * ::GetSystemMetrics(SM_CXFRAME);
  struct Case {
    const char* name;
    int kind;
    CRect rect;              // screen; a float's is kept offset by the frame's origin
    CExtControlBar* target;
    CRect drawn;             // where the outline shows (screen), empty: nothing shows
  };
  const CRect inner(client.right - 150, client.top + 150, client.right - 10, client.bottom - 20);
  const CRect beside(targetDock.left + 20, targetDock.top + 20, targetDock.left + 220, targetDock.bottom + 80);
  const CRect floating(client.left + 200, client.top + 200, client.left + 360, client.top + 330);
  const Case cases[] = {
      {"inner edge", DTK_INNER_RIGHT, inner, nullptr, inner},
      {"too thin", DTK_INNER_RIGHT, CRect(inner.left, inner.top, inner.left + thin, inner.bottom), nullptr, CRect()},
      {"kept in place", DTK_KEEP, inner, nullptr, CRect()},
      {"clipped to the target's dock bar", DTK_HALF_BOTTOM, beside, target,
       CRect(beside.left, beside.top, beside.right, targetDock.bottom)},
      {"floating, on the desktop", DTK_FLOAT, floating + site.TopLeft(), nullptr, floating},
  };
  const CRect area(0, 0, 760, 620);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CExtControlBar::InternalDraggingState_t state;
    state.m_bVoid = false;
    state.m_nKind = c.kind;
    state.m_rcTrack = c.rect;
    state.m_pBarDragged = panel;
    state.m_pBarTarget = c.target;
    // Under Wine window drawing reaches the screen when the thread next looks at its queue.
    gui::Pump(150);
    const gui::Image before = gui::CaptureScreenRect(area);
    state.DrawTrackingOutline(false);
    gui::Pump(100);
    const gui::Image drawn = gui::CaptureScreenRect(area);
    state.DrawTrackingOutline(true);
    gui::Pump(100);
    const gui::Image erased = gui::CaptureScreenRect(area);
    EXPECT_EQ(gui::CountDifferentPixels(before, erased, area), 0) << "drawing twice restores the screen";
    if (c.drawn.IsRectEmpty()) {
      EXPECT_EQ(gui::CountDifferentPixels(before, drawn, area), 0);
      continue;
    }
    if (c.kind == DTK_HALF_BOTTOM) gui::SaveCapture(drawn, L"docking_drag_outline_clipped");
    const int all = gui::CountDifferentPixels(before, drawn, area);
    EXPECT_GT(all, 0);
    EXPECT_EQ(gui::CountDifferentPixels(before, drawn, c.drawn), all) << "nothing outside the outline";
    CRect inside = c.drawn;
    inside.DeflateRect(thin, thin);
    EXPECT_EQ(gui::CountDifferentPixels(before, drawn, inside), 0) << "only a frame";
  }
}

TEST_F(DragStep, AStepStartedInsideAStepReturnsAtOnce) {
  DragBar* panel = Panel(kLeft);
  PutInFrontOfFrame(&NestingFrameProc);
  g_nestedBar = panel;
  g_nestedCalls = 0;
  const CRect client = Client();
  const POINT point{client.right - 2, client.CenterPoint().y};
  panel->SetCapture();
  panel->EnterDragging();
  CExtControlBar::g_DragStateNew.Reset(false);
  panel->DraggingUpdate(point, false);
  g_nestedBar = nullptr;
  EXPECT_GT(g_nestedCalls, 0) << "the outline was drawn";
  EXPECT_EQ(g_lastPointInNested.x, point.x) << "the nested step changed nothing";
  EXPECT_EQ(g_lastPointInNested.y, point.y);
  EXPECT_EQ(CExtControlBar::g_DragStateShown.m_nKind, DTK_OUTER_RIGHT) << "the outer step went on";
  panel->DraggingEnd(true);
  EXPECT_EQ(CExtControlBar::GetDraggedBar(), nullptr);
}


// A drag bar that notes the points its cursor is set for.
class CursorNotingBar : public DragBar {
 public:
  void SetBarCursor(const POINT& client) override {
    cursorPoints.push_back(client);
    DragBar::SetBarCursor(client);
  }
  std::vector<POINT> cursorPoints;
};

// The cursor rule hit-tests the bar's own area: the press point reaches it in the bar's client
// coordinates when the button goes down and again when the drag starts.
TEST_F(DragStep, TheBarCursorIsSetForThePressPointInTheBarsClientCoordinates) {
  auto* panel = dragtest::AddDragBar<CursorNotingBar>(rows, L"Panel", 4801, kLeft, 300, 120);
  rows.frame->RecalcLayout();
  gui::Pump(200);
  const POINT at = OnCaption(panel);
  POINT client = at;
  ::ScreenToClient(panel->m_hWnd, &client);
  ASSERT_TRUE(client.x != at.x || client.y != at.y) << "the two coordinates must tell apart";
  ::SetCursorPos(at.x, at.y);
  gui::Pump(50);
  panel->cursorPoints.clear();
  panel->PostMessage(WM_CANCELMODE);
  panel->DraggingBegin(at, POINT{0, 0}, 0, 0);
  EXPECT_FALSE(panel->Dragging());
  ASSERT_GE(panel->cursorPoints.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(panel->cursorPoints[i].x, client.x) << i;
    EXPECT_EQ(panel->cursorPoints[i].y, client.y) << i;
  }
}

// A bar that goes with its window, as dynamic bars do. Its memory is kept and filled with a mark
// when it is deleted, so that a later write into it shows.
class SelfDeletingBar : public DragBar {
 public:
  SelfDeletingBar() { m_bAutoDelete = TRUE; }
  static void* operator new(std::size_t size) { return ::operator new(size); }
  static void operator delete(void* memory, std::size_t size) {
    std::memset(memory, kMark, size);
    left = static_cast<unsigned char*>(memory);
    leftSize = size;
  }
  static constexpr unsigned char kMark = 0xFF;
  static inline unsigned char* left = nullptr;
  static inline std::size_t leftSize = 0;
};

HWND g_windowToDestroy = nullptr;
void CALLBACK DestroyWindowOnTimer(HWND, UINT, UINT_PTR id, DWORD) {
  ::KillTimer(nullptr, id);
  ::DestroyWindow(g_windowToDestroy);
}

// The bar's window destroyed while the press waits for the threshold: the wait ends, and the bar,
// deleted with its window, is not written to again.
TEST_F(DragStep, ABarGoneWithItsWindowDuringTheThresholdWaitIsLeftAlone) {
  auto* bar = dragtest::AddDragBar<SelfDeletingBar>(rows, L"Gone", 4803, kLeft, 300, 120);
  std::erase(rows.bars, bar);  // it deletes itself
  rows.frame->RecalcLayout();
  gui::Pump(200);
  const POINT at = OnCaption(bar);
  ::SetCursorPos(at.x, at.y);
  gui::Pump(50);
  g_windowToDestroy = bar->m_hWnd;
  ASSERT_NE(::SetTimer(nullptr, 0, 50, &DestroyWindowOnTimer), 0u);
  bar->DraggingBegin(at, POINT{0, 0}, 1, 1);
  EXPECT_FALSE(::IsWindow(g_windowToDestroy));
  EXPECT_EQ(::GetCapture(), nullptr);
  ASSERT_NE(SelfDeletingBar::left, nullptr) << "the bar went with its window during the wait";
  const auto written = std::count_if(SelfDeletingBar::left, SelfDeletingBar::left + SelfDeletingBar::leftSize,
                                     [](unsigned char b) { return b != SelfDeletingBar::kMark; });
  EXPECT_EQ(written, 0) << "bytes written into the deleted bar";
  rows.frame->RecalcLayout();
  gui::Pump(50);
}

}  // namespace
