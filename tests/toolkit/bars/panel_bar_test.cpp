// The panel bar: its sizes docked on each side, floating and without a child or a dock site,
// the dock bars' queries answered by the fixed layout, the child kept at the margins' corner at
// its own size, the focus passed to the child, and a capture of a docked panel bar in the
// Office 2003 theme.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "canvas.h"
#include "gui_harness.h"
#include "toolkit/bars/panel_control_bar.h"
#include "toolkit/paint/pm_themes.h"

namespace {

auto& holder = g_PaintManagerHolder;
constexpr UINT kPanelId = 0xE810;

// A panel bar that notes the fixed layouts it is asked for.
class NotingPanel : public CExtPanelControlBar {
 public:
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override {
    asked.emplace_back(bStretch != FALSE, bHorz != FALSE);
    return CExtPanelControlBar::CalcFixedLayout(bStretch, bHorz);
  }
  std::vector<std::pair<bool, bool>> asked;  // (stretch, horizontal)
};

class PanelBarTest : public testing::Test {
 protected:
  void SetUp() override {
    holder.m_facts.Clear();
    ASSERT_TRUE(holder.ReplaceManager(new CExtPaintManagerOffice2003));
    frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, L"Panel bar test", WS_OVERLAPPEDWINDOW, CRect(30, 30, 530, 380)));
    frameHwnd = frame->m_hWnd;
    frame->ShowWindow(SW_SHOWNORMAL);
  }
  void TearDown() override {
    if (::IsWindow(frameHwnd)) frame->DestroyWindow();
    holder.ReplaceManager(new CExtPaintManager);
  }
  // The bar with a 200 x 100 child (or none), docked at the top when asked.
  void Make(DWORD style, bool child, bool dock) {
    ASSERT_TRUE(panel.Create(L"Panel", frame, kPanelId, WS_CHILD | WS_VISIBLE | style));
    if (child) { ASSERT_TRUE(content.Create(L"EDIT", L"child", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &panel, 1)); }
    if (dock) {
      ASSERT_TRUE(CExtControlBar::InstallFrameDockBars(frame, CBRS_ALIGN_ANY, true));
      panel.EnableDocking(CBRS_ALIGN_ANY);
      frame->DockControlBar(&panel, AFX_IDW_DOCKBAR_TOP);
    }
    frame->RecalcLayout();
    gui::Pump(50);
  }
  CPoint ChildCorner() {
    CRect rc;
    content.GetWindowRect(&rc);
    panel.ScreenToClient(&rc);
    return rc.TopLeft();
  }

  CFrameWnd* frame = nullptr;
  HWND frameHwnd = nullptr;
  NotingPanel panel;
  CWnd content;
};

TEST_F(PanelBarTest, ConstructedAsAPanel) {
  CExtPanelControlBar fresh;
  const RECT margins = fresh.GetMargins();
  EXPECT_EQ(margins.left, 5);
  EXPECT_EQ(margins.top, 5);
  EXPECT_EQ(margins.right, 5);
  EXPECT_EQ(margins.bottom, 5);
  EXPECT_TRUE(fresh.GetBarFlags() & CExtToolControlBar::kBarPanelMode);
  EXPECT_EQ(fresh.GetChildSize(), CSize(0, 0));
  EXPECT_EQ(fresh.HelpHitTestAt(CPoint(1, 1)), -1);
  CObject* made = RUNTIME_CLASS(CExtPanelControlBar)->CreateObject();
  ASSERT_NE(made, nullptr);
  EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CExtPanelControlBar)));
  delete made;
}

