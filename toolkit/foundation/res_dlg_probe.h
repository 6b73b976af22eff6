// Puts a property-sheet font in the process-wide cache in place of the system's, so that checks
// can take every branch of the font substitution whatever the system's font is.
#pragma once

#include <windows.h>

namespace resdlgprobe {

// Size 0 empties the cache, so the next query reads the system again; -1 means "not available".
void SetPropSheetFont(LPCWSTR face, int pointSize);

}  // namespace resdlgprobe
