// Control bars in a frame: a tool-bar-like bar and a status bar. The bar
// docks at each edge, floats into a floating frame and docks back (through
// the API and with a real mouse drag); the view gets what the bars leave;
// command states reach the bar's buttons at idle time; the status bar follows
// menu tracking and the mouse; tool tips show the tip part of the prompts;
// hidden bars give their space back; a bar that leaves a dock bar leaves one
// placeholder of its id; a delayed show or hide waits through measuring
// layouts; border styles take the framework's doubled border.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/afxwin.h"
#include "gui_harness.h"
#include "ui_resources.h"
#include "ui_test_util.h"

namespace {

// The test process's one application object. The tests call its OnIdle by hand, so idle work
// happens at a known point and not whenever a message loop runs dry.
class CBarsTestApp : public CWinApp {
 public:
  CBarsTestApp() : CWinApp(L"Bars Test") {}
};
CBarsTestApp theApp;

constexpr int kButtonWidth = 40;
constexpr int kButtonHeight = 22;
constexpr int kGap = 2;
// Must differ from AFX_IDW_TOOLBAR: a dock bar remembers the place of a bar that left by the bar's
// id alone, so two bars with one id could not be told apart.
constexpr UINT kSecondBarId = 0xE810;
// Runs parallel to kButtonLabels and CButtonBar::m_buttons: the same index means the same button
// in all three.
const UINT kButtonIds[] = {ID_BAR_RUN, ID_BAR_STOP, ID_BAR_OPTION};
const wchar_t* const kButtonLabels[] = {L"Run", L"Stop", L"Dead"};

// A tool-bar-like bar: push buttons in a row, or in a column when docked at
// the left or right.
class CButtonBar : public CControlBar {
 public:
  // How many buttons, counted from the first, the bar makes room for. It feeds CalcFixedLayout;
  // the three button windows exist whatever its value.
  int m_nButtons = 3;
  CButton m_buttons[3];

  // Returns FALSE as soon as the window or one of its buttons fails; CBarsFrame::OnCreate turns
  // that into a failed frame. The title later shows as the caption of the floating frame. The
  // window starts empty and gets its size from the first layout.
  BOOL CreateBar(CWnd* parent, UINT id, LPCTSTR title) {
    // Set before the window is created, because OnSize reads the bar's direction from m_dwStyle.
    // The tool tip and fly-by flags are what the mouse test over the bar depends on.
    m_dwStyle = CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_FIXED;
    if (!CWnd::Create(nullptr, title, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), parent, id)) return FALSE;
    auto* font = CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
    for (int i = 0; i < 3; ++i) {
      // The last button is a check box that looks like a push button: a plain push button keeps no
      // check state, so BM_GETCHECK could not report what OnUpdateOption sets.
      const DWORD style = WS_CHILD | WS_VISIBLE | (i == 2 ? (BS_AUTOCHECKBOX | BS_PUSHLIKE) : BS_PUSHBUTTON);
      if (!m_buttons[i].Create(kButtonLabels[i], style, CRect(0, 0, kButtonWidth, kButtonHeight), this, kButtonIds[i]))
        return FALSE;
      m_buttons[i].SetFont(font);
    }
    return TRUE;
  }

  // Changes the count and the visible buttons but starts no layout; the bar keeps its size until
  // the next one. That gap is what the RecalcLayout test needs. Pass 1 to 3, since the gaps are
  // counted as one less than the buttons.
  void SetButtonCount(int n) {
    m_nButtons = n;
    for (int i = 0; i < 3; ++i) m_buttons[i].ShowWindow(i < n ? SW_SHOW : SW_HIDE);
  }

  // A bar aligned neither left nor right counts as horizontal.
  bool Horizontal() const { return (m_dwStyle & CBRS_ORIENT_VERT) == 0; }

  // Starts from an empty rectangle, so CalcInsideRect leaves a negative width and height that
  // stand for the margins; subtracting them adds the margins to the buttons' size. With margins of
  // 9 and 3 the width is -12, and 124 becomes 136. The bar has the length of its buttons even when
  // asked to stretch.
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override {
    CRect inside(0, 0, 0, 0);
    CalcInsideRect(inside, bHorz);  // negative: the margins
    const int step = bHorz ? kButtonWidth : kButtonHeight;
    // Three buttons in a row take 3 * 40 + 2 * 2 = 124, in a column 3 * 22 + 2 * 2 = 70. With two
    // buttons the row is 82, so dropping one saves a button and a gap, 42.
    const int along = m_nButtons * step + (m_nButtons - 1) * kGap;
    CSize size = bHorz ? CSize(along - inside.Width(), kButtonHeight - inside.Height())
                       : CSize(kButtonWidth - inside.Width(), along - inside.Height());
    (void)bStretch;
    return size;
  }

 protected:
  // Places the buttons inside the same margins that CalcFixedLayout added, so both must use
  // CalcInsideRect with the same direction. The direction comes from m_dwStyle, not from cx and
  // cy. Hidden buttons are moved as well, so they are in place when SetButtonCount shows them
  // again.
  afx_msg void OnSize(UINT nType, int cx, int cy) {
    CControlBar::OnSize(nType, cx, cy);
    CRect inside;
    GetClientRect(&inside);
    CalcInsideRect(inside, Horizontal());
    for (int i = 0; i < 3; ++i) {
      if (Horizontal())
        m_buttons[i].MoveWindow(inside.left + i * (kButtonWidth + kGap), inside.top, kButtonWidth, kButtonHeight);
      else
        m_buttons[i].MoveWindow(inside.left, inside.top + i * (kButtonHeight + kGap), kButtonWidth, kButtonHeight);
    }
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CButtonBar, CControlBar)
  ON_WM_SIZE()
END_MESSAGE_MAP()

class CBarsFrame : public CFrameWnd {
 public:
  CButtonBar m_bar;
  CButtonBar m_bar2;  // made by tests that need a second bar
  CStatusBar m_status;
  CWnd m_view;
  // What the update handlers report. A change reaches the buttons when the command states are next
  // updated, so tests set these and then call OnIdle.
  bool m_running = false;
  bool m_option = false;
  // Counts the commands of both Run and Stop, since the message map sends the two to OnRun.
  int m_runs = 0;

  // The whole window including its borders, in the frame's client coordinates, so that results for
  // different bars and the view can be compared with each other and with Client().
  CRect InClient(CWnd& wnd) {
    CRect r;
    wnd.GetWindowRect(&r);
    ScreenToClient(&r);
    return r;
  }
  CRect Client() {
    CRect r;
    GetClientRect(&r);
    return r;
  }
  // Valid just for the ids of the dock bars, which EnableDocking creates in OnCreate: the cast is
  // unchecked, and callers use the result without a null test.
  CDockBar* DockBar(UINT id) { return static_cast<CDockBar*>(GetControlBar(id)); }

