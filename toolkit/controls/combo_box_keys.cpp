// The combo box's keyboard over disabled items and its type-ahead completion with the check
// that a chosen item is enabled.
#include "toolkit/controls/combo_box.h"
#include "toolkit/controls/combo_popup_list.h"

// Moves the combo's selection by keyboard over disabled items, completes typed text from the
// items, and undoes the choice of a disabled item. HandleSelectionKey asks FindKeyTarget for the
// next enabled index and applies it. Complete works on the edit's text and selection, while
// CheckSelection looks the text up again and puts back the text kept from before. FindKeyTarget
// gives -1 when no enabled item lies in the key's direction; with item 3 disabled and 4 current,
// Up gives 2.
int CExtComboBoxBase::FindKeyTarget(UINT key, int current, int count) const {
  auto first = [&](int from, int to, int step) {
    for (int i = from; step > 0 ? i <= to : i >= to; i += step)
      if (IsItemEnabled(i)) return i;
    return -1;
  };
  switch (key) {
    case VK_HOME:
    case VK_PRIOR: return first(0, count - 1, 1);
    case VK_END:
    case VK_NEXT: return first(count - 1, 0, -1);
    case VK_UP:
    case VK_LEFT:
      if (current < 0) return first(count - 1, 0, -1);
      return current == 0 ? -1 : first(current - 1, 0, -1);
    case VK_DOWN:
    case VK_RIGHT:
      if (current < 0) return first(0, count - 1, 1);
      return current >= count - 1 ? -1 : first(current + 1, count - 1, 1);
    default: return -1;
  }
}

bool CExtComboBoxBase::HandleSelectionKey(UINT key) {
  switch (key) {
    case VK_HOME: case VK_PRIOR: case VK_END: case VK_NEXT:
    case VK_UP: case VK_LEFT: case VK_DOWN: case VK_RIGHT: break;
    default: return false;
  }
  const int current = GetCurSel();
  const int target = FindKeyTarget(key, current, GetCount());
  // The key counts as handled even when nothing moves, so the control's own handling can't step
  // onto a disabled item.
  if (target < 0 || target == current) return true;
  SendMessage(CB_SETCURSEL, static_cast<WPARAM>(target), 0);
  // Programmatic notification already told the parent once.
  if (GetCurSel() != current && (m_nOptions & kNotifyProgrammatic) == 0) {
    SendParentCommand(CBN_SELENDOK);
    SendParentCommand(CBN_SELCHANGE);
  }
  return true;
}

LRESULT CExtComboBoxBase::Complete(bool complete) {
  const DWORD sel = GetEditSel();
  const bool hasSel = sel != static_cast<DWORD>(CB_ERR);
  const int start = LOWORD(sel), end = HIWORD(sel);
  CString typed;
  GetWindowText(typed);
  const int n = typed.GetLength();
  int index = FindString(-1, typed);
  if ((m_nOptions & kCaseSensitive) && index >= 0) {
    const int count = GetCount();
    int found = -1;
    // FindString ignores case, so items before its result can't match and the exact search starts
    // there.
    for (int i = index; i < count && found < 0; ++i) {
      CString text;
      GetLBText(i, text);
      if (text.GetLength() < n) continue;
      if (text.Left(n) == typed) found = i;
    }
    index = found;
  }
  CExtComboEditCtrlHook* edit = GetEditHook();
  if (edit != nullptr) edit->SetRedraw(FALSE);
  if (CExtComboBoxPopupListBox* list = GetPopupListBox(nullptr)) {
    // LB_SETCURSEL answers LB_ERR for -1 as well, so a text without a match scrolls the list to
    // its top.
    if (list->SendMessage(LB_SETCURSEL, static_cast<WPARAM>(index), 0) == LB_ERR)
      list->SendMessage(LB_SETTOPINDEX, 0, 0);
  }
  if (index >= 0) {
    if (complete) {
      CString text;
      GetLBText(index, text);
      SetWindowText(text);
    } else {
      SetWindowText(typed);
    }
  } else {
    SetWindowText(typed);
    if (hasSel) SetEditSel(start, end);
  }
  // A caret or selection ending inside the typed text is restored. Otherwise the part after it is
  // selected: ap completed to apple has n = 2, so ple is selected and the next key replaces it.
  if (end < n && hasSel) SetEditSel(start, end);
  else SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(n, 0xFFFF));
  if (edit != nullptr) {
    edit->SetRedraw(TRUE);
    edit->Invalidate();
    edit->UpdateWindow();
  }
  return 0;
}

void CExtComboBoxBase::CheckSelection() {
  CString text;
  GetWindowText(text);
  const int index = FindStringExact(-1, text);
  if (index >= 0 && !IsItemEnabled(index)) {
    SetWindowText(m_strTextBeforeSelection);
    SendParentCommand(CBN_SELCHANGE);
  }
}
