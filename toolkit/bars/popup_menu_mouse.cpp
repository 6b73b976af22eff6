// A tracked menu's clicks and moves: presses and releases over the menu, its
// in-place edits, its tip, its parent menus and elsewhere; the hover that selects items, opens
// sub-menus after the hover delay, starts auto-scrolling and hover-to-expand, and shows item
// tips. Every step that may close menus checks afterwards that the menu's window still exists.
#include "toolkit/bars/popup_menu_site.h"
#include "toolkit/bars/popup_menu_util.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/bars/sound_player.h"
#include "toolkit/bars/tool_control_bar.h"
#include "toolkit/paint/pm_holder.h"

using extpopup::IsChildOf;

namespace {

// Routes the mouse input of a tracked menu: the owner window is offered each event first, then the
// window under the pointer decides whether this menu, one of its edits, its tip or a parent menu
// handles it. Points arrive in client coordinates and go through screen coordinates when passed to
// a parent, which may pass them further up. Moves set the current item, the pending sub-menu and
// the tip, while items and bottom buttons act on the release of a click. Calls that select,
// deselect or dismiss can destroy the window, so the handle is kept in a local and tested before
// members are used again. The press that was down when the tree opened is remembered once, on the
// root menu.
bool IsOpen(const CExtPopupMenuWnd* submenu) {
  return submenu != nullptr && ::IsWindow(const_cast<CExtPopupMenuWnd*>(submenu)->GetSafeHwnd());
}

}  // namespace

