// The toolkit's floating frame on hidden frames with the classic theme's metrics (borders 3,
// caption 17): its non-client insets, the hit test over every zone and both sides' corners,
// tool bars' borders (every one moves a tool bar in panel mode), and staying on the monitor.
#include <gtest/gtest.h>

#include "bar_rows_probes.h"
#include "dock_probes.h"
#include "toolkit/bars/tool_control_bar.h"

namespace {

using docktest::DockFrame;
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
    f->Dock(AFX_IDW_DOCKBAR_LEFT)->DockControlBarEx(panel);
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

TEST_F(FloatingFrame, HitTestZonesWithCaptionWideCornersOnBothSides) {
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
      {"top strip beyond the right corner zone", right - kCaption - 1, 1, HTTOP},
      {"top strip within the caption height of the right", right - kCaption, 1, HTTOPRIGHT},
      {"bottom strip, left corner zone", kCaption - 1, bottom - 1, HTBOTTOMLEFT},
      {"bottom strip, middle", midX, bottom - 1, HTBOTTOM},
      {"bottom strip, right corner zone", right - kCaption, bottom - 1, HTBOTTOMRIGHT},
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
    EXPECT_EQ(frame->HitTestAt(POINT{w.left + c.x, w.top + c.y}), c.hit);
  }
  CExtControlBar::g_bControlBarsLocked = true;  // the bar may not leave its place
  EXPECT_EQ(frame->HitTestAt(POINT{w.left + midX, w.top + 1}), static_cast<UINT>(HTNOWHERE));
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
  EXPECT_EQ(frame->HitTestAt(POINT{w.left + 1, w.top + 1}), static_cast<UINT>(HTTOP));
  EXPECT_EQ(frame->HitTestAt(POINT{w.right - 1, w.bottom - 1}), static_cast<UINT>(HTBOTTOM));
  EXPECT_EQ(frame->HitTestAt(POINT{w.left + 1, w.top + w.Height() / 2}), static_cast<UINT>(HTLEFT));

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
  for (POINT p : borders) EXPECT_NE(frame->HitTestAt(p), static_cast<UINT>(HTCAPTION)) << "not in panel mode";
  real->PutBarFlag(CExtToolControlBar::kBarPanelMode, true);
  for (POINT p : borders) EXPECT_EQ(frame->HitTestAt(p), static_cast<UINT>(HTCAPTION)) << "in panel mode";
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

}  // namespace
