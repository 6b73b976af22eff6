// The button's keys: Space and Enter, and the mnemonic key of its text.
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/controls/button.h"
#include "toolkit/controls/button_rules.h"

namespace {

// Turns key messages into clicks before the dialog or the standard button sees them.
// PreTranslateMessage is the entry: it feeds the tooltip, sends Enter and Space of this button to
// HandleEnterOrSpace, and tries released keys as mnemonics, where IsMnemonicKey must agree before
// OnMnemonicActivate runs. Both paths end in OnClick, which may destroy the window, so what is
// needed afterwards is a local copy of the handle. The press flags in m_nStateFlags are shared
// with the mouse code: a Space press marks itself there and its release looks for that mark.
bool KeyDown(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

}  // namespace

// Walks up through the parents and stops after checking the first window without WS_CHILD.
// GetParent of a popup gives its owner, so without that stop a disabled owner behind a dialog
// would block the dialog's buttons.
bool CExtButton::AncestorsVisibleAndEnabled() {
  for (HWND window = ::GetParent(m_hWnd); window != nullptr; window = ::GetParent(window)) {
    if (!::IsWindowVisible(window) || !::IsWindowEnabled(window)) return false;
    if ((::GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) == 0) break;
  }
  return true;
}

bool CExtButton::IsMnemonicKey(UINT virtualKey, bool testVisibility) {
  if (!(m_nBehaviourFlags & kMnemonics) || m_hWnd == nullptr || !::IsWindow(m_hWnd)) return false;
  if (testVisibility && (!::IsWindowVisible(m_hWnd) || !IsButtonEnabled())) return false;
  // Shift or Control rules the key out; Alt is not tested, so the plain key and Alt with the key
  // both pass.
  if (KeyDown(VK_SHIFT) || KeyDown(VK_CONTROL)) return false;
  CString text;
  GetWindowText(text);
  // The text is compared with a virtual key code. This works for letters and digits because their
  // codes equal the upper case characters: "&Open" matches the key 0x4F, which is 'O'.
  if (!extcontrols::HasMnemonicKey(text.GetString(), virtualKey)) return false;
  return !testVisibility || AncestorsVisibleAndEnabled();
}

bool CExtButton::OnMnemonicActivate(bool testParents) {
  // A one-shot flag: it is cleared here and the key reported as handled without a click, so the
  // next mnemonic works normally.
  if (m_nBehaviourFlags & kIgnoreNextMnemonic) {
    m_nBehaviourFlags &= static_cast<BYTE>(~kIgnoreNextMnemonic);
    return true;
  }
  if (testParents && !AncestorsVisibleAndEnabled()) return false;
  const HWND self = m_hWnd;
  // When somebody else already holds the animation lock, both the lock and the animations are left
  // alone here, and so is the unlock at the end.
  const bool locked = IsAnimationLocked();
  if (!locked) {
    AnimationLock();
    BeginAnimationOnSite(false, AnimPress);
  }
  // UpdateWindow paints at once, so the pressed look is on the screen while OnClick runs although
  // the flag is cleared again before the call.
  m_nStateFlags |= kPushedLook;
  ::InvalidateRect(self, nullptr, FALSE);
  ::UpdateWindow(self);
  m_nStateFlags &= static_cast<BYTE>(~kPushedLook);
  OnClick(true, (m_nBehaviourFlags & kBehaviourBit1) != 0);
  // The click may have destroyed the button. The test uses the local handle and leaves before a
  // member is touched.
  if (!::IsWindow(self)) return true;
  if (!locked) {
    BeginAnimationOnSite(true, AnimHover);
    AnimationUnlock();
  }
  g_bLastMnemonicWithAlt = (::GetAsyncKeyState(VK_MENU) & 0x8000) != 0;
  return true;
}

// True means the key is used up, false hands it to the standard handling. A disabled or hidden
// button uses the key up without doing anything.
bool CExtButton::HandleEnterOrSpace(const MSG& msg) {
  const HWND self = m_hWnd;
  if (!IsButtonEnabled() || !::IsWindowVisible(self)) return true;
  const bool down = msg.message == WM_KEYDOWN;
  if (msg.wParam == VK_RETURN) {
    // Enter clicks on the way down; its release is used up here so that it does not reach the
    // standard button.
    if (!down) return true;
    // Enter on a focused auto radio button belongs to the dialog (its default button).
    if (m_nButtonType == BS_AUTORADIOBUTTON && ::GetFocus() == self) return false;
    OnClick(true, false);
    return true;
  }
  if (down) {
    // Held by the mouse: the key waits; a repeated Space press again.
    if ((m_nStateFlags & kHeld) && !(m_nStateFlags & kPressedByKeyboard)) return true;
    // kPressedByKeyboard marks the press as the keyboard's: WindowProc ignores mouse moves and the
    // left button while it is set, and the release below needs it to click.
    AnimatedChange(AnimPress, AnimPress, [&] { m_nStateFlags |= kPushedLook | kHeld | kPressedByKeyboard; });
    Repaint();
    return true;
  }
  // Only a Space pressed on this button clicks it: a release whose press went elsewhere (the
  // focus came here while the key was held) does not.
  if (!(m_nStateFlags & kPressedByKeyboard)) return true;
  // The flags are cleared before OnClick, so a handler finds the button released, and no member is
  // used after the call.
  AnimatedChange(AnimRelease, AnimRelease,
                 [&] { m_nStateFlags &= static_cast<BYTE>(~(kHover | kPushedLook | kHeld | kPressedByKeyboard)); });
  OnClick(true, false);
  return true;
}

BOOL CExtButton::PreTranslateMessage(MSG* pMsg) {
  if (pMsg == nullptr) return FALSE;
  // Without a shared tip window the button's own tooltip is created on the first message that
  // passes here. It starts inactive, and it needs the messages relayed to follow the mouse.
  if (!CExtPopupMenuWnd::AnyMenuTracked() && GetSharedTipWindow() == nullptr && m_hWnd != nullptr) {
    if (m_wndToolTip.GetSafeHwnd() == nullptr) {
      m_wndToolTip.Create(this, 0);
      m_wndToolTip.Activate(FALSE);
    }
    if (m_wndToolTip.GetSafeHwnd() != nullptr) m_wndToolTip.RelayEvent(pMsg);
  }
  if (pMsg->hwnd == m_hWnd && (pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP) &&
      (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_SPACE)) {
    if (HandleEnterOrSpace(*pMsg)) return TRUE;
    return CButton::PreTranslateMessage(pMsg);
  }
  // Mnemonics act on the release of the key; WM_SYSKEYUP is the release while Alt is down. Unlike
  // the branch above, this one does not ask for the button's own window, as the focus may be
  // elsewhere.
  if ((m_nBehaviourFlags & kMnemonics) && (pMsg->message == WM_KEYUP || pMsg->message == WM_SYSKEYUP) &&
      IsMnemonicKey(static_cast<UINT>(pMsg->wParam), true) && OnMnemonicActivate(true))
    return TRUE;
  return CButton::PreTranslateMessage(pMsg);
}
