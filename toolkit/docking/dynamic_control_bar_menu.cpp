// The dynamic bar's options menu (state commands from menu resource 30378) and its two caption
// buttons.
#include "toolkit/bars/popup_menu_item.h"
#include "toolkit/bars/popup_menu_util.h"
#include "toolkit/foundation/cmd_item.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/docking/dynamic_control_bar.h"
#include "toolkit/docking/local_resource_helper.h"
#include "toolkit/foundation/resource_manager.h"

// Fills a dynamic bar's options popup and handles clicks on the bar's two caption buttons. The
// menu button makes a popup, offers it to the notification target, and has BuildOptionsMenu fill
// it when the target does not take it. BuildOptionsMenu appends to a popup that has entries or
// loads an empty one from the resource, then adjusts the entries to the bar's state and site. The
// close button runs the base click and then asks SetState to hide the bar. Both work on m_pBar,
// and fall back to base behaviour when it is not a dynamic bar.
IMPLEMENT_DYNCREATE(CExtDynamicBarNcAreaButtonMenu, CExtBarNcAreaButtonMenu)
IMPLEMENT_DYNCREATE(CExtDynamicBarNcAreaButtonClose, CExtBarNcAreaButtonClose)

namespace {

constexpr UINT kOptionsTrackFlags = 0x804;

// CR and LF removed, trimmed, the part after the last TAB dropped and trimmed again.
CString CleanMenuText(CString text) {
  text.Remove(L'\r');
  text.Remove(L'\n');
  text.Trim();
  // Only the last TAB counts: "Hide<TAB>Ctrl+H" becomes "Hide", while "A<TAB>B<TAB>C" keeps
  // "A<TAB>B".
  const int tab = text.ReverseFind(L'\t');
  if (tab >= 0) text = text.Left(tab);
  text.Trim();
  return text;
}

// Relies on the command IDs being consecutive, 30379 to 30384. A state command numbered outside
// that range would be treated as a plain entry: enabled and unchecked.
bool IsStateCommand(UINT id) { return id >= CExtDynamicControlBar::IdDocked && id <= CExtDynamicControlBar::IdHide; }

}  // namespace

// Returns false at once without a site or a popup. A later failure can leave a separator already
// added, so the popup is not to be shown after false; the menu button deletes it.
bool CExtDynamicControlBar::BuildOptionsMenu(CExtPopupMenuWnd* popup, HWND owner, CExtBarNcAreaButton* /*button*/,
                                             int /*reserved*/) {
  CExtDynamicBarSite* site = GetSite();
  if (site == nullptr || popup == nullptr) return false;
  const bool documents = site->GetMdiClient() != nullptr;
  // Index of the first entry added here, so that the state pass below leaves the caller's entries
  // alone. With three entries and no separator at the end, the new separator takes index 3 and
  // first becomes 4.
  int first = popup->ItemCount();
  if (first > 0) {
    if (!popup->ItemRecordAt(first - 1)->IsSeparator()) {
      popup->InsertEntry(CExtPopupMenuWnd::MENUITEMDATA::kSeparatorId, -1, nullptr, nullptr, nullptr);
      first = popup->ItemCount();
    }
    CMenu menu;
    // The program module stays the resource module until this block ends, on the early returns as
    // well.
    CExtLocalResourceHelper scope;
    if (!g_ResourceManagerHolder->LoadMenuById(menu, IdOptionsMenu, nullptr, nullptr)) return false;
    CMenu* items = menu.GetSubMenu(0);
    if (items == nullptr) return false;
    for (UINT i = 0; i < items->GetMenuItemCount(); ++i) {
      const UINT id = items->GetMenuItemID(static_cast<int>(i));
      if (id == 0 || id == static_cast<UINT>(-1)) continue;  // separators and submenus
      if (!documents && (id == IdTabbedDocument || id == IdMdiDocument)) continue;
      CString text;
      items->GetMenuString(i, text, MF_BYPOSITION);
      text = CleanMenuText(text);
      // The state commands join the command profile of the menu's receiver.
      if (CExtCmdItem* cmd = extpopup::FindOrMakeWindowCommand(popup->OwnerWindow(), id))
        if (cmd->m_strMenuText.IsEmpty()) cmd->m_strMenuText = text;
      popup->InsertEntry(id, -1, text, nullptr, nullptr);
    }
  } else {
    CExtLocalResourceHelper scope;
    if (!popup->LoadFromMenuResource(owner, IdOptionsMenu, true, false)) return false;
  }
  // System commands only in full menus.
  for (int i = 0; i < popup->ItemCount(); ++i) {
    // The loop starts at 0, so system commands the caller added are hidden too. They are not
    // removed, so indexes from first on stay valid.
    const UINT id = popup->ItemCommandId(i);
    if (popup->ItemRecordAt(i)->IsCommandItem() && id >= 0xF000 && id <= 0xF1EF) popup->SetItemDisplayed(i, false);
  }
  // Runs backwards because RemoveItemAt shifts the entries behind the removed one, which have been
  // handled by then.
  for (int i = popup->ItemCount() - 1; i >= first; --i) {
    const UINT id = popup->ItemCommandId(i);
    CExtPopupMenuWnd::MENUITEMDATA& item = *popup->ItemRecordAt(i);
    if (!item.IsCommandItem()) continue;
    if (!IsStateCommand(id)) {
      item.SetEnabled(true);
      item.PutCheckMark(false);
      continue;
    }
    bool remove = false;
    bool check = false;
    switch (id) {
      case IdDocked: check = m_nState == StateDocked; break;
      case IdFloating: check = m_nState == StateFloating; break;
      case IdTabbedDocument:
      case IdMdiDocument: {
        const int mode = site->GetSiteMode();
        remove = !documents || (id == IdTabbedDocument ? mode == 0 || mode == 1 : mode == 2 || mode == 3);
        check = m_nState == StateDocument;
        break;
      }
      case IdAutoHide: remove = true; break;
      // Hide stays in the menu even when the bar may not be closed; it is only disabled.
      case IdHide: item.SetEnabled(CanShowCloseButton(this)); break;
      default: break;
    }
    if (remove) {
      popup->RemoveItemAt(i);
      continue;
    }
    // Hide is an action, not a state, so its check mark is left alone. For a docked bar (m_nState
    // 1), Docked gets the mark and Floating loses it.
    if (id != IdHide) item.PutCheckMark(check);
  }
  // Unlike the state pass, this one covers the whole popup, so a system close command among the
  // caller's entries goes as well, along with a separator right before it.
  if (!CanShowCloseButton(this)) {
    for (int i = popup->ItemCount() - 1; i >= 0; --i) {
      if (popup->ItemCommandId(i) != SC_CLOSE) continue;
      popup->RemoveItemAt(i);
      if (i > 0 && popup->ItemRecordAt(i - 1)->IsSeparator()) popup->RemoveItemAt(i - 1);
    }
  }
  return true;
}

