// The item window's state that only it reads, for the tests: the line step of a pixel direction
// and the scroll state it last accepted.
#pragma once

#include "toolkit/controls/scroll_item_wnd.h"

struct CExtScrollItemWndProbe {
  static int PixelLineStep() { return CExtScrollItemWnd::g_nPixelLineStep; }
  static const CExtScrollItemWnd::ScrollState_t& LastState(const CExtScrollItemWnd& wnd) { return wnd.m_stateLast; }
};
