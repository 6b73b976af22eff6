// A bar button's reactions: hover, clicks, opening its drop-down menu (modelessly, or tracked
// until it closes for a button that takes over the chosen command), delivering its command,
// tool tips, context help, its place in a popup menu and the side its menu opens to.
#include "toolkit/bars/bar_button.h"
#include "toolkit/bars/popup_menu_util.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/bars/tool_control_bar.h"
#include "toolkit/foundation/cmd_icon.h"
#include "toolkit/foundation/cmd_item.h"
#include "toolkit/foundation/cmd_manager.h"

namespace {

// True only while the bar object has a live window. The reactions below ask again after calls that
// can run other code, since a menu command or a notification handler may destroy the bar's window
// in between.
bool BarAlive(CExtToolControlBar* bar) { return bar != nullptr && bar->GetSafeHwnd() != nullptr && ::IsWindow(bar->GetSafeHwnd()); }

// The dock-site frame of the bar, or its parent frame.
CWnd* HelpFrameOf(CExtToolControlBar* bar) {
  // The bar must not be null here, as it is read without a test; callers check it first.
  if (bar->m_pDockSite != nullptr) return bar->m_pDockSite;
  return bar->GetParentFrame();
}

}  // namespace

void CExtBarButton::ShowStatusText(UINT id) const {
  if (CWnd* target = GetCmdTargetWindow()) CExtControlBar::ShowFrameStatusTextForCommand(target, id);
}

bool CExtBarButton::CanHoverSwitchMenu() { return m_ownerBar != nullptr && m_ownerBar->CanHoverSwitchMenu(this); }

CExtPopupMenuWnd* CExtBarButton::CreatePopupMenuObject() {
  // The bar's window, or null without a bar, is passed as the starting point of the request, and
  // the button itself travels as the LPARAM. The downcast turns an object of another class into
  // null, which OnTrackPopup treats as no menu.
  HWND start = m_ownerBar != nullptr ? m_ownerBar->GetSafeHwnd() : nullptr;
  return DYNAMIC_DOWNCAST(CExtPopupMenuWnd, CExtPopupMenuWnd::RequestMenuObject(
                                                start, RUNTIME_CLASS(CExtPopupMenuWnd), reinterpret_cast<LPARAM>(this), 0));
}

void CExtBarButton::SetMenu(HMENU menu, bool takeFirstSubMenu, bool owned) {
  // An owned menu is destroyed before it is replaced, but not when the same handle is set again,
  // because the button would then keep a dead handle.
  if (m_menuOwned && m_menu != nullptr && m_menu != menu && ::IsMenu(m_menu)) ::DestroyMenu(m_menu);
  m_menu = menu;
  // Clearing the menu ends here, so the sub-menu and ownership flags and the disabled style stay
  // as they were.
  if (menu == nullptr) return;
  if (LPCTSTR profile = ProfileName()) g_CommandManagerHolder->ImportMenuHandle(profile, menu, false, true, true);
  m_menuTakesFirstSubMenu = takeFirstSubMenu ? 1 : 0;
  m_menuOwned = owned ? 1 : 0;
  // A button that has just been given a menu loses its disabled bit, so it can be opened at once.
  ModifyStyle(0, TBBS_DISABLED);
}

// The result is combined into the menu's track flags. A bar without a dock site is judged by its
// alignment style, a bar with one by the id of the dock bar that holds it. Both ways agree: a left
// bar gives 1, a right one 3, a bottom one 6, and everything else, including no bar at all, gives
// 4.
UINT CExtBarButton::GetTrackAlignment() const {
  CExtToolControlBar* bar = m_ownerBar;
  if (bar == nullptr) return 4;
  if (bar->m_pDockSite == nullptr) {
    const DWORD style = bar->GetBarStyle();
    if (style & CBRS_ALIGN_RIGHT) return 3;
    if (style & CBRS_ALIGN_LEFT) return 1;
    return (style & CBRS_ALIGN_BOTTOM) ? 6 : 4;
  }
  switch (bar->GetDockBarCtrlId()) {
    case AFX_IDW_DOCKBAR_LEFT: return 1;
    case AFX_IDW_DOCKBAR_RIGHT: return 3;
    case AFX_IDW_DOCKBAR_BOTTOM: return 6;
    default: return 4;
  }
}

