// The least forms the menu's input still has, each one function that the Part's later owner
// answers: whether a press or release lies on a tool bar's open menu button (the tool bar's hit
// test, issue 65) and on a menu bar's MDI document button (issue 76). Both answer no: a release
// there closes the menu like one elsewhere, a press there goes to the menu's own hit test.
#include "toolkit/bars/popup_menu_util.h"
#include "toolkit/bars/tool_control_bar.h"

namespace extpopup {

bool IsMenuOpenButtonAt(HWND window, POINT) {
  CWnd* permanent = CWnd::FromHandlePermanent(window);
  if (permanent == nullptr || !permanent->IsKindOf(RUNTIME_CLASS(CExtToolControlBar))) return false;
  // The bar answers no hit test of its buttons yet.
  return false;
}

bool IsMdiDocButtonAt(HWND, POINT) {
  // No menu bar with MDI document buttons yet.
  return false;
}

}  // namespace extpopup
