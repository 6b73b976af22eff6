// Looks into the caption-button group of the menu bar for checks that need its parts' places:
// the layout record it paints, hit-tests and clicks by.
#pragma once

#include "toolkit/bars/bar_mdi_right_button.h"

struct MdiRightButtonProbe {
  // The record for the orientation with the parts placed in the button; invalid without a menu
  // bar or a child.
  static CExtMenuControlBar::MdiRightButtonLayout_t QueryLayout(CExtBarMdiRightButton& button, bool horizontal) {
    return button.QueryLayout(horizontal);
  }
};
