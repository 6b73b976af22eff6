// In-place edit items of popup menus: the editor rectangle, creating an item's edit
// (or taking the one the target window supplies), the edit window with its validated changes,
// its commit on Enter and its revert when it loses the focus without one; and the menu's side:
// creating the edits with the menu window, activating one.
#include "toolkit/bars/popup_menu_util.h"
#include "toolkit/bars/popup_menu_wnd.h"

// Registering by name gives the same message number to every caller that uses the same string, and
// keeps it clear of the edit control's own messages.
const UINT CExtPopupMenuWnd::CInPlaceEditWnd::g_nMsgDeleteSelection =
    ::RegisterWindowMessageW(L"CExtPopupMenuWnd::CInPlaceEditWnd::g_nMsgDeleteSelection");
const UINT CExtPopupMenuWnd::CInPlaceEditWnd::g_nMsgSelectAll =
    ::RegisterWindowMessageW(L"CExtPopupMenuWnd::CInPlaceEditWnd::g_nMsgSelectAll");

// ---- The item's side ----

void CExtPopupMenuWnd::MENUITEMDATA::EditorRect(RECT* out, const RECT& itemRect, bool rightToLeft) const {
  // With an item of 0,0,200,22 and an edit width of 80, the editor is 119,2,199,20, or 1,2,81,20
  // in a right-to-left layout.
  RECT rc = itemRect;
  rc.top += 2;
  rc.bottom -= 2;
  if (rightToLeft) {
    rc.left = itemRect.left + 1;
    rc.right = rc.left + m_nEditWidth;
  } else {
    rc.right = itemRect.right - 1;
    rc.left = rc.right - m_nEditWidth;
  }
  // The drop button's width comes off the right edge, so the edit of a sub-menu item is narrower
  // than m_nEditWidth.
  if (IsSubmenu()) {
    CExtPaintManager* pm = extpopup::CurrentManager();
    rc.right -= pm != nullptr ? pm->MeasureDropButtonWidth(m_pOwner, 0) : 0;
  }
  *out = rc;
}

bool CExtPopupMenuWnd::MENUITEMDATA::CreateInplaceEdit(CExtPopupMenuWnd* menu, RECT editor) {
  if (m_pEditText == nullptr) return false;
  // Cleared first, so a non-null pointer after the message means that the target window supplied
  // an edit.
  m_pEditWnd = nullptr;
  if (m_hWndTarget != nullptr && ::IsWindow(m_hWndTarget)) {
    // The request lives on the stack and holds the address of m_pEditWnd, so the target must
    // answer within the SendMessage call and not keep the pointer.
    InplaceEditRequest_t request;
    request.m_ppResult = &m_pEditWnd;
    request.m_pPopup = menu;
    request.m_pItem = this;
    request.m_pBuffer = m_pEditText;
    request.m_validate = m_editValidate;
    request.m_commit = m_editCommit;
    request.m_filter = m_editFilter;
    request.m_cookie = m_nEditData;
    request.m_rect = editor;
    ::SendMessageW(m_hWndTarget, g_nMsgCreateInplaceEdit, reinterpret_cast<WPARAM>(&request), 0);
    if (m_pEditWnd != nullptr) return true;
  }
  auto* edit = new CInPlaceEditWnd(m_pEditText, m_editValidate, m_editCommit, m_editFilter, m_nEditData);
  m_pEditWnd = edit;
  if (!edit->Create(menu, editor, m_nCmdId)) {
    m_pEditWnd = nullptr;
    if (edit->GetSafeHwnd() != nullptr) edit->DestroyWindow();  // deletes it
    else delete edit;
    return false;
  }
  return true;
}

// ---- The menu's side ----

int CExtPopupMenuWnd::FindItemByEditWindow(HWND window) const {
  // An edit without a window has a null handle, which a null argument would otherwise match.
  if (window == nullptr) return -1;
  for (int i = 0; i < ItemCount(); ++i) {
    const CInPlaceEditWnd* edit = m_items[i].InplaceEditWnd();
    if (edit != nullptr && edit->GetSafeHwnd() == window) return i;
  }
  return -1;
}

