// The colour scale of the result fields on its own, for checks of every step of the scale
// without a window per case.
#pragma once

#include "controls/input_with_background.h"

struct EditWithBackgroundProbe {
  static COLORREF ColourFor(const CString& text, int seatCount) {
    return CEditWithBackground::ColourFor(text, seatCount);
  }
};
