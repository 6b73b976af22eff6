// Floating frames on a shown frame under real mouse input: a tool bar's left border grows it
// with its right edge kept, a resizable bar's borders and corner resize it never below its
// minimum, the resize loop pumps through the thread (idle processing only when asked), a key
// ends a resize, a caption right click shows the bars menu (a double click on the
// caption, sent, docks a tool bar back); pumped as the program's own loop pumps, a real drag by
// the caption and a real double click on it dock a tool bar back; a tool bar's resize step lays
// it out for the dragged length, sizes its frame and keeps its floating position and size; a
// resizable bar's step adds the frame's change to its floating size; the caption right to left;
// captures of floating frames; a frame brought to the top under the
// cursor by its bar's timer, or by mouse moves with the hover option on.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "bar_rows_probes.h"
#include "dock_probes.h"
#include "toolkit/docking/mini_dock_frame_probe.h"
#include "toolkit/bars/popup_menu_site.h"
#include "toolkit/bars/popup_menu_util.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/bars/popup_menu_wnd_probe.h"
#include "toolkit/foundation/resource_manager.h"

namespace {

using docktest::DockFrame;
using bartest::FloatingFrameOf;
using docktest::TestToolBar;

// A tool bar whose floating width or height takes the length of a resize (at least its
// minimum); it keeps the last length laid out.
class StretchTool : public TestToolBar {
 public:
  StretchTool() : TestToolBar(CSize(120, 26), CSize(60, 26)) {}
  // Docks at once, as the toolkit's tool bars do: its floating frame resizes it itself.
  bool IsImmediateDockingMode() const override { return true; }
  CSize CalcDynamicLayout(int length, DWORD mode) override {
    if ((mode & LM_COMMIT) && length > 0) {
      committed = length;
      if (mode & LM_LENGTHY) size.cy = std::max(static_cast<LONG>(length), minimum.cy);
      else size.cx = std::max(static_cast<LONG>(length), minimum.cx);
    }
    return TestToolBar::CalcDynamicLayout(length, mode);
  }
  int committed = 0;
  CSize Floated() const { return m_sizeFloated; }
  CPoint FloatPosition() const { return m_ptFloatPos; }
};

// A resizable bar whose floating size a test can set and read.
class FloatingPanel : public bartest::RowBar {
 public:
  CSize& Floated() { return m_sizeFloated; }
};

// Records the right-to-left flag of the bar captions it draws.
class CaptionRecorder : public CExtPaintManager {
 public:
  void DrawBarCaption(CDC& dc, BarCaptionPaintRequest& request) override {
    rtl.push_back(request.m_rtl);
    CExtPaintManager::DrawBarCaption(dc, request);
  }
  std::vector<bool> rtl;
};

void Drag(POINT from, POINT to) {
  HANDLE drag = gui::StartMouseDrag(from, to, 8, 2 * gui::kInputPauseMs);
  bartest::FinishInput(drag, 15000, 150);
}

// Under Wine the owner frame, activated by a press, can come above its floating frame.
void Raise(CWnd* frame) {
  frame->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  gui::Pump(100);
}

// Pumps as the program's message loop does: a look at the queue that leaves the message there,
// then the message taken. A message posted while the look hit-tests a waiting mouse message is
// taken first, and the mouse message is hit-tested again on the next look.
bool PumpAsTheProgramUntil(const std::function<bool()>& done, DWORD timeoutMs) {
  const DWORD start = ::GetTickCount();
  while (!done()) {
    if (::GetTickCount() - start > timeoutMs) return false;
    MSG msg;
    if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      ::Sleep(5);
      continue;
    }
    if (!::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  return true;
}

// A real double click where the pointer rests, sent from a worker thread: the first press starts
// the drag loop of the thread under test, which must go on pumping.
DWORD WINAPI RunDoubleClick(LPVOID) {
  for (DWORD flags : {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP}) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    ::SendInput(1, &input, sizeof(INPUT));
    ::Sleep(40);
  }
  return 0;
}

void SendButtons(std::initializer_list<DWORD> flags) {
  for (DWORD flag : flags) bartest::SendButton(flag);
}

class LiveFloating : public testing::Test {
 protected:
  void SetUp() override {
    // The floating frames float over the main frame: under Wine the pointer is followed only over
    // the program's windows.
    f = std::make_unique<DockFrame>(CSize(900, 560), true, 0, true, POINT{20, 20});
    tool = new StretchTool;
    f->bars.push_back(tool);
    ASSERT_TRUE(tool->Create(L"Tools", f->frame, 5301, docktest::kToolStyle));
    tool->EnableDocking(CBRS_ALIGN_ANY);
    f->Dock(AFX_IDW_DOCKBAR_TOP)->DockControlBarEx(tool, nullptr, false, false);
    panel = new FloatingPanel;
    f->bars.push_back(panel);
    ASSERT_TRUE(panel->Create(L"Panel", f->frame, 5302, bartest::kRowBarStyle));
    panel->EnableDocking(CBRS_ALIGN_ANY);
    f->Dock(AFX_IDW_DOCKBAR_LEFT)->DockControlBarEx(panel, nullptr, false, false);
    f->frame->RecalcLayout();
    tool->FloatAt(300, 150, CBRS_ALIGN_TOP);
    panel->FloatAt(300, 260, CBRS_ALIGN_TOP);
    gui::Pump(200);
  }
  void TearDown() override {
    CExtMiniDockFrameWnd::g_bBringToTopOnHover = false;
    f.reset();
  }

