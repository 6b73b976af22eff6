// The window-state layer's size gripper, which it keeps to itself, for checks of its place,
// class and visibility.
#pragma once

#include "toolkit/controls/ext_ws.h"

struct CExtWSProbe {
  template <class Base, UINT TimerId>
  static CExtWSGripper& Gripper(CExtWS<Base, TimerId>& layer) {
    return layer.m_wndGripper;
  }
};
