// The buttons under real mouse and keyboard input on a shown window, keys at least 30 ms apart:
// press, leave and release; split and menu buttons; Space and Enter; a mnemonic held while the
// button is made; arrow keys in a radio group; hover.
#include <gtest/gtest.h>

#include "button_support.h"
#include "live_input.h"
#include "test_dialog.h"
#include "toolkit/bars/popup_menu_site.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/bars/popup_tip_wnd.h"
#include "toolkit/controls/button_probe.h"

namespace {

using btntest::CommandParent;

void KeyEvent(UINT vk, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = static_cast<WORD>(vk);
  input.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  if (vk == VK_LEFT || vk == VK_RIGHT || vk == VK_UP || vk == VK_DOWN) input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
  ::SendInput(1, &input, sizeof(INPUT));
  live::Pump(40);
}

class ButtonInput : public testing::Test {
 protected:
  void SetUp() override {
    pm = new btntest::RecordingPaintManager;
    ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(pm));
    ASSERT_TRUE(parent.Make(400, 260, true, 60, 60));
    live::BringToFront(parent.m_hWnd);
    live::MoveTo(parent.m_hWnd, POINT{390, 250});
  }
  void TearDown() override {
    CExtPopupMenuWnd::DismissTrackedMenus();
    live::Pump(30);
    parent.Unmake();
  }
  static void LoadMenu(CMenu& menu) {
    menu.CreateMenu();
    CMenu sub;
    sub.CreatePopupMenu();
    sub.AppendMenu(MF_STRING, 501, L"First");
    menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), L"Drop");
  }
  // The look the theme is asked to paint now, the button printed off-screen.
  struct Look {
    bool painted = false, hover = false, pushed = false;
  };
  Look LookOf(CExtButton& button) {
    pm->Clear();
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP surface = ::CreateCompatibleBitmap(screen, 200, 60);
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ old = ::SelectObject(memory, surface);
    button.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT);
    ::SelectObject(memory, old);
    ::DeleteObject(surface);
    ::DeleteDC(memory);
    Look look;
    if (!pm->pushes.empty()) look = Look{true, pm->pushes.back().hover, pm->pushes.back().pushed};
    return look;
  }
  btntest::RecordingPaintManager* pm = nullptr;
  CommandParent parent;
};

TEST_F(ButtonInput, PressLeaveAndReleaseSendsNothingComingBackClicks) {
  CExtButton button;
  ASSERT_TRUE(btntest::MakeButton(button, parent, L"Press", BS_PUSHBUTTON, RECT{20, 20, 140, 50}, 11));
  live::MoveTo(parent.m_hWnd, POINT{80, 35});
  live::ButtonDown();
  const Look down = LookOf(button);
  ASSERT_TRUE(down.painted);
  EXPECT_TRUE(down.pushed);
  // Held outside: drawn raised, and the button keeps the mouse.
  live::MoveTo(parent.m_hWnd, POINT{250, 150});
  EXPECT_FALSE(LookOf(button).pushed);
  EXPECT_EQ(::GetCapture(), button.m_hWnd);
  live::ButtonUp();
  live::Pump(50);
  EXPECT_EQ(parent.Count(11), 0);
  const Look released = LookOf(button);
  EXPECT_FALSE(released.pushed);
  EXPECT_FALSE(released.hover);
  EXPECT_NE(::GetCapture(), button.m_hWnd);
  // Dragged out and back before the release: a click.
  live::MoveTo(parent.m_hWnd, POINT{80, 35});
  live::ButtonDown();
  live::MoveTo(parent.m_hWnd, POINT{250, 150});
  live::MoveTo(parent.m_hWnd, POINT{90, 40});
  EXPECT_TRUE(LookOf(button).pushed);
  live::ButtonUp();
  live::Pump(50);
  EXPECT_EQ(parent.Count(11), 1);
}

