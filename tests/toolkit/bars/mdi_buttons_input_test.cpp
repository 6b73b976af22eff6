// The MDI buttons under real mouse clicks: minimize and restore hide both buttons before the
// document window hears of it, close sends it SC_CLOSE, maximize-only restores it, a click on
// the document button opens its system menu under the button, and a double click closes it.
#include <map>

#include "mdi_buttons_support.h"
#include "real_input.h"
#include "toolkit/bars/bar_mdi_right_button_probe.h"
#include "toolkit/bars/popup_menu_site.h"

namespace {

using mditest::Layout;
using mditest::MdiFixture;
using mditest::RecordingChild;

using realinput::SendMouse;

// Points given to Click and MoveTo are screen coordinates, so a rectangle taken from the bar has
// to go through Screen or ClientToScreen first. The waits inside the lambdas space the input out,
// and the number passed after each lambda is separate from them.
class MdiButtonsInputTest : public MdiFixture {
 protected:
  // Moves there, clicks (twice for a double click), while this thread pumps.
  void Click(POINT at, int clicks = 1) {
    realinput::PlayWhilePumping(
        [&] {
          SendMouse(0, at);
          ::Sleep(80);
          // With two clicks the second press follows the first by about 60 ms (30 down, 30 up) at
          // the same point, far inside the default double-click time of 500 ms, so the system
          // pairs them.
          for (int i = 0; i < clicks; ++i) {
            SendMouse(MOUSEEVENTF_LEFTDOWN, at);
            ::Sleep(30);
            SendMouse(MOUSEEVENTF_LEFTUP, at);
            ::Sleep(30);
          }
          ::Sleep(100);
        },
        250);
  }
  // Moves there in two steps, while this thread pumps.
  void MoveTo(POINT at) {
    realinput::PlayWhilePumping(
        [&] {
          // Starting one pixel to the left makes the second event a real change of position even
          // when the cursor already rests on the target.
          SendMouse(0, POINT{at.x - 1, at.y});
          ::Sleep(60);
          SendMouse(0, at);
          ::Sleep(100);
        },
        150);
  }
  POINT PartCentre(int part) {
    // The layout is queried on every call, because the part rectangles are in the bar's client
    // coordinates and move with the button. RightButton() is dereferenced unchecked, so a test
    // asserts it before calling this.
    const Layout layout = MdiRightButtonProbe::QueryLayout(*RightButton(), true);
    return Screen(CRect(layout.m_parts[part]).CenterPoint());
  }
};

// The Office 2003 theme, noting the hover of each caption part as it was drawn last.
class PartSpy : public CExtPaintManagerOffice2003 {
 public:
  // Each drawing overwrites the entry for its command, so the map holds the latest state of a
  // part. The base class still paints, which leaves the bar looking as usual.
  void DrawMdiChildButton(CDC& dc, PushButtonPaintRequest& request) override {
    hover[request.m_systemCommand] = request.m_hover != 0;
    CExtPaintManagerOffice2003::DrawMdiChildButton(dc, request);
  }
  // Reading a command that was never drawn inserts false, which counts as not hovered.
  std::map<UINT, bool> hover;
};

TEST_F(MdiButtonsInputTest, MovingBetweenCaptionPartsMovesTheirHover) {
  RecordingChild* child = AddChild();
  ASSERT_NE(child, nullptr);
  child->swallowed = {SC_CLOSE, SC_MINIMIZE, SC_RESTORE};
  Maximize(child);
  ASSERT_NE(RightButton(), nullptr);
  auto* spy = new PartSpy;
  ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(spy));
  gui::Pump(150);
  const std::pair<int, int> moves[] = {{Layout::kPartMinimize, SC_MINIMIZE},
                                       {Layout::kPartClose, SC_CLOSE},
                                       {Layout::kPartRestore, SC_RESTORE}};
  // The order is not left to right: the second move goes from minimize, the leftmost part, past
  // restore to close. The part that is left must lose its hover even when the next one is not its
  // neighbour.
  for (const auto& [part, command] : moves) {
    SCOPED_TRACE(command);
    MoveTo(PartCentre(part));
    // Forces any pending paint now; otherwise the map could still hold the state from before the
    // move.
    bar->UpdateWindow();
    // All three parts are checked after each move. With the mouse on close, for example, SC_CLOSE
    // must read true while SC_MINIMIZE and SC_RESTORE read false.
    for (UINT drawn : {UINT(SC_MINIMIZE), UINT(SC_RESTORE), UINT(SC_CLOSE)})
      EXPECT_EQ(spy->hover[drawn], drawn == static_cast<UINT>(command)) << "part " << drawn;
  }
  ::SetCursorPos(20, 20);
}

TEST_F(MdiButtonsInputTest, ARightClickOnTheMdiButtonsIsNotABarButtonsRightClick) {
  RecordingChild* child = AddChild();
  ASSERT_NE(child, nullptr);
  Maximize(child);
  ASSERT_NE(DocButton(), nullptr);
  ASSERT_NE(RightButton(), nullptr);
  // Button 0 is the document button while a window is maximized, so the first menu title is button
  // 1.
  const POINT title = Screen(CRect(bar->GetButton(1)->GetRect()).CenterPoint());
  const POINT document = Screen(CRect(DocButton()->GetRect()).CenterPoint());
  for (POINT at : {document, PartCentre(Layout::kPartClose), title}) {
    realinput::PlayWhilePumping(
        [&] {
          SendMouse(0, at);
          ::Sleep(60);
          SendMouse(MOUSEEVENTF_RIGHTDOWN, at);
          ::Sleep(30);
          SendMouse(MOUSEEVENTF_RIGHTUP, at);
          ::Sleep(100);
        },
        150);
    // Ends any menu the right click may have opened, so that the next click is not taken by it.
    CExtPopupMenuWnd::DismissTrackedMenus();
    gui::Pump(100);
  }
  // Comparing whole vectors checks the count as well: the clicks on the document button and on
  // close must have added nothing, and the title exactly one entry.
  EXPECT_EQ(bar->rightClicked, std::vector<CExtBarButton*>{bar->GetButton(1)}) << "only the title's";
  ::SetCursorPos(20, 20);
}

