// How a tracked menu ends and what its timers do: EndTracking in its nine steps,
// closing one level (DismissLevel), WM_CANCELMODE, and the timers: the delayed sub-menu close
// (664), the hover delay (667), auto-scrolling with its acceleration (668), hover-to-expand
// (670), the fade-out in steps with the faded root leaving the site's list (674) and the
// automatic expansion (675).
#include <vector>

#include "toolkit/bars/popup_menu_site.h"
#include "toolkit/bars/popup_menu_util.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/bars/sound_player.h"
#include "toolkit/bars/tool_control_bar.h"
#include "toolkit/docking/control_bar.h"
#include "toolkit/foundation/cmd_item.h"
#include "toolkit/paint/pm_holder.h"

namespace {

// While a tear-off drag runs, the menus leave cancel mode alone.
bool TearOffDragging() { return CExtPopupMenuWnd::TEAROFFNOTIFICATON::g_pTearOff != nullptr; }

}  // namespace

// ---- Ending the tracking ----

void CExtPopupMenuWnd::ExecuteItem(MENUITEMDATA& item) {
  if (!IsFadeOutOn() && ::IsWindow(m_shadowWindow.GetSafeHwnd())) m_shadowWindow.DestroyWindow();
  // The root is marked before EndTracking runs, because that call may delete this menu and the
  // whole chain above it.
  if (CExtPopupMenuWnd* root = RootOfChain()) root->m_nCommandChosen |= 0x01;
  EndTracking(item.m_nCmdId, item.m_hWndTarget);
}

// Command 0 ends the tracking without running anything. An id that FindWindowCommand knows goes
// out through DeliverCommand, another nonzero id as a posted WM_COMMAND, and kTrackNoDelivery
// suppresses both while the chosen id is still written. The window, flag and root values are
// copied first because closing the tree can delete this object midway.
void CExtPopupMenuWnd::EndTracking(UINT commandId, HWND target) {
  CExtPopupMenuSite& site = MenuSite();
  const bool displayOnly = IsDisplayOnly();
  const bool fades = IsFadeOutOn();
  if (!fades && ::IsWindow(m_shadowWindow.GetSafeHwnd())) m_shadowWindow.DestroyWindow();
  if (UINT* chosen = site.ChosenIdPointer()) *chosen = commandId;
  CExtPopupMenuWnd* root = RootOfChain();
  if (root == nullptr) {
    root = this;
    while (root->m_pWndParentMenu != nullptr) root = root->m_pWndParentMenu;
  }
  const bool noDelivery = (m_dwTrackFlags & kTrackNoDelivery) != 0;
  CExtCmdItem* command = nullptr;
  // The lookup uses the menu's command receiver even when target names another window; target
  // decides just where the command is delivered.
  if (commandId != 0 && !noDelivery) command = extpopup::FindWindowCommand(m_hWndCmdReceiver, commandId);
  HWND rootWindow = root->GetSafeHwnd();
  HWND to = target != nullptr ? target : m_hWndCmdReceiver;
  HWND self = GetSafeHwnd();
  const HWND notify = m_hWndNotifyMenuClosed;
  if (!fades) {
    // The walk goes from this menu outwards to the root, so the visible chain is off the screen
    // before the command runs.
    for (CExtPopupMenuWnd* menu = this; menu != nullptr; menu = menu->m_pWndParentMenu)
      if (::IsWindow(menu->GetSafeHwnd())) ::ShowWindow(menu->m_hWnd, SW_HIDE);
    if (!g_PaintManagerHolder.HasOs(extpaint::OsNT5OrLater))
      CExtPaintManager::FlushWindowPaintMessages(nullptr, true, true, true);
  }
  // The message is sent synchronously and carries this pointer, so the menu still exists when the
  // receiver starts to handle it. The receiver may close the menu, which is why the window handle
  // is tested again further down.
  if (notify != nullptr && ::IsWindow(notify))
    ::SendMessageW(notify, g_nMsgNotifyMenuClosed, commandId, reinterpret_cast<LPARAM>(this));
  if (!fades) {
    if (::IsWindow(rootWindow)) ::PostMessageW(rootWindow, WM_CLOSE, 0, 0);
    if (CExtToolControlBar::g_bMenuTracking) CExtToolControlBar::CloseAllButtonMenus();
  }
  // From here this object may be gone: only locals are read once the tree closed.
  if (to != nullptr && ::IsWindow(to) && (!::IsWindow(self) || !displayOnly)) {
    if (command != nullptr) {
      const bool byKey = site.IsHandlingKey();
      // While the site handles a key the command is handed over to it instead of being delivered
      // from inside the key handling. The other path below does the same for plain ids.
      if (byKey) site.HoldCommand(m_hWndCmdReceiver, to, commandId);
      if (!fades) site.DismissAll();
      if (!byKey) command->DeliverCommand(to, true);
    } else {
      if (::IsWindow(self) && fades && CheckedIndex(m_nCurIndex)) {
        // With an open sub-menu the ending is passed down, because a fade walks from its starting
        // menu up through the parents and so must start at the innermost level. The sub-menu's own
        // call also delivers the command, and the return keeps it from going out twice.
        CExtPopupMenuWnd* submenu = m_items[m_nCurIndex].m_pSubmenu;
        if (submenu != nullptr && ::IsWindow(submenu->GetSafeHwnd())) {
          if (commandId == 0) extpopup::WithoutFade(submenu, [&] { submenu->EndTracking(commandId, target); });
          else submenu->EndTracking(commandId, target);
          return;
        }
      }
      if (!noDelivery && commandId != 0) {
        if (site.IsHandlingKey()) site.HoldCommand(nullptr, to, commandId);
        else ::PostMessageW(to, WM_COMMAND, commandId, 0);
      }
    }
    g_SoundPlayer->PlaySoundEvent(CExtSoundPlayer::kSoundMenuCommand);
  }
  // A window that is gone means the tree has already closed, perhaps together with this object, so
  // no member may be touched past this point.
  if (!::IsWindow(self)) return;
  // With fading on, DestroyWindow starts the fade timer and leaves the window in place until
  // FadeStep removes it.
  if (fades) DestroyWindow();
  else site.DismissAll();
}