  static CRect WindowOf(CWnd* window) {
    CRect rect;
    window->GetWindowRect(&rect);
    return rect;
  }

  std::unique_ptr<DockFrame> f;
  StretchTool* tool = nullptr;
  FloatingPanel* panel = nullptr;
};

TEST_F(LiveFloating, CapturesActiveAndInactive) {
  CExtMiniDockFrameWnd* toolFrame = FloatingFrameOf(tool);
  CExtMiniDockFrameWnd* panelFrame = FloatingFrameOf(panel);
  ASSERT_NE(toolFrame, nullptr);
  ASSERT_NE(panelFrame, nullptr);
  ::SetForegroundWindow(panelFrame->m_hWnd);
  panelFrame->SetFocus();
  gui::Pump(200);
  gui::SaveCapture(gui::CaptureScreenRect(CRect(0, 0, 960, 640)), L"docking_floating_active");
  ::SetForegroundWindow(f->frame->m_hWnd);
  f->frame->SetFocus();
  Raise(toolFrame);
  Raise(panelFrame);
  gui::SaveCapture(gui::CaptureScreenRect(CRect(0, 0, 960, 640)), L"docking_floating_inactive");
  // The frames draw their own caption: something besides the background shows there.
  const gui::Image image = gui::CaptureWindow(panelFrame->m_hWnd);
  EXPECT_GT(gui::CountColours(image, RECT{0, 0, image.width, 20}), 2);
}

TEST_F(LiveFloating, AToolBarsLeftBorderGrowsItAndKeepsItsRightEdge) {
  CExtMiniDockFrameWnd* frame = FloatingFrameOf(tool);
  ASSERT_NE(frame, nullptr);
  const CRect before = WindowOf(frame);
  const int midY = before.top + before.Height() / 2;
  Drag(POINT{before.left + 1, midY}, POINT{before.left - 59, midY});
  const CRect after = WindowOf(frame);
  EXPECT_EQ(after.right, before.right);
  EXPECT_EQ(after.Width(), before.Width() + 60);
  EXPECT_FALSE(CExtMiniDockFrameWndProbe::IsResizing(frame));
}

// The sizes a window is given while the recorder lives (a hook on this thread's messages).
class SizeRecorder {
 public:
  explicit SizeRecorder(HWND window) {
    target_ = window;
    sizes_ = &sizes;
    hook_ = ::SetWindowsHookExW(WH_CALLWNDPROC, &Hook, nullptr, ::GetCurrentThreadId());
  }
  ~SizeRecorder() { ::UnhookWindowsHookEx(hook_); }
  std::vector<CSize> sizes;

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && message->hwnd == target_ && message->message == WM_WINDOWPOSCHANGING) {
      const auto* pos = reinterpret_cast<const WINDOWPOS*>(message->lParam);
      if (!(pos->flags & SWP_NOSIZE)) sizes_->push_back(CSize(pos->cx, pos->cy));
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
  }
  static inline HWND target_ = nullptr;
  static inline std::vector<CSize>* sizes_ = nullptr;
  HHOOK hook_ = nullptr;
};

