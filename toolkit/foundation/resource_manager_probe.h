// Fills the manager's own module list, which the program leaves empty, so that checks can take
// the language-aware lookups through it. The manager owns the entries, not the modules.
#pragma once

#include "toolkit/foundation/resource_manager.h"

struct CExtResourceManagerProbe {
  static void AddModule(CExtResourceManager* manager, HINSTANCE module, bool atHead = false) {
    auto* entry = new CExtResourceManager::RscInstEntry(module);
    auto& modules = manager->m_arrModules;
    modules.insert(atHead ? modules.begin() : modules.end(), entry);
  }
  static bool RemoveModule(CExtResourceManager* manager, HINSTANCE module) {
    auto& modules = manager->m_arrModules;
    for (auto it = modules.begin(); it != modules.end(); ++it) {
      if ((*it)->m_hInstance != module) continue;
      delete *it;
      modules.erase(it);
      return true;
    }
    return false;
  }
};