 protected:
  // Any failed step returns -1, which makes the frame's Create fail and stops the test in SetUp.
  // The base class goes first, then the children, and docking last because it needs the bar to
  // exist.
  afx_msg int OnCreate(LPCREATESTRUCT cs) {
    if (CFrameWnd::OnCreate(cs) == -1) return -1;
    // The id AFX_IDW_PANE_FIRST makes this window the one that layouts give the space left over by
    // the bars. The class brush has to be a system colour plus one, the form Windows expects
    // there.
    if (!m_view.Create(AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)), nullptr,
                       WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, AFX_IDW_PANE_FIRST))
      return -1;
    if (!m_bar.CreateBar(this, AFX_IDW_TOOLBAR, L"Tools")) return -1;
    if (!m_status.Create(this)) return -1;
    // The separator comes first and so becomes pane 0, the message pane that prompts and "Ready"
    // are written to.
    static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM};
    m_status.SetIndicators(indicators, 3);
    // The bar and the frame must both allow docking before DockControlBar: the bar's call gives it
    // the dock context that ToggleDocking uses, the frame's call makes the dock bars to dock in.
    m_bar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_bar);
    return 0;
  }
  afx_msg void OnRun() { ++m_runs; }
  // Empty but needed: OnUpdateOption sets the check and not the enabled state, so the framework
  // enables the button by whether its command has a handler.
  afx_msg void OnOption() {}
  afx_msg void OnUpdateStop(CCmdUI* ui) { ui->Enable(m_running); }
  afx_msg void OnUpdateOption(CCmdUI* ui) { ui->SetCheck(m_option ? 1 : 0); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBarsFrame, CFrameWnd)
  ON_WM_CREATE()
  ON_COMMAND(ID_BAR_RUN, &CBarsFrame::OnRun)
  ON_COMMAND(ID_BAR_STOP, &CBarsFrame::OnRun)
  ON_COMMAND(ID_BAR_OPTION, &CBarsFrame::OnOption)
  ON_UPDATE_COMMAND_UI(ID_BAR_STOP, &CBarsFrame::OnUpdateStop)
  ON_UPDATE_COMMAND_UI(ID_BAR_OPTION, &CBarsFrame::OnUpdateOption)
END_MESSAGE_MAP()

void Save(HWND hwnd, const wchar_t* name) { gui::SaveCapture(gui::CaptureWindow(hwnd), name); }

class BarsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The frame deletes itself when its window is destroyed, as MFC frames do, so no test deletes
    // it. hFrame is kept beside it so that TearDown can ask whether the window still exists
    // without touching the object.
    frame = new CBarsFrame;
    ASSERT_TRUE(frame->Create(nullptr, L"Bars", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(80, 60, 580, 420)));
    hFrame = frame->m_hWnd;
    // Idle processing updates the main window, so without this OnIdle would not reach the frame.
    theApp.m_pMainWnd = frame;
    frame->ShowWindow(SW_SHOW);
    frame->UpdateWindow();
    Settle();
  }
  void TearDown() override {
    // Cleared before the window goes: the framework ends the message loop when the main window is
    // destroyed, and a quit message left in the queue would disturb the next test.
    theApp.m_pMainWnd = nullptr;
    if (::IsWindow(hFrame)) ::DestroyWindow(hFrame);
    fwtest::Pump(50);
  }
  // Idle time (delayed layouts, command states), then paint.
  void Settle() {
    // Idle first, so that delayed shows, hides and layouts are carried out before the explicit
    // layout. Tests about delayed work call OnIdle alone, since the RecalcLayout here would hide
    // whether idle time did the job.
    theApp.OnIdle(0);
    frame->RecalcLayout();
    fwtest::Pump(60);
  }
  // Null while the bar is docked. Docking destroys the floating frame, so a pointer from here must
  // be fetched again after each dock and float.
  CFrameWnd* MiniFrame() { return frame->m_bar.IsFloating() ? frame->m_bar.GetParentFrame() : nullptr; }

  CBarsFrame* frame = nullptr;
  HWND hFrame = nullptr;
};

TEST_F(BarsTest, BarDocksAtEachEdgeAndTheViewGetsTheRest) {
  struct Case {
    UINT dockBar;
    const wchar_t* capture;
  };
  // The bar starts at the top, so beginning at the left and ending at the top makes every case a
  // real move.
  const Case cases[] = {
      {AFX_IDW_DOCKBAR_LEFT, L"bars_docked_left"},
      {AFX_IDW_DOCKBAR_RIGHT, nullptr},
      {AFX_IDW_DOCKBAR_BOTTOM, nullptr},
      {AFX_IDW_DOCKBAR_TOP, L"bars_docked_top"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dockBar);
    frame->DockControlBar(&frame->m_bar, c.dockBar);
    Settle();
    ASSERT_NE(frame->m_bar.m_pDockBar, nullptr);
    EXPECT_EQ(static_cast<UINT>(frame->m_bar.m_pDockBar->GetDlgCtrlID()), c.dockBar);
    // Relies on the four dock bar ids being consecutive with top first and bottom last. FindBar
    // gives -1 for a missing bar, and entry 0 is a row separator, so a docked bar has an index
    // above 0.
    for (UINT id = AFX_IDW_DOCKBAR_TOP; id <= AFX_IDW_DOCKBAR_BOTTOM; ++id) {
      // In one dock bar only, and no remembered place left behind.
      EXPECT_EQ(frame->DockBar(id)->FindBar(&frame->m_bar) > 0, id == c.dockBar) << id;
      // A remembered place is stored as the bar's id cast to a pointer, so FindBar can look for it
      // in the same way. Going straight from one dock bar to another must not leave one, unlike
      // floating.
      EXPECT_EQ(frame->DockBar(id)->FindBar(reinterpret_cast<CControlBar*>(static_cast<UINT_PTR>(AFX_IDW_TOOLBAR))), -1);
    }
    const CRect client = frame->Client();
    const CRect bar = frame->InClient(frame->m_bar);
    const CRect status = frame->InClient(frame->m_status);
    const CRect view = frame->InClient(frame->m_view);
    EXPECT_EQ(status.bottom, client.bottom);
    EXPECT_EQ(status.Width(), client.Width());
    EXPECT_GT(status.Height(), 10);
    // The status bar keeps the full width in each case, so a bar at the left or right ends at the
    // status bar's top, and the view loses just the strip on the docked side.
    switch (c.dockBar) {
      case AFX_IDW_DOCKBAR_TOP:
        EXPECT_GT(bar.Width(), bar.Height());
        EXPECT_EQ(bar.top, 0);
        EXPECT_EQ(view, CRect(0, bar.bottom, client.right, status.top));
        break;
      case AFX_IDW_DOCKBAR_BOTTOM:
        EXPECT_GT(bar.Width(), bar.Height());
        EXPECT_EQ(bar.bottom, status.top);
        EXPECT_EQ(view, CRect(0, 0, client.right, bar.top));
        break;
      case AFX_IDW_DOCKBAR_LEFT:
        EXPECT_GT(bar.Height(), bar.Width());
        EXPECT_EQ(bar.left, 0);
        EXPECT_EQ(view, CRect(bar.right, 0, client.right, status.top));
        break;
      case AFX_IDW_DOCKBAR_RIGHT:
        EXPECT_GT(bar.Height(), bar.Width());
        EXPECT_EQ(bar.right, client.right);
        EXPECT_EQ(view, CRect(0, 0, bar.left, status.top));
        break;
    }
    if (c.capture != nullptr) Save(hFrame, c.capture);
  }
}

