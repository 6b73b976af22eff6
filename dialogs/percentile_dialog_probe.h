// The dialog's counts, its slider, and the flag it raises while it writes its own bounds (for
// checks that it is lowered again).
#pragma once

#include "dialogs/percentile_dialog.h"

struct PercentileDialogProbe {
  static int UpdatingEdits() { return CPercentileDialog::s_updatingEdits; }
  static int ClassCount(const CPercentileDialog& d) { return d.m_classCount; }
  static int HandCount(const CPercentileDialog& d) { return d.m_handCount; }
  static CRangeSlider* Slider(const CPercentileDialog& d) { return d.m_slider; }
};