// A tool bar's resize step lays the bar out for the dragged length (the client width, or the
// client height less the vertical border) and sizes its frame to the bar plus the non-client
// area less one border each way; the layout that follows fits the frame around the bar. The
// dragged edge keeps its distance to the cursor, a mirrored drag keeps the far edge, the frame's
// top-left is the bar's floating position, and the layout timer then makes the frame's size the
// bar's floating size.
TEST_F(LiveFloating, AToolBarsResizeStepLaysItOutForTheDraggedLength) {
  struct Case {
    const char* what;
    UINT hit;
    CSize move;
  };
  const Case cases[] = {
      {"left border, mirrored", HTLEFT, CSize(-40, 0)},
      {"right border", HTRIGHT, CSize(30, 0)},
      {"top border, mirrored", HTTOP, CSize(0, -24)},
      {"bottom border", HTBOTTOM, CSize(0, 18)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CExtMiniDockFrameWnd* frame = FloatingFrameOf(tool);
    ASSERT_NE(frame, nullptr);
    const CRect before = WindowOf(frame);
    CRect client;
    frame->GetClientRect(&client);
    const CSize nonClient = before.Size() - client.Size();
    int bx = 0, by = 0;
    frame->GetNcMetrics(&bx, &by, nullptr);
    ASSERT_GT(bx, 0);
    ASSERT_GT(by, 0);
    const CPoint centre = before.CenterPoint();
    const CPoint press = c.hit == HTLEFT    ? CPoint(before.left + 1, centre.y)
                         : c.hit == HTRIGHT ? CPoint(before.right - 2, centre.y)
                         : c.hit == HTTOP   ? CPoint(centre.x, before.top + 1)
                                            : CPoint(centre.x, before.bottom - 2);
    CRect expected = before;
    if (c.hit == HTLEFT) expected.left += c.move.cx;
    if (c.hit == HTRIGHT) expected.right += c.move.cx;
    if (c.hit == HTTOP) expected.top += c.move.cy;
    if (c.hit == HTBOTTOM) expected.bottom += c.move.cy;
    const bool horizontal = c.move.cx != 0;
    // The bar takes the length as its width or height: the frame's new client size.
    const CSize bar = expected.Size() - nonClient;
    CExtMiniDockFrameWndProbe::BeginResize(frame, c.hit, before);
    CExtMiniDockFrameWndProbe::ResizeStep(frame, press);
    std::vector<CSize> sized;
    {
      SizeRecorder recorder(frame->m_hWnd);
      CExtMiniDockFrameWndProbe::ResizeStep(frame, press + c.move);
      sized = recorder.sizes;
    }
    CExtMiniDockFrameWndProbe::EndResize(frame);
    EXPECT_EQ(tool->committed, horizontal ? bar.cx : bar.cy) << "the length laid out";
    EXPECT_EQ(tool->Floated(), bar);
    ASSERT_FALSE(sized.empty());
    EXPECT_EQ(sized.front(), bar + nonClient - CSize(bx, by))
        << "the frame: the bar plus the non-client area less a border each way";
    const CRect after = WindowOf(frame);
    EXPECT_EQ(after, expected) << "the dragged edge moves with the cursor, the far edge stays";
    EXPECT_EQ(tool->FloatPosition(), after.TopLeft()) << "the frame's new top-left";
    frame->SendMessage(WM_TIMER, CExtMiniDockFrameWnd::LayoutButtonsTimerId);
    EXPECT_EQ(tool->Floated(), after.Size());
  }
}

// The floating caption is drawn right to left when the resources are, as a docked one is.
TEST_F(LiveFloating, TheCaptionFollowsTheResourcesRightToLeft) {
  auto* recorder = new CaptionRecorder;
  ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(recorder));
  CExtMiniDockFrameWnd* frame = FloatingFrameOf(panel);
  ASSERT_NE(frame, nullptr);
  for (int rtl : {1, 0}) {
    const int saved = g_ResourceManagerHolder->SetRightToLeftOverride(rtl);
    recorder->rtl.clear();
    CWindowDC dc(frame);
    frame->DrawNcArea(&dc);
    g_ResourceManagerHolder->SetRightToLeftOverride(saved);
    ASSERT_FALSE(recorder->rtl.empty());
    EXPECT_EQ(recorder->rtl.back(), rtl == 1);
  }
  g_PaintManagerHolder.ReplaceManager(nullptr);
}