TEST_F(BarsTest, FloatsIntoAFloatingFrameAndDocksBack) {
  const int barHeight = frame->InClient(frame->m_bar).Height();
  CRect frameRect;
  frame->GetWindowRect(&frameRect);
  // Screen coordinates, for the top left corner of the floating frame itself and not of the bar
  // inside it.
  const CPoint at(frameRect.left + 140, frameRect.top + 150);
  frame->FloatControlBar(&frame->m_bar, at);
  Settle();

  ASSERT_TRUE(frame->m_bar.IsFloating());
  CFrameWnd* mini = MiniFrame();
  ASSERT_NE(mini, nullptr);
  HWND hMini = mini->m_hWnd;
  EXPECT_TRUE(mini->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd)));
  EXPECT_TRUE(mini->IsWindowVisible());
  EXPECT_EQ(::GetWindow(hMini, GW_OWNER), hFrame);
  EXPECT_EQ(gui::WindowText(hMini), L"Tools");
  CRect miniRect;
  mini->GetWindowRect(&miniRect);
  EXPECT_EQ(miniRect.TopLeft(), at);
  // The floating frame fits the bar exactly.
  CRect miniClient, barWindow;
  mini->GetClientRect(&miniClient);
  frame->m_bar.GetWindowRect(&barWindow);
  EXPECT_EQ(miniClient.Size(), barWindow.Size());
  // The top keeps the bar's place; the view takes the space back.
  CDockBar* top = frame->DockBar(AFX_IDW_DOCKBAR_TOP);
  // The count covers real bars, while FindBar below still finds the remembered place, so an empty
  // dock bar may hold entries.
  EXPECT_EQ(top->GetDockedCount(), 0);
  EXPECT_GT(top->FindBar(reinterpret_cast<CControlBar*>(static_cast<UINT_PTR>(AFX_IDW_TOOLBAR))), 0);
  EXPECT_EQ(frame->InClient(frame->m_view).top, 0);
  Save(hFrame, L"bars_floating_frame_view");
  Save(hMini, L"bars_floating");

  // The context remembers both places: docking takes the bar back to its placeholder and uses it
  // up, and the next toggle floats it at the last floating position.
  frame->m_bar.m_pDockContext->ToggleDocking();
  Settle();
  EXPECT_FALSE(frame->m_bar.IsFloating());
  EXPECT_EQ(frame->m_bar.m_pDockBar, top);
  EXPECT_EQ(top->FindBar(reinterpret_cast<CControlBar*>(static_cast<UINT_PTR>(AFX_IDW_TOOLBAR))), -1);
  // Checked through the saved handle, because the floating frame object must not be used after
  // docking has destroyed the window.
  EXPECT_FALSE(::IsWindow(hMini));
  EXPECT_EQ(frame->InClient(frame->m_view).top, barHeight);

  // Toggling again floats it where it floated last; a double click on the
  // floating frame's caption docks it.
  frame->m_bar.m_pDockContext->ToggleDocking();
  Settle();
  mini = MiniFrame();
  ASSERT_NE(mini, nullptr);
  mini->GetWindowRect(&miniRect);
  EXPECT_EQ(miniRect.TopLeft(), at);
  // Floating again made a new window, so the old handle is of no use for the check after the
  // double click.
  hMini = mini->m_hWnd;
  ::SendMessageW(hMini, WM_NCLBUTTONDBLCLK, HTCAPTION, MAKELPARAM(miniRect.left + 10, miniRect.top + 5));
  Settle();
  EXPECT_FALSE(frame->m_bar.IsFloating());
  EXPECT_FALSE(::IsWindow(hMini));
  EXPECT_EQ(frame->InClient(frame->m_view).top, barHeight);
}

TEST_F(BarsTest, MouseDragFloatsTheBarAndDocksItAtAnotherEdge) {
  gui::Pause(100);
  // From the gripper to the middle of the view.
  CRect bar;
  frame->m_bar.GetWindowRect(&bar);
  // Four pixels from the left edge lies on the gripper; further in, the press would land on a
  // button and not start a drag.
  const CPoint grip(bar.left + 4, bar.top + bar.Height() / 2);
  CRect view;
  frame->m_view.GetWindowRect(&view);
  const CPoint middle = view.CenterPoint();
  HANDLE drag = gui::StartMouseDrag(grip, middle);
  ASSERT_NE(drag, nullptr);
  // Polls with a zero wait and keeps pumping: the dragged windows belong to this thread, so a
  // blocking wait would stop them from handling the mouse input. Running into the 20 second limit
  // shows up in the checks that follow.
  fwtest::PumpUntil([&] { return ::WaitForSingleObject(drag, 0) == WAIT_OBJECT_0; }, 20000);
  ::CloseHandle(drag);
  Settle();
  ASSERT_TRUE(frame->m_bar.IsFloating());
  CFrameWnd* mini = MiniFrame();
  ASSERT_NE(mini, nullptr);
  CRect miniRect;
  mini->GetWindowRect(&miniRect);
  // The exact position depends on where the bar was gripped, so it is enough that the drop point
  // lies in the floating frame.
  EXPECT_TRUE(miniRect.PtInRect(middle)) << miniRect.left << "," << miniRect.top;
  EXPECT_EQ(frame->InClient(frame->m_view).top, 0);
  Save(hFrame, L"bars_dragged_out");

  // By the floating frame's caption onto the frame's left edge.
  HWND hMini = mini->m_hWnd;
  // Half way down the small caption, below the frame's border. With a border of 3 and a caption of
  // 23 that is 3 + 11 = 14 pixels below the top. Twelve pixels from the left keeps clear of the
  // close button.
  const CPoint caption(miniRect.left + 12, miniRect.top + ::GetSystemMetrics(SM_CYFIXEDFRAME) +
                                               ::GetSystemMetrics(SM_CYSMCAPTION) / 2);
  CRect client = frame->Client();
  frame->ClientToScreen(&client);
  const CPoint leftEdge(client.left + 3, client.top + client.Height() / 2);
  drag = gui::StartMouseDrag(caption, leftEdge);
  ASSERT_NE(drag, nullptr);
  fwtest::PumpUntil([&] { return ::WaitForSingleObject(drag, 0) == WAIT_OBJECT_0; }, 20000);
  ::CloseHandle(drag);
  Settle();
  EXPECT_FALSE(frame->m_bar.IsFloating());
  EXPECT_FALSE(::IsWindow(hMini));
  ASSERT_NE(frame->m_bar.m_pDockBar, nullptr);
  EXPECT_EQ(frame->m_bar.m_pDockBar->GetDlgCtrlID(), AFX_IDW_DOCKBAR_LEFT);
  const CRect docked = frame->InClient(frame->m_bar);
  // Taller than wide shows that the bar changed to its column layout and was not just moved.
  EXPECT_GT(docked.Height(), docked.Width());
  EXPECT_EQ(frame->InClient(frame->m_view).left, docked.right);
  Save(hFrame, L"bars_dragged_left");
}

