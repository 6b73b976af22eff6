// Command-UI updating of popup-menu items and the enabling of system-command items from the
// state of their target window.
#include "toolkit/bars/popup_menu_util.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/foundation/cmd_item.h"

using MENUITEMDATA = CExtPopupMenuWnd::MENUITEMDATA;
using CExtPopupMenuCmdUI = CExtPopupMenuWnd::CExtPopupMenuCmdUI;

namespace {

// Both ends are included; SC_SIZE (0xF000) and SC_CONTEXTHELP (0xF180) lie inside.
bool IsSystemCommandRange(UINT id) { return id >= 0xF000 && id <= 0xF1EF; }

}  // namespace

// Points the updater at one item and refreshes its accelerator text from the command record. The
// item and id are set before the early return, so Enable, SetCheck and the others act on the right
// record even when no text is refreshed.
void CExtPopupMenuCmdUI::SetIndex(int index) {
  m_nIndex = static_cast<UINT>(index);
  m_pItem = m_pMenu->ItemRecordAt(index);
  m_nID = m_pItem->m_nCmdId;
  if (m_pItem->IsSeparator() || m_pItem->IsSubmenu() || IsSystemCommandRange(m_nID)) return;
  const CExtCmdItem* cmd = extpopup::FindWindowCommand(m_hWndOwner, m_nID);
  if (cmd == nullptr) return;
  m_pItem->m_sAccelText = cmd->m_strAcceleratorText;
  m_pItem->UpdateMnemonic();
  // The icon-area width is read before Measure and handed back after it, so measuring with the new
  // accelerator text does not cost the item that width.
  const int iconArea = m_pItem->m_nIconAreaWidth;
  m_pItem->Measure(nullptr);
  m_pItem->GrowIconArea(iconArea);
}

void CExtPopupMenuCmdUI::Enable(BOOL bOn) {
  // Set before the early exits, so the update counts as answered even where the item's state stays
  // as it is.
  m_bEnableChanged = TRUE;
  if (m_pItem == nullptr || m_pItem->IsSeparator()) return;
  // A sub-menu item takes a state only when it has a command item of its own.
  if (m_pItem->IsSubmenu() && m_pItem->CommandItem() == nullptr) return;
  const bool always = (m_pItem->m_nStateFlags & MENUITEMDATA::kStateAlwaysEnabled) != 0;
  m_pItem->PutStateBit(MENUITEMDATA::kStateEnabled, bOn || always);
}

// 0 clears both bits, 1 sets only the checked bit, 2 sets checked and indeterminate together.
void CExtPopupMenuCmdUI::SetCheck(int nCheck) {
  if (m_pItem == nullptr || m_pItem->IsSubmenu()) return;
  m_pItem->PutStateBit(MENUITEMDATA::kStateChecked, nCheck != 0);
  m_pItem->PutStateBit(MENUITEMDATA::kStateIndeterminate, nCheck > 1);
}

// Puts the radio bit alone; the checked bit keeps what SetCheck gave it.
void CExtPopupMenuCmdUI::SetRadio(BOOL bOn) {
  if (m_pItem == nullptr || m_pItem->IsSubmenu()) return;
  m_pItem->PutStateBit(MENUITEMDATA::kStateRadio, bOn != FALSE);
}

void CExtPopupMenuCmdUI::SetText(LPCTSTR lpszText) {
  if (m_pItem == nullptr || lpszText == nullptr || m_pItem->IsSubmenu()) return;
  m_pItem->m_sText = lpszText;
  m_pItem->Measure(nullptr);
}

void CExtPopupMenuWnd::UpdateEntriesCmdUI() {
  if (IsHelpMode()) return;
  // The flag counts at the top level only, where returning also ends the walk into the sub-menus.
  if (IsTopLevel() && (m_dwTrackFlags & kTrackNoCmdUI) != 0) return;
  CExtPopupMenuCmdUI ui(m_hWndCmdReceiver, this);
  ui.m_nIndexMax = static_cast<UINT>(ItemCount());
  if (ItemCount() == 0) return;
  bool relayout = false;
  for (int i = 0; i < ItemCount(); ++i) {
    // Comes before the skips below, so standalone items get their accelerator text refreshed too.
    ui.SetIndex(i);
    MENUITEMDATA& item = m_items[i];
    if (item.IsStandalone() || item.IsSeparator()) continue;
    if (item.IsSubmenu()) {
      if (item.m_pSubmenu != nullptr) item.m_pSubmenu->UpdateEntriesCmdUI();
      continue;
    }
    if (item.m_customClick) {
      relayout = true;
      continue;
    }
    if (IsReservedCommandId(item.m_nCmdId)) continue;
    CWnd* target = CWnd::FromHandle(item.m_hWndTarget != nullptr ? item.m_hWndTarget : m_hWndCmdReceiver);
    // TRUE makes DoUpdate disable an item whose command has no handler.
    if (target != nullptr) ui.DoUpdate(target, TRUE);
  }
  // One layout after the loop serves however many custom-click items were met.
  if (relayout) UpdateItemsLayout();
}

