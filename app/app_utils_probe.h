// Test access to the utilities' internals: the path rule of GetExeFileName on its own, and a
// way to forget the cached settings folder.
#pragma once

#include "app/app_utils.h"

namespace apputilsprobe {

// The same rule for a given path (the part after the last backslash, or slash, without its
// last extension, followed by ".exe").
CString ExeFileNameFromPath(const CString& path);

// Forgets the cached folder, so the next GetAppDataFolder asks again (after a test changes
// OMAHAVANTORN_APPDATA).
void ResetAppDataFolderCache();

}  // namespace apputilsprobe