// ---- hover ----

void CExtBarButton::OnHover(CPoint point, bool enter, bool* handled) {
  if (handled != nullptr) *handled = false;
  CExtToolControlBar* bar = m_ownerBar;
  if (bar == nullptr || bar->IsInCustomizationMode()) return;
  // The frame may take the hover as an item covering.
  if (!CExtControlBar::IsFrameInContextHelpMode(bar->m_pDockSite) && !CExtPopupMenuWnd::AnyMenuTracked()) {
    CExtPopupMenuWnd::ItemCoveringNotification_t record;
    record.m_pButton = this;
    record.m_itemIndex = -1;
    record.m_eventKind = enter ? 1 : 0;
    CExtPopupMenuWnd::SendItemCovering(record);
    if (handled != nullptr) *handled = (record.m_flags & CExtPopupMenuWnd::ItemCoveringNotification_t::kCovered) != 0;
    if (!BarAlive(bar)) return;
  }
  // Leaving.
  if (!enter) {
    // While a menu is tracked the strip mark stays, because OnTrackPopup set it to show which part
    // of the button is open.
    if (!CExtPopupMenuWnd::AnyMenuTracked()) m_dropDownPartHot = 0;
    ShowStatusText(kIdleStatusId);
    // Capture is given up only if the bar holds it and has no captured button index. With an index
    // of 0 or more the capture is kept.
    if (CExtMouseCaptureSink::GetCapture() == bar->GetSafeHwnd() && bar->GetCapturedIndex() < 0)
      CExtMouseCaptureSink::ReleaseCapture();
    return;
  }
  // Entering: this button and its parents show hover.
  for (CExtBarButton* button = this; button != nullptr; button = button->GetParentButton()) {
    button->SetHover(true);
    button->Redraw(false);
  }
  if (!CExtPopupMenuWnd::AnyMenuTracked()) m_dropDownPartHot = (m_separatedDropDown && GetDropDownRect().PtInRect(point)) ? 1 : 0;
  // While a button menu is open the menu follows the pointer.
  if (CExtToolControlBar::g_bMenuTracking) {
    // OnTrackPopup itself refuses the button whose menu is already open, so moving over that
    // button does not reopen its menu.
    if (!CanHoverSwitchMenu()) return;
    OnTrackPopup(point, false, false);
  } else {
    // The signed cast makes 0 and ids with the top bit set count as no command, so a separator
    // shows the idle text. The basic id decides whether there is a command, but the text shown is
    // that of the current id.
    const bool idle = bar->IsMenuBar() || extpaint::IsSourceKindOf(this, "CExtBarContentExpandButton") ||
                      static_cast<int>(m_basicCmdId) <= 0;
    ShowStatusText(idle ? kIdleStatusId : m_currentCmdId);
  }
  // Opening a menu above may have cost the bar its window, so it is checked before capture is
  // taken.
  if (!BarAlive(bar)) return;
  // A visible child window keeps its own mouse handling.
  if (m_childWindow != nullptr && m_childWindow->GetSafeHwnd() != nullptr && m_childWindow->IsWindowVisible()) return;
  // The qualified name picks the capture sink's function, which takes a window handle, rather than
  // the window class's own SetCapture.
  bar->CExtMouseCaptureSink::SetCapture(bar->GetSafeHwnd());
}

// ---- clicks ----