// Closes the open sub-menus below this one, depth first, and then this level. With keepWindow set,
// the sub-menus still close and the selection is still cleared, but this menu's own window stays
// as it is.
void CExtPopupMenuWnd::DismissLevel(bool keepWindow) {
  HWND window = GetSafeHwnd();
  CExtControlBar::ShowFrameStatusTextForCommand(CWnd::GetFocus(), AFX_IDS_IDLEMESSAGE);
  const bool displayOnly = IsDisplayOnly();
  if (!displayOnly) {
    HideOwnTip(false);
    // Hiding the tip can lead to the window being destroyed; the work stops then, as the object
    // may have gone with it.
    if (window != nullptr && !::IsWindow(window)) return;
    FreeCachedResources();
    ReleaseSiteCapture();
  }
  for (INT_PTR i = 0; i < m_items.GetSize(); ++i) {
    m_items[i].PutDisplayBit(MENUITEMDATA::kDisplaySelected, false);
    if (CExtPopupMenuWnd* submenu = m_items[i].m_pSubmenu) {
      if (::IsWindow(submenu->GetSafeHwnd())) submenu->DismissLevel(false);
    }
  }
  // Both indexes are reset even when the window is kept, so a menu that stays up has no current
  // item pointing at a closed sub-menu.
  m_nMouseIndex = -1;
  m_nCurIndex = -1;
  if (keepWindow || !::IsWindow(GetSafeHwnd())) return;
  const bool fades = IsFadeOutOn();
  // Read before DestroyWindow, which can make the site give up its root through PostNcDestroy; the
  // last line then works from locals and a static flag.
  const bool isRoot = MenuSite().RootMenu() == this;
  if (!fades) {
    if (::IsWindow(m_shadowWindow.GetSafeHwnd()) && m_shadowWindow.IsWindowVisible()) m_shadowWindow.ShowWindow(SW_HIDE);
    ::ShowWindow(m_hWnd, SW_HIDE);
  }
  // A display-only menu that does not fade is merely hidden; its window is not destroyed here.
  if (!displayOnly) {
    SetPendingItem(-1, nullptr);
    if (!::IsWindow(window)) return;
    DestroyWindow();
  }
  if (CExtToolControlBar::g_bMenuTracking && isRoot && !displayOnly && !fades) CExtToolControlBar::CloseAllButtonMenus();
}

