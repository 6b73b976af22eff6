// A tracked menu's keys: the key handler with its steps (the owner's translation
// first, the keys of a focused in-place edit, Tab, the right-to-left swap, the named keys, the
// mnemonic search and the help check), keyboard navigation (FindNextFocusItem) and the
// mnemonic search (FindItemByMnemonic). Every step that may close menus checks afterwards that
// the menu's window still exists and stops, consumed, when it does not.
#include <algorithm>

#include "toolkit/bars/popup_color_menu_wnd.h"
#include "toolkit/bars/popup_menu_site.h"
#include "toolkit/bars/popup_menu_util.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/bars/tool_control_bar.h"

using extpopup::AsyncHeld;
using extpopup::IsChildOf;

namespace {

// Modifier bits as an accelerator record carries them.
constexpr BYTE kShift = FSHIFT, kCtrl = FCONTROL, kAlt = FALT;

// The parent of the sub-menu `own` takes the input back with its item selected again.
void GiveInputToParent(CExtPopupMenuWnd* parent, HWND own) {
  // The window handle and the selected index are read first, because deselecting can drop the
  // selection and close windows. The handle then tells whether the parent can still be used.
  HWND parentWindow = parent->GetSafeHwnd();
  const int remembered = parent->CurrentItemIndex();
  parent->TakeSiteCapture();
  parent->DeselectCurrentItem(false, true, false);
  if (::IsWindow(parentWindow)) parent->SelectItem(remembered, false, true, true, false);
  // A sub-menu still open may have taken the capture meanwhile.
  if (::IsWindow(own)) parent->TakeSiteCapture();
}

}  // namespace

