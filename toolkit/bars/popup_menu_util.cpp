#include "toolkit/bars/popup_menu_util.h"

#include "toolkit/foundation/cmd_item.h"
#include "toolkit/foundation/cmd_manager.h"
#include "toolkit/foundation/resource_manager.h"
#include "toolkit/paint/pm_holder.h"

namespace extpopup {

// A window without a bound profile reads the manager's default profile, as the manager does.
CExtCmdItem* FindWindowCommand(HWND window, UINT id) {
  return g_CmdManager->FindCommand(g_CmdManager->LookupWindowProfileName(window), id);
}

CExtCmdItem* FindOrMakeWindowCommand(HWND window, UINT id) {
  LPCTSTR profile = g_CmdManager->LookupWindowProfileName(window);
  if (CExtCmdItem* cmd = g_CmdManager->FindCommand(profile, id)) return cmd;
  return g_CmdManager->NewCommand(profile, id);
}

CString LoadStringOr(UINT id, LPCTSTR fallback) {
  CString text;
  if (g_ResourceManagerHolder->LoadStringById(text, id) && !text.IsEmpty()) return text;
  return CString(fallback);
}

WCHAR UpperChar(WCHAR c) {
  return static_cast<WCHAR>(reinterpret_cast<UINT_PTR>(::CharUpperW(reinterpret_cast<LPWSTR>(static_cast<UINT_PTR>(c)))));
}

CExtPaintManager* CurrentManager() { return g_PaintManagerHolder.CurrentManager(); }

}  // namespace extpopup
