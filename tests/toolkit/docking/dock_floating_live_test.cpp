// Floating frames on a shown frame under real mouse input: a tool bar's left border grows it
// with its right edge kept, a resizable bar's borders and corner resize it never below its
// minimum, a key ends a resize, a caption right click shows the bars menu (a double click on the
// caption, sent, docks a tool bar back); a tool bar's resize step and layout timer keep its
// floating position and size; the caption right to left; captures of floating frames.
#include <gtest/gtest.h>

#include <vector>

#include "bar_rows_probes.h"
#include "dock_probes.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/foundation/resource_manager.h"

namespace {

using docktest::DockFrame;
using bartest::FloatingFrameOf;
using docktest::TestToolBar;

// A tool bar whose floating length follows a resize (at least its minimum).
class StretchTool : public TestToolBar {
 public:
  StretchTool() : TestToolBar(CSize(120, 26), CSize(60, 26)) {}
  CSize CalcDynamicLayout(int length, DWORD mode) override {
    if ((mode & LM_COMMIT) && !(mode & LM_LENGTHY) && length > 0) size.cx = std::max(static_cast<LONG>(length), minimum.cx);
    return TestToolBar::CalcDynamicLayout(length, mode);
  }
  CSize Floated() const { return m_sizeFloated; }
  CPoint FloatPosition() const { return m_ptFloatPos; }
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
    tool->m_nDockMarkerStyle = 1;  // the toolkit's own resizing
    f->Dock(AFX_IDW_DOCKBAR_TOP)->DockControlBarEx(tool);
    panel = new bartest::RowBar;
    f->bars.push_back(panel);
    ASSERT_TRUE(panel->Create(L"Panel", f->frame, 5302, bartest::kRowBarStyle));
    panel->EnableDocking(CBRS_ALIGN_ANY);
    f->Dock(AFX_IDW_DOCKBAR_LEFT)->DockControlBarEx(panel);
    f->frame->RecalcLayout();
    tool->FloatAt(300, 150, CBRS_ALIGN_TOP);
    panel->FloatAt(300, 260, CBRS_ALIGN_TOP);
    gui::Pump(200);
  }
  void TearDown() override { f.reset(); }

  static CRect WindowOf(CWnd* window) {
    CRect rect;
    window->GetWindowRect(&rect);
    return rect;
  }

  std::unique_ptr<DockFrame> f;
  StretchTool* tool = nullptr;
  bartest::RowBar* panel = nullptr;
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
  EXPECT_FALSE(frame->IsResizing());
}

// A tool bar's resize step keeps what it changed as the bar's floating position and size, and
// the layout timer makes the frame's size the bar's floating size.
TEST_F(LiveFloating, AToolBarsResizeStepStoresItsFloatingPositionAndSize) {
  CExtMiniDockFrameWnd* frame = FloatingFrameOf(tool);
  ASSERT_NE(frame, nullptr);
  const CRect before = WindowOf(frame);
  const int midY = before.top + before.Height() / 2;
  frame->m_nResizeHitTest = HTLEFT;
  frame->m_rcResizeStart = before;
  frame->ResizeStep(POINT{before.left + 1, midY});
  frame->ResizeStep(POINT{before.left - 39, midY});
  frame->EndResize();
  const CRect after = WindowOf(frame);
  ASSERT_EQ(after.Width(), before.Width() + 40);
  EXPECT_EQ(tool->FloatPosition(), after.TopLeft()) << "the frame's new top-left";
  EXPECT_EQ(tool->Floated(), CSize(160, 26));
  frame->SendMessage(WM_TIMER, CExtMiniDockFrameWnd::LayoutButtonsTimerId);
  EXPECT_EQ(tool->Floated(), after.Size());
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
  EXPECT_FALSE(frame->IsResizing());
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
  const bool expanding = CExtPopupMenuWnd::g_bMenuExpanding;
  CExtPopupMenuWnd::g_bMenuExpanding = false;
  ::SetCursorPos(at.x, at.y);
  gui::Pump(gui::kInputPauseMs);
  SendButtons({MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP});
  EXPECT_TRUE(gui::PumpUntil([&] { return CExtPopupMenuWnd::AnyMenuTracked(); }, 3000));
  ASSERT_FALSE(f->frame->seen.empty());
  EXPECT_EQ(f->frame->seen.front().kind, CExtControlBar::POPUP_MENU_EVENT_DATA::FloatingFrameCaption);
  gui::Pump(100);
  gui::SaveCapture(gui::CaptureScreenRect(CRect(0, 0, 960, 640)), L"docking_floating_bars_menu");
  CExtPopupMenuWnd::DismissTrackedMenus();
  EXPECT_TRUE(gui::PumpUntil([&] { return !CExtPopupMenuWnd::AnyMenuTracked(); }, 3000));
  CExtPopupMenuWnd::g_bMenuExpanding = expanding;

  // A double click on the caption docks the tool bar back (sent: a real first click would start
  // the framework's drag loop).
  frame->SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(at.x, at.y));
  EXPECT_TRUE(gui::PumpUntil([&] { return !tool->IsFloating(); }, 3000));
  EXPECT_EQ(tool->GetDockBarCtrlId(), static_cast<UINT>(AFX_IDW_DOCKBAR_TOP));
}

}  // namespace
