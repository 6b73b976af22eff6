// Filling a popup menu from Win32 menus (with the recent-file list in place of its placeholder),
// exporting it back to a Win32 menu, and appending an MDI frame's window list.
#include "framework/recentfiles.h"
#include "toolkit/bars/popup_menu_util.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/foundation/cmd_item.h"
#include "toolkit/foundation/cmd_manager.h"
#include "toolkit/foundation/resource_manager.h"

using MENUITEMDATA = CExtPopupMenuWnd::MENUITEMDATA;

// Turns Win32 menus into popup items and back. A resource menu passes through FillFromMenu, which
// imports its commands into the command manager, and then through BuildItemsFromMenu, which calls
// itself for submenus. That order matters: an item that is not standalone is left out when its
// command cannot be found. Recent files and MDI windows likewise get their command first and their
// entry second, because the insertion looks the command up.
bool CExtPopupMenuWnd::LoadFromMenuResource(HWND owner, UINT menuId, bool takeFirstSubmenu, bool standalone) {
  CMenu menu;
  if (!g_ResourceManagerHolder->LoadMenuById(menu, menuId, nullptr, nullptr)) return false;
  const bool filled = FillFromMenu(owner, &menu, takeFirstSubmenu, true, standalone);
  // The Win32 menu is needed only during the fill, which walks its submenus too, so it is
  // destroyed whether the fill succeeded or not.
  menu.DestroyMenu();
  return filled;
}

bool CExtPopupMenuWnd::FillFromMenu(HWND owner, CMenu* menu, bool takeFirstSubmenu, bool topLevel, bool standalone) {
  // A null owner keeps the receiver set earlier; the import below takes its profile from that
  // window.
  if (owner != nullptr) m_hWndCmdReceiver = owner;
  if (menu == nullptr || !::IsMenu(menu->GetSafeHmenu())) return false;
  // With takeFirstSubmenu the popup at position 0 is used in place of the menu itself; a menu
  // whose first entry is no popup fails here.
  if (takeFirstSubmenu) {
    menu = CMenu::FromHandle(::GetSubMenu(menu->GetSafeHmenu(), 0));
    if (menu == nullptr || !::IsMenu(menu->GetSafeHmenu())) return false;
  }
  // Standalone items carry their own text and state, so they need no imported commands.
  if (!standalone &&
      !g_CommandManagerHolder->ImportMenuHandle(g_CommandManagerHolder->LookupWindowProfileName(m_hWndCmdReceiver), menu->GetSafeHmenu(),
                                      false, true, true))
    return false;
  return BuildItemsFromMenu(menu, topLevel, standalone);
}

// Submenus are discarded before the array is emptied, because an item's destructor leaves its
// submenu alone and the pointers would be lost. The current index is reset since it would point at
// a removed item.
void CExtPopupMenuWnd::RemoveAllItemsRecursive(bool standalone) {
  for (INT_PTR i = 0; i < m_items.GetSize(); ++i) DiscardSubmenu(m_items[i], standalone);
  m_items.RemoveAll();
  m_nCurIndex = -1;
}

// Replaces all items with those of the given menu. The old items go first, so a null menu leaves
// an empty one and still counts as success. A failure while adding recent files leaves the items
// built so far in place.
bool CExtPopupMenuWnd::BuildItemsFromMenu(CMenu* menu, bool topLevel, bool standalone) {
  RemoveAllItemsRecursive(standalone);
  if (menu == nullptr) return true;
  HMENU hMenu = menu->GetSafeHmenu();
  m_stateFlags = static_cast<BYTE>(topLevel ? (m_stateFlags | kMenuTopLevel) : (m_stateFlags & ~kMenuTopLevel));
  if (topLevel) m_pWndParentMenu = nullptr;

  int recentPosition = -1;
  const int count = ::GetMenuItemCount(hMenu);
  for (int position = 0; position < count; ++position) {
    const UINT id = ::GetMenuItemID(hMenu, position);
    if (id >= kRecentFileFirst && id <= kRecentFileLast) {
      // Only the first recent-file id marks the place; further ids of that range are dropped.
      // Later items land behind this position, so it stays valid until the files are inserted
      // after the loop.
      if (recentPosition < 0) recentPosition = ItemCount();
      continue;
    }
    MENUITEMDATA item(this);
    // Must be set before FromMenuItem, which uses the target when it creates a submenu object.
    item.m_hWndTarget = m_hWndCmdReceiver;
    // An entry that cannot be read, has no usable id or no command stays out of the menu.
    if (!item.FromMenuItem(m_hWndCmdReceiver, hMenu, position, standalone)) {
      // The item may already hold a submenu object, which its destructor would not free.
      item.ReleaseSubmenu();
      continue;
    }
    // Left-out entries can bring two separators together, and only the first is kept. For Open,
    // separator, recent placeholder, separator, Exit, the second separator is dropped here and the
    // files later bring their own.
    if (item.IsSeparator() && ItemCount() > 0 && m_items[ItemCount() - 1].IsSeparator()) continue;
    if (item.IsSubmenu()) {
      CExtPopupMenuWnd* submenu = item.m_pSubmenu;
      submenu->m_hWndCmdReceiver = m_hWndCmdReceiver;
      // FromMenuItem made an empty submenu object; its items are filled in here from the matching
      // Win32 popup.
      submenu->BuildItemsFromMenu(CMenu::FromHandle(::GetSubMenu(hMenu, position)), false, standalone);
      submenu->m_pWndParentMenu = this;
    }
    InsertItemRecord(-1, &item);
  }
  if (recentPosition >= 0 && !standalone && !InsertRecentFiles(recentPosition)) return false;
  UpdateItemsLayout();
  return true;
}

