// Reads a popup's animation progress before the last step and whether it is painting for a
// print request: only the popup itself keeps them.
#pragma once

#include "toolkit/bars/popup_base_wnd.h"

struct CExtPopupBaseWndProbe {
  static int& PreviousProgress(CExtPopupBaseWnd& popup) { return popup.m_previousProgress; }
  static BYTE Printing(const CExtPopupBaseWnd& popup) { return popup.m_printing; }
};
