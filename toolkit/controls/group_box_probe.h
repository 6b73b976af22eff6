// The box's frame and caption settings, which nothing in the program changes, for checks that
// draw each style, alignment and colour.
#pragma once

#include "toolkit/controls/group_box.h"

struct CExtGroupBoxProbe {
  static void SetCaptionAlignment(CExtGroupBox& box, int alignment) { box.SetCaptionAlignment(alignment); }
  static void SetFrameStyle(CExtGroupBox& box, int style) { box.SetFrameStyle(style); }
  static void SetFillColor(CExtGroupBox& box, COLORREF color) { box.SetFillColor(color); }
  static void SetFrameColor(CExtGroupBox& box, bool enabled, COLORREF color) { box.SetFrameColor(enabled, color); }
  static void StoreTextColor(CExtGroupBox& box, COLORREF color) { box.m_clrTextEnabled = color; }
};
