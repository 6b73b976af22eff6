// The path rule of GetExeFileName on its own, for checks with paths other than the running
// program's.
#pragma once

#include "app/app_utils.h"

namespace apputilsprobe {

// The same rule for a given path (the part after the last backslash, or slash, without its
// last extension, followed by ".exe").
CString ExeFileNameFromPath(const CString& path);

}  // namespace apputilsprobe
