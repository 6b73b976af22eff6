// Tracking a popup menu: TrackAt turns a filled menu into the tracked tree of the site, closing
// (with or without fade-out), the selection operations the input handlers share (select,
// deselect, the pending item and their timers), the item-focus tracker, and the window's
// message map.
#include <algorithm>

#include "framework/barstyles.h"
#include "toolkit/bars/popup_menu_site.h"
#include "toolkit/bars/popup_menu_util.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/bars/tool_control_bar.h"
#include "toolkit/paint/pm_holder.h"

// The mouse move and button entries lead to empty handlers further down; without them these
// messages would reach the base class.
BEGIN_MESSAGE_MAP(CExtPopupMenuWnd, CExtPopupBaseWnd)
  ON_WM_CANCELMODE()
  ON_WM_TIMER()
  ON_WM_SHOWWINDOW()
  ON_WM_SETCURSOR()
  ON_WM_ACTIVATEAPP()
  ON_WM_MOUSEMOVE()
  ON_WM_RBUTTONDOWN()
  ON_WM_LBUTTONDOWN()
  ON_WM_NCHITTEST()
END_MESSAGE_MAP()

namespace {

// Lock counts of the menus whose selection is changing.
CMap<CExtPopupMenuWnd*, CExtPopupMenuWnd*, int, int>& FocusLocks() {
  // The map is created on first use. A menu without an entry is not locked.
  static CMap<CExtPopupMenuWnd*, CExtPopupMenuWnd*, int, int> locks;
  return locks;
}

// True unless the window the menu had before a call has gone meanwhile.
bool StillAlive(HWND before) { return before == nullptr || ::IsWindow(before); }

}  // namespace

// ---- The item-focus tracker ----

void CExtPopupMenuWnd::ItemFocusTracker_t::Lock() {
  // Trackers of the same menu can nest, as when SelectItem calls DeselectCurrentItem, so the locks
  // are counted per menu and not kept as a flag.
  FocusLocks()[m_pMenu] += 1;
  m_locked = true;
}

void CExtPopupMenuWnd::ItemFocusTracker_t::Unlock() {
  // Each tracker gives back its own lock once, so a second Unlock on it changes nothing and cannot
  // take away the lock of an outer tracker.
  if (!m_locked) return;
  m_locked = false;
  auto* pair = FocusLocks().PLookup(m_pMenu);
  if (pair == nullptr) return;
  // The entry itself has to go with the last lock, because the queries test whether it is present
  // and not what it counts.
  if (pair->value <= 1) FocusLocks().RemoveKey(m_pMenu);
  else --pair->value;
}

// Answers for the menu, not for this tracker: a lock held by another tracker of the same menu
// counts too.
bool CExtPopupMenuWnd::ItemFocusTracker_t::IsLocked() const { return FocusLocks().PLookup(m_pMenu) != nullptr; }

bool CExtPopupMenuWnd::IsItemFocusTracked() { return !IsDone() && FocusLocks().PLookup(this) != nullptr; }

// ---- Tracking ----

void CExtPopupMenuWnd::CloseDroppedComboList() {
  HWND focus = ::GetFocus();
  if (focus == nullptr) return;
  // FromHandlePermanent finds windows that already have an MFC object and returns null for others,
  // so a focus window MFC does not know falls back to its parent.
  CWnd* window = CWnd::FromHandlePermanent(focus);
  if (window == nullptr) window = CWnd::FromHandlePermanent(::GetParent(focus));
  if (window == nullptr) return;
  auto isCombo = [](CWnd* w) { return w != nullptr && w->IsKindOf(RUNTIME_CLASS(CComboBox)); };
  // The focus may sit in the edit field inside a combo box, so the parent is tried when the window
  // itself is not a combo.
  CWnd* combo = isCombo(window) ? window : CWnd::FromHandlePermanent(::GetParent(window->m_hWnd));
  if (!isCombo(combo) || (combo->GetStyle() & 0x3) == 0) return;
  if (combo->SendMessageW(CB_GETDROPPEDSTATE, 0, 0)) combo->SendMessageW(CB_SHOWDROPDOWN, FALSE, 0);
}

