// The colour scale of the result fields on its own, for checks of every step of the scale
// without a window per case, and the fixed colours the fields paint with.
#pragma once

#include "controls/input_with_background.h"

struct EditWithBackgroundProbe {
  static COLORREF ColourFor(const CString& text, int seatCount) {
    return CEditWithBackground::ColourFor(text, seatCount);
  }
  static constexpr COLORREF kDisabledColor = CEditWithBackground::kDisabledColor;
};

struct InputWithBackgroundProbe {
  static constexpr COLORREF kInvalidColor = CInputWithBackground::kInvalidColor;
  static constexpr COLORREF kInactiveTextColor = CInputWithBackground::kInactiveTextColor;
};
