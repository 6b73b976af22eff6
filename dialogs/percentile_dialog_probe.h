// The flag the dialog raises while it writes its own bounds, for checks that it is lowered again.
#pragma once

#include "dialogs/percentile_dialog.h"

struct PercentileDialogProbe {
  static int UpdatingEdits() { return CPercentileDialog::s_updatingEdits; }
};
