// The marker windows' own answers that no message shows: whether layered fading is possible on
// this system, and the screen area a marker's highlight covers.
#pragma once

#include "toolkit/docking/dock_marker_wnd.h"

struct DockMarkerProbe {
  static bool IsLayeredFadingOn() { return CExtDynDockMarkerWnd::IsLayeredFadingOn(); }
  static bool ComputeHighlightArea(CExtDynDockMarkerWnd* marker, RECT& area) {
    return CExtDynDockHighlightWnd::ComputeArea(marker, area);
  }
};