TEST_F(BarsTest, CommandStatesReachTheButtonsAtIdle) {
  struct State {
    bool running;
    bool option;
  };
  // The second pass floats the bar and repeats the checks, since the buttons then sit in another
  // top-level window and both states and commands have to cross to the owning frame.
  for (int floating = 0; floating < 2; ++floating) {
    SCOPED_TRACE(floating ? "floating" : "docked");
    if (floating) {
      CRect r;
      frame->GetWindowRect(&r);
      frame->FloatControlBar(&frame->m_bar, CPoint(r.left + 60, r.top + 120));
      Settle();
      ASSERT_TRUE(frame->m_bar.IsFloating());
    }
    // The two flags are opposite in each state and both flip in between, so an update that reached
    // the wrong button, or none, fails at least one check.
    for (const State s : {State{false, true}, State{true, false}}) {
      frame->m_running = s.running;
      frame->m_option = s.option;
      theApp.OnIdle(0);
      EXPECT_TRUE(frame->m_bar.m_buttons[0].IsWindowEnabled());  // handled, no update handler
      EXPECT_EQ(frame->m_bar.m_buttons[1].IsWindowEnabled() != FALSE, s.running);
      EXPECT_EQ(frame->m_bar.m_buttons[2].SendMessage(BM_GETCHECK) == BST_CHECKED, s.option);
    }
    // A button's command reaches the frame that owns the bar.
    const int runs = frame->m_runs;
    frame->m_bar.m_buttons[0].SendMessage(BM_CLICK);
    fwtest::Pump(30);
    EXPECT_EQ(frame->m_runs, runs + 1);
  }
}

TEST_F(BarsTest, StatusTextFollowsMenuTracking) {
  HMENU menu = ::CreatePopupMenu();
  // Belongs to the first menu once appended to it, so destroying that menu frees this one too.
  HMENU sub = ::CreatePopupMenu();
  ::AppendMenuW(menu, MF_STRING, ID_BAR_RUN, L"Run");
  ::AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), L"More");
  struct Case {
    UINT item;
    UINT flags;
    HMENU menu;
    const wchar_t* text;
  };
  // Each case is a hand-made WM_MENUSELECT, so an item need not be in the menu. For a submenu the
  // item is its position, here 1 for "More", and not a command id. Flags of 0xFFFF with no menu
  // mean that the menu closed. The cases with empty text follow ones that set a prompt, so the old
  // text must be cleared and not merely left.
  const Case cases[] = {
      {ID_BAR_RUN, MF_STRING | MF_HILITE, menu, L"Run the calculation"},
      {ID_BAR_NOTIP, MF_STRING | MF_HILITE, menu, L"A prompt without a tip"},
      {1, MF_POPUP | MF_HILITE, menu, L""},
      {ID_FILE_OPEN, MF_STRING | MF_HILITE, menu, L"Open an existing document"},  // the framework's own
      {SC_CLOSE, MF_STRING | MF_HILITE | MF_SYSMENU, ::GetSystemMenu(hFrame, FALSE), L"Close the window"},
      {40999, MF_STRING | MF_HILITE, menu, L""},
      {0, 0xFFFF, nullptr, L"Ready"},  // the menu closed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    frame->SendMessage(WM_MENUSELECT, MAKEWPARAM(c.item, c.flags), reinterpret_cast<LPARAM>(c.menu));
    EXPECT_EQ(std::wstring(frame->m_status.GetPaneText(0).GetString()), c.text);
    // The message pane and the window text must agree, so other programs reading the status bar's
    // window text see the same message.
    EXPECT_EQ(gui::WindowText(frame->m_status.m_hWnd), c.text);
  }
  ::DestroyMenu(menu);
}

