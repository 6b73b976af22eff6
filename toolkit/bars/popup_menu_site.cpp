// The popup-menu site: holding the root of the tracked tree, closing the tree, and draining the
// roots that still fade when the process ends.
#include "toolkit/bars/popup_menu_site.h"

#include "framework/barstyles.h"
#include "toolkit/bars/popup_menu_util.h"
#include "toolkit/bars/popup_menu_wnd.h"
#include "toolkit/bars/popup_tip_wnd.h"
#include "toolkit/bars/tool_control_bar.h"

CExtPopupMenuSite::~CExtPopupMenuSite() {
  // A command still held for its key's release goes nowhere at exit; its hook goes with the tree's.
  if (m_held.poll != 0) ::KillTimer(nullptr, m_held.poll);
  m_held = HeldCommand{};
  DismissAll();
  // Fading roots: each is taken again until it is gone; one with a window loses it without fade
  // first, one without a window is deleted (which takes it off the list).
  for (const auto* pair = m_fading.PGetFirstAssoc(); pair != nullptr; pair = m_fading.PGetFirstAssoc()) {
    CExtPopupMenuWnd* menu = pair->key;
    menu->m_nFadeStep = menu->m_nFadeSteps;
    if (menu->GetSafeHwnd() != nullptr && ::IsWindow(menu->m_hWnd)) {
      menu->m_dwTrackFlags |= CExtPopupMenuWnd::kTrackNoFade;
      menu->DestroyWindow();
      if (menu->GetSafeHwnd() == nullptr) continue;
      // A window that cannot be destroyed here (the framework is gone): leave it to the process.
      m_fading.RemoveKey(menu);
      continue;
    }
    menu->BuildItemsFromMenu(nullptr, false, false);
    delete menu;
  }
  if (m_pTipWindow != nullptr && ::IsWindow(m_pTipWindow->GetSafeHwnd())) m_pTipWindow->DestroyWindow();
  DestroyTipWindow();
}

CExtPopupMenuTipWnd* CExtPopupMenuSite::TipWindow() {
  if (m_pTipWindow == nullptr) m_pTipWindow = new CExtPopupMenuTipWnd;
  return m_pTipWindow;
}

void CExtPopupMenuSite::DestroyTipWindow() {
  delete m_pTipWindow;
  m_pTipWindow = nullptr;
}

CExtPopupMenuWnd* CExtPopupMenuSite::RootMenuWithWindow() {
  CExtPopupMenuWnd* root = g_PopupMenuSite.m_pRoot;
  return root != nullptr && ::IsWindow(root->GetSafeHwnd()) ? root : nullptr;
}

bool CExtPopupMenuSite::IsTreeMember(CExtPopupMenuWnd* menu) const {
  if (menu == nullptr || !::IsWindow(menu->GetSafeHwnd())) return false;
  if (menu == m_pRoot) return true;
  return IsEmpty() && (menu->GetTrackFlags() & CExtPopupMenuWnd::kTrackIndependent) != 0;
}

namespace {

bool AnyWindowInTree(CExtPopupMenuWnd* menu) {
  if (::IsWindow(menu->GetSafeHwnd())) return true;
  for (int i = 0; i < menu->ItemCount(); ++i)
    if (CExtPopupMenuWnd* submenu = menu->ItemSubmenu(i); submenu != nullptr && AnyWindowInTree(submenu)) return true;
  return false;
}

}  // namespace

void CExtPopupMenuSite::DeleteFadedMenus() {
  CArray<CExtPopupMenuWnd*, CExtPopupMenuWnd*> faded;
  for (const auto* pair = m_fading.PGetFirstAssoc(); pair != nullptr; pair = m_fading.PGetNextAssoc(pair))
    if (pair->key != m_pRoot && !AnyWindowInTree(pair->key)) faded.Add(pair->key);
  for (INT_PTR i = 0; i < faded.GetSize(); ++i) {
    faded[i]->BuildItemsFromMenu(nullptr, false, false);
    delete faded[i];  // leaves the list
  }
}

void CExtPopupMenuSite::SetRoot(CExtPopupMenuWnd* menu) {
  if (menu == m_pRoot) return;
  if (!IsEmpty()) DismissAll();
  // Faded roots would otherwise stay until the process ends.
  DeleteFadedMenus();
  m_pRoot = menu;
  SetHooks(true);
}

void CExtPopupMenuSite::DismissAll() {
  // Kept while the pointer still rests on the very button that opened a free-standing menu, so
  // that a click there closes the menu instead of opening it again.
  if (CExtToolControlBar::g_pTrackedButton != nullptr) {
    POINT cursor{};
    const bool keep = m_pRoot != nullptr && m_pRoot->m_joinSide == 0 && ::GetCursorPos(&cursor) &&
                      extpopup::IsTrackedButtonAt(::WindowFromPoint(cursor), cursor,
                                                                CExtToolControlBar::g_pTrackedButton);
    if (!keep) CExtToolControlBar::g_pTrackedButton = nullptr;
  }
  if (m_pTipWindow != nullptr) {
    if (::IsWindow(m_pTipWindow->GetSafeHwnd())) m_pTipWindow->DestroyWindow();
    DestroyTipWindow();
  }
  if (IsClosing()) return;
  m_closing |= 0x01;
  m_pInputMenu = nullptr;
  m_pAnimatingMenu = nullptr;
  m_pChosenId = nullptr;
  SetHooks(false);
  if (CExtPopupMenuWnd* root = m_pRoot) {
    if (root->IsFadeOutOn()) {
      // A fading root is left to its fade, which starts here unless it runs already.
      if (root->m_nFading == 0 && ::IsWindow(root->GetSafeHwnd())) root->DestroyWindow();
    } else {
      root->BuildItemsFromMenu(nullptr, false, false);
      if (::IsWindow(root->GetSafeHwnd())) {
        extpopup::ShowFrameStatusText(root->OwnerWindow(), AFX_IDS_IDLEMESSAGE);
        root->DestroyWindow();
      }
      delete root;
    }
    m_pRoot = nullptr;
  }
  m_closing &= static_cast<BYTE>(~0x01);
  if (m_modalLoops > 0) ::PostThreadMessageW(::GetCurrentThreadId(), WM_NULL, 0, 0);
}

CExtPopupMenuSite g_PopupMenuSite;
