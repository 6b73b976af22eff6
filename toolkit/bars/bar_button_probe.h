// Reads the animation event codes a bar button asks its theme for: nothing outside the button
// names them.
#pragma once

#include "toolkit/bars/bar_button.h"

struct CExtBarButtonProbe {
  static constexpr int kAnimHoverOn = CExtBarButton::kAnimHoverOn;
  static constexpr int kAnimHoverOff = CExtBarButton::kAnimHoverOff;
  static constexpr int kAnimPressDown = CExtBarButton::kAnimPressDown;
  static constexpr int kAnimPressUp = CExtBarButton::kAnimPressUp;
};
