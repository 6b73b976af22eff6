// The marker windows' state that no message shows: the fields, whether layered fading is
// possible on this system, and the screen area a marker's highlight covers; and the fade's
// step on demand.
#pragma once

#include "toolkit/docking/dock_marker_wnd.h"

struct DockMarkerProbe {
  using Marker = CExtDynDockMarkerWnd;
  // The process-wide sets ([0] outer, [1] inner), their hidden owner and the inner set's target.
  static CObArray (&Sets())[2] { return Marker::g_arrDockMarkers; }
  static CWnd* OwnerWnd() { return Marker::g_pDockMarkerOwnerWnd; }
  static HWND& Target() { return Marker::g_hWndDockMarkerTarget; }
  static HWND FindInnermostBarWindowAt(CWnd* container, int x, int y) {
    return Marker::FindInnermostBarWindowAt(container, x, y);
  }
  static bool OuterSet(const Marker* m) { return m->m_bOuterSet; }
  static int Position(const Marker* m) { return m->m_nPosition; }
  static HWND HotArm(const Marker* m) { return m->m_hWndHotArm; }
  static CExtDynDockHighlightWnd* HighlightWnd(const Marker* m) { return m->m_pHighlightWnd; }
  static Marker* PrevMarker(const Marker* m) { return m->m_pPrevMarker; }
  static const CRgn& Region(const Marker* m) { return m->m_rgn; }
  static int& HoverState(Marker* m) { return m->m_nHoverState; }
  static int FadePercent(const Marker* m) { return m->m_nFadePercent; }
  // The fade bits (kFadeRunning, kDestroyAfterFade, kFadeShows).
  static BYTE Flags(const Marker* m) { return m->m_nFlags; }
  // One tick of the fade timer, without waiting for it.
  static void FadeStep(Marker* m) { m->FadeStep(); }
  static bool IsLayeredFadingOn() { return Marker::IsLayeredFadingOn(); }
  static bool ComputeHighlightArea(Marker* m, RECT& area) { return CExtDynDockHighlightWnd::ComputeArea(m, area); }
  // The shaded screen image a highlight without layered windows paints.
  static const CExtBitmap& Shade(const CExtDynDockHighlightWnd* h) { return h->m_bmpShade; }
};