// ---- System commands ----

bool CExtPopupMenuWnd::SystemCommandEnabled(HWND window, UINT id, bool* enabled) {
  // GetWindowPlacement needs the length filled in beforehand.
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  ::GetWindowPlacement(window, &placement);
  const DWORD style = static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_STYLE));
  const DWORD exStyle = static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_EXSTYLE));
  const bool minimised = placement.showCmd == SW_SHOWMINIMIZED || ::IsIconic(window);
  const bool maximised = placement.showCmd == SW_SHOWMAXIMIZED || ::IsZoomed(window);
  switch (id) {
    case SC_SIZE:
    case SC_MOVE:
      *enabled = !minimised && !maximised;
      return true;
    case SC_MINIMIZE:
      *enabled = (style & WS_MINIMIZEBOX) != 0 && !minimised;
      return true;
    case SC_MAXIMIZE:
      *enabled = (style & WS_MAXIMIZEBOX) != 0 && !maximised;
      return true;
    case SC_CLOSE: {
      // GetMenuState gives -1 when the menu has no such entry, which counts as enabled. That value
      // has all bits set, so it must be tested before the grayed and disabled bits.
      const UINT state = ::GetMenuState(::GetSystemMenu(window, FALSE), SC_CLOSE, MF_BYCOMMAND);
      *enabled = state == static_cast<UINT>(-1) || (state & (MF_GRAYED | MF_DISABLED)) == 0;
      return true;
    }
    case SC_RESTORE:
      *enabled = (style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX)) != 0 && (minimised || maximised);
      return true;
    case SC_CONTEXTHELP:
      *enabled = (exStyle & WS_EX_CONTEXTHELP) != 0;
      return true;
    default:
      // Leaves *enabled unwritten; UpdateSystemCommandItems then skips the item and its state
      // stays.
      return false;
  }
}

void CExtPopupMenuWnd::UpdateSystemCommandItems() {
  if (IsDisplayOnly()) return;
  for (int i = 0; i < ItemCount(); ++i) {
    MENUITEMDATA& item = m_items[i];
    if (!IsSystemCommandRange(item.m_nCmdId)) continue;
    HWND window = item.m_hWndTarget != nullptr ? item.m_hWndTarget : m_hWndCmdReceiver;
    bool enabled = false;
    if (!::IsWindow(window) || !SystemCommandEnabled(window, item.m_nCmdId, &enabled)) continue;
    // The command record is looked up under the menu's receiver, even when the item names another
    // target window for the state.
    CExtCmdItem* cmd = extpopup::FindOrMakeWindowCommand(m_hWndCmdReceiver, item.m_nCmdId);
    if (cmd == nullptr) continue;
    cmd->Enable(enabled);
    item.PutStateBit(MENUITEMDATA::kStateEnabled, enabled);
    // FALSE returns the window's current system menu; TRUE would reset it to the default one.
    HMENU systemMenu = ::GetSystemMenu(window, FALSE);
    if (systemMenu == nullptr) continue;
    wchar_t buffer[1024] = {};
    MENUITEMINFOW info = {};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STATE | MIIM_STRING;
    info.dwTypeData = buffer;
    info.cch = 1023;
    if (!::GetMenuItemInfoW(systemMenu, item.m_nCmdId, FALSE, &info)) continue;
    CString text(buffer);
    text.Remove(L'\n');
    text.Remove(L'\r');
    text.Trim();
    if (!text.IsEmpty()) {
      // The last tab parts text from accelerator: "Close\tAlt+F4" gives "Close" and "Alt+F4".
      // Without a tab the accelerator is emptied, so no older one lingers.
      const int tab = text.ReverseFind(L'\t');
      if (tab >= 0) {
        cmd->m_strAcceleratorText = text.Mid(tab + 1);
        cmd->m_strAcceleratorText.Trim();
        cmd->m_strMenuText = text.Left(tab);
        cmd->m_strMenuText.Trim();
      } else {
        cmd->m_strMenuText = text;
        cmd->m_strAcceleratorText.Empty();
      }
      // An MDI child closes with Ctrl+F4, whatever its system menu says; this must follow the
      // split above, which would overwrite it.
      if (item.m_nCmdId == SC_CLOSE && DYNAMIC_DOWNCAST(CMDIChildWnd, CWnd::FromHandlePermanent(window)) != nullptr)
        cmd->m_strAcceleratorText = L"Ctrl+F4";
      item.SetTextAndAccel(cmd->m_strMenuText);
      item.m_sAccelText = cmd->m_strAcceleratorText;
      item.UpdateMnemonic();
    }
    // Only marks a default item; a missing flag does not take the mark away.
    if (info.fState & MFS_DEFAULT) SetItemDefault(i, true);
  }
}
