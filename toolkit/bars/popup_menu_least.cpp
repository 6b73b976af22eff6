// What the menu's input asks of the bars under a click: whether a release lies on a tool bar's
// open menu button (it keeps the menu open), and on a menu bar's MDI document button (no such
// buttons yet: a press there goes to the menu's own hit test).
#include "toolkit/bars/popup_menu_util.h"
#include "toolkit/bars/tool_control_bar.h"

namespace extpopup {

bool IsMenuOpenButtonAt(HWND window, POINT screen) {
  CWnd* permanent = CWnd::FromHandlePermanent(window);
  if (permanent == nullptr || !permanent->IsKindOf(RUNTIME_CLASS(CExtToolControlBar))) return false;
  return static_cast<CExtToolControlBar*>(permanent)->IsOverMenuOpenButton(screen);
}

bool IsMdiDocButtonAt(HWND, POINT) {
  // No menu bar with MDI document buttons yet.
  return false;
}

}  // namespace extpopup
