// Items of a popup menu: inserting, removing and the index-based accessors with their answers
// for indexes out of range.
#include "toolkit/bars/popup_menu_util.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/foundation/cmd_item.h"

using MENUITEMDATA = CExtPopupMenuWnd::MENUITEMDATA;

// ---- Inserting ----

MENUITEMDATA* CExtPopupMenuWnd::InsertItemRecord(int position, const MENUITEMDATA* record) {
  // A negative position or one past the end appends, so nothing is refused here; the inserting
  // methods below turn down a position past the end themselves. The returned pointer leads into
  // the item array and holds only until items are next inserted or removed.
  const int at = position < 0 || position > ItemCount() ? ItemCount() : position;
  MENUITEMDATA fresh(this);
  m_items.InsertAt(at, fresh);
  MENUITEMDATA& stored = m_items[at];
  stored = *record;  // the copy rule: the new element keeps its empty tip and default margins
  // The assignment also copied the record's owner, so the owner is set again to the menu that now
  // holds the item.
  stored.m_pOwner = this;
  return &stored;
}

// A top-level menu lays out its own items, while a sub-menu asks its parent to do the layout. With
// neither the flag nor a parent, nothing is laid out here.
void CExtPopupMenuWnd::RelayoutAfterInsert() {
  if (IsTopLevel()) {
    UpdateItemsLayout();
  } else if (m_pWndParentMenu != nullptr) {
    m_pWndParentMenu->UpdateItemsLayout();
  }
}

// A separator needs no command, the sub-menu id gets a sub-menu object made for it, and another id
// must name a command known for the target window, or nothing is inserted. Text and icon count
// only for a sub-menu, as a command item is filled from its command entry.
bool CExtPopupMenuWnd::InsertEntry(UINT id, int position, LPCTSTR text, const CExtCmdIcon* icon, HWND target) {
  if (position > ItemCount()) return false;
  if (target == nullptr) target = m_hWndCmdReceiver;
  MENUITEMDATA item(this);
  item.m_hWndTarget = target;
  if (id == MENUITEMDATA::kSeparatorId) {
    item.m_nCmdId = MENUITEMDATA::kSeparatorId;
    item.Measure(nullptr);
  } else if (id == MENUITEMDATA::kSubmenuId) {
    if (!item.MakeSubmenu(position < 0 ? ItemCount() : position, text, icon, nullptr)) return false;
    item.m_pSubmenu->m_pWndParentMenu = this;
  } else {
    const CExtCmdItem* cmd = extpopup::FindWindowCommand(target, id);
    if (cmd == nullptr) return false;
    item.FromCommand(cmd, position < 0 ? ItemCount() : position);
  }
  // The raw position is passed on. With 3 items and position -1 the item was given index 3 above,
  // and InsertItemRecord appends it at that same 3.
  InsertItemRecord(position, &item);
  RelayoutAfterInsert();
  return true;
}

// Unlike InsertEntry, this takes a command's text, accelerator and icon from the caller and marks
// the item standalone, so no command entry is looked up for the id.
bool CExtPopupMenuWnd::InsertEntryEx(UINT id, int position, LPCTSTR text, LPCTSTR accelText, const CExtCmdIcon* icon,
                                     int checkKind, HWND target) {
  if (position > ItemCount()) return false;
  if (target == nullptr) target = m_hWndCmdReceiver;
  MENUITEMDATA item(this);
  item.m_hWndTarget = target;
  item.m_kindFlags |= MENUITEMDATA::kKindStandalone;
  const int index = position < 0 ? ItemCount() : position;
  if (id == MENUITEMDATA::kSeparatorId) {
    item.m_nCmdId = MENUITEMDATA::kSeparatorId;
    item.Measure(nullptr);
  } else if (id == MENUITEMDATA::kSubmenuId) {
    if (!item.MakeSubmenu(index, text, icon, nullptr)) return false;
    item.m_pSubmenu->m_pWndParentMenu = this;
  } else {
    item.m_nCmdId = id;
    item.m_nIndex = index;
    item.SetTextAndAccel(text);
    // Set after SetTextAndAccel so that the argument has the last word on the accelerator; null
    // leaves it empty.
    item.m_sAccelText = accelText != nullptr ? accelText : L"";
    if (icon != nullptr && !icon->IsBlank()) item.m_icon = *icon;
    // A new item starts at 0x40 (enabled). Kind 1 adds the check mark and gives 0x50, kind 2 check
    // and indeterminate for 0xD0, kind 3 the radio mark for 0x60; other values add nothing.
    switch (checkKind) {
      case 1:
        item.PutStateBit(MENUITEMDATA::kStateChecked, true);
        break;
      case 2:
        item.PutStateBit(MENUITEMDATA::kStateChecked | MENUITEMDATA::kStateIndeterminate, true);
        break;
      case 3:
        item.PutStateBit(MENUITEMDATA::kStateRadio, true);
        break;
      default:
        break;
    }
    item.Measure(nullptr);
  }
  // The forced bit alone makes IsVisible true, so the entry shows even without the shown bit.
  item.PutDisplayBit(MENUITEMDATA::kDisplayForced, true);
  InsertItemRecord(position, &item);
  RelayoutAfterInsert();
  return true;
}