bool CExtPopupMenuWnd::OnTrackKeyDown(UINT key, UINT repeatCount, UINT keyFlags, bool& noEat) {
  HWND window = GetSafeHwnd();
  CExtPopupMenuSite& site = MenuSite();
  // Keys that arrive while the menu animates, is resized or is closing are swallowed: true means
  // consumed. The rest of the handler can thus count on a settled menu.
  if (!::IsWindow(window) || !IsAnimationDone() || IsResizing() || site.IsClosing() || site.RootMenu() == nullptr ||
      site.AnimatingMenu() != nullptr)
    return true;
  {
    TranslatedEvent_t event(this, noEat, key, static_cast<int>(repeatCount), static_cast<int>(keyFlags));
    if (event.SendTranslateKeyboardEvent()) {
      noEat = event.NoEat();
      return true;
    }
    if (!::IsWindow(window)) return true;
  }
  const bool alt = AsyncHeld(VK_MENU), ctrl = AsyncHeld(VK_CONTROL), shift = AsyncHeld(VK_SHIFT);
  // The bits have the layout of ACCEL::fVirt, so HelpCheck can compare them directly. Ctrl with
  // Shift gives 0x08 | 0x04 = 0x0C.
  const BYTE modifiers = static_cast<BYTE>((shift ? kShift : 0) | (ctrl ? kCtrl : 0) | (alt ? kAlt : 0));
  // Keys of a focused in-place edit.
  HWND focus = ::GetFocus();
  // Enter on an edit item skips the block for edit keys and is decided in the VK_RETURN case,
  // which either opens the edit or passes the key on to it.
  const bool enterOnEdit = key == VK_RETURN && CheckedIndex(m_nCurIndex) && m_items[m_nCurIndex].IsInplaceEdit();
  if (IsChildOf(focus, window) && !enterOnEdit) {
    // Carries out an editing key by sending its message to the focused window at once. The key
    // then counts as consumed unless noEat was already set on entry.
    auto send = [&](UINT message) {
      ::SendMessageW(focus, message, 0, 0);
      return !noEat;
    };
    // Leaves the key to the edit itself: noEat is set and the handler answers that it did not
    // consume the key. Arrows and Tab take this way too, so they do not move the menu's selection
    // while an edit has the focus.
    auto pass = [&] {
      noEat = true;
      return false;
    };
    // Alt cancels the menu. The message is posted, not sent, so this handler returns before the
    // cancelling starts.
    if (alt) {
      ::PostMessageW(window, WM_CANCELMODE, 0, 0);
      return !noEat;
    }
    switch (key) {
      // Escape here only takes the focus back from the edit and leaves the menu open. A second
      // Escape reaches the VK_ESCAPE case further down.
      case VK_ESCAPE:
        ::SetFocus(window);
        return !noEat;
      case 'C':
        return ctrl ? send(WM_COPY) : pass();
      case 'X':
        return ctrl ? send(WM_CUT) : pass();
      case VK_DELETE:
        return shift ? send(WM_CUT) : send(CInPlaceEditWnd::g_nMsgDeleteSelection);
      case 'V':
        return ctrl ? send(WM_PASTE) : pass();
      case VK_INSERT:
        if (ctrl) return send(WM_COPY);
        return shift ? send(WM_PASTE) : pass();
      case 'A':
        return ctrl ? send(CInPlaceEditWnd::g_nMsgSelectAll) : pass();
      default:
        return pass();
    }
  }
  // Tab moves like Down and Up (Right and Left from a tool button of a grid menu).
  if (key == VK_TAB && !ctrl && !alt) {
    const bool across = IsToolLayout() && CheckedIndex(m_nCurIndex) && m_items[m_nCurIndex].IsToolButton();
    key = shift ? (across ? VK_LEFT : VK_UP) : (across ? VK_RIGHT : VK_DOWN);
  }
  // After the swap the cases below see Left as back and Right as forward. In a right-to-left menu
  // the physical Left key arrives there as Right and opens a sub-menu.
  if (LayoutIsRtl()) {
    if (key == VK_LEFT) key = VK_RIGHT;
    else if (key == VK_RIGHT) key = VK_LEFT;
  }
  const bool grid = IsToolLayout();
  auto isGridCell = [&](int i) { return (m_items[i].m_kindFlags & MENUITEMDATA::kKindNoText) != 0; };
  switch (key) {
    case VK_RETURN: {
      // Without a selection Enter goes to the default item, which is then acted on as if selected.
      if (!CheckedIndex(m_nCurIndex)) {
        int defaultItem = -1;
        for (int i = 0; i < ItemCount() && defaultItem < 0; ++i)
          if (m_items[i].m_kindFlags & MENUITEMDATA::kKindDefault) defaultItem = i;
        if (defaultItem < 0) return true;
        SelectItem(defaultItem, false, true, true, false);
        // Selecting can close the menu or leave nothing selected, so both are checked before the
        // item is read.
        if (!::IsWindow(window) || !CheckedIndex(m_nCurIndex)) return true;
      }
      MENUITEMDATA& item = m_items[m_nCurIndex];
      if (item.IsInplaceEdit()) {
        CInPlaceEditWnd* edit = item.InplaceEditWnd();
        if (edit == nullptr || !item.IsEditEnabled() || !::IsWindow(edit->GetSafeHwnd())) return true;
        // A visible edit gets the Enter itself; a hidden one is activated by it.
        if (edit->IsWindowVisible()) {
          noEat = true;
          return false;
        }
        ActivateInplaceEdit(m_nCurIndex);
        return true;
      }
      // In help mode the custom click is skipped, and the item falls through to the checks for
      // commands and sub-menus.
      if (item.IsCustom() && !IsHelpMode()) {
        RunCustomItem(m_nCurIndex);
        return true;
      }
      if (item.IsCommandItem()) {
        ChooseCommandItem(m_nCurIndex, true);
        return true;
      }
      // A colour sub-menu item closes the menus like a command; its colours come by messages,
      // so no command id is delivered for it.
      if (item.IsSubmenu() && item.m_pSubmenu != nullptr && item.m_pSubmenu->IsKindOf(RUNTIME_CLASS(CExtPopupColorMenuWnd))) {
        if (item.m_preDelivery && item.m_preDelivery(this, &item)) return true;
        MarkDone();
        if (CExtPopupMenuWnd* root = RootOfChain()) root->m_nCommandChosen |= 0x01;
        EndTracking(0, nullptr);
        return true;
      }
      // Enter on an ordinary sub-menu item opens it just as Right does; the flag keeps Enter from
      // moving the menu bar to its next title.
      return OnKeyRight(true);
    }
    case VK_MENU:
      EndTracking(0, nullptr);
      return true;
    case VK_ESCAPE:
      // Only a menu without a parent ends the tracking; a sub-menu goes back one level.
      if (m_pWndParentMenu == nullptr) {
        EndTracking(0, nullptr);
        return true;
      }
      // Whatever the layout: only Left moves between the cells of a grid.
      GiveInputToParent(m_pWndParentMenu, GetSafeHwnd());
      return true;
    // Space is consumed without effect and so does not reach the mnemonic search.
    case VK_SPACE:
      return true;
    case VK_PRIOR:
      return NavigateByKey(-106);
    case VK_NEXT:
      return NavigateByKey(-107);
    case VK_LEFT:
      return OnKeyLeft();
    case VK_RIGHT:
      return OnKeyRight(false);
    case VK_UP:
      // In a grid Up moves by rows (-105), but from an item that is not a cell it takes the plain
      // previous item (-103). Down pairs -104 and -102 in the same way.
      if (CheckedIndex(m_nCurIndex) && !isGridCell(m_nCurIndex)) return NavigateByKey(-103);
      return NavigateByKey(grid ? -105 : -103);
    case VK_DOWN:
      if (::GetKeyState(VK_CONTROL) < 0) {
        if (m_stateFlags & kMenuItemsHidden) ExpandMenu();
        return true;
      }
      if (CheckedIndex(m_nCurIndex) && !isGridCell(m_nCurIndex)) return NavigateByKey(-102);
      return NavigateByKey(grid ? -104 : -102);
    case VK_F4:
      if (CheckedIndex(m_nCurIndex)) {
        MENUITEMDATA& item = m_items[m_nCurIndex];
        // F4 opens the drop-down of an item that is both an edit and a sub-menu, and only while
        // that sub-menu has no window yet.
        const bool open = item.m_pSubmenu != nullptr && ::IsWindow(item.m_pSubmenu->GetSafeHwnd());
        if (!item.IsCustom() && item.IsInplaceEdit() && item.IsSubmenu() && !open)
          SelectItem(m_nCurIndex, true, true, true, false);
      }
      return true;
    default:
      return OnMnemonicKey(key, noEat, modifiers);
  }
}

