// The placement rule on its own, for checks with areas and sizes no screen of the test machine
// gives.
#pragma once

#include "dialogs/anchor_placement.h"

namespace anchorprobe {

// The top-left corner of a dialog of the given size for the anchor: its top-left corner at the
// anchor, or its bottom-left corner with above; moved left and up so that it ends at most one
// pixel past the area's right and bottom edges, and never above the area's top.
POINT PlaceAtAnchor(const RECT& area, int width, int height, int anchorX, int anchorY, bool above);

}  // namespace anchorprobe
