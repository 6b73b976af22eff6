// Saves the chart to a given path, which the Save button takes from a file dialog, for checks of
// the written image without that dialog.
#pragma once

#include "dialogs/equity_graph_dialog.h"

struct EquityGraphDialogProbe {
  static bool SaveGraphImage(CEquityGraphDialog& dialog, const CString& path) { return dialog.SaveGraphImage(path); }
};