bool CExtPopupMenuWnd::InsertSubmenuObject(CExtPopupMenuWnd* submenu, int position, LPCTSTR text,
                                           const CExtCmdIcon* icon) {
  // Once inserted, the sub-menu belongs to its item: DiscardSubmenu ends by deleting the object,
  // so it must come from the heap and the caller must not delete it as well.
  if (submenu == nullptr || position > ItemCount()) return false;
  MENUITEMDATA item(this);
  item.m_hWndTarget = m_hWndCmdReceiver;
  if (!item.MakeSubmenu(position < 0 ? ItemCount() : position, text, icon, submenu)) return false;
  // A menu prepared as top level stops being one here. A later insertion into it then makes
  // RelayoutAfterInsert go to this parent instead of laying out the sub-menu itself.
  submenu->m_stateFlags &= static_cast<BYTE>(~kMenuTopLevel);
  submenu->m_pWndParentMenu = this;
  item.PutDisplayBit(MENUITEMDATA::kDisplayForced, true);
  InsertItemRecord(position, &item);
  RelayoutAfterInsert();
  return true;
}

bool CExtPopupMenuWnd::InsertEntryWithHicon(UINT id, int position, LPCTSTR text, HICON icon, HWND target) {
  CExtCmdIcon wrapped;
  if (icon != nullptr) wrapped.ImportHICON(icon, false, false);
  return InsertEntry(id, position, text, &wrapped, target);
}

bool CExtPopupMenuWnd::InsertEntryExWithHicon(UINT id, int position, LPCTSTR text, LPCTSTR accelText, HICON icon,
                                              bool iconFlag, int checkKind, HWND target) {
  // With a null handle the wrapper stays blank, and InsertEntryEx leaves a blank icon out of a
  // command item.
  CExtCmdIcon wrapped;
  if (icon != nullptr) wrapped.ImportHICON(icon, iconFlag, false);
  return InsertEntryEx(id, position, text, accelText, &wrapped, checkKind, target);
}

bool CExtPopupMenuWnd::PrepareTopLevel(HWND owner) {
  // The items go before the parent is checked, so a menu that is refused because it has a parent
  // has lost its items too.
  if (ItemCount() > 0) RemoveItemAt(-1);
  if (m_pWndParentMenu != nullptr) return false;
  m_stateFlags |= kMenuTopLevel;
  m_contentWidth = m_contentHeight = 1;
  m_pWndParentMenu = nullptr;
  m_hWndCmdReceiver = owner;
  return true;
}

// ---- Removing ----

void CExtPopupMenuWnd::DiscardSubmenu(MENUITEMDATA& item, bool standalone) {
  CExtPopupMenuWnd* submenu = item.m_pSubmenu;
  if (submenu == nullptr) return;
  submenu->m_hWndCmdReceiver = m_hWndCmdReceiver;
  const int fadeSteps = submenu->m_nFadeSteps;
  // The fade count is -1 only while the level is dismissed; the menu's own value is put back
  // straight after.
  submenu->m_nFadeSteps = -1;
  submenu->DismissLevel(false);
  submenu->m_nFadeSteps = fadeSteps;
  submenu->BuildItemsFromMenu(nullptr, false, standalone);
  // This has to be the last step: it deletes the object, and the submenu pointer must not be used
  // after it.
  item.ReleaseSubmenu();
}

bool CExtPopupMenuWnd::RemoveItemAt(int index) {
  // A negative index stands for the whole menu and succeeds even when the menu is empty.
  if (index < 0) {
    BuildItemsFromMenu(nullptr, IsTopLevel(), false);
    UpdateItemsLayout();
    return true;
  }
  if (index >= ItemCount()) return false;
  // The sub-menu is released while the element still exists; after RemoveAt the same index would
  // name the following item.
  DiscardSubmenu(m_items[index], m_items[index].IsStandalone());
  m_items.RemoveAt(index);
  // Removal shifts the later items down by one, so a kept selection could point at a different
  // item.
  m_nCurIndex = -1;
  UpdateItemsLayout();
  return true;
}

