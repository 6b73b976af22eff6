// The tool bar under real mouse input on a shown frame: a press dragged off its button runs
// nothing, a check-box button toggles, a button moved by the update on its release is let go
// without its command, a double click is a second click, a separator's double
// click floats a docked bar, the hover timer clears a hover left behind, and a button's open
// menu closes on a click on that button (without opening again) and when the buttons go; a
// posted track request answers to an enabled dock site only; a floating bar moved off the work
// area comes back only as far as its caption needs.
#include "tool_bar_support.h"

#include "alpha_log.h"
#include "gui_harness.h"
#include "real_input.h"
#include "toolkit/bars/popup_menu_site.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/bars/popup_tip_wnd.h"
#include "toolkit/bars/popup_tip_wnd_probe.h"
#include "toolkit/docking/mini_dock_frame_probe.h"
#include "toolkit/docking/nc_area_button.h"

namespace {

using tbtest::ToolBarFixture;

constexpr UINT kCheck = 1101, kPlain = 1102, kMenu = 1103, kItem = 1104;

// One step of real input: a button transition (0 for a move) at a screen point.
struct Step {
  DWORD flags;
  POINT at;
};

DWORD WINAPI RunSteps(LPVOID param) {
  auto* steps = static_cast<std::vector<Step>*>(param);
  for (const Step& step : *steps) {
    realinput::SendMouse(step.flags, step.at);
    ::Sleep(2 * gui::kInputPauseMs);
  }
  return 0;
}

// The button the bar shows hovered; -1 when none is.
int HoveredButton(CExtToolControlBar* bar) {
  for (int i = 0; i < bar->GetButtonsCount(); ++i)
    if (bar->GetButton(i)->IsHover()) return i;
  return -1;
}

class ToolBarInputTest : public ToolBarFixture {
 protected:
  void SetUp() override {
    ToolBarFixture::SetUp();
    for (UINT id : {kCheck, kPlain, kMenu, kItem}) AddCommand(id, L"Tip");
    frame->handled = {kCheck, kPlain, kItem};
    bar->sizes = {{kCheck, {30, 22}}, {kPlain, {30, 22}}, {kMenu, {30, 22}}};
    const UINT ids[] = {kCheck, 0, kPlain, kMenu};
    ASSERT_TRUE(bar->SetButtons(ids, 4));
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuW(menu, MF_STRING, kItem, L"Item");
    ASSERT_TRUE(bar->SetButtonMenu(3, menu, false, true, false));
    frame->ShowWindow(SW_SHOW);
    frame->RecalcLayout();
    frame->SetForegroundWindow();
    frame->SetActiveWindow();
    gui::Pump(300);
  }
  void TearDown() override {
    CExtPopupMenuWnd::DismissTrackedMenus();
    gui::Pump(100);
    ToolBarFixture::TearDown();
  }

