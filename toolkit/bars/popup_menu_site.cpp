#include "toolkit/bars/popup_menu_site.h"

#include "toolkit/bars/popup_tip_wnd.h"

CExtPopupMenuSite::~CExtPopupMenuSite() { DestroyTipWindow(); }

CExtPopupMenuTipWnd* CExtPopupMenuSite::TipWindow() {
  if (m_pTipWindow == nullptr) m_pTipWindow = new CExtPopupMenuTipWnd;
  return m_pTipWindow;
}

void CExtPopupMenuSite::DestroyTipWindow() {
  delete m_pTipWindow;
  m_pTipWindow = nullptr;
}

CExtPopupMenuSite g_PopupMenuSite;
