// The menu bar's keyboard filter, called first by the frame's PreTranslateMessage (and by the
// bar's own in a dialog): Alt alone marks the first title, Alt+letter opens a title (or a button
// of another tool bar of the frame), Alt+Space and Alt+minus open system menus, and in keyboard
// mode the arrows, Tab, Enter and Escape move over and open the titles. Keypad codes typed with
// Alt and AltGr characters for edit controls pass untouched.
#include "toolkit/bars/bar_button.h"
#include "toolkit/bars/menu_control_bar.h"
#include "toolkit/bars/popup_menu_wnd.h"

namespace {
// Sorts each frame message in stages, and the first stage that claims it ends the work: timers and
// activation, non-key messages, keypad codes, Alt alone, system menus, then letters and
// navigation. A true result consumes the message, false lets it travel on. Letters end in
// OpenByMnemonic, and the moving and opening keys of keyboard mode in NavigateKeyboardMode. The
// stages share g_altUsed, which says that the current Alt press is spent, and m_altKeypadEntry,
// which says that a keypad code is being typed. Both carry knowledge from one key to the later
// release of Alt, so the order of the tests matters.
constexpr LPARAM kAltContext = 1 << 29;

// Besides the digits this takes the codes the keypad sends with Num Lock off. The separate arrow,
// Home and Insert keys send the same codes, so they count as keypad keys too.
bool IsKeypadKey(UINT key) {
  if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) return true;
  switch (key) {
    case VK_INSERT: case VK_END: case VK_DOWN: case VK_NEXT: case VK_LEFT:
    case VK_CLEAR: case VK_RIGHT: case VK_HOME: case VK_UP: case VK_PRIOR:
      return true;
    default:
      return false;
  }
}

// GetKeyState answers for the moment of the message being handled, while the GetAsyncKeyState
// calls further down ask for the key's state right now.
bool IsDown(int key) { return (::GetKeyState(key) & 0x8000) != 0; }

// A null window gives an empty name, so comparisons with a class name simply fail.
CString LowerClassName(HWND window) {
  wchar_t name[64] = {};
  if (window != nullptr) ::GetClassNameW(window, name, 63);
  CString text(name);
  text.MakeLower();
  return text;
}

bool IsDroppedCombo(HWND window) {
  if (window == nullptr || LowerClassName(window) != L"combobox") return false;
  if ((::GetWindowLongW(window, GWL_STYLE) & 0x3) == 0) return false;
  return ::SendMessageW(window, CB_GETDROPPEDSTATE, 0, 0) != 0;
}
}  // namespace

// In a combo box with an edit field the focus sits in the inner edit control, so the parent of the
// focus window is tested as well.
HWND CExtMenuControlBar::DroppedComboOfFocus() {
  HWND focus = ::GetFocus();
  if (focus == nullptr) return nullptr;
  if (IsDroppedCombo(focus)) return focus;
  HWND parent = ::GetParent(focus);
  return IsDroppedCombo(parent) ? parent : nullptr;
}

bool CExtMenuControlBar::InPrintPreview() {
  return !IsInCustomizationMode() && IsDockSiteInPrintPreview();
}