void CExtPopupMenuWnd::OnCancelMode() {
  // Cancel mode is ignored during a tear-off drag, which would otherwise lose the menu it started
  // from.
  if (TearOffDragging() || IsDisplayOnly()) return;
  HWND window = GetSafeHwnd();
  // Set before DismissAll so that the tree closes at once instead of fading out.
  m_dwTrackFlags |= kTrackNoFade;
  CExtPopupMenuSite& site = MenuSite();
  // Just the site's own root closes the tree. A sub-menu, an independent menu or one already
  // fading leaves the site alone.
  if ((m_dwTrackFlags & kTrackIndependent) == 0 && m_nFading == 0 && site.RootMenu() == this) site.DismissAll();
  if (!::IsWindow(window) && CExtToolControlBar::g_bMenuTracking) CExtToolControlBar::CloseAllButtonMenus();
}

// ---- Timers ----

void CExtPopupMenuWnd::OnTimer(UINT_PTR nIDEvent) {
  CExtPopupMenuSite& site = MenuSite();
  HWND window = GetSafeHwnd();
  switch (nIDEvent) {
    case kTimerDelayedClose:
      StopMenuTimer(kTimerDelayedClose);
      // SetPendingItem clears this flag when the pointer comes back to the sub-menu's item.
      // Killing a timer does not remove a WM_TIMER already in the queue, so a late tick has to
      // find the flag cleared and do nothing.
      if (m_stateFlags & kMenuDelayedClose) {
        m_stateFlags &= static_cast<BYTE>(~kMenuDelayedClose);
        extpopup::WithoutFade(this, [&] { DismissLevel(false); });
      }
      return;
    case kTimerHover: {
      // The timer is left running here, so the hover is tried again on the next tick until the
      // animation has ended.
      if (site.AnimatingMenu() != nullptr) return;
      StopMenuTimer(kTimerHover);
      if (site.IsClosing()) return;
      Invalidate(FALSE);
      POINT cursor{};
      ::GetCursorPos(&cursor);
      ScreenToClient(&cursor);
      const int pending = m_nPendingIndex;
      if (CheckedIndex(pending)) {
        RECT rc{};
        GetItemRect(pending, &rc, true);
        // The item is selected, and its sub-menu opened, if the pointer still rests on it after
        // the delay. Otherwise the pending item is dropped without a selection.
        if (::PtInRect(&rc, cursor)) SelectItem(pending, true, true, false, false);
      }
      m_nPendingIndex = -1;
      return;
    }
    case kTimerAutoScroll:
      AutoScrollStep();
      return;
    case kTimerExpandHover:
      // The counter grows by 50 a tick: from 0 it reaches 1500 after 30 ticks, and the 31st stops
      // the timer and expands the menu if the pointer is still on the button.
      if (m_nExpandHover > 1499) {
        StopMenuTimer(kTimerExpandHover);
        m_nExpandHover = 0;
        POINT cursor{};
        ::GetCursorPos(&cursor);
        ScreenToClient(&cursor);
        if (IsCollapsed() && site.AnimatingMenu() == nullptr && ::PtInRect(&m_rcExpandButton, cursor)) ExpandMenu();
      } else {
        // A value below 2 counts as a fresh start, so the first tick leaves exactly 50.
        if (m_nExpandHover < 2) m_nExpandHover = 0;
        m_nExpandHover += 50;
      }
      return;
    case kTimerFade:
      FadeStep();
      return;
    case kTimerAutoExpand:
      if (CheckedIndex(m_nCurIndex)) {
        const MENUITEMDATA& item = m_items[m_nCurIndex];
        const CInPlaceEditWnd* edit = item.InplaceEditWnd();
        // Typing in an in-place edit puts the expansion off without cancelling it: the timer keeps
        // running and the next tick asks again.
        if (edit != nullptr && edit->GetSafeHwnd() != nullptr && ::GetFocus() == edit->GetSafeHwnd()) return;
        // An open sub-menu cancels the expansion instead, since expanding would move the item it
        // hangs from.
        if (item.m_pSubmenu != nullptr && ::IsWindow(item.m_pSubmenu->GetSafeHwnd())) {
          StopMenuTimer(kTimerAutoExpand);
          return;
        }
      }
      StopMenuTimer(kTimerAutoExpand);
      if (::IsWindow(window)) ExpandMenu();
      return;
    default:
      CExtPopupBaseWnd::OnTimer(nIDEvent);
  }
}

