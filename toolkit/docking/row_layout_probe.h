// The one-pixel-at-a-time distribution of a row's free length on its own.
#pragma once

#include <vector>

#include "toolkit/docking/row_layout.h"

namespace rowlayoutprobe {

// Distributes `free` pixels (negative: pixels to give up) over the visible resizable entries;
// returns what was not placed.
int DistributeOnePixelAtATime(std::vector<extrows::RowEntry>& row, int free, int thickness);

}  // namespace rowlayoutprobe
