// Steers and reads a tip's keep, fade and opacity bits and the sides it flipped to, and applies
// its alpha, for checks: only the tip itself does these.
#pragma once

#include "toolkit/bars/popup_tip_wnd.h"

struct CExtPopupMenuTipWndProbe {
  static BYTE& KeepBits(CExtPopupMenuTipWnd& tip) { return tip.m_keepBits; }
  static BYTE& FadeBits(CExtPopupMenuTipWnd& tip) { return tip.m_fadeBits; }
  static BYTE& Alpha(CExtPopupMenuTipWnd& tip) { return tip.m_alpha; }
  static BYTE FlipBits(const CExtPopupMenuTipWnd& tip) { return tip.m_flipBits; }
  static void ApplyAlpha(CExtPopupMenuTipWnd& tip) { tip.ApplyAlpha(); }
};
