// The label's margins, emphasis, image, tip style and cached-text mark, which nothing in the
// program sets or reads, for checks of how each is drawn and kept.
#pragma once

#include "toolkit/controls/label.h"

struct CExtLabelProbe {
  static void SetTextMargins(CExtLabel& label, const RECT& margins) { label.SetTextMargins(margins); }
  static void SetFontEmphasis(CExtLabel& label, bool bold, bool italic, bool underline, bool strikeOut) {
    label.SetFontEmphasis(bold, italic, underline, strikeOut);
  }
  static void SetImageMode(CExtLabel& label, int mode) { label.SetImageMode(mode); }
  static void SetImage(CExtLabel& label, const CExtBitmap& image) { label.SetImage(image); }
  static void SetTooltipStyle(CExtLabel& label, int style) { label.SetTooltipStyle(style); }
  static void SetTooltipNotify(CExtLabel& label, bool on) { label.m_bTooltipNotify = on; }
  static bool TextCached(const CExtLabel& label) { return label.m_bTextCached; }
};