TEST_F(LiveFloating, AResizableBarFollowsItsBordersNeverBelowItsMinimum) {
  CExtMiniDockFrameWnd* frame = FloatingFrameOf(panel);
  ASSERT_NE(frame, nullptr);
  CRect before = WindowOf(frame);
  Drag(POINT{before.right - 1, before.top + before.Height() / 2}, POINT{before.right + 79, before.top + before.Height() / 2});
  CRect after = WindowOf(frame);
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.Width(), before.Width() + 80);

  before = after;
  Raise(frame);
  Drag(POINT{before.right - 1, before.bottom - 1}, POINT{before.right + 29, before.bottom + 19});
  after = WindowOf(frame);
  EXPECT_EQ(after.Size(), before.Size() + CSize(30, 20)) << "the corner moves both edges";

  before = after;
  Raise(frame);
  Drag(POINT{before.left + 1, before.top + before.Height() / 2}, POINT{before.right + 100, before.top + before.Height() / 2});
  after = WindowOf(frame);
  EXPECT_EQ(after.right, before.right) << "the right edge stays where it was";
  EXPECT_GE(after.Width(), panel->GetDefaultMinimumSize().cx);
  EXPECT_LT(after.Width(), before.Width());
  EXPECT_NE(frame->GetStyle() & FWS_SNAPTOBARS, 0u) << "restored after the resize";
}