// Returns true once the menu has been placed, or for a modal track after its loop has ended; it
// does not tell whether a command was chosen, which chosenId does. Everything that could compete
// with the new menu is closed first, then the menu is registered with the site, and its window is
// created last.
bool CExtPopupMenuWnd::TrackAt(UINT flags, int x, int y, const RECT* exclude, UINT cookie,
                               TrackedAreaCallback callback, UINT* chosenId, bool cookieValid) {
  CExtPopupMenuSite& site = MenuSite();
  // A tree that another track replaces closes at once, and the new one shows without animation.
  if (CExtPopupMenuWnd* root = site.RootMenu()) {
    root->m_dwTrackFlags |= kTrackNoFade;
    flags |= kTrackNoAnimation;
  }
  // One free-standing or fading menu still shown closes.
  for (POSITION pos = g_listMenus.GetHeadPosition(); pos != nullptr;) {
    // GetNext moves pos on before the menu is closed, so the iteration does not depend on the
    // closed menu's list entry.
    auto* other = static_cast<CExtPopupMenuWnd*>(g_listMenus.GetNext(pos));
    if (other == this || other->m_pWndParentMenu != nullptr || !::IsWindow(other->GetSafeHwnd()) ||
        (other->m_dwTrackFlags & (kTrackIndependent | kTrackFadeOut)) == 0)
      continue;
    // Asked before DestroyWindow, which can itself make the site drop its root.
    const bool wasRoot = other == site.RootMenu();
    other->m_dwTrackFlags |= kTrackNoFade;
    other->DestroyWindow();
    if (wasRoot) site.DismissAll();
    CExtToolControlBar::CloseAllButtonMenus();
    break;
  }
  if ((flags & kTrackResizable) != 0 && !CExtPopupBaseWnd::UsesShadowWindow()) flags |= kTrackNoShadow;

  bool tipWasVisible = false;
  if (CExtPopupMenuTipWnd* tip = site.ExistingTipWindow(); tip != nullptr && ::IsWindow(tip->GetSafeHwnd()) &&
                                                           tip->IsWindowVisible()) {
    // A tip still on the screen is destroyed and the pending paints are flushed below, so that the
    // windows under it are redrawn before the menu appears.
    tip->Hide();
    tip->DestroyWindow();
    tipWasVisible = true;
  }
  CWnd::CancelToolTips();
  if (::IsWindow(m_tipWnd.GetSafeHwnd()) && m_tipWnd.IsWindowVisible()) {
    m_tipWnd.Hide();
    m_tipWnd.DestroyWindow();
    tipWasVisible = true;
  }
  if (tipWasVisible) CExtPaintManager::FlushPaintMessages(true, true, true);

  // Cleared ahead of the early returns below, so a track that is refused reads as no command
  // chosen.
  if (chosenId != nullptr) *chosenId = 0;
  if (CExtControlBar::IsFrameInContextHelpMode(::IsWindow(m_hWndCmdReceiver) ? CWnd::FromHandle(m_hWndCmdReceiver) : nullptr))
    flags |= kTrackHelpMode;
  // The clearing mask is applied before the setting mask, so a flag found in both ends up set.
  if (flags & kTrackDisplayOnly) flags = (flags & ~static_cast<UINT>(kTrackDisplayOnlyClears)) | kTrackDisplayOnlySets;
  if (flags & kTrackHelpMode) flags |= kTrackShowAll;
  CloseDroppedComboList();

  // Closing the tree this one replaces keeps the button that opens this one (a title switched
  // to by hovering is set before it tracks).
  CExtBarButton* const trackedButton = CExtToolControlBar::g_pTrackedButton;
  if (!site.IsEmpty()) {
    // No new tree is started from within the closing of the old one.
    if (site.IsClosing()) return false;
    if ((GetTrackFlags() & kTrackIndependent) == 0) site.DismissAll();
  }
  HWND capture = ::GetCapture();
  if (capture != nullptr && CWnd::FromHandlePermanent(capture) != nullptr) {
    ::ReleaseCapture();
    // Releasing the capture notifies the window that held it, which may destroy itself in
    // response, so the handle is tested again before the message is sent.
    if (::IsWindow(capture)) ::SendMessageW(capture, WM_CANCELMODE, 0, 0);
  }
  // Tested a second time because the first dismissal can be skipped for an independent menu, and
  // because the capture window's handlers have run in between.
  if (!site.IsEmpty()) site.DismissAll();
  CExtToolControlBar::g_pTrackedButton = trackedButton;
  // The receiver is tested after all the closing above, which may have destroyed it. Nothing is
  // registered yet, so there is nothing to undo.
  if (m_hWndCmdReceiver == nullptr || !::IsWindow(m_hWndCmdReceiver)) return false;

  // From here a registered root belongs to the site, which deletes it when the tree closes.
  const bool registers = (flags & (kTrackIndependent | kTrackDisplayOnly)) == 0;
  // Independent and display-only menus are not handed to the site, so their ownership stays where
  // it was.
  if (registers) {
    site.SetRoot(this);
    // The site keeps the pointer and EndTracking writes through it later. For a track that is not
    // modal the variable therefore has to outlive this call, until the tree has closed.
    if (chosenId != nullptr) site.SetChosenIdPointer(chosenId);
  }
  // Stored before the window is created, because the code that runs from here on reads the mode
  // from this member.
  m_dwTrackFlags = flags;
  if ((flags & (kTrackHelpMode | kTrackDisplayOnly)) == 0) UpdateEntriesCmdUI();
  if (!CreateAndPlace(flags, x, y, exclude, cookie, callback, cookieValid)) {
    // A registered menu may be deleted by this call, so just the constant is returned after it.
    if (registers) site.DismissAll();
    return false;
  }
  if ((flags & kTrackModal) == 0) return true;

  // The object may be deleted while the loop runs: only its window handle is read.
  HWND window = m_hWnd;
  const CExtPopupMenuSite::ModalLoop loop(site);
  while (!site.IsEmpty()) {
    MSG quit;
    // WM_QUIT is looked at but left in the queue, so the outer message loop still receives it and
    // can end the program.
    if (::PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE)) break;
    // Waits for a message even when a peek has seen it already: WaitMessage would sleep through
    // a timer that fell due just before the peek above, and that timer may be what ends the tree.
    ::MsgWaitForMultipleObjectsEx(0, nullptr, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    DrainMessageQueue(false);
    // A menu whose window has gone ends the loop even if the site already holds another tree.
    if (!::IsWindow(window)) break;
  }
  // The object may be deleted by now. Comparing its address reads nothing from it, and the test
  // leaves a different tree that has taken its place alone.
  if (!CExtToolControlBar::g_bMenuTracking && (flags & kTrackIndependent) == 0 && site.RootMenu() == this)
    site.DismissAll();
  return true;
}

