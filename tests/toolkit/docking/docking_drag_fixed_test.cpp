// Dragging tool-bar-like bars (re-docked at once, no outline) on a shown frame with outer dock
// bars under real mouse input: shifting along the row, a new row past the row's band, joining
// the adjacent row, exchanging rows with a bar that wants its own row, floating with Ctrl and
// outside the frame; the toolkit's tool bars, also pressed and held on the gripper before the
// drag. Captures of the rows after the drags.
#include <gtest/gtest.h>

#include <string>

#include "dock_probes.h"
#include "docking_drag_input.h"
#include "docking_drag_probes.h"
#include "toolkit/bars/tool_control_bar.h"

namespace {

using docktest::DockFrame;
using dragtest::InputScript;

constexpr UINT kTop = AFX_IDW_DOCKBAR_TOP;

// A tool bar that re-docks itself while dragged, as the program's tool and menu bars do.
class LiveTool : public docktest::TestToolBar {
 public:
  LiveTool(CSize size, CSize minimum, bool ownRow) : TestToolBar(size, minimum, ownRow) {}
  bool IsImmediateDockingMode() const override { return true; }
};

using bartest::WindowOf;

class FixedDrag : public testing::Test {
 protected:
  void SetUp() override { dragtest::ResetSteps(); }
  void TearDown() override { dragtest::ResetSteps(); }

  LiveTool* Tool(const wchar_t* text, UINT id, CSize size, bool ownRow = false) {
    auto* bar = new LiveTool(size, CSize(30, size.cy), ownRow);
    f.bars.push_back(bar);
    EXPECT_TRUE(bar->Create(text, f.frame, id, docktest::kToolStyle));
    bar->EnableDocking(CBRS_ALIGN_ANY);
    f.Dock(kTop)->DockControlBarEx(bar, nullptr, false, false);
    return bar;
  }
  void Rows(const std::vector<std::vector<CControlBar*>>& rows) {
    DockFrame::SetRows(f.Dock(kTop), rows);
    f.frame->RecalcLayout();
    gui::Pump(200);
  }
  std::string TopRows() { return DockFrame::Text(f.Dock(kTop)); }
  void Capture(const wchar_t* name) {
    gui::SaveCapture(gui::CaptureScreenRect(CRect(0, 0, 760, 560)), std::wstring(L"docking_drag_fixed_") + name);
  }

  // A toolkit tool bar with three buttons, docked at the top.
  CExtToolControlBar* ToolkitBar(const wchar_t* text, UINT id) {
    CExtCmdItem item(6101);
    item.m_strMenuText = L"Open";
    EXPECT_TRUE(g_CommandManagerHolder->PutCommandInProfile(L"DockBarTest", item, true, nullptr));
    auto* bar = new CExtToolControlBar;
    f.bars.push_back(bar);
    EXPECT_TRUE(bar->Create(text, f.frame, id,
                            WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_SIZE_DYNAMIC));
    const UINT ids[] = {6101, 6101, 6101};
    EXPECT_TRUE(bar->SetButtons(ids, 3));
    bar->EnableDocking(CBRS_ALIGN_ANY);
    f.Dock(kTop)->DockControlBarEx(bar, nullptr, false, false);
    return bar;
  }

