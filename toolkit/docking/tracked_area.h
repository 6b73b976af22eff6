// The record through which a bar draws a tracking band or outline on its frame: sent first to
// the bar's frame with CExtControlBar::g_nMsgDrawTrackedArea (wParam = the record), which may draw
// it and set m_bHandled; otherwise the area is inverted with the half-tone brush, so drawing the
// same request twice restores the screen.
#pragma once

#include "framework/afxwin.h"

class CExtControlBar;

struct TrackedAreaRequest {
  enum : int { RowSplitterBand = 0, InRowSplitterBand = 1, DragOutline = 2 };

  TrackedAreaRequest(CExtControlBar* bar, CDC* dc, int kind, const RECT& rc, bool erase)
      : m_pBar(bar), m_pDC(dc), m_nKind(kind), m_rc(rc), m_bErase(erase ? 1 : 0) {}

  // Lets the frame draw the area, else inverts it.
  void Draw();

  CExtControlBar* m_pBar;
  CDC* m_pDC;  // a window DC with mirroring switched off
  int m_nKind;
  RECT m_rc;   // in the DC's coordinates
  // Bits of one flag int: this call removes an earlier drawing; the receiver drew the area itself.
  unsigned int m_bErase : 1;
  unsigned int m_bHandled : 1 = 0;
};