// ---- Closing ----

BOOL CExtPopupMenuWnd::DestroyWindow() {
  // The in-place edits go first (each deletes itself with its window).
  for (INT_PTR i = 0; i < m_items.GetSize(); ++i) {
    CInPlaceEditWnd* edit = m_items[i].m_pEditWnd;
    // The pointer is cleared before the edit's window is destroyed, since the edit deletes itself
    // with it and the item would otherwise be left with a stale address.
    m_items[i].m_pEditWnd = nullptr;
    if (edit != nullptr && ::IsWindow(edit->GetSafeHwnd())) edit->DestroyWindow();
  }
  // Without fading the window is destroyed right here. Otherwise the call sets up the fade and
  // returns TRUE while the window still exists; FadeStep destroys it later.
  if (!IsFadeOutOn()) return CExtPopupBaseWnd::DestroyWindow();

  CExtPopupMenuSite& site = MenuSite();
  if (IsTopLevel()) {
    // A fading menu must no longer receive the input, so this happens at the start of the fade and
    // not at its end.
    site.SetInputMenu(nullptr);
    for (HWND window : {m_hWndCmdReceiver, m_hWndNotifyMenuClosed})
      if (window != nullptr && ::IsWindow(window))
        ::SendMessageW(window, g_nMsgNotifyMenuClosed, 0, reinterpret_cast<LPARAM>(this));
    extpopup::ShowFrameStatusText(m_hWndCmdReceiver, AFX_IDS_IDLEMESSAGE);
  }
  if (CExtToolControlBar::g_bMenuTracking) CExtToolControlBar::CloseAllButtonMenus();
  // A repeated call during the fade finds the mark set and neither restarts the steps nor adds the
  // root to the list again.
  if (m_nFading == 0) {
    if (CheckedIndex(m_nCurIndex)) {
      CExtPopupMenuWnd* submenu = m_items[m_nCurIndex].m_pSubmenu;
      // The fade is left to the open sub-menu: it runs upwards through the parents and will
      // include this menu.
      if (submenu != nullptr && ::IsWindow(submenu->GetSafeHwnd())) return TRUE;
    }
    // Marked before the tree closes: closing a tree starts the fade of its fading root, and this
    // one's starts here (once, with one closed notification).
    for (CExtPopupMenuWnd* menu = this; menu != nullptr; menu = menu->m_pWndParentMenu) {
      menu->m_nFading = 1;
      if (menu->m_pWndParentMenu == nullptr) site.AddFadingMenu(menu);
    }
    if (!site.IsEmpty() && site.RootMenu() == this && (m_dwTrackFlags & kTrackIndependent) == 0) site.DismissAll();
    m_nFadeStep = 0;
    // DismissAll may have taken the window away, so the timer is set just if it is still there.
    if (::IsWindow(GetSafeHwnd())) SetTimer(kTimerFade, static_cast<UINT>(m_nFadeInterval), nullptr);
  }
  return TRUE;
}

