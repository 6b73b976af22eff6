// The edit commands (undo, cut, copy, paste, clear, select all): their execution and update on
// the command-routing path, and the toolkit context menu that offers them.
#include "toolkit/bars/popup_menu_util.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/controls/edit.h"
#include "toolkit/foundation/cmd_manager.h"
#include "toolkit/foundation/resource_manager.h"

namespace {

// Carries out the six edit commands by sending the edit its standard messages, and offers them in
// a toolkit menu. OnCmdMsg answers both halves of command routing: running a command goes to
// ExecuteEditCommand, and the enabled state comes from IsEditCommandEnabled. OnContextMenu builds
// the menu from kMenuRows through FillContextMenu, with command items kept in the window's command
// profile. Without a profile, or with command handling switched off, the system's own context menu
// appears instead.
struct MenuRow {
  UINT id;  // 0: a separator
  const wchar_t* defaultText;
};

constexpr MenuRow kMenuRows[] = {
    {CExtEditBase::ID_EDIT_UNDO_CMD, L"&Undo"},   {0, nullptr},
    {CExtEditBase::ID_EDIT_CUT_CMD, L"Cu&t"},     {CExtEditBase::ID_EDIT_COPY_CMD, L"&Copy"},
    {CExtEditBase::ID_EDIT_PASTE_CMD, L"&Paste"}, {CExtEditBase::ID_EDIT_CLEAR_CMD, L"Cl&ear"},
    {0, nullptr},                                 {CExtEditBase::ID_EDIT_SELECT_ALL_CMD, L"Select &All"},
};

// The menu text a string resource gives: tabs as blanks, no carriage returns, the part after
// the last line feed; empty when the resource is missing or blank.
CString MenuTextFromResource(UINT id) {
  CString text;
  if (!g_ResourceManagerHolder->LoadStringById(text, id, nullptr, nullptr)) return CString();
  text.Replace(L'\t', L' ');
  text.Remove(L'\r');
  // Trimming before the search drops a trailing line feed, so "Copy\n" still gives "Copy" and not
  // an empty text. "Undo the last action\nUndo" gives "Undo".
  text.Trim();
  if (text.IsEmpty()) return text;
  const int lineFeed = text.ReverseFind(L'\n');
  if (lineFeed < 0) return text;
  CString last = text.Mid(lineFeed + 1);
  last.Trim();
  return last;
}

bool ClipboardHasText() {
  if (::IsClipboardFormatAvailable(CF_TEXT)) return true;
  return g_PaintManagerHolder.HasOs(extpaint::OsNTAbove3) && ::IsClipboardFormatAvailable(CF_UNICODETEXT);
}

}  // namespace

bool CExtEditBase::IsEditCommand(UINT id) {
  switch (id) {
    case ID_EDIT_UNDO_CMD:
    case ID_EDIT_CUT_CMD:
    case ID_EDIT_COPY_CMD:
    case ID_EDIT_PASTE_CMD:
    case ID_EDIT_CLEAR_CMD:
    case ID_EDIT_SELECT_ALL_CMD: return true;
    default: return false;
  }
}

// The state is read from the control at each call and nothing is cached. Copy is the one command
// that needs a selection yet ignores read-only; cut, clear, paste and undo also need a writable
// edit.
bool CExtEditBase::IsEditCommandEnabled(UINT id) {
  if (m_hWnd == nullptr) return false;
  const DWORD sel = static_cast<DWORD>(SendMessage(EM_GETSEL));
  const int start = LOWORD(sel), end = HIWORD(sel);
  const bool selection = start != end;
  const bool writable = !IsReadOnly();
  switch (id) {
    case ID_EDIT_UNDO_CMD: return SendMessage(EM_CANUNDO) != 0 && writable;
    case ID_EDIT_CUT_CMD:
    case ID_EDIT_CLEAR_CMD: return selection && writable;
    case ID_EDIT_COPY_CMD: return selection;
    case ID_EDIT_PASTE_CMD: return ClipboardHasText() && writable;
    case ID_EDIT_SELECT_ALL_CMD: {
      const int length = ::GetWindowTextLengthW(m_hWnd);
      // Select all is off when it would change nothing: with 5 characters, a selection of 0 to 5
      // disables it and 2 to 5 leaves it enabled.
      return length > 0 && (start != 0 || end != length);
    }
    default: return false;
  }
}