// A border step adds the frame's change to a resizable bar's floating size, also while that size
// differs from the frame's client size: the size is the bar's own, not taken from the frame.
TEST_F(LiveFloating, AResizeStepAddsTheFramesChangeToTheBarsFloatingSize) {
  struct Case {
    const char* what;
    UINT hit;
    CSize move;
  };
  const Case cases[] = {
      {"right border", HTRIGHT, CSize(40, 0)},
      {"bottom border", HTBOTTOM, CSize(0, 30)},
      {"bottom-right corner", HTBOTTOMRIGHT, CSize(24, 16)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CExtMiniDockFrameWnd* frame = FloatingFrameOf(panel);
    ASSERT_NE(frame, nullptr);
    const CRect before = WindowOf(frame);
    CRect client;
    frame->GetClientRect(&client);
    panel->Floated() = client.Size() + CSize(6, 9);
    const CSize floated = panel->Floated();
    const CPoint press(c.hit == HTBOTTOM ? before.CenterPoint().x : before.right - 2,
                       c.hit == HTRIGHT ? before.CenterPoint().y : before.bottom - 2);
    CExtMiniDockFrameWndProbe::BeginResize(frame, c.hit, before);
    CExtMiniDockFrameWndProbe::ResizeStep(frame, press);
    CExtMiniDockFrameWndProbe::ResizeStep(frame, press + c.move);
    CExtMiniDockFrameWndProbe::EndResize(frame);
    EXPECT_EQ(panel->Floated(), floated + c.move);
  }
}

// The application object during a resize: counts the idle calls and the frame's timer messages
// that its pre-translation sees while the frame resizes.
class ResizeLoopApp : public CWinApp {
 public:
  static constexpr UINT_PTR kProbeTimer = 0x7701;
  explicit ResizeLoopApp(CExtMiniDockFrameWnd* resized) : CWinApp(L"FloatingResizeTest"), frame(resized) {}
  BOOL OnIdle(LONG) override {
    if (CExtMiniDockFrameWndProbe::IsResizing(frame)) ++idleWhileResizing;
    return FALSE;
  }
  BOOL PreTranslateMessage(MSG* msg) override {
    if (msg->hwnd == frame->m_hWnd && msg->message == WM_TIMER && msg->wParam == kProbeTimer &&
        CExtMiniDockFrameWndProbe::IsResizing(frame))
      ++probesWhileResizing;
    return CWinApp::PreTranslateMessage(msg);
  }
  CExtMiniDockFrameWnd* frame;
  int idleWhileResizing = 0, probesWhileResizing = 0;
};

// The resize loop pumps other messages through the thread's pre-translation, as the program's
// own loop does, and runs the thread's idle processing while it waits only when the toolkit's
// idle-in-loops option is on.
TEST_F(LiveFloating, TheResizeLoopPumpsThroughTheThreadAndIdlesOnlyWhenAsked) {
  CExtMiniDockFrameWnd* frame = FloatingFrameOf(panel);
  ASSERT_NE(frame, nullptr);
  for (bool idle : {true, false}) {
    SCOPED_TRACE(idle ? "idle-in-loops on" : "idle-in-loops off");
    ResizeLoopApp app(frame);
    CExtControlBar::g_bIdleDuringTracking = idle;
    Raise(frame);
    const CRect before = WindowOf(frame);
    frame->SetTimer(ResizeLoopApp::kProbeTimer, 20, nullptr);
    Drag(POINT{before.right - 1, before.top + before.Height() / 2},
         POINT{before.right + 39, before.top + before.Height() / 2});
    frame->KillTimer(ResizeLoopApp::kProbeTimer);
    CExtControlBar::g_bIdleDuringTracking = false;
    EXPECT_EQ(WindowOf(frame).Width(), before.Width() + 40);
    EXPECT_GT(app.probesWhileResizing, 0);
    EXPECT_EQ(app.idleWhileResizing > 0, idle);
  }
}

// Presses the border at `from`, moves 30 pixels right, presses Escape, moves 60 more and releases.
struct KeyDragScript {
  POINT from;
};
DWORD WINAPI RunKeyDrag(LPVOID param) {
  const POINT from = static_cast<KeyDragScript*>(param)->from;
  auto mouse = [](DWORD flags, POINT at) {
    ::SetCursorPos(at.x, at.y);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    if (flags != 0) ::SendInput(1, &input, sizeof(INPUT));
    ::Sleep(2 * gui::kInputPauseMs);
  };
  auto key = [](DWORD flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = VK_ESCAPE;
    input.ki.dwFlags = flags;
    ::SendInput(1, &input, sizeof(INPUT));
    ::Sleep(2 * gui::kInputPauseMs);
  };
  mouse(0, from);
  mouse(MOUSEEVENTF_LEFTDOWN, from);
  mouse(MOUSEEVENTF_MOVE, POINT{from.x + 15, from.y});
  mouse(MOUSEEVENTF_MOVE, POINT{from.x + 30, from.y});
  key(0);
  key(KEYEVENTF_KEYUP);
  mouse(MOUSEEVENTF_MOVE, POINT{from.x + 90, from.y});
  mouse(MOUSEEVENTF_LEFTUP, POINT{from.x + 90, from.y});
  return 0;
}

TEST_F(LiveFloating, AKeyEndsTheResizeAndRestoresSnapping) {
  CExtMiniDockFrameWnd* frame = FloatingFrameOf(panel);
  ASSERT_NE(frame, nullptr);
  const CRect before = WindowOf(frame);
  KeyDragScript script{POINT{before.right - 1, before.top + before.Height() / 2}};
  HANDLE worker = ::CreateThread(nullptr, 0, &RunKeyDrag, &script, 0, nullptr);
  ASSERT_NE(worker, nullptr);
  bartest::FinishInput(worker, 15000, 150);
  const CRect after = WindowOf(frame);
  EXPECT_EQ(after.Width(), before.Width() + 30) << "the moves after the key do not resize";
  EXPECT_FALSE(CExtMiniDockFrameWndProbe::IsResizing(frame));
  EXPECT_NE(frame->GetStyle() & FWS_SNAPTOBARS, 0u);
  EXPECT_NE(CExtMouseCaptureSink::GetCapture(), frame->m_hWnd);
}

TEST_F(LiveFloating, CaptionClicksDockBackAndShowTheBarsMenu) {
  CExtMiniDockFrameWnd* frame = FloatingFrameOf(tool);
  ASSERT_NE(frame, nullptr);
  CRect caption = frame->m_rcCaption;
  caption.OffsetRect(WindowOf(frame).TopLeft());
  const POINT at{caption.left + 20, caption.CenterPoint().y};

  // The bars menu of the caption.
  const bool expanding = PopupMenuWndProbe::MenuExpanding();
  PopupMenuWndProbe::MenuExpanding() = false;
  ::SetCursorPos(at.x, at.y);
  gui::Pump(gui::kInputPauseMs);
  SendButtons({MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP});
  EXPECT_TRUE(gui::PumpUntil([&] { return CExtPopupMenuWnd::AnyMenuTracked(); }, 3000));
  ASSERT_FALSE(f->frame->seen.empty());
  EXPECT_EQ(f->frame->seen.front().kind, CExtControlBar::POPUP_MENU_EVENT_DATA::FloatingFrameCaption);
  if (CExtPopupMenuWnd* shown = g_PopupMenuSite.RootMenu()) {
    EXPECT_EQ(shown->TrackCookie(), extpopup::CookieOf(frame->m_hWnd)) << "the menu is tracked for the floating frame";
  } else {
    ADD_FAILURE() << "no menu tracked";
  }
  gui::Pump(100);
  gui::SaveCapture(gui::CaptureScreenRect(CRect(0, 0, 960, 640)), L"docking_floating_bars_menu");
  CExtPopupMenuWnd::DismissTrackedMenus();
  EXPECT_TRUE(gui::PumpUntil([&] { return !CExtPopupMenuWnd::AnyMenuTracked(); }, 3000));
  PopupMenuWndProbe::MenuExpanding() = expanding;

  // A double click on the caption docks the tool bar back (sent: a real first click would start
  // the framework's drag loop).
  frame->SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(at.x, at.y));
  EXPECT_TRUE(gui::PumpUntil([&] { return !tool->IsFloating(); }, 3000));
  EXPECT_EQ(tool->GetDockBarCtrlId(), static_cast<UINT>(AFX_IDW_DOCKBAR_TOP));
}

