// The corner box's rectangle between the serving controls, for checks of what is painted there,
// the scroll policy flags, and the nesting of the bar updates.
#pragma once

#include "toolkit/controls/scroll_wnd.h"

struct CExtScrollWndProbe {
  static CRect CornerRect(const CExtScrollWnd& wnd) { return wnd.CornerRect(); }
  static BYTE& SwFlags(CExtScrollWnd& wnd) { return wnd.m_nSwFlags; }
  static BYTE& SwFlags2(CExtScrollWnd& wnd) { return wnd.m_nSwFlags2; }
  static int UpdateBarsDepth(const CExtScrollWnd& wnd) { return wnd.m_nUpdateBarsDepth; }
};
