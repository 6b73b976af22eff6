// Docking by API on hidden frames with outer dock bars: floating at a point (a bar alone only
// moves its frame), the bar inside FloatAt, docking at frame edges and into circles, the floating
// frame's bar queries and the OLE-container marks.
#include <gtest/gtest.h>

#include "dock_probes.h"
#include "toolkit/docking/control_bar_probe.h"
#include "toolkit/bars/popup_menu_wnd.h"

namespace {

using docktest::DockFrame;
using bartest::FloatingFrameOf;
using docktest::TestToolBar;

// Checks docking calls by their visible results: the rows of a dock bar as text, the circle number
// of the dock bar a bar sits in, window rectangles, and whether a floating frame's window handle
// is still alive. Each test builds its own DockFrame, puts tool bars into it, then floats or docks
// them and compares the state before and after. In the row text "|" is a row break, a letter is a
// docked bar and "#5001" is the place kept for the bar with that id. The tests share only the list
// filled by the message hook, so it has to be emptied before a hook is set.
constexpr UINT kTop = AFX_IDW_DOCKBAR_TOP;
constexpr UINT kLeft = AFX_IDW_DOCKBAR_LEFT;

// Records which bar was inside FloatAt when the floated bar fits its child.
class FloatProbe : public TestToolBar {
 public:
  FloatProbe() : TestToolBar(CSize(100, 26), CSize(30, 26)) {}
  // Records first and then runs the normal fit, so each entry is the value at the moment of the
  // call. A null entry means the fit ran while no FloatAt was in progress.
  void FitChildToClient(int cx, int cy, bool redraw) override {
    seenFloatingNow.push_back(CExtControlBarProbe::FloatingNow());
    TestToolBar::FitChildToClient(cx, cy, redraw);
  }
  static CExtControlBar* FloatingNow() { return CExtControlBarProbe::FloatingNow(); }
  std::vector<CExtControlBar*> seenFloatingNow;
};

// Custom floating positions sent on this thread.
std::vector<RECT> g_customPositions;
// A WH_CALLWNDPROC hook sees messages that are sent, not posted, before the window procedure gets
// them. The RECT is copied, so the record stays valid after the sender's own rectangle is gone.
// The hook has to be a plain function, which is why its results go to a namespace-level vector.
LRESULT CALLBACK RecordCustomFloatPos(int code, WPARAM wParam, LPARAM lParam) {
  const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code == HC_ACTION && message->message == CExtPopupMenuWnd::g_nMsgCustomFloatPos)
    g_customPositions.push_back(*reinterpret_cast<const RECT*>(message->lParam));
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST(FloatAt, FloatsInAToolkitFrameAndAloneOnlyMovesIt) {
  DockFrame f(CSize(500, 300), true);
  // Built by hand instead of with f.Tool, because the test needs the FloatProbe override. It
  // therefore repeats the steps of creating, enabling docking and docking at the top.
  auto* bar = new FloatProbe;
  f.bars.push_back(bar);
  ASSERT_TRUE(bar->Create(L"A", f.frame, 5001, docktest::kToolStyle));
  bar->EnableDocking(CBRS_ALIGN_ANY);
  f.Dock(kTop)->DockControlBarEx(bar, nullptr, false, false);
  f.frame->RecalcLayout();

  // Drops whatever docking and the first layout recorded, so the entries checked below come from
  // FloatAt alone.
  bar->seenFloatingNow.clear();
  bar->FloatAt(300, 200, CBRS_ALIGN_TOP);
  // The marker must be gone once the call returns, while the last recorded entry shows that it was
  // set during the call.
  EXPECT_EQ(FloatProbe::FloatingNow(), nullptr);
  ASSERT_FALSE(bar->seenFloatingNow.empty());
  EXPECT_EQ(bar->seenFloatingNow.back(), bar) << "the bar inside FloatAt";
  EXPECT_TRUE(bar->IsFloating());
  CExtMiniDockFrameWnd* frame = FloatingFrameOf(bar);
  ASSERT_NE(frame, nullptr);
  CRect window;
  frame->GetWindowRect(&window);
  EXPECT_EQ(window.TopLeft(), CPoint(300, 200));
  EXPECT_EQ(DockFrame::Text(f.Dock(kTop)), "|#5001|") << "a tool bar keeps its place at the edge";
  EXPECT_EQ(frame->FindControlBar(true), bar);
  EXPECT_EQ(frame->FindSingleVisibleBar(), bar);

  g_customPositions.clear();
  // The hook is limited to this thread and removed right after the second FloatAt, so the count of
  // one below covers exactly that call.
  HHOOK hook = ::SetWindowsHookExW(WH_CALLWNDPROC, &RecordCustomFloatPos, nullptr, ::GetCurrentThreadId());
  bar->FloatAt(350, 220, CBRS_ALIGN_TOP);
  ::UnhookWindowsHookEx(hook);
  EXPECT_EQ(FloatingFrameOf(bar), frame) << "no new frame";
  frame->GetWindowRect(&window);
  EXPECT_EQ(window.TopLeft(), CPoint(350, 220));
  ASSERT_EQ(g_customPositions.size(), 1u);
  CRect barWindow;
  bar->GetWindowRect(&barWindow);
  // The message carries the requested point with the size of the bar's window, not of the floating
  // frame. A bar window of 100 x 26 would give (350, 220, 450, 246).
  EXPECT_EQ(CRect(g_customPositions[0]), CRect(350, 220, 350 + barWindow.Width(), 220 + barWindow.Height()));

  // Docked again at an edge: its placeholder goes, the floating frame with its last bar.
  const HWND frameWnd = frame->m_hWnd;
  // The frame's handle was saved first because the frame object may not be used after its window
  // goes, whereas IsWindow can be asked about an old handle.
  EXPECT_TRUE(bar->DockIntoFrameCircle(kTop, 0, nullptr, true));
  // Joined the inner row, next to the place the bar left there.
  EXPECT_EQ(DockFrame::Text(f.Dock(kTop)), "|#5001 A|");
  EXPECT_FALSE(::IsWindow(frameWnd));
  EXPECT_EQ(bar->m_pDockBar, f.Dock(kTop));
}

TEST(FloatAt, ADynamicBarFloatsTopAligned) {
  DockFrame f(CSize(500, 300), true);
  TestToolBar* bar = f.Tool(L"A", 5001, CSize(100, 26), CSize(30, 26), kLeft);
  bar->m_dwStyle |= CBRS_SIZE_DYNAMIC;
  bar->FloatAt(200, 200, CBRS_ALIGN_LEFT);
  CExtMiniDockFrameWnd* frame = FloatingFrameOf(bar);
  ASSERT_NE(frame, nullptr);
  // The mask keeps only the alignment and dynamic bits. The bar came from the left side and
  // FloatAt was given CBRS_ALIGN_LEFT, so finding only the top bit shows that a dynamic bar
  // overrides the requested side.
  EXPECT_EQ(frame->m_wndDockBar.m_dwStyle & (CBRS_ALIGN_ANY | CBRS_SIZE_DYNAMIC),
            static_cast<DWORD>(CBRS_ALIGN_TOP | CBRS_SIZE_DYNAMIC));
}

TEST(FloatingFrame, FindSingleVisibleBarCountsVisibleToolkitBars) {
  DockFrame f(CSize(500, 300), true);
  TestToolBar* a = f.Tool(L"A", 5001, CSize(100, 26), CSize(30, 26));
  TestToolBar* b = f.Tool(L"B", 5002, CSize(100, 26), CSize(30, 26));
  a->FloatAt(250, 150, CBRS_ALIGN_TOP);
  CExtMiniDockFrameWnd* frame = FloatingFrameOf(a);
  ASSERT_NE(frame, nullptr);
  // Docks B straight into A's floating frame, which gives one frame with two visible bars.
  frame->m_wndDockBar.DockControlBar(b);
  EXPECT_EQ(frame->FindSingleVisibleBar(), nullptr) << "two visible bars";
  EXPECT_EQ(frame->FindControlBar(true), a);
  // The last FALSE means no delay: A is hidden at once, so the next check needs no layout first.
  f.frame->ShowControlBar(a, FALSE, FALSE);
  EXPECT_EQ(frame->FindSingleVisibleBar(), b);
  CString text;
  EXPECT_FALSE(frame->GetCaptionText(text)) << "no resizable bar";
}

// Gives -1 both for a bar that is not docked and for one in a dock bar that is not a CExtDockBar.
// That cannot be mistaken for circle 0, the outer dock bars.
int CircleOfBar(CControlBar* bar) {
  auto* dock = DYNAMIC_DOWNCAST(CExtDockBar, bar->m_pDockBar);
  return dock != nullptr ? dock->m_nDockCircle : -1;
}

TEST(DockByApi, FrameEdgesGetACircleOfTheirOwnOrTheInnermost) {
  DockFrame f(CSize(600, 400), true);
  TestToolBar* a = f.Tool(L"A", 5001, CSize(100, 26), CSize(30, 26));
  TestToolBar* b = f.Tool(L"B", 5002, CSize(100, 26), CSize(30, 26));
  TestToolBar* c = f.Tool(L"C", 5003, CSize(100, 26), CSize(30, 26));
  a->FloatAt(300, 300, CBRS_ALIGN_TOP);
  // Taken while A still floats, when its parent frame is the floating frame; after docking the
  // same call would lead elsewhere.
  const HWND floating = a->GetParentFrame()->m_hWnd;

  EXPECT_TRUE(a->DockToFrameEdge(kLeft, false, nullptr, false));
  EXPECT_EQ(CircleOfBar(a), 1);
  // A dock bar of an inner circle has the same control id as the outer one on its side, so the id
  // alone does not tell circles apart.
  EXPECT_EQ(a->m_pDockBar->GetDlgCtrlID(), static_cast<int>(kLeft));
  EXPECT_FALSE(::IsWindow(floating)) << "the floating frame went with its last bar";

  // Circle 1 is used: a new circle 1 comes right inside the outer dock bars.
  EXPECT_TRUE(b->DockToFrameEdge(kLeft, false, nullptr, false));
  EXPECT_EQ(CircleOfBar(b), 1);
  EXPECT_EQ(CircleOfBar(a), 2);

  // Innermost: a circle inside every other.
  EXPECT_TRUE(c->DockToFrameEdge(kLeft, true, nullptr, true));
  // B holds circle 1 and A circle 2 by now, so the innermost new circle is number 3.
  EXPECT_EQ(CircleOfBar(c), 3);
  EXPECT_EQ(DockFrame::Text(f.Dock(kTop)), "|#5001|") << "the bars left the top; A floated from there";

  // Not a side: nothing docks and no circle is made for it, also without a layout to tidy up.
  for (const bool recalc : {false, true}) {
    EXPECT_FALSE(c->DockToFrameEdge(0x1234, false, nullptr, recalc)) << "not a side";
    // C already sits on the left, so a circle made by mistake would show here: a new circle 1
    // would push B to 2, just as B pushed A.
    EXPECT_EQ(CircleOfBar(b), 1);
    EXPECT_EQ(CircleOfBar(c), 3);
  }
}

TEST(DockByApi, IntoACircleAsItsInnerRow) {
  DockFrame f(CSize(600, 400), true);
  TestToolBar* a = f.Tool(L"A", 5001, CSize(100, 26), CSize(30, 26));
  TestToolBar* b = f.Tool(L"B", 5002, CSize(100, 26), CSize(30, 26), AFX_IDW_DOCKBAR_BOTTOM);
  EXPECT_TRUE(b->DockIntoFrameCircle(kTop, 0, nullptr, true));
  EXPECT_EQ(DockFrame::Text(f.Dock(kTop)), "|A B|") << "joins the row next to the client area";
  EXPECT_TRUE(a->DockIntoFrameCircle(kTop, 2, nullptr, false));
  EXPECT_EQ(CircleOfBar(a), 1) << "the empty circle 1 before it goes once the bar is docked";
  EXPECT_EQ(DockFrame::Text(f.Dock(kTop)), "|B|");

  bartest::MenuFrame* plain = new bartest::MenuFrame;
  ASSERT_TRUE(plain->Create(nullptr, L"Plain", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
  // The frame is passed explicitly, since a null frame lets the call work with the bar's own
  // frame, which does have toolkit dock bars.
  EXPECT_FALSE(a->DockIntoFrameCircle(kTop, 0, plain, true)) << "a frame without toolkit dock bars";
  plain->DestroyWindow();
}

// The toolkit's floating frames of this thread.
int FloatingFrames() {
  int n = 0;
  ::EnumThreadWindows(
      ::GetCurrentThreadId(),
      [](HWND window, LPARAM count) {
        // FromHandlePermanent finds only windows that already have a lasting CWnd object and
        // creates no temporary ones, so foreign windows come back as null and are skipped.
        CWnd* w = CWnd::FromHandlePermanent(window);
        if (w != nullptr && w->IsKindOf(RUNTIME_CLASS(CExtMiniDockFrameWnd))) ++*reinterpret_cast<int*>(count);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&n));
  return n;
}

// A target that holds no place in a dock bar, a bar without a window or a circle that cannot
// exist: nothing moves and the call answers false.
TEST(DockByApi, BarsWithoutAPlaceOrAWindowAreRefused) {
  DockFrame f(CSize(600, 400), true);
  TestToolBar* a = f.Tool(L"A", 5001, CSize(100, 26), CSize(30, 26));
  auto* loose = new TestToolBar(CSize(100, 26), CSize(30, 26));
  f.bars.push_back(loose);
  ASSERT_TRUE(loose->Create(L"L", f.frame, 5002, docktest::kToolStyle));
  loose->EnableDocking(CBRS_ALIGN_ANY);
  ASSERT_EQ(loose->m_pDockBar, nullptr);
  const std::string leftBefore = DockFrame::Text(f.Dock(kLeft));
  // Counts the dock bars on all sides and in all circles, so an extra circle is noticed even where
  // the row text of the outer bars stays the same.
  auto dockBars = [&] {
    int n = 0;
    for (POSITION at = f.frame->m_listControlBars.GetHeadPosition(); at != nullptr;)
      n += static_cast<CControlBar*>(f.frame->m_listControlBars.GetNext(at))->IsDockBar() ? 1 : 0;
    return n;
  };
  const int dockBarsBefore = dockBars();

  // The bar the method is called on is the target, and the argument is the bar to be moved.
  EXPECT_FALSE(loose->DockBesideBar(a, kTop, 50)) << "an undocked target";
  EXPECT_EQ(loose->m_pDockBar, nullptr);
  EXPECT_EQ(a->m_pDockBar, f.Dock(kTop));
  EXPECT_EQ(DockFrame::Text(f.Dock(kTop)), "|A|");

  // Never created, so it has no window handle; each call below must refuse it before changing
  // anything.
  TestToolBar unmade(CSize(100, 26), CSize(30, 26));
  EXPECT_FALSE(unmade.DockIntoFrameCircle(kTop, 0, f.frame, true));
  EXPECT_FALSE(unmade.DockToFrameEdge(kLeft, false, f.frame, true));
  EXPECT_FALSE(unmade.DockNextToBar(50, a, kTop, true));
  EXPECT_FALSE(a->DockBesideBar(&unmade, kTop, 50));
  EXPECT_EQ(dockBars(), dockBarsBefore) << "no circle was made for a bar without a window";
  const int floatingBefore = FloatingFrames();
  // EnableDocking was not called for this bar, so the dock site is set by hand to leave the
  // missing window as the obstacle. It is cleared again so that the bar goes out of scope without
  // a tie to the frame.
  unmade.m_pDockSite = f.frame;
  unmade.FloatAt(100, 100, CBRS_ALIGN_TOP);
  unmade.m_pDockSite = nullptr;
  EXPECT_EQ(unmade.m_pDockBar, nullptr);
  EXPECT_EQ(FloatingFrames(), floatingBefore) << "no floating frame was made";

  EXPECT_FALSE(a->DockIntoFrameCircle(kTop, -1, nullptr, true));
  EXPECT_EQ(a->m_pDockBar, f.Dock(kTop));
  EXPECT_EQ(DockFrame::Text(f.Dock(kTop)), "|A|");
  EXPECT_EQ(DockFrame::Text(f.Dock(kLeft)), leftBefore) << "no circle was made for a refused bar";
}

TEST(DockByApi, OleControlContainersAreMarkedAndCleared) {
  DockFrame f(CSize(300, 200), true);
  CWnd panel;
  // Builds a chain of frame, panel and control, so that the mark has to travel up through two
  // levels of parents.
  ASSERT_TRUE(panel.Create(L"STATIC", L"", WS_CHILD, CRect(0, 0, 50, 50), f.frame, 100));
  auto* control = new COleControl;
  ASSERT_TRUE(control->Create(L"STATIC", L"", WS_CHILD, CRect(0, 0, 10, 10), &panel, 101));
  EXPECT_TRUE(CExtControlBar::MarkOleControlContainers(control)) << "a control answers for itself";
  EXPECT_TRUE(CExtControlBar::MarkOleControlContainers(f.frame));
  EXPECT_NE(panel.m_nFlags & CWnd::WF_OLECTLCONTAINER, 0u);
  EXPECT_NE(f.frame->m_nFlags & CWnd::WF_OLECTLCONTAINER, 0u);
  control->DestroyWindow();
  delete control;
  // The same call works out the marks afresh: with the control gone, it has to clear the flag on
  // the panel and the frame.
  CExtControlBar::MarkOleControlContainers(f.frame);
  EXPECT_EQ(panel.m_nFlags & CWnd::WF_OLECTLCONTAINER, 0u);
  EXPECT_EQ(f.frame->m_nFlags & CWnd::WF_OLECTLCONTAINER, 0u);
  // The panel is a local object, so its window is destroyed before the object goes out of scope.
  panel.DestroyWindow();
}

}  // namespace