// Inserts the recent files from the given position on and closes them with a separator. With Open
// and a separator ahead, the position is 2: three files take 2, 3 and 4, the separator 5, and Exit
// moves to 6. No application or no list counts as success with nothing inserted.
bool CExtPopupMenuWnd::InsertRecentFiles(int position) {
  CWinApp* app = AfxGetApp();
  CRecentFileList* list = app != nullptr ? app->m_pRecentFileList : nullptr;
  if (list == nullptr) return true;
  wchar_t currentDir[MAX_PATH + 1] = {};
  ::GetCurrentDirectoryW(MAX_PATH, currentDir);
  const int currentDirLength = static_cast<int>(wcslen(currentDir));
  int inserted = 0;
  for (int i = 1; i <= list->GetSize(); ++i) {
    const CString fullPath = (*list)[i - 1];
    CString displayName;
    list->GetDisplayName(displayName, i - 1, currentDir, currentDirLength, TRUE);
    if (fullPath.IsEmpty() || displayName.IsEmpty()) continue;
    const CString shown = g_bRecentFileFullPath ? fullPath : displayName;
    const CString tipName = g_bRecentFileTipFullPath ? fullPath : displayName;
    // Id and shown number follow the slot in the list, not the count of inserted files, so a
    // skipped slot leaves its number unused while the entries stay adjacent.
    const UINT id = kRecentFileFirst + static_cast<UINT>(i) - 1;
    CExtCmdItem* cmd = extpopup::FindOrMakeWindowCommand(m_hWndCmdReceiver, id);
    if (cmd == nullptr) return false;
    if (i <= 9) {
      cmd->m_strMenuText.Format(L"&%d %s", i, shown.GetString());
    } else {
      // From the tenth file on the last digit is the mnemonic: 10 gives "1&0" and 12 gives "1&2",
      // which shares its key with file 2.
      cmd->m_strMenuText.Format(L"%d&%d %s", i / 10, i % 10, shown.GetString());
    }
    cmd->m_strToolBarText.Format(extpopup::LoadStringOr(30004, L"Recent file %d").GetString(), i);
    cmd->m_strToolTipText.Format(extpopup::LoadStringOr(30005, L"Recent file %d (\"%s\")").GetString(), i,
                                 tipName.GetString());
    cmd->m_strStatusTipText = cmd->m_strToolTipText;
    // Entries skipped above leave no gap: each file follows the one inserted before it.
    if (!InsertEntryWithHicon(id, position + inserted, nullptr, nullptr, m_hWndCmdReceiver)) return false;
    ++inserted;
  }
  if (inserted > 0 && !InsertEntryWithHicon(0, position + inserted, nullptr, nullptr, m_hWndCmdReceiver)) return false;
  return true;
}

