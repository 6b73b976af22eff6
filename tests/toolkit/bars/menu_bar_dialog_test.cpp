// The menu bar in a dialog, driven by real keys: the dialog offers every message to the bar
// first, as a dialog hosting one does. Alt alone marks the first title and Escape leaves without
// cancelling the dialog (a second Escape is the dialog's); Alt+letter opens a title and the
// arrows wrap over the titles without the frame's system menus; Alt+Space and F10 are left to
// the dialog; a mnemonic found only in a sibling tool bar runs its button. Captures: keyboard
// mode and an open title in the dialog.
#include <gtest/gtest.h>

#include "menu_bar_support.h"
#include "toolkit/bars/popup_menu_wnd_probe.h"

namespace {

using namespace menubar_test;

// A caption-only pop-up template without controls.
struct EmptyTemplate {
  alignas(4) WORD words[32] = {};
  LPCDLGTEMPLATE Get() {
    auto* t = reinterpret_cast<DLGTEMPLATE*>(words);
    t->style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    t->cx = 300;
    t->cy = 160;
    return t;  // no menu, default class and an empty title follow as zero words
  }
};

class HostDialog : public CDialog, public KeyLog {
 public:
  BOOL PreTranslateMessage(MSG* msg) override {
    const bool key = msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST;
    const bool consumed = bar != nullptr && bar->GetSafeHwnd() != nullptr && bar->PreTranslateMessage(msg);
    if (key) keys.push_back(KeySeen{msg->message, msg->wParam, consumed});
    return consumed || CDialog::PreTranslateMessage(msg);
  }
  BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override {
    if (code == CN_COMMAND && info == nullptr && id >= 0x8000 && id < 0xE000) {
      commands.push_back(id);
      return TRUE;
    }
    return CDialog::OnCmdMsg(id, code, extra, info);
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == CExtMenuControlBar::g_nMsgPrepareSystemMenu) ++prepared;
    // The system's own window menu would run a modal loop: recorded instead.
    if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_KEYMENU) {
      keyMenus.push_back(static_cast<WCHAR>(lParam));
      return 0;
    }
    return CDialog::WindowProc(message, wParam, lParam);
  }

  CExtMenuControlBar* bar = nullptr;
  std::vector<UINT> commands;
  int prepared = 0;
  int cancels = 0;
  std::vector<WCHAR> keyMenus;  // the characters of the system's menu keys that reached the dialog

 protected:
  // The dialog stays open: the test counts what would have closed it.
  void OnCancel() override { ++cancels; }
  void OnOK() override {}
};

class DialogMenuBar : public testing::Test {
 protected:
  static constexpr const wchar_t* kProfile = L"MenuBarDialogTest";

  void SetUp() override {
    MenuControlBarProbe::ResetAltState();
    dialog = std::make_unique<HostDialog>();
    EmptyTemplate tmpl;
    ASSERT_TRUE(dialog->CreateIndirect(tmpl.Get(), nullptr));
    dialog->SetWindowText(L"Hosted menu bar");
    dialog->SetWindowPos(nullptr, 80, 80, 560, 300, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(g_CommandManagerHolder->EnsureProfile(kProfile, dialog->m_hWnd, nullptr));
    ASSERT_TRUE(g_CommandManagerHolder->ImportMenuResource(kProfile, IDR_MAINFRAME, false, true));
    bar = new CExtMenuControlBar;
    ASSERT_TRUE(bar->Create(L"Menu bar", dialog.get(), 0xE870,
                            WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC));
    ASSERT_TRUE(bar->LoadMenuBar(IDR_MAINFRAME));
    ASSERT_EQ(bar->GetButtonsCount(), 4);
    dialog->bar = bar;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, CRect(12, 60, 240, 84), dialog.get(), 0x501));
    dialog->RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0);
    dialog->ShowWindow(SW_SHOW);
    ::SetForegroundWindow(dialog->m_hWnd);
    edit.SetFocus();
    ::SetCursorPos(5, 5);
    gui::PumpUntil([&] {
      return ::GetForegroundWindow() == dialog->m_hWnd && !::IsRectEmpty(&bar->GetButton(0)->GetRect());
    }, 2000);
    gui::Pump(100);
  }

  void TearDown() override {
    CExtToolControlBar::CloseAllButtonMenus();
    CExtPopupMenuWnd::DismissTrackedMenus();
    gui::Pump(50);
    if (dialog != nullptr) dialog->bar = nullptr;
    DestroyBarAndHost(bar, dialog.get(), kProfile);
  }

  void Play(std::vector<Step> steps) { menubar_test::Play(dialog.get(), std::move(steps)); }
  int OpenTitle() const { return OpenTitleOf(bar); }
  bool WaitOpen(int index) {
    return gui::PumpUntil([&] { return OpenTitle() == index && g_PopupMenuSite.RootMenu() != nullptr; }, 2000);
  }
  void SaveDialogCapture(const wchar_t* name) {
    CRect area;
    dialog->GetWindowRect(&area);
    area.bottom += 160;
    EXPECT_FALSE(gui::SaveCapture(gui::CaptureScreenRect(area), name).empty());
  }

  std::unique_ptr<HostDialog> dialog;
  CExtMenuControlBar* bar = nullptr;
  CEdit edit;
};

TEST_F(DialogMenuBar, KeepsItsBarStyleAndIsLaidOutAtTheDialogsTop) {
  const DWORD asked = CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC;
  EXPECT_EQ(bar->GetBarStyle() & asked, asked);
  CRect client, placed;
  dialog->GetClientRect(&client);
  bar->GetWindowRect(&placed);
  dialog->ScreenToClient(&placed);
  EXPECT_EQ(placed.TopLeft(), client.TopLeft());
  EXPECT_EQ(placed.Width(), client.Width()) << "stretched across the dialog";
  EXPECT_GT(placed.Height(), 0);
  for (int i = 0; i < bar->GetButtonsCount(); ++i) EXPECT_FALSE(::IsRectEmpty(&bar->GetButton(i)->GetRect())) << i;
}

