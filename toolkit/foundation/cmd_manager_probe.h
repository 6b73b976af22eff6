// The command manager's profile map, for tests that set up and take away profiles of their own.
#pragma once

#include "toolkit/foundation/cmd_manager.h"

struct CExtCmdManagerProbe {
  // The map of the program's one manager.
  static CMap<CString, LPCTSTR, CExtCmdProfile*, CExtCmdProfile*>& Profiles() {
    return g_CommandManagerHolder.operator->()->m_mapProfiles;
  }
};
