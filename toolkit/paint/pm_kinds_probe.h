// Making a paint manager from a class name, for checks over every theme by its name.
#pragma once

#include "toolkit/paint/pm_kinds.h"

namespace pmkindsprobe {

// A new manager of the class of that name (the toolkit's themes, then any registered class);
// null unless that class is a paint manager that can be created.
CExtPaintManager* CreatePaintManagerByName(const char* className);

}  // namespace pmkindsprobe