void CExtBarButton::OnClick(CPoint point, bool down) {
  CExtToolControlBar* bar = m_ownerBar;
  // The bar's hook sees both press and release first, and a true result ends the handling here.
  if (bar == nullptr || bar->OnButtonClickHook(this, point, down) || bar->IsInCustomizationMode()) return;
  const bool inDropDown = m_separatedDropDown && GetDropDownRect().PtInRect(point);
  // A disabled button still reacts in its separate drop-down strip if its menu can be tracked
  // while disabled; its main part stays dead.
  if (IsDisabled() && !(CanTrackMenuWhileDisabled() && inDropDown)) return;
  if (!down) {
    ShowStatusText(kIdleStatusId);
    // The mark is saved before it is cleared, because it tells whether the strip was active. A
    // press in the strip opens the menu and sets the mark, so the release there returns without a
    // command. A release over the main part goes on to deliver one.
    const bool oldHot = m_dropDownPartHot != 0;
    m_dropDownPartHot = 0;
    // Menus open on press: a plain menu button, or a release in the strip pressed there, is done.
    if ((IsAbleToTrackMenu(false) && !m_separatedDropDown) || (inDropDown && oldHot)) return;
    // A window hidden down a vertical bar leaves the button to act as a plain one.
    if (m_childWindow != nullptr && m_childWindow->GetSafeHwnd() != nullptr &&
        (m_childWindow->GetStyle() & WS_VISIBLE) != 0) {
      if (CExtMouseCaptureSink::GetCapture() == bar->GetSafeHwnd()) bar->SendMessage(WM_CANCELMODE);
      return;
    }
    OnDeliverCmd();
    return;
  }
  // This must be read before the menus are closed, since closing them may change both the tracked
  // button and the tracking state.
  const bool reopen = CExtToolControlBar::g_pTrackedButton == this && CExtPopupMenuWnd::AnyMenuTracked();
  CExtToolControlBar::CloseAllButtonMenus();
  m_dropDownPartHot = 0;
  // A press is plain when it lands outside the strip of a separated button or when there is no
  // menu to open. It only shows the status text; the command waits for the release.
  const bool plain = (m_separatedDropDown && !inDropDown) || !IsAbleToTrackMenu(false);
  if (plain) {
    ShowStatusText(m_basicCmdId);
    return;
  }
  // OnTrackPopup adds the show-all bit while this flag is set, so a press clears it to start with
  // an unexpanded menu.
  CExtToolControlBar::g_bMenuExpanded = false;
  if (reopen) {
    // A second press on the open button closes its menu.
    CExtPopupMenuWnd::DismissTrackedMenus();
    CExtToolControlBar::g_pTrackedButton = nullptr;
    return;
  }
  OnTrackPopup(point, false, false);
}

bool CExtBarButton::OnRClick(CPoint point, int) {
  return m_ownerBar != nullptr && m_ownerBar->OnButtonRClickHook(this, point);
}

bool CExtBarButton::OnDblClick(CPoint point) {
  // The menu that the first press opened is dismissed before the bar's hook hears of the double
  // click.
  if (CExtToolControlBar::g_pTrackedButton == this) {
    CExtPopupMenuWnd::DismissTrackedMenus();
    CExtToolControlBar::g_pTrackedButton = nullptr;
  }
  return m_ownerBar != nullptr && m_ownerBar->OnButtonDblClickHook(this, point);
}

// ---- the drop-down menu ----