bool CExtMenuControlBar::TranslateFrameMessage(MSG* msg) {
  if (msg == nullptr || m_hWnd == nullptr || !::IsWindow(m_hWnd)) return false;
  const bool customize = IsInCustomizationMode();
  const UINT message = msg->message;
  // Animation timers of the hooked MDI child are swallowed here, before any test of the frame's
  // state.
  if (message == WM_TIMER && msg->hwnd == m_hookedChild && msg->hwnd != nullptr &&
      msg->wParam >= GetFirstAnimationTimerId() && msg->wParam <= GetLastAnimationTimerId())
    return true;
  if (message == WM_QUERYOPEN) {
    if (m_pDockSite != nullptr) DeferRebuild();
    return false;
  }
  if (!IsHosted()) {
    if (m_pDockSite == nullptr || !::IsWindow(m_pDockSite->m_hWnd) || !m_pDockSite->IsWindowEnabled()) return false;
  }
  // A change of focus or activation drops a half-typed keypad code and marks the Alt press as
  // spent. Without this, releasing Alt after switching windows would mark a title.
  if (message == WM_ACTIVATE || message == WM_SETFOCUS || message == WM_KILLFOCUS || message == WM_ACTIVATEAPP) {
    m_altKeypadEntry = 0;
    g_altUsed = true;
    return false;
  }
  if (m_mdiMode) {
    const bool mdiCommand = message == WM_COMMAND && ((LOWORD(msg->wParam) >= 0xE130 && LOWORD(msg->wParam) <= 0xE135) ||
                                                      (LOWORD(msg->wParam) >= 0xE150 && LOWORD(msg->wParam) <= 0xE151));
    // While customizing, or with an in-place active item in the frame, these commands and the
    // messages from activate to icon arrange are consumed, so they never reach the MDI windows.
    if ((mdiCommand || (message >= WM_MDIACTIVATE && message <= WM_MDIICONARRANGE)) &&
        (customize || CExtControlBar::FrameHasInPlaceActiveItem(m_pDockSite)))
      return true;
  }
  const bool preview = InPrintPreview();
  const bool comboOpen = DroppedComboOfFocus() != nullptr;
  const bool isKey = message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN || message == WM_SYSKEYUP;
  if (!isKey) {
    // A command that arrives with Alt still held spends that press, so the coming release does not
    // mark a title.
    if (message == WM_COMMAND && HIWORD(msg->wParam) == 0) g_altUsed = (::GetAsyncKeyState(VK_MENU) & 0x8000) != 0;
    if (message == WM_CONTEXTMENU && (g_bMenuTracking || m_keyboardMode || customize)) return true;
    // The range starts after WM_MOUSEMOVE and ends before the wheel, so only button messages end
    // keyboard mode. The click itself still goes on, as false is returned.
    if (message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDBLCLK && m_keyboardMode && !customize)
      LeaveKeyboardMode(true);
    return false;
  }
  UINT key = LOWORD(msg->wParam);
  const bool altContext = (msg->lParam & kAltContext) != 0;
  const bool ctrl = IsDown(VK_CONTROL), shift = IsDown(VK_SHIFT);
  const bool keyUp = message == WM_KEYUP || message == WM_SYSKEYUP;
  // AltGr characters reach edit controls.
  if (IsDown(VK_RMENU) && key != VK_MENU && LowerClassName(::GetFocus()) == L"edit") return false;
  // Releasing Alt completes a keypad code. The release must pass on for the system to produce the
  // character, and it must not mark a title.
  if (key == VK_MENU && keyUp && m_altKeypadEntry) {
    m_altKeypadEntry = 0;
    return false;
  }
  // Alt+6, Alt+5 on the keypad sets the entry flag twice, and the test below lets both keys pass.
  // The release of Alt then clears it above. Another key pressed with Alt cancels the entry
  // instead.
  if (altContext && key != VK_MENU) {
    if (IsKeypadKey(key)) {
      m_altKeypadEntry = 1;
      g_altUsed = true;
    } else {
      m_altKeypadEntry = 0;
    }
  }
  if (m_altKeypadEntry) return false;
  if (altContext && !m_keyboardMode && (message == WM_KEYDOWN || message == WM_KEYUP) && IsKeypadKey(key)) {
    g_keypadWithAlt = true;
    g_altUsed = false;
    return false;
  }
  if (g_keypadWithAlt) {
    g_keypadWithAlt = false;
    return false;
  }
  // Alt alone.
  if (key == VK_MENU && !ctrl && !shift) {
    // Pressing Alt only arms the release by clearing g_altUsed. Whatever uses Alt in between sets
    // it again, and the release then does nothing.
    if (!keyUp) {
      g_altUsed = false;
      return false;
    }
    if (g_altUsed) return false;
    if (g_bMenuTracking) return true;
    if (GetButtonsCount() == 0) return !g_altUsed;
    if (!CExtPopupMenuWnd::AnyMenuTracked()) {
      if (HWND focus = ::GetFocus()) ::SendMessageW(focus, WM_CANCELMODE, 0, 0);
    }
    g_bMenuExpanded = false;
    if (!IsHosted()) {
      HWND foreground = ::GetForegroundWindow();
      HWND frame = m_pDockSite->m_hWnd, top = TopLevelFrameWindow();
      // The release counts only if the foreground window is this frame or the top one, contains
      // the frame, or has one of them up its parent chain. GetParent returns the owner of a popup,
      // so a dialog owned by the frame qualifies.
      bool ours = foreground == frame || foreground == top || ::IsChild(foreground, frame);
      for (HWND w = foreground; !ours && w != nullptr; w = ::GetParent(w))
        if (w == frame || w == top) ours = true;
      if (!ours) return true;
    }
    const int first = FirstNavigableTitle();
    if (first < 0) return false;
    TrackButtonMenu(first, false, false, false);
    return true;
  }
  // Alt+Space, Alt+minus.
  const bool minus = key == VK_SUBTRACT || key == VK_OEM_MINUS;
  // The keypad's minus is not among the keys of IsKeypadKey, so it gets this far and works like
  // the main one.
  if (!IsHosted() && altContext && (key == VK_SPACE || (m_mdiMode && minus))) {
    // The press opens the menu; its release is consumed here so that it does not act a second
    // time.
    if (customize || keyUp) return true;
    HWND active = ::GetActiveWindow();
    if (active != m_pDockSite->m_hWnd && (::GetWindowLongW(active, GWL_STYLE) & WS_POPUP)) return true;
    g_bMenuExpanded = false;
    LeaveKeyboardMode(true);
    // With m_systemMenuTracking off this returns false, and the key goes on to the default
    // handling of Alt+Space.
    if (key == VK_SPACE) return TrackFrameSystemMenu(nullptr, true);
    if (message != WM_SYSKEYDOWN) return true;
    if (GetActiveMdiChild(nullptr) == nullptr) {
      g_altUsed = true;
      return true;
    }
    if (HasMdiDocButton()) {
      CancelModeOfFocus();
      TrackTitleMenu(0, false, false);
      return true;
    }
    return TrackMdiChildSystemMenu(nullptr, true);
  }
  // An open combo list needs the arrows, Enter and Escape itself, so the remaining keys are left
  // to it.
  if ((preview || comboOpen) && !customize) return false;
  // While customizing, keys go straight to NavigateKeyboardMode, which returns false at once.
  bool navigate = customize;
  // Without Alt, keys matter only in keyboard mode. Those not listed stay with navigate false and
  // are tried as mnemonics, so Alt and then F opens the same title as Alt+F.
  if (!altContext && !customize) {
    if (!m_keyboardMode) return false;
    switch (key) {
      case VK_TAB: case VK_RETURN: case VK_ESCAPE: case VK_SPACE:
      case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: case VK_F4:
        navigate = true;
        break;
      default:
        break;
    }
  }
  if (!navigate) {
    if (keyUp) return !m_altKeypadEntry;
    // Mnemonics.
    BYTE state[256] = {};
    ::GetKeyboardState(state);
    wchar_t chars[4] = {};
    const int made = ::ToUnicodeEx(key, (msg->lParam >> 16) & 0xFF, state, chars, 4, 0, ::GetKeyboardLayout(0));
    // Zero means the key types nothing and a negative count means a dead key, so there is no
    // mnemonic to look for. Alt+F4 outside keyboard mode ends here with false and still closes the
    // window.
    if (made <= 0 || chars[0] == 0) {
      g_altUsed = true;
      if (!m_keyboardMode) return false;
      if (altContext && (key == VK_UP || key == VK_DOWN)) return NavigateKeyboardMode(key, keyUp);
      return true;
    }
    CharUpperBuffW(chars, 1);
    return OpenByMnemonic(chars[0]);
  }
  return NavigateKeyboardMode(key, keyUp);
}

