// The picture cell of the drop-down list, for checks of what an entry draws and of the room
// the owner's labels leave for it.
#pragma once

#include "controls/dropdown_boxes.h"

struct OwnerdrawedDropDownBoxProbe {
  static constexpr int kImageWidth = COwnerdrawedDropDownBox::kImageWidth;
  static constexpr int kImageHeight = COwnerdrawedDropDownBox::kImageHeight;
};
