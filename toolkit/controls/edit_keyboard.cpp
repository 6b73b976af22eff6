// The edit's window procedure: clipboard keys that respect read-only, typing swallowed in a
// read-only edit, and entry of a character by its decimal code while Alt is held.
#include "toolkit/bars/popup_tip_wnd.h"
#include "toolkit/controls/edit.h"

namespace {

bool AsyncDown(int key) { return (::GetAsyncKeyState(key) & 0x8000) != 0; }

bool IsKeyMessage(UINT message) {
  return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN || message == WM_SYSKEYUP;
}

bool IsKeyDownMessage(UINT message) { return message == WM_KEYDOWN || message == WM_SYSKEYDOWN; }

// The digit a key stands for while Alt is held: the keypad digits, the main row and the keys
// the keypad sends with Num Lock off; -1 for other keys.
int AltCodeDigit(WPARAM key) {
  if (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) return static_cast<int>(key - VK_NUMPAD0);
  if (key >= '0' && key <= '9') return static_cast<int>(key - '0');
  switch (key) {
    case VK_CLEAR: return 5;
    case VK_PRIOR: return 9;
    case VK_NEXT: return 3;
    case VK_END: return 1;
    case VK_HOME: return 7;
    case VK_LEFT: return 4;
    case VK_UP: return 8;
    case VK_RIGHT: return 6;
    case VK_DOWN: return 2;
    case VK_INSERT: return 0;
    default: return -1;
  }
}

// Messages after which a half-typed code no longer means anything.
bool EndsAltCode(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY:
    case WM_SIZE:
    case WM_ACTIVATE:
    case WM_KILLFOCUS:
    case WM_SHOWWINDOW:
    case WM_SETTINGCHANGE:
    case WM_ACTIVATEAPP:
    case WM_CANCELMODE:
    case WM_WINDOWPOSCHANGING:
    case WM_WINDOWPOSCHANGED:
    case WM_DISPLAYCHANGE:
    case EM_SETSEL:
    case EM_REPLACESEL:
    case EM_UNDO:
    case 0x454:  // EM_REDO
    case WM_PASTE: return true;
    case WM_STYLECHANGED: {
      const auto* styles = reinterpret_cast<const STYLESTRUCT*>(lParam);
      return wParam == static_cast<WPARAM>(GWL_STYLE) && styles != nullptr && (styles->styleNew & ES_READONLY) != 0;
    }
    default: return false;
  }
}

}  // namespace

int CExtEditBase::HandleClipboardKey(UINT message, WPARAM key) {
  const bool alt = AsyncDown(VK_MENU), ctrl = AsyncDown(VK_CONTROL), shift = AsyncDown(VK_SHIFT);
  if (alt) return kKeyNotListed;
  // The table acts on a plain key-down only; both halves of a listed key are swallowed.
  const bool down = message == WM_KEYDOWN;
  const bool readOnly = IsReadOnly();
  if (ctrl && !shift) {
    if (key == 'C' || key == VK_INSERT) {
      if (down) SendMessage(WM_COPY);
      return kKeySwallowed;
    }
    if (key == 'V') return readOnly ? kKeySwallowed : kKeyDefault;
    if (key == 'X') {
      if (down) SendMessage(readOnly ? WM_COPY : WM_CUT);
      return kKeySwallowed;
    }
  } else if (shift && !ctrl) {
    if (key == VK_INSERT) return readOnly ? kKeySwallowed : kKeyDefault;
    if (key == VK_DELETE) {
      if (down) SendMessage(readOnly ? WM_COPY : WM_CUT);
      return kKeySwallowed;
    }
  }
  return kKeyNotListed;
}

bool CExtEditBase::HandleAltCodeKey(UINT message, WPARAM key, LPARAM lParam) {
  if (!m_bAltCodes) {
    LeaveAltCode();
    return false;
  }
  const bool down = IsKeyDownMessage(message);
  if (key == VK_MENU) {
    if (down) {
      if (IsReadOnly()) {
        LeaveAltCode();
        return false;
      }
      // A repeated Alt (held long) starts the code again.
      m_bAltCodeInProgress = true;
      m_nAltCode = 0;
      return true;
    }
    if (!m_bAltCodeInProgress) return false;
    m_bAltCodeInProgress = false;
    if (m_nAltCode > 0) {
      const WPARAM code = static_cast<WPARAM>(m_nAltCode & 0xFFFF);
      m_nAltCode = 0;
      // The system may have queued its own character for the same keys: only ours goes in.
      MSG queued{};
      while (::PeekMessageW(&queued, m_hWnd, WM_CHAR, WM_CHAR, PM_REMOVE)) {
      }
      SendMessage(WM_CHAR, code, 1);
    }
    return true;
  }
  const int digit = AltCodeDigit(key);
  if (digit < 0) {
    LeaveAltCode();
    return false;
  }
  if (!m_bAltCodeInProgress) return false;
  if ((::GetKeyState(VK_MENU) & 0x8000) == 0) {
    LeaveAltCode();
    return false;
  }
  // The separate cursor block sends its keys with the extended flag: those are not digits.
  // Only the low 16 bits make the character: kept modulo 65536 the code never overflows, however
  // many digits come.
  if (down && (lParam & (1 << 24)) == 0) m_nAltCode = (m_nAltCode * 10 + digit) % 0x10000;
  return true;
}

LRESULT CExtEditBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (IsKeyMessage(message)) {
    const int listed = HandleClipboardKey(message, wParam);
    if (listed == kKeySwallowed) return 0;
    if (listed == kKeyNotListed && HandleAltCodeKey(message, wParam, lParam)) return 0;
    return CEdit::WindowProc(message, wParam, lParam);
  }
  if ((message == WM_CHAR || message == WM_SYSCHAR) && IsReadOnly() && (::GetKeyState(VK_CONTROL) & 0x8000) == 0)
    return 0;
  if (EndsAltCode(message, wParam, lParam)) LeaveAltCode();
  if (message == WM_NOTIFY && m_wndToolTip.GetSafeHwnd() != nullptr) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header != nullptr && header->hwndFrom == m_wndToolTip.GetSafeHwnd() && header->code == TTN_SHOW)
      ::SetWindowPos(header->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
  }
  return CEdit::WindowProc(message, wParam, lParam);
}
