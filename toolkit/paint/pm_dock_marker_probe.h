// Reads a dock marker's state: kind, place, pictures, region, flags, sub-markers and kept style.
#pragma once

#include "toolkit/paint/pm_dock_marker.h"

// DockMarkerBase befriends this struct, so it reads private members directly. References and
// sub-marker pointers still belong to the marker and must not outlive it.
struct DockMarkerBaseProbe {
  using Marker = CExtPaintManager::DockMarkerBase;
  static int Kind(const Marker& m) { return m.m_nKind; }
  static const RECT& Rect(const Marker& m) { return m.m_rc; }
  static BYTE Flags(const Marker& m) { return m.m_flags; }
  // Picked for a non-const marker, and writable: setting bit 0 before Create makes the 2008 and
  // 2010 styles load their edge pictures.
  static BYTE& Flags(Marker& m) { return m.m_flags; }
  static const CExtBitmapCache& Normal(const Marker& m) { return m.m_bmpNormal; }
  static const CExtBitmapCache& Hot(const Marker& m) { return m.m_bmpHot; }
  static const CExtBitmapCache& Background(const Marker& m) { return m.m_bmpBackground; }
  static const CRgn& Region(const Marker& m) { return m.m_rgn; }
  static POINT Picture(const Marker& m) { return m.m_ptPicture; }
  static INT_PTR SubMarkerCount(const Marker& m) { return m.m_arrSubMarkers.GetSize(); }
  static Marker* SubMarker(const Marker& m, INT_PTR i) { return m.m_arrSubMarkers[i]; }
  static int Style(const Marker& m) { return m.m_nStyle; }
};
