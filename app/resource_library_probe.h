// The module check of the resource library on its own, for checks with files the library
// search would never pick, and the release of a library a check has put in use.
#pragma once

#include "app/resource_library.h"

namespace resourceprobe {

// Why a file is not a resource-only module, or empty when it is one.
CString CheckResourceOnlyModule(const CString& path);
// Frees the library used as resource module and makes the program its own resource module
// again, so that each check starts from the program's own resources.
void ReleaseResourceLibrary();

}  // namespace resourceprobe
