// The combo's side of the filtered pop-up list: creating, filling, showing, hiding, choosing,
// the keys while it is shown and the outside events that hide it.
#include <cwctype>

#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/controls/combo_box.h"
#include "toolkit/controls/combo_filter_list.h"
#include "toolkit/controls/combo_filter_list_probe.h"
#include "toolkit/docking/control_bar.h"

namespace {

// The length test comes first, so a text shorter than the prefix fails at once. An empty prefix
// would match every text; FilterListMatches turns away empty typing before it gets here.
bool BeginsWithNoCase(const CString& text, const CString& prefix) {
  return prefix.GetLength() <= text.GetLength() && ::_wcsnicmp(text, prefix, prefix.GetLength()) == 0;
}

bool IsShown(const CWnd* wnd) { return wnd != nullptr && wnd->m_hWnd != nullptr && ::IsWindowVisible(wnd->m_hWnd); }

// Whether a combo item's text is listed for the typed text.
bool FilterListMatches(const CString& itemText, const CString& typed) {
  static const wchar_t* const kPrefixes[] = {L"http://", L"http://www.", L"ftp://", L"ftp://www.", L"file://", L"www."};
  if (typed.IsEmpty()) return false;
  CString stripped = itemText;
  for (const wchar_t* prefix : kPrefixes)
    if (BeginsWithNoCase(stripped, prefix)) stripped = stripped.Mid(static_cast<int>(::wcslen(prefix)));
  return BeginsWithNoCase(stripped, typed);
}

}  // namespace

bool combofilterprobe::FilterListMatches(const CString& itemText, const CString& typed) {
  // The leading :: reaches the file-local function above; without it the name would find this
  // function itself and recurse without end.
  return ::FilterListMatches(itemText, typed);
}

// Returns the present list while its window lives. An object left without a window is deleted
// before a new one is made, and null comes back when the window can't be created.
CExtComboBoxFilterPopupListBox* CExtComboBoxBase::CreateFilterList() {
  if (m_pFilterList != nullptr) {
    if (m_pFilterList->m_hWnd != nullptr && ::IsWindow(m_pFilterList->m_hWnd)) return m_pFilterList;
    delete m_pFilterList;
    m_pFilterList = nullptr;
  }
  return CreateFilterListWindow(new CExtNCSB<CExtComboBoxFilterPopupListBox>(true, false, this, m_hWnd));
}

CExtComboBoxFilterPopupListBox* CExtComboBoxBase::CreateFilterListWindow(CExtComboBoxFilterPopupListBox* list) {
  if (list == nullptr) return nullptr;
  // The pointer is stored before CreateEx because the list's PostNcDestroy compares it with itself
  // when a window dies during creation. The test after a failed creation depends on this to avoid
  // a second delete.
  m_pFilterList = list;
  if (!list->CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, L"LISTBOX", L"",
                      WS_POPUP | WS_BORDER | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS | LBS_OWNERDRAWVARIABLE,
                      0, 0, 0, 0, m_hWnd, nullptr)) {
    // A window that failed during creation may have deleted the object already.
    if (m_pFilterList == list) {
      m_pFilterList = nullptr;
      delete list;
    }
    return nullptr;
  }
  list->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), TRUE);
  return list;
}

// Redrawing is off while the list is rebuilt, so the change shows as one repaint. Matches are
// appended in combo order, and an empty typed text leaves the list empty.
void CExtComboBoxBase::FillFilterList(LPCWSTR typed) {
  CExtComboBoxFilterPopupListBox* list = m_pFilterList;
  if (list == nullptr || list->m_hWnd == nullptr) return;
  list->SetRedraw(FALSE);
  list->ResetContent();
  const CString want = typed != nullptr ? typed : L"";
  if (!want.IsEmpty()) {
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
      CString text;
      GetLBText(i, text);
      if (!FilterListMatches(text, want)) continue;
      const int at = list->AddString(text);
      // AddString makes the list's WindowProc insert a record at this index, so the link to the
      // combo's own record can be set only afterwards. SelectFilterChoice later uses that link to
      // find the combo item.
      if (at >= 0) list->SetItemSource(at, GetItemRecord(i));
    }
  }
  list->SetRedraw(TRUE);
  list->Invalidate();
  list->UpdateWindow();
}

void CExtComboBoxBase::UpdateFilterList() {
  if ((m_nOptions & kFilterList) == 0) return;
  CExtComboEditCtrlHook* edit = GetEditHook();
  if (edit == nullptr) return;
  CString text;
  edit->GetWindowText(text);
  int start = 0, end = 0;
  edit->GetSel(start, end);
  // Selected text is cut out before matching, since Complete leaves the added tail selected: apple
  // with 2 to 5 selected is matched as ap.
  if (end > start && start >= 0 && end <= text.GetLength()) text = text.Left(start) + text.Mid(end);
  text.TrimLeft();
  if (GetDroppedState()) return;
  CExtComboBoxFilterPopupListBox* list = CreateFilterList();
  if (list == nullptr) return;
  FillFilterList(text);
  if (text.IsEmpty() || list->GetCount() <= 0) {
    HideFilterList();
    return;
  }
  // A list already on screen keeps its place and size; its items were refreshed above.
  if (::IsWindowVisible(list->m_hWnd)) return;
  RECT window{};
  GetWindowRect(&window);
  CSize size = GetFilterListMaxSize();
  if (size.cx < 1) size.cx = 150;
  if (size.cy < 1) size.cy = 100;
  const int comboWidth = window.right - window.left;
  // A negative width or height means no size is stored yet. For a combo 200 wide with maximum
  // sizes below 1, the fallbacks 150 and 100 give a width of 200 and a height of 133, two thirds
  // of 200.
  if (m_nFilterListWidth < 0) m_nFilterListWidth = size.cx > comboWidth ? size.cx : comboWidth;
  if (m_nFilterListHeight < 0) {
    const int twoThirds = ::MulDiv(comboWidth, 2, 3);
    m_nFilterListHeight = size.cy > twoThirds ? size.cy : twoThirds;
  }
  ::SetWindowPos(list->m_hWnd, nullptr, window.left, window.bottom, m_nFilterListWidth, m_nFilterListHeight, 0x54);
}

