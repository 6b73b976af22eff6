// The menu bar's titles and sources: taking the frame's menu, rebuilding without leaking the
// commands it made, items without commands, system menus that cannot be shown, right-to-left
// titles, the window-menu name, loading a menu resource, MDI frames (the window list, the active
// child's system menu, a live row resize beside a maximized child, the right buttons of a
// maximized child at the bar's far end), and the bar outside a frame (in a dialog or a control bar).
#include <gtest/gtest.h>

#include "menu_bar_support.h"
#include "toolkit/bars/bar_content_expand_button.h"
#include "toolkit/bars/bar_mdi_right_button.h"
#include "toolkit/bars/menu_control_bar_probe.h"
#include "toolkit/docking/control_bar.h"
#include "toolkit/bars/popup_menu_item.h"
#include "toolkit/bars/popup_menu_util.h"
#include "toolkit/bars/popup_menu_wnd_probe.h"

namespace {

using menubar_test::MdiMenuFrame;
using menubar_test::MenuBarFixture;
using menubar_test::MenuBarFixtureT;

int PlaceholderCount(LPCTSTR profile) {
  int count = 0;
  for (UINT id = 0xFF00; id <= 0xFFFE; ++id) {
    CExtCmdItem* item = g_CommandManagerHolder->FindCommand(profile, id);
    if (item != nullptr && item->IsMenuBarPlaceholder()) ++count;
  }
  return count;
}

TEST_F(MenuBarFixture, CreationTakesTheFramesMenuAsTitles) {
  EXPECT_EQ(::GetMenu(frame->m_hWnd), nullptr) << "the native menu is removed";
  ASSERT_NE(bar->GetMenu(), nullptr);
  ASSERT_EQ(bar->GetButtonsCount(), 4) << "a row-filling menu bar has no chevron";
  const wchar_t* titles[] = {L"&File", L"&View", L"&Tools", L"&Help"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Title(i), titles[i]);
    EXPECT_NE(bar->GetButton(i)->GetMenu(), nullptr);
    const UINT id = bar->GetButton(i)->GetCmdId(true);
    EXPECT_GE(id, 0xFF00u);
    EXPECT_LE(id, 0xFFFEu);
    CExtCmdItem* item = g_CommandManagerHolder->FindCommand(kProfile, id);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->IsMenuBarPlaceholder());
    EXPECT_TRUE(item->IsBasic());
  }
  EXPECT_EQ(bar->GetContentExpandButton(), nullptr);
}

TEST_F(MenuBarFixture, DefaultButtonsAre22By19AlongAHorizontalBarAnd19By22Down) {
  EXPECT_EQ(bar->GetDefaultButtonSize(), CSize(22, 19));
  EXPECT_EQ(CRect(bar->GetButton(0)->GetRect()).Height(), 19) << "the titles take the default height";
  frame->DockControlBar(bar, AFX_IDW_DOCKBAR_LEFT);
  frame->RecalcLayout();
  gui::Pump(50);
  ASSERT_TRUE(bar->IsDockedVertically());
  EXPECT_EQ(bar->GetDefaultButtonSize(), CSize(19, 22));
  EXPECT_EQ(CRect(bar->GetButton(0)->GetRect()).Width(), 19) << "and the default width down the bar";
}

TEST_F(MenuBarFixture, RebuildingDropsTheCommandsOfTheFormerTitles) {
  ASSERT_EQ(PlaceholderCount(kProfile), 4);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(bar->UpdateMenuBar(true));
  EXPECT_EQ(PlaceholderCount(kProfile), 4);
  EXPECT_EQ(bar->GetButtonsCount(), 4);
}

TEST_F(MenuBarFixture, ANativeMenuPutBackIsRemovedAndTheTitlesRebuilt) {
  HMENU menu = ::CreateMenu();
  ::AppendMenuW(menu, MF_STRING, ID_APP_ABOUT, L"&About");
  HMENU frameMenu = bar->GetMenu()->Detach();
  ASSERT_TRUE(bar->GetMenu() == nullptr);
  ::DestroyMenu(frameMenu);
  ::SetMenu(frame->m_hWnd, menu);
  // The next message the frame sees removes it; the rebuild follows on a posted timer.
  frame->SendMessage(WM_NULL);
  EXPECT_EQ(::GetMenu(frame->m_hWnd), nullptr);
  ::DestroyMenu(menu);
}