TEST_F(ButtonInput, SplitButtonClicksOnItsMainPartAndOpensItsMenuOnTheArrow) {
  CExtButton split;
  CExtButton menuOnly;
  ASSERT_TRUE(btntest::MakeButton(split, parent, L"Split", BS_PUSHBUTTON, RECT{20, 20, 160, 50}, 12));
  ASSERT_TRUE(btntest::MakeButton(menuOnly, parent, L"Menu", BS_PUSHBUTTON, RECT{20, 70, 160, 100}, 13));
  LoadMenu(split.m_menu);
  LoadMenu(menuOnly.m_menu);
  ButtonProbe::StateFlags(split) |= CExtButton::kSplit;
  live::Click(parent.m_hWnd, POINT{60, 35});
  live::Pump(50);
  EXPECT_EQ(parent.Count(12), 1);
  EXPECT_EQ(g_PopupMenuSite.RootMenu(), nullptr);
  live::Click(parent.m_hWnd, POINT{155, 35});
  live::Pump(50);
  EXPECT_NE(g_PopupMenuSite.RootMenu(), nullptr);
  EXPECT_EQ(parent.Count(12), 1);
  CExtPopupMenuWnd::DismissTrackedMenus();
  live::Pump(50);
  // A button with a menu and no split part never clicks, wherever it is pressed.
  for (int x : {40, 150}) {
    live::Click(parent.m_hWnd, POINT{x, 85});
    live::Pump(50);
    EXPECT_NE(g_PopupMenuSite.RootMenu(), nullptr) << x;
    CExtPopupMenuWnd::DismissTrackedMenus();
    live::Pump(50);
  }
  EXPECT_EQ(parent.Count(13), 0);
}

TEST_F(ButtonInput, SpaceClicksOnceEnterOnAnAutoRadioIsLeftAlone) {
  CExtButton push;
  CExtRadioButton radio;
  ASSERT_TRUE(btntest::MakeButton(push, parent, L"Push", BS_PUSHBUTTON, RECT{20, 20, 140, 50}, 14));
  ASSERT_TRUE(btntest::MakeButton(radio, parent, L"Radio", BS_AUTORADIOBUTTON | WS_GROUP, RECT{20, 70, 140, 90}, 15));
  push.SetFocus();
  KeyEvent(VK_SPACE, false);
  EXPECT_TRUE(LookOf(push).pushed);
  EXPECT_EQ(parent.Count(14), 0);
  KeyEvent(VK_SPACE, true);
  live::Pump(50);
  EXPECT_EQ(parent.Count(14), 1);
  EXPECT_FALSE(LookOf(push).pushed);
  // A release without its press on this button (the focus came while the key was held) does
  // not click.
  KeyEvent(VK_SPACE, true);
  EXPECT_EQ(parent.Count(14), 1);
  // Enter presses a focused push button ...
  live::Key(VK_RETURN);
  EXPECT_EQ(parent.Count(14), 2);
  // ... but not a focused auto radio button: the key goes on to the dialog.
  radio.SetFocus();
  MSG enter{radio.m_hWnd, WM_KEYDOWN, VK_RETURN, 0x001C0001, 0, {}};
  EXPECT_FALSE(radio.PreTranslateMessage(&enter));
  live::Key(VK_RETURN);
  EXPECT_EQ(parent.Count(15), 0);
  EXPECT_EQ(radio.SendMessage(BM_GETCHECK), 0);
  // Space does click it.
  live::Key(VK_SPACE);
  EXPECT_EQ(parent.Count(15), 1);
  EXPECT_EQ(radio.SendMessage(BM_GETCHECK), 1);
}