// ---- The named keys ----

bool CExtPopupMenuWnd::SendPopupNavigation(bool next) {
  HWND window = GetSafeHwnd();
  const HWND owner = m_hWndCmdReceiver;
  if (owner == nullptr || !::IsWindow(owner)) return true;
  const LRESULT answer =
      ::SendMessageW(owner, next ? g_nMsgPopupNext : g_nMsgPopupPrev, 0, reinterpret_cast<LPARAM>(this));
  // The bar may have moved to another title, which closed this menu.
  if (!::IsWindow(window)) return true;
  // A zero answer from the owner counts as consumed; any other answer leaves the key unconsumed.
  return answer == 0;
}

bool CExtPopupMenuWnd::OnKeyLeft() {
  if (IsToolLayout() && ItemCount() > 0 && CheckedIndex(m_nCurIndex)) return NavigateByKey(-103);
  if (m_pWndParentMenu != nullptr) {
    GiveInputToParent(m_pWndParentMenu, GetSafeHwnd());
    return true;
  }
  // Left and Right were swapped earlier for a right-to-left layout, and passing LayoutIsRtl()
  // undoes that for the bar. The physical Right key arrives here as Left and still asks for the
  // next title; left to right, Left asks for the previous one.
  if (CExtToolControlBar::g_bMenuTracking) return SendPopupNavigation(LayoutIsRtl());
  return true;
}

bool CExtPopupMenuWnd::OnKeyRight(bool fromEnter) {
  HWND window = GetSafeHwnd();
  if (IsToolLayout() && ItemCount() > 0 && CheckedIndex(m_nCurIndex) && !m_items[m_nCurIndex].IsSubmenu())
    return NavigateByKey(-102);
  if (CheckedIndex(m_nCurIndex) && m_items[m_nCurIndex].IsSubmenu()) {
    CExtPopupMenuWnd* submenu = m_items[m_nCurIndex].m_pSubmenu;
    // With the sub-menu already open there is nothing to do at this level, and the key is reported
    // as not consumed.
    if (submenu != nullptr && ::IsWindow(submenu->GetSafeHwnd())) return false;
    SetPendingItem(-1, nullptr);
    SelectItem(m_nCurIndex, true, true, true, false);
    // While this menu's window exists the key is reported as not consumed; if selecting closed it,
    // the answer is true so that the caller stops.
    return !::IsWindow(window);
  }
  if (!CheckedIndex(m_nCurIndex) && ItemCount() == 0) return true;
  if (CExtToolControlBar::g_bMenuTracking) {
    if (fromEnter) return false;
    return SendPopupNavigation(!LayoutIsRtl());
  }
  return true;
}

