// Counts what a global holder keeps a hold of: the sinks it pushes its state to and the
// painting windows registered with the paint-manager holder; the holder's own switches, the
// system-version flags it detected, the message it registered and the screen DPI it measured.
#pragma once

#include "toolkit/paint/paint_manager.h"

struct PmHolderProbe {
  static INT_PTR SyncedSinkCount(const CExtPmSynchronizeSink& sink) {
    return static_cast<INT_PTR>(sink.m_syncedSinks.size());
  }
  static int BridgeCount(const CExtPaintManager::CExtPaintManagerAutoPtr& holder) {
    return static_cast<int>(holder.m_bridges.size());
  }
  static const CString& OsDescription(const CExtPaintManager::CExtPaintManagerAutoPtr& holder) {
    return holder.m_strOsDescription;
  }
  static void SetForwardBroadcasts(CExtPaintManager::CExtPaintManagerAutoPtr& holder, bool on) {
    holder.m_forwardBroadcasts = on;
  }
  static std::uint16_t& DetectedOsFlags(CExtPaintManager::CExtPaintManagerAutoPtr& holder) {
    return holder.m_osFlags;
  }
  static UINT MsgPaintManagerChanged(const CExtPaintManager::CExtPaintManagerAutoPtr& holder) {
    return holder.m_nMsgPaintManagerChanged;
  }
  // Stands in for a value cached by an earlier WheelScrollLines call.
  static void SetCachedWheelLines(CExtPaintManager::CExtPaintManagerAutoPtr& holder, UINT lines) {
    holder.m_wheelCacheValid = true;
    holder.m_wheelLines = lines;
  }
  static int DetectedDpiX(const CExtPaintManager::CExtPaintManagerAutoPtr& holder) { return holder.m_dpiX; }
  static int DetectedDpiY(const CExtPaintManager::CExtPaintManagerAutoPtr& holder) { return holder.m_dpiY; }
  static int DetectedDpiAverage(const CExtPaintManager::CExtPaintManagerAutoPtr& holder) {
    return holder.m_dpiAverage;
  }
};