// The entry's command is the bar's own control ID, so the bar must have a window.
bool CExtDynamicControlBar::InsertCommandIntoMenu(CExtPopupMenuWnd* popup, int position) {
  if (popup == nullptr || m_hWnd == nullptr) return false;
  return popup->InsertEntry(static_cast<UINT>(GetDlgCtrlID()), position, nullptr, nullptr, nullptr);
}

// ---- Caption buttons ----

bool CExtDynamicBarNcAreaButtonMenu::OnQueryVisibility() {
  bool visible = false;
  // True means the bar has decided and visible holds its answer; the rules below apply only
  // otherwise.
  if (m_pBar->OnNcAreaButtonQueryVisibility(visible, this)) return visible;
  auto* bar = dynamic_cast<CExtDynamicControlBar*>(m_pBar);
  if (bar == nullptr) return CExtBarNcAreaButtonMenu::OnQueryVisibility();
  return bar->CanShowMenuButton() && !bar->IsFixedMode();
}

bool CExtDynamicBarNcAreaButtonMenu::OnNcAreaClicked(POINT point) {
  // A click the bar takes over ends here, without NotifyClickDone.
  if (m_pBar->OnNcAreaButtonClick(this)) return true;
  auto* bar = dynamic_cast<CExtDynamicControlBar*>(m_pBar);
  if (bar == nullptr) return CExtBarNcAreaButtonMenu::OnNcAreaClicked(point);
  if (CExtControlBar::IsFrameInContextHelpMode(bar) || !ContainsPoint(point)) {
    NotifyClickDone();
    return false;
  }
  CExtPopupMenuWnd* menu = NewTopLevelMenu(bar->m_hWnd);
  if (menu == nullptr) {
    NotifyClickDone();
    return false;
  }
  CExtControlBar::POPUP_MENU_EVENT_DATA data(CExtControlBar::POPUP_MENU_EVENT_DATA::DynamicBarMenu, menu, bar,
                                             POINT{-1, -1}, WM_NCLBUTTONDOWN, this);
  // The target is asked before the build, and true from it skips BuildOptionsMenu. It is notified
  // again after the build, so the count is tested only then. Until tracking starts, the popup
  // belongs to this method and each failure path deletes it.
  if (!data.NotifyTarget(false) && !bar->BuildOptionsMenu(menu, bar->m_hWnd, this, 0)) {
    delete menu;
    NotifyClickDone();
    return false;
  }
  data.NotifyTarget(true);
  if (menu->ItemCount() == 0) {
    delete menu;
    NotifyClickDone();
    return false;
  }
  // The button and caption states are set and pending paints flushed before tracking, so that the
  // bar already looks pressed and active when the menu appears.
  m_nState |= Hover | Pressed;
  if (CExtControlBar::IsFocusChangingEnabled(bar, bar->m_hWnd)) bar->SetFocus();
  bar->m_nStateBits |= CExtControlBar::StateActive;
  bar->RedrawNonClient();
  CExtPaintManager::FlushPaintMessages(true, true, true);
  const bool tracked = TrackMenuFromButton(menu, kOptionsTrackFlags);
  NotifyClickDone();
  return tracked;
}

bool CExtDynamicBarNcAreaButtonClose::OnNcAreaClicked(POINT point) {
  // A click elsewhere is for the next caption button: it is not a close, so no click-done
  // notice (which would hide the bar).
  if (!ContainsPoint(point)) return m_pBar->OnNcAreaButtonClick(this);
  ClearHoverAndPressed();
  CExtControlBar* owner = m_pBar;
  // The handle is copied because the base click may destroy the bar's window. IsWindow is tested
  // before owner is used again, and once more after SetState for the same reason.
  const HWND window = owner->m_hWnd;
  CExtBarNcAreaButtonClose::OnNcAreaClicked(point);
  if (!::IsWindow(window) || owner->OnNcAreaButtonClick(this)) return true;
  if (auto* bar = dynamic_cast<CExtDynamicControlBar*>(owner)) {
    // Passes the current state back with show false, so the request is only to hide, not to move
    // to another state.
    bar->SetState(bar->GetVisibilityState(nullptr), false);
    if (::IsWindow(window)) bar->OnNcAreaButtonClickDone(this);
  }
  return true;
}
