// The colour scale of the result fields on its own, for checks of every step of the scale
// without a window per case, the colour and brush a field last answered with, and the fixed
// colours the fields paint with.
#pragma once

#include "controls/input_with_background.h"

struct EditWithBackgroundProbe {
  static COLORREF ColourFor(const CString& text, int seatCount) {
    return CEditWithBackground::ColourFor(text, seatCount);
  }
  static COLORREF BackColour(const CEditWithBackground& field) { return field.m_backColour; }
  static CBrush* Brush(const CEditWithBackground& field) { return field.m_brush; }
  static constexpr COLORREF kDisabledColor = CEditWithBackground::kDisabledColor;
};

struct InputWithBackgroundProbe {
  static constexpr COLORREF kInvalidColor = CInputWithBackground::kInvalidColor;
  static constexpr COLORREF kInactiveTextColor = CInputWithBackground::kInactiveTextColor;
};