// The mouse is ignored only while Space holds the button: losing the focus ends that hold, and
// the mouse works again.
TEST_F(ButtonInput, SpaceHeldThenFocusLostLeavesTheMouseWorking) {
  CExtButton push, other;
  ASSERT_TRUE(btntest::MakeButton(push, parent, L"Push", BS_PUSHBUTTON, RECT{20, 20, 140, 50}, 21));
  ASSERT_TRUE(btntest::MakeButton(other, parent, L"Other", BS_PUSHBUTTON, RECT{20, 70, 140, 100}, 22));
  push.SetFocus();
  KeyEvent(VK_SPACE, false);
  EXPECT_TRUE(LookOf(push).pushed);
  other.SetFocus();
  KeyEvent(VK_SPACE, true);
  live::Pump(50);
  EXPECT_FALSE(LookOf(push).pushed);
  const int before = parent.Count(21);
  live::MoveTo(parent.m_hWnd, POINT{70, 30});
  live::MoveTo(parent.m_hWnd, POINT{72, 32});
  EXPECT_TRUE(LookOf(push).hover);
  live::Click(parent.m_hWnd, POINT{72, 32});
  live::Pump(50);
  EXPECT_EQ(parent.Count(21), before + 1);
}

// While Space holds the button a mouse press and release reach nothing: the button does not
// take the mouse, and only the key's release clicks.
TEST_F(ButtonInput, TheMouseIsIgnoredWhileSpaceHoldsTheButton) {
  CExtButton push;
  ASSERT_TRUE(btntest::MakeButton(push, parent, L"Push", BS_PUSHBUTTON, RECT{20, 20, 140, 50}, 23));
  push.SetFocus();
  KeyEvent(VK_SPACE, false);
  live::MoveTo(parent.m_hWnd, POINT{80, 35});
  live::ButtonDown();
  EXPECT_NE(::GetCapture(), push.m_hWnd);
  live::ButtonUp();
  live::Pump(50);
  EXPECT_NE(::GetCapture(), push.m_hWnd);
  EXPECT_EQ(parent.Count(23), 0);
  EXPECT_TRUE(LookOf(push).pushed);
  KeyEvent(VK_SPACE, true);
  live::Pump(50);
  EXPECT_EQ(parent.Count(23), 1);
}

TEST_F(ButtonInput, MnemonicHeldWhileTheButtonIsMadeDoesNotPressOnRelease) {
  KeyEvent('G', false);
  // A made window is subclassed, as a dialog's controls are.
  HWND made = ::CreateWindowExW(0, L"BUTTON", L"&Go on", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 20, 60, 120, 30,
                                parent.m_hWnd, reinterpret_cast<HMENU>(17), nullptr, nullptr);
  CExtButton subclassed;
  ASSERT_TRUE(subclassed.SubclassWindow(made));
  subclassed.SetFocus();
  KeyEvent('G', true);
  live::Pump(50);
  EXPECT_EQ(parent.Count(17), 0);
  // The next press of the key does press it.
  live::Key('G');
  live::Pump(50);
  EXPECT_EQ(parent.Count(17), 1);
  subclassed.DestroyWindow();
}

// A dialog that counts the default command the dialog manager gives it.
class OkDialog : public ctltest::HostDialog {
 public:
  int oks = 0;

 protected:
  void OnOK() override { ++oks; }
};

