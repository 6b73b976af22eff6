// The edit under real keyboard and mouse input on a shown window, keys at least 30 ms apart:
// Alt-code entry on the keypad, the read-only clipboard keys and typing, the keyboard's context
// menu at the edit's centre, and the hover look following the mouse.
#include <gtest/gtest.h>

#include "button_support.h"
#include "live_input.h"
#include "toolkit/bars/popup_menu_site.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/bars/popup_tip_wnd.h"
#include "toolkit/controls/edit_probe.h"

namespace {

using btntest::CommandParent;

// One key event through the input queue, then the pause in which the window handles it.
void KeyEvent(UINT vk, bool up, bool extended = false) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = static_cast<WORD>(vk);
  input.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (extended ? KEYEVENTF_EXTENDEDKEY : 0);
  ::SendInput(1, &input, sizeof(INPUT));
  live::Pump(40);
}

void Tap(UINT vk, bool extended = false) {
  KeyEvent(vk, false, extended);
  KeyEvent(vk, true, extended);
}

CString TextOf(CWnd& window) {
  CString text;
  window.GetWindowText(text);
  return text;
}

class EditInput : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(g_PaintManagerHolder.ReplaceManager(new CExtPaintManager));
    ASSERT_TRUE(parent.Make(360, 200, true, 60, 60));
    live::BringToFront(parent.m_hWnd);
    ASSERT_TRUE(btntest::MakeEdit(edit, parent, 0, RECT{20, 20, 220, 46}, 7));
    edit.SetFocus();
    live::Pump(50);
  }
  void TearDown() override {
    CExtPopupMenuWnd::DismissTrackedMenus();
    live::Pump(30);
    edit.DestroyWindow();
    parent.Unmake();
  }
  CommandParent parent;
  CExtEdit edit;
};

TEST_F(EditInput, AltWithKeypadDigitsInsertsTheCharacterOnce) {
  KeyEvent(VK_MENU, false);
  Tap(VK_NUMPAD6);
  Tap(VK_NUMPAD5);
  KeyEvent(VK_MENU, true);
  live::Pump(100);
  EXPECT_EQ(TextOf(edit), CString(L"A"));
  EXPECT_FALSE(EditProbe::AltCodeInProgress(edit));
  // The keys the keypad sends with Num Lock off count too (not from the cursor block, which
  // sends them extended): Alt, 6 as Right, 6 as Right from the cursor block, 6 as Right.
  KeyEvent(VK_MENU, false);
  Tap(VK_RIGHT, false);
  Tap(VK_RIGHT, true);
  Tap(VK_RIGHT, false);
  KeyEvent(VK_MENU, true);
  live::Pump(100);
  EXPECT_EQ(TextOf(edit), CString(L"AB"));
}

TEST_F(EditInput, CodesAboveTheCharacterRangeKeepTheirLow16Bits) {
  KeyEvent(VK_MENU, false);
  for (UINT digit : {6, 5, 6, 0, 1}) Tap(VK_NUMPAD0 + digit);  // 65601 = 0x10041
  KeyEvent(VK_MENU, true);
  live::Pump(100);
  EXPECT_EQ(TextOf(edit), CString(L"A"));
}

// However many digits are typed the character is the number's low 16 bits: 2147483713 is
// 0x80000041 (past a signed 32-bit value), 65536000000066 is 10^9 x 65536 + 66.
TEST_F(EditInput, LongCodesKeepTheNumbersLow16Bits) {
  const struct {
    const char* digits;
    const wchar_t* typed;
  } cases[] = {{"2147483713", L"A"}, {"65536000000066", L"B"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.digits);
    edit.SetWindowText(L"");
    KeyEvent(VK_MENU, false);
    for (const char* d = c.digits; *d != '\0'; ++d) Tap(VK_NUMPAD0 + (*d - '0'));
    KeyEvent(VK_MENU, true);
    live::Pump(100);
    EXPECT_EQ(TextOf(edit), CString(c.typed));
    EXPECT_FALSE(EditProbe::AltCodeInProgress(edit));
  }
}

TEST_F(EditInput, RepeatedAltRestartsTheCode) {
  KeyEvent(VK_MENU, false);
  Tap(VK_NUMPAD6);
  KeyEvent(VK_MENU, false);  // auto-repeat of the held Alt
  Tap(VK_NUMPAD6);
  Tap(VK_NUMPAD7);
  KeyEvent(VK_MENU, true);
  live::Pump(100);
  EXPECT_EQ(TextOf(edit), CString(L"C"));  // 67, not 667
}

