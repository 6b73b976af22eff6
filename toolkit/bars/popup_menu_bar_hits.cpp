// What the menu's input asks of the bars under a click: whether a release lies on a tool bar's
// open menu button (it keeps the menu open), and whether a press lies on a menu bar's MDI
// document button (the menu closes its level and leaves the press to the bar).
#include "toolkit/bars/bar_mdi_doc_button.h"
#include "toolkit/bars/menu_control_bar.h"
#include "toolkit/bars/popup_menu_util.h"
#include "toolkit/bars/tool_control_bar.h"

namespace extpopup {

bool IsMenuOpenButtonAt(HWND window, POINT screen) {
  CWnd* permanent = CWnd::FromHandlePermanent(window);
  if (permanent == nullptr || !permanent->IsKindOf(RUNTIME_CLASS(CExtToolControlBar))) return false;
  return static_cast<CExtToolControlBar*>(permanent)->IsOverMenuOpenButton(screen);
}

bool IsMdiDocButtonAt(HWND window, POINT screen) {
  CWnd* permanent = CWnd::FromHandlePermanent(window);
  if (permanent == nullptr || !permanent->IsKindOf(RUNTIME_CLASS(CExtMenuControlBar))) return false;
  auto* bar = static_cast<CExtMenuControlBar*>(permanent);
  POINT client = screen;
  ::ScreenToClient(window, &client);
  return CExtBarMdiDocButton::IsDocumentButton(bar->GetButton(bar->HitTestButton(client)));
}

}  // namespace extpopup
