// Builds a splash's window region from any bitmap, for checks of its shape without showing it.
#pragma once

#include "controls/splash_screen_ex.h"

struct CSplashScreenExProbe {
  static HRGN BuildShapeRegion(const CSplashScreenEx& splash, HBITMAP bitmap) {
    return splash.BuildShapeRegion(bitmap);
  }
};