TEST_F(MenuBarFixture, PlainItemsWithoutCommandsAreLeftOutUnlessCommandsAreMade) {
  CMenu* menu = bar->GetMenu();
  ASSERT_NE(menu, nullptr);
  ::AppendMenuW(menu->m_hMenu, MF_SEPARATOR, 0, nullptr);
  ::AppendMenuW(menu->m_hMenu, MF_STRING, 0x7301, L"&Quick");
  ASSERT_TRUE(bar->UpdateMenuBar(false));
  EXPECT_EQ(bar->GetButtonsCount(), 5) << "the separator stays, the item without a command is left out";
  EXPECT_TRUE(bar->GetButton(4)->IsSeparator());

  MenuControlBarProbe::SetCreateMissingCommands(*bar, true);
  ASSERT_TRUE(bar->UpdateMenuBar(false));
  ASSERT_EQ(bar->GetButtonsCount(), 6);
  EXPECT_EQ(Title(5), L"&Quick");
  CExtCmdItem* item = g_CommandManagerHolder->FindCommand(kProfile, bar->GetButton(5)->GetCmdId(true));
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->IsMenuBarPlaceholder());
  EXPECT_TRUE(item->IsEnabled());
  EXPECT_EQ(bar->GetButton(5)->GetMenu(), nullptr);
}

TEST_F(MenuBarFixture, LoadingAMissingMenuFailsAndLoadingTheFramesMenuRebuilds) {
  EXPECT_FALSE(bar->LoadMenuBar(0x7777));
  EXPECT_EQ(bar->GetMenu(), nullptr);
  EXPECT_TRUE(bar->UpdateMenuBar(false));
  EXPECT_EQ(bar->GetButtonsCount(), 0);
  ASSERT_TRUE(bar->LoadMenuBar(IDR_MAINFRAME));
  EXPECT_EQ(bar->GetButtonsCount(), 4);
  EXPECT_EQ(Title(3), L"&Help");
}

TEST_F(MenuBarFixture, APopupReleaseKeepsTheMenuOnlyOverTheOpenTitle) {
  EXPECT_FALSE(extpopup::IsMenuOpenButtonAt(bar->m_hWnd, TitleAt(1))) << "no menu open";
  ASSERT_TRUE(bar->CExtToolControlBar::TrackButtonMenu(1, false, false, false));
  ASSERT_TRUE(WaitOpen(1));
  EXPECT_TRUE(extpopup::IsMenuOpenButtonAt(bar->m_hWnd, TitleAt(1)));
  EXPECT_FALSE(extpopup::IsMenuOpenButtonAt(bar->m_hWnd, TitleAt(0)));
  EXPECT_FALSE(extpopup::IsMenuOpenButtonAt(frame->m_hWnd, TitleAt(1))) << "only a tool bar answers";
}

TEST(MenuBarIds, UsableCommandIdsArePositiveAsSignedNumbers) {
  EXPECT_FALSE(CExtMenuControlBar::IsUsableCommandId(0));
  EXPECT_TRUE(CExtMenuControlBar::IsUsableCommandId(1));
  EXPECT_TRUE(CExtMenuControlBar::IsUsableCommandId(0xFFFE));
  EXPECT_FALSE(CExtMenuControlBar::IsUsableCommandId(static_cast<UINT>(-66)));
}

// A frame that destroys its menu bar when it is asked to prepare a system menu, keeping the menu
// it was handed.
class BarDestroyingFrame : public menubar_test::MenuFrame {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == CExtMenuControlBar::g_nMsgPrepareSystemMenu && destroyBar && bar != nullptr) {
      handed = reinterpret_cast<CExtPopupMenuWnd*>(wParam);
      bar->DestroyWindow();
    }
    return menubar_test::MenuFrame::WindowProc(message, wParam, lParam);
  }

  bool destroyBar = false;
  CExtPopupMenuWnd* handed = nullptr;
};
using SystemMenuOfAGoneBar = MenuBarFixtureT<BarDestroyingFrame>;

bool AliveMenu(CExtPopupMenuWnd* menu) { return PopupMenuWndProbe::Menus().Find(menu) != nullptr; }

// The bar destroyed while the frame prepares the system menu: the menu is dropped instead of being
// shown for a bar that is gone, and Alt+Space is left to the system.
TEST_F(SystemMenuOfAGoneBar, AltSpaceShowsNoMenuAndIsNotTaken) {
  frame->destroyBar = true;
  MSG chord{frame->m_hWnd, WM_SYSKEYDOWN, VK_SPACE, 0x20000000, 0, {}};
  EXPECT_FALSE(bar->TranslateFrameMessage(&chord));
  gui::Pump(100);
  EXPECT_EQ(frame->prepared, 1);
  EXPECT_EQ(bar->GetSafeHwnd(), nullptr);
  ASSERT_NE(frame->handed, nullptr);
  EXPECT_FALSE(AliveMenu(frame->handed)) << "the prepared menu is deleted";
  EXPECT_EQ(OpenMenu(), nullptr);
  EXPECT_FALSE(CExtPopupMenuWnd::AnyMenuTracked());
}

