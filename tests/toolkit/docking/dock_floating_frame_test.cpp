// The toolkit's floating frame on hidden frames with the classic theme's metrics (borders 3,
// caption 17): its non-client insets, the hit test over every zone and both sides' corners,
// tool bars' borders (every one moves a tool bar in panel mode), a frame smaller than its borders,
// a resize ended by a quit request, and staying on the monitor (laid out once back on it).
#include <gtest/gtest.h>

#include "bar_rows_probes.h"
#include "dock_probes.h"
#include "toolkit/docking/mini_dock_frame_probe.h"
#include "toolkit/bars/tool_control_bar.h"
#include "toolkit/docking/mouse_capture_sink.h"

namespace {

using docktest::DockFrame;
using docktest::NcHitTest;
using bartest::FloatingFrameOf;
using docktest::TestToolBar;

constexpr int kBorder = 3;
constexpr int kCaption = 17;

class FloatingFrame : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(new CExtPaintManager));
    f = std::make_unique<DockFrame>(CSize(600, 400), true);
  }
  void TearDown() override {
    f.reset();
    CExtControlBar::g_bControlBarsLocked = false;
    g_PaintManagerHolder.ReplaceManager(nullptr);
  }
  bartest::RowBar* FloatingPanel() {
    auto* panel = new bartest::RowBar;
    f->bars.push_back(panel);
    EXPECT_TRUE(panel->Create(L"Panel", f->frame, 5101, bartest::kRowBarStyle));
    panel->EnableDocking(CBRS_ALIGN_ANY);
    f->Dock(AFX_IDW_DOCKBAR_LEFT)->DockControlBarEx(panel, nullptr, false, false);
    panel->FloatAt(200, 150, CBRS_ALIGN_TOP);
    return panel;
  }
  std::unique_ptr<DockFrame> f;
};

TEST_F(FloatingFrame, ItsOwnNonClientAreaReplacesTheSystemOne) {
  CExtMiniDockFrameWnd* frame = FloatingFrameOf(FloatingPanel());
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->GetStyle() & (WS_CAPTION | WS_THICKFRAME), 0u);
  EXPECT_NE(frame->GetExStyle() & WS_EX_TOOLWINDOW, 0u);
  int bx = 0, by = 0, ch = 0;
  frame->GetNcMetrics(&bx, &by, &ch);
  ASSERT_EQ(CSize(bx, by), CSize(kBorder, kBorder));
  ASSERT_EQ(ch, kCaption);
  CRect window, client;
  frame->GetWindowRect(&window);
  frame->GetClientRect(&client);
  frame->ClientToScreen(&client);
  EXPECT_EQ(CRect(client.left - window.left, client.top - window.top, window.right - client.right,
                  window.bottom - client.bottom),
            CRect(kBorder, kBorder + kCaption, kBorder, kBorder));
  CRect rect(0, 0, 100, 50);
  frame->CalcWindowRect(&rect);
  EXPECT_EQ(rect, CRect(-kBorder, -kBorder - kCaption, 100 + kBorder, 50 + kBorder));
  // A style that comes back is taken off again.
  frame->ModifyStyle(0, WS_CAPTION);
  frame->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(frame->GetStyle() & WS_CAPTION, 0u);
}