// Runs over the items once the menu window exists, since the edits are its children. Hidden items
// and items without a buffer get none, and a failed creation does not stop the others.
void CExtPopupMenuWnd::CreateInplaceEdits() {
  for (int i = 0; i < ItemCount(); ++i) {
    MENUITEMDATA& item = m_items[i];
    if (item.m_pEditText == nullptr || !item.IsVisible()) continue;
    RECT rc{}, editor{};
    GetItemRect(i, &rc, false);
    item.EditorRect(&editor, rc, LayoutIsRtl());
    item.CreateInplaceEdit(this, editor);
  }
}

bool CExtPopupMenuWnd::ActivateInplaceEdit(int index) {
  if (!CheckedIndex(index) || !::IsWindow(GetSafeHwnd())) return false;
  MENUITEMDATA& item = m_items[index];
  CInPlaceEditWnd* edit = item.InplaceEditWnd();
  if (edit == nullptr || !item.IsEditEnabled() || !::IsWindow(edit->GetSafeHwnd())) return false;
  // A hidden edit is placed afresh from the item's present rectangle, which may have changed since
  // creation; one already showing just gets the focus.
  if (!edit->IsWindowVisible()) {
    RECT rc{}, editor{};
    GetItemRect(index, &rc, false);
    item.EditorRect(&editor, rc, LayoutIsRtl());
    edit->SetWindowPos(nullptr, editor.left, editor.top, editor.right - editor.left, editor.bottom - editor.top,
                       SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER);
  }
  edit->SetFocus();
  return true;
}

// ---- The edit window ----

CExtPopupMenuWnd::CInPlaceEditWnd::CInPlaceEditWnd(CString* buffer, EditValidateCallback validate,
                                                   EditCommitCallback commit, EditFilterCallback filter, int cookie)
    : m_validate(std::move(validate)), m_commit(std::move(commit)), m_filter(std::move(filter)), m_cookie(cookie),
      m_pBuffer(buffer) {}

CExtPopupMenuWnd::CInPlaceEditWnd::~CInPlaceEditWnd() = default;

// The object must come from new, and no member may be touched once its window is destroyed. That
// is why the methods below copy m_hWnd and test it with IsWindow after each call that may end the
// window.
void CExtPopupMenuWnd::CInPlaceEditWnd::PostNcDestroy() { delete this; }

// FromHandle may return a temporary object, so use the result at once and do not store it.
CWnd* CExtPopupMenuWnd::CInPlaceEditWnd::OwnerMenuWindow() const {
  HWND parent = GetSafeHwnd() != nullptr ? ::GetParent(m_hWnd) : nullptr;
  return parent != nullptr ? CWnd::FromHandle(parent) : nullptr;
}

bool CExtPopupMenuWnd::CInPlaceEditWnd::Create(CExtPopupMenuWnd* menu, RECT rect, UINT id) {
  m_committed = 0;
  m_sCopy = m_pBuffer != nullptr ? *m_pBuffer : CString();
  if (menu == nullptr || !::IsWindow(menu->GetSafeHwnd())) return false;
  // The style lacks WS_VISIBLE, so the edit stays hidden until ActivateInplaceEdit shows it.
  if (!CEdit::Create(WS_CHILD | ES_AUTOHSCROLL, rect, menu, id)) return false;
  CExtPaintManager* pm = extpopup::CurrentManager();
  if (pm != nullptr && pm->m_FontNormal.GetSafeHandle() != nullptr)
    SendMessageW(WM_SETFONT, reinterpret_cast<WPARAM>(pm->m_FontNormal.GetSafeHandle()), TRUE);
  // Setting the text this way does not pass through ValidatedChange, so the starting text is not
  // offered to the callback.
  SetWindowText(m_sCopy);
  SendMessageW(EM_SETSEL, 0, -1);
  SendMessageW(EM_SCROLLCARET, 0, 0);
  if (menu->LayoutIsRtl()) {
    ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    // SWP_FRAMECHANGED makes the window work out its frame again after the style change.
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  }
  return true;
}