int CExtBarButton::OnTrackPopup(CPoint point, bool selectAny, bool keyboard) {
  // Each path returns -1, so callers learn nothing from the result. The outcome is found in the
  // shared tracking state: the tracked button, the tracking flag and the bar's open button index.
  CExtToolControlBar* bar = m_ownerBar;
  if (bar == nullptr || !BarAlive(bar) || bar->IsInCustomizationMode()) return -1;
  if (IsDisabled() && !CanTrackMenuWhileDisabled()) return -1;
  // A child window tracks its own menu.
  if (m_childWindow != nullptr && m_childWindow->GetSafeHwnd() != nullptr) {
    // The child receives this button and the select-any choice, and no menu is built here.
    m_childWindow->SendMessage(CExtToolControlBar::g_nMsgContinueTrackMenu, reinterpret_cast<WPARAM>(this),
                               selectAny ? 1 : 0);
    return -1;
  }
  if (!IsAbleToTrackMenu(false)) return -1;
  const int index = bar->FindButtonIndex(this);
  // The flag is saved before the other menus are closed and put back once the new menu is filled
  // or has failed, so closing them does not lose the tracking state.
  const bool wasTracking = CExtToolControlBar::g_bMenuTracking;
  // Without this test, each hover over the open button would close its menu and open it again.
  if (wasTracking && index == bar->GetMenuOpenIndex()) return -1;
  if (m_separatedDropDown) m_dropDownPartHot = 1;
  CExtToolControlBar::CloseAllButtonMenus();
  if (bar->IsFloating()) {
    if (CWnd* top = bar->GetTopLevelParent()) top->SetActiveWindow();
    if (CFrameWnd* frame = bar->GetDockingFrame()) frame->BringWindowToTop();
  }
  // The menu object, filled from the button's menu.
  CExtPopupMenuWnd* menu = CreatePopupMenuObject();
  if (menu == nullptr) return -1;
  UINT flags = GetTrackAlignment() | CExtPopupMenuWnd::kTrackButtonMenu;
  // Opened from the keyboard, the menu shows at once.
  if (keyboard) flags |= CExtPopupMenuWnd::kTrackNoAnimation;
  if (selectAny) flags |= CExtPopupMenuWnd::kTrackSelectFirst;
  menu->SetTrackFlags(flags);
  CWnd* target = GetCmdTargetWindow();
  HWND targetWnd = target != nullptr ? target->GetSafeHwnd() : nullptr;
  {
    // A CMenu destroys the handle it holds when it goes out of scope. Detaching on the way out,
    // before the failure test, leaves the button's menu alive for the next opening.
    CMenu wrapper;
    wrapper.Attach(m_menu);
    const bool filled = menu->FillFromMenu(targetWnd, &wrapper, m_menuTakesFirstSubMenu != 0, true, false);
    wrapper.Detach();
    if (!filled) {
      // The menu was never shown, so it has to be deleted here.
      CExtPopupMenuWnd::DeleteIfAlive(menu);
      CExtToolControlBar::g_bMenuTracking = wasTracking;
      return -1;
    }
  }
  if (m_appendMdiWindowList && !bar->IsInCustomizationMode()) menu->AppendMdiWindowsList(targetWnd);
  CExtToolControlBar::g_bMenuTracking = wasTracking;
  // The rectangle and the point are in bar client coordinates, while TrackAt is given screen
  // coordinates, so both are converted.
  CRect exclude(GetRect());
  bar->ClientToScreen(&exclude);
  bar->ClientToScreen(&point);
  if (CExtToolControlBar::g_bMenuExpanded) flags |= CExtPopupMenuWnd::kTrackShowAll;
  bar->SetMenuOpenButton(index);
  const UINT cookie = CExtToolControlBar::CookieOf(bar);
  // The handle is copied now because after modal tracking the bar object may no longer be usable,
  // whereas IsWindow can still test the handle.
  HWND barWnd = bar->GetSafeHwnd();
  CWnd* parent = bar->GetParent();
  const bool inPopupMenu = parent != nullptr && parent->IsKindOf(RUNTIME_CLASS(CExtPopupMenuWnd));
  // A button that takes over the chosen command tracks until the menu closes.
  if (m_autoChangeCmdId && !CExtControlBar::IsFrameInContextHelpMode(HelpFrameOf(bar)) && !inPopupMenu) {
    CExtToolControlBar::g_bMenuTracking = true;
    menu->m_hWndNotifyMenuClosed = barWnd;
    if (m_separatedDropDown) m_dropDownPartHot = 1;
    CExtToolControlBar::g_pTrackedButton = this;
    UINT chosen = 0;
    // With these bits the call comes back after the menu has closed and the menu delivers nothing
    // itself. The chosen id arrives in the local variable, and the button delivers it below.
    const UINT untilClosed = CExtPopupMenuWnd::kTrackModal | CExtPopupMenuWnd::kTrackNoDelivery;
    const bool shown = menu->TrackAt(flags | untilClosed, point.x, point.y, &exclude, cookie,
                                     &CExtToolControlBar::PaintOpenButtonCallback, &chosen, true);
    // Another button may have become the tracked one meanwhile, so the pointer is cleared only if
    // it is still this button.
    if (CExtToolControlBar::g_pTrackedButton == this) CExtToolControlBar::g_pTrackedButton = nullptr;
    if (!shown) {
      CExtPopupMenuWnd::DeleteIfAlive(menu);
      if (::IsWindow(barWnd)) CExtToolControlBar::CloseAllButtonMenus();
      return -1;
    }
    // The bar, or this button, may be gone by now.
    if (!::IsWindow(barWnd) || bar->FindButtonIndex(this) < 0) return -1;
    ModifyStyle(0, TBBS_PRESSED);
    bar->Invalidate();
    // Zero means that nothing was chosen. Otherwise only the current id is changed: with a basic
    // id of 100 and a choice of 105, the button delivers 105 and keeps 100 as its basic id.
    if (chosen != 0) {
      SetCmdId(chosen, true, true);
      OnDeliverCmd();
      if (::IsWindow(barWnd)) {
        // The index is looked up again because the delivered command may have moved or removed the
        // button.
        const int now = bar->FindButtonIndex(this);
        if (now >= 0) bar->UpdateButtonCmdUI(now);
      }
    }
    return -1;
  }
  // Otherwise the menu runs modelessly.
  ShowMenuModeless(bar, menu, point, exclude, flags, index);
  return -1;
}

