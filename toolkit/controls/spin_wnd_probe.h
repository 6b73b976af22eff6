// The spin's hover and press bits, stored background colour and non-client mark, which nothing
// in the program sets, for checks of how each is drawn and followed.
#pragma once

#include "toolkit/controls/spin_wnd.h"

struct CExtSpinWndProbe {
  static BYTE& State(CExtSpinWnd& spin) { return spin.m_nSpinState; }
  static COLORREF& BackgroundColor(CExtSpinWnd& spin) { return spin.m_clrBackground; }
  static bool NcCalculated(const CExtSpinWnd& spin) { return spin.m_bNcCalculated; }
};
