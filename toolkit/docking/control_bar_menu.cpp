// The bars menu: the record through which a frame takes part in a bar's menu, the list of the
// frame's bars with their show/hide commands, and the context menu of a right click.
#include "toolkit/bars/popup_menu_util.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/docking/control_bar.h"
#include "toolkit/docking/dock_bar_util.h"
#include "toolkit/foundation/cmd_manager.h"

// ---- the event record ----

CExtControlBar::POPUP_MENU_EVENT_DATA::POPUP_MENU_EVENT_DATA(SHORT kind, CExtPopupMenuWnd* menu, CWnd* source,
                                                             POINT point, UINT message, CObject* object)
    : m_nEventKind(kind), m_pPopupMenuWnd(menu), m_pWndEventSrc(source), m_nMsgID(message), m_pObjectSrc(object),
      m_ptScreen(point) {
  // A negative coordinate means the caller has no point to give. FillBarsVisibilityMenu passes
  // {-1, -1}, so its record takes the cursor's position, or the origin when that can't be read.
  if (m_ptScreen.x < 0 || m_ptScreen.y < 0) {
    if (!::GetCursorPos(&m_ptScreen)) m_ptScreen = POINT{0, 0};
  }
}

// The first test is a range check, so it relies on the enumerators from DockBarContextMenu to
// MenuBarContextMenu being consecutive. A new kind placed between them counts as a bars menu
// event.
bool CExtControlBar::POPUP_MENU_EVENT_DATA::IsControlBarMenuEvent() const {
  return (m_nEventKind >= DockBarContextMenu && m_nEventKind <= MenuBarContextMenu) ||
         m_nEventKind == CaptionMenuButtonBarsList || m_nEventKind == ContentExpandBarsList;
}

// Offers the record to one window and reports whether it answered nonzero. Bit 0 of the flags
// tells the target which pass it is in: clear before the menu is filled, set afterwards.
bool CExtControlBar::POPUP_MENU_EVENT_DATA::NotifyTarget(bool post) {
  if (post) m_nFlags |= 1;
  else m_nFlags &= static_cast<BYTE>(~1);
  // The target is worked out anew on each call, because the bar may have been docked elsewhere
  // since the first pass.
  m_pWndInitialTarget = nullptr;
  if (m_pWndEventSrc == nullptr || m_pWndEventSrc->GetSafeHwnd() == nullptr) return false;
  auto* bar = DYNAMIC_DOWNCAST(CControlBar, m_pWndEventSrc);
  if (bar != nullptr && bar->m_pDockSite != nullptr) m_pWndInitialTarget = bar->m_pDockSite;
  if (m_pWndInitialTarget == nullptr) {
    CFrameWnd* frame = m_pWndEventSrc->GetParentFrame();
    // The parent frame of a floating bar is its mini frame, so the search goes one frame further
    // up.
    if (frame != nullptr && frame->IsKindOf(RUNTIME_CLASS(CMiniDockFrameWnd))) frame = frame->GetParentFrame();
    m_pWndInitialTarget = frame != nullptr ? static_cast<CWnd*>(frame) : m_pWndEventSrc->GetParent();
  }
  if (m_pWndInitialTarget == nullptr || m_pWndInitialTarget->GetSafeHwnd() == nullptr) return false;
  // The message carries the address of this record, which lives on the caller's stack. It has to
  // be sent, since a posted message would arrive after the record is gone.
  return m_pWndInitialTarget->SendMessage(g_nMsgConstructPopupMenu, reinterpret_cast<WPARAM>(this)) != 0;
}

// ---- the list of bars ----

namespace {

// The bars list opens at the cursor as a context menu.
constexpr UINT kBarsMenuTrackFlags = 0x800;

// Merges runs of separators into one.
void MergeSeparators(CExtPopupMenuWnd& menu) {
  // Runs from the end so that a removal doesn't shift pairs still to be compared. Ids 5, 0, 0, 0,
  // 7 lose index 3, then index 2, and end as 5, 0, 7.
  for (int i = menu.ItemCount() - 1; i > 0; --i)
    if (menu.ItemCommandId(i) == 0 && menu.ItemCommandId(i - 1) == 0) menu.RemoveItemAt(i);
}

void RemoveTrailingSeparator(CExtPopupMenuWnd& menu) {
  const int last = menu.ItemCount() - 1;
  if (last >= 0 && menu.ItemCommandId(last) == 0) menu.RemoveItemAt(last);
}

}  // namespace