// Without a callback every text is accepted. The callback may close the menu, so callers test the
// window again afterwards.
bool CExtPopupMenuWnd::CInPlaceEditWnd::Accepts(const CString& previous, const CString& next) {
  if (!m_validate) return true;
  return m_validate(this, m_cookie, previous.GetString(), next.GetString());
}

// The callback is asked after every message sent here, even one that leaves the text alone, such
// as an arrow key. If "x" typed after "12" is rejected, the text "12x" goes back to "12" with the
// caret at 2.
LRESULT CExtPopupMenuWnd::CInPlaceEditWnd::ValidatedChange(UINT message, WPARAM wParam, LPARAM lParam) {
  CString before;
  GetWindowText(before);
  int start = 0, end = 0;
  GetSel(start, end);
  HWND self = m_hWnd;
  SendMessageW(WM_SETREDRAW, FALSE, 0);
  const LRESULT result = CEdit::WindowProc(message, wParam, lParam);
  if (!::IsWindow(self)) return result;
  CString after;
  GetWindowText(after);
  if (!Accepts(before, after) && ::IsWindow(self)) {
    // Replacing the whole selected text restores the old one but leaves the caret at its end, so
    // the old selection is set last.
    SendMessageW(EM_SETSEL, 0, -1);
    SendMessageW(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(before.GetString()));
    SendMessageW(EM_SCROLLCARET, 0, 0);
    SendMessageW(EM_SETSEL, static_cast<WPARAM>(start), end);
    SendMessageW(EM_SCROLLCARET, 0, 0);
  }
  if (!::IsWindow(self)) return result;
  SendMessageW(WM_SETREDRAW, TRUE, 0);
  Invalidate();
  UpdateWindow();
  return result;
}

// Enter: the committed bit is set only for an accepted text, so that a rejected Enter still
// reverts when the focus goes.
void CExtPopupMenuWnd::CInPlaceEditWnd::CommitOnEnter() {
  CString text;
  GetWindowText(text);
  HWND self = m_hWnd;
  // The final text is passed as both previous and next, as nothing is changing at this point.
  if (!Accepts(text, text)) return;
  if (!::IsWindow(self)) return;
  // Set before the callback runs, so a focus loss during it does not bring the old text back.
  m_committed = 1;
  // With a commit callback the buffer is not written here; storing the text is left to the
  // callback.
  if (m_commit) m_commit(this, m_cookie, text.GetString());
  else if (m_pBuffer != nullptr) *m_pBuffer = text;
  if (!::IsWindow(self)) return;
  // Posted rather than sent, so the menu closes only after this key message is finished.
  if (CWnd* menu = OwnerMenuWindow()) menu->PostMessage(WM_CANCELMODE);
}

void CExtPopupMenuWnd::CInPlaceEditWnd::DeleteSelection() {
  if (!m_validate) return;
  CString before;
  GetWindowText(before);
  int start = 0, end = 0;
  GetSel(start, end);
  HWND self = m_hWnd;
  SendMessageW(WM_SETREDRAW, FALSE, 0);
  // An empty selection takes the next character: in "abc" with the caret at 1, the range 1 to 2 is
  // replaced and "ac" remains. At the end of the text nothing is removed.
  if (start == end) {
    if (start < before.GetLength()) {
      SendMessageW(EM_SETSEL, static_cast<WPARAM>(start), start + 1);
      SendMessageW(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L""));
      SendMessageW(EM_SETSEL, static_cast<WPARAM>(start), start);
    }
  } else {
    SendMessageW(EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L""));
  }
  CString after;
  GetWindowText(after);
  if (!Accepts(before, after) && ::IsWindow(self)) {
    SetWindowText(before);
    SendMessageW(EM_SETSEL, static_cast<WPARAM>(start), end);
  }
  if (!::IsWindow(self)) return;
  SendMessageW(WM_SETREDRAW, TRUE, 0);
  Invalidate();
}