bool CExtPopupMenuWnd::OnTrackMouseClick(UINT message, int x, int y, bool& noEat) {
  HWND window = GetSafeHwnd();
  CExtPopupMenuSite& site = MenuSite();
  if (!::IsWindow(window)) return false;
  // While the tree is closing, has no root or is animating, clicks do nothing here: they are
  // passed on with kTrackPassClicks and swallowed otherwise.
  if (site.IsClosing() || site.RootMenu() == nullptr || site.AnimatingMenu() != nullptr) {
    if (GetTrackFlags() & kTrackPassClicks) {
      noEat = true;
      return false;
    }
    return true;
  }
  if (OfferMouseToOwner(message, x, y, noEat)) return true;
  const bool release = message == WM_LBUTTONUP || message == WM_NCLBUTTONUP;
  const POINT client{x, y};
  POINT P = client;
  ::ClientToScreen(window, &P);
  // The resize strip: a left press starts the resize loop.
  if (m_dwTrackFlags & kTrackResizable) {
    // The window's own hit test decides, so the grip areas agree with OnNcHitTest. HTLEFT to
    // HTBOTTOMRIGHT is the continuous range of sizing codes. The start message is posted, so the
    // resize begins after this handler has returned.
    const LRESULT hit = ::SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(P.x, P.y));
    if (hit >= HTLEFT && hit <= HTBOTTOMRIGHT) {
      if (message == WM_LBUTTONDOWN || message == WM_NCLBUTTONDOWN)
        ::PostMessageW(window, kMsgStartResize, 0, MAKELPARAM(P.x, P.y));
      noEat = false;
      return true;
    }
  }
  HWND W = ::WindowFromPoint(P);
  if (IsChildOf(W, window)) {
    // A child window without a permanent CWnd gets its click without any change of selection; a
    // known edit first makes its item current.
    if (CWnd::FromHandlePermanent(W) == nullptr) {
      noEat = true;
      return false;
    }
    const int i = FindItemByEditWindow(W);
    if (CheckedIndex(i) && i != m_nCurIndex) {
      SelectItem(i, false, true, false, false);
      if (!::IsWindow(window)) return true;
    }
    noEat = true;
    return false;
  }
  if (!release) {
    if (W != window && extpopup::IsMdiDocButtonAt(W, P)) {
      DismissLevel(false);
      noEat = true;
      return false;
    }
  } else if (W != window) {
    HWND tip = m_tipWnd.GetSafeHwnd();
    // A release on the menu's own visible tip is swallowed, so it does not count as a click
    // outside.
    if (tip != nullptr && W == tip && ::IsWindowVisible(tip)) return true;
    CExtPopupMenuWnd* parent = m_pWndParentMenu;
    if (parent != nullptr && ::IsWindow(parent->GetSafeHwnd())) {
      POINT pc = P;
      ::ScreenToClient(parent->m_hWnd, &pc);
      // The parent judges the release first, in its own client coordinates, and may ask its own
      // parent in turn. If it declines or sets noEat, this level stays as it is. If it handled the
      // release and this window survived, the root is sent WM_CANCELMODE and this level closes
      // without fading.
      if (!parent->OnTrackMouseClick(message, pc.x, pc.y, noEat) || noEat) return false;
      if (::IsWindow(window)) {
        CExtPopupMenuWnd* root = RootOfChain();
        if (root != nullptr && ::IsWindow(root->GetSafeHwnd())) root->PostMessage(WM_CANCELMODE);
        extpopup::WithoutFade(this, [&] { DismissLevel(false); });
      }
      return true;
    }
    if (message == WM_LBUTTONUP) {
      // Taken before the tests below, so the remembered press is used up whichever of them
      // returns.
      const bool pressedAtCreation = TakeButtonDownAtCreation();
      if (!CExtToolControlBar::g_bMenuTracking) return true;
      if (extpopup::IsMenuOpenButtonAt(W, P) || pressedAtCreation) return true;
      DismissLevel(false);
      return true;
    }
    // WM_NCLBUTTONUP
    if (g_PaintManagerHolder.IsCompositionEnabled()) return true;
    DismissLevel(false);
    return false;
  }
  // The hit test.
  const int code = HitTest(client, nullptr, nullptr);
  // A press starts the tear-off; the release that may follow over the strip is only swallowed.
  if (code == kAreaTearOff && HasTearOffStrip()) {
    if (!release) StartTearOff();
    return true;
  }
  if (release && (StartAutoScroll(code) || !::IsWindow(window))) return true;
  if (code == kAreaBottomButton2 || code == kAreaBottomButton1) {
    RECT area{};
    GetItemRect(code, &area, true);
    // The press only repaints the button; the command runs on the release.
    if (!release) {
      if (!::IsRectEmpty(&area)) InvalidateRect(&area);
      return true;
    }
    RibbonButtonInvocation_t record;
    // The record takes the receiver handles before DestroyWindow, so the message sent after the
    // window is gone carries values copied earlier.
    record.m_button = code == kAreaBottomButton2 ? kTrackBottomButton2 : kTrackBottomButton1;
    record.m_hWndOwner = m_hWndCmdReceiver;
    record.m_hWndSecond = m_hWndNotifyMenuClosed;
    m_nCurIndex = -1;
    TakeSiteCapture();
    // Must be set before DestroyWindow to have an effect on this closing.
    if (code == kAreaBottomButton1) m_dwTrackFlags |= kTrackNoFade;
    DestroyWindow();
    g_SoundPlayer->PlaySoundEvent(CExtSoundPlayer::kSoundMenuCommand);
    SendRibbonButtonInvocation(record);
    return true;
  }
  if (code < 0) {
    // Decides what happens off the items. A press, or WM_LBUTTONUP over a border, goes on to the
    // opener test and the switch below; a release on the expand or scroll areas is consumed, and a
    // non-client release there dismisses the menu.
    bool closeRule = !release;
    if (release) {
      if (code == kAreaExpand) {
        if (IsCollapsed()) ExpandMenu();
        return true;
      }
      if (code == kAreaScrollUp || code == kAreaScrollDown) return true;
      if (message == WM_LBUTTONUP) {
        closeRule = true;
      } else {
        DismissLevel(false);
        return true;
      }
    }
    if (closeRule) {
      // Only a joined top-level menu without a parent can have its opener clicked through its own
      // window. The opener is kept in screen coordinates, and its two corners are converted as two
      // points.
      if (m_pWndParentMenu == nullptr && IsTopLevel() && IsJoined()) {
        RECT opener = m_rcExclude;
        ::ScreenToClient(window, reinterpret_cast<POINT*>(&opener.left));
        ::ScreenToClient(window, reinterpret_cast<POINT*>(&opener.right));
        if (::PtInRect(&opener, client)) {
          // A joined menu covers its opener, so the release of the press that opened it lands here:
          // it chooses nothing and keeps the menu, like that release over an item.
          if (message == WM_LBUTTONUP && TakeButtonDownAtCreation()) return true;
          // The menu bar leaves a title's menu open when its title is clicked again.
          auto* bar = DYNAMIC_DOWNCAST(CExtToolControlBar, CWnd::FromHandlePermanent(m_hWndNotifyMenuClosed));
          if (bar != nullptr && bar->IsMenuBar()) return true;
          DismissLevel(false);
          return true;
        }
      }
      switch (message) {
        case WM_LBUTTONUP: case WM_LBUTTONDOWN: case WM_NCLBUTTONUP: case WM_NCLBUTTONDOWN:
        case WM_RBUTTONDOWN: case WM_NCRBUTTONDOWN: case WM_MBUTTONDOWN: case WM_NCMBUTTONDOWN:
          return false;
        default:
          noEat = false;
          return true;
      }
    }
  }
  // An item: items act on the release.
  if (!release) return true;
  MENUITEMDATA& item = m_items[code];
  // A release on a separator or disabled item clears the selection and keeps the menu open.
  if (item.IsSeparator() || !IsItemEnabled(code)) {
    DeselectCurrentItem(true, true, false);
    if (::IsWindow(window)) TakeSiteCapture();
    return true;
  }
  // An edit item without a sub-menu is selected before its edit is activated, and the selection
  // may close the window, hence the test between them. In help mode the item goes on to the tests
  // below.
  if (item.IsInplaceEdit() && !item.IsSubmenu() && !IsHelpMode()) {
    TakeSiteCapture();
    SelectItem(code, false, true, false, false);
    if (::IsWindow(window)) ActivateInplaceEdit(code);
    return true;
  }
  if (item.IsSubmenu()) {
    // The sub-menu is already open, so a further release on its item leaves it alone.
    if (IsOpen(item.m_pSubmenu)) return false;
    if (item.IsInplaceEdit() && !item.IsEditEnabled()) {
      DeselectCurrentItem(false, true, false);
      if (!::IsWindow(window)) return true;
    }
    SelectItem(code, true, true, false, false);
    if (::IsWindow(window)) TakeSiteCapture();
    return true;
  }
  if (item.IsCustom() && !IsHelpMode()) {
    RunCustomItem(code);
    return true;
  }
  if (item.IsCommandItem()) {
    const bool pressedAtCreation = TakeButtonDownAtCreation();
    POINT cursor{};
    ::GetCursorPos(&cursor);
    // A menu can open under a held button, with an item right below the pointer. If it opened with
    // the cursor at (200, 150), a release at (200, 150) chooses nothing, while one at (201, 150)
    // runs the item. A second click at (200, 150) also runs it, because the flag has been taken by
    // then.
    if (pressedAtCreation && cursor.x == m_ptCreationCursor.x && cursor.y == m_ptCreationCursor.y) return true;
    ChooseCommandItem(code, true);
    return true;
  }
  DismissLevel(false);
  return true;
}

