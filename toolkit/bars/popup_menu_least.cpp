// The operations that input gives its full form: here the menu takes no key, click or move of
// its own, and choosing delivers the command and closes the tree; the fade-out ends at its first
// step.
#include <vector>

#include "toolkit/bars/popup_menu_site.h"
#include "toolkit/bars/popup_menu_util.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/bars/sound_player.h"
#include "toolkit/foundation/cmd_item.h"

bool CExtPopupMenuWnd::OnTrackMouseMove(UINT, int, int, bool&) { return false; }
bool CExtPopupMenuWnd::OnTrackMouseClick(UINT, int, int, bool&) { return false; }
bool CExtPopupMenuWnd::OnTrackKeyDown(UINT, UINT, UINT, bool&) { return false; }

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