// Moves the items by one step. The offset is 0 at the top of the list and negative further down,
// with GetLastScrollPosition as its lowest value, so scrolling up adds the step and scrolling down
// subtracts it.
void CExtPopupMenuWnd::AutoScrollStep() {
  HWND window = GetSafeHwnd();
  SetPendingItem(-1, nullptr);
  if (CheckedIndex(m_nCurIndex)) {
    DeselectCurrentItem(true, true, false);
    if (!::IsWindow(window)) return;
  }
  POINT cursor{};
  ::GetCursorPos(&cursor);
  ScreenToClient(&cursor);
  if (m_nScrollStep > g_nScrollStepMax) m_nScrollStep = g_nScrollStepMax;
  // A pointer outside both scroll buttons leaves delta at 0, which ends the scrolling below.
  int delta = 0;
  if (::PtInRect(&m_rcScrollUp, cursor)) delta = m_nScrollStep;
  else if (::PtInRect(&m_rcScrollDown, cursor)) delta = -m_nScrollStep;
  m_nScrollOffset += delta;
  bool stop = delta == 0;
  if (m_nScrollOffset > 0) {
    m_nScrollOffset = 0;
    stop = true;
  }
  const int last = GetLastScrollPosition();
  if (m_nScrollOffset < last) {
    m_nScrollOffset = last;
    stop = true;
  }
  if (!stop && g_bScrollAcceleration && static_cast<int>(g_nScrollAccelerationPeriod) >= 0 &&
      g_nScrollAccelerationPercent > 0) {
    m_nScrollClock += 50;
    if (m_nScrollClock >= static_cast<int>(g_nScrollAccelerationPeriod)) {
      m_nScrollClock = 0;
      // The step grows by the percentage once per period. With a step of 5 and 20 percent, scaled
      // is 100, the sum 120 and the new step 6; one period later 6 gives 120, 144 and, rounded, 7.
      // A result above the maximum is cut at the start of the next tick.
      const int scaled = ::MulDiv(m_nScrollStep, 100, 5);
      m_nScrollStep = ::MulDiv(scaled + ::MulDiv(scaled, g_nScrollAccelerationPercent, 100), 5, 100);
    }
  }
  if (stop) {
    StopMenuTimer(kTimerAutoScroll);
    // The next scroll starts again at the slow step, without speed left over from this one.
    m_nScrollStep = 5;
    m_nScrollClock = 0;
    m_nScrollDirection = 0;
  } else {
    m_nScrollDirection = delta;
  }
  for (INT_PTR i = 0; i < m_items.GetSize(); ++i) {
    const RECT empty{};
    // Stored item rectangles belong to the old offset, so both kinds are emptied after the move.
    m_items[i].SetRect(&empty, false);
    m_items[i].SetRect(&empty, true);
  }
  Invalidate(FALSE);
}