TEST_F(ButtonInput, InADialogEnterOnAnAutoRadioReachesTheDialogAndAHeldMnemonicIsIgnored) {
  ctltest::DialogTemplate t(L"buttons", 200, 100);
  t.Add(L"BUTTON", L"&Go", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 10, 10, 60, 14, 50);
  t.Add(L"BUTTON", L"Radio", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 10, 40, 60, 12, 51);
  t.Add(L"BUTTON", L"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 120, 70, 60, 14, IDOK);
  CExtButton go, ok;
  CExtRadioButton radio;
  OkDialog dialog;
  dialog.m_onInit = [&](ctltest::HostDialog& d) {
    go.SubclassDlgItem(50, &d);
    radio.SubclassDlgItem(51, &d);
    ok.SubclassDlgItem(IDOK, &d);
  };
  // The mnemonic's key is down while the dialog opens.
  KeyEvent('G', false);
  ASSERT_TRUE(dialog.Open(t, 80, 80));
  live::BringToFront(dialog.m_hWnd);
  go.SetFocus();
  KeyEvent('G', true);
  live::Pump(50);
  EXPECT_EQ(dialog.Count(50, BN_CLICKED), 0);
  // Pressed again, the key presses the button once.
  live::Key('G');
  live::Pump(50);
  EXPECT_EQ(dialog.Count(50, BN_CLICKED), 1);
  // Enter on the focused auto radio button: the dialog's default command, no click.
  radio.SetFocus();
  const int oksBefore = dialog.oks;
  live::Key(VK_RETURN);
  live::Pump(50);
  EXPECT_EQ(dialog.oks, oksBefore + 1);
  EXPECT_EQ(dialog.Count(51, BN_CLICKED), 0);
  EXPECT_EQ(radio.SendMessage(BM_GETCHECK), 0);
  dialog.DestroyWindow();
}

TEST_F(ButtonInput, ArrowKeysMoveThroughARadioGroupSkippingDisabledItems) {
  CExtRadioButton radios[4];
  ASSERT_TRUE(btntest::MakeRadioColumn(radios, parent, RECT{20, 20, 140, 40}, 30, 20));
  CExtButton next;
  ASSERT_TRUE(btntest::MakeButton(next, parent, L"next", BS_PUSHBUTTON | WS_GROUP, RECT{200, 20, 300, 50}, 30));
  radios[1].EnableWindow(FALSE);
  radios[0].SendMessage(BM_SETCHECK, 1);
  radios[0].SetFocus();
  KeyEvent(VK_DOWN, false);
  KeyEvent(VK_DOWN, true);
  EXPECT_EQ(::GetFocus(), radios[2].m_hWnd);
  EXPECT_EQ(radios[0].SendMessage(BM_GETCHECK), 0);
  EXPECT_EQ(radios[2].SendMessage(BM_GETCHECK), 1);
  EXPECT_EQ(parent.Count(22), 1);
  KeyEvent(VK_LEFT, false);
  KeyEvent(VK_LEFT, true);
  EXPECT_EQ(::GetFocus(), radios[0].m_hWnd);
  EXPECT_EQ(radios[0].SendMessage(BM_GETCHECK), 1);
  EXPECT_EQ(radios[2].SendMessage(BM_GETCHECK), 0);
  EXPECT_EQ(radios[1].SendMessage(BM_GETCHECK), 0);
  // Up from the first wraps round to the last.
  KeyEvent(VK_UP, false);
  KeyEvent(VK_UP, true);
  EXPECT_EQ(::GetFocus(), radios[3].m_hWnd);
  EXPECT_EQ(radios[3].SendMessage(BM_GETCHECK), 1);
}

TEST_F(ButtonInput, HoverFollowsTheMouse) {
  CExtButton button;
  ASSERT_TRUE(btntest::MakeButton(button, parent, L"Hover", BS_PUSHBUTTON, RECT{20, 20, 140, 50}, 18));
  live::MoveTo(parent.m_hWnd, POINT{60, 30});
  live::MoveTo(parent.m_hWnd, POINT{62, 32});
  const Look over = LookOf(button);
  ASSERT_TRUE(over.painted);
  EXPECT_TRUE(over.hover);
  EXPECT_FALSE(over.pushed);
  EXPECT_EQ(::GetCapture(), button.m_hWnd);
  live::MoveTo(parent.m_hWnd, POINT{300, 200});
  EXPECT_FALSE(LookOf(button).hover);
  EXPECT_NE(::GetCapture(), button.m_hWnd);
  // With a tip text, hovering shows it in the shared tip window.
  button.SetTooltipText(L"Hover tip", true);
  live::MoveTo(parent.m_hWnd, POINT{60, 30});
  live::MoveTo(parent.m_hWnd, POINT{62, 32});
  CExtPopupMenuTipWnd* tip = g_PopupMenuSite.ExistingTipWindow();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->GetText(), CString(L"Hover tip"));
  EXPECT_TRUE(live::PumpUntil([&] { return ::IsWindowVisible(tip->GetSafeHwnd()) != FALSE; }, 2000));
  live::MoveTo(parent.m_hWnd, POINT{300, 200});
}

}  // namespace