// Whether `upper` lies above `lower` in the z-order.
bool IsAbove(HWND upper, HWND lower) {
  for (HWND w = ::GetWindow(lower, GW_HWNDPREV); w != nullptr; w = ::GetWindow(w, GW_HWNDPREV)) {
    if (w == upper) return true;
  }
  return false;
}

// The floating frames of two bars, the upper one laid over the top-left part of the lower one and
// raised, and a point where the lower one still shows (a failure is recorded when a bar does not
// float).
struct OverlappedFrames {
  CExtMiniDockFrameWnd* upper = nullptr;
  CExtMiniDockFrameWnd* lower = nullptr;
  POINT shows{};
};
OverlappedFrames OverlapFrames(CControlBar* upperBar, CControlBar* lowerBar) {
  OverlappedFrames frames{FloatingFrameOf(upperBar), FloatingFrameOf(lowerBar)};
  EXPECT_NE(frames.upper, nullptr);
  EXPECT_NE(frames.lower, nullptr);
  if (frames.upper == nullptr || frames.lower == nullptr) return frames;
  CExtMiniDockFrameWnd* upper = frames.upper;
  CExtMiniDockFrameWnd* lower = frames.lower;
  CRect below;
  lower->GetWindowRect(&below);
  upper->SetWindowPos(&CWnd::wndTop, below.left - 10, below.top - 10, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
  gui::Pump(100);
  CRect above, overlap;
  upper->GetWindowRect(&above);
  EXPECT_TRUE(overlap.IntersectRect(&above, &below));
  frames.shows = POINT{below.right - 8, below.bottom - 8};
  EXPECT_FALSE(above.PtInRect(frames.shows));
  return frames;
}

// The timer keyed by the bar's control id brings the frame to the top only while the cursor is
// over a part of it that shows, no resize runs and the frame is enabled.
TEST_F(LiveFloating, TheTimerOfTheBarsIdBringsTheFrameUnderTheCursorToTheTop) {
  const auto [toolFrame, panelFrame, shows] = OverlapFrames(tool, panel);
  if (HasFailure()) return;
  const CRect main = WindowOf(f->frame);
  const POINT elsewhere{main.left + 40, main.bottom - 40};
  ::SetForegroundWindow(f->frame->m_hWnd);
  f->frame->SetFocus();
  gui::Pump(100);
  ASSERT_NE(::GetFocus(), nullptr);
  struct Case {
    const char* what;
    bool overFrame, resizing, enabled, raised;
  };
  const Case cases[] = {
      {"cursor over the frame", true, false, true, true},
      {"cursor elsewhere", false, false, true, false},
      {"while a resize runs", true, true, true, false},
      {"the frame disabled", true, false, false, false},
  };
  const UINT_PTR timer = static_cast<UINT_PTR>(panel->GetDlgCtrlID());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Raise(toolFrame);
    ASSERT_TRUE(IsAbove(toolFrame->m_hWnd, panelFrame->m_hWnd));
    const POINT at = c.overFrame ? shows : elsewhere;
    ::SetCursorPos(at.x, at.y);
    gui::Pump(gui::kInputPauseMs);
    if (c.overFrame) {
      const HWND under = ::WindowFromPoint(at);
      ASSERT_TRUE(under == panelFrame->m_hWnd || ::IsChild(panelFrame->m_hWnd, under));
    }
    if (c.resizing) CExtMiniDockFrameWndProbe::BeginResize(panelFrame, HTRIGHT, WindowOf(panelFrame));
    if (!c.enabled) panelFrame->EnableWindow(FALSE);
    panelFrame->SetTimer(timer, 10, nullptr);
    gui::Pump(150);
    panelFrame->KillTimer(timer);
    CExtMiniDockFrameWndProbe::BeginResize(panelFrame, 0, WindowOf(panelFrame));
    panelFrame->EnableWindow(TRUE);
    EXPECT_EQ(IsAbove(panelFrame->m_hWnd, toolFrame->m_hWnd), c.raised);
  }
}