TEST_F(BarsTest, StatusTextAndToolTipFollowTheMouseOverTheBar) {
  // Fly-by: the prompt of the button under the mouse, "Ready" once it left.
  CRect stop;
  frame->m_bar.m_buttons[1].GetWindowRect(&stop);
  ::SetCursorPos(stop.CenterPoint().x, stop.CenterPoint().y);
  // Relative to the button's client area, as WM_MOUSEMOVE wants it, while SetCursorPos above takes
  // screen coordinates.
  const LPARAM inButton = MAKELPARAM(stop.Width() / 2, stop.Height() / 2);
  EXPECT_TRUE(fwtest::PumpUntil(
      [&] {
        // Posted and not sent, so that it passes through the message loop, where the framework
        // filters messages before dispatch. Repeating it is harmless here, as the status text has
        // no rest time to restart.
        frame->m_bar.m_buttons[1].PostMessage(WM_MOUSEMOVE, 0, inButton);
        fwtest::Pump(20);
        return frame->m_status.GetPaneText(0) == L"Stop the calculation";
      },
      5000));
  // The tip shows the part after the line feed once the mouse rests (every
  // move starts the control's wait again): over a disabled button (the tool
  // is its rectangle in the bar) and over an enabled one (the button itself).
  struct TipCase {
    int button;
    const wchar_t* tip;
    const wchar_t* capture;
  };
  // Stop is disabled because m_running is still false, so the first case covers the disabled
  // button and the second the enabled one.
  for (const TipCase& c : {TipCase{1, L"Stop", L"bars_tooltip"}, TipCase{0, L"Run", nullptr}}) {
    SCOPED_TRACE(c.button);
    CButton& button = frame->m_bar.m_buttons[c.button];
    CRect r;
    button.GetWindowRect(&r);
    ::SetCursorPos(r.CenterPoint().x, r.CenterPoint().y);
    // Posted once and outside the polling loop: a move in every round would restart the wait and
    // the tip would not appear.
    button.PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(r.Width() / 2, r.Height() / 2));
    HWND tip = nullptr;
    EXPECT_TRUE(fwtest::PumpUntil(
        [&] {
          // Reset in every round, so that a tip which has since disappeared is not taken for the
          // current one.
          tip = nullptr;
          ::EnumThreadWindows(
              ::GetCurrentThreadId(),
              [](HWND h, LPARAM p) -> BOOL {
                // The callback captures nothing, as a Windows callback requires, and hands the
                // window back through its parameter. Returning TRUE goes on with the search, so
                // the last visible tip window counts.
                if (gui::ClassName(h) == TOOLTIPS_CLASSW && ::IsWindowVisible(h)) *reinterpret_cast<HWND*>(p) = h;
                return TRUE;
              },
              reinterpret_cast<LPARAM>(&tip));
          return tip != nullptr && gui::WindowText(tip) == c.tip;
        },
        8000));
    if (tip != nullptr && c.capture != nullptr) {
      fwtest::Pump(100);
      Save(tip, c.capture);
    }
  }

  CRect view;
  frame->m_view.GetWindowRect(&view);
  ::SetCursorPos(view.CenterPoint().x, view.CenterPoint().y);
  frame->m_view.PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(view.Width() / 2, view.Height() / 2));
  EXPECT_TRUE(fwtest::PumpUntil([&] { return frame->m_status.GetPaneText(0) == L"Ready"; }, 5000));
}

TEST_F(BarsTest, ToolTipTextIsTheTipPartOfThePrompt) {
  struct Case {
    UINT_PTR id;
    UINT flags;
    const wchar_t* tip;
  };
  // A tool is named by its command id or, with TTF_IDISHWND, by its window handle, from which the
  // command id has to be found. A prompt without a tip part and an unknown id both give an empty
  // tip.
  const Case cases[] = {
      {ID_BAR_RUN, 0, L"Run"},
      {reinterpret_cast<UINT_PTR>(frame->m_bar.m_buttons[2].m_hWnd), TTF_IDISHWND, L"Dead cards"},
      {ID_BAR_NOTIP, 0, L""},
      {ID_FILE_SAVE, 0, L"Save"},
      {40999, 0, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Either window may be the one that gets the tip request, so both must give the same answer.
    for (CWnd* target : {static_cast<CWnd*>(frame), static_cast<CWnd*>(&frame->m_bar)}) {
      NMTTDISPINFOW info = {};
      info.hdr.code = TTN_GETDISPINFOW;
      info.hdr.idFrom = c.id;
      info.uFlags = c.flags;
      // Old text in the buffer shows whether an empty tip is really written. lpszText starts as
      // null, so the handler has to set it as well.
      wcscpy(info.szText, L"stale");
      target->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
      ASSERT_NE(info.lpszText, nullptr);
      EXPECT_EQ(std::wstring(info.lpszText), c.tip);
    }
  }
}

TEST_F(BarsTest, HiddenBarsGiveTheirSpaceBack) {
  const CRect client = frame->Client();
  const int barHeight = frame->InClient(frame->m_bar).Height();
  const int statusHeight = frame->InClient(frame->m_status).Height();
  EXPECT_EQ(frame->InClient(frame->m_view), CRect(0, barHeight, client.right, client.bottom - statusHeight));

  // The last argument is the delay: FALSE lays the frame out at once, so the view can be checked
  // without idle time.
  frame->ShowControlBar(&frame->m_bar, FALSE, FALSE);
  frame->ShowControlBar(&frame->m_status, FALSE, FALSE);
  EXPECT_FALSE(frame->m_bar.IsWindowVisible());
  EXPECT_EQ(frame->InClient(frame->m_view), client);

  // A delayed show waits for idle time.
  frame->ShowControlBar(&frame->m_bar, TRUE, TRUE);
  EXPECT_FALSE(frame->m_bar.IsWindowVisible());
  // IsVisible tells what the bar will be once pending changes are done, IsWindowVisible what is on
  // the screen now. Between a delayed request and idle time the two differ.
  EXPECT_TRUE(frame->m_bar.IsVisible());
  theApp.OnIdle(0);
  EXPECT_TRUE(frame->m_bar.IsWindowVisible());
  EXPECT_EQ(frame->InClient(frame->m_view).top, barHeight);

  // The view command shows the status bar again and its state says so.
  struct CheckProbe : CCmdUI {
    // Records the state in place of a menu item; -1 means that no handler set it, which differs
    // from both unchecked and checked.
    int check = -1;
    void SetCheck(int n) override { check = n; }
  };
  CheckProbe probe;
  probe.m_nID = ID_VIEW_STATUS_BAR;
  probe.DoUpdate(frame, FALSE);
  EXPECT_EQ(probe.check, 0);
  // The command toggles, and the status bar is hidden at this point, so it shows the bar.
  frame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
  EXPECT_TRUE(frame->m_status.IsWindowVisible());
  EXPECT_EQ(frame->InClient(frame->m_view).bottom, client.bottom - statusHeight);
  probe.DoUpdate(frame, FALSE);
  EXPECT_EQ(probe.check, 1);

  // A floating bar hides with its floating frame; closing the frame hides
  // the bar, which comes back with the frame.
  CRect r;
  frame->GetWindowRect(&r);
  frame->FloatControlBar(&frame->m_bar, CPoint(r.left + 100, r.top + 100));
  Settle();
  CFrameWnd* mini = MiniFrame();
  ASSERT_NE(mini, nullptr);
  frame->ShowControlBar(&frame->m_bar, FALSE, FALSE);
  EXPECT_FALSE(mini->IsWindowVisible());
  // Hidden but not destroyed, which is why the same pointer serves for all the checks below.
  EXPECT_TRUE(mini->IsWindow());
  frame->ShowControlBar(&frame->m_bar, TRUE, FALSE);
  EXPECT_TRUE(mini->IsWindowVisible());
  // Closing hides the floating frame and its bar and leaves the window in place, so the toolbar
  // command can bring both back where they were.
  mini->SendMessage(WM_CLOSE);
  EXPECT_FALSE(frame->m_bar.IsWindowVisible());
  EXPECT_FALSE(mini->IsWindowVisible());
  frame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR);
  EXPECT_TRUE(frame->m_bar.IsWindowVisible());
  EXPECT_TRUE(mini->IsWindowVisible());
}

