// A static control drawn by the toolkit. This form paints its client area in its background
// colour (the paint manager's face colour while the colour is -1).
#pragma once

#include "framework/afxwin.h"

class CExtLabel : public CStatic {
  DECLARE_DYNCREATE(CExtLabel)

 public:
  CExtLabel() = default;

  // Stores the background colour (-1: the paint manager's) and repaints.
  void SetBkColor(COLORREF color);

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  COLORREF m_clrBackground = COLORREF(-1);
};
