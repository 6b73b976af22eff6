// Filling a command profile from menus and tool bars: menu texts and shortcuts, icons cut from
// tool-bar bitmaps, prompts and tooltips from the string resources.
#include "toolkit/foundation/cmd_import.h"

#include <commctrl.h>

#include "framework/toolbar_resource.h"
#include "toolkit/foundation/cmd_icon.h"
#include "toolkit/foundation/cmd_profile.h"
#include "toolkit/foundation/resource_manager.h"

namespace {

// Rejects 0 and ids with the top bit set: 0xFFFFFFFF reads as -1 when taken as an INT, while
// 0x7FFFFFFF passes.
bool IsUsableId(UINT id) { return id != 0 && static_cast<INT>(id) >= 0; }

// A menu item's text: line breaks dropped, split at its last tab into the menu text and the
// shortcut text.
void SplitMenuText(CString text, CExtCmdItem& item) {
  text.Remove(L'\n');
  text.Remove(L'\r');
  // Trim also strips tabs at the ends, so a text that merely ends in a tab counts as having no
  // shortcut. An empty text leaves the item untouched.
  text.Trim();
  if (text.IsEmpty()) return;
  // "Open\tCtrl+O" gives "Open" and "Ctrl+O"; with two tabs, "A\tB\tC" gives "A\tB" and "C".
  const int tab = text.ReverseFind(L'\t');
  if (tab < 0) {
    item.m_strMenuText = text;
    return;
  }
  item.m_strAcceleratorText = text.Mid(tab + 1);
  item.m_strAcceleratorText.Trim();
  item.m_strMenuText = text.Left(tab);
  item.m_strMenuText.Trim();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Tool-bar record

ToolbarResourceData::ToolbarResourceData(HINSTANCE toolbarModule, UINT toolbarId, HINSTANCE bitmapModule,
                                         HRSRC bitmapResource, COLORREF transparent)
    : m_transparent(transparent) {
  // The strip is loaded before the button ids, so when it fails the record keeps neither a picture
  // nor ids.
  if (!m_strip.LoadFromResourceHandle(bitmapModule, bitmapResource, true, false) || !m_strip.PromoteTo32Bpp(false)) {
    m_strip.Empty();
    return;
  }
  HRSRC info = ::FindResourceW(toolbarModule, MAKEINTRESOURCEW(toolbarId), RT_TOOLBAR);
  HGLOBAL handle = info != nullptr ? ::LoadResource(toolbarModule, info) : nullptr;
  const auto* words = handle != nullptr ? static_cast<const WORD*>(::LockResource(handle)) : nullptr;
  CToolBarResource resource;
  if (words == nullptr || !resource.Parse(words, ::SizeofResource(toolbarModule, info))) return;
  m_version = words[0];
  m_cxImage = resource.m_cxButton;
  m_cyImage = resource.m_cyButton;
  m_ids = resource.m_ids;
  // A 0 in the resource is a separator and has no cell in the strip. Leaving it out lets a
  // position in m_buttonIds equal an image index: 101, 0, 102 becomes 101, 102, and image 1
  // belongs to 102.
  for (UINT id : m_ids) {
    if (id != 0) m_buttonIds.push_back(id);
  }
}

// The index counts images, not tool-bar positions, so separators are not counted. Returns the
// command id of that image, or 0 on failure; a bad index leaves the icon as it was, while later
// failures leave it emptied.
UINT ToolbarResourceData::ExtractButtonIcon(int index, CExtCmdIcon& icon) const {
  if (IsEmpty() || index < 0 || index >= GetImageCount()) return 0;
  icon.Empty();
  // With 16-pixel buttons, index 2 covers x from 32 up to but not including 48.
  const RECT cell = {index * m_cxImage, 0, index * m_cxImage + m_cxImage, m_cyImage};
  CExtBitmap image;
  if (!image.CopyPart(m_strip, &cell, false) || !image.PromoteTo32Bpp(false)) return 0;
  if (m_transparent != static_cast<COLORREF>(-1)) image.SetAlphaByColorKey(m_transparent, 0, 0, nullptr);
  // Writing straight into the normal bitmap bypasses SetNormalBitmap, so the change hook is called
  // by hand. No stale state images can remain, because the icon was emptied above.
  icon.GetNormalBitmap().Assign(image, false);
  icon.OnIconChanged();
  return icon.IsBlank() ? 0 : m_buttonIds[static_cast<size_t>(index)];
}

// Hands out the full list, separators included as 0, so count can exceed the number of images. The
// caller owns the array and frees it with delete[]; at least one element is allocated even for an
// empty list.
UINT* ToolbarResourceData::CopyButtonIds(INT* count) const {
  if (count != nullptr) *count = static_cast<INT>(m_ids.size());
  UINT* ids = new UINT[m_ids.empty() ? 1 : m_ids.size()];
  for (size_t i = 0; i < m_ids.size(); ++i) ids[i] = m_ids[i];
  return ids;
}

// ---------------------------------------------------------------------------------------------
// Menus

bool CExtCmdProfile::ImportMenuResource(UINT menuId, bool replace, bool loadTips) {
  CMenu menu;
  if (!g_ResourceManagerHolder->LoadMenuById(menu, menuId, nullptr, nullptr)) return false;
  const bool result = ImportMenuHandle(menu.GetSafeHmenu(), replace, true, loadTips);
  // The items hold their own copies of the texts, so the menu can be destroyed once the import
  // returns.
  menu.DestroyMenu();
  return result;
}

// Returns true for any valid menu, even if items were skipped or PutCommand turned them down.
bool CExtCmdProfile::ImportMenuHandle(HMENU menu, bool replace, bool recurse, bool loadTips) {
  if (menu == nullptr || !::IsMenu(menu)) return false;
  const int count = ::GetMenuItemCount(menu);
  for (int position = 0; position < count; ++position) {
    // Buffer and structure are set up afresh for each item, because GetMenuItemInfoW overwrites
    // cch and an earlier text must not show through.
    wchar_t text[1024] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_CHECKMARKS | MIIM_TYPE | MIIM_DATA;
    info.dwTypeData = text;
    info.cch = 1024;
    if (!::GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info)) continue;
    if ((info.fType & MFT_SEPARATOR) != 0) continue;
    // An entry that opens a submenu is not stored as a command itself; only the items below it
    // are.
    if (info.hSubMenu != nullptr) {
      if (recurse) ImportMenuHandle(info.hSubMenu, replace, true, true);
      continue;
    }
    if (!IsUsableId(info.wID)) continue;
    CExtCmdItem item(info.wID);
    text[1023] = L'\0';
    SplitMenuText(CString(text), item);
    if (loadTips) item.LoadTipTexts();
    PutCommand(item, replace);
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Tool bars

bool CExtCmdProfile::ImportToolbarResource(UINT toolbarId, UINT** ids, INT* count, bool replace, bool loadTips,
                                           COLORREF transparent) {
  if (toolbarId == 0) return false;
  CExtResourceManager* manager = g_ResourceManagerHolder.operator->();
  // Tool bar and bitmap share one id but are looked up separately, so they may come from different
  // modules. On any failure up to the IsEmpty check, ids and count are left unwritten.
  HINSTANCE toolbarModule = manager->FindResourceModule(RT_TOOLBAR, MAKEINTRESOURCEW(toolbarId), nullptr, nullptr);
  HRSRC bitmapResource = nullptr;
  HINSTANCE bitmapModule = manager->FindResourceModule(RT_BITMAP, MAKEINTRESOURCEW(toolbarId), nullptr, &bitmapResource);
  if (toolbarModule == nullptr || bitmapModule == nullptr || bitmapResource == nullptr) return false;
  const ToolbarResourceData data(toolbarModule, toolbarId, bitmapModule, bitmapResource, transparent);
  if (data.IsEmpty()) return false;
  for (int i = 0; i < data.GetImageCount(); ++i) {
    CExtCmdIcon* icon = new CExtCmdIcon;
    const UINT id = data.ExtractButtonIcon(i, *icon);
    if (id == 0 || icon->IsBlank()) {
      delete icon;
      continue;
    }
    CExtCmdItem item(id);
    if (loadTips) item.LoadTipTexts();
    // The icon is handed to SetCommandIcon only after the command is in the profile; if PutCommand
    // returns false, it is deleted here.
    if (PutCommand(item, replace))
      SetCommandIcon(id, icon, true);
    else
      delete icon;
  }
  UINT* copy = data.CopyButtonIds(count);
  if (ids != nullptr)
    *ids = copy;
  else
    delete[] copy;  // a caller that wants only the count
  return true;
}

bool CExtCmdProfile::ImportToolbarWindow(CWnd* toolBar, bool replace, bool loadTips) {
  if (toolBar == nullptr || toolBar->GetSafeHwnd() == nullptr) return false;
  HWND hwnd = toolBar->GetSafeHwnd();
  // The image list still belongs to the tool bar, so it is only read and never destroyed here. A
  // bar without one imports nothing.
  auto images = reinterpret_cast<HIMAGELIST>(::SendMessageW(hwnd, TB_GETIMAGELIST, 0, 0));
  if (images == nullptr) return false;
  const int buttons = static_cast<int>(::SendMessageW(hwnd, TB_BUTTONCOUNT, 0, 0));
  for (int position = 0; position < buttons; ++position) {
    TBBUTTON button{};
    if (!::SendMessageW(hwnd, TB_GETBUTTON, static_cast<WPARAM>(position), reinterpret_cast<LPARAM>(&button)))
      continue;
    const UINT id = static_cast<UINT>(button.idCommand);
    if (id == 0) continue;
    wchar_t text[1024] = {};
    int image = button.iBitmap;
    TBBUTTONINFOW info{};
    info.cbSize = sizeof info;
    info.dwMask = TBIF_BYINDEX | TBIF_TEXT | TBIF_IMAGE;
    info.pszText = text;
    info.cchText = 1024;
    // TB_GETBUTTONINFOW returns -1 on failure. Then the image index from TBBUTTON stays in use,
    // and iString is copied only if it is a pointer, not a small number such as an index into the
    // bar's string pool.
    if (::SendMessageW(hwnd, TB_GETBUTTONINFOW, static_cast<WPARAM>(position), reinterpret_cast<LPARAM>(&info)) >= 0) {
      image = info.iImage;
    } else if (button.iString != 0 && !IS_INTRESOURCE(button.iString)) {
      lstrcpynW(text, reinterpret_cast<LPCWSTR>(button.iString), 1024);
    }
    text[1023] = L'\0';
    CExtCmdItem item(id);
    item.m_strToolBarText = text;
    if (loadTips) item.LoadTipTexts();
    if (!PutCommand(item, replace)) continue;
    // PutCommand was given a local item, so the one in the profile is looked up to receive the
    // icon index. An icon it already has is kept, and negative image values, which stand for no
    // image or a callback, are skipped.
    CExtCmdItem* stored = FindCommand(id);
    if (stored == nullptr || stored->m_nIconIndex >= 0 || image < 0) continue;
    // ImageList_GetIcon creates a new icon that the caller must destroy, which is why ImportHICON
    // is told not to keep the handle.
    HICON handle = ::ImageList_GetIcon(images, image, ILD_NORMAL);
    if (handle == nullptr) continue;
    auto* icon = new CExtCmdIcon;
    icon->ImportHICON(handle, false, false);  // takes the handle and destroys it
    stored->m_nIconIndex = static_cast<INT>(m_arrIcons.Add(icon));
  }
  return true;
}