TEST_F(BarsTest, FloatingFramesFollowTheirFrame) {
  CRect r;
  frame->GetWindowRect(&r);
  frame->FloatControlBar(&frame->m_bar, CPoint(r.left + 100, r.top + 100));
  Settle();
  CFrameWnd* mini = MiniFrame();
  ASSERT_NE(mini, nullptr);

  frame->ShowWindow(SW_MINIMIZE);
  EXPECT_FALSE(mini->IsWindowVisible());
  frame->ShowWindow(SW_RESTORE);
  EXPECT_TRUE(mini->IsWindowVisible());

  frame->EnableWindow(FALSE);
  EXPECT_FALSE(mini->IsWindowEnabled());
  frame->EnableWindow(TRUE);
  EXPECT_TRUE(mini->IsWindowEnabled());

  // Modal state nests: the floating frame comes back with the outermost end.
  frame->BeginModalState();
  // The depth is now 2. The first end brings it to 1 and the floating frame stays disabled; the
  // second brings it to 0 and enables it.
  frame->BeginModalState();
  EXPECT_TRUE(frame->InModalState());
  EXPECT_FALSE(mini->IsWindowEnabled());
  frame->EndModalState();
  EXPECT_FALSE(mini->IsWindowEnabled());
  frame->EndModalState();
  EXPECT_FALSE(frame->InModalState());
  EXPECT_TRUE(mini->IsWindowEnabled());
  frame->EndModalState();  // one too many: nothing happens
  EXPECT_FALSE(frame->InModalState());
}

TEST_F(BarsTest, StatusBarPanes) {
  CStatusBar& status = frame->m_status;
  EXPECT_EQ(status.CommandToIndex(ID_SEPARATOR), 0);
  EXPECT_EQ(status.CommandToIndex(ID_INDICATOR_NUM), 2);
  EXPECT_EQ(status.CommandToIndex(40999), -1);
  EXPECT_EQ(status.GetItemID(2), static_cast<UINT>(ID_INDICATOR_NUM));
  // A failed lookup gives -1, so its result may be passed on unchecked: the pane functions must
  // take an index outside 0 to 2 without harm.
  for (int bad : {-1, 3, status.CommandToIndex(40999)}) {
    SCOPED_TRACE(bad);
    // Also the id of a separator, so a result of 0 alone does not tell a bad index from a
    // separator pane.
    EXPECT_EQ(status.GetItemID(bad), 0u);
    EXPECT_FALSE(status.SetPaneText(bad, L"x"));
    EXPECT_TRUE(status.GetPaneText(bad).IsEmpty());
    // Not empty to begin with, so the check below fails if the call leaves the rectangle alone.
    CRect r(1, 2, 3, 4);
    status.GetItemRect(bad, &r);
    EXPECT_TRUE(r.IsRectEmpty());
  }
  EXPECT_EQ(status.GetPaneText(1), L"CAP");
  EXPECT_EQ(status.GetPaneText(2), L"NUM");
  CRect client, panes[3];
  status.GetClientRect(&client);
  for (int i = 0; i < 3; ++i) status.GetItemRect(i, &panes[i]);
  // Panes may have gaps between them but must not overlap.
  EXPECT_LE(panes[0].right, panes[1].left);
  EXPECT_LE(panes[1].right, panes[2].left);
  EXPECT_LE(panes[2].right, client.right);
  EXPECT_GT(panes[0].Width(), panes[1].Width());  // the message pane stretches
  EXPECT_TRUE(status.SetPaneText(0, L"Working"));
  EXPECT_EQ(gui::WindowText(status.m_hWnd), L"Working");
}

