// Shapes a splash's window from any bitmap, for checks of its shape without showing it.
#pragma once

#include "controls/splash_screen_ex.h"

struct CSplashScreenExProbe {
  // The splash takes the bitmap over (null leaves it without one).
  static BOOL ShapeFrom(CSplashScreenEx& splash, HBITMAP bitmap) {
    splash.m_bitmap.DeleteObject();
    if (bitmap != nullptr) splash.m_bitmap.Attach(bitmap);
    return splash.BuildShapeRegion();
  }
};