TEST_F(PanelBarTest, DockedWithoutGripperMeasuresChildPlusTwelve) {
  Make(CBRS_TOP, true, true);
  EXPECT_EQ(panel.GetChildSize(), CSize(200, 100));
  EXPECT_EQ(panel.CalcDynamicLayout(-1, LM_HORZ | LM_HORZDOCK), CSize(212, 112));
  EXPECT_EQ(panel.CalcDynamicLayout(-1, LM_VERTDOCK), CSize(212, 112));
  EXPECT_EQ(panel.CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH), CSize(210, 110)) << "floating: margins only";
  EXPECT_EQ(panel.GetMinimumWidth(), 210);
  EXPECT_EQ(panel.GetMinimumHeight(), 110);
  EXPECT_EQ(panel.GetDefaultMinimumSize(), CSize(210, 110));
  CRect window;
  panel.GetWindowRect(&window);
  EXPECT_EQ(window.Size(), CSize(212, 112));
  EXPECT_EQ(ChildCorner(), CPoint(5, 5));
}

// The gripper strip adds its thickness on one side only: 8 pixels across the left end of a bar
// docked horizontally, 10 across the top of one docked vertically; a floating bar has none.
TEST_F(PanelBarTest, TheGripperStripAddsItsThicknessAcross) {
  Make(CBRS_TOP | CBRS_GRIPPER, true, true);
  struct Case {
    const char* name;
    UINT side;
    CSize docked;
  };
  const Case cases[] = {{"top", AFX_IDW_DOCKBAR_TOP, CSize(212 + 8, 112)},
                        {"left", AFX_IDW_DOCKBAR_LEFT, CSize(212, 112 + 10)},
                        {"bottom", AFX_IDW_DOCKBAR_BOTTOM, CSize(212 + 8, 112)},
                        {"right", AFX_IDW_DOCKBAR_RIGHT, CSize(212, 112 + 10)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frame->DockControlBar(&panel, c.side);
    frame->RecalcLayout();
    gui::Pump(20);
    const bool horizontal = c.side == AFX_IDW_DOCKBAR_TOP || c.side == AFX_IDW_DOCKBAR_BOTTOM;
    EXPECT_EQ(panel.CalcDynamicLayout(-1, horizontal ? LM_HORZ | LM_HORZDOCK : LM_VERTDOCK), c.docked);
    CRect window;
    panel.GetWindowRect(&window);
    EXPECT_EQ(window.Size(), c.docked);
    EXPECT_EQ(panel.CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH), CSize(210, 110)) << "no strip when floating";
    EXPECT_EQ(ChildCorner(), CPoint(5, 5));
  }
}

// A dock bar's query (length -1, a dock side, neither the remembered width nor a commit) is the
// fixed layout for that orientation; every other query is the dynamic layout.
TEST_F(PanelBarTest, TheDockBarsQueriesTakeTheFixedLayout) {
  Make(CBRS_TOP, true, true);
  using Asked = std::vector<std::pair<bool, bool>>;
  struct Case {
    int length;
    DWORD mode;
    Asked fixed;
    CSize size;
  };
  const Case cases[] = {
      {-1, LM_HORZ | LM_HORZDOCK, {{false, true}}, CSize(212, 112)},
      {-1, LM_VERTDOCK, {{false, false}}, CSize(212, 112)},
      {-1, LM_STRETCH | LM_HORZ | LM_HORZDOCK, {{true, true}}, CSize(212, 112)},
      {-1, LM_HORZ | LM_HORZDOCK | LM_MRUWIDTH, {}, CSize(212, 112)},
      {-1, LM_HORZ | LM_HORZDOCK | LM_COMMIT, {}, CSize(212, 112)},
      {150, LM_HORZ | LM_HORZDOCK, {}, CSize(212, 112)},
      {-1, LM_HORZ | LM_MRUWIDTH, {}, CSize(210, 110)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.length << " " << std::hex << c.mode);
    panel.asked.clear();
    EXPECT_EQ(panel.CalcDynamicLayout(c.length, c.mode), c.size);
    EXPECT_EQ(panel.asked, c.fixed);
  }
}