TEST_F(BarsTest, DockBarKeepsRowsAndWrapsWhatNoLongerFits) {
  ASSERT_TRUE(frame->m_bar2.CreateBar(frame, kSecondBarId, L"More tools"));
  frame->m_bar2.EnableDocking(CBRS_ALIGN_ANY);
  frame->DockControlBar(&frame->m_bar2, AFX_IDW_DOCKBAR_TOP);
  Settle();
  CDockBar* top = frame->DockBar(AFX_IDW_DOCKBAR_TOP);
  const int barHeight = frame->InClient(frame->m_bar).Height();
  // Spells out the dock bar's array: a null entry separates rows, A and B are the two bars, and a
  // question mark is any other entry, such as a placeholder.
  auto rows = [&] {
    std::wstring s;
    for (int i = 0; i < top->m_arrBars.GetSize(); ++i) {
      void* e = top->m_arrBars[i];
      s += e == nullptr ? L'|' : e == &frame->m_bar ? L'A' : e == &frame->m_bar2 ? L'B' : L'?';
    }
    return s;
  };
  // Each row is closed by a separator and one more stands in front, so two rows of one bar make
  // five entries.
  EXPECT_EQ(rows(), L"|A|B|");
  EXPECT_EQ(frame->InClient(*top).Height(), 2 * barHeight);

  // Docked right of the first bar: one row, and the emptied row goes.
  CRect first;
  frame->m_bar.GetWindowRect(&first);
  // Screen coordinates, level with the first bar and 10 pixels to its right. If the first bar
  // spans 0 to 140, this is 150 to 290.
  CRect beside(first.right + 10, first.top, first.right + 10 + first.Width(), first.bottom);
  frame->DockControlBar(&frame->m_bar2, AFX_IDW_DOCKBAR_TOP, &beside);
  Settle();
  EXPECT_EQ(rows(), L"|AB|");
  EXPECT_EQ(frame->InClient(*top).Height(), barHeight);
  // The gap the user made stays.
  EXPECT_EQ(frame->InClient(frame->m_bar2).left, frame->InClient(frame->m_bar).right + 10);
  Save(hFrame, L"bars_one_row");

  // Too narrow for both: the second one starts a new row.
  CRect window;
  frame->GetWindowRect(&window);
  // Replaces the client part of the width and keeps the borders: the client area becomes one bar
  // plus 40 pixels. After the first bar and the gap of 10 just 30 are left, too few for a second
  // bar of the same make.
  frame->SetWindowPos(nullptr, 0, 0, window.Width() - frame->Client().Width() + first.Width() + 40, window.Height(),
                      SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  Settle();
  EXPECT_EQ(rows(), L"|A|B|");
  EXPECT_EQ(frame->InClient(*top).Height(), 2 * barHeight);
  EXPECT_EQ(frame->InClient(frame->m_view).top, 2 * barHeight);
}

TEST_F(BarsTest, RecalcLayoutNotifyLaysOutFloatingFramesToo) {
  CRect r;
  frame->GetWindowRect(&r);
  frame->FloatControlBar(&frame->m_bar, CPoint(r.left + 100, r.top + 100));
  Settle();
  CFrameWnd* mini = MiniFrame();
  ASSERT_NE(mini, nullptr);
  CRect before;
  mini->GetWindowRect(&before);

  frame->m_bar.SetButtonCount(2);
  // Without notification the layout stays in the main frame, so the floating frame keeps its old
  // size although the bar now wants less.
  frame->RecalcLayout(FALSE);
  CRect after;
  mini->GetWindowRect(&after);
  EXPECT_EQ(after, before);
  frame->RecalcLayout(TRUE);
  mini->GetWindowRect(&after);
  EXPECT_EQ(after.Width(), before.Width() - kButtonWidth - kGap);

  // A delayed layout with notification happens at idle time.
  frame->m_bar.SetButtonCount(3);
  frame->DelayRecalcLayout(TRUE);
  // The request must merely be noted now; the zero after OnIdle shows that it was carried out and
  // will not run again.
  EXPECT_NE(frame->m_nIdleFlags & CFrameWnd::idleLayout, 0u);
  theApp.OnIdle(0);
  EXPECT_EQ(frame->m_nIdleFlags, 0u);
  mini->GetWindowRect(&after);
  EXPECT_EQ(after.Width(), before.Width());
}

// A left bar takes its strip from the left; in a mirrored frame, whose left lies on the right,
// from the right.
TEST_F(BarsTest, ALeftBarInAMirroredFrameTakesItsStripFromTheOtherSide) {
  ASSERT_TRUE(frame->m_bar2.CreateBar(frame, kSecondBarId, L"More tools"));
  // Left alone the bar would take its strip at the top. The other style bits are kept and just the
  // alignment is replaced.
  frame->m_bar2.SetBarStyle((frame->m_bar2.GetBarStyle() & ~CBRS_ALIGN_ANY) | CBRS_ALIGN_LEFT);
  // Asks the bar for its strip as a parent's layout would, in a made-up area of 300 by 200. No
  // batch of deferred moves is given, so the bar merely cuts its share off the rectangle.
  auto place = [&] {
    AFX_SIZEPARENTPARAMS layout = {};
    layout.rect = CRect(0, 0, 300, 200);
    frame->m_bar2.SendMessage(WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
    return CRect(layout.rect);
  };
  const CRect plain = place();
  ASSERT_GT(plain.left, 0);
  EXPECT_EQ(plain, CRect(plain.left, 0, 300, 200));
  frame->ModifyStyleEx(0, WS_EX_LAYOUTRTL);
  const CRect mirrored = place();
  frame->ModifyStyleEx(WS_EX_LAYOUTRTL, 0);
  // If the strip is 50 wide, the plain layout leaves 50 to 300 and the mirrored one 0 to 250.
  EXPECT_EQ(mirrored, CRect(0, 0, 300 - plain.left, 200));
}

TEST_F(BarsTest, RepositionBarsQueriesMoveNothing) {
  const CRect bar = frame->InClient(frame->m_bar);
  const CRect status = frame->InClient(frame->m_status);
  const CRect view = frame->InClient(frame->m_view);

  // A query with margins: the rectangle left over, nothing moved.
  CRect small(0, 0, 300, 200);
  CRect margins(5, 6, 7, 8);
  // Goes in as the margins and comes out as the answer. A query overwrites it with the space left
  // by the bars and does not apply the margins: bars 30 and 20 high leave 0, 30, 300, 180.
  CRect result = margins;
  frame->RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposQuery | CWnd::reposExtra, &result, &small);
  EXPECT_EQ(result, CRect(0, bar.Height(), 300, 200 - status.Height()));
  EXPECT_EQ(frame->InClient(frame->m_bar), bar);
  EXPECT_EQ(frame->InClient(frame->m_status), status);
  EXPECT_EQ(frame->InClient(frame->m_view), view);

  // Unstretched, a query gives the bars' total size.
  CRect total;
  // The last argument turns stretching off, so the bars report their own sizes: the heights add
  // up, and the width is that of the tool bar.
  frame->RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposQuery, &total, nullptr, FALSE);
  EXPECT_EQ(total, CRect(0, 0, bar.Width(), bar.Height() + status.Height()));

  // WM_SIZEPARENT without deferred moves: the bar takes its strip, stays put.
  AFX_SIZEPARENTPARAMS layout = {};
  layout.rect = CRect(0, 0, 300, 200);
  layout.bStretch = TRUE;
  frame->m_status.SendMessage(WM_SIZEPARENT, 0, reinterpret_cast<LPARAM>(&layout));
  EXPECT_EQ(CRect(layout.rect), CRect(0, 0, 300, 200 - status.Height()));
  EXPECT_EQ(layout.sizeTotal.cy, status.Height());
  EXPECT_EQ(frame->InClient(frame->m_status), status);

  // AfxRepositionWindow moves at once without deferred moves, at the end of
  // the batch with them.
  const CRect target(10, 40, 110, 90);
  AfxRepositionWindow(nullptr, frame->m_view.m_hWnd, &target);
  EXPECT_EQ(frame->InClient(frame->m_view), target);
  AFX_SIZEPARENTPARAMS batch = {};
  batch.hDWP = ::BeginDeferWindowPos(1);
  const CRect second(20, 50, 120, 100);
  // The view must stay at the first target until the batch ends. The batch is closed with the
  // handle held in the structure, since deferring a move may replace the handle.
  AfxRepositionWindow(&batch, frame->m_view.m_hWnd, &second);
  EXPECT_EQ(frame->InClient(frame->m_view), target);
  ::EndDeferWindowPos(batch.hDWP);
  EXPECT_EQ(frame->InClient(frame->m_view), second);
}

