// For checks of the two halves a file's version was read into, and of formatting set halves.
#pragma once

#include "controls/module_version.h"

struct ModuleVersionProbe {
  static DWORD& High(CModuleVersion& version) { return version.m_versionMS; }
  static DWORD& Low(CModuleVersion& version) { return version.m_versionLS; }
};