TEST_F(MdiButtonsInputTest, MinimizeAndRestoreHideBothButtonsFirst) {
  // Each part gets a document window of its own, because its command really acts here: nothing is
  // swallowed, and the window is no longer maximized afterwards.
  for (int part : {Layout::kPartMinimize, Layout::kPartRestore}) {
    RecordingChild* child = AddChild();
    ASSERT_NE(child, nullptr);
    Maximize(child);
    ASSERT_NE(RightButton(), nullptr);
    Click(PartCentre(part));
    const UINT command = Layout::PartCommand(part);
    ASSERT_FALSE(child->received.empty()) << part;
    EXPECT_EQ(child->received.back().command, command);
    // The flag was taken in the child's WindowProc before the command was passed on, so it shows
    // the bar as it stood when the command arrived.
    EXPECT_FALSE(child->received.back().mdiButtonsVisible) << "both buttons were hidden before the command";
    EXPECT_TRUE(SettleOnButtons(false)) << "no longer maximized: the buttons go";
    // Starts as TRUE so that the check below passes only if the call writes FALSE.
    BOOL maximized = TRUE;
    frame->MDIGetActive(&maximized);
    EXPECT_FALSE(maximized);
    ::DestroyWindow(child->m_hWnd);
    gui::Pump(100);
  }
}

TEST_F(MdiButtonsInputTest, CloseSendsTheCloseCommand) {
  RecordingChild* child = AddChild();
  ASSERT_NE(child, nullptr);
  // Keeps the window alive: a close that acted would destroy it, and MFC would delete the child
  // object before its records are read.
  child->swallowed = {SC_CLOSE};
  Maximize(child);
  ASSERT_NE(RightButton(), nullptr);
  Click(PartCentre(Layout::kPartClose));
  ASSERT_EQ(child->received.size(), 1u);
  EXPECT_EQ(child->received[0].command, static_cast<UINT>(SC_CLOSE));
  EXPECT_TRUE(child->received[0].mdiButtonsVisible) << "close does not hide the buttons";
}

TEST_F(MdiButtonsInputTest, MaximizeOnlyRestoresTheWindow) {
  // Without a minimize box the caption group offers the maximize-only part in place of the
  // minimize and restore pair.
  RecordingChild* child = AddChild(WS_OVERLAPPEDWINDOW & ~WS_MINIMIZEBOX);
  ASSERT_NE(child, nullptr);
  Maximize(child);
  ASSERT_NE(RightButton(), nullptr);
  Click(PartCentre(Layout::kPartMaximizeOnly));
  EXPECT_TRUE(SettleOnButtons(false));
  EXPECT_FALSE(::IsZoomed(child->m_hWnd));
  EXPECT_EQ(DocButton(), nullptr);
}

TEST_F(MdiButtonsInputTest, TheDocumentButtonOpensTheSystemMenuBelowIt) {
  RecordingChild* child = AddChild();
  ASSERT_NE(child, nullptr);
  Maximize(child);
  ASSERT_NE(DocButton(), nullptr);
  CRect button(DocButton()->GetRect());
  // Converted in place, so the click and the later comparison with the menu's window rectangle
  // both use screen coordinates.
  bar->ClientToScreen(&button);
  Click(button.CenterPoint());
  ASSERT_TRUE(gui::PumpUntil([] { return CExtPopupMenuWnd::AnyMenuTracked(); }, 3000));
  CExtPopupMenuWnd* menu = g_PopupMenuSite.RootMenu();
  ASSERT_NE(menu, nullptr);
  ASSERT_TRUE(gui::PumpUntil([&] { return menu->GetSafeHwnd() != nullptr && menu->IsWindowVisible(); }, 3000));
  EXPECT_GE(menu->FindItemByCommand(SC_CLOSE, -1), 0) << "the document's system menu";
  CRect shown;
  menu->GetWindowRect(&shown);
  // One pixel of overlap is allowed: with the button's bottom at 90, a menu top of 89 still
  // passes.
  EXPECT_GE(shown.top, button.bottom - 1) << "below the button (docked at the top)";
  EXPECT_LE(std::abs(shown.left - button.left), 4) << "aligned with the button's left edge";
  gui::SaveCapture(gui::CaptureScreenRect(CRect(button.left - 10, button.top - 10, shown.right + 10, shown.bottom + 10)),
                   L"mdi_document_button_menu");
  CExtPopupMenuWnd::DismissTrackedMenus();
  gui::Pump(150);
}

TEST_F(MdiButtonsInputTest, ADoubleClickOnTheDocumentButtonClosesTheWindow) {
  RecordingChild* child = AddChild();
  ASSERT_NE(child, nullptr);
  // The command is recorded but goes no further, so the child can still be read after the double
  // click.
  child->swallowed = {SC_CLOSE};
  Maximize(child);
  ASSERT_NE(DocButton(), nullptr);
  CRect button(DocButton()->GetRect());
  bar->ClientToScreen(&button);
  Click(button.CenterPoint(), 2);
  gui::PumpUntil([&] { return !child->received.empty(); }, 2000);
  bool closed = false;
  // The whole list is searched, since other system commands may have been recorded beside the
  // close.
  for (const mditest::SysCommand& received : child->received) closed = closed || received.command == SC_CLOSE;
  EXPECT_TRUE(closed);
}

}  // namespace
