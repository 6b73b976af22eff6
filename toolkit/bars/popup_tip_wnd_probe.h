// Steers and reads a tip's keep, fade and opacity bits and the sides it flipped to, for checks:
// only the tip itself sets them.
#pragma once

#include "toolkit/bars/popup_tip_wnd.h"

struct CExtPopupMenuTipWndProbe {
  static BYTE& KeepBits(CExtPopupMenuTipWnd& tip) { return tip.m_keepBits; }
  static BYTE& FadeBits(CExtPopupMenuTipWnd& tip) { return tip.m_fadeBits; }
  static BYTE& Alpha(CExtPopupMenuTipWnd& tip) { return tip.m_alpha; }
  static BYTE FlipBits(const CExtPopupMenuTipWnd& tip) { return tip.m_flipBits; }
};