// Reads and clears bit 0 on the root menu, so the whole chain shares one answer and only the first
// caller gets true. A value of 0x03 returns true and leaves 0x02.
bool CExtPopupMenuWnd::TakeButtonDownAtCreation() {
  CExtPopupMenuWnd* root = RootOfChain() != nullptr ? RootOfChain() : this;
  const bool down = (root->m_nButtonDownAtCreation & 0x01) != 0;
  root->m_nButtonDownAtCreation &= static_cast<BYTE>(~0x01);
  return down;
}

// Also returns true when the owner's handler destroyed the menu, so that callers stop before
// touching it. noEat is changed only when the owner took the event.
bool CExtPopupMenuWnd::OfferMouseToOwner(UINT message, int x, int y, bool& noEat) {
  HWND window = GetSafeHwnd();
  TranslatedEvent_t event(this, noEat, message, x, y);
  const bool taken = message == WM_MOUSEMOVE ? event.SendTranslateMouseMoveEvent() : event.SendTranslateMouseClickEvent();
  if (taken) {
    noEat = event.NoEat();
    return true;
  }
  return !::IsWindow(window);
}

void CExtPopupMenuWnd::ShowTearOffTip() {
  const RECT strip = extpopup::ToScreen(GetSafeHwnd(), m_rcTearOffStrip);
  // Compares the tip's target with the strip, so repeated moves along the strip do not show the
  // tip again.
  const bool showing = ::IsWindow(m_tipWnd.GetSafeHwnd()) && m_tipWnd.IsWindowVisible() &&
                       ::EqualRect(&m_tipWnd.GetTarget(), &strip);
  if (showing) return;
  m_tipWnd.SetText(extpopup::LoadNonEmptyStringOr(30402, L"Drag to make this menu float"));
  m_tipWnd.SetShape(CExtPopupMenuTipWnd::kShapeAbove);
  m_tipWnd.ShowAt(this, &strip, false);
}