  // Runs the steps on a worker thread while this thread pumps, then lets the bar settle.
  void Play(std::vector<Step> steps) {
    HANDLE worker = ::CreateThread(nullptr, 0, &RunSteps, &steps, 0, nullptr);
    ASSERT_NE(worker, nullptr);
    EXPECT_TRUE(gui::PumpUntil([&] { return ::WaitForSingleObject(worker, 0) == WAIT_OBJECT_0; }, 20000));
    ::CloseHandle(worker);
    gui::Pump(250);
  }
  POINT Centre(int index) {
    CRect rect = bar->GetButtonRect(index);
    bar->ClientToScreen(&rect);
    return rect.CenterPoint();
  }
  POINT Below() {
    CRect client;
    frame->GetClientRect(&client);
    frame->ClientToScreen(&client);
    return POINT{client.left + 200, client.top + 200};
  }
  static std::vector<Step> Click(POINT at) {
    return {{0, at}, {MOUSEEVENTF_LEFTDOWN, at}, {MOUSEEVENTF_LEFTUP, at}};
  }
  static bool MenuOpen() { return CExtPopupMenuWnd::AnyMenuTracked() && !g_PopupMenuSite.IsEmpty(); }
};

TEST_F(ToolBarInputTest, APressDraggedOffItsButtonRunsNothingAndKeepsTheStyle) {
  bar->SetButtonStyle(0, TBBS_CHECKBOX | TBBS_CHECKED);
  const POINT on = Centre(0);
  const POINT off = Below();
  Play({{0, on}, {MOUSEEVENTF_LEFTDOWN, on}, {0, POINT{on.x, on.y + 40}}, {0, off}, {MOUSEEVENTF_LEFTUP, off}});
  EXPECT_TRUE(frame->delivered.empty());
  EXPECT_EQ(bar->GetButtonStyle(0), static_cast<DWORD>(TBBS_CHECKBOX | TBBS_CHECKED));
  EXPECT_EQ(bar->GetCapturedIndex(), -1);
}

TEST_F(ToolBarInputTest, ACheckBoxButtonTogglesOnEachClick) {
  bar->SetButtonStyle(0, TBBS_CHECKBOX);
  Play(Click(Centre(0)));
  EXPECT_EQ(frame->delivered, std::vector<UINT>{kCheck});
  EXPECT_EQ(bar->GetButtonStyle(0) & (TBBS_CHECKED | TBBS_PRESSED), static_cast<DWORD>(TBBS_CHECKED));
  Play(Click(Centre(0)));
  EXPECT_EQ(frame->delivered.size(), 2u);
  EXPECT_EQ(bar->GetButtonStyle(0) & (TBBS_CHECKED | TBBS_PRESSED), 0u);
}

// The command update on the release puts a button in front of the pressed one: the bar lets go
// of the mouse, drops the hover of a pointer that has left and runs no command. The messages
// are sent straight to the bar so that no hover tick can tidy up after the release.
TEST_F(ToolBarInputTest, AButtonMovedByTheUpdateOnItsReleaseIsLetGoWithoutItsCommand) {
  const CPoint at = bar->GetButtonRect(2).CenterPoint();
  const POINT on = Centre(2), off = Below();
  ::SetCursorPos(on.x, on.y);
  bar->UpdateHover(POINT{-1, -1}, false);
  ASSERT_EQ(HoveredButton(bar), 2);
  bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  ASSERT_EQ(bar->GetCapturedIndex(), 2);
  ASSERT_EQ(::GetCapture(), bar->m_hWnd);
  CExtBarButton* pressed = bar->GetButton(2);
  bool armed = true;
  bar->beforeUpdate = [&](int) {
    if (!armed) return;
    armed = false;
    bar->InsertButton(0, 0, false);
  };
  ::SetCursorPos(off.x, off.y);
  bar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
  bar->beforeUpdate = nullptr;
  ASSERT_FALSE(armed);
  ASSERT_EQ(bar->FindButtonIndex(pressed), 3);
  EXPECT_NE(::GetCapture(), bar->m_hWnd);
  EXPECT_EQ(HoveredButton(bar), -1);
  EXPECT_FALSE(pressed->IsHover());
  EXPECT_EQ(bar->GetCapturedIndex(), -1);
  EXPECT_TRUE(frame->delivered.empty());
}

TEST_F(ToolBarInputTest, ADoubleClickActsAsASecondClick) {
  const POINT on = Centre(2);
  Play({{0, on},
        {MOUSEEVENTF_LEFTDOWN, on},
        {MOUSEEVENTF_LEFTUP, on},
        {MOUSEEVENTF_LEFTDOWN, on},
        {MOUSEEVENTF_LEFTUP, on}});
  EXPECT_EQ(frame->delivered, (std::vector<UINT>{kPlain, kPlain}));
  EXPECT_EQ(bar->GetButtonStyle(2) & TBBS_PRESSED, 0u);
}

TEST_F(ToolBarInputTest, DoubleClickingASeparatorFloatsADockedBar) {
  ASSERT_FALSE(bar->IsFloating());
  const POINT on = Centre(1);
  Play({{0, on},
        {MOUSEEVENTF_LEFTDOWN, on},
        {MOUSEEVENTF_LEFTUP, on},
        {MOUSEEVENTF_LEFTDOWN, on},
        {MOUSEEVENTF_LEFTUP, on}});
  EXPECT_TRUE(bar->IsFloating());
  EXPECT_TRUE(frame->delivered.empty());
}

// Pressing an empty part of the bar drags it on the frame's docking: dropped in the middle of
// the frame it floats, with its buttons and without its chevron.
TEST_F(ToolBarInputTest, DraggingTheBarByAnEmptyPartFloatsIt) {
  CRect client;
  bar->GetClientRect(&client);
  CRect last = bar->GetButtonRect(3);
  POINT from{last.right + 2, client.CenterPoint().y};  // in the gap before the chevron
  bar->ClientToScreen(&from);
  ASSERT_LT(from.x, [&] {
    CRect chevron = bar->GetButtonRect(4);
    bar->ClientToScreen(&chevron);
    return chevron.left;
  }());
  HANDLE worker = gui::StartMouseDrag(from, Below());
  ASSERT_NE(worker, nullptr);
  EXPECT_TRUE(gui::PumpUntil([&] { return ::WaitForSingleObject(worker, 0) == WAIT_OBJECT_0; }, 20000));
  ::CloseHandle(worker);
  gui::Pump(300);
  EXPECT_TRUE(bar->IsFloating());
  EXPECT_TRUE(bar->GetButton(0)->IsVisible());
  EXPECT_FALSE(bar->GetButton(4)->IsVisible());
  EXPECT_TRUE(frame->delivered.empty());
}

TEST_F(ToolBarInputTest, TheHoverTimerClearsAHoverLeftBehind) {
  Play({{0, Centre(2)}});
  ASSERT_TRUE(bar->GetButton(2)->IsHover());
  ASSERT_EQ(HoveredButton(bar), 2);
  // The bar loses the capture and the pointer leaves without a move the bar would see.
  ::ReleaseCapture();
  const POINT away = Below();
  ::SetCursorPos(away.x, away.y);
  EXPECT_TRUE(gui::PumpUntil([&] { return !bar->GetButton(2)->IsHover(); }, 2000));
  EXPECT_EQ(HoveredButton(bar), -1);
}

TEST_F(ToolBarInputTest, HoveringAButtonTellsTheDockSiteOfItsEnterAndLeave) {
  Play({{0, Below()}, {0, Centre(2)}, {0, POINT{Centre(2).x + 1, Centre(2).y}}});
  ASSERT_EQ(HoveredButton(bar), 2);
  Play({{0, Below()}});
  EXPECT_TRUE(gui::PumpUntil([&] { return frame->coverings.size() >= 2; }, 2000));
  CExtBarButton* button = bar->GetButton(2);
  ASSERT_GE(frame->coverings.size(), 2u);
  EXPECT_EQ(frame->coverings.front(), std::make_pair(button, 1)) << "entered";
  for (size_t i = 1; i < frame->coverings.size(); ++i) EXPECT_EQ(frame->coverings[i], std::make_pair(button, 0));
}

TEST_F(ToolBarInputTest, HoveringAButtonShowsItsTipInTheSharedTipWindow) {
  Play({{0, Below()}, {0, Centre(2)}, {0, POINT{Centre(2).x + 1, Centre(2).y}}});
  ASSERT_EQ(HoveredButton(bar), 2);
  CExtPopupMenuTipWnd* tip = g_PopupMenuSite.ExistingTipWindow();
  ASSERT_NE(tip, nullptr);
  EXPECT_TRUE(gui::PumpUntil([&] { return tip->GetSafeHwnd() != nullptr && tip->IsWindowVisible(); }, 3000));
  EXPECT_EQ(tip->GetOwnerWnd(), bar->m_hWnd);
  EXPECT_EQ(tip->GetText(), CString(L"Tip"));
  // The shared tip taken meanwhile for another tool of the bar (a caption button shows its own
  // tip in it) comes back to the hovered button with the next move over that button. The other
  // tool's rectangle holds the pointer, so that the tip stays up until then.
  CRect elsewhere = bar->GetButtonRect(2);
  bar->ClientToScreen(&elsewhere);
  elsewhere.InflateRect(6, 6);
  tip->SetText(L"Other");
  ASSERT_TRUE(tip->ShowAt(bar, &elsewhere, true));
  ASSERT_TRUE(::EqualRect(&tip->GetTarget(), &elsewhere));
  Play({{0, POINT{Centre(2).x + 2, Centre(2).y}}});
  EXPECT_TRUE(gui::PumpUntil([&] { return tip->GetText() == CString(L"Tip"); }, 3000));
  EXPECT_FALSE(::EqualRect(&tip->GetTarget(), &elsewhere));
  // Leaving the bar hides it.
  Play({{0, Below()}});
  EXPECT_TRUE(gui::PumpUntil([&] { return tip->GetSafeHwnd() == nullptr || !tip->IsWindowVisible(); }, 3000));
}

// The menu opens through the bar (a real click would open it too, but its release then needs the
// menu's own click handling to leave it open). In the base theme the menu is not joined to its
// button, so the press lands on the bar and the thread's mouse hook must recognise the button
// that opened the menu: it closes the menu and eats the press. (In the XP and Office 2003 themes the
// joined menu covers the button and the menu's own click handling closes it.)
TEST_F(ToolBarInputTest, AClickOnTheButtonWhoseMenuIsOpenClosesItWithoutReopening) {
  g_PaintManagerHolder.ReplaceManager(new CExtPaintManager);
  frame->RecalcLayout();
  gui::Pump(100);
  Play({{0, Centre(3)}});
  ASSERT_TRUE(bar->TrackButtonMenu(3, false, false, false));
  gui::Pump(200);
  ASSERT_TRUE(MenuOpen());
  EXPECT_EQ(bar->GetMenuOpenIndex(), 3);
  EXPECT_EQ(CExtToolControlBar::g_pTrackedButton, bar->GetButton(3));
  ASSERT_EQ(::WindowFromPoint(Centre(3)), bar->m_hWnd) << "the menu leaves its button uncovered";
  Play(Click(Centre(3)));
  EXPECT_TRUE(gui::PumpUntil([] { return !MenuOpen(); }, 2000));
  gui::Pump(300);
  EXPECT_FALSE(MenuOpen()) << "the press was not passed to the button to open the menu again";
  EXPECT_TRUE(frame->delivered.empty());
}

TEST_F(ToolBarInputTest, RemovingAllButtonsWhileAMenuIsOpenClosesItFirst) {
  ASSERT_TRUE(bar->TrackButtonMenu(3, false, false, false));
  gui::Pump(200);
  ASSERT_TRUE(MenuOpen());
  EXPECT_EQ(bar->GetMenuOpenIndex(), 3);
  bar->RemoveAllButtons();
  EXPECT_EQ(bar->GetMenuOpenIndex(), -1);
  EXPECT_FALSE(CExtToolControlBar::g_bMenuTracking);
  EXPECT_TRUE(gui::PumpUntil([] { return !MenuOpen(); }, 2000));
  EXPECT_EQ(CExtToolControlBar::g_pTrackedButton, nullptr);
}

// A posted request to track a button's menu answers to the bar's dock site: an index outside
// the buttons closes the open button menus only while the dock site exists and is enabled.
TEST_F(ToolBarInputTest, APostedTrackRequestAnswersToAnEnabledDockSiteOnly) {
  struct Case {
    const char* name;
    bool dockSite;
    bool enabled;
    bool closes;
  };
  const Case cases[] = {
      {"enabled dock site", true, true, true},
      {"disabled dock site", true, false, false},
      {"no dock site", false, true, false},
  };
  for (const Case& c : cases) {
    bar->SetMenuOpenButton(3);
    ASSERT_EQ(bar->GetMenuOpenIndex(), 3) << c.name;
    CFrameWnd* site = bar->m_pDockSite;
    if (!c.dockSite) bar->m_pDockSite = nullptr;
    frame->EnableWindow(c.enabled ? TRUE : FALSE);
    bar->SendMessage(CExtToolControlBar::g_nMsgTrackButtonMenu, 99, 0);
    bar->m_pDockSite = site;
    frame->EnableWindow(TRUE);
    EXPECT_EQ(bar->GetMenuOpenIndex(), c.closes ? -1 : 3) << c.name;
    bar->SetMenuOpenButton(-1);
  }
}

TEST_F(ToolBarInputTest, RepositioningTheButtonWindowsReappliesTheTipsAlpha) {
  const alphalog::BlendingDisplay display(32, true);
  CExtPopupMenuTipWnd tip;
  CExtPopupMenuTipWndProbe::Alpha(tip) = 200;
  CExtPopupMenuTipWndProbe::FadeBits(tip) |= CExtPopupMenuTipWnd::kFadeKeepTransparent;
  tip.SetText(L"Tip");
  tip.SetShape(4);
  const RECT target{300, 300, 360, 320};
  ASSERT_TRUE(tip.ShowAt(bar, &target, true));
  {
    alphalog::AlphaLog log;
    EXPECT_TRUE(bar->RepositionChildWindows(nullptr));
    EXPECT_EQ(log.Alphas(), std::vector<int>{200});
  }
  tip.Hide();
  tip.DestroyWindow();
}

// A floating tool bar is left where the user puts it across the work area's sides, grown there
// by a resize or dragged there by its caption; only a frame entirely above the work area comes
// back to its top, and one whose caption is below its bottom moves up until the caption fits.
TEST_F(ToolBarInputTest, AFloatingBarMovesBackOnlyToKeepItsCaptionWithinReach) {
  std::vector<UINT> ids;
  for (UINT id = 1201; id <= 1216; ++id) ids.push_back(id);
  ASSERT_TRUE(bar->SetButtons(ids.data(), static_cast<int>(ids.size())));
  CRect window;
  frame->GetWindowRect(&window);
  CExtPaintManager::MonitorRects monitor;
  CExtPaintManager::GetMonitorRectsFromRect(monitor, window);
  const CRect area(monitor.m_rcWorkArea);
  // Under Wine the pointer is followed only over the program's windows: the frame covers the area.
  frame->SetWindowPos(nullptr, area.left, area.top, area.Width(), area.Height(), SWP_NOZORDER);
  frame->RecalcLayout();
  auto floating = [&] { return DYNAMIC_DOWNCAST(CExtMiniDockFrameWnd, bar->GetParentFrame()); };
  auto windowOf = [&] {
    CRect rect;
    floating()->GetWindowRect(&rect);
    return rect;
  };
  auto settle = [&] {
    gui::Pump(150);
    return gui::PumpUntil([&] { return floating() != nullptr && floating()->IsWindowVisible(); }, 3000);
  };

  bar->FloatAt(area.right - 40, area.top + 300, CBRS_ALIGN_TOP);
  ASSERT_TRUE(settle());
  EXPECT_EQ(windowOf().TopLeft(), CPoint(area.right - 40, area.top + 300)) << "placed past the right edge";

  // Moved past the top, entirely above it, and with the caption below the bottom.
  CExtMiniDockFrameWnd* mini = floating();
  int captionHeight = 0;
  mini->GetNcMetrics(nullptr, nullptr, &captionHeight);
  ASSERT_GT(captionHeight, 0);
  const int height = windowOf().Height();
  struct Move {
    const char* what;
    CPoint to;
    CPoint expected;
  };
  const Move moves[] = {
      {"past the left edge", {area.left - 60, area.top + 200}, {area.left - 60, area.top + 200}},
      {"partly above the top", {area.left + 100, area.top - height / 2}, {area.left + 100, area.top - height / 2}},
      {"entirely above the top", {area.left + 100, area.top - height - 30}, {area.left + 100, area.top}},
      {"caption below the bottom", {area.right - 40, area.bottom - 2}, {area.right - 40, area.bottom - captionHeight}},
      {"caption just fits", {area.left + 100, area.bottom - captionHeight}, {area.left + 100, area.bottom - captionHeight}},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.what);
    mini->SetWindowPos(nullptr, m.to.x, m.to.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(windowOf().TopLeft(), m.expected);
  }

  // Wrapped into rows, moved to the edge, then grown back to one row past it by its bottom border.
  bar->FloatAt(area.left + 300, area.top + 300, CBRS_ALIGN_TOP);
  ASSERT_TRUE(settle());
  mini = floating();
  auto resize = [&](UINT hit, POINT from, POINT to) {
    CRect start;
    mini->GetWindowRect(&start);
    CExtMiniDockFrameWndProbe::BeginResize(mini, hit, start);
    CExtMiniDockFrameWndProbe::ResizeStep(mini, from);
    CExtMiniDockFrameWndProbe::ResizeStep(mini, to);
    CExtMiniDockFrameWndProbe::EndResize(mini);
  };
  CRect before = windowOf();
  resize(HTBOTTOM, POINT{before.CenterPoint().x, before.bottom - 1}, POINT{before.CenterPoint().x, before.bottom + 80});
  ASSERT_LT(windowOf().Width(), before.Width()) << "wrapped into rows";
  bar->FloatAt(area.right - windowOf().Width(), area.top + 300, CBRS_ALIGN_TOP);
  ASSERT_TRUE(settle());
  before = windowOf();
  ASSERT_EQ(before.right, area.right);
  resize(HTBOTTOM, POINT{before.CenterPoint().x, before.bottom - 1}, POINT{before.CenterPoint().x, before.top + 10});
  gui::Pump(100);
  ASSERT_GT(windowOf().Width(), before.Width()) << "one row again";
  EXPECT_EQ(windowOf().TopLeft(), before.TopLeft()) << "grown past the edge where it stood";

  // Dragged by its caption well past the right edge, Ctrl held so that it stays floating.
  bar->FloatAt(area.left + 300, area.top + 300, CBRS_ALIGN_TOP);
  ASSERT_TRUE(settle());
  before = windowOf();
  const CRect caption = floating()->m_rcCaption + before.TopLeft();
  const POINT grab{caption.left + 12, caption.CenterPoint().y};
  const POINT drop{area.right - 20, grab.y};
  ASSERT_GT(before.Width(), 20 + 12 + 20) << "the drop takes the frame past the edge";
  realinput::PlayWhilePumping([&] {
    realinput::SendMouse(0, grab);
    ::Sleep(2 * gui::kInputPauseMs);
    realinput::SendMouse(MOUSEEVENTF_LEFTDOWN, grab);
    ::Sleep(2 * gui::kInputPauseMs);
    realinput::SendKey(VK_CONTROL, false);
    for (int i = 1; i <= 8; ++i) {
      realinput::SendMouse(0, POINT{grab.x + (drop.x - grab.x) * i / 8, grab.y});
      ::Sleep(2 * gui::kInputPauseMs);
    }
    realinput::SendMouse(MOUSEEVENTF_LEFTUP, drop);
    ::Sleep(2 * gui::kInputPauseMs);
    realinput::SendKey(VK_CONTROL, true);
  }, 200);
  ASSERT_TRUE(bar->IsFloating());
  EXPECT_GT(windowOf().left, before.left + 300) << "the drag moved it";
  EXPECT_GT(windowOf().right, area.right) << "left past the edge where it was dropped";
  gui::SaveCapture(gui::CaptureScreenRect(CRect(area.right - 480, area.top + 200, area.right, area.top + 420)),
                   L"tool_bar_floating_at_the_edge");
}

}  // namespace