int CExtPopupMenuWnd::RemoveSeparators() {
  int removed = 0;
  // Going backwards keeps the unvisited indexes valid. With separators at 1 and 2, removing 2
  // first leaves 1 where it was.
  for (int i = ItemCount() - 1; i >= 0; --i) {
    if (!m_items[i].IsSeparator()) continue;
    m_items.RemoveAt(i);
    ++removed;
  }
  m_nCurIndex = -1;
  if (removed > 0) UpdateItemsLayout();
  return removed;
}

// ---- Accessors ----

MENUITEMDATA* CExtPopupMenuWnd::ItemRecordAt(int index) {
  // A bad index throws here, while most accessors below answer false, 0 or something empty.
  // IsItemDisplayed and SetItemDisplayed go through this method and throw as well.
  if (!CheckedIndex(index)) AfxThrowInvalidArgException();
  return &m_items[index];
}

const MENUITEMDATA* CExtPopupMenuWnd::ItemRecordAt(int index) const {
  return const_cast<CExtPopupMenuWnd*>(this)->ItemRecordAt(index);
}

// The 0 for a bad index is also the id of a separator, so the answer alone does not tell the two
// apart.
UINT CExtPopupMenuWnd::ItemCommandId(int index) const { return CheckedIndex(index) ? m_items[index].CommandId() : 0; }

const CExtCmdIcon& CExtPopupMenuWnd::ItemIcon(int index) const {
  // The result is a reference, so a bad index needs a lasting shared icon to refer to, not a
  // temporary.
  return CheckedIndex(index) ? m_items[index].IconOrShared() : extpopup::SharedEmptyIcon();
}

CString CExtPopupMenuWnd::ItemText(int index) const { return CheckedIndex(index) ? m_items[index].Text() : CString(); }

CString CExtPopupMenuWnd::ItemAccelText(int index) const {
  return CheckedIndex(index) ? m_items[index].AcceleratorText() : CString();
}

int CExtPopupMenuWnd::FindItemByCommand(UINT id, int startAfter) const {
  // The search begins after startAfter and does not wrap: 2 starts it at index 3, and any negative
  // value at 0.
  for (int i = startAfter < 0 ? 0 : startAfter + 1; i < ItemCount(); ++i)
    if (ItemCommandId(i) == id) return i;
  return -1;
}

bool CExtPopupMenuWnd::SetItemIcon(int index, const CExtCmdIcon& icon) {
  return CheckedIndex(index) && m_items[index].SetIcon(icon);
}

bool CExtPopupMenuWnd::SetItemText(int index, LPCTSTR text) {
  if (!CheckedIndex(index)) return false;
  m_items[index].SetTextAndAccel(text);
  m_items[index].Measure(nullptr);
  return true;
}

bool CExtPopupMenuWnd::SetItemAccelText(int index, LPCTSTR text) {
  if (!CheckedIndex(index)) return false;
  m_items[index].m_sAccelText = text != nullptr ? text : L"";
  UpdateItemsLayout();
  return true;
}

CExtPopupMenuWnd* CExtPopupMenuWnd::ItemSubmenu(int index) {
  if (!CheckedIndex(index) || !m_items[index].IsSubmenu()) return nullptr;
  return m_items[index].m_pSubmenu;
}

int CExtPopupMenuWnd::FindSubmenuItemIndex(const CExtPopupMenuWnd* submenu) {
  for (int i = 0; i < ItemCount(); ++i)
    if (m_items[i].IsSubmenu() && m_items[i].m_pSubmenu == submenu) return i;
  return -1;
}

bool CExtPopupMenuWnd::IsItemDisplayed(int index) const { return ItemRecordAt(index)->IsVisible(); }

void CExtPopupMenuWnd::SetItemDisplayed(int index, bool displayed) {
  // Only the forced bit changes. An item that also has the shown bit goes from 0x06 to 0x02 when
  // hidden here, and IsVisible still answers true.
  ItemRecordAt(index)->PutDisplayBit(MENUITEMDATA::kDisplayForced, displayed);
  UpdateItemsLayout();
}

bool CExtPopupMenuWnd::IsItemRowEnd(int index) const {
  return CheckedIndex(index) && (m_items[index].m_displayFlags & MENUITEMDATA::kDisplayRowEnd) != 0;
}

void CExtPopupMenuWnd::SetItemRowEnd(int index, bool on) {
  if (CheckedIndex(index)) m_items[index].PutDisplayBit(MENUITEMDATA::kDisplayRowEnd, on);
}

bool CExtPopupMenuWnd::IsItemToolButton(int index) const {
  return CheckedIndex(index) && (m_items[index].m_displayFlags & MENUITEMDATA::kDisplayToolButton) != 0;
}

