// The anchoring layer's anchors, which it keeps to itself, for checks of which children it still
// arranges.
#pragma once

#include "toolkit/controls/window_anchors.h"

struct CExtWAProbe {
  template <class Base>
  static auto& Anchors(CExtWA<Base>& layer) {
    return layer.m_mapRDI;
  }
};