// One tick of the fade: a step lowers the opacity of the chain; the tick after the last step
// destroys the windows from this menu outwards and deletes a faded root of the site's list.
void CExtPopupMenuWnd::FadeStep() {
  // At least one step is assumed, as the count is the divisor of the opacity below.
  const int steps = m_nFadeSteps > 0 ? m_nFadeSteps : 1;
  if (m_nFadeStep < steps) {
    // With 4 steps the opacity runs 191, 128, 64, 0, so the last step already leaves the windows
    // fully transparent and the tick after it can destroy them unseen.
    const BYTE alpha = static_cast<BYTE>(::MulDiv(steps - m_nFadeStep - 1, 255, steps));
    for (CExtPopupMenuWnd* menu = this; menu != nullptr; menu = menu->m_pWndParentMenu) {
      HWND hwnd = menu->GetSafeHwnd();
      if (!::IsWindow(hwnd) || !::IsWindowVisible(hwnd)) continue;
      if (m_nFadeStep == 0) {
        menu->m_nFading |= 0x01;
        const LONG_PTR ex = ::GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
        // The layered style is needed for SetLayeredWindowAttributes to work, and the transparent
        // one together with disabling the window keeps a fading menu from taking mouse input.
        if ((ex & (WS_EX_LAYERED | WS_EX_TRANSPARENT)) != (WS_EX_LAYERED | WS_EX_TRANSPARENT))
          ::SetWindowLongPtrW(hwnd, GWL_EXSTYLE, ex | WS_EX_LAYERED | WS_EX_TRANSPARENT);
        ::EnableWindow(hwnd, FALSE);
      }
      ::SetLayeredWindowAttributes(hwnd, 0, alpha, LWA_ALPHA);
      HWND shadow = menu->m_shadowWindow.GetSafeHwnd();
      if (shadow != nullptr && ::IsWindowVisible(shadow)) menu->m_shadowWindow.UpdateLayered(alpha);
      CExtPaintManager::FlushPaintMessages(true, true, true);
    }
    ++m_nFadeStep;
    return;
  }
  StopMenuTimer(kTimerFade);
  if (::IsWindow(m_shadowWindow.GetSafeHwnd())) m_shadowWindow.DestroyWindow();
  // This object may be deleted below (its parent's items own it): only locals from here.
  CExtPopupMenuSite& site = MenuSite();
  // The chain is collected up front, because a menu deleted along the way can no longer be asked
  // for its parent.
  std::vector<CExtPopupMenuWnd*> chain;
  for (CExtPopupMenuWnd* menu = this; menu != nullptr; menu = menu->m_pWndParentMenu) chain.push_back(menu);
  // Clearing a parent's items deletes the menu before it in the chain (already done with).
  for (CExtPopupMenuWnd* menu : chain) {
    menu->BuildItemsFromMenu(nullptr, false, false);
    HWND shadow = menu->m_shadowWindow.GetSafeHwnd();
    if (shadow != nullptr && ::IsWindowVisible(shadow)) menu->m_shadowWindow.DestroyWindow();
    // The base class version is called by name, since this class's own DestroyWindow would treat
    // the call as the start of a fade.
    if (::IsWindow(menu->GetSafeHwnd())) menu->CExtPopupBaseWnd::DestroyWindow();
  }
  // A sub-menu's fade leaves the tree to be closed now (its root is still the site's).
  CExtPopupMenuWnd* root = chain.back();
  if (site.RootMenu() == root) site.DismissAll();
  // A root in the fading list is deleted here unless the site still holds it as its current root,
  // which would leave the site with a dangling pointer.
  if (site.IsFadingMenu(root) && site.RootMenu() != root) delete root;  // leaves the list
}