TEST_F(BarsTest, ARemovedBarLeavesExactlyOnePlaceholderOfItsId) {
  CDockBar* top = frame->DockBar(AFX_IDW_DOCKBAR_TOP);
  CDockBar* left = frame->DockBar(AFX_IDW_DOCKBAR_LEFT);
  // The form in which a dock bar stores a remembered place: the bar's id in a slot meant for a
  // pointer. It must not be dereferenced.
  void* const id = reinterpret_cast<void*>(static_cast<UINT_PTR>(AFX_IDW_TOOLBAR));
  auto placeholders = [&](CDockBar* dockBar) {
    int n = 0;
    for (int i = 0; i < dockBar->m_arrBars.GetSize(); ++i) n += dockBar->m_arrBars[i] == id ? 1 : 0;
    return n;
  };
  CRect r;
  frame->GetWindowRect(&r);
  int round = 0;
  // Each call goes 10 pixels lower than the last, so floating a bar that already floats is a real
  // move.
  auto floatIt = [&] { frame->FloatControlBar(&frame->m_bar, CPoint(r.left + 100, r.top + 100 + 10 * round++)); };
  auto toggle = [&] { frame->m_bar.m_pDockContext->ToggleDocking(); };
  struct Step {
    const char* what;
    std::function<void()> run;
    int top, left;  // placeholders afterwards
  };
  // The steps build on each other. Floating leaves a placeholder in the dock bar that was left,
  // coming back uses it up, and docking at the left keeps the one at the top. The last step goes
  // straight from left to top: nothing stays behind at the left, and the old place at the top
  // goes.
  const Step steps[] = {
      {"float from the top", floatIt, 1, 0},
      {"back into its place", toggle, 0, 0},
      {"float from the top again", floatIt, 1, 0},
      {"move the floating frame", floatIt, 1, 0},
      {"dock at the left", [&] { frame->DockControlBar(&frame->m_bar, AFX_IDW_DOCKBAR_LEFT); }, 1, 0},
      {"float from the left", floatIt, 1, 1},
      {"back into its place at the left", toggle, 1, 0},
      {"dock at the top", [&] { frame->DockControlBar(&frame->m_bar, AFX_IDW_DOCKBAR_TOP); }, 0, 0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.run();
    Settle();
    EXPECT_EQ(placeholders(top), step.top);
    EXPECT_EQ(placeholders(left), step.left);
  }
  ASSERT_EQ(frame->m_bar.m_pDockBar, top);

  // A placeholder of the id already in the dock bar is not doubled when the bar leaves it.
  top->m_arrBars.Add(id);
  top->m_arrBars.Add(nullptr);
  floatIt();
  Settle();
  EXPECT_EQ(placeholders(top), 1);
  EXPECT_EQ(top->FindBar(&frame->m_bar), -1);
}

TEST_F(BarsTest, APendingShowOrHideSurvivesAMeasuringLayout) {
  const int barHeight = frame->InClient(frame->m_bar).Height();
  const int statusHeight = frame->InClient(frame->m_status).Height();
  for (const bool show : {true, false}) {
    SCOPED_TRACE(show ? "show" : "hide");
    // (Every bar first, then the delayed change: an immediate one lays the frame out.)
    for (CControlBar* bar : {static_cast<CControlBar*>(&frame->m_bar), static_cast<CControlBar*>(&frame->m_status)})
      frame->ShowControlBar(bar, !show, FALSE);
    for (CControlBar* bar : {static_cast<CControlBar*>(&frame->m_bar), static_cast<CControlBar*>(&frame->m_status)})
      frame->ShowControlBar(bar, show, TRUE);
    // Queries of the frame's layout (its dock bar measures the tool bar) see the bars as they
    // will be, and move and show nothing.
    for (int query = 0; query < 2; ++query) {
      CRect left;
      frame->RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, CWnd::reposQuery, &left);
      // While a show is pending the bars are still hidden, yet the query must already count their
      // space; while a hide is pending it is the other way round.
      EXPECT_EQ(left.top, show ? barHeight : 0);
      EXPECT_EQ(frame->Client().bottom - left.bottom, show ? statusHeight : 0);
    }
    for (CControlBar* bar : {static_cast<CControlBar*>(&frame->m_bar), static_cast<CControlBar*>(&frame->m_status)}) {
      EXPECT_EQ(bar->IsWindowVisible() != FALSE, !show);
      EXPECT_EQ(bar->IsVisible() != FALSE, show);
    }
    // The frame's own layout at idle time carries them out.
    theApp.OnIdle(0);
    for (CControlBar* bar : {static_cast<CControlBar*>(&frame->m_bar), static_cast<CControlBar*>(&frame->m_status)}) {
      EXPECT_EQ(bar->IsWindowVisible() != FALSE, show);
      // Both flags must be gone, or a later layout would carry out the change a second time.
      EXPECT_EQ(bar->m_nStateFlags & (CControlBar::delayShow | CControlBar::delayHide), 0u);
    }
    EXPECT_EQ(frame->InClient(frame->m_view).top, show ? barHeight : 0);
  }
}

TEST_F(BarsTest, BorderStylesTakeTheFrameworksDoubledBorder) {
  EXPECT_EQ(afxData.cxBorder2, 2 * ::GetSystemMetrics(SM_CXBORDER));
  EXPECT_EQ(afxData.cyBorder2, 2 * ::GetSystemMetrics(SM_CYBORDER));
  // afxData is shared by the whole process, so the test needs the original values to compare with
  // once they have been read again.
  const AUX_DATA saved = afxData;
  CButtonBar& bar = frame->m_bar;
  // The checks below expect all four sides to move, so the bar must have a border on each of them,
  // as a docked one does.
  ASSERT_EQ(bar.m_dwStyle & CBRS_BORDER_ANY, static_cast<DWORD>(CBRS_BORDER_ANY));  // docked
  const int height = frame->InClient(bar).Height();
  CRect before(0, 0, 200, 50);
  bar.CalcInsideRect(before, TRUE);

  // Different amounts for the two directions, so that mixing up the widths and heights would show.
  afxData.cxBorder2 = saved.cxBorder2 + 3;
  afxData.cyBorder2 = saved.cyBorder2 + 5;
  CRect after(0, 0, 200, 50);
  bar.CalcInsideRect(after, TRUE);
  EXPECT_EQ(after.left - before.left, 3);
  EXPECT_EQ(before.right - after.right, 3);
  EXPECT_EQ(after.top - before.top, 5);
  EXPECT_EQ(before.bottom - after.bottom, 5);
  frame->RecalcLayout();
  // The extra 5 counts at the top and at the bottom, which makes 10.
  EXPECT_EQ(frame->InClient(bar).Height(), height + 10);

  // A change of the system settings reads the metrics again.
  frame->SendMessage(WM_SETTINGCHANGE, 0, 0);
  EXPECT_EQ(afxData.cxBorder2, saved.cxBorder2);
  EXPECT_EQ(afxData.cyBorder2, saved.cyBorder2);
  frame->RecalcLayout();
  EXPECT_EQ(frame->InClient(bar).Height(), height);
}

}  // namespace
