// The window-state layer's shared background brush, for checks that a colour change remakes it
// once and no more.
#pragma once

#include "toolkit/controls/ext_ws_support.h"

namespace extwssupportprobe {

// How many times the shared brush was made.
int SharedBrushGeneration();

}  // namespace extwssupportprobe
