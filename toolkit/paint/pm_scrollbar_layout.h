// Lays a scroll-bar paint record out for a bar whose owner computes nothing itself: the record
// built from a bar, and checks and sample pictures that set a bar up by hand.
#pragma once

#include "toolkit/paint/paint_manager.h"

namespace extpaint {

// The part rectangles from the bar rectangle, the scroll information and the metrics; the
// record keeps the normalised scroll information. `fixedThumb`: the thumb is `minThumb` long.
void LayoutScrollBarRecord(CExtPaintManager::PAINTSCROLLBARDATA& data, bool horizontal, bool enabled,
                           const RECT& bar, const SCROLLINFO& info, int buttonLength, int minThumb,
                           bool fixedThumb = false);

}  // namespace extpaint
