// The combo box's data: construction and attachment, the item records, colours, the window
// procedure that keeps records parallel to the items, and the reflected notifications.
#include "toolkit/controls/combo_box.h"

#include <cwchar>

#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/controls/combo_filter_list.h"
#include "toolkit/controls/combo_popup_list.h"
#include "toolkit/controls/control_drawing.h"
#include "toolkit/paint/paint_manager.h"
#include "toolkit/paint/pm_holder.h"

// Keeps item records in m_items beside the list of a system combo box. PreSubclassWindow and
// WM_CREATE both call PrepareCombo, and GetPopupListBox attaches the list window once its handle
// turns up. For added, inserted and deleted strings, WindowProc lets the system control act first
// and then edits the records at the index concerned, so both lists stay in step. OnChildNotify
// answers colour requests and posts completion and selection checks back to WindowProc, guided by
// the kCompleteNext bit that PreTranslateMessage maintains. Teardown is spread over WM_DESTROY,
// PostNcDestroy and the destructor, so its steps must tolerate state that is already released.
IMPLEMENT_DYNCREATE(CExtComboBoxBase, CComboBox)
IMPLEMENT_DYNCREATE(CExtComboBox, CExtComboBoxBase)

CExtComboBoxBase::LB_ITEM::~LB_ITEM() {
  // The record owns its cells. That is why copying is deleted in the header: two copies would free
  // the same cells.
  for (CELL* cell : m_cells) delete cell;
}

// The record takes ownership of the new cell. With two cells, position 1 moves the old cell 1 to
// index 2 and returns 1, while positions -1, 2 and 7 all append and return 2.
int CExtComboBoxBase::LB_ITEM::InsertCell(LPCWSTR text, int position) {
  auto* cell = new CELL(text);
  if (position < 0 || position >= static_cast<int>(m_cells.size())) {
    m_cells.push_back(cell);
    return static_cast<int>(m_cells.size()) - 1;
  }
  m_cells.insert(m_cells.begin() + position, cell);
  return position;
}

CExtComboBoxBase::CExtComboBoxBase() : CExtHookSpy(0), CExtAnimationSingleton(true, 0, 5, 40) {
  EnableToolTips(TRUE);
}

CExtComboBoxBase::~CExtComboBoxBase() {
  RemoveAnimationClient(this, false);
  DeleteAllRecords();
  DetachPopupListBox();
  // A list with a window deletes itself when the window goes and then tells us; only a list
  // that never got (or already lost) its window is ours to delete.
  if (m_pFilterList != nullptr && m_pFilterList->m_hWnd != nullptr && ::IsWindow(m_pFilterList->m_hWnd))
    m_pFilterList->DestroyWindow();
  delete m_pFilterList;
  m_pFilterList = nullptr;
}

// Leaves the animation clients while this class is still whole. When the base destructor makes the
// same call, overrides such as GetAnimationParameters no longer apply to the object.
CExtComboBox::~CExtComboBox() { RemoveAnimationClient(this, false); }

// Leaves the vector empty as well as freeing the records, so running at WM_DESTROY and again in
// the destructor does not delete anything twice.
void CExtComboBoxBase::DeleteAllRecords() {
  for (LB_ITEM* item : m_items) delete item;
  m_items.clear();
}

void CExtComboBoxBase::DetachPopupListBox() {
  // The handle map is asked whether the window still belongs to this object before the pointer is
  // used, since the list may have gone first. The list object is not deleted here; the combo just
  // drops its references.
  if (m_pPopupListBox != nullptr && m_hWndPopupListBox != nullptr &&
      CWnd::FromHandlePermanent(m_hWndPopupListBox) == m_pPopupListBox)
    m_pPopupListBox->SetOwnerCombo(nullptr, nullptr);
  m_pPopupListBox = nullptr;
  m_hWndPopupListBox = nullptr;
}

void CExtComboBoxBase::OnFilterListDestroyed(CExtComboBoxFilterPopupListBox* list) {
  if (m_pFilterList == list) m_pFilterList = nullptr;
}

