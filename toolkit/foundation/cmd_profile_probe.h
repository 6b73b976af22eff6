// The icon array and the reserved word of a command profile, which only the profile itself
// changes.
#pragma once

#include "toolkit/foundation/cmd_profile.h"

struct CExtCmdProfileProbe {
  static CArray<CExtCmdIcon*, CExtCmdIcon*>& Icons(CExtCmdProfile& profile) { return profile.m_arrIcons; }
  static DWORD& Reserved(CExtCmdProfile& profile) { return profile.m_dwReserved; }
};
