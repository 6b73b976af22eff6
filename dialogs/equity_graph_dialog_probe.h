// Saves the chart to a given path, which the Save button takes from a file dialog, for checks of
// the written image without that dialog; and the size that image has.
#pragma once

#include "dialogs/equity_graph_dialog.h"

struct EquityGraphDialogProbe {
  static constexpr int kImageWidth = CEquityGraphDialog::kImageWidth;
  static constexpr int kImageHeight = CEquityGraphDialog::kImageHeight;
  static bool SaveGraphImage(CEquityGraphDialog& dialog, const CString& path) { return dialog.SaveGraphImage(path); }
};