TEST_F(EditInput, ReadOnlyCopiesOnCtrlXAndSwallowsTyping) {
  edit.SetWindowText(L"keep me");
  edit.SetReadOnly(TRUE);
  edit.SetSel(0, -1);
  ASSERT_TRUE(::OpenClipboard(parent.m_hWnd));
  ::EmptyClipboard();
  ::CloseClipboard();
  live::Key('X', {VK_CONTROL});
  live::Key('Z');
  live::Key('V', {VK_CONTROL});
  live::Key(VK_DELETE, {VK_SHIFT});
  live::Key(VK_INSERT, {VK_SHIFT});
  live::Key(VK_BACK);
  live::Pump(50);
  EXPECT_EQ(TextOf(edit), CString(L"keep me"));
  CString clip;
  ASSERT_TRUE(::OpenClipboard(parent.m_hWnd));
  if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
    clip = static_cast<const wchar_t*>(::GlobalLock(data));
    ::GlobalUnlock(data);
  }
  ::CloseClipboard();
  EXPECT_EQ(clip, CString(L"keep me"));
  // Writable again, Ctrl+X cuts.
  edit.SetReadOnly(FALSE);
  edit.SetSel(0, 5);
  live::Key('X', {VK_CONTROL});
  live::Pump(50);
  EXPECT_EQ(TextOf(edit), CString(L"me"));
}

// What the tracked menu showed, read from inside its modal loop, which this closes.
RECT g_menuRect{};
int g_menuItems = -1;
void CALLBACK ReadAndCloseMenu(HWND, UINT, UINT_PTR id, DWORD) {
  ::KillTimer(nullptr, id);
  if (CExtPopupMenuWnd* root = g_PopupMenuSite.RootMenu()) {
    ::GetWindowRect(root->GetSafeHwnd(), &g_menuRect);
    g_menuItems = root->ItemCount();
  }
  CExtPopupMenuWnd::DismissTrackedMenus();
}

TEST_F(EditInput, KeyboardContextMenuOpensAtTheCentre) {
  g_menuRect = RECT{};
  g_menuItems = -1;
  ::SetTimer(nullptr, 0, 300, &ReadAndCloseMenu);
  live::Key(VK_F10, {VK_SHIFT});
  live::PumpUntil([] { return g_menuItems >= 0; }, 3000);
  ASSERT_EQ(g_menuItems, 8);
  RECT client{};
  edit.GetClientRect(&client);
  edit.ClientToScreen(&client);
  const POINT centre{(client.left + client.right) / 2, (client.top + client.bottom) / 2};
  EXPECT_NEAR(g_menuRect.left, centre.x, 4);
  EXPECT_NEAR(g_menuRect.top, centre.y, 4);
  EXPECT_EQ(::GetFocus(), edit.m_hWnd);
}

TEST_F(EditInput, HoverLookFollowsTheMouse) {
  live::MoveTo(parent.m_hWnd, POINT{300, 150});
  live::Pump(150);
  EXPECT_FALSE(EditProbe::Hover(edit));
  live::MoveTo(parent.m_hWnd, POINT{100, 30});
  EXPECT_TRUE(live::PumpUntil([&] { return EditProbe::Hover(edit); }, 1000));
  live::MoveTo(parent.m_hWnd, POINT{300, 150});
  EXPECT_TRUE(live::PumpUntil([&] { return !EditProbe::Hover(edit); }, 1000));
  // With a tip text, moving over the edit shows it in the shared tip window.
  edit.SetTooltipText(L"Edit tip", true);
  live::MoveTo(parent.m_hWnd, POINT{100, 30});
  live::MoveTo(parent.m_hWnd, POINT{102, 32});
  CExtPopupMenuTipWnd* tip = g_PopupMenuSite.ExistingTipWindow();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->GetText(), CString(L"Edit tip"));
  EXPECT_TRUE(live::PumpUntil([&] { return ::IsWindowVisible(tip->GetSafeHwnd()) != FALSE; }, 2000));
  live::MoveTo(parent.m_hWnd, POINT{300, 150});
}

}  // namespace
