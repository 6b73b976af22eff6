// The module check of the resource library on its own, for checks with files the library
// search would never pick.
#pragma once

#include "app/resource_library.h"

namespace resourceprobe {

// Why a file is not a resource-only module, or empty when it is one.
CString CheckResourceOnlyModule(const CString& path);

}  // namespace resourceprobe