bool CExtComboBoxBase::IsItemEnabled(int index) const {
  if (m_hWnd == nullptr || index < 0 || index >= GetCount()) return false;
  // An item without a record, such as one added before the window was subclassed, counts as
  // enabled. A bad index or a missing window counts as disabled.
  const LB_ITEM* item = GetItemRecord(index);
  return item == nullptr || item->IsEnabled();
}

int CExtComboBoxBase::GetColumnWidth(int column) {
  auto it = m_columnWidths.find(column);
  const int width = it != m_columnWidths.end() ? it->second : -1;
  // The result is either 0 or at least 25. A column with no stored width starts as -1 and becomes
  // 25, a stored 10 also becomes 25, 80 stays 80, and 0 is kept because DrawItemCells skips such a
  // column.
  return width != 0 && width < 25 ? 25 : width;
}

HFONT CExtComboBoxBase::GetItemFont() { return extcontrols::ControlFont(m_hWnd); }

// Sends, rather than posts, the notification, so the parent has handled it before the caller goes
// on. The low word carries the control id and the high word the code.
void CExtComboBoxBase::SendParentCommand(UINT code) {
  HWND parent = ::GetParent(m_hWnd);
  if (parent == nullptr) return;
  ::SendMessageW(parent, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(m_hWnd), code), reinterpret_cast<LPARAM>(m_hWnd));
}

// ---- Preparation and attachment ----

bool CExtComboBoxBase::PrepareCombo() {
  // Both PreSubclassWindow and WM_CREATE come here; the flag keeps the edit hook and the message
  // spy from being set up twice.
  if (m_nOptions & kPrepared) return true;
  SubclassEditHook();
  StartSpying(kSpyMask, true);
  m_nOptions |= kPrepared;
  return true;
}

// Cached frames fit one client size, so a resize drops both images and stores the new rectangle.
// Without a window the rectangle is empty.
void CExtComboBoxBase::ResetAnimation() {
  StopAnimationTimer(this);
  GetAnimationImage(false).Empty();
  GetAnimationImage(true).Empty();
  RECT client{};
  if (m_hWnd != nullptr) ::GetClientRect(m_hWnd, &client);
  SetAnimationRect(client);
}

void CExtComboBoxBase::PreSubclassWindow() {
  CComboBox::PreSubclassWindow();
  if (!PrepareCombo()) AfxThrowMemoryException();
  // The low two style bits hold the combo type. A simple combo has its list as a visible child
  // from the start, so it can be found by walking the children; a drop-down list is picked up
  // later through WM_CTLCOLORLISTBOX.
  if ((GetStyle() & 0x3) == CBS_SIMPLE) {
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
      wchar_t name[260] = {};
      ::GetClassNameW(child, name, 260);
      if (::_wcsicmp(name, L"combolbox") == 0) {
        GetPopupListBox(child);
        break;
      }
    }
  }
  if ((GetStyle() & WS_CLIPCHILDREN) == 0) ModifyStyle(0, WS_CLIPCHILDREN, SWP_FRAMECHANGED);
  ResetAnimation();
}

CExtComboBoxPopupListBox* CExtComboBoxBase::CreatePopupListBoxObject() {
  return new CExtNCSB<CExtComboBoxPopupListBox>(false, false);
}

