#include "toolkit/bars/popup_menu_site.h"

#include "toolkit/bars/popup_tip_wnd.h"

CExtPopupMenuSite::~CExtPopupMenuSite() {
  // This global may outlive the framework's window maps at exit: a tip that still has a window
  // is left to the end of the process.
  if (m_pTipWindow != nullptr && m_pTipWindow->GetSafeHwnd() == nullptr) delete m_pTipWindow;
  m_pTipWindow = nullptr;
}

CExtPopupMenuTipWnd* CExtPopupMenuSite::TipWindow() {
  if (m_pTipWindow == nullptr) m_pTipWindow = new CExtPopupMenuTipWnd;
  return m_pTipWindow;
}

void CExtPopupMenuSite::DestroyTipWindow() {
  delete m_pTipWindow;
  m_pTipWindow = nullptr;
}

CExtPopupMenuSite g_PopupMenuSite;