void CExtPopupMenuWnd::PostNcDestroy() {
  // The object belongs to its caller, to its parent item or, tracked, to the site: never to its
  // window. A closed top-level menu tells its owner and closes the tree it belongs to.
  if (IsDisplayOnly() || !IsTopLevel() || m_nFading != 0) return;
  for (HWND window : {m_hWndCmdReceiver, m_hWndNotifyMenuClosed})
    if (window != nullptr && ::IsWindow(window))
      ::SendMessageW(window, g_nMsgNotifyMenuClosed, 0, reinterpret_cast<LPARAM>(this));
  CExtPopupMenuSite& site = MenuSite();
  // The IsClosing test matters when the site is itself destroying this window: without it the
  // closing would be entered a second time from inside.
  if (!site.IsEmpty() && !site.IsClosing() && (m_dwTrackFlags & kTrackIndependent) == 0) site.DismissAll();
}

// Marks the whole open chain as done, upwards through the parents and downwards through the
// current sub-menus. The mark is set before the calls go out, since parent and child would
// otherwise keep calling each other.
void CExtPopupMenuWnd::MarkDone() {
  if (IsDone()) return;
  m_nDone |= 0x01;
  if (m_pWndParentMenu != nullptr && !m_pWndParentMenu->IsDone()) m_pWndParentMenu->MarkDone();
  if (CheckedIndex(m_nCurIndex)) {
    if (CExtPopupMenuWnd* submenu = m_items[m_nCurIndex].m_pSubmenu; submenu != nullptr && !submenu->IsDone())
      submenu->MarkDone();
  }
}

// ---- Selection ----

void CExtPopupMenuWnd::StartMenuTimer(UINT_PTR id, UINT ms) {
  // A menu can exist without a window, for instance before it is opened, and then has no timers.
  // Setting an id that is already running restarts its delay.
  if (::IsWindow(GetSafeHwnd())) SetTimer(id, ms, nullptr);
}

void CExtPopupMenuWnd::StopMenuTimer(UINT_PTR id) {
  if (::IsWindow(GetSafeHwnd())) KillTimer(id);
}

void CExtPopupMenuWnd::PaintNow() {
  if (!::IsWindow(GetSafeHwnd()) || !IsWindowVisible()) return;
  // Paints at once through a client DC instead of waiting for WM_PAINT, so the change is visible
  // even while the message queue is busy.
  CClientDC dc(this);
  DoPaint(dc, true);
}

void CExtPopupMenuWnd::DismissOtherSubmenus(int keep) {
  for (int i = 0; i < ItemCount(); ++i) {
    // A keep value of -1 matches no index, so every open sub-menu is closed.
    if (i == keep) continue;
    CExtPopupMenuWnd* submenu = m_items[i].m_pSubmenu;
    if (submenu == nullptr || !::IsWindow(submenu->GetSafeHwnd())) continue;
    extpopup::WithoutFade(submenu, [&] { submenu->DismissLevel(false); });
  }
}