// Returns the attached list, or attaches one to the given handle. Once a list is attached, a null
// or matching handle returns it and a different handle gets null. With none attached, a null or
// dead handle also gives null, so callers must check the result.
CExtComboBoxPopupListBox* CExtComboBoxBase::GetPopupListBox(HWND hWnd) {
  if (m_hWnd == nullptr) return nullptr;
  if (m_pPopupListBox != nullptr) {
    if (hWnd != nullptr && hWnd != m_pPopupListBox->m_hWnd) return nullptr;
    m_hWndPopupListBox = m_pPopupListBox->m_hWnd;
    return m_pPopupListBox;
  }
  if (hWnd == nullptr || !::IsWindow(hWnd)) return nullptr;
  CExtComboBoxPopupListBox* list = nullptr;
  try {
    list = CreatePopupListBoxObject();
    if (list == nullptr) return nullptr;
    // The owner is set before subclassing so that the list already knows its combo when its first
    // messages arrive.
    list->SetOwnerCombo(this, m_hWnd);
    if ((GetStyle() & 0x3) == CBS_SIMPLE)
      if (auto* skinned = dynamic_cast<CExtNCSB_Impl<CExtComboBoxPopupListBox>*>(list))
        skinned->SetNonClientInsets(0, 0, 0, 0);
    // Until this succeeds the new object belongs to this function, and the failure paths delete
    // it. The members are assigned afterwards, so they do not point at a list that failed to
    // attach.
    if (!list->SubclassWindow(hWnd)) {
      delete list;
      return nullptr;
    }
  } catch (CException* e) {
    e->Delete();
    delete list;
    return nullptr;
  }
  m_pPopupListBox = list;
  m_hWndPopupListBox = hWnd;
  ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, 0x227);
  return list;
}

void CExtComboBoxBase::PostNcDestroy() {
  DetachPopupListBox();
  CComboBox::PostNcDestroy();
}

// ---- Window procedure ----