bool CExtPopupMenuWnd::NavigateByKey(int code) {
  HWND window = GetSafeHwnd();
  const int target = FindNextFocusItem(code);
  // A target equal to the current item is no move, so a menu whose only usable item is selected
  // reports the key as not consumed.
  if (ItemCount() > 0 && CheckedIndex(target) && target != m_nCurIndex) {
    SelectItem(target, false, true, true, false);
    return true;
  }
  if (target != kAreaExpand) return false;
  // Moving onto the expand area expands the menu and then steps down from the item that was
  // selected. Without an earlier selection the menu is only expanded.
  const int remembered = m_nCurIndex;
  ExpandMenu();
  if (::IsWindow(window) && CheckedIndex(remembered)) {
    const bool repaint = MenuSite().AnimatingMenu() == nullptr;
    SelectItem(remembered, false, repaint, true, false);
    if (!::IsWindow(window)) return true;
    int next = FindNextFocusItem(-102);
    // An answer of 0 is a wrap to the top and a negative one means no item; in both cases the old
    // item stays selected. From item 4, with nothing usable after it, the selection stays on 4.
    if (next <= 0) next = remembered;
    SelectItem(next, false, repaint, true, false);
  }
  return true;
}

// ---- Mnemonics ----

void CExtPopupMenuWnd::ExpandAtOnce() {
  HWND window = GetSafeHwnd();
  StopMenuTimer(kTimerExpandHover);
  // The animation switch is static and shared by the menus, so it is restored at the end whether
  // or not this window survived.
  const bool saved = g_bMenuExpandAnimation;
  g_bMenuExpandAnimation = false;
  ExpandMenu();
  if (::IsWindow(window)) {
    OnAnimationFinished();
    if (::IsWindow(window)) KillTimer(kTimerAnimation);
    m_stateBits |= kStateAnimationDone;
    // OnTrackKeyDown swallows keys as long as the site names an animating menu, so the entry is
    // cleared as soon as the menu is fully open.
    MenuSite().SetAnimatingMenu(nullptr);
    ReshowWithShadows();
  }
  g_bMenuExpandAnimation = saved;
  PaintNow();
}

void CExtPopupMenuWnd::RunCustomItem(int index) {
  HWND window = GetSafeHwnd();
  MENUITEMDATA& item = m_items[index];
  // The callback may close the menu, so the repaint depends on the window and the item is not
  // touched again.
  if (item.m_customClick) item.m_customClick(this, &item);
  if (::IsWindow(window)) PaintNow();
}

void CExtPopupMenuWnd::ChooseCommandItem(int index, bool markDone) {
  MENUITEMDATA& item = m_items[index];
  // A callback that answers true has dealt with the item: the menu is not marked done and no
  // command is executed.
  if (item.m_preDelivery && item.m_preDelivery(this, &item)) return;
  if (markDone) MarkDone();
  ExecuteItem(item);
}

