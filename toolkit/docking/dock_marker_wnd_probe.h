// The marker windows' own answers that no message shows: whether layered fading is possible on
// this system, and the screen area a marker's highlight covers; and the fade's step on demand.
#pragma once

#include "toolkit/docking/dock_marker_wnd.h"

struct DockMarkerProbe {
  // One tick of the fade timer, without waiting for it.
  static void FadeStep(CExtDynDockMarkerWnd* marker) { marker->FadeStep(); }
  // The fade bits (kFadeRunning, kDestroyAfterFade, kFadeShows).
  static BYTE Flags(const CExtDynDockMarkerWnd* marker) { return marker->m_nFlags; }
  static bool IsLayeredFadingOn() { return CExtDynDockMarkerWnd::IsLayeredFadingOn(); }
  static bool ComputeHighlightArea(CExtDynDockMarkerWnd* marker, RECT& area) {
    return CExtDynDockHighlightWnd::ComputeArea(marker, area);
  }
};