LRESULT CExtComboBoxBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const LRESULT r = CComboBox::WindowProc(message, wParam, lParam);
      if (!PrepareCombo()) AfxThrowMemoryException();
      return r;
    }
    case WM_SIZE: ResetAnimation(); break;
    case WM_CTLCOLORLISTBOX: {
      HWND list = reinterpret_cast<HWND>(lParam);
      // The list asks its combo for colours before painting, which reveals the handle of a
      // drop-down list. A window that already has a permanent object is left alone, as it cannot
      // be subclassed a second time.
      if (list != nullptr && list != m_hWnd && ::IsWindow(list) && CWnd::FromHandlePermanent(list) == nullptr)
        GetPopupListBox(list);
      break;
    }
    case CB_ADDSTRING:
    case CB_INSERTSTRING: {
      const LRESULT r = CComboBox::WindowProc(message, wParam, lParam);
      if (r != CB_ERR && r != CB_ERRSPACE) {
        auto* item = new LB_ITEM;
        CString text;
        // Without strings the item's text is its data, not something to show.
        if (!IsOwnerDrawnStyle() || (GetStyle() & CBS_HASSTRINGS) != 0) GetLBText(static_cast<int>(r), text);
        item->InsertCell(text, -1);
        // The control's result is the real position, which in a sorted combo need not be the end.
        // With three records and a result of 1, the old records 1 and 2 move to 2 and 3. If the
        // control holds items without records, the index is clamped: a result of 5 with two
        // records inserts at 2.
        const size_t at = static_cast<size_t>(r) > m_items.size() ? m_items.size() : static_cast<size_t>(r);
        m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(at), item);
      }
      return r;
    }
    case CB_DELETESTRING: {
      const LRESULT r = CComboBox::WindowProc(message, wParam, lParam);
      // wParam is unsigned, so an index of -1 becomes a huge value and fails the size test. The
      // record is removed after the control has confirmed the deletion.
      if (r != CB_ERR && wParam < m_items.size()) {
        delete m_items[wParam];
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(wParam));
      }
      return r;
    }
    case CB_RESETCONTENT: {
      const LRESULT r = CComboBox::WindowProc(message, wParam, lParam);
      DeleteAllRecords();
      // The system control does not notify its parent of changes made by messages, so this option
      // supplies the notification.
      if (m_nOptions & kNotifyProgrammatic) SendParentCommand(CBN_SELCHANGE);
      return r;
    }
    case CB_SETCURSEL: {
      // The old selection has to be read before the control changes it. Moving from 2 to 4
      // notifies the parent, and setting 2 again does not. Clearing with -1 returns CB_ERR, so it
      // is silent too.
      const int old = static_cast<int>(CComboBox::WindowProc(CB_GETCURSEL, 0, 0));
      const LRESULT r = CComboBox::WindowProc(message, wParam, lParam);
      if ((m_nOptions & kNotifyProgrammatic) && r != CB_ERR && static_cast<int>(r) != old) {
        SendParentCommand(CBN_SELENDOK);
        SendParentCommand(CBN_SELCHANGE);
      }
      return r;
    }
    case WM_KEYDOWN:
      // While the list is closed the selection keys are offered to our own handler, and a key it
      // takes never reaches the system control. With the list open the control handles them.
      if (!GetDroppedState() && HandleSelectionKey(static_cast<UINT>(wParam))) return 0;
      break;
    case WM_CHARTOITEM: {
      const LRESULT r = CComboBox::WindowProc(message, wParam, lParam);
      // A result of -2 tells the list box that nothing more is to be done, so typing a character
      // cannot select a disabled item.
      return r >= 0 && r < GetCount() && !IsItemEnabled(static_cast<int>(r)) ? -2 : r;
    }
    case WM_DRAWITEM: {
      // The list's own painting hands its records to the combo, not to the combo's parent.
      auto* dis = reinterpret_cast<LPDRAWITEMSTRUCT>(lParam);
      if (dis != nullptr && m_hWndPopupListBox != nullptr && dis->hwndItem == m_hWndPopupListBox) {
        DrawItem(dis);
        return TRUE;
      }
      break;
    }
    case kMsgComplete: return Complete(wParam > 0);
    case kMsgCheckSelection: CheckSelection(); return 0;
    case WM_ENABLE: {
      // The system control disables its edit; it stays enabled (to be read and copied) but
      // read-only.
      const LRESULT r = CComboBox::WindowProc(message, wParam, lParam);
      if (HWND edit = ::GetWindow(m_hWnd, GW_CHILD)) {
        ::EnableWindow(edit, TRUE);
        ::SendMessageW(edit, EM_SETREADONLY, wParam == 0, 0);
      }
      Invalidate();
      return r;
    }
    case WM_MOUSEMOVE: {
      const LRESULT r = CComboBox::WindowProc(message, wParam, lParam);
      // The high bit of each key state means the button is down, so combining the three states
      // tests them together. The tip is not shown during a press or drag.
      const bool buttonDown = (::GetKeyState(VK_LBUTTON) | ::GetKeyState(VK_RBUTTON) | ::GetKeyState(VK_MBUTTON)) & 0x8000;
      if (!buttonDown && m_bTooltipActive && !m_strTooltipText.IsEmpty() && !CExtPopupMenuWnd::AnyMenuTracked()) {
        if (CExtPopupMenuTipWnd* tip = GetSharedTipWindow()) {
          RECT window{};
          ::GetWindowRect(m_hWnd, &window);
          ShowSharedTip(tip, window);
        }
      }
      return r;
    }
    case WM_NOTIFY: {
      auto* hdr = reinterpret_cast<NMHDR*>(lParam);
      if (hdr != nullptr && hdr->code == TTN_SHOW && m_wndToolTip.GetSafeHwnd() != nullptr &&
          hdr->hwndFrom == m_wndToolTip.GetSafeHwnd())
        ::SetWindowPos(hdr->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      break;
    }
    case WM_DESTROY:
      // Spying stops first, so no hooked message arrives while the records and the filtered list
      // are being torn down.
      StopSpying(kAll);
      DeleteAllRecords();
      // The filtered list is owned by the top-level window; it must not outlive its combo.
      if (m_pFilterList != nullptr && m_pFilterList->m_hWnd != nullptr) m_pFilterList->DestroyWindow();
      break;
    default: break;
  }
  return CComboBox::WindowProc(message, wParam, lParam);
}

// ---- Reflected notifications and colours ----

