// The explorer's smallest window size, for checks of the sizing limit.
#pragma once

#include "dialogs/handrange_explorer_dialog.h"

struct HandrangeExplorerDialogProbe {
  static constexpr int kMinWidth = CHandrangeExplorerDialog::kMinWidth;
  static constexpr int kMinHeight = CHandrangeExplorerDialog::kMinHeight;
};