TEST_F(FloatingFrame, HitTestZonesWithCaptionWideLeftCornersAndBorderWideRightOnes) {
  CExtMiniDockFrameWnd* frame = FloatingFrameOf(FloatingPanel());
  ASSERT_NE(frame, nullptr);
  CRect w;
  frame->GetWindowRect(&w);
  ASSERT_GT(w.Width(), 4 * kCaption);
  ASSERT_GT(w.Height(), 4 * kCaption);
  const int right = w.Width(), bottom = w.Height(), midX = right / 2, midY = bottom / 2;
  struct Case {
    const char* name;
    int x, y;
    UINT hit;
  };
  const Case cases[] = {
      {"top-left corner", 0, 0, HTTOPLEFT},
      {"top strip within the caption height of the left", kCaption - 1, 1, HTTOPLEFT},
      {"top strip beyond it", kCaption, 1, HTTOP},
      {"top strip, middle", midX, 1, HTTOP},
      // On the right the top and bottom strips turn into corners only within the border.
      {"top strip within the caption height of the right", right - kCaption, 1, HTTOP},
      {"top strip just before the right border", right - kBorder - 1, 1, HTTOP},
      {"top strip within the right border", right - kBorder, 1, HTTOPRIGHT},
      {"bottom strip, left corner zone", kCaption - 1, bottom - 1, HTBOTTOMLEFT},
      {"bottom strip, middle", midX, bottom - 1, HTBOTTOM},
      {"bottom strip within the caption height of the right", right - kCaption, bottom - 1, HTBOTTOM},
      {"bottom strip just before the right border", right - kBorder - 1, bottom - 1, HTBOTTOM},
      {"bottom strip within the right border", right - kBorder, bottom - 1, HTBOTTOMRIGHT},
      {"left strip near the top", 1, kCaption - 1, HTTOPLEFT},
      {"left strip, middle", 1, midY, HTLEFT},
      {"left strip near the bottom", 1, bottom - kCaption, HTBOTTOMLEFT},
      {"right strip near the top", right - 1, kCaption - 1, HTTOPRIGHT},
      {"right strip, middle", right - 1, midY, HTRIGHT},
      {"right strip near the bottom", right - 1, bottom - kCaption, HTBOTTOMRIGHT},
      {"caption", midX, kBorder + kCaption / 2, HTCAPTION},
      {"client", midX, midY, HTCLIENT},
      {"outside", right + 5, midY, HTNOWHERE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NcHitTest(frame, POINT{w.left + c.x, w.top + c.y}), c.hit);
  }
  CExtControlBar::g_bControlBarsLocked = true;  // the bar may not leave its place
  // The mini frame's move-frame style goes at every hit test, one that answers nowhere too.
  frame->ModifyStyle(0, MFS_MOVEFRAME);
  EXPECT_EQ(NcHitTest(frame, POINT{w.left + midX, w.top + 1}), static_cast<UINT>(HTNOWHERE));
  EXPECT_EQ(frame->GetStyle() & MFS_MOVEFRAME, 0u);
  CExtControlBar::g_bControlBarsLocked = false;
  frame->ModifyStyle(0, MFS_MOVEFRAME);
  EXPECT_EQ(NcHitTest(frame, POINT{w.right + 5, w.top + midY}), static_cast<UINT>(HTNOWHERE));
  EXPECT_EQ(frame->GetStyle() & MFS_MOVEFRAME, 0u);
}