LRESULT CExtPopupMenuWnd::CInPlaceEditWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The filter sees each message first, the two registered ones included; when it returns true,
  // its result stands and nothing below runs.
  if (m_filter) {
    LRESULT result = 0;
    if (m_filter(&result, message, wParam, lParam, this, m_cookie)) return result;
  }
  // Registered numbers are known only at run time, so they cannot be case labels.
  if (message == g_nMsgDeleteSelection) {
    DeleteSelection();
    return 0;
  }
  if (message == g_nMsgSelectAll) {
    SendMessageW(EM_SETSEL, 0, -1);
    SendMessageW(EM_SCROLLCARET, 0, 0);
    return 0;
  }
  switch (message) {
    case WM_NCCALCSIZE: {
      // lParam points to a RECT or to NCCALCSIZE_PARAMS, which begins with one, so the cast fits
      // both. An 80 x 18 window gets a 79 x 15 client area.
      auto* rc = reinterpret_cast<RECT*>(lParam);
      rc->left += 1;
      rc->top += 1;
      rc->bottom -= 2;
      return 0;
    }
    case WM_NCPAINT: {
      RECT window{}, client{};
      GetWindowRect(&window);
      GetClientRect(&client);
      ClientToScreen(&client);
      if (!::EqualRect(&window, &client)) {
        CWindowDC dc(this);
        CExtPaintManager* pm = extpopup::CurrentManager();
        const COLORREF colour = pm != nullptr ? pm->LookupColor(COLOR_WINDOW, nullptr, 0) : ::GetSysColor(COLOR_WINDOW);
        ::OffsetRect(&client, -window.left, -window.top);
        ::OffsetRect(&window, -window.left, -window.top);
        // Both rectangles are now relative to the window's corner, as CWindowDC expects; leaving
        // out the client area means only the margin is filled.
        dc.ExcludeClipRect(&client);
        dc.FillSolidRect(&window, colour);
      }
      return 0;
    }
    case WM_GETDLGCODE:
      // Claims Tab, Enter, Escape and the arrows for the edit, which dialog navigation would
      // otherwise take.
      return DLGC_WANTCHARS | DLGC_WANTALLKEYS | DLGC_WANTTAB;
    case WM_KEYDOWN:
      switch (wParam) {
        case VK_RETURN:
          CommitOnEnter();
          return 0;
        case VK_SHIFT: case VK_CONTROL: case VK_MENU:
          // A modifier key alone changes no text, so validation is not asked.
          return CEdit::WindowProc(message, wParam, lParam);
        case VK_ESCAPE: {
          HWND self = m_hWnd;
          auto* menu = DYNAMIC_DOWNCAST(CExtPopupMenuWnd, OwnerMenuWindow());
          if (menu == nullptr) return 0;
          // Moving the focus hides the edit and puts the buffer's text back through WM_KILLFOCUS.
          // The current index is read before the deselection, then selected again so the menu
          // stays on the same item.
          menu->SetFocus();
          const int current = menu->CurrentItemIndex();
          menu->DeselectCurrentItem(false, true, false);
          if (::IsWindow(self) && current >= 0) menu->SelectItem(current, false, true, true, false);
          return 0;
        }
        default:
          // A negative value means that Alt is held down; the key then closes the menu instead of
          // editing.
          if (::GetKeyState(VK_MENU) < 0) {
            if (CWnd* menu = OwnerMenuWindow()) menu->PostMessage(WM_CANCELMODE);
            return 0;
          }
          return ValidatedChange(message, wParam, lParam);
      }
    case WM_CHAR:
      // Enter was handled at WM_KEYDOWN; its character must not reach the edit or the validation.
      if (wParam == VK_RETURN) return 0;
      return ValidatedChange(message, wParam, lParam);
    case WM_CONTEXTMENU: case WM_RBUTTONDOWN: case WM_RBUTTONUP: case WM_RBUTTONDBLCLK:
      // Keeps the edit's standard context menu shut, whose cut and paste would not go through
      // ValidatedChange.
      return 0;
    case WM_KILLFOCUS:
      ShowWindow(SW_HIDE);
      if (!IsCommitted() && m_pBuffer != nullptr) SetWindowText(*m_pBuffer);
      break;
    default:
      break;
  }
  return CEdit::WindowProc(message, wParam, lParam);
}