bool CExtPopupMenuWnd::OnMnemonicKey(UINT key, bool& noEat, BYTE modifiers) {
  if (::GetKeyState(VK_SHIFT) < 0 || ::GetKeyState(VK_CONTROL) < 0) return false;
  HWND window = GetSafeHwnd();
  BYTE state[256] = {};
  ::GetKeyboardState(state);
  const UINT scan = ::MapVirtualKeyW(key, 0);
  WCHAR buffer[2] = {};
  // Only a result of exactly one character is used. A dead key or a key without a character, such
  // as F1, gives ch = 0, which matches no item and leads on to HelpCheck.
  const int got = ::ToUnicodeEx(key, scan, state, buffer, 1, 1, ::GetKeyboardLayout(0));
  const WCHAR ch = got == 1 ? buffer[0] : 0;
  const int found = FindItemByMnemonic(ch, m_nCurIndex, true, false);
  if (CheckedIndex(found)) {
    // A hidden match expands the menu only if another item shares the mnemonic or the match is a
    // sub-menu, as the user then has to see it. A hidden command that is the sole match is handled
    // without expanding.
    if (IsCollapsed() && !m_items[found].IsVisible() &&
        (CheckedIndex(FindItemByMnemonic(ch, found, true, false)) || m_items[found].IsSubmenu())) {
      ExpandAtOnce();
      if (!::IsWindow(window)) return true;
    }
    if ((m_stateFlags & kMenuItemsHidden) != 0 && m_items[found].IsSubmenu()) {
      SelectItem(found, true, true, true, false);
      return true;
    }
    if (found != m_nCurIndex) {
      SelectItem(found, true, true, true, false);
      if (!::IsWindow(window)) return true;
      // If another visible item has the same mnemonic, the key only selects, so pressing it again
      // cycles. With S on items 1 and 4 and nothing selected, the presses go to 1, 4 and 1 again.
      // A sole match is acted on at once.
      if (CheckedIndex(FindItemByMnemonic(ch, found, true, true))) return true;
      MENUITEMDATA& item = m_items[found];
      if (item.IsInplaceEdit() && !item.IsSubmenu()) ActivateInplaceEdit(found);
      else if (item.IsCustom() && !IsHelpMode()) RunCustomItem(found);
      else if (item.IsCommandItem() && (MenuSite().InputMenu() == this || (m_dwTrackFlags & kTrackIndependent)))
        ChooseCommandItem(found, true);
      return true;
    }
    return HelpCheck(key, modifiers, noEat);
  }
  // No other item matches, and a search from the top finds the selected one: it is the only bearer
  // of the mnemonic, and the key activates it.
  if (found < 0 && CheckedIndex(m_nCurIndex) && FindItemByMnemonic(ch, -1, true, false) == m_nCurIndex) {
    MENUITEMDATA& item = m_items[m_nCurIndex];
    if (item.IsInplaceEdit() && !item.IsSubmenu()) {
      ActivateInplaceEdit(m_nCurIndex);
      return true;
    }
    if (item.IsCustom() && !IsHelpMode()) {
      RunCustomItem(m_nCurIndex);
      return true;
    }
    if (item.IsSubmenu()) {
      SelectItem(m_nCurIndex, true, true, true, false);
      return true;
    }
    if (item.IsCommandItem()) {
      ChooseCommandItem(m_nCurIndex, false);
      return true;
    }
  }
  return HelpCheck(key, modifiers, noEat);
}

bool CExtPopupMenuWnd::HelpCheck(UINT key, BYTE modifiers, bool& noEat) {
  const ACCEL* help = HelpKeyInfo();
  if (help == nullptr || !CheckedIndex(m_nCurIndex)) return false;
  // Key and modifiers must match exactly. The mask drops the other fVirt bits, such as FVIRTKEY,
  // which modifiers does not carry.
  if (key != help->key || modifiers != (help->fVirt & (kShift | kCtrl | kAlt))) return false;
  const MENUITEMDATA& item = m_items[m_nCurIndex];
  if (item.IsSubmenu() || item.IsCustom()) return false;
  // The id is copied before EndTracking, after which the item must no longer be relied on.
  const UINT id = item.m_nCmdId;
  noEat = false;
  EndTracking(0, nullptr);
  if (CWinApp* app = AfxGetApp()) app->WinHelp(id, HELP_CONTEXT);
  return true;
}

// The scan runs after start to the end, from the top when start is the last item and wrapping is
// asked, then from the top up to start; start itself never matches. A start below -1 (a lit
// bottom button of the menu) scans from the top: there is no item before index 0 to read.
int CExtPopupMenuWnd::FindItemByMnemonic(WCHAR character, int startIndex, bool wrap, bool displayedOnly) {
  if (character == 0) return -1;
  character = extpopup::UpperChar(character);
  if (character == 0) return -1;
  const int count = ItemCount();
  // Disabled items do not match. Hidden ones do unless displayedOnly is set, which is how
  // OnMnemonicKey can find an item in a collapsed menu.
  auto matches = [&](int i) {
    const MENUITEMDATA& item = m_items[i];
    if (!item.HasMnemonic() || item.MnemonicChar() != character) return false;
    if (!IsItemEnabled(i)) return false;
    return !displayedOnly || item.IsVisible();
  };
  int first = std::max(startIndex + 1, 0);
  if (first >= count && wrap) first = 0;
  for (int i = first; i < count; ++i)
    if (i != startIndex && matches(i)) return i;
  if (startIndex != 0)
    for (int i = 0; i < startIndex && i < count; ++i)
      if (matches(i)) return i;
  return -1;
}