void CExtComboBoxBase::HideFilterList() {
  if (!IsShown(m_pFilterList)) return;
  RECT window{};
  ::GetWindowRect(m_pFilterList->m_hWnd, &window);
  // The size is stored when the list hides, so a size the user dragged comes back at the next
  // showing.
  m_nFilterListWidth = window.right - window.left;
  m_nFilterListHeight = window.bottom - window.top;
  ::SetWindowPos(m_pFilterList->m_hWnd, nullptr, 0, 0, 0, 0, 0x97);
}

void CExtComboBoxBase::SelectFilterChoice(bool keepEditSelection) {
  CExtComboBoxFilterPopupListBox* list = m_pFilterList;
  if (list == nullptr || list->m_hWnd == nullptr) return;
  const LB_ITEM* source = list->GetItemSource(list->GetCurSel());
  if (source == nullptr) return;
  int index = -1;
  // The item is found by its record pointer and not by its text, so two combo items with equal
  // text stay distinct.
  for (size_t i = 0; i < m_items.size() && index < 0; ++i)
    if (m_items[i] == source) index = static_cast<int>(i);
  if (index < 0) return;
  CExtComboEditCtrlHook* edit = GetEditHook();
  if (edit != nullptr) edit->SetRedraw(FALSE);
  SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  if (!keepEditSelection) SetEditSel(0, -1);
  if (edit != nullptr) {
    edit->SetRedraw(TRUE);
    edit->Invalidate();
    edit->UpdateWindow();
  }
}

// Moving through the list puts the item into the combo at once and selects the edit's text, while
// the list stays open.
void CExtComboBoxBase::OnFilterSelectionChanged() { SelectFilterChoice(false); }

void CExtComboBoxBase::AcceptFilterSelection() {
  if (m_pFilterList == nullptr) return;
  SelectFilterChoice(true);
  HideFilterList();
  SendParentCommand(CBN_SELENDOK);
}

bool CExtComboBoxBase::HandleFilterListKey(MSG* pMsg) {
  CExtComboBoxFilterPopupListBox* list = m_pFilterList;
  if (pMsg == nullptr || !IsShown(list) || m_hWnd == nullptr) return false;
  HWND focus = ::GetFocus();
  const bool focusInside = focus != nullptr && (focus == m_hWnd || ::IsChild(m_hWnd, focus));
  if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_RETURN) && focusInside) {
    if (pMsg->wParam == VK_ESCAPE) {
      HideFilterList();
    } else {
      // Enter with nothing selected takes the first listed item.
      if (list->GetCount() > 0 && list->GetCurSel() < 0) list->SetCurSel(0);
      AcceptFilterSelection();
    }
    return true;
  }
  const bool listKey = pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_PRIOR || pMsg->wParam == VK_NEXT ||
                                                       pMsg->wParam == VK_UP || pMsg->wParam == VK_DOWN);
  if (!listKey && pMsg->message != WM_MOUSEWHEEL) return false;
  const int before = list->GetCurSel();
  list->SetRedraw(FALSE);
  // The message goes straight to the list's window procedure, so the focus stays in the combo
  // while HandleKey moves the selection. Comparing the selection before and after keeps a mere
  // wheel scroll from changing the combo.
  list->SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
  list->SetRedraw(TRUE);
  list->RedrawWindow(nullptr, nullptr, 0x705);
  if (list->GetCurSel() != before) OnFilterSelectionChanged();
  return true;
}

bool CExtComboBoxBase::IsFilterListHidingEvent(const MSG& msg) {
  if (m_hWnd == nullptr || !::IsWindowVisible(m_hWnd) || !IsShown(m_pFilterList)) return false;
  const HWND parent = ::GetParent(m_hWnd);
  // Messages count when they are for the combo, a window inside it or its direct parent; those for
  // the list itself don't hide it.
  if (msg.hwnd != m_hWnd && !::IsChild(m_hWnd, msg.hwnd) && msg.hwnd != parent) return false;
  switch (msg.message) {
    case WM_ACTIVATEAPP: case WM_CANCELMODE: case WM_SETFOCUS: case WM_KILLFOCUS: case WM_SYSCOMMAND:
    case WM_STYLECHANGING: case WM_STYLECHANGED: case WM_CLOSE: case WM_DESTROY: case WM_NCDESTROY:
    case WM_ENABLE: case WM_SIZE: case WM_NEXTDLGCTL: case WM_LBUTTONDOWN: case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      return true;
    default: break;
  }
  if (CExtPopupMenuWnd::AnyMenuTracked() || CExtControlBar::GetDraggedBar() != nullptr) return true;
  if (msg.message == WM_WINDOWPOSCHANGING || msg.message == WM_WINDOWPOSCHANGED) {
    const auto* pos = reinterpret_cast<const WINDOWPOS*>(msg.lParam);
    return pos != nullptr && (pos->flags & (SWP_NOSIZE | SWP_NOMOVE)) == 0;
  }
  if (msg.message == WM_ACTIVATE || msg.message == WM_MOUSEACTIVATE)
    return msg.hwnd != nullptr && !::IsChild(m_hWnd, msg.hwnd);
  return false;
}
