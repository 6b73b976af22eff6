// The combo's own list window: painting through the combo, disabled items kept from the mouse
// and the keys, and the first print of a drop-down list kept from its slide animation.
#include "toolkit/controls/combo_popup_list.h"

#include "toolkit/controls/combo_box.h"
#include "toolkit/controls/combo_list_paint.h"

// A pointer cannot show that its object is gone, so the window handle vouches for the combo. Ask
// again after any message that could destroy the combo instead of keeping an earlier answer.
CExtComboBoxBase* CExtComboBoxPopupListBox::LiveCombo() const {
  return m_pCombo != nullptr && m_hWndCombo != nullptr && ::IsWindow(m_hWndCombo) ? m_pCombo : nullptr;
}

// SetOwnerCombo has to run before the window is subclassed: without a combo handle the list is not
// marked as the fixed list of a simple combo.
void CExtComboBoxPopupListBox::PreSubclassWindow() {
  CWnd::PreSubclassWindow();
  // The kind is a two-bit value, not a set of flags: CBS_DROPDOWNLIST is 3 and contains the bit of
  // CBS_SIMPLE, which is 1, so the masked value is compared.
  if (m_hWndCombo != nullptr && (::GetWindowLongPtrW(m_hWndCombo, GWL_STYLE) & 0x3) == CBS_SIMPLE) {
    m_nStateFlags |= kSimpleComboList;
    ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
  }
}

void CExtComboBoxPopupListBox::PaintItems() {
  const auto drawItems = [this](CExtComboBoxBase& combo, CDC& target, const RECT& client) {
    const int count = combo.GetCount();
    const int current = static_cast<int>(SendMessage(LB_GETCURSEL));
    const UINT id = static_cast<UINT>(::GetDlgCtrlID(m_hWnd));
    // Drawing starts at the first scrolled-in item and stops at the first one below the client
    // area, so a long list costs no more than a screenful.
    for (int i = static_cast<int>(SendMessage(LB_GETTOPINDEX)); i >= 0 && i < count; ++i) {
      DRAWITEMSTRUCT dis{};
      dis.CtlType = ODT_LISTBOX;
      dis.CtlID = id;
      dis.itemID = static_cast<UINT>(i);
      dis.itemAction = ODA_DRAWENTIRE;
      dis.hwndItem = m_hWnd;
      dis.hDC = target.GetSafeHdc();
      SendMessage(LB_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&dis.rcItem));
      if (dis.rcItem.top > client.bottom) break;
      dis.itemData = combo.GetItemData(i);
      if (SendMessage(LB_GETSEL, static_cast<WPARAM>(i)) > 0) dis.itemState |= ODS_SELECTED;
      if (i == current) dis.itemState |= ODS_FOCUS;
      ::SendMessageW(m_hWndCombo, WM_DRAWITEM, id, reinterpret_cast<LPARAM>(&dis));
    }
  };
  extcontrols::PaintComboListItems(*this, LiveCombo(), drawItems);
}

bool CExtComboBoxPopupListBox::SwallowsMouse(LPARAM lParam) {
  CExtComboBoxBase* combo = LiveCombo();
  if (combo == nullptr) return true;
  const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  RECT client{};
  GetClientRect(&client);
  // Points beyond the client area still reach the list, so a drag or click past its edge keeps its
  // normal handling.
  if (!::PtInRect(&client, pt)) return false;
  const LRESULT hit = SendMessage(LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y));
  if (HIWORD(hit) != 0) return true;
  return !combo->IsItemEnabled(LOWORD(hit));
}

void CExtComboBoxPopupListBox::SyncComboText(int index) {
  CExtComboBoxBase* combo = LiveCombo();
  if (combo == nullptr || index < 0) return;
  if ((combo->GetStyle() & 0x3) == CBS_DROPDOWNLIST) {
    // CB_SETCURSEL scrolls the list to show the selection; putting the old top index back keeps
    // the visible rows where they were.
    const int top = static_cast<int>(SendMessage(LB_GETTOPINDEX));
    combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(top));
  } else {
    CString text;
    combo->GetLBText(index, text);
    combo->SetWindowText(text);
    combo->SetEditSel(0, -1);
  }
}