// Without a window to take the system menu from (none, or one already destroyed), or from a bar
// without a window of its own, no menu is made and the frame is not asked.
TEST_F(MenuBarFixture, ASystemMenuNeedsALiveWindowAndABarWindow) {
  HWND gone = ::CreateWindowExW(0, L"STATIC", L"Gone", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                ::GetModuleHandleW(nullptr), nullptr);
  ASSERT_NE(gone, nullptr);
  CWnd dead;
  dead.Attach(gone);
  ::DestroyWindow(gone);
  CExtMenuControlBar windowless;
  struct Case {
    const char* name;
    CExtMenuControlBar* bar;
    CWnd* window;
  } const cases[] = {{"no window", bar, nullptr}, {"a destroyed window", bar, &dead},
                     {"a bar without a window", &windowless, frame}};
  const INT_PTR menus = PopupMenuWndProbe::Menus().GetCount();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(c.bar->TrackSystemMenu(c.window, nullptr, true, nullptr, -1, false));
    gui::Pump(50);
    EXPECT_EQ(frame->prepared, 0);
    EXPECT_EQ(OpenMenu(), nullptr);
    EXPECT_EQ(PopupMenuWndProbe::Menus().GetCount(), menus) << "no menu object is left";
  }
  dead.Detach();
}

// A menu bar whose resource setting is right-to-left.
class RtlMenuBar : public CExtMenuControlBar {
 public:
  bool IsRightToLeft() const override { return true; }
};

class RtlMenuBarTest : public MenuBarFixture {
 protected:
  bool CreateBar() override {
    bar = new RtlMenuBar;
    return MenuBarFixture::CreateBar();
  }
};

TEST_F(RtlMenuBarTest, TitlesAreReversed) {
  ASSERT_EQ(bar->GetButtonsCount(), 4);
  const wchar_t* titles[] = {L"&Help", L"&Tools", L"&View", L"&File"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Title(i), titles[i]) << i;
}

// ---- MDI ----

class MdiMenuBarTest : public MenuBarFixtureT<MdiMenuFrame> {
 protected:
  bool CreateBar() override {
    bar = new CExtMenuControlBar;
    bar->SetMdiWindowMenuName(L"&Tools");
    return MenuBarFixtureT<MdiMenuFrame>::CreateBar();
  }
  CMDIChildWnd* AddChild(const wchar_t* title) {
    auto* child = new CMDIChildWnd;
    if (!child->Create(nullptr, title, WS_CHILD | WS_OVERLAPPEDWINDOW | WS_VISIBLE, CFrameWnd::rectDefault, frame))
      return nullptr;
    gui::Pump(50);
    return child;
  }
  // A child activated through the client, as the program's frame does: the bar then hooks it.
  CMDIChildWnd* AddHookedChild(const wchar_t* title) {
    CMDIChildWnd* child = AddChild(title);
    if (child == nullptr) return nullptr;
    frame->MDIActivate(child);
    gui::PumpUntil([&] { return bar->IsAttachedTo(child->m_hWnd); }, 2000);
    ::SetForegroundWindow(frame->m_hWnd);
    gui::Pump(100);
    return child;
  }
};

TEST_F(MdiMenuBarTest, TheBarHooksTheClientAndFollowsTheActiveChild) {
  EXPECT_TRUE(bar->IsMdiMode());
  EXPECT_TRUE(bar->IsAttachedTo(frame->m_hWndMDIClient));
  EXPECT_EQ(bar->GetActiveMdiChild(nullptr), nullptr);
  CMDIChildWnd* first = AddChild(L"First");
  ASSERT_NE(first, nullptr);
  CMDIChildWnd* second = AddChild(L"Second");
  ASSERT_NE(second, nullptr);
  gui::Pump(100);
  BOOL maximized = TRUE;
  EXPECT_EQ(bar->GetActiveMdiChild(&maximized), second->m_hWnd);
  EXPECT_FALSE(maximized);
  // Activation through the client re-hooks the child once the posted timer runs.
  frame->MDIActivate(first);
  gui::Pump(100);
  EXPECT_TRUE(bar->IsAttachedTo(first->m_hWnd));
  EXPECT_FALSE(bar->IsAttachedTo(second->m_hWnd));
  frame->MDIActivate(second);
  gui::Pump(100);
  EXPECT_TRUE(bar->IsAttachedTo(second->m_hWnd));
  EXPECT_FALSE(bar->IsAttachedTo(first->m_hWnd)) << "the former child is let go";
}