// The tracked button is recorded before TrackAt, but the tracking flag is raised only once the
// menu is up. The close notification goes to the bar's window.
void CExtBarButton::ShowMenuModeless(CExtToolControlBar* bar, CExtPopupMenuWnd* menu, CPoint point,
                                     const CRect& exclude, UINT flags, int index) {
  menu->m_hWndNotifyMenuClosed = bar->GetSafeHwnd();
  if (IsSeparatedDropDown()) m_dropDownPartHot = 1;
  CExtToolControlBar::g_pTrackedButton = this;
  if (menu->TrackAt(flags, point.x, point.y, &exclude, CExtToolControlBar::CookieOf(bar),
                    &CExtToolControlBar::PaintOpenButtonCallback, nullptr, true)) {
    CExtToolControlBar::g_bMenuTracking = true;
    bar->SetMenuOpenButton(index);
  } else {
    CExtPopupMenuWnd::DeleteIfAlive(menu);
    CExtToolControlBar::g_pTrackedButton = nullptr;
    CExtToolControlBar::CloseAllButtonMenus();
  }
}

// This serves callers that built and filled their own menu. Unlike OnTrackPopup it does not test
// whether the button may open and adds no alignment or button-menu bits, so the caller's flags
// must bring them.
void CExtBarButton::TrackMenuModeless(CExtToolControlBar* bar, CExtPopupMenuWnd* menu, CPoint point, UINT flags,
                                      bool selectAny, bool keyboard, int index) {
  CRect exclude(GetRect());
  bar->ClientToScreen(&exclude);
  bar->ClientToScreen(&point);
  if (selectAny) flags |= CExtPopupMenuWnd::kTrackSelectFirst;
  if (CExtToolControlBar::g_bMenuExpanded) flags |= CExtPopupMenuWnd::kTrackShowAll;
  if (keyboard) flags |= CExtPopupMenuWnd::kTrackNoAnimation;
  bar->SetMenuOpenButton(index);
  ShowMenuModeless(bar, menu, point, exclude, flags, index);
}

// ---- the command ----