bool CExtControlBar::FillBarsVisibilityMenu(CFrameWnd* frame, CExtPopupMenuWnd* menu, SHORT eventKind, CWnd* source,
                                            UINT message, CObject* object) {
  if (frame == nullptr || menu == nullptr) return false;
  POPUP_MENU_EVENT_DATA data(eventKind, menu, source, POINT{-1, -1}, message, object);
  // A target that answers nonzero replaces the whole default list. The separator cleanup and the
  // second notification below still run on what it built.
  if (!data.NotifyTarget(false)) {
    BarArray bars;
    CollectFrameBars(nullptr, frame, bars, 4095, POINT{-1000, -1000});
    const bool inPlaceActive = FrameHasInPlaceActiveItem(frame);
    CExtCmdManager* manager = g_CommandManagerHolder.operator->();
    LPCTSTR profile = manager != nullptr ? manager->LookupWindowProfileName(frame->GetSafeHwnd()) : nullptr;
    CExtControlBar* previous = nullptr;
    for (INT_PTR i = 0; i < bars.GetSize(); ++i) {
      CExtControlBar* bar = bars[i];
      if (bar->m_hWnd == nullptr || bar->IsKindOf(RUNTIME_CLASS(CExtDynControlBar))) continue;
      if (bar->m_nStateFlags & tempHide) continue;
      if (inPlaceActive && (bar->m_dwStyle & CBRS_HIDE_INPLACE)) continue;
      CString text;
      bar->GetWindowText(text);
      if (text.IsEmpty()) continue;
      // Without a command profile the bars are still listed. They are just not registered as
      // commands.
      if (manager != nullptr && profile != nullptr) {
        CExtCmdItem command(static_cast<UINT>(bar->GetDlgCtrlID()));
        command.m_strMenuText = text;
        command.LoadTipTexts();
        manager->PutCommandInProfile(profile, command, false, nullptr);
        // The menu's only commands: in a profile without usage every command counts as rarely
        // used, and the menu would open as a bare expand button.
        if (CExtCmdItem* item = manager->FindCommand(profile, command.m_nCommandId)) item->SetBasic(true);
      }
      // A separator goes between neighbours that differ in dragging style. If the bar is then
      // refused by InsertIntoBarsMenu, previous stays as it was and the next bar may add a second
      // separator, which MergeSeparators takes out.
      if (previous != nullptr && previous->UsesFixedDragging() != bar->UsesFixedDragging())
        menu->InsertEntry(0, -1, nullptr, nullptr, nullptr);
      if (bar->InsertIntoBarsMenu(menu)) previous = bar;
    }
  }
  MergeSeparators(*menu);
  data.NotifyTarget(true);
  // Comes after the second notification, so a separator the target leaves at the end goes too.
  // Only one item is removed.
  RemoveTrailingSeparator(*menu);
  return true;
}

// ---- the context menu ----

void CExtControlBar::ShowBarsContextMenu(SHORT eventKind, UINT message) {
  CFrameWnd* frame = GetDockSiteFrame();
  if (IsHosted() || frame == nullptr || IsFrameInContextHelpMode(this)) {
    Default();
    return;
  }
  POINT cursor{};
  ::GetCursorPos(&cursor);
  // A right click in the client area of a resizable bar opens no bars menu, unless the bar is a
  // panel bar. The test uses the cursor, so both rectangle and point are in screen coordinates.
  if (message == WM_RBUTTONUP && !IsFixedMode() && !extpaint::IsSourceKindOf(this, "CExtPanelControlBar")) {
    CRect client;
    GetClientRect(&client);
    ClientToScreen(&client);
    if (client.PtInRect(cursor)) return;
  }
  CWnd* target = GetOwner();
  if (target == nullptr) target = GetParent();
  if (target == nullptr) return;
  // The menu belongs to this method until TrackAt succeeds, so each early exit below has to
  // dispose of it.
  CExtPopupMenuWnd* menu =
      extdock::FilledBarsMenu(target->m_hWnd, 0, target->m_hWnd, frame, eventKind, this, WM_RBUTTONUP);
  if (menu == nullptr) return;
  // Draining the queue can destroy the bar. The handle is kept in a local so that the check
  // afterwards doesn't read a member of a dead object.
  HWND self = m_hWnd;
  if (eventKind == POPUP_MENU_EVENT_DATA::ClientContextMenu) {
    HWND child = FirstChildWindow();
    if (child != nullptr && IsFocusChangingEnabled(this, child)) {
      ::SetFocus(child);
      CExtPopupMenuWnd::DrainMessageQueue(true);
      if (!::IsWindow(self)) {
        delete menu;
        return;
      }
      // Shows the caption as active at once. Otherwise it would change only at the next
      // OnUpdateCmdUI, after the menu is already up.
      m_nStateBits |= StateActive;
      SendMessage(WM_NCPAINT);
    }
  } else if (IsFocusChangingEnabled(this, target->m_hWnd)) {
    target->SetFocus();
  }
  const UINT cookie = extpopup::CookieOf(self);
  if (!menu->TrackAt(kBarsMenuTrackFlags, cursor.x, cursor.y, nullptr, cookie, nullptr, nullptr, true))
    CExtPopupMenuWnd::DeleteIfAlive(menu);
}