// Looks first among the bar's own titles, then in the other tool bars of the same frame, or
// without a frame among the visible sibling windows. The first match wins. With no match the key
// passes on, but Alt counts as spent.
bool CExtMenuControlBar::OpenByMnemonic(WCHAR ch) {
  CExtToolControlBar* owner = nullptr;
  int index = FindButtonByMnemonic(ch);
  if (index >= 0) {
    owner = this;
  } else if (m_pDockSite != nullptr) {
    for (INT_PTR i = 0; owner == nullptr && i < g_arrAllControlBars.GetSize(); ++i) {
      auto* bar = DYNAMIC_DOWNCAST(CExtToolControlBar, g_arrAllControlBars[i]);
      if (bar == nullptr || bar == this || bar->m_pDockSite != m_pDockSite || bar->GetSafeHwnd() == nullptr) continue;
      index = bar->FindButtonByMnemonic(ch);
      if (index >= 0) owner = bar;
    }
  } else if (CWnd* parent = GetParent(); parent != nullptr && !parent->IsFrameWnd()) {
    for (HWND w = ::GetWindow(parent->m_hWnd, GW_CHILD); owner == nullptr && w != nullptr;
         w = ::GetWindow(w, GW_HWNDNEXT)) {
      // FromHandlePermanent gives null for a window without an MFC object, and the cast turns that
      // into a null bar, which is skipped.
      auto* bar = DYNAMIC_DOWNCAST(CExtToolControlBar, CWnd::FromHandlePermanent(w));
      if (bar == nullptr || bar == this || !::IsWindowVisible(w)) continue;
      index = bar->FindButtonByMnemonic(ch);
      if (index >= 0) owner = bar;
    }
  }
  if (owner == nullptr) {
    g_altUsed = true;
    return false;
  }
  CancelModeOfFocus();
  LeaveKeyboardMode(true);
  CExtBarButton* button = owner->GetButton(index);
  if (button->IsAbleToTrackMenu(false)) {
    g_bMenuExpanded = false;
    // The title opens at once: the posted track message would only mark it.
    if (owner == this) TrackTitleMenu(index, true, m_openWithoutCursor != 0);
    else owner->TrackButtonMenu(index, true, false, m_openWithoutCursor != 0);
  } else {
    // A button without a menu runs its command. If Alt is still down, its release must not mark a
    // title afterwards.
    g_altUsed = (::GetAsyncKeyState(VK_MENU) & 0x8000) != 0;
    button->OnDeliverCmd();
  }
  return true;
}

