// The slider button's pressed part, for drawing a part pressed without running the tracking loop.
#pragma once

#include "toolkit/bars/bar_slider_button.h"

struct SliderButtonProbe {
  static void SetPressedPart(CExtBarSliderButton& slider, int part) { slider.m_pressedPart = part; }
};