void CExtBarButton::OnDeliverCmd() {
  CExtToolControlBar* bar = m_ownerBar;
  // A hook that returns true has dealt with the command, and nothing more happens, not even the
  // stopping of the animations.
  if (bar == nullptr || bar->OnDeliverCmdHook(this)) return;
  for (INT_PTR i = 0; i < bar->GetAnimationClientCount(true, true); ++i)
    if (CExtAnimationClient* client = bar->GetAnimationClientAt(i)) bar->StopAnimationTimer(client);
  // The second hook runs after the animation timers have stopped but before the id is tested, so
  // buttons with command id 0 reach it too.
  if (bar->OnDeliverCmdLateHook(this)) return;
  if (static_cast<int>(m_basicCmdId) <= 0) return;
  // The entry belongs to the current id, so a button that took over a menu choice delivers that
  // choice.
  if (CExtCmdItem* item = CommandItem()) item->DeliverToOwner(bar, true);
}

// ---- tips and help ----

INT_PTR CExtBarButton::OnToolHitTest(CPoint point, TOOLINFO* info) {
  if (!ShowsToolTips()) return -1;
  // The hit test also refreshes the strip mark and the bar's matching flag, even when no tip
  // follows.
  m_dropDownPartHot = (m_separatedDropDown && GetDropDownRect().PtInRect(point)) ? 1 : 0;
  if (m_ownerBar != nullptr) m_ownerBar->PutBarFlag(CExtToolControlBar::kBarDropDownHot, m_dropDownPartHot != 0);
  const UINT id = m_currentCmdId;
  CExtCmdItem* item = CommandItem();
  if (item == nullptr || item->m_strToolTipText.IsEmpty()) return -1;
  // A caller without a structure only wants the id.
  if (info == nullptr) return static_cast<INT_PTR>(id);
  CString text = item->m_strToolTipText;
  // A tip text "Save" with the shortcut "Ctrl+S" becomes "Save (Ctrl+S)".
  if (ShowsShortcutInTip() && !item->m_strAcceleratorText.IsEmpty()) {
    if (!text.IsEmpty()) text += L" ";
    text += L"(" + item->m_strAcceleratorText + L")";
  }
  FillToolInfo(info, m_rect, id, m_ownerBar != nullptr ? m_ownerBar->GetSafeHwnd() : nullptr, text);
  return static_cast<INT_PTR>(id);
}

void CExtBarButton::FillToolInfo(TOOLINFO* info, const RECT& rect, UINT id, HWND hwnd, const CString& text) {
  info->rect = rect;
  info->uId = id;
  info->hwnd = hwnd;
  // The platform frees the text with the C run-time.
  const size_t bytes = (static_cast<size_t>(text.GetLength()) + 1) * sizeof(wchar_t);
  // The size includes the closing null: four characters take (4 + 1) * 2 = 10 bytes with two-byte
  // characters.
  auto* copy = static_cast<wchar_t*>(::malloc(bytes));
  if (copy != nullptr) {
    ::memcpy(copy, text.GetString(), bytes);
    info->lpszText = copy;
  } else {
    // Without memory for a copy, the tip control is told to ask for the text by notification
    // instead.
    info->lpszText = LPSTR_TEXTCALLBACKW;
  }
}

// Separators and unknown commands give -1, and a menu button outside help mode gives -3. In help
// mode a menu button opens its menu and returns what the help loop yields. A plain button returns
// its basic id, provided the profile knows the command.
INT_PTR CExtBarButton::OnHelpHitTest(CPoint point) {
  if (IsSeparator()) return -1;
  CExtToolControlBar* bar = m_ownerBar;
  if (IsAbleToTrackMenu(false)) {
    if (bar == nullptr || !CExtControlBar::IsFrameInContextHelpMode(HelpFrameOf(bar))) return -3;
    OnTrackPopup(point, false, false);
    return CExtToolControlBar::RunContextHelpMenuLoop(bar, HelpFrameOf(bar));
  }
  LPCTSTR profile = ProfileName();
  if (profile != nullptr && g_CommandManagerHolder->FindCommand(profile, m_basicCmdId) != nullptr)
    return static_cast<INT_PTR>(m_basicCmdId);
  return -1;
}