void CExtPopupMenuWnd::SetItemToolButton(int index, bool on) {
  // An unchanged state returns early and spares the item a new measurement.
  if (!CheckedIndex(index) || IsItemToolButton(index) == on) return;
  m_items[index].PutDisplayBit(MENUITEMDATA::kDisplayToolButton, on);
  m_items[index].Measure(nullptr);
}

bool CExtPopupMenuWnd::IsItemEnabled(int index) const {
  return CheckedIndex(index) && m_items[index].IsEnabledForDisplay();
}

void CExtPopupMenuWnd::SetItemEnabled(int index, bool on) {
  if (!CheckedIndex(index) || m_items[index].IsSeparator()) return;
  m_items[index].PutStateBit(MENUITEMDATA::kStateEnabled, on);
}

bool CExtPopupMenuWnd::IsItemBold(int index) const {
  return CheckedIndex(index) && (m_items[index].m_displayFlags & MENUITEMDATA::kDisplayBold) != 0;
}

void CExtPopupMenuWnd::SetItemBold(int index, bool on) {
  if (!CheckedIndex(index) || IsItemBold(index) == on) return;
  m_items[index].PutDisplayBit(MENUITEMDATA::kDisplayBold, on);
  m_items[index].Measure(nullptr);
}

bool CExtPopupMenuWnd::IsItemDefault(int index) const {
  return CheckedIndex(index) && (m_items[index].m_kindFlags & MENUITEMDATA::kKindDefault) != 0;
}

void CExtPopupMenuWnd::SetItemDefault(int index, bool on) {
  if (!CheckedIndex(index)) return;
  MENUITEMDATA& item = m_items[index];
  // The mark is not taken from other items, so several can carry it; FindFirstMarkedItem and the
  // Enter key then use the one with the lowest index.
  item.m_kindFlags = static_cast<BYTE>(on ? (item.m_kindFlags | MENUITEMDATA::kKindDefault)
                                          : (item.m_kindFlags & ~MENUITEMDATA::kKindDefault));
  SetItemBold(index, on);
}

bool CExtPopupMenuWnd::IsItemDrawnEnabled(int index) const {
  return CheckedIndex(index) && (m_items[index].m_nStateFlags & MENUITEMDATA::kStateDrawnEnabled) != 0;
}

void CExtPopupMenuWnd::SetItemDrawnEnabled(int index, bool on) {
  if (CheckedIndex(index)) m_items[index].PutStateBit(MENUITEMDATA::kStateDrawnEnabled, on);
}

int CExtPopupMenuWnd::FindItemByText(LPCTSTR text, int startIndex) const {
  if (text == nullptr || *text == 0) return -1;
  const int count = ItemCount();
  const int first = startIndex < 0 ? 0 : startIndex + 1;
  // The search is circular and tries startIndex itself last. With 5 items and a start of 2 the
  // order is 3, 4, 0, 1, 2. Separators answer an empty text and so cannot match.
  for (int i = first; i < count; ++i)
    if (m_items[i].Text() == text) return i;
  for (int i = 0; i <= startIndex && i < count; ++i)
    if (m_items[i].Text() == text) return i;
  return -1;
}

bool CExtPopupMenuWnd::IsAllItemsHidden() const {
  // A custom item counts as showing even without a display bit. An empty menu answers true.
  for (int i = 0; i < ItemCount(); ++i)
    if (m_items[i].IsVisible() || m_items[i].IsCustom()) return false;
  return true;
}

int CExtPopupMenuWnd::PaintQueryLastItemIconAreaWidth() {
  if (ItemCount() == 0) return 0;
  const MENUITEMDATA& last = m_items[ItemCount() - 1];
  return (last.m_displayFlags & MENUITEMDATA::kDisplayToolButton) ? 0 : last.m_nIconAreaWidth;
}

int CExtPopupMenuWnd::FindFirstMarkedItem() const {
  for (int i = 0; i < ItemCount(); ++i)
    if (IsItemDefault(i)) return i;
  return -1;
}

void CExtPopupMenuWnd::SetCommandTargetWindow(HWND target, bool thisLevelOnly) {
  for (int i = 0; i < ItemCount(); ++i) {
    MENUITEMDATA& item = m_items[i];
    if (item.IsSubmenu()) {
      // The target goes down through all nested levels, since the recursive call passes false. The
      // sub-menu item's own target window stays as it is.
      if (!thisLevelOnly && item.m_pSubmenu != nullptr) item.m_pSubmenu->SetCommandTargetWindow(target, false);
    } else if (!item.IsSeparator()) {
      item.m_hWndTarget = target;
    }
  }
}