// The name is kept without blanks at its ends and without '&': the title it names (compared the
// same way) is the one that gets the window list.
TEST_F(MdiMenuBarTest, WindowMenuNameIsStoredPlain) {
  struct Case {
    const wchar_t* given;
    int title;  // the title that appends the list; -1 for none
  } cases[] = {
      {L"&View", 1}, {L"  &Tools  ", 2}, {L"&& H&e&&lp", 3}, {L"File", 0}, {L"Tool", -1},
      {nullptr, -1}, {L" & ", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    bar->SetMdiWindowMenuName(c.given);
    ASSERT_TRUE(bar->UpdateMenuBar(false));
    ASSERT_EQ(bar->GetButtonsCount(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(bar->GetButton(i)->AppendsMdiWindowList(), i == c.title) << i;
  }
}

TEST_F(MdiMenuBarTest, TheWindowMenuTitleAppendsTheChildList) {
  ASSERT_NE(AddChild(L"Alpha"), nullptr);
  ASSERT_NE(AddChild(L"Beta"), nullptr);
  gui::Pump(100);
  ASSERT_EQ(Title(2), L"&Tools");
  // The tool bar's own tracking opens the title at once (the menu bar's posts a mark).
  ASSERT_TRUE(bar->CExtToolControlBar::TrackButtonMenu(2, false, false, false));
  ASSERT_TRUE(WaitOpen(2));
  CExtPopupMenuWnd* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_GE(menu->FindItemByCommand(0xFF00, -1), 0) << "the first document of the list";
  EXPECT_GE(menu->FindItemByCommand(0xFF01, -1), 0);
  EXPECT_GE(menu->FindItemByCommand(ID_HAND_VS_HAND, -1), 0) << "the title's own items stay";
  CExtToolControlBar::CloseAllButtonMenus();
  gui::Pump(50);

  // Another title gets no list.
  ASSERT_TRUE(bar->CExtToolControlBar::TrackButtonMenu(1, false, false, false));
  ASSERT_TRUE(WaitOpen(1));
  EXPECT_LT(OpenMenu()->FindItemByCommand(0xFF00, -1), 0);
}

TEST_F(MdiMenuBarTest, AltMinusOpensTheActiveChildsSystemMenu) {
  using namespace menubar_test;
  // Without a child the chord is consumed; the Alt release then reaches the system's own menu
  // mode, which Escape ends.
  Play(Join({Chord(VK_MENU, VK_OEM_MINUS), Keys({VK_ESCAPE})}));
  EXPECT_EQ(OpenMenu(), nullptr) << "no child: nothing opens";

  CMDIChildWnd* child = AddChild(L"Document");
  ASSERT_NE(child, nullptr);
  ::SetForegroundWindow(frame->m_hWnd);
  gui::Pump(100);
  frame->prepared = 0;
  Play(Chord(VK_MENU, VK_OEM_MINUS));
  ASSERT_TRUE(gui::PumpUntil([] { return OpenMenu() != nullptr; }, 2000));
  EXPECT_EQ(frame->prepared, 1);
  EXPECT_EQ(frame->preparedFor->GetSafeHwnd(), child->m_hWnd);
  EXPECT_GE(OpenMenu()->FindItemByCommand(SC_CLOSE, -1), 0);
  EXPECT_EQ(OpenTitle(), -1) << "the bar's own system menu, no title's";
}

TEST_F(MdiMenuBarTest, RightFromTheFramesSystemMenuOpensTheChildsAndStaysThere) {
  using namespace menubar_test;
  CMDIChildWnd* child = AddHookedChild(L"Document");
  ASSERT_NE(child, nullptr);
  Play(Chord(VK_MENU, VK_SPACE));
  ASSERT_TRUE(gui::PumpUntil([&] { return OpenMenu() != nullptr && frame->preparedFor == frame; }, 2000));
  Play(Keys({VK_RIGHT}));
  ASSERT_TRUE(gui::PumpUntil([&] { return frame->preparedFor == child && OpenMenu() != nullptr; }, 2000));
  gui::Pump(200);
  EXPECT_EQ(OpenTitle(), -1) << "no title opens over the child's system menu";
  ASSERT_NE(OpenMenu(), nullptr);
  EXPECT_GE(OpenMenu()->FindItemByCommand(SC_CLOSE, -1), 0);
  EXPECT_EQ(frame->prepared, 2) << "the frame's system menu, then the child's";
  // From the child's own system menu Right goes on to the first title.
  Play(Keys({VK_RIGHT}));
  EXPECT_TRUE(WaitOpen(0)) << OpenTitle();
}

TEST_F(MdiMenuBarTest, RightFromAMaximizedChildsSystemMenuOpensTheTitleAfterTheDocumentButton) {
  using namespace menubar_test;
  CMDIChildWnd* child = AddHookedChild(L"Document");
  ASSERT_NE(child, nullptr);
  const CString firstTitle = Title(0);
  ::SendMessageW(frame->m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(child->m_hWnd), 0);
  ASSERT_TRUE(gui::PumpUntil(
      [&] { return bar->GetButtonsCount() > 0 && bar->GetButton(0)->IsKindOf(RUNTIME_CLASS(CExtBarMdiDocButton)); },
      3000));
  ::SetForegroundWindow(frame->m_hWnd);
  gui::Pump(100);
  Play(Chord(VK_MENU, VK_OEM_MINUS));
  ASSERT_TRUE(WaitOpen(0)) << "the document button's system menu";
  Play(Keys({VK_RIGHT}));
  EXPECT_TRUE(WaitOpen(1)) << OpenTitle();
  EXPECT_EQ(Title(1), firstTitle);
}

TEST_F(MdiMenuBarTest, AltMinusIsLeftAloneWhenTheChildsSystemMenuDoesNotOpen) {
  ASSERT_NE(AddHookedChild(L"Document"), nullptr);
  // Left to the system, the chord would open the native system menu: the bar is asked directly.
  for (bool opens : {false, true}) {
    SCOPED_TRACE(opens ? "opens" : "does not open");
    MenuControlBarProbe::SetChildSystemMenuTracking(*bar, opens);
    MSG chord{frame->m_hWnd, WM_SYSKEYDOWN, VK_OEM_MINUS, 0x20000000, 0, {}};
    EXPECT_EQ(bar->TranslateFrameMessage(&chord), opens);
    EXPECT_EQ(OpenMenu() != nullptr, opens);
    CExtPopupMenuWnd::DismissTrackedMenus();
    gui::Pump(50);
  }
}

// A child's move that leaves its frame alone is frame activity all the same: the open title's
// menu closes.
TEST_F(MdiMenuBarTest, MovingTheActiveChildClosesTheOpenTitlesMenu) {
  CMDIChildWnd* child = AddHookedChild(L"Document");
  ASSERT_NE(child, nullptr);
  ASSERT_TRUE(bar->IsAttachedTo(child->m_hWnd));
  ASSERT_TRUE(bar->CExtToolControlBar::TrackButtonMenu(1, false, false, false));
  ASSERT_TRUE(WaitOpen(1));
  child->SetWindowPos(nullptr, 5, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_TRUE(gui::PumpUntil([] { return OpenMenu() == nullptr; }, 2000));
  EXPECT_EQ(OpenTitle(), -1);
}

// Before XP the MDI client's messages pass the frame's keyboard handling as well (Alt+Space sent to
// the client opens the frame's system menu); from XP on they go straight to the client.
TEST_F(MdiMenuBarTest, BeforeXpTheClientsMessagesPassTheKeyboardHandling) {
  ASSERT_NE(AddHookedChild(L"Document"), nullptr);
  struct Case {
    std::uint16_t os;
    bool passed;
  } const cases[] = {{extpaint::OsIsNT | extpaint::OsNT5OrLater | extpaint::OsLaterThan2000 | extpaint::OsIsXP, false},
                     {extpaint::OsIsNT | extpaint::OsNT5OrLater | extpaint::OsIsWin2000, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.os);
    g_PaintManagerHolder.m_facts.osFlags = c.os;
    frame->prepared = 0;
    ::SendMessageW(frame->m_hWndMDIClient, WM_SYSKEYDOWN, VK_SPACE, 0x20000000);
    gui::Pump(100);
    EXPECT_EQ(frame->prepared, c.passed ? 1 : 0);
    EXPECT_EQ(OpenMenu() != nullptr, c.passed);
    CExtPopupMenuWnd::DismissTrackedMenus();
    gui::Pump(50);
  }
  g_PaintManagerHolder.m_facts.osFlags.reset();
}

// A right click on the MDI client's empty area lists the frame's bars (the menu bar among them)
// in a menu of the bar's own, no title's.
TEST_F(MdiMenuBarTest, TheClientsContextMenuListsTheFramesBars) {
  const LRESULT result = ::SendMessageW(frame->m_hWndMDIClient, WM_CONTEXTMENU,
                                        reinterpret_cast<WPARAM>(frame->m_hWndMDIClient), MAKELPARAM(200, 200));
  EXPECT_EQ(result, 0);
  ASSERT_TRUE(gui::PumpUntil([] { return OpenMenu() != nullptr; }, 2000));
  EXPECT_GE(OpenMenu()->ItemCount(), 1);
  EXPECT_TRUE(::IsWindowVisible(OpenMenu()->GetSafeHwnd()));
  EXPECT_EQ(OpenTitle(), -1);
  CExtPopupMenuWnd::DismissTrackedMenus();
  gui::Pump(50);
}

// The menu bar in the toolkit's own dock bars, where it fills its row.
class MdiRowMenuBarTest : public MdiMenuBarTest {
 protected:
  bool CreateBar() override {
    EXPECT_TRUE(CExtControlBar::InstallFrameDockBars(frame, CBRS_ALIGN_ANY, true));
    return MdiMenuBarTest::CreateBar();
  }
};

// A resizable bar whose row strip resizes live, noting after each step whether it still holds
// the capture and tracks the resize.
class LiveRowBar : public CExtControlBar {
 public:
  bool IsLiveRowResizing() const override { return true; }
  void OnRowResizingMouseMove(const POINT& client) override {
    CExtControlBar::OnRowResizingMouseMove(client);
    stillTracking.push_back(::GetCapture() == m_hWnd && IsRowResizing());
  }
  std::vector<bool> stillTracking;
};

// Each step of a live row resize lays the frame out again, and the maximized child moves with the
// MDI client: that move is frame activity, yet the resize goes on to its release. A bar that holds
// the capture without resizing loses it to the same move.
TEST_F(MdiRowMenuBarTest, AMaximizedChildMovedByALiveRowResizeLeavesTheResizeRunning) {
  CMDIChildWnd* child = AddHookedChild(L"Document");
  ASSERT_NE(child, nullptr);
  ::SendMessageW(frame->m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(child->m_hWnd), 0);
  ASSERT_TRUE(gui::PumpUntil([&] { return child->IsZoomed() && bar->IsAttachedTo(child->m_hWnd); }, 3000));
  auto* side = new LiveRowBar;
  ASSERT_TRUE(side->Create(L"Side", frame, 0xE860, WS_CHILD | WS_VISIBLE | CBRS_LEFT | CBRS_TOOLTIPS));
  side->EnableDocking(CBRS_ALIGN_ANY);
  frame->DockControlBar(side, AFX_IDW_DOCKBAR_LEFT);
  frame->RecalcLayout();
  gui::Pump(100);
  ::SetForegroundWindow(frame->m_hWnd);
  ASSERT_TRUE(gui::PumpUntil([&] { return side->IsBarInActiveWindow(); }, 2000));

  // The row strip dragged 20 and then 40 pixels outwards, then released.
  const int before = side->RowThickness();
  const int strip = side->GetNcRowSplitterRect().Width();
  ASSERT_GT(strip, 0);
  CRect window;
  side->GetWindowRect(&window);
  auto clientPointFor = [&](int thickness) {
    CPoint at(window.left + thickness - strip / 2, window.CenterPoint().y);
    side->ScreenToClient(&at);
    return MAKELPARAM(at.x, at.y);
  };
  // A move the system makes up for the pointer lands where the drag ends.
  ::SetCursorPos(window.left + before + 40 - strip / 2, window.CenterPoint().y);
  CRect childBefore;
  child->GetWindowRect(&childBefore);
  side->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, clientPointFor(before + 20));
  side->PostMessage(WM_MOUSEMOVE, MK_LBUTTON, clientPointFor(before + 40));
  side->PostMessage(WM_LBUTTONUP, 0, clientPointFor(before + 40));
  side->BeginRowResizing();

  CRect childAfter;
  child->GetWindowRect(&childAfter);
  EXPECT_LT(childAfter.Width(), childBefore.Width()) << "the maximized child moved with the client";
  ASSERT_FALSE(side->stillTracking.empty());
  EXPECT_EQ(side->stillTracking, std::vector<bool>(side->stillTracking.size(), true));
  EXPECT_EQ(side->RowThickness(), before + 40);
  EXPECT_FALSE(side->IsRowResizing());
  EXPECT_EQ(::GetCapture(), nullptr);

  side->SetCapture();
  side->SetRowThickness(before);
  frame->RecalcLayout();
  CRect childRestored;
  child->GetWindowRect(&childRestored);
  EXPECT_GT(childRestored.Width(), childAfter.Width());
  EXPECT_EQ(::GetCapture(), nullptr) << "a capture without a resize is released";
  side->DestroyWindow();
  delete side;
}

// The MDI right button of a maximized child at the far end of the bar that fills its row, in the
// bar's rectangles and in its pixels, as the frame is narrowed (the titles wrap to a second row),
// widened and the bar docked at the left (the far end is then the bottom).
TEST_F(MdiRowMenuBarTest, TheRightButtonsOfAMaximizedChildSitAtTheBarsFarEnd) {
  CMDIChildWnd* child = AddChild(L"Document");
  ASSERT_NE(child, nullptr);
  // Activated through the client, as the program's frame does: the bar then hooks it.
  frame->MDIActivate(child);
  gui::Pump(100);
  ::SendMessageW(frame->m_hWndMDIClient, WM_MDIMAXIMIZE, reinterpret_cast<WPARAM>(child->m_hWnd), 0);
  auto rightIndex = [&] {
    for (int i = 0; i < bar->GetButtonsCount(); ++i)
      if (bar->GetButton(i)->IsKindOf(RUNTIME_CLASS(CExtBarMdiRightButton))) return i;
    return -1;
  };
  ASSERT_TRUE(gui::PumpUntil([&] { return rightIndex() >= 0; }, 3000));
  auto settle = [&] {
    frame->RecalcLayout();
    gui::Pump(150);
  };
  settle();
  // The shown chevron after the right button, or null.
  auto shownChevron = [&]() -> CExtBarButton* {
    CExtBarButton* chevron = bar->GetContentExpandButton();
    if (chevron == nullptr || !chevron->IsVisible() || (chevron->GetStyle() & TBBS_HIDDEN) ||
        ::IsRectEmpty(&chevron->GetRect()))
      return nullptr;
    return chevron;
  };
  struct Case {
    const char* name;
    int frameWidth;  // 0: docked at the left
    bool wrapped;    // the titles take two rows
  };
  const Case cases[] = {{"wide", 600, false}, {"narrow", 170, true}, {"wide again", 700, false}, {"left", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.frameWidth > 0) {
      frame->SetWindowPos(nullptr, 0, 0, c.frameWidth, 360, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
      frame->SetWindowPos(nullptr, 0, 0, 600, 420, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      frame->DockControlBar(bar, AFX_IDW_DOCKBAR_LEFT);
    }
    settle();
    const bool horizontal = c.frameWidth > 0;
    ASSERT_EQ(bar->IsDockedVertically(), !horizontal);
    const int index = rightIndex();
    ASSERT_GE(index, 0);
    CExtBarButton* right = bar->GetButton(index);
    CExtBarButton* chevron = shownChevron();
    EXPECT_EQ(chevron, nullptr) << "a bar that fills its row shows no chevron";
    const CRect first(bar->GetButton(0)->GetRect()), last(right->GetRect());
    EXPECT_EQ(horizontal ? first.top < last.top : first.left < last.left, c.wrapped);
    CRect client;
    bar->GetClientRect(&client);
    const CRect rect(right->GetRect());
    const int farEdge = horizontal ? rect.right : rect.bottom;
    const int clientEnd = horizontal ? client.right : client.bottom;
    if (chevron != nullptr) {
      const CRect shown(chevron->GetRect());
      EXPECT_EQ(farEdge, (horizontal ? shown.left : shown.top) - 1) << "just before the chevron";
      EXPECT_EQ(horizontal ? shown.right : shown.bottom, clientEnd - 1) << "the chevron at the end";
    } else {
      EXPECT_EQ(farEdge, clientEnd - 1) << "one pixel inside the client area";
    }
    // The titles of its row (column) end before it.
    for (int i = 0; i < index; ++i) {
      const CRect title(bar->GetButton(i)->GetRect());
      const bool sameLine = horizontal ? title.top < rect.bottom && rect.top < title.bottom
                                       : title.left < rect.right && rect.left < title.right;
      if (sameLine) { EXPECT_LE(horizontal ? title.right : title.bottom, horizontal ? rect.left : rect.top) << i; }
    }
    // In pixels: the right button's glyphs, not the bar's background, end near the far edge.
    bar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    gui::Pump(50);
    const gui::Image image = gui::CaptureWindow(bar->m_hWnd);
    CRect inWindow = rect;
    bar->ClientToScreen(&inWindow);
    CRect window;
    bar->GetWindowRect(&window);
    inWindow.OffsetRect(-window.left, -window.top);
    const RECT farQuarter = horizontal ? RECT{inWindow.right - inWindow.Width() / 3, inWindow.top, inWindow.right, inWindow.bottom}
                                       : RECT{inWindow.left, inWindow.bottom - inWindow.Height() / 3, inWindow.right, inWindow.bottom};
    EXPECT_GT(gui::CountColours(image, farQuarter), 1) << "the close part is drawn at the far end";
    if (c.frameWidth == 600) gui::SaveCapture(image, L"menu_bar_mdi_right_buttons");
    if (c.wrapped) gui::SaveCapture(image, L"menu_bar_mdi_right_buttons_wrapped");
  }
}

}  // namespace

namespace {

// A window that is not a frame, as a dialog is.
class DialogLikeHost : public CWnd {};

TEST(MenuBarInADialog, HooksItsParentLoadsItsTitlesAndDoesNotFillARow) {
  DialogLikeHost host;
  ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                            CRect(80, 80, 500, 260), nullptr, 0));
  ASSERT_TRUE(g_CommandManagerHolder->EnsureProfile(L"MenuBarDialog", host.m_hWnd, nullptr));
  {
    CExtMenuControlBar bar;
    ASSERT_TRUE(bar.Create(L"Menu", &host, 0xE870, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    EXPECT_TRUE(bar.IsAttachedTo(host.m_hWnd));
    EXPECT_FALSE(bar.IsMdiMode());
    EXPECT_FALSE(bar.IsRowFiller());
    ASSERT_TRUE(bar.LoadMenuBar(IDR_MAINFRAME));
    ASSERT_EQ(bar.GetButtonsCount(), 4) << "no chevron while the bar fills rows";
    EXPECT_EQ(bar.GetButton(1)->GetText(), L"&View");
    // The bar's own pre-translation runs its keyboard filter: Escape outside keyboard mode passes.
    MSG escape{bar.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
    EXPECT_FALSE(bar.PreTranslateMessage(&escape));
    bar.DestroyWindow();
    EXPECT_FALSE(bar.IsAttachedTo(host.m_hWnd)) << "the hook goes with the window";
  }
  g_CommandManagerHolder->UnbindWindow(host.m_hWnd, true);
  host.DestroyWindow();
}

// Outside a frame the bar works for its parent as in a dialog, also when that parent is another
// control bar: the parent is hooked and the bar's own pre-translation runs its keyboard handling
// (a lone Alt marks the first title, Escape leaves).
TEST(MenuBarInADialog, InsideAControlBarItWorksAsInADialog) {
  DialogLikeHost host;
  ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), L"Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                            CRect(80, 80, 500, 260), nullptr, 0));
  ASSERT_TRUE(g_CommandManagerHolder->EnsureProfile(L"MenuBarDialog", host.m_hWnd, nullptr));
  CExtControlBar panel;
  ASSERT_TRUE(panel.Create(L"Panel", &host, 0xE871, WS_CHILD | WS_VISIBLE | CBRS_TOP));
  panel.SetWindowPos(nullptr, 0, 0, 400, 80, SWP_NOZORDER | SWP_NOACTIVATE);
  struct Case {
    const char* name;
    CWnd* parent;
  } const cases[] = {{"a dialog", &host}, {"a control bar", &panel}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MenuControlBarProbe::ResetAltState();
    CExtMenuControlBar bar;
    ASSERT_TRUE(bar.Create(L"Menu", c.parent, 0xE870, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    EXPECT_TRUE(bar.IsAttachedTo(c.parent->m_hWnd));
    ASSERT_TRUE(bar.LoadMenuBar(IDR_MAINFRAME));
    ASSERT_EQ(bar.GetButtonsCount(), 4);
    MSG altDown{bar.m_hWnd, WM_SYSKEYDOWN, VK_MENU, 0x20000000, 0, {}};
    MSG altUp{bar.m_hWnd, WM_SYSKEYUP, VK_MENU, static_cast<LPARAM>(0xC0000000), 0, {}};
    EXPECT_FALSE(bar.PreTranslateMessage(&altDown));
    EXPECT_TRUE(bar.PreTranslateMessage(&altUp)) << "the lone Alt is the bar's";
    EXPECT_TRUE(gui::PumpUntil([&] { return bar.IsKeyboardMode(); }, 2000));
    EXPECT_EQ(bar.GetHotIndex(), 0);
    MSG escape{bar.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0, 0, {}};
    EXPECT_TRUE(bar.PreTranslateMessage(&escape));
    EXPECT_FALSE(bar.IsKeyboardMode());
    bar.DestroyWindow();
    EXPECT_FALSE(bar.IsAttachedTo(c.parent->m_hWnd));
  }
  panel.DestroyWindow();
  g_CommandManagerHolder->UnbindWindow(host.m_hWnd, true);
  host.DestroyWindow();
}

}  // namespace
