// Fills the manager's own module list, which the program leaves empty, so that checks can take
// the language-aware lookups through it.
#pragma once

#include "toolkit/foundation/resource_manager.h"

struct CExtResourceManagerProbe {
  static void AddModule(CExtResourceManager* manager, HINSTANCE module, bool atHead = false) {
    manager->AddModule(module, atHead);
  }
  static bool RemoveModule(CExtResourceManager* manager, HINSTANCE module) { return manager->RemoveModule(module); }
};
