// For checks that a request made no new font: how many fonts the cache holds.
#pragma once

#include "controls/font_container.h"

struct FontContainerProbe {
  static INT_PTR Count(const CFontContainer& fonts) { return fonts.m_entries.GetSize(); }
};