TEST_F(PanelBarTest, WithoutADockSiteFourMoreAcross) {
  // A bar in an ordinary window has no dock site.
  CWnd host;
  ASSERT_TRUE(host.Create(L"STATIC", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 200), frame, 7));
  ASSERT_TRUE(panel.Create(L"Panel", &host, kPanelId, WS_CHILD | WS_VISIBLE | CBRS_TOP));
  ASSERT_TRUE(content.Create(L"EDIT", L"child", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &panel, 1));
  ASSERT_EQ(panel.m_pDockSite, nullptr);
  EXPECT_EQ(panel.CalcDynamicLayout(-1, LM_HORZ | LM_HORZDOCK), CSize(212, 116));
  EXPECT_EQ(panel.CalcDynamicLayout(-1, LM_VERTDOCK), CSize(216, 112));
  // It keeps the side it was created with; without a side it has no dock state yet.
  EXPECT_NE(panel.GetBarStyle() & CBRS_TOP, 0u);
  panel.SetBarStyle(panel.GetBarStyle() & ~(CBRS_ALIGN_ANY | CBRS_BORDER_ANY));
  EXPECT_EQ(panel.CalcFixedLayout(FALSE, TRUE), CSize(20 + 2 + 4, 20 + 2));
  panel.DestroyWindow();
}

TEST_F(PanelBarTest, WithoutAChildOnlyMarginsAndTheDockedAdditions) {
  Make(CBRS_TOP, false, true);
  EXPECT_EQ(panel.CalcDynamicLayout(-1, LM_HORZ | LM_HORZDOCK), CSize(12, 12));
  EXPECT_EQ(panel.CalcDynamicLayout(-1, LM_HORZ | LM_MRUWIDTH), CSize(10, 10));
}

TEST_F(PanelBarTest, ResizingNeverResizesTheChild) {
  Make(CBRS_TOP, true, true);
  panel.SetWindowPos(nullptr, 0, 0, 400, 200, SWP_NOMOVE | SWP_NOZORDER);
  gui::Pump(20);
  CRect rc;
  content.GetWindowRect(&rc);
  EXPECT_EQ(rc.Size(), CSize(200, 100));
  EXPECT_EQ(ChildCorner(), CPoint(5, 5));
  // A child moved away comes back to the corner.
  content.MoveWindow(30, 40, 200, 100);
  panel.RepositionChild(false);
  EXPECT_EQ(ChildCorner(), CPoint(5, 5));
}

TEST_F(PanelBarTest, TheFocusGoesToTheChild) {
  Make(CBRS_TOP, true, true);
  frame->SetActiveWindow();
  panel.SetFocus();
  EXPECT_EQ(::GetFocus(), content.m_hWnd);
}

TEST_F(PanelBarTest, CapturedDockedInOffice2003) {
  Make(CBRS_TOP | CBRS_GRIPPER, true, true);
  frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  gui::Pump(100);
  const gui::Image image = gui::CaptureWindow(frameHwnd);
  gui::SaveCapture(image, L"panel_bar_docked_office2003");
  CRect window, child, client;
  frame->GetWindowRect(&window);
  content.GetWindowRect(&child);
  panel.GetClientRect(&client);
  panel.ClientToScreen(&client);
  auto pixel = [&](int x, int y) { return ctltest::PixelOf(image, x - window.left, y - window.top); };
  // The child shows at the margins' corner in its own window colour, the bar's background in the
  // margins around it.
  EXPECT_EQ(child.TopLeft(), client.TopLeft() + CPoint(5, 5));
  EXPECT_EQ(pixel(child.right - 4, child.bottom - 4), ::GetSysColor(COLOR_WINDOW));
  for (const CPoint margin : {CPoint(child.left - 3, child.top + 50), CPoint(child.right + 3, child.top + 50),
                              CPoint(child.left + 100, child.top - 3), CPoint(child.left + 100, child.bottom + 3)})
    EXPECT_NE(pixel(margin.x, margin.y), ::GetSysColor(COLOR_WINDOW)) << margin.x << "," << margin.y;
}

}  // namespace