// Takes the mark off the current item, tells the receivers, and closes its sub-menu either now or
// after a delay. The window handle is remembered at the top because hiding windows and sending
// notifications run other code that can close this menu; after each such call the handle decides
// whether members may still be used.
void CExtPopupMenuWnd::DeselectCurrentItem(bool repaint, bool hideTip, bool delayedClose) {
  HWND window = GetSafeHwnd();
  if (hideTip && !IsDisplayOnly()) HideOwnTip(false);
  // The current item may also be a button area (negative code): it is cleared the same way.
  if (m_nCurIndex != -1 && ::IsWindow(window)) {
    RECT rc{};
    GetItemRect(m_nCurIndex, &rc, true);
    InvalidateRect(&rc);
  }
  ItemFocusTracker_t tracker(this);
  if (m_nCurIndex != -1) {
    const int index = m_nCurIndex;
    MENUITEMDATA* item = CheckedIndex(index) ? &m_items[index] : nullptr;
    if (item != nullptr && item->m_pEditText != nullptr) {
      // Leaving an edit item throws away the text typed but not yet accepted: the modified mark
      // and the working copy go, while the text behind m_pEditText is left as it was.
      item->m_editState = static_cast<BYTE>(item->m_editState & ~MENUITEMDATA::kEditModified);
      item->m_sEditCopy.Empty();
      CInPlaceEditWnd* edit = item->InplaceEditWnd();
      if (edit != nullptr && ::IsWindow(edit->GetSafeHwnd()) && edit->IsWindowVisible()) {
        edit->ShowWindow(SW_HIDE);
        if (!StillAlive(window)) return;
      }
    }
    if (item != nullptr) item->PutDisplayBit(MENUITEMDATA::kDisplaySelected, false);
    ItemCoveringNotification_t record;
    record.m_pPopup = this;
    // Event kind 0 reports leaving an item, 1 selecting it and 2 hovering over it. The current
    // index is reset after the call, so a receiver still finds the old item there.
    record.m_eventKind = 0;
    record.m_itemIndex = index;
    SendItemCovering(record);
    if (!StillAlive(window)) return;
    m_nCurIndex = -1;
    // The receiver answers through the record: its kCovered bit replaces the menu's earlier
    // kMenuItemCovered state.
    m_stateFlags = static_cast<BYTE>((m_stateFlags & ~kMenuItemCovered) |
                                     ((record.m_flags & ItemCoveringNotification_t::kCovered) ? kMenuItemCovered : 0));
    // The index is checked again, as the receiver may have changed the items during the
    // notification.
    CExtPopupMenuWnd* submenu = CheckedIndex(index) ? m_items[index].m_pSubmenu : nullptr;
    if (submenu != nullptr) {
      const bool hasWindow = ::IsWindow(submenu->GetSafeHwnd());
      // The sub-menu runs the closing timer in its own window, which gives the pointer time to
      // cross other items on the way to it. A sub-menu already waiting to close, or one without a
      // window, is dismissed at once instead.
      if (delayedClose && hasWindow && (submenu->m_stateFlags & kMenuDelayedClose) == 0) {
        submenu->m_stateFlags |= kMenuDelayedClose;
        submenu->StartMenuTimer(kTimerDelayedClose, g_nSubmenuCloseDelay);
      } else {
        extpopup::WithoutFade(submenu, [&] { submenu->DismissLevel(false); });
        if (!StillAlive(window)) return;
      }
    }
  }
  extpopup::ShowFrameStatusText(m_hWndCmdReceiver, AFX_IDS_IDLEMESSAGE);
  if (repaint) PaintNow();
  tracker.Unlock();
  StopMenuTimer(kTimerAutoExpand);
}

