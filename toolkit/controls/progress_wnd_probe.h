// The bar's own colours, lightness, segment gap, endless block and drawing switches, which nothing
// in the program changes, for checks of how each is drawn.
#pragma once

#include "toolkit/controls/progress_wnd.h"

struct CExtProgressWndProbe {
  static void SetBarColor(CExtProgressWnd& bar, COLORREF color) { bar.m_clrBar = color; }
  static void SetBackgroundColor(CExtProgressWnd& bar, COLORREF color) { bar.m_clrBackground = color; }
  static void SetBorderColor(CExtProgressWnd& bar, COLORREF color) { bar.m_clrBorder = color; }
  static void SetSecondBorderColor(CExtProgressWnd& bar, COLORREF color) { bar.m_clrBorderSecond = color; }
  static void SetLightness(CExtProgressWnd& bar, double start, double end) {
    bar.m_dBarLightness = start;
    bar.m_dBarEndLightness = end;
  }
  static void SetSegmentGap(CExtProgressWnd& bar, SIZE gap) { bar.m_sizeSegmentGap = gap; }
  static void SetEndlessBlock(CExtProgressWnd& bar, SIZE block) { bar.m_sizeEndlessBlock = block; }
  // The drawing switches (ENDLESS, ASK_PAINT_MANAGER, ...).
  static BYTE& Flags(CExtProgressWnd& bar) { return bar.m_nFlags; }
};