// ---- Keyboard navigation ----

int CExtPopupMenuWnd::FindNextFocusItem(int code) {
  const int count = ItemCount();
  const bool collapsed = IsCollapsed();
  // A collapsed menu that runs out of items answers the expand area, which makes NavigateByKey
  // expand it; otherwise the answer is -1, no move.
  const int nowhere = collapsed ? kAreaExpand : -1;
  auto eligible = [&](int i) { return IsItemEnabled(i) && m_items[i].IsVisible(); };
  if (collapsed) {
    bool any = false;
    for (int i = 0; i < count && !any; ++i) any = m_items[i].IsVisible() || m_items[i].IsCustom();
    if (!any) return kAreaExpand;
  }
  if (code == -100 || count == 0) return nowhere;
  const int current = m_nCurIndex;
  if (code == -101 && CheckedIndex(current)) return current;
  // Without a selection the remaining codes, Up included, go to the first enabled and visible
  // item.
  if (!CheckedIndex(current)) {
    for (int i = 0; i < count; ++i)
      if (eligible(i)) return i;
    return nowhere;
  }
  auto isCell = [&](int i) { return (m_items[i].m_kindFlags & MENUITEMDATA::kKindNoText) != 0; };
  auto rowEnd = [&](int i) { return m_items[i].IsVisible() && IsRowEndAt(i); };
  switch (code) {
    case -102: {
      if (count < 2) return nowhere;
      for (int i = current + 1; i < count; ++i)
        if (eligible(i)) return i;
      // A collapsed menu offers its expand area instead of wrapping. Otherwise the search goes on
      // from the top: in a menu of 5 with item 3 current and item 4 disabled, 0 is tried next.
      if (collapsed) return kAreaExpand;
      for (int i = 0; i < current; ++i)
        if (eligible(i)) return i;
      return -1;
    }
    case -103: {
      if (count < 2) return -1;
      for (int i = current - 1; i >= 0; --i)
        if (eligible(i)) return i;
      // Going up wraps to the end even in a collapsed menu, unlike going down.
      for (int i = count - 1; i > current; --i)
        if (eligible(i)) return i;
      return -1;
    }
    case -104: {
      if (count < 2) return nowhere;
      if (!isCell(current)) return FindNextFocusItem(-102);
      RECT R{};
      GetItemRect(current, &R, true);
      // Skips the rest of the current row, so that the scan below starts with the first item of
      // the next one.
      int i = current;
      while (i < count && !rowEnd(i)) ++i;
      int candidate = -1;
      for (++i; i < count; ++i) {
        if (!eligible(i)) continue;
        RECT rc{};
        GetItemRect(i, &rc, true);
        // The first item that starts at or right of the current one wins. From a left edge of 40,
        // a next row with left edges 0, 20 and 40 gives its third item.
        if (rc.left >= R.left) return i;
        if (rowEnd(i) && candidate >= 0) return candidate;
        candidate = i;
      }
      return candidate >= 0 ? candidate : nowhere;
    }
    case -105: {
      if (count < 2) return -1;
      if (!isCell(current)) return FindNextFocusItem(-103);
      RECT R{};
      GetItemRect(current, &R, true);
      // Walks back to the item that ends the previous row. In the first row there is none, i
      // becomes -1, and the answer is nowhere without wrapping.
      int i = current - 1;
      while (i >= 0 && !rowEnd(i)) --i;
      int candidate = -1;
      for (; i >= 0; --i) {
        // Reaching the end of a still earlier row means that the previous row had no fitting item,
        // so its leftmost usable item is taken.
        if (rowEnd(i) && candidate >= 0) return candidate;
        if (!eligible(i)) continue;
        RECT rc{};
        GetItemRect(i, &rc, true);
        // The row is read from right to left. From a right edge of 60, right edges 80 and 60 are
        // tried in turn, and the item at 60 is taken.
        if (rc.right <= R.right) return i;
        candidate = i;
      }
      return candidate >= 0 ? candidate : nowhere;
    }
    // Page Up and Page Down (-106 and -107) land here when an item is selected and move nothing;
    // without a selection they were answered above.
    default:
      return -1;
  }
}