// Builds a new Win32 popup that the caller owns and must destroy; null means it could not be
// created. Without deep, each submenu is exported as an empty popup.
HMENU CExtPopupMenuWnd::ExportToMenuHandle(bool deep) {
  HMENU menu = ::CreatePopupMenu();
  if (menu == nullptr) return nullptr;
  OSVERSIONINFOW version{};
  version.dwOSVersionInfoSize = sizeof version;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  ::GetVersionExW(&version);
#pragma GCC diagnostic pop
  const bool oldNt = version.dwPlatformId == VER_PLATFORM_WIN32_NT && version.dwMajorVersion <= 4;
  for (int i = 0; i < ItemCount(); ++i) {
    const MENUITEMDATA& item = m_items[i];
    if (item.IsSeparator()) {
      ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    CString text = item.Text();
    if (!item.AcceleratorText().IsEmpty() && (m_dwTrackFlags & kTrackNoAccelText) == 0)
      text += L"\t" + item.AcceleratorText();
    if (item.IsSubmenu()) {
      HMENU sub = deep && item.m_pSubmenu != nullptr ? item.m_pSubmenu->ExportToMenuHandle(true) : ::CreatePopupMenu();
      ::AppendMenuW(menu, MF_STRING | MF_POPUP, reinterpret_cast<UINT_PTR>(sub), text);
      if (oldNt) ::DestroyMenu(sub);
    } else {
      ::AppendMenuW(menu, MF_STRING, item.m_nCmdId, text);
    }
  }
  return menu;
}

// Appends one entry for each visible MDI child, up to nine, then a separator and a "More Windows"
// entry if there is a tenth. The frame is found by walking up the parent frames from the start
// window. A failure midway leaves the entries already added.
bool CExtPopupMenuWnd::AppendMdiWindowsList(HWND frame) {
  CWnd* start = CWnd::FromHandle(frame != nullptr ? frame : m_hWndCmdReceiver);
  CMDIFrameWnd* mdiFrame = nullptr;
  for (CWnd* window = start; window != nullptr; window = window->GetParentFrame()) {
    mdiFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, window);
    if (mdiFrame != nullptr) break;
  }
  if (mdiFrame == nullptr || mdiFrame->m_hWndMDIClient == nullptr) return false;

  if (ItemCount() > 0 && !m_items[ItemCount() - 1].IsSeparator() && !InsertEntryWithHicon(0, -1, nullptr, nullptr, nullptr))
    return false;

  HWND client = mdiFrame->m_hWndMDIClient;
  HWND active = reinterpret_cast<HWND>(::SendMessageW(client, WM_MDIGETACTIVE, 0, 0));
  // An active child that is only pseudo-inactive and hidden is not treated as active, so no entry
  // gets the mark.
  if (auto* child = DYNAMIC_DOWNCAST(CMDIChildWnd, CWnd::FromHandlePermanent(active));
      child != nullptr && child->m_bPseudoInactive && !::IsWindowVisible(active))
    active = nullptr;

  // The window list's commands live in the profile of the window their items target: the frame
  // given, else the owner (an entry made elsewhere would not be found by the insertion).
  HWND profileWindow = frame != nullptr ? frame : m_hWndCmdReceiver;
  int number = 0;
  for (UINT id = kMdiChildFirst;; ++id) {
    // Children are looked up by consecutive ids, and the first id without a window ends the list.
    HWND child = ::GetDlgItem(client, static_cast<int>(id));
    if (child == nullptr) break;
    if (!::IsWindowVisible(child)) continue;
    // Only visible children are numbered: if the first id belongs to a hidden window, the second
    // id is shown as "&1".
    ++number;
    if (number <= 9) {
      CExtCmdItem* cmd = extpopup::FindOrMakeWindowCommand(profileWindow, id);
      if (cmd == nullptr) return false;
      wchar_t title[1024] = {};
      ::GetWindowTextW(child, title, 1023);
      cmd->m_strMenuText.Format(L"&%d %s", number, title);
      cmd->m_strToolBarText = cmd->m_strMenuText;
      cmd->m_strToolTipText.Format(extpopup::LoadStringOr(30006, L"Document \"%s\"").GetString(), title);
      cmd->m_strStatusTipText = cmd->m_strToolTipText;
      cmd->SetRadio(child == active);
      if (!InsertEntryWithHicon(id, -1, nullptr, nullptr, profileWindow)) return false;
      if (child == active) {
        // The entry just appended is the last one, so the mark goes there.
        MENUITEMDATA& entry = m_items[ItemCount() - 1];
        if (g_bMdiActiveCheckMark)
          entry.PutCheckMark(true);
        else
          entry.PutStateBit(MENUITEMDATA::kStateRadio, true);
      }
      continue;
    }
    if (!InsertEntryWithHicon(0, -1, nullptr, nullptr, nullptr)) return false;
    CExtCmdItem* more = extpopup::FindOrMakeWindowCommand(profileWindow, kMoreWindows);
    if (more == nullptr) return false;
    more->m_strMenuText = extpopup::LoadStringOr(30007, L"More Windows");
    more->m_strToolBarText = more->m_strMenuText;
    more->m_strToolTipText = extpopup::LoadStringOr(30008, L"Manage opened document windows");
    more->m_strStatusTipText = more->m_strToolTipText;
    if (!InsertEntryWithHicon(kMoreWindows, -1, nullptr, nullptr, profileWindow)) return false;
    break;
  }
  UpdateItemsLayout();
  return true;
}