// Lets NavigateByKey choose a new position first and handles the key itself only on a negative
// answer. Releases are consumed, since the press did the work.
bool CExtMenuControlBar::NavigateKeyboardMode(UINT key, bool keyUp) {
  if (!m_keyboardMode || IsInCustomizationMode()) return false;
  if (keyUp) return true;
  if ((key == VK_UP || key == VK_DOWN) && (::GetKeyState(VK_MENU) & 0x8000)) key = VK_F4;
  const int count = GetButtonsCount();
  const int across = NavigateByKey(key, m_hotIndex);
  if (across >= 0) {
    // A position past the end wraps to the start: with 5 buttons, 5 becomes 0.
    m_hotIndex = across >= count ? 0 : across;
    UpdateHotTracking(true);
    return true;
  }
  if (key == VK_TAB) key = (::GetKeyState(VK_SHIFT) & 0x8000) ? VK_LEFT : VK_RIGHT;
  switch (key) {
    case VK_RETURN: case VK_SPACE: case VK_UP: case VK_DOWN: case VK_F4: {
      CExtBarButton* hot = GetButton(m_hotIndex);
      if (CExtPopupMenuWnd::AnyMenuTracked() || hot == nullptr) return true;
      if (hot->IsAbleToTrackMenu(false)) {
        // The index is copied because the calls that end keyboard mode may change m_hotIndex
        // before the title is opened.
        const int index = m_hotIndex;
        CancelModeOfFocus();
        m_keyboardMode = 0;
        for (int i = 0; i < GetButtonsCount(); ++i) GetButton(i)->OnLeaveKeyboardMode();
        UpdateHotTracking(false);
        TrackTitleMenu(index, true, m_openWithoutCursor != 0);
        return true;
      }
      // On a button without a menu only Enter and Space click; Up, Down and F4 just leave keyboard
      // mode. The click may destroy the bar's window, hence the test that follows.
      if (key == VK_RETURN || key == VK_SPACE) hot->OnClick(CPoint(0, 0), false);
      if (::IsWindow(m_hWnd)) LeaveKeyboardMode(true);
      return true;
    }
    case VK_ESCAPE:
      LeaveKeyboardMode(true);
      return true;
    case VK_LEFT:
    case VK_RIGHT: {
      // Stepping off either end wraps around: with 5 buttons, -1 becomes 4 and 5 becomes 0.
      int next = NextNavigableButton(m_hotIndex, key == VK_RIGHT, true);
      if (next < 0) next = count - 1;
      else if (next >= count) next = 0;
      m_hotIndex = next;
      UpdateHotTracking(true);
      return true;
    }
    default:
      UpdateHotTracking(true);
      return true;
  }
}
