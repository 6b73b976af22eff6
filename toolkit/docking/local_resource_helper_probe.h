// Ends a resource scope early, as its destructor would.
#pragma once

#include "toolkit/docking/local_resource_helper.h"

struct CExtLocalResourceHelperProbe {
  static void Restore(CExtLocalResourceHelper& scope) { scope.Restore(); }
};