bool CExtEditBase::ExecuteEditCommand(UINT id) {
  if (m_hWnd == nullptr) return false;
  switch (id) {
    case ID_EDIT_UNDO_CMD: SendMessage(EM_UNDO); return true;
    case ID_EDIT_CUT_CMD: SendMessage(WM_CUT); return true;
    case ID_EDIT_COPY_CMD: SendMessage(WM_COPY); return true;
    case ID_EDIT_PASTE_CMD: SendMessage(WM_PASTE); return true;
    case ID_EDIT_CLEAR_CMD: SendMessage(WM_CLEAR); return true;
    case ID_EDIT_SELECT_ALL_CMD:
      SendMessage(EM_SETSEL, 0, -1);
      SendMessage(EM_SCROLLCARET);
      return true;
    default: return false;
  }
}

BOOL CExtEditBase::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // Returning TRUE ends the routing here, even for a command that is disabled at the moment. Other
  // ids, and all ids while handling is off, go on to the base class.
  if (m_bHandleCommands && IsEditCommand(nID)) {
    if (nCode == CN_COMMAND) {
      // With handler info the router only asks whether a handler exists: nothing is run.
      if (pHandlerInfo == nullptr) ExecuteEditCommand(nID);
      return TRUE;
    }
    if (nCode == static_cast<int>(CN_UPDATE_COMMAND_UI)) {
      if (auto* ui = static_cast<CCmdUI*>(pExtra)) ui->Enable(IsEditCommandEnabled(nID) ? TRUE : FALSE);
      return TRUE;
    }
  }
  return CEdit::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

bool CExtEditBase::FillContextMenu(CExtPopupMenuWnd& menu) {
  LPCTSTR profile = g_CommandManagerHolder->LookupWindowProfileName(m_hWnd);
  if (profile == nullptr) return false;
  for (const MenuRow& row : kMenuRows) {
    if (row.id == 0) {
      menu.InsertEntryWithHicon(0, -1, nullptr, nullptr, nullptr);
      continue;
    }
    CExtCmdItem* item = g_CommandManagerHolder->FindCommand(profile, row.id);
    if (item == nullptr) item = g_CommandManagerHolder->NewCommand(profile, row.id);
    if (item == nullptr) continue;
    // The text is stored in the profile's item, so a text already there wins and later menus reuse
    // what was found. The resource comes next and the built-in default last.
    if (item->m_strMenuText.IsEmpty()) item->m_strMenuText = MenuTextFromResource(row.id);
    if (item->m_strMenuText.IsEmpty()) item->m_strMenuText = row.defaultText;
    item->SetBasic(true);
    menu.InsertEntryWithHicon(row.id, -1, nullptr, nullptr, nullptr);
  }
  return true;
}

POINT CExtEditBase::ContextMenuPoint(POINT screen) const {
  RECT client{};
  ::GetClientRect(m_hWnd, &client);
  ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<POINT*>(&client), 2);
  // PtInRect leaves out the right and bottom edges. For a client area of 100 to 300 by 200 to 220
  // on the screen, the keyboard's (-1, -1) falls outside and gives (200, 210).
  if (::PtInRect(&client, screen)) return screen;
  return POINT{(client.left + client.right) / 2, (client.top + client.bottom) / 2};
}

void CExtEditBase::OnContextMenu(CWnd* /*pWnd*/, CPoint point) {
  if (!m_bHandleCommands || g_CommandManagerHolder->LookupWindowProfileName(m_hWnd) == nullptr) {
    Default();
    return;
  }
  HWND parent = ::GetParent(m_hWnd);
  auto* menu = static_cast<CExtPopupMenuWnd*>(
      CExtPopupMenuWnd::RequestMenuObject(parent, RUNTIME_CLASS(CExtPopupMenuWnd), reinterpret_cast<LPARAM>(this), 0));
  if (menu == nullptr) {
    Default();
    return;
  }
  // Until this call succeeds the menu belongs to this function, which must delete it on failure.
  // After success it is not deleted here.
  if (!menu->PrepareTopLevel(m_hWnd)) {
    delete menu;
    Default();
    return;
  }
  FillContextMenu(*menu);
  const POINT at = ContextMenuPoint(point);
  // The handle is kept in a local because the window may be gone once TrackAt returns, and a
  // control that deletes itself with its window takes m_hWnd along. No member may be touched
  // before the IsWindow test below.
  HWND self = m_hWnd;
  ::SetFocus(self);
  const bool tracked = menu->TrackAt(kContextMenuTrackFlags, at.x, at.y, nullptr, extpopup::CookieOf(self), nullptr,
                                     nullptr, true);
  if (!::IsWindow(self)) return;
  if (tracked) ::RedrawWindow(self, nullptr, nullptr, kRedrawFlags);
  else Default();
}