HBRUSH CExtComboBoxBase::CtlColorBrush(HDC dc) {
  const bool enabled = IsWindowEnabled() != FALSE;
  CExtPaintManager* pm = g_PaintManagerHolder.CurrentManager();
  COLORREF text = AskTextColor();
  if (text == static_cast<COLORREF>(-1))
    text =
        pm != nullptr ? pm->LookupColor(enabled ? COLOR_WINDOWTEXT : 1017, this, 0) : ::GetSysColor(COLOR_WINDOWTEXT);
  COLORREF back = AskBackgroundColor();
  if (back == static_cast<COLORREF>(-1))
    back =
        pm != nullptr ? pm->LookupColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE, this, 0) : ::GetSysColor(COLOR_WINDOW);
  ::SetBkColor(dc, back);
  ::SetTextColor(dc, text);
  // The brush is kept until the colour changes, because the system uses the handle after this
  // function returns. m_brush still owns it, so the receiver must not delete it.
  if (m_brush.GetSafeHandle() == nullptr || m_clrBrush != back) {
    if (m_brush.GetSafeHandle() != nullptr) m_brush.DeleteObject();
    m_brush.CreateSolidBrush(back);
    m_clrBrush = back;
  }
  return static_cast<HBRUSH>(m_brush.GetSafeHandle());
}

BOOL CExtComboBoxBase::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: {
      HBRUSH brush = CtlColorBrush(reinterpret_cast<HDC>(wParam));
      if (pResult != nullptr) *pResult = reinterpret_cast<LRESULT>(brush);
      return brush != nullptr;
    }
    case WM_COMMAND:
      switch (HIWORD(wParam)) {
        case CBN_EDITUPDATE:
          UpdateFilterList();
          // Completion is posted so that it runs after the edit has finished its own update.
          // wParam is 1 after an ordinary key and 0 after Delete or Backspace. Returning FALSE
          // still lets the parent see the notification.
          if (m_nOptions & kAutoComplete) PostMessage(kMsgComplete, (m_nOptions & kCompleteNext) ? 1 : 0, 0);
          return FALSE;
        case CBN_SELENDOK:
          // Owner-drawn items without strings carry data instead of text, so there is nothing to
          // capture. For the others the text is saved now, and the posted check runs once the
          // control is done with this notification.
          if (!(IsOwnerDrawnStyle() && (GetStyle() & CBS_HASSTRINGS) == 0)) {
            GetWindowText(m_strTextBeforeSelection);
            PostMessage(kMsgCheckSelection, 0, 0);
          }
          return FALSE;
        case CBN_DROPDOWN: HideFilterList(); return FALSE;
        default: break;
      }
      break;
    default: break;
  }
  return CComboBox::OnChildNotify(message, wParam, lParam, pResult);
}

BOOL CExtComboBoxBase::PreTranslateMessage(MSG* pMsg) {
  if (!CExtPopupMenuWnd::AnyMenuTracked()) {
    EnsureTooltipControl();
    if (m_wndToolTip.GetSafeHwnd() != nullptr) m_wndToolTip.RelayEvent(pMsg);
  }
  // The filtered list gets its keys before the completion flag is touched, so a key it eats leaves
  // kCompleteNext as it was.
  if (HandleFilterListKey(pMsg)) return TRUE;
  if (m_nOptions & kAutoComplete) {
    if (pMsg->message == WM_SYSCHAR) return FALSE;
    if (pMsg->message == WM_KEYDOWN) {
      // Completing after a deletion would put back the characters just removed, so these two keys
      // switch it off until another key is pressed.
      if (pMsg->wParam == VK_DELETE || pMsg->wParam == VK_BACK) m_nOptions &= ~kCompleteNext;
      else m_nOptions |= kCompleteNext;
    }
  } else {
    m_nOptions &= ~kCompleteNext;
  }
  return CComboBox::PreTranslateMessage(pMsg);
}

bool CExtComboBoxBase::FilterMessageSecond(MSG& msg) {
  if (!IsFilterListHidingEvent(msg)) return false;
  HideFilterList();
  // Input records answered true would be swallowed: keys and clicks still reach their
  // window after the list is hidden.
  const bool input = (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) ||
                     (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST) ||
                     (msg.message >= WM_NCMOUSEMOVE && msg.message <= WM_NCXBUTTONDBLCLK);
  return !input;
}