// With the hover option on, a mouse move over the frame (client or non-client) or over the bar
// it holds brings it to the top; with it off the frame stays where it is.
TEST_F(LiveFloating, TheHoverOptionBringsTheFrameToTheTopOnMouseMoves) {
  const auto [toolFrame, panelFrame, shows] = OverlapFrames(tool, panel);
  if (HasFailure()) return;
  POINT client = shows;
  panelFrame->ScreenToClient(&client);
  CRect barClient;
  panel->GetClientRect(&barClient);
  struct Case {
    const char* what;
    bool option;
    UINT message;
    bool raised;
    bool overBar = false;  // the move is the bar's own (not tracking anything)
  };
  const Case cases[] = {
      {"on, client move", true, WM_MOUSEMOVE, true},
      {"on, non-client move", true, WM_NCMOUSEMOVE, true},
      {"off, client move", false, WM_MOUSEMOVE, false},
      {"off, non-client move", false, WM_NCMOUSEMOVE, false},
      {"on, move over the bar", true, WM_MOUSEMOVE, true, true},
      {"off, move over the bar", false, WM_MOUSEMOVE, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Raise(toolFrame);
    ASSERT_TRUE(IsAbove(toolFrame->m_hWnd, panelFrame->m_hWnd));
    CExtMiniDockFrameWnd::g_bBringToTopOnHover = c.option;
    if (c.overBar) EXPECT_FALSE(panel->ProcessMouseMove(0, barClient.CenterPoint()));
    else if (c.message == WM_MOUSEMOVE) panelFrame->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(client.x, client.y));
    else panelFrame->SendMessage(WM_NCMOUSEMOVE, HTBOTTOMRIGHT, MAKELPARAM(shows.x, shows.y));
    CExtMiniDockFrameWnd::g_bBringToTopOnHover = false;
    EXPECT_EQ(IsAbove(panelFrame->m_hWnd, toolFrame->m_hWnd), c.raised);
  }
}

