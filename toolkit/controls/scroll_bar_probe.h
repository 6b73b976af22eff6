// Fills a scroll bar's context menu without opening it, for checks of its items, and opens it
// at a screen point as a right press would; reads and sets what only the bar keeps for itself.
#pragma once

#include "toolkit/controls/scroll_bar.h"

struct CExtScrollBarProbe {
  static void FillContextMenu(CExtScrollBar& bar, CExtPopupMenuWnd& menu) { bar.FillContextMenu(menu); }
  static void OnContextMenu(CExtScrollBar& bar, POINT screenPoint) { bar.OnContextMenu(screenPoint); }

  static BYTE StateFlags(const CExtScrollBar& bar) { return bar.m_nStateFlags; }
  static void SetStateFlags(CExtScrollBar& bar, int flags) { bar.m_nStateFlags = static_cast<BYTE>(flags); }
  static void SetNotifyUnchanged(CExtScrollBar& bar, bool on) { bar.m_bNotifyUnchanged = on; }
  static int& CurrentPart(CExtScrollBar& bar) { return bar.m_nCurrentPart; }
  static int& TrackPos(CExtScrollBar& bar) { return bar.m_nTrackPos; }
  static int& LineStep(CExtScrollBar& bar) { return bar.m_nLineStep; }
  static int& HBarHeight(CExtScrollBar& bar) { return bar.m_nMetricHBarHeight; }
  static int& VBarWidth(CExtScrollBar& bar) { return bar.m_nMetricVBarWidth; }
  static HWND& AttachedStart(CExtScrollBar& bar) { return bar.m_hWndAttachedStart; }
  static HWND& AttachedEnd(CExtScrollBar& bar) { return bar.m_hWndAttachedEnd; }
  static CString& TipLineUp(CExtScrollBar& bar) { return bar.m_strTipLineUp; }
  static CString& TipThumb(CExtScrollBar& bar) { return bar.m_strTipThumb; }
  static POINT& ContextMenuPoint(CExtScrollBar& bar) { return bar.m_ptContextMenu; }
};