  DockFrame f{CSize(600, 400), true, 0, true, POINT{40, 40}};
};

TEST_F(FixedDrag, AToolBarShiftsAlongItsRow) {
  LiveTool* a = Tool(L"A", 6001, CSize(100, 26));
  Rows({{a}});
  const CRect before = a->WindowInDock();
  const POINT from = WindowOf(a).CenterPoint();
  InputScript().MoveTo(from).LeftDown().GlideTo(POINT{from.x + 120, from.y}, 8).Wait(100).LeftUp().Play();
  Capture(L"shifted");
  EXPECT_EQ(a->WindowInDock().left, before.left + 120);
  EXPECT_EQ(a->WindowInDock().top, before.top);
  EXPECT_EQ(TopRows(), "|A|");
  EXPECT_EQ(CExtControlBar::GetDraggedBar(), nullptr);
}

TEST_F(FixedDrag, PastTheRowsBandANewRowStarts) {
  LiveTool* a = Tool(L"A", 6001, CSize(100, 26));
  LiveTool* b = Tool(L"B", 6002, CSize(100, 26));
  Rows({{a, b}});
  const POINT from = WindowOf(a).CenterPoint();
  InputScript().MoveTo(from).LeftDown().GlideTo(POINT{from.x, from.y + 26}, 6).Wait(100).LeftUp().Play();
  Capture(L"new_row");
  EXPECT_EQ(TopRows(), "|B|A|");
  EXPECT_GT(WindowOf(a).top, WindowOf(b).top);
}

TEST_F(FixedDrag, ABarAloneInItsRowJoinsTheRowAbove) {
  LiveTool* a = Tool(L"A", 6001, CSize(100, 26));
  LiveTool* b = Tool(L"B", 6002, CSize(100, 26));
  Rows({{a}, {b}});
  const POINT from = WindowOf(b).CenterPoint();
  InputScript().MoveTo(from).LeftDown().GlideTo(POINT{from.x + 200, from.y - 26}, 8).Wait(100).LeftUp().Play();
  Capture(L"joined");
  EXPECT_EQ(TopRows(), "|A B|");
  EXPECT_EQ(WindowOf(a).top, WindowOf(b).top);
}

TEST_F(FixedDrag, RowsExchangeWithABarThatKeepsItsOwnRow) {
  LiveTool* menu = Tool(L"Menu", 6001, CSize(560, 26), true);
  LiveTool* tool = Tool(L"Tool", 6002, CSize(100, 26));
  Rows({{menu}, {tool}});
  const POINT from = WindowOf(tool).CenterPoint();
  InputScript().MoveTo(from).LeftDown().GlideTo(POINT{from.x, from.y - 30}, 6).Wait(100).LeftUp().Play();
  Capture(L"exchanged");
  EXPECT_EQ(TopRows(), "|Tool|Menu|") << "the menu bar keeps a row of its own";
}

TEST_F(FixedDrag, FloatsWithCtrlOrOutsideTheFrame) {
  struct Case {
    const wchar_t* name;
    bool ctrl;
  };
  const int half = ::GetSystemMetrics(SM_CYSMCAPTION) / 2;
  for (const Case c : {Case{L"ctrl", true}, Case{L"outside", false}}) {
    SCOPED_TRACE(c.ctrl ? "ctrl" : "outside");
    LiveTool* a = Tool(c.name, 6001 + (c.ctrl ? 0 : 1), CSize(100, 26));
    Rows({{a}});
    const POINT from = WindowOf(a).CenterPoint();
    const POINT to = c.ctrl ? POINT{from.x + 60, from.y} : POINT{WindowOf(f.frame).right + 40, from.y + 60};
    InputScript script;
    script.MoveTo(from).LeftDown().GlideTo(to, 6);
    // Ctrl floats the bar where the cursor rests. (Under Wine a key sent through the input queue
    // is undone when the new floating frame shows, so the cursor stays put after it.)
    if (c.ctrl) script.KeyDown(VK_CONTROL);
    script.Wait(150).LeftUp();
    if (c.ctrl) script.KeyUp(VK_CONTROL);
    script.Play();
    ASSERT_TRUE(a->IsFloating());
    // Without a caption (span 0) a docked bar floats with its corner at the cursor; a floating
    // one follows with the floating grab, half a small caption.
    const CPoint corner = c.ctrl ? CPoint(to) : CPoint(to.x - half, to.y - half);
    EXPECT_EQ(WindowOf(a->GetParentFrame()).TopLeft(), corner);
    Capture(c.ctrl ? L"floated_ctrl" : L"floated_outside");
  }
}

TEST_F(FixedDrag, TheToolkitsToolBarsGoToANewRowAndFloat) {
  CExtToolControlBar* bars[2] = {ToolkitBar(L"First", 6201), ToolkitBar(L"Second", 6202)};
  ASSERT_FALSE(HasFailure());
  Rows({{bars[0], bars[1]}});
  ASSERT_EQ(TopRows(), "|First Second|");
  // The gripper at the bar's leading edge starts the drag.
  const CRect window = WindowOf(bars[1]);
  const POINT grip{window.left + 3, window.CenterPoint().y};
  InputScript().MoveTo(grip).LeftDown().GlideTo(POINT{grip.x, grip.y + 30}, 6).Wait(100).LeftUp().Play();
  EXPECT_EQ(TopRows(), "|First|Second|");
  Capture(L"toolkit_tool_bar_new_row");

  const CRect moved = WindowOf(bars[1]);
  const POINT from{moved.left + 3, moved.CenterPoint().y};
  InputScript().MoveTo(from).LeftDown().GlideTo(WindowOf(f.frame).CenterPoint(), 8).Wait(100).LeftUp().Play();
  EXPECT_TRUE(bars[1]->IsFloating());
  EXPECT_EQ(TopRows(), "|First|#6202|") << "the place it left is remembered";
  Capture(L"toolkit_tool_bar_floated");
  for (CExtToolControlBar* bar : bars) bar->RemoveAllButtons();
}

// Pressed on its gripper and held there a while before the drag, the bar still floats: nothing
// hovered, no timer of the bar may take its capture meanwhile.
TEST_F(FixedDrag, AToolkitToolBarHeldOnItsGripperBeforeTheDragStillFloats) {
  CExtToolControlBar* bar = ToolkitBar(L"Held", 6203);
  ASSERT_FALSE(HasFailure());
  f.frame->RecalcLayout();
  gui::Pump(200);
  const CRect window = WindowOf(bar);
  const POINT grip{window.left + 3, window.CenterPoint().y};
  // The press follows the last move over the bar closely, so any timer a move started runs
  // out while the button is held.
  InputScript()
      .MoveTo(POINT{grip.x, grip.y - 2})
      .Call([grip] {
        gui::SendScreenMouse(0, grip);
        ::Sleep(15);
        gui::SendScreenMouse(MOUSEEVENTF_LEFTDOWN, grip);
      })
      .Wait(400)
      .GlideTo(WindowOf(f.frame).CenterPoint(), 8)
      .Wait(100)
      .LeftUp()
      .Play();
  EXPECT_TRUE(bar->IsFloating()) << "the press held on the gripper lost its drag";
  bar->RemoveAllButtons();
}

}  // namespace
