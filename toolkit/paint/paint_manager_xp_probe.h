// Reads and sets the look switches of an XP-family theme, for checks that draw one theme with
// another theme's switches.
#pragma once

#include "toolkit/paint/paint_manager_xp.h"

struct PaintManagerXPProbe {
  static BYTE LookBits(const CExtPaintManagerXP& pm) { return pm.m_xpLookBits; }
  static void SetLookBits(CExtPaintManagerXP& pm, BYTE bits) { pm.m_xpLookBits = bits; }
  static bool HoverShadowOn(const CExtPaintManagerXP& pm) { return pm.IsHoverShadowOn(); }
  static bool VerticalChevronSwapped(const CExtPaintManagerXP& pm) { return pm.IsVerticalChevronSwapped(); }
};
