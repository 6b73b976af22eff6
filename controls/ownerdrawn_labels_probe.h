// The plain font a styled label last drew with (or starts with), which its pixels show only
// through the glyphs.
#pragma once

#include "controls/ownerdrawn_labels.h"

struct COwnerdrawedStaticProbe {
  static CFont* Font(const COwnerdrawedStatic& label) { return label.m_font; }
};