// A frame made smaller than its borders and caption gets an empty client area, never one with a
// negative width or height that the bars inside would be laid out in.
TEST_F(FloatingFrame, AFrameSmallerThanItsBordersAndCaptionGetsAnEmptyClientArea) {
  CExtMiniDockFrameWnd* frame = FloatingFrameOf(FloatingPanel());
  ASSERT_NE(frame, nullptr);
  const struct {
    const char* name;
    CSize size;
    CSize client;
  } cases[] = {
      {"narrower and lower", CSize(4, 4), CSize(0, 0)},
      {"lower than the caption", CSize(2 * kBorder + 40, kBorder + kCaption), CSize(40, 0)},
      {"narrower than the borders", CSize(kBorder, 2 * kBorder + kCaption + 30), CSize(0, 30)},
      {"just large enough", CSize(2 * kBorder, 2 * kBorder + kCaption), CSize(0, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NCCALCSIZE_PARAMS params{};
    params.rgrc[0] = RECT{100, 200, 100 + c.size.cx, 200 + c.size.cy};
    frame->SendMessage(WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&params));
    const CRect client(params.rgrc[0]);
    EXPECT_EQ(client.Size(), c.client);
    EXPECT_EQ(client.TopLeft(), CPoint(100 + kBorder, 200 + kBorder + kCaption))
        << "the client area starts inside the border and the caption";
  }
}

// A tool bar of the toolkit that lays itself out at one size.
class OneSizeToolBar : public CExtToolControlBar {
 public:
  CSize CalcDynamicLayout(int, DWORD) override { return CSize(150, 26); }
  CSize CalcFixedLayout(BOOL, BOOL) override { return CSize(150, 26); }
};

TEST_F(FloatingFrame, AToolBarsCornersAreItsTopAndBottomAndOneInPanelModeMovesByEveryBorder) {
  TestToolBar* tool = f->Tool(L"Tools", 5201, CSize(150, 26), CSize(30, 26));
  tool->FloatAt(250, 200, CBRS_ALIGN_TOP);
  CExtMiniDockFrameWnd* frame = FloatingFrameOf(tool);
  ASSERT_NE(frame, nullptr);
  CRect w;
  frame->GetWindowRect(&w);
  EXPECT_EQ(NcHitTest(frame, POINT{w.left + 1, w.top + 1}), static_cast<UINT>(HTTOP));
  EXPECT_EQ(NcHitTest(frame, POINT{w.right - 1, w.bottom - 1}), static_cast<UINT>(HTBOTTOM));
  EXPECT_EQ(NcHitTest(frame, POINT{w.left + 1, w.top + w.Height() / 2}), static_cast<UINT>(HTLEFT));

  // The tool bar's fixed-size flag is its panel mode; the framework's fixed-size style is not it.
  auto* real = new OneSizeToolBar;
  f->bars.push_back(real);
  ASSERT_TRUE(real->Create(L"Panel mode", f->frame, 5202, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_SIZE_FIXED));
  real->EnableDocking(CBRS_ALIGN_ANY);
  real->FloatAt(250, 260, CBRS_ALIGN_TOP);
  frame = FloatingFrameOf(real);
  ASSERT_NE(frame, nullptr);
  frame->GetWindowRect(&w);
  const POINT borders[] = {{w.left + 1, w.top + 1}, {w.left + 1, w.top + w.Height() / 2},
                           {w.right - 1, w.top + w.Height() / 2}, {w.left + w.Width() / 2, w.bottom - 1}};
  for (POINT p : borders) EXPECT_NE(NcHitTest(frame, p), static_cast<UINT>(HTCAPTION)) << "not in panel mode";
  real->PutBarFlag(CExtToolControlBar::kBarPanelMode, true);
  for (POINT p : borders) EXPECT_EQ(NcHitTest(frame, p), static_cast<UINT>(HTCAPTION)) << "in panel mode";
}

TEST_F(FloatingFrame, StaysOnTheMonitor) {
  CExtMiniDockFrameWnd* frame = FloatingFrameOf(FloatingPanel());
  ASSERT_NE(frame, nullptr);
  CExtPaintManager::MonitorRects monitor;
  CRect w;
  frame->GetWindowRect(&w);
  CExtPaintManager::GetMonitorRectsFromRect(monitor, w);
  const CRect area(monitor.m_rcWorkArea);

  frame->SetWindowPos(nullptr, 100, area.top - w.Height() - 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  frame->GetWindowRect(&w);
  EXPECT_EQ(w.top, area.top) << "entirely above: snaps to the top";

  frame->SetWindowPos(nullptr, 100, area.bottom - 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  frame->GetWindowRect(&w);
  EXPECT_EQ(w.top, area.bottom - kCaption) << "the caption moves up into the work area";

  // An oversized frame is not laid out (which would fit it around its bar) until it has shrunk
  // to the work area.
  const CSize oversized(area.Width() + 200, area.Height() + 100);
  frame->SetWindowPos(nullptr, area.left, area.top, oversized.cx, oversized.cy, SWP_NOZORDER | SWP_NOACTIVATE);
  frame->GetWindowRect(&w);
  EXPECT_EQ(w.Size(), oversized) << "no layout while oversized";
  EXPECT_TRUE(gui::PumpUntil([&] {
    frame->GetWindowRect(&w);
    return w.Width() <= area.Width() && w.Height() <= area.Height();
  }, 3000)) << "an oversized frame shrinks to the work area";
}

// A quit request that comes while a border is dragged ends the resize before it is passed on to
// the program's loop: the capture is released, the frame snaps to its bars again and a later
// mouse move leaves its size alone.
TEST_F(FloatingFrame, AQuitDuringAResizeEndsIt) {
  CExtMiniDockFrameWnd* frame = FloatingFrameOf(FloatingPanel());
  ASSERT_NE(frame, nullptr);
  gui::Pump(50);
  CRect before;
  frame->GetWindowRect(&before);
  ::PostQuitMessage(0);
  CExtMiniDockFrameWndProbe::TrackResize(frame, HTRIGHT, POINT{before.right - 1, before.CenterPoint().y});
  MSG quit{};
  EXPECT_TRUE(::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "the quit request is passed on";
  EXPECT_FALSE(CExtMiniDockFrameWndProbe::IsResizing(frame));
  EXPECT_NE(CExtMouseCaptureSink::GetCapture(), frame->m_hWnd);
  EXPECT_NE(frame->GetStyle() & FWS_SNAPTOBARS, 0u);
  frame->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(before.Width() + 80, before.Height() / 2));
  CRect after;
  frame->GetWindowRect(&after);
  EXPECT_EQ(after.Size(), before.Size());
}

// A frame that takes a new size while off the work area skips its layout there. Brought back
// onto the monitor (by the timer that keeps it there, or at once when its caption lay out of
// reach), it is laid out for the frame it then is: its caption rectangle is the one the paint
// manager gives for it. Frames floated straight to such a point and frames resized there alike.
TEST_F(FloatingFrame, ResizedOffTheWorkAreaItIsLaidOutOnceBack) {
  enum Side { LeftOf, RightOf, Above, Below };
  struct Case {
    const char* name;
    Side side;
    bool tool;     // a tool bar, else a resizable panel
    bool floated;  // floated straight there from its dock, else resized there from the monitor
  };
  const Case cases[] = {
      {"panel floated left of the area", LeftOf, false, true},
      {"panel resized right of the area", RightOf, false, false},
      {"panel resized above the area", Above, false, false},
      {"panel floated below the area", Below, false, true},
      {"tool bar floated right of the area", RightOf, true, true},
      {"tool bar resized left of the area", LeftOf, true, false},
      {"tool bar resized below the area", Below, true, false},
      {"tool bar floated above the area", Above, true, true},
  };
  UINT id = 5301;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CExtControlBar* bar = nullptr;
    if (c.tool) {
      bar = f->Tool(L"Tools", id++, CSize(150, 26), CSize(30, 26));
    } else {
      auto* panel = new bartest::RowBar;
      f->bars.push_back(panel);
      ASSERT_TRUE(panel->Create(L"Panel", f->frame, id++, bartest::kRowBarStyle));
      panel->EnableDocking(CBRS_ALIGN_ANY);
      f->Dock(AFX_IDW_DOCKBAR_LEFT)->DockControlBarEx(panel, nullptr, false, false);
      bar = panel;
    }
    f->frame->RecalcLayout();
    CRect w;
    bar->GetWindowRect(&w);
    CExtPaintManager::MonitorRects monitor;
    CExtPaintManager::GetMonitorRectsFromRect(monitor, w);
    const CRect area(monitor.m_rcWorkArea);
    const int off = 2 * (w.Width() + w.Height()) + 100;
    const CPoint at = c.side == LeftOf    ? CPoint(area.left - off, area.top + 60)
                      : c.side == RightOf ? CPoint(area.right + off, area.top + 60)
                      : c.side == Above   ? CPoint(area.left + 60, area.top - off)
                                          : CPoint(area.left + 60, area.bottom + off);
    CExtMiniDockFrameWnd* frame = nullptr;
    if (c.floated) {
      bar->FloatAt(at.x, at.y, CBRS_ALIGN_TOP);
      frame = FloatingFrameOf(bar);
      ASSERT_NE(frame, nullptr);
    } else {
      bar->FloatAt(area.left + 60, area.top + 60, CBRS_ALIGN_TOP);
      frame = FloatingFrameOf(bar);
      ASSERT_NE(frame, nullptr);
      gui::Pump(50);
      frame->GetWindowRect(&w);
      frame->SetWindowPos(nullptr, at.x, at.y, w.Width() + 60, w.Height() + 30, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    RECT expected{};
    auto laidOut = [&] {
      CRect now, touching;
      frame->GetWindowRect(&now);
      if (!touching.IntersectRect(&now, &area)) return false;
      g_PaintManagerHolder->FloatFrameGetCaptionRect(expected, frame, bar, 0);
      return !::IsRectEmpty(&expected) && frame->m_rcCaption == CRect(expected);
    };
    EXPECT_TRUE(gui::PumpUntil(laidOut, 5000))
        << "caption " << frame->m_rcCaption.left << "," << frame->m_rcCaption.top << "-" << frame->m_rcCaption.right
        << "," << frame->m_rcCaption.bottom << ", for the frame as it is " << expected.left << "," << expected.top
        << "-" << expected.right << "," << expected.bottom;
    f->Dock(AFX_IDW_DOCKBAR_LEFT)->DockControlBarEx(bar, nullptr, false, false);
  }
}

}  // namespace
