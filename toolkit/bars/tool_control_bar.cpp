#include "toolkit/bars/tool_control_bar.h"

#include "toolkit/bars/popup_menu_site.h"

IMPLEMENT_DYNCREATE(CExtToolControlBar, CExtControlBar)

bool CExtToolControlBar::g_bMenuTracking = false;
CExtBarButton* CExtToolControlBar::g_pTrackedButton = nullptr;

void CExtToolControlBar::CloseAllButtonMenus() {
  g_bMenuTracking = false;
  g_pTrackedButton = nullptr;
  g_PopupMenuSite.DismissAll();
}
