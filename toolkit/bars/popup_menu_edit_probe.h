// Makes a menu item an in-place edit item, as a caller that builds such a menu sets up the item
// record: the buffer, the editor width, the callbacks and their cookie, the edit enabled; then
// the item is measured again and the menu laid out again.
#pragma once

#include "toolkit/bars/popup_menu_item_probe.h"
#include "toolkit/bars/popup_menu_wnd.h"

namespace menueditprobe {

// False for an index out of range or a separator. A null buffer makes an ordinary item again.
inline bool MakeInplaceEdit(CExtPopupMenuWnd& menu, int index, CString* buffer, int width,
                            CExtPopupMenuWnd::EditValidateCallback validate,
                            CExtPopupMenuWnd::EditCommitCallback commit, CExtPopupMenuWnd::EditFilterCallback filter,
                            int cookie) {
  if (index < 0 || index >= menu.ItemCount()) return false;
  CExtPopupMenuWnd::MENUITEMDATA& item = *menu.ItemRecordAt(index);
  if (item.IsSeparator()) return false;
  item.m_pEditText = buffer;
  MenuItemDataProbe::EditWidth(item) = buffer != nullptr ? width : 0;
  MenuItemDataProbe::SetEditCallbacks(item, validate, commit, filter, cookie);
  item.m_editState = CExtPopupMenuWnd::MENUITEMDATA::kEditEnabled;
  item.m_sEditCopy.Empty();
  item.Measure(nullptr);
  // A sub-menu is laid out with its parent.
  CExtPopupMenuWnd* layout = menu.IsTopLevel() ? &menu : menu.ParentMenu();
  if (layout != nullptr) layout->UpdateItemsLayout();
  return true;
}

}  // namespace menueditprobe