// The program's loop leaves a mouse message queued while it looks: the floating frame's caption
// must still take a real drag and a real double click there.
class LiveFloatingLoop : public LiveFloating {
 protected:
  POINT CaptionPoint() {
    CExtMiniDockFrameWnd* frame = FloatingFrameOf(tool);
    CRect caption = frame->m_rcCaption;
    caption.OffsetRect(WindowOf(frame).TopLeft());
    return POINT{caption.left + 20, caption.CenterPoint().y};
  }
  void Finish(HANDLE worker) {
    ASSERT_NE(worker, nullptr);
    EXPECT_TRUE(PumpAsTheProgramUntil([&] { return ::WaitForSingleObject(worker, 0) == WAIT_OBJECT_0; }, 15000));
    ::CloseHandle(worker);
  }
  void ExpectDockedAtTheTop(const char* what) {
    EXPECT_TRUE(PumpAsTheProgramUntil([&] { return !tool->IsFloating(); }, 3000)) << what << " did not dock the bar";
    EXPECT_EQ(tool->GetDockBarCtrlId(), static_cast<UINT>(AFX_IDW_DOCKBAR_TOP)) << what;
  }
};

TEST_F(LiveFloatingLoop, ADragByTheCaptionOntoTheFramesTopEdgeDocksTheBar) {
  ASSERT_NE(FloatingFrameOf(tool), nullptr);
  CRect client;
  f->frame->GetClientRect(&client);
  f->frame->ClientToScreen(&client);
  Finish(gui::StartMouseDrag(CaptionPoint(), POINT{client.left + 60, client.top + 4}, 8, 2 * gui::kInputPauseMs));
  ExpectDockedAtTheTop("a drag by the caption onto the frame's top edge");
}

TEST_F(LiveFloatingLoop, ADoubleClickOnTheCaptionDocksTheBarBack) {
  ASSERT_NE(FloatingFrameOf(tool), nullptr);
  Raise(FloatingFrameOf(tool));
  const POINT at = CaptionPoint();
  ::SetCursorPos(at.x, at.y);
  PumpAsTheProgramUntil([] { return false; }, 150);
  Finish(::CreateThread(nullptr, 0, &RunDoubleClick, nullptr, 0, nullptr));
  ExpectDockedAtTheTop("a double click on the caption");
}

}  // namespace
