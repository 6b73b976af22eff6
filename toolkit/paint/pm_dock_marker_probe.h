// Reads a dock marker's layout: where its picture sits, its sub-markers and its kept style.
#pragma once

#include "toolkit/paint/pm_dock_marker.h"

struct DockMarkerBaseProbe {
  using Marker = CExtPaintManager::DockMarkerBase;
  static POINT Picture(const Marker& m) { return m.m_ptPicture; }
  static INT_PTR SubMarkerCount(const Marker& m) { return m.m_arrSubMarkers.GetSize(); }
  static Marker* SubMarker(const Marker& m, INT_PTR i) { return m.m_arrSubMarkers[i]; }
  static int Style(const Marker& m) { return m.m_nStyle; }
};
