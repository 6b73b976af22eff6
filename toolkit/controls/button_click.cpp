// What a click does per button kind: the check state of check and radio types, the drop-down
// menu or BN_CLICKED of push types, and the radio group.
#include "toolkit/controls/button.h"
#include "toolkit/controls/button_rules.h"

void CExtButton::NotifyParent(UINT id) {
  HWND parent = ::GetParent(m_hWnd);
  if (parent == nullptr) return;
  ::SendMessageW(parent, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(m_hWnd));
}

void CExtButton::ClickCheckOrRadio() {
  const HWND self = m_hWnd;
  ::SendMessageW(self, BM_SETCHECK, static_cast<WPARAM>(extcontrols::NextCheckState(m_nButtonType, m_nCheck)), 0);
  if (::IsWindow(self)) NotifyParent(static_cast<UINT>(::GetDlgCtrlID(self)));
}

void CExtButton::ClickPush(bool keyboard, bool arrowPart) {
  const HWND self = m_hWnd;
  const bool split = (m_nStateFlags & kSplit) != 0;
  if (!split || arrowPart) {
    if (TrackDropDownMenu(keyboard)) return;
    if (!::IsWindow(self)) return;
    if (HasDropDownMenu()) return;
  }
  NotifyParent(static_cast<UINT>(::GetDlgCtrlID(self)));
}

void CExtButton::OnClick(bool keyboard, bool arrowPart) {
  const HWND self = m_hWnd;
  if (self == nullptr || ::GetParent(self) == nullptr) return;
  if (IsCheckOrRadioType()) ClickCheckOrRadio();
  else if (IsPushType()) ClickPush(keyboard, arrowPart);
  if (::IsWindow(self)) Repaint();
}

void CExtCheckBox::OnClick(bool keyboard, bool arrowPart) {
  const HWND self = m_hWnd;
  if (self == nullptr || ::GetParent(self) == nullptr) return;
  if (!IsCheckOrRadioType()) {
    CExtButton::OnClick(keyboard, arrowPart);
    return;
  }
  if (IsAutoType())
    ::SendMessageW(self, BM_SETCHECK,
                   static_cast<WPARAM>(extcontrols::NextCheckState(GetButtonType(), GetCheck())), 0);
  if (!::IsWindow(self)) return;
  NotifyParent(static_cast<UINT>(::GetDlgCtrlID(self)));
  if (::IsWindow(self)) Repaint();
}

namespace {

// The group walk from a control in one direction, up to (not including) the control itself.
// The system's walk passes over hidden and disabled items, so a walk from such a control may
// never come back to it: it also stops where it started repeating.
void WalkGroup(HWND parent, HWND from, bool previous, const std::function<bool(HWND)>& visit) {
  HWND first = nullptr;
  for (HWND item = ::GetNextDlgGroupItem(parent, from, previous ? TRUE : FALSE); item != nullptr && item != from;
       item = ::GetNextDlgGroupItem(parent, item, previous ? TRUE : FALSE)) {
    if (item == first) break;
    if (first == nullptr) first = item;
    if (!visit(item)) break;
  }
}

bool IsRadioItem(HWND item) { return (::SendMessageW(item, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON) != 0; }

}  // namespace

void CExtRadioButton::ForEachGroupItem(const std::function<void(HWND)>& visit) {
  HWND parent = ::GetParent(m_hWnd);
  if (parent == nullptr) return;
  for (bool previous : {false, true}) WalkGroup(parent, m_hWnd, previous, [&](HWND item) {
      visit(item);
      return true;
    });
}

void CExtRadioButton::OnClick(bool /*keyboard*/, bool /*arrowPart*/) {
  const HWND self = m_hWnd;
  if (self == nullptr || ::GetParent(self) == nullptr) return;
  if (GetButtonType() == BS_AUTORADIOBUTTON && GetCheck() != 1) {
    // Only radio buttons: a check box that shares the group keeps its state.
    ForEachGroupItem([](HWND item) {
      if (IsRadioItem(item)) ::SendMessageW(item, BM_SETCHECK, 0, 0);
    });
    if (!::IsWindow(self)) return;
    ::SendMessageW(self, BM_SETCHECK, 1, 0);
  }
  if (!::IsWindow(self)) return;
  NotifyParent(static_cast<UINT>(::GetDlgCtrlID(self)));
  if (::IsWindow(self)) Repaint();
}

// ---- radio-group keys and tab stops ----

bool CExtRadioButton::MoveInGroup(bool forward) {
  HWND parent = ::GetParent(m_hWnd);
  if (parent == nullptr) return false;
  HWND target = m_hWnd;
  // Items that are no radio buttons, hidden or disabled are passed over.
  WalkGroup(parent, m_hWnd, !forward, [&](HWND item) {
    if (!IsRadioItem(item)) return true;
    if (!::IsWindowVisible(item) || !::IsWindowEnabled(item)) return true;
    target = item;
    return false;
  });
  if (target == m_hWnd || ::SendMessageW(target, BM_GETCHECK, 0, 0) != 0) return false;
  if (::IsWindowEnabled(m_hWnd)) {
    ForEachGroupItem([](HWND item) {
      if (IsRadioItem(item) && ::SendMessageW(item, BM_GETCHECK, 0, 0) != 0) ::SendMessageW(item, BM_SETCHECK, 0, 0);
    });
  }
  ::SendMessageW(m_hWnd, BM_SETCHECK, 0, 0);
  ::SendMessageW(target, BM_SETCHECK, 1, 0);
  ::SetFocus(target);
  if (HWND targetParent = ::GetParent(target))
    ::SendMessageW(targetParent, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(target), BN_CLICKED),
                   reinterpret_cast<LPARAM>(target));
  return true;
}

BOOL CExtRadioButton::PreTranslateMessage(MSG* pMsg) {
  if (pMsg != nullptr && pMsg->message == WM_KEYDOWN && pMsg->hwnd == m_hWnd) {
    switch (pMsg->wParam) {
      case VK_RIGHT:
      case VK_DOWN:
        if (MoveInGroup(true)) return TRUE;
        break;
      case VK_LEFT:
      case VK_UP:
        if (MoveInGroup(false)) return TRUE;
        break;
      default: break;
    }
  }
  return CExtCheckBox::PreTranslateMessage(pMsg);
}

LRESULT CExtRadioButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_GETDLGCODE) return DLGC_RADIOBUTTON | DLGC_BUTTON;
  if (message == BM_SETCHECK && m_hWnd != nullptr && ::IsWindowEnabled(m_hWnd) && ::IsWindowVisible(m_hWnd)) {
    const LRESULT result = CExtCheckBox::WindowProc(message, wParam, lParam);
    // Only the checked radio button of a group is a tab stop; the group's other controls keep theirs.
    const HWND self = m_hWnd;
    ForEachGroupItem([](HWND item) {
      if (IsRadioItem(item) && ::SendMessageW(item, BM_GETCHECK, 0, 0) == 0)
        ::SetWindowLongPtrW(item, GWL_STYLE, ::GetWindowLongPtrW(item, GWL_STYLE) & ~static_cast<LONG_PTR>(WS_TABSTOP));
    });
    LONG_PTR style = ::GetWindowLongPtrW(self, GWL_STYLE);
    style = wParam ? (style | WS_TABSTOP) : (style & ~static_cast<LONG_PTR>(WS_TABSTOP));
    ::SetWindowLongPtrW(self, GWL_STYLE, style);
    return result;
  }
  return CExtCheckBox::WindowProc(message, wParam, lParam);
}
