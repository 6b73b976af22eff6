// Fills a status bar's pane map and pane controls, sets its tip style and options, and reads its
// colour cache and pane rectangles, for checks: only the bar itself does that.
#pragma once

#include "toolkit/bars/status_control_bar.h"

struct CExtStatusControlBarProbe {
  static void SetPaneTipText(CExtStatusControlBar& bar, UINT paneId, LPCWSTR text) { bar.SetPaneTipText(paneId, text); }
  static void SetPaneAreaKind(CExtStatusControlBar& bar, UINT paneId, int kind) { bar.SetPaneAreaKind(paneId, kind); }
  static void SetPaneTextColor(CExtStatusControlBar& bar, UINT paneId, bool enabled, COLORREF color) {
    bar.SetPaneTextColor(paneId, enabled, color);
  }
  static void SetPaneBkColor(CExtStatusControlBar& bar, UINT paneId, COLORREF color) { bar.SetPaneBkColor(paneId, color); }
  static bool AddPaneControl(CExtStatusControlBar& bar, HWND window, UINT paneId, bool destroyOnRemove) {
    return bar.AddPaneControl(window, paneId, destroyOnRemove);
  }
  static int& TipStyle(CExtStatusControlBar& bar) { return bar.m_nTipStyle; }
  static BYTE& Options(CExtStatusControlBar& bar) { return bar.m_nOptions; }
  static UINT DefaultDrawTextFormat(const CExtStatusControlBar& bar) { return bar.m_nDefaultDrawTextFormat; }
  static COLORREF BackColor(const CExtStatusControlBar& bar) { return bar.m_clrBack; }
  static COLORREF DisabledTextColor(const CExtStatusControlBar& bar) { return bar.m_clrTextDisabled; }
  // The pane's item rectangle with the last-pane rule applied.
  static CRect PaneRect(const CExtStatusControlBar& bar, int index) { return bar.GetPaneRect(index); }
};