// Notes the item under the pointer. If its sub-menu is already showing, the item becomes current
// at once; otherwise the hover timer is started and selects it later. The opened flag is set to
// true in the first case and left untouched in the second, so the caller has to initialise it.
void CExtPopupMenuWnd::SetPendingItem(int index, bool* opened) {
  CExtPopupMenuWnd* submenu = CheckedIndex(index) ? m_items[index].m_pSubmenu : nullptr;
  if (submenu != nullptr && ::IsWindow(submenu->GetSafeHwnd()) && submenu->IsWindowVisible()) {
    HWND window = GetSafeHwnd();
    DismissOtherSubmenus(index);
    if (!StillAlive(window)) return;
    // The pointer is back on the item, so the delayed close is called off, both as a flag and as a
    // timer.
    submenu->m_stateFlags &= static_cast<BYTE>(~kMenuDelayedClose);
    submenu->StopMenuTimer(kTimerDelayedClose);
    // The sub-menu's own selection is cleared without a delay, which also closes any level open
    // below it.
    submenu->DeselectCurrentItem(true, false, false);
    submenu->PaintNow();
    MenuSite().SetInputMenu(submenu);
    m_nPendingIndex = -1;
    StopMenuTimer(kTimerExpandHover);
    // The mark is moved directly instead of through DeselectCurrentItem, which would close the
    // sub-menu that is to stay open.
    if (CheckedIndex(m_nCurIndex)) m_items[m_nCurIndex].PutDisplayBit(MENUITEMDATA::kDisplaySelected, false);
    m_items[index].PutDisplayBit(MENUITEMDATA::kDisplaySelected, true);
    m_nCurIndex = index;
    PaintNow();
    if (opened != nullptr) *opened = true;
    return;
  }
  ItemFocusTracker_t tracker(this);
  // Moving the pointer within one item must not restart the hover delay, or the item would not be
  // selected until the pointer stood still.
  if (index == m_nPendingIndex) return;
  StopMenuTimer(kTimerHover);
  // A negative index cancels the hover: the timer is stopped above, and no notification is sent.
  if (index < 0) {
    m_nPendingIndex = -1;
    return;
  }
  m_nPendingIndex = index;
  ItemCoveringNotification_t record;
  record.m_pPopup = this;
  record.m_eventKind = 2;
  record.m_itemIndex = index;
  HWND window = GetSafeHwnd();
  SendItemCovering(record);
  // The receiver may have closed the menu, in which case no timer may be started for it.
  if (!StillAlive(window)) return;
  m_stateFlags = static_cast<BYTE>((m_stateFlags & ~kMenuItemCovered) |
                                   ((record.m_flags & ItemCoveringNotification_t::kCovered) ? kMenuItemCovered : 0));
  StopMenuTimer(kTimerAutoExpand);
  tracker.Unlock();
  StartMenuTimer(kTimerHover, g_nHoverDelay);
}

void CExtPopupMenuWnd::ScrollCurrentItemIntoView() {
  if ((m_stateFlags & kMenuScrollMode) == 0 || !CheckedIndex(m_nCurIndex)) return;
  RECT band = m_rcMenuArea, item{}, borders{};
  GetBorderInsets(&borders);
  const int last = GetLastScrollPosition();
  // The visible band loses the height of a scroll button just where there is something to scroll
  // to: the lower one unless the end is reached, the upper one unless the offset is 0.
  if (m_nScrollOffset != last) {
    band.bottom = m_rcScrollDown.top;
    if (m_stateFlags & kMenuItemsHidden) band.bottom = std::min(band.bottom, m_rcExpandButton.top);
  }
  if (m_nScrollOffset != 0) band.top = m_rcScrollUp.bottom;
  const int before = m_nScrollOffset;
  GetItemRect(m_nCurIndex, &item, true);
  if (item.bottom >= band.bottom) {
    // With a band bottom of 200, an item from 210 to 230 and borders of 2 and 2, the offset falls
    // by 34 and the item ends at 196, clear of the edge. Its rectangle is moved along so that the
    // test of the top edge sees the new place.
    m_nScrollOffset += band.bottom - item.bottom - borders.top - borders.bottom;
    OffsetRect(&item, 0, band.bottom - item.bottom - borders.top - borders.bottom);
  }
  // Tested last, so for an item taller than the band the top edge wins.
  if (item.top <= band.top) m_nScrollOffset += band.top - item.top + borders.top + borders.bottom;
  // Keeps the offset between the last position and 0, as the border allowance can push it beyond
  // either end.
  m_nScrollOffset = std::max(last, std::min(0, m_nScrollOffset));
  if (m_nScrollOffset != before)
    for (INT_PTR i = 0; i < m_items.GetSize(); ++i) {
      const RECT empty{};
      m_items[i].SetRect(&empty, false);
      m_items[i].SetRect(&empty, true);
    }
}

