// Reaches what only a painted shadow itself asks during a paint: whether it holds the cached
// strips that let the next paint skip the darkening.
#pragma once

#include "toolkit/bars/wnd_shadow.h"

struct CExtWndShadowProbe {
  static bool HasRenderedStrips(const CExtWndShadow& shadow) { return shadow.HasRenderedStrips(); }
};