// Every early exit comes before SetRedraw(FALSE), so redrawing is not left switched off; keep that
// order when adding a key. A key that cannot move the selection still counts as handled.
bool CExtComboBoxPopupListBox::HandleKey(UINT key) {
  CExtComboBoxBase* combo = LiveCombo();
  if (combo == nullptr || !combo->GetDroppedState()) return false;
  const int count = static_cast<int>(SendMessage(LB_GETCOUNT));
  const int current = static_cast<int>(SendMessage(LB_GETCURSEL));
  const int top = static_cast<int>(SendMessage(LB_GETTOPINDEX));
  bool changed = false;
  switch (key) {
    case VK_PRIOR:
    case VK_NEXT: {
      SCROLLINFO si{};
      si.cbSize = sizeof si;
      si.fMask = SIF_ALL;
      if (count <= 0 || !::GetScrollInfo(m_hWnd, SB_VERT, &si)) return true;
      const int page = static_cast<int>(si.nPage);
      if (key == VK_PRIOR) {
        if (current == 0 && top == 0) return true;
        // From position 12 with a page of 5 the target is 7; from position 3 it is 0, not -2. The
        // target becomes both the top row and the selection.
        const int target = si.nPos - page > 0 ? si.nPos - page : 0;
        if (target == current && target == top) return true;
        SetRedraw(FALSE);
        if (top != target) SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(target));
        if (current != target) {
          combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(target), 0);
          changed = true;
        }
      } else {
        const int newTop = si.nPos + page;
        // Page down selects the last row of the next page: position 10 with a page of 5 gives a
        // new top of 15 and a target of 10 + 10 - 1 = 19, cut to 17 when there are 18 items.
        int target = si.nPos + 2 * page - 1;
        if (target > count - 1) target = count - 1;
        if (target == current && newTop == top) return true;
        SetRedraw(FALSE);
        if (current != target) {
          combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(target), 0);
          changed = true;
        }
        if (newTop != top) combo->SendMessage(CB_SETTOPINDEX, static_cast<WPARAM>(newTop), 0);
      }
      if ((combo->GetStyle() & 0x3) != CBS_DROPDOWNLIST) SyncComboText(static_cast<int>(SendMessage(LB_GETCURSEL)));
      break;
    }
    case VK_HOME: case VK_END: case VK_UP: case VK_LEFT: case VK_DOWN: case VK_RIGHT: {
      const int target = combo->FindKeyTarget(key, current, count);
      if (target < 0 || target == current) return true;
      SetRedraw(FALSE);
      SendMessage(LB_SETCURSEL, static_cast<WPARAM>(target));
      if (static_cast<int>(SendMessage(LB_GETCURSEL)) != current) {
        SyncComboText(target);
        changed = true;
      }
      break;
    }
    default: return false;
  }
  SetRedraw(TRUE);
  RedrawWindow(nullptr, nullptr, 0x705);
  // Setting the selection by message raises no CBN_SELCHANGE, so the parent is told here, once per
  // key and only if the selection moved. The option kNotifyProgrammatic turns this send off.
  if (changed && (combo->GetOptions() & CExtComboBoxBase::kNotifyProgrammatic) == 0) {
    if (HWND parent = ::GetParent(m_hWndCombo))
      ::SendMessageW(parent, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(m_hWndCombo), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(m_hWndCombo));
  }
  return true;
}

// The combo sees each message first and may answer it outright. Then come the list's own cases,
// then the default handling, and last the combo's second hook, which is skipped for messages
// answered earlier.
LRESULT CExtComboBoxPopupListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (CExtComboBoxBase* combo = LiveCombo()) {
    LRESULT answer = 0;
    if (combo->PreProcessListMessage(answer, message, wParam, lParam)) return answer;
  }
  const bool ownerDrawn = m_hWnd != nullptr && (GetStyle() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
  switch (message) {
    case WM_PAINT:
      if (ownerDrawn) {
        PaintItems();
        return 1;
      }
      break;
    case WM_ERASEBKGND:
      // The buffered paint fills the whole client area, so erasing first would only add flicker.
      if (ownerDrawn) return 1;
      break;
    case WM_NCCALCSIZE:
      if (IsSimpleComboList() && lParam != 0) {
        // The rectangle comes first in NCCALCSIZE_PARAMS too, so one cast serves both forms of the
        // message. The default handling overwrites it, hence the copy.
        RECT proposed = *reinterpret_cast<RECT*>(lParam);
        const LRESULT r = CWnd::WindowProc(message, wParam, lParam);
        RECT& result = *reinterpret_cast<RECT*>(lParam);
        result.top = proposed.top;
        result.bottom = proposed.bottom;
        result.right += 1;
        return r;
      }
      break;
    case WM_PRINT:
    case WM_PRINTCLIENT:
      if (m_nStateFlags & kPrintPending) {
        // Clearing the flag first limits the detour to one print; later ones take the default
        // path.
        m_nStateFlags &= ~kPrintPending;
        if (!IsSimpleComboList()) {
          GetWindowRect(&m_rcRemembered);
          SetWindowPos(nullptr, -32000, -32000, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE);
          // Posted rather than sent, so the list returns to its place only after the current print
          // has been answered.
          PostMessage(kMsgRestorePosition, 0, 0);
          return 0;
        }
      }
      break;
    case kMsgRestorePosition: {
      const RECT& r = m_rcRemembered;
      ::MoveWindow(m_hWnd, r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
      return 0;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
      if (SwallowsMouse(lParam)) return 0;
      break;
    case WM_KEYDOWN:
      if (HandleKey(static_cast<UINT>(wParam))) return 0;
      break;
    default: break;
  }
  // The default handling may delete this object, so the handle is kept in a local that stays
  // readable.
  const HWND self = m_hWnd;
  const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
  // A list deletes itself with its window's last message, while the handle still counts as a window.
  if (message == WM_NCDESTROY || self == nullptr || !::IsWindow(self)) return result;
  CExtComboBoxBase* combo = LiveCombo();
  // A live handle is not enough: it must still map to this very combo object before the hook is
  // called on it.
  if (combo == nullptr || CWnd::FromHandlePermanent(m_hWndCombo) != combo) return result;
  combo->PostProcessListMessage(result, message, wParam, lParam);
  // The hook may have destroyed the list, so no member is used until the handle is tested again.
  if (!::IsWindow(self)) return result;
  if (message == WM_SHOWWINDOW || message == WM_WINDOWPOSCHANGED) RedrawWindow(nullptr, nullptr, 0x705);
  else if (message == WM_HSCROLL || message == WM_VSCROLL) RedrawWindow(nullptr, nullptr, 0x305);
  return result;
}