// The result tells a calling sub-menu whether this menu took the move: on true it drops its own
// mouse index, on false it goes on with its own handling.
bool CExtPopupMenuWnd::OnTrackMouseMove(UINT message, int x, int y, bool& noEat) {
  HWND window = GetSafeHwnd();
  CExtPopupMenuSite& site = MenuSite();
  if (!::IsWindow(window)) return false;
  if (!IsAnimationDone()) return true;
  // During a resize the moves are left to the resize loop.
  if (IsResizing()) {
    noEat = true;
    return false;
  }
  if (site.IsClosing() || site.RootMenu() == nullptr || site.AnimatingMenu() != nullptr) return true;
  if (OfferMouseToOwner(WM_MOUSEMOVE, x, y, noEat)) return true;
  const POINT client{x, y};
  POINT P = client;
  ::ClientToScreen(window, &P);
  HWND W = ::WindowFromPoint(P);
  if (IsChildOf(W, window)) {
    const int i = FindItemByEditWindow(W);
    if (CheckedIndex(i) && i != m_nCurIndex) {
      SelectItem(i, false, true, true, false);
      if (!::IsWindow(window)) return true;
    }
    noEat = true;
    return false;
  }
  // While an in-place edit has the focus, moves elsewhere are swallowed, so hovering does not take
  // the selection from the item being edited.
  if (IsChildOf(::GetFocus(), window)) return true;
  // Outside this menu.
  if (W != window) {
    if (CExtPopupMenuWnd* parent = m_pWndParentMenu) {
      // A move at the remembered creation position is ignored once, so a sub-menu that appears
      // does not lose its place to a pointer that has not moved. The stored point is then set far
      // off the screen, and later moves pass.
      if (P.x == m_ptCreationCursorCopy.x && P.y == m_ptCreationCursorCopy.y) {
        m_ptCreationCursorCopy = POINT{-32767, -32767};
        return true;
      }
      if (::IsWindow(parent->GetSafeHwnd())) {
        POINT pc = P;
        ::ScreenToClient(parent->m_hWnd, &pc);
        if (parent->OnTrackMouseMove(message, pc.x, pc.y, noEat)) {
          if (!::IsWindow(window)) return true;
          m_nMouseIndex = -1;
          return !noEat;
        }
        if (!::IsWindow(window)) return true;
      }
    }
    if (site.InputMenu() == this) {
      // Climbs out of child windows such as an edit, since only a non-child window can be the menu
      // itself.
      HWND top = W;
      while (top != nullptr && (::GetWindowLongPtrW(top, GWL_STYLE) & WS_CHILD) != 0) top = ::GetParent(top);
      auto* under = DYNAMIC_DOWNCAST(CExtPopupMenuWnd, CWnd::FromHandlePermanent(top));
      bool descends = false;
      // With menus A, B and C nested and this being A, a pointer over C gives the walk C, B, A and
      // a match.
      for (CExtPopupMenuWnd* m = under; m != nullptr && !descends; m = m->m_pWndParentMenu) descends = m == this;
      if (under != nullptr && under != this && descends) {
        // Each parent is cleared first and then points at the item that owns the path back to
        // the menu under the pointer, so that leaving the tree later deselects that item.
        CExtPopupMenuWnd* visited = nullptr;
        // Stopping both timers keeps an earlier hover from opening or closing a menu on this path.
        // For A, B and C with the pointer over C, C is left without a mouse index, B gets the item
        // of C and A the item of B.
        for (CExtPopupMenuWnd* m = under; m != nullptr; visited = m, m = m->m_pWndParentMenu) {
          m->m_nPendingIndex = -1;
          m->StopMenuTimer(kTimerHover);
          m->StopMenuTimer(kTimerDelayedClose);
          m->m_stateFlags &= static_cast<BYTE>(~kMenuDelayedClose);
          m->m_nMouseIndex = -1;
          if (visited != nullptr) {
            const int i = m->FindSubmenuItemIndex(visited);
            if (i >= 0 && i != m->m_nCurIndex) m->SelectItem(i, true, true, false, false);
            m->m_nMouseIndex = i;
          }
        }
        under->TakeSiteCapture();
        return true;
      }
      if (m_nCurIndex != -1) {
        CExtPopupMenuWnd* submenu =
            CheckedIndex(m_nCurIndex) && m_items[m_nCurIndex].IsSubmenu() ? m_items[m_nCurIndex].m_pSubmenu : nullptr;
        // The selection stays when the open sub-menu has a current item, Alt is held,
        // kTrackSelectFirst is set or no mouse index is stored. The index is cleared below, so
        // moving further outside does not deselect again.
        const bool keep = IsOpen(submenu) && submenu->m_nCurIndex != -1;
        if (!keep && !extpopup::AsyncHeld(VK_MENU) && (m_dwTrackFlags & kTrackSelectFirst) == 0 &&
            m_nMouseIndex != -1) {
          DeselectCurrentItem(true, true, false);
          if (!::IsWindow(window)) return true;
        }
      }
    }
    m_nMouseIndex = -1;
    return false;
  }
  // Over this menu.
  const int code = HitTest(client, nullptr, nullptr);
  if (code == kAreaExpand) {
    DeselectCurrentItem(true, true, false);
    if (!::IsWindow(window)) return true;
    TakeSiteCapture();
    // The flag keeps further moves over the button from starting the timer again.
    if (g_bMenuExpandOnHover && m_nExpandHover == 0) {
      StartMenuTimer(kTimerExpandHover, 30);
      m_nExpandHover = 1;
    }
    return true;
  }
  if (code == kAreaTearOff && HasTearOffStrip()) {
    DeselectCurrentItem(true, false, false);
    if (!::IsWindow(window)) return true;
    TakeSiteCapture();
    ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEALL));
    if (g_bMenuShowTips && site.InputMenu() == this && (m_stateFlags & kMenuItemCovered) == 0) ShowTearOffTip();
    return true;
  }
  if (StartAutoScroll(code) || !::IsWindow(window)) return true;
  // The current item may also be one of the bottom areas; GetItemRect answers those too.
  if (code != m_nCurIndex && m_nCurIndex != -1) {
    // The old item is invalidated while m_nCurIndex still names it.
    RECT rc{};
    GetItemRect(m_nCurIndex, &rc, true);
    InvalidateRect(&rc);
  }
  if (code == kAreaBottomButton2 || code == kAreaBottomButton1) {
    // An open sub-menu of the current item keeps its selection when the pointer crosses a bottom
    // button.
    if (CheckedIndex(m_nCurIndex) && m_items[m_nCurIndex].IsSubmenu() && IsOpen(m_items[m_nCurIndex].m_pSubmenu))
      return true;
    RECT area{};
    GetItemRect(code, &area, true);
    InvalidateRect(&area);
    DeselectCurrentItem(false, true, false);
    if (!::IsWindow(window)) return true;
    // The current index holds an area code here and not an item index, which is why item access
    // elsewhere tests CheckedIndex first. DoPaint compares it with the same codes to draw the
    // button hot.
    m_nCurIndex = code;
    TakeSiteCapture();
    return true;
  }
  if (code < 0) return false;
  MENUITEMDATA& item = m_items[code];
  // Disabled items take the hover only when g_bDisabledItemsSelectable is set; separators do not
  // take it at all.
  if (item.IsSeparator() || (!IsItemEnabled(code) && !g_bDisabledItemsSelectable)) {
    DeselectCurrentItem(true, true, true);
    if (::IsWindow(window)) TakeSiteCapture();
    return false;
  }
  if (code == m_nCurIndex) return false;
  // Any earlier pending item is cancelled before the new one is set. When SetPendingItem reports a
  // switch, the selection step below is skipped.
  SetPendingItem(-1, nullptr);
  bool switched = false;
  if (item.IsSubmenu()) SetPendingItem(code, &switched);
  if (!::IsWindow(window)) return true;
  if (!switched) {
    TakeSiteCapture();
    SelectItem(code, false, true, false, true);
    if (!::IsWindow(window)) return true;
  }
  m_nMouseIndex = code;
  // The tip text belongs to a finished selection: plain items show it at once. A sub-menu item
  // that was not switched to hides the tip instead and is made pending, unless its sub-menu is
  // already open.
  if (switched || !item.IsSubmenu()) {
    if (g_bMenuShowTips && (m_stateFlags & kMenuItemCovered) == 0 && site.InputMenu() == this) {
      const CString text = m_items[code].GetTipText();
      if (!text.IsEmpty()) {
        RECT rc{};
        GetItemRect(code, &rc, true);
        rc = extpopup::ToScreen(window, rc);
        m_tipWnd.SetText(text);
        m_tipWnd.SetShape(TipShape());
        m_tipWnd.ShowAt(this, &rc, false);
      }
    }
    return true;
  }
  HideOwnTip(false);
  if (!IsOpen(m_items[code].m_pSubmenu)) SetPendingItem(code, nullptr);
  return true;
}
