// The chevron's menu: the buttons that did not fit (mirrored into a popup menu, arranged in
// columns) and a sub-menu that shows and hides the frame's bars; a second click closes it; its
// tip tells where the buttons went.
#include "toolkit/bars/bar_content_expand_button.h"
#include "toolkit/bars/popup_menu_item.h"
#include "toolkit/bars/popup_menu_util.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/bars/tool_control_bar.h"

namespace {
constexpr UINT kStringShowHidePanels = 30009;
constexpr UINT kStringWhereAreButtons = 30045;
constexpr UINT kChevronTipId = 0xE001;
constexpr UINT kMsgNcLButtonDown = WM_NCLBUTTONDOWN;
constexpr BYTE kAlwaysShown = CExtPopupMenuWnd::MENUITEMDATA::kDisplayAttachedSubmenu |
                              CExtPopupMenuWnd::MENUITEMDATA::kDisplayToolButton |
                              CExtPopupMenuWnd::MENUITEMDATA::kDisplayRowEnd;

// The bar offers the bars-visibility menu and does not live in an ordinary window (a dialog).
bool OffersBarsMenu(CExtToolControlBar* bar) {
  return (bar->GetBarFlags() & CExtToolControlBar::kBarChevronOffersBarsMenu) != 0 && !bar->IsHosted();
}
}  // namespace

void CExtBarContentExpandButton::OnHover(CPoint point, bool enter, bool* handled) {
  if (handled != nullptr) *handled = false;
  CExtToolControlBar* bar = OwnerBar();
  if (bar != nullptr && bar->IsInCustomizationMode()) return;
  CExtBarButton::OnHover(point, enter, handled);
}

void CExtBarContentExpandButton::OnClick(CPoint point, bool down) {
  CExtToolControlBar* bar = OwnerBar();
  if (bar == nullptr || bar->OnButtonClickHook(this, point, down)) return;
  if (bar->IsInCustomizationMode() || !down) return;
  CExtToolControlBar::g_bMenuExpanded = bar->IsInCustomizationMode();
  if (CExtToolControlBar::g_pTrackedButton == this) {
    CExtPopupMenuWnd::DismissTrackedMenus();
    CExtToolControlBar::g_pTrackedButton = nullptr;
    return;
  }
  OnTrackPopup(point, false, false);
}

int CExtBarContentExpandButton::OnTrackPopup(CPoint point, bool selectAny, bool keyboard) {
  CExtToolControlBar* bar = OwnerBar();
  // Nothing to show, disabled, or its menu already open: nothing to do.
  if (bar == nullptr || bar->GetSafeHwnd() == nullptr || bar->IsInCustomizationMode() || IsDisabled()) return -1;
  const int index = bar->FindButtonIndex(this);
  if (CExtToolControlBar::g_bMenuTracking && index == bar->GetMenuOpenIndex()) return -1;
  const bool barsMenu = (bar->GetBarFlags() & CExtToolControlBar::kBarChevronOffersBarsMenu) != 0;
  if (!barsMenu && GetHiddenCount() == 0) return -1;
  const bool wasTracking = CExtToolControlBar::g_bMenuTracking;
  CExtToolControlBar::CloseAllButtonMenus();
  CExtToolControlBar::g_bMenuTracking = wasTracking;
  if (bar->IsFloating()) {
    if (CWnd* top = bar->GetTopLevelParent()) top->SetActiveWindow();
    if (CFrameWnd* frame = bar->GetParentFrame()) frame->BringWindowToTop();
  }
  CExtPopupMenuWnd* menu = CreatePopupMenuObject();
  if (menu == nullptr) return -1;
  CWnd* target = GetCmdTargetWindow();
  menu->PrepareTopLevel(target != nullptr ? target->GetSafeHwnd() : nullptr);
  UINT flags = GetTrackAlignment() | CExtPopupMenuWnd::kTrackOwnerDraw;
  menu->SetTrackFlags(flags);
  // The frame may fill the menu itself.
  const POINT nowhere{-1, -1};
  CExtControlBar::POPUP_MENU_EVENT_DATA record(CExtControlBar::POPUP_MENU_EVENT_DATA::ToolButtonMenu, menu, bar,
                                               nowhere, kMsgNcLButtonDown, this);
  if (!record.NotifyTarget(false)) {
    // A separator never heads the menu.
    for (int i = 0; i < GetHiddenCount(); ++i) {
      CExtBarButton* hidden = GetHiddenAt(i);
      if (hidden == nullptr || (i == 0 && hidden->IsSeparator())) continue;
      hidden->PutToPopupMenu(menu);
    }
    // Mirrored buttons stand in columns, without separators.
    if (flags & CExtPopupMenuWnd::kTrackToolLayout) {
      menu->RemoveSeparators();
      menu->BalanceRows(true, 0, menu->ItemCount() - 1);
    }
    if (menu->ItemCount() > 0 && OffersBarsMenu(bar))
      menu->InsertEntry(CExtPopupMenuWnd::MENUITEMDATA::kSeparatorId, -1, nullptr, nullptr, nullptr);
    // Only a bar with a dock site of its own lists that frame's bars; a bar placed on another
    // bar offers just its hidden buttons.
    CFrameWnd* frame = bar->m_pDockSite;
    if (OffersBarsMenu(bar) && frame != nullptr) {
      const CString caption = extpopup::LoadStringOr(kStringShowHidePanels, L"&Show/hide panels");
      CExtControlBar::POPUP_MENU_EVENT_DATA extra(CExtControlBar::POPUP_MENU_EVENT_DATA::ToolButtonMenuEx, menu, bar,
                                                  nowhere, kMsgNcLButtonDown, this);
      if (!extra.NotifyTarget(false) &&
          menu->InsertEntry(CExtPopupMenuWnd::MENUITEMDATA::kSubmenuId, -1, caption, nullptr, nullptr)) {
        const int at = menu->ItemCount() - 1;
        CExtPopupMenuWnd::MENUITEMDATA& entry = *menu->ItemRecordAt(at);
        entry.PutDisplayBit(kAlwaysShown, true);
        entry.Measure(nullptr);
        CExtPopupMenuWnd* sub = menu->ItemSubmenu(at);
        if (sub == nullptr ||
            !CExtControlBar::FillBarsVisibilityMenu(frame, sub,
                                                    CExtControlBar::POPUP_MENU_EVENT_DATA::ContentExpandBarsList, bar,
                                                    kMsgNcLButtonDown, this)) {
          menu->RemoveItemAt(at);
        }
      }
      extra.NotifyTarget(true);
    }
  }
  record.NotifyTarget(true);
  if (menu->ItemCount() == 0) {
    CExtPopupMenuWnd::DeleteIfAlive(menu);
    return -1;
  }
  TrackMenuModeless(bar, menu, point, flags, selectAny, keyboard, index);
  return -1;
}

INT_PTR CExtBarContentExpandButton::OnToolHitTest(CPoint /*point*/, TOOLINFO* info) {
  if (info == nullptr) return -1;
  CExtToolControlBar* bar = OwnerBar();
  FillToolInfo(info, GetRect(), kChevronTipId, bar != nullptr ? bar->GetSafeHwnd() : nullptr,
               extpopup::LoadStringOr(kStringWhereAreButtons, L"Where are buttons?"));
  return static_cast<INT_PTR>(kChevronTipId);
}