TEST_F(DialogMenuBar, AltMarksTheFirstTitleArrowsMoveAndEscapeLeavesWithoutCancelling) {
  Play(Keys({VK_MENU}));
  EXPECT_TRUE(dialog->Consumed(WM_SYSKEYUP, VK_MENU));
  EXPECT_TRUE(dialog->keyMenus.empty()) << "the system saw no lone Alt";
  EXPECT_TRUE(bar->IsKeyboardMode());
  EXPECT_EQ(bar->GetHotIndex(), 0);
  EXPECT_TRUE(bar->GetButton(0)->IsPressed());
  EXPECT_EQ(OpenTitle(), -1) << "no menu opens";
  SaveDialogCapture(L"menu_bar_dialog_keyboard_mode");

  const struct Move {
    WORD key;
    int hot;
  } moves[] = {{VK_RIGHT, 1}, {VK_RIGHT, 2}, {VK_LEFT, 1}, {VK_LEFT, 0}, {VK_LEFT, 3}, {VK_RIGHT, 0}};
  for (const Move& m : moves) {
    SCOPED_TRACE(m.hot);
    Play(Keys({m.key}));
    EXPECT_TRUE(bar->IsKeyboardMode());
    EXPECT_EQ(bar->GetHotIndex(), m.hot);
  }
  EXPECT_EQ(::GetFocus(), edit.m_hWnd) << "the arrows did not move the dialog's focus";

  Play(Keys({VK_ESCAPE}));
  EXPECT_FALSE(bar->IsKeyboardMode());
  EXPECT_FALSE(bar->GetButton(0)->IsPressed());
  EXPECT_EQ(dialog->cancels, 0) << "the bar took the Escape";
  Play(Keys({VK_ESCAPE}));
  EXPECT_EQ(dialog->cancels, 1) << "outside keyboard mode Escape is the dialog's";
}

TEST_F(DialogMenuBar, AltLetterOpensATitleAndTheArrowsWrapWithoutSystemMenus) {
  // The menus show whole, rarely used items included.
  const bool expanding = PopupMenuWndProbe::MenuExpanding();
  PopupMenuWndProbe::MenuExpanding() = false;
  Play(Chord(VK_MENU, 'F'));
  ASSERT_TRUE(WaitOpen(0));
  gui::Pump(200);
  SaveDialogCapture(L"menu_bar_dialog_title_open");
  // Left of the first title and right of the last: the titles wrap, no system menu opens.
  const struct Move {
    WORD key;
    int open;
  } moves[] = {{VK_LEFT, 3}, {VK_RIGHT, 0}, {VK_RIGHT, 1}};
  for (const Move& m : moves) {
    SCOPED_TRACE(m.open);
    Play(Keys({m.key}));
    EXPECT_TRUE(WaitOpen(m.open));
    EXPECT_EQ(dialog->prepared, 0) << "no system menu";
  }
  Play(Keys({VK_ESCAPE}));
  EXPECT_TRUE(gui::PumpUntil([&] { return OpenTitle() == -1; }, 2000));
  EXPECT_EQ(dialog->cancels, 0) << "Escape closed the menu, not the dialog";
  EXPECT_TRUE(dialog->IsWindowVisible());
  PopupMenuWndProbe::MenuExpanding() = expanding;
}

TEST_F(DialogMenuBar, AltSpaceAndF10AreLeftToTheDialog) {
  // Not taken by the bar, they ask the system for the dialog's own window menu.
  Play(Chord(VK_MENU, VK_SPACE));
  ASSERT_TRUE(dialog->Seen(WM_SYSKEYDOWN, VK_SPACE));
  EXPECT_FALSE(dialog->Consumed(WM_SYSKEYDOWN, VK_SPACE));
  EXPECT_EQ(dialog->keyMenus, std::vector<WCHAR>{L' '});
  EXPECT_EQ(dialog->prepared, 0) << "no themed system menu";
  EXPECT_EQ(g_PopupMenuSite.RootMenu(), nullptr) << "no menu of the bar's opened";
  Play(Keys({VK_F10}));
  ASSERT_TRUE(dialog->Seen(WM_SYSKEYDOWN, VK_F10));
  EXPECT_FALSE(dialog->Consumed(WM_SYSKEYDOWN, VK_F10));
  EXPECT_EQ(dialog->keyMenus.size(), 2u) << "F10 reached the system";
  EXPECT_FALSE(bar->IsKeyboardMode());
}

TEST_F(DialogMenuBar, AMnemonicOnlyASiblingToolBarHasRunsItsButton) {
  const UINT id = 0x8123;
  CExtCmdItem item(id);
  item.m_strMenuText = L"&Zoom";
  item.m_strToolBarText = L"&Zoom";
  ASSERT_TRUE(g_CommandManagerHolder->PutCommandInProfile(kProfile, item, true, nullptr));
  CExtToolControlBar tools;
  ASSERT_TRUE(tools.Create(L"Tools", dialog.get(), 0xE871, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_SIZE_DYNAMIC));
  ASSERT_TRUE(tools.SetButtons(&id, 1));
  dialog->RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0);
  gui::Pump(50);
  Play(Chord(VK_MENU, 'Z'));
  EXPECT_EQ(dialog->commands, std::vector<UINT>{id});
  EXPECT_EQ(OpenTitle(), -1);
  EXPECT_TRUE(dialog->Consumed(WM_SYSKEYDOWN, 'Z'));
  tools.DestroyWindow();
}

}  // namespace