// ---- a place in a popup menu ----

const CExtCmdIcon& CExtBarButton::GetIconOrEmpty() const {
  // Callers always get a usable reference, so PutToPopupMenu can take its address without a null
  // test.
  const CExtCmdIcon* icon = GetIcon();
  return icon != nullptr ? *icon : extpopup::SharedEmptyIcon();
}

bool CExtBarButton::PutToPopupMenu(CExtPopupMenuWnd* menu) {
  if (menu == nullptr) return false;
  // A child window is asked first; a nonzero answer means it has placed itself in the menu.
  if (m_childWindow != nullptr && m_childWindow->GetSafeHwnd() != nullptr &&
      m_childWindow->SendMessage(CExtControlBar::g_nMsgPutToPopupMenu, reinterpret_cast<WPARAM>(menu)) != 0)
    return true;
  CWnd* target = GetCmdTargetWindow();
  HWND targetWnd = target != nullptr ? target->GetSafeHwnd() : nullptr;
  CExtCmdItem* item = CommandItem();
  const CExtCmdIcon* shownIcon = &GetIconOrEmpty();
  const bool toolLayout = (menu->GetTrackFlags() & CExtPopupMenuWnd::kTrackToolLayout) != 0;
  if (IsAbleToTrackMenu(false)) {
    CString text;
    // The tool bar text is preferred, with the menu text as the fallback. Without a command entry
    // the text stays empty.
    if (item != nullptr) text = !item->m_strToolBarText.IsEmpty() ? item->m_strToolBarText : item->m_strMenuText;
    if (!menu->InsertEntry(CExtPopupMenuWnd::MENUITEMDATA::kSubmenuId, -1, text, shownIcon, nullptr)) return false;
    // The entry was inserted at -1 and is then taken as the last one: with five entries its index
    // is 4.
    const int at = menu->ItemCount() - 1;
    if (CExtPopupMenuWnd* sub = menu->ItemSubmenu(at)) {
      CMenu wrapper;
      // As in OnTrackPopup, the handle is only lent to the wrapper and must be detached before the
      // wrapper is destroyed.
      wrapper.Attach(m_menu);
      sub->FillFromMenu(targetWnd, &wrapper, m_menuTakesFirstSubMenu != 0, false, false);
      wrapper.Detach();
    }
    if (toolLayout)
      menu->ItemRecordAt(at)->PutDisplayBit(CExtPopupMenuWnd::MENUITEMDATA::kDisplayAttachedSubmenu, true);
    return true;
  }
  if (toolLayout && !IsSeparator()) {
    const CString text = GetText();
    // The check mark follows the checked bit alone, so a button that is merely pressed is not
    // shown as checked. An empty text is passed as null.
    if (!menu->InsertEntryEx(m_currentCmdId, -1, text.IsEmpty() ? nullptr : static_cast<LPCTSTR>(text), nullptr,
                             shownIcon, (m_style & TBBS_CHECKED) ? 1 : 0, targetWnd))
      return false;
    CExtPopupMenuWnd::MENUITEMDATA& entry = *menu->ItemRecordAt(menu->ItemCount() - 1);
    entry.SetEnabled(!IsDisabled());
    entry.m_kindFlags |= CExtPopupMenuWnd::MENUITEMDATA::kKindStandalone;
    if (item != nullptr) entry.m_sTipText = item->m_strToolTipText;
    return true;
  }
  // Separators end here, as do plain buttons in a menu without the tool layout. They pass only
  // their id, with no text or icon.
  return menu->InsertEntryWithHicon(m_currentCmdId, -1, nullptr, nullptr, nullptr);
}
