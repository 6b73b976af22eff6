// The operations that placement, painting and input give their full form: here a menu cannot be
// placed yet, so each answers as a menu without a window does. Choosing delivers the command and
// closes the tree; the fade-out ends at its first step.
#include <vector>

#include "toolkit/bars/popup_menu_site.h"
#include "toolkit/bars/popup_menu_util.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/bars/sound_player.h"
#include "toolkit/foundation/cmd_item.h"

bool CExtPopupMenuWnd::CreateWindowAndShow(CWnd*) { return false; }

bool CExtPopupMenuWnd::CreateAndPlace(UINT, int, int, const RECT*, UINT, TrackedAreaCallback, bool) { return false; }

void CExtPopupMenuWnd::DoPaint(CDC&, bool) {}

void CExtPopupMenuWnd::GetBorderInsets(RECT* insets) { ::SetRectEmpty(insets); }

int CExtPopupMenuWnd::HitTest(POINT, bool* inEdit, bool* inArrow) {
  if (inEdit != nullptr) *inEdit = false;
  if (inArrow != nullptr) *inArrow = false;
  return -1;
}

int CExtPopupMenuWnd::GetTearOffStripHeight() { return 0; }

void CExtPopupMenuWnd::CollectVisibleItems(HDC, CArray<VisibleItemDefinition_t, VisibleItemDefinition_t&>& items) {
  items.RemoveAll();
}

void CExtPopupMenuWnd::CollectToolItems(HDC, CArray<VisibleItemDefinition_t, VisibleItemDefinition_t&>& items) {
  items.RemoveAll();
}

bool CExtPopupMenuWnd::IsRowEndAt(int index) { return IsToolLayout() && IsItemRowEnd(index); }

bool CExtPopupMenuWnd::GetItemRect(int index, RECT* out, bool withMargins) {
  ::SetRectEmpty(out);
  if (!CheckedIndex(index)) return false;
  m_items[index].GetRect(out, !withMargins);
  return !::IsRectEmpty(out);
}

bool CExtPopupMenuWnd::GetToolItemRect(int index, RECT* out, bool withMargins) {
  return GetItemRect(index, out, withMargins);
}

bool CExtPopupMenuWnd::OnTrackMouseMove(UINT, int, int, bool&) { return false; }
bool CExtPopupMenuWnd::OnTrackMouseClick(UINT, int, int, bool&) { return false; }
bool CExtPopupMenuWnd::OnTrackKeyDown(UINT, UINT, UINT, bool&) { return false; }

void CExtPopupMenuWnd::ExpandMenu() {
  m_stateFlags |= kMenuExpanded;
  m_stateFlags &= static_cast<BYTE>(~kMenuItemsHidden);
}

bool CExtPopupMenuWnd::CalcPlacement(RECT* out) {
  ::SetRectEmpty(out);
  return false;
}

void CExtPopupMenuWnd::CalcMenuSize(SIZE* out) { *out = SIZE{m_contentWidth, m_contentHeight}; }

int CExtPopupMenuWnd::FindNextFocusItem(int) { return -1; }

void CExtPopupMenuWnd::ExecuteItem(MENUITEMDATA& item) {
  if (!IsFadeOutOn() && ::IsWindow(m_shadowWindow.GetSafeHwnd())) m_shadowWindow.DestroyWindow();
  if (CExtPopupMenuWnd* root = RootOfChain()) root->m_nCommandChosen |= 0x01;
  EndTracking(item.m_nCmdId, item.m_hWndTarget);
}

void CExtPopupMenuWnd::EndTracking(UINT commandId, HWND target) {
  CExtPopupMenuSite& site = MenuSite();
  CExtPopupMenuWnd* root = site.RootMenu() != nullptr ? site.RootMenu() : RootOfChain();
  if (UINT* chosen = site.ChosenIdPointer()) *chosen = commandId;
  if (commandId != 0 && root != nullptr) {
    const HWND owner = root->m_hWndCmdReceiver, notify = root->m_hWndNotifyMenuClosed;
    if ((root->m_dwTrackFlags & kTrackNoDelivery) == 0) DeliverChoice(commandId, target != nullptr ? target : owner);
    if (notify != nullptr && ::IsWindow(notify)) ::SendMessageW(notify, g_nMsgNotifyMenuClosed, commandId, 0);
    g_SoundPlayer->PlaySoundEvent(CExtSoundPlayer::kSoundMenuCommand);
  }
  // The delivery may have closed the tree or opened another one.
  if (site.RootMenu() != root || root == nullptr) return;
  if (root->IsFadeOutOn() && ::IsWindow(root->GetSafeHwnd())) root->DestroyWindow();
  else site.DismissAll();
}

void CExtPopupMenuWnd::DeliverChoice(UINT commandId, HWND target) {
  if (CExtCmdItem* command = extpopup::FindWindowCommand(m_hWndCmdReceiver, commandId)) {
    if (target != nullptr && ::IsWindow(target)) command->DeliverCommand(target);
    return;
  }
  if (target != nullptr && ::IsWindow(target)) ::PostMessageW(target, WM_COMMAND, commandId, 0);
}

// Until the fade has its steps, a fading chain ends at its first step: the windows go, and the
// root stays in the site's fading list.
void CExtPopupMenuWnd::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kTimerFade) {
    CExtPopupBaseWnd::OnTimer(nIDEvent);
    return;
  }
  KillTimer(kTimerFade);
  m_nFadeStep = m_nFadeSteps;
  std::vector<CExtPopupMenuWnd*> chain;
  for (CExtPopupMenuWnd* menu = this; menu != nullptr; menu = menu->m_pWndParentMenu) chain.push_back(menu);
  for (CExtPopupMenuWnd* menu : chain)
    if (::IsWindow(menu->GetSafeHwnd())) menu->CExtPopupBaseWnd::DestroyWindow();
}

// Searches after startIndex (from the first item for -1), then from the top when wrapping.
int CExtPopupMenuWnd::FindItemByMnemonic(WCHAR character, int startIndex, bool wrap, bool displayedOnly) {
  if (character == 0) return -1;
  character = extpopup::UpperChar(character);
  const int count = ItemCount();
  const int first = startIndex < 0 ? 0 : startIndex + 1;
  auto matches = [&](int i) {
    const MENUITEMDATA& item = m_items[i];
    if (displayedOnly && !item.IsVisible()) return false;
    return item.HasMnemonic() && item.MnemonicChar() == character;
  };
  for (int i = first; i < count; ++i)
    if (matches(i)) return i;
  if (wrap)
    for (int i = 0; i < first && i < count; ++i)
      if (matches(i)) return i;
  return -1;
}
