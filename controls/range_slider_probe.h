// Reads the range slider's geometry, which only its painting sets: where the thumbs lie and how
// many pixels the interval spans.
#pragma once

#include "controls/range_slider.h"

struct RangeSliderProbe {
  static CRect LowerThumb(const CRangeSlider& slider) { return slider.m_lowerThumb; }
  static CRect UpperThumb(const CRangeSlider& slider) { return slider.m_upperThumb; }
  static int PixelRange(const CRangeSlider& slider) { return slider.m_pixelRange; }
};