void CExtPopupMenuWnd::ShowStatusTextForCurrentItem() {
  UINT id = AFX_IDS_IDLEMESSAGE;
  if (CheckedIndex(m_nCurIndex)) {
    const MENUITEMDATA& item = m_items[m_nCurIndex];
    // Any item that is not a selected, ordinary command item leaves the idle message in the status
    // bar.
    if ((item.m_displayFlags & MENUITEMDATA::kDisplaySelected) && item.IsCommandItem() && !item.IsStandalone()) {
      const UINT prompt = extpopup::SystemCommandPrompt(item.m_nCmdId);
      id = prompt != 0 ? prompt : item.m_nCmdId;
      // An id in this range that has no system prompt of its own is not used as a text id; the
      // idle message is shown instead.
      if (id == item.m_nCmdId && id >= 0xF000 && id <= 0xF1EF) id = AFX_IDS_IDLEMESSAGE;
    }
  }
  extpopup::ShowFrameStatusText(m_hWndCmdReceiver, id);
}

// Makes an item current and, if asked, opens its sub-menu and selects the first usable item there.
// With delayedClose the sub-menu of the item just left stays open for a while. The steps run under
// a focus lock, and the window is tested after each call that may close the menu.
void CExtPopupMenuWnd::SelectItem(int index, bool openSubmenu, bool repaint, bool selectFirst, bool delayedClose) {
  HWND window = GetSafeHwnd();
  ItemFocusTracker_t tracker(this);
  // Selecting the current item again skips the notifications but still goes on below, so a later
  // call can open the sub-menu of an item that was selected without it.
  if (index != m_nCurIndex) {
    DeselectCurrentItem(false, true, delayedClose);
    if (!StillAlive(window)) return;
    m_nCurIndex = index;
    // A negative index, including the code of a button area, is stored as current and ends here,
    // since there is no item to mark or open.
    if (index < 0) return;
    ItemCoveringNotification_t record;
    record.m_pPopup = this;
    record.m_eventKind = 1;
    record.m_itemIndex = index;
    record.m_flags = static_cast<BYTE>((openSubmenu ? ItemCoveringNotification_t::kOpensSubmenu : 0) |
                                       (selectFirst ? ItemCoveringNotification_t::kSelectsFirstOfSubmenu : 0));
    SendItemCovering(record);
    if (!StillAlive(window)) return;
    m_stateFlags = static_cast<BYTE>((m_stateFlags & ~kMenuItemCovered) |
                                     ((record.m_flags & ItemCoveringNotification_t::kCovered) ? kMenuItemCovered : 0));
  }
  if (!delayedClose && openSubmenu) {
    // Without a delay the sub-menus of other items close now, including one still waiting for its
    // closing timer, so two cannot be open side by side.
    DismissOtherSubmenus(m_nCurIndex);
    if (!StillAlive(window)) return;
    StopMenuTimer(kTimerHover);
  }
  // The rest works on one copy of the index, whatever the calls below do to the member.
  const int current = m_nCurIndex;
  bool selected = false;
  // A disabled or hidden item stays current but is neither marked nor opened.
  if (CheckedIndex(current) && IsItemEnabled(current) && m_items[current].IsVisible()) {
    m_items[current].PutDisplayBit(MENUITEMDATA::kDisplaySelected, true);
    selected = true;
    ScrollCurrentItemIntoView();
  }
  // Has to follow the marking, because the status text is chosen from the item's selected bit.
  ShowStatusTextForCurrentItem();
  if (repaint) PaintNow();

  bool opened = false;
  MENUITEMDATA* const item = selected && openSubmenu ? &m_items[current] : nullptr;
  CInPlaceEditWnd* edit = item != nullptr ? item->InplaceEditWnd() : nullptr;
  // While the item's edit field is showing, its sub-menu is kept shut.
  const bool editShown = edit != nullptr && ::IsWindow(edit->GetSafeHwnd()) && edit->IsWindowVisible();
  if (item != nullptr && item->IsSubmenu() && item->m_pSubmenu != nullptr && !editShown) {
    if (!IsDisplayOnly()) ReleaseSiteCapture();
    CExtPopupMenuWnd* submenu = item->m_pSubmenu;
    RECT rc{};
    GetItemRect(current, &rc, true);
    rc.left -= m_nLeftBandWidth;
    if (::IsWindow(window)) {
      ::ClientToScreen(window, reinterpret_cast<POINT*>(&rc.left));
      ::ClientToScreen(window, reinterpret_cast<POINT*>(&rc.right));
    }
    // A sub-menu that still has its window is shown again where it was. This does not count as
    // opened, so the automatic expansion below may still be started.
    if (::IsWindow(submenu->GetSafeHwnd())) {
      if (!submenu->IsWindowVisible()) {
        submenu->SetWindowPos(nullptr, 0, 0, 0, 0,
                              SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
        submenu->PaintNow();
      }
    } else {
      // The sub-menu takes over a fixed selection of this menu's track flags, so those modes hold
      // for the whole tree.
      const UINT flags = ((item->m_displayFlags & MENUITEMDATA::kDisplayAttachedSubmenu) ? 0x20u : 0u) |
                         (m_dwTrackFlags & 0x2101600u);
      // The sub-menu is placed from the item's top right corner in screen coordinates. The item's
      // rectangle goes along as the area to exclude, and its index as the cookie for the paint
      // callback.
      if (!submenu->CreateAndPlace(flags, rc.right, rc.top, &rc, static_cast<UINT>(current),
                                    &CExtPopupMenuWnd::PaintAttachedItemCallback, false))
        return;
      opened = true;
    }
    if (!StillAlive(window)) return;
    if (selectFirst && submenu->ItemCount() > 0) {
      for (int i = 0; i < submenu->ItemCount(); ++i) {
        // Separators, disabled and hidden items are passed over; if nothing else is left, the
        // sub-menu opens without a selection.
        if (submenu->m_items[i].IsSeparator() || !submenu->IsItemEnabled(i) || !submenu->m_items[i].IsVisible())
          continue;
        // The nested call does not open a further level, and it leaves out the repaint while a
        // menu is being animated.
        submenu->SelectItem(i, false, MenuSite().AnimatingMenu() == nullptr, false, false);
        break;
      }
    }
    PaintNow();
  }
  tracker.Unlock();
  // Each completed selection restarts the wait for the automatic expansion. It is set again just
  // for a top-level menu that still hides items and has not opened a sub-menu in this call.
  StopMenuTimer(kTimerAutoExpand);
  if (!opened && IsTopLevel() && (m_stateFlags & kMenuItemsHidden) != 0 && (m_stateFlags & kMenuExpanded) == 0)
    StartMenuTimer(kTimerAutoExpand, g_nAutoExpandDelay);
}

// ---- Message handlers ----

BOOL CExtPopupMenuWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  if (IsHelpMode()) {
    ::SetCursor(::LoadCursorW(nullptr, IDC_HELP));
    return TRUE;
  }
  POINT point{};
  ::GetCursorPos(&point);
  ScreenToClient(&point);
  bool inEdit = false;
  // HitTest also reports whether the point lies in the item's edit field, which picks the text
  // cursor below.
  const int area = HitTest(point, &inEdit, nullptr);
  if (area == kAreaTearOff && HasTearOffStrip()) {
    ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEALL));
    return TRUE;
  }
  if (CheckedIndex(area)) {
    const MENUITEMDATA& item = m_items[area];
    // Items with a callback are left to the base class, so the cursors chosen below do not apply
    // to them.
    if (item.HasCallback()) return CExtPopupBaseWnd::OnSetCursor(pWnd, nHitTest, message);
    if (item.m_pEditText != nullptr && IsItemEnabled(area)) {
      ::SetCursor(::LoadCursorW(nullptr, inEdit ? IDC_IBEAM : IDC_ARROW));
      return TRUE;
    }
  }
  return CExtPopupBaseWnd::OnSetCursor(pWnd, nHitTest, message);
}

// The thread's mouse hook feeds the menu; the window's own mouse messages go nowhere.
void CExtPopupMenuWnd::OnMouseMove(UINT, CPoint) {}
void CExtPopupMenuWnd::OnLButtonDown(UINT, CPoint) {}
void CExtPopupMenuWnd::OnRButtonDown(UINT, CPoint) {}
