// Sets and reads a menu item's own margins and in-place edit set-up for checks: only the item
// itself keeps them.
#pragma once

#include "toolkit/bars/popup_menu_wnd.h"

struct MenuItemDataProbe {
  using Item = CExtPopupMenuWnd::MENUITEMDATA;

  static int& MarginLeft(Item& item) { return item.m_nMarginLeft; }
  static int& MarginBottom(Item& item) { return item.m_nMarginBottom; }
  static int& EditWidth(Item& item) { return item.m_nEditWidth; }
  static void SetEditCallbacks(Item& item, CExtPopupMenuWnd::EditValidateCallback validate,
                               CExtPopupMenuWnd::EditCommitCallback commit,
                               CExtPopupMenuWnd::EditFilterCallback filter, int cookie) {
    item.m_editValidate = validate;
    item.m_editCommit = commit;
    item.m_editFilter = filter;
    item.m_nEditData = cookie;
  }
};
