// The resizable dialog's keys: Tab across nested child dialogs, the mnemonics of the toolkit's
// buttons, and the keys its child control bars take.
#include "toolkit/controls/button.h"
#include "toolkit/controls/resizable_dialog.h"

namespace {

bool Usable(HWND hWnd) {
  const LONG_PTR style = ::GetWindowLongPtrW(hWnd, GWL_STYLE);
  return (style & WS_VISIBLE) != 0 && (style & WS_DISABLED) == 0;
}

bool IsControlContainer(HWND hWnd) {
  return (::GetWindowLongPtrW(hWnd, GWL_STYLE) & DS_CONTROL) != 0 ||
         (::GetWindowLongPtrW(hWnd, GWL_EXSTYLE) & WS_EX_CONTROLPARENT) != 0;
}

bool IsDescendant(HWND root, HWND hWnd) { return root != nullptr && hWnd != nullptr && ::IsChild(root, hWnd); }

// Scans the siblings from `start` on in the direction for a tab stop, looking into containers.
HWND ScanSiblings(HWND root, HWND start, bool backward) {
  const UINT direction = backward ? GW_HWNDPREV : GW_HWNDNEXT;
  for (HWND hWnd = start; hWnd != nullptr; hWnd = ::GetWindow(hWnd, direction)) {
    if (!Usable(hWnd)) continue;
    if (IsControlContainer(hWnd)) {
      if (HWND inner = CExtResizableDialog::FindNextTabStop(root, hWnd, nullptr, backward)) return inner;
      continue;
    }
    if (::GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_TABSTOP) return hWnd;
  }
  return nullptr;
}

}  // namespace

HWND CExtResizableDialog::FindNextTabStop(HWND root, HWND container, HWND from, bool backward) {
  const UINT direction = backward ? GW_HWNDPREV : GW_HWNDNEXT;
  // Climbing: a search that finds nothing after `from` goes on after its parent.
  for (int depth = 0; depth < 256; ++depth) {
    HWND start = nullptr;
    if (from != nullptr) {
      // A window outside the root has no siblings to scan there: the climb below wraps.
      if (IsDescendant(root, from)) {
        start = ::GetWindow(from, direction);
        if (start == nullptr) {
          HWND parent = ::GetParent(from);
          start = parent == root ? ::GetWindow(from, backward ? GW_HWNDLAST : GW_HWNDFIRST)
                                 : ::GetWindow(parent, direction);
        }
      }
    } else {
      start = ::GetWindow(container, GW_CHILD);
      if (start != nullptr && backward) start = ::GetWindow(start, GW_HWNDLAST);
    }
    if (HWND found = ScanSiblings(root, start, backward)) return found;
    if (from == nullptr) return nullptr;
    HWND parent = ::GetParent(from);
    if (parent == nullptr || parent == root) return FindNextTabStop(root, root, nullptr, backward);
    from = parent;
    container = ::GetParent(parent);
  }
  return nullptr;
}

int CExtResizableDialog::TranslateTabKey(MSG* pMsg) {
  if (pMsg->wParam != VK_TAB || (m_nLoopFlags & kNestedTabs) == 0) return -1;
  if (pMsg->message != WM_KEYDOWN) return 1;
  HWND focus = ::GetFocus();
  if (focus == nullptr) return 1;
  if ((::SendMessageW(focus, WM_GETDLGCODE, VK_TAB, 0) & DLGC_WANTTAB) != 0) {
    CWnd* focusObject = CWnd::FromHandlePermanent(focus);
    if (focusObject == nullptr || !focusObject->IsKindOf(RUNTIME_CLASS(CDialog))) return 0;
  }
  HWND root = m_hWnd;
  while (root != nullptr && (::GetWindowLongPtrW(root, GWL_STYLE) & WS_CHILD) != 0) {
    HWND parent = ::GetParent(root);
    if (parent == nullptr) break;
    root = parent;
  }
  const bool backward = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
  HWND target = FindNextTabStop(root, m_hWnd, focus, backward);
  if (target == nullptr) return 1;
  g_bTabNavigating = true;
  g_bTabBackward = backward;
  ::SetFocus(target);
  if (::IsWindow(target) && ::SendMessageW(target, WM_GETDLGCODE, VK_TAB, reinterpret_cast<LPARAM>(pMsg)) != 0)
    ::SendMessageW(target, EM_SETSEL, 0, -1);
  g_bTabNavigating = false;
  return 1;
}

bool CExtResizableDialog::TranslateMnemonic(MSG* pMsg) {
  HWND focus = ::GetFocus();
  if (focus == nullptr || ::GetParent(focus) != m_hWnd) return false;
  const LRESULT code = ::SendMessageW(focus, WM_GETDLGCODE, pMsg->wParam, reinterpret_cast<LPARAM>(pMsg));
  const bool alt = (::GetKeyState(VK_MENU) & 0x8000) != 0;
  if ((code & DLGC_WANTALLKEYS) != 0 || ((code & DLGC_WANTCHARS) != 0 && !alt)) return false;
  if ((::GetKeyState(VK_CONTROL) & 0x8000) != 0 || (::GetKeyState(VK_SHIFT) & 0x8000) != 0) return false;
  BYTE keys[256] = {};
  if (!::GetKeyboardState(keys)) return false;
  const UINT virtualKey = static_cast<UINT>(pMsg->wParam);
  const UINT scan = ::MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
  wchar_t text[4] = {};
  HKL layout = ::GetKeyboardLayout(::GetCurrentThreadId());
  if (::ToUnicodeEx(virtualKey, scan, keys, text, 3, 0, layout) <= 0) return false;
  ::CharUpperW(text);
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (!::IsWindowVisible(child) || !::IsWindowEnabled(child)) continue;
    auto* button = DYNAMIC_DOWNCAST(CExtButton, CWnd::FromHandlePermanent(child));
    if (button == nullptr || !button->IsMnemonicKey(virtualKey, true)) continue;
    if (pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN) {
      if (::GetFocus() != child) button->SetFocus();
    } else if (pMsg->message == WM_KEYUP || pMsg->message == WM_SYSKEYUP) {
      button->PreTranslateMessage(pMsg);
    }
    return true;
  }
  return false;
}

BOOL CExtResizableDialog::PreTranslateMessage(MSG* pMsg) {
  const bool key = pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST;
  if (key && m_hWnd != nullptr && (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd)) && IsWindowVisible() &&
      IsWindowEnabled()) {
    const int tab = TranslateTabKey(pMsg);
    if (tab >= 0) return tab != 0;
    if ((GetStyle() & (WS_CHILD | WS_VISIBLE)) == (WS_CHILD | WS_VISIBLE)) {
      auto* bar = DYNAMIC_DOWNCAST(CExtControlBar, GetParent());
      if (bar != nullptr && bar->PreTranslateMessage(pMsg)) return TRUE;
    }
    if (TranslateMnemonic(pMsg)) return TRUE;
  }
  if (m_hWnd != nullptr && IsWindowVisible() && CExtControlBar::PreTranslateChildBars(this, pMsg)) return TRUE;
  if (pMsg->message == WM_LBUTTONDOWN) return FALSE;
  return Layers::PreTranslateMessage(pMsg);
}
