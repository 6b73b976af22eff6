// The state tables behind check and radio marks, for checks of every value including those
// outside the table, which the drawing alone cannot tell apart.
#pragma once

#include <windows.h>

namespace checkradioprobe {

// The visual-style state of the mark (button parts 3 and 2).
int CheckBoxThemeState(int checkState);
int RadioThemeState(int checkState);
// The frame-control state flags of the mark, without the mark kind.
UINT CheckBoxFrameFlags(int checkState);
UINT RadioFrameFlags(int checkState);

}  // namespace checkradioprobe
