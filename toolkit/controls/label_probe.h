// The label's tooltip-notify flag and cached-text mark, which nothing in the program sets or
// reads, for checks of how the text and the notify style are kept.
#pragma once

#include "toolkit/controls/label.h"

struct CExtLabelProbe {
  static void SetTooltipNotify(CExtLabel& label, bool on) { label.m_bTooltipNotify = on; }
  static bool TextCached(const CExtLabel& label) { return label.m_bTextCached; }
};
