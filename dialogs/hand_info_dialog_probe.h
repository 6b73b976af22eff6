// The number of deals the hand versus hand simulation runs, for checks of how close its result
// comes to the exact equity, and the text an equity field's tip asks for.
#pragma once

#include "dialogs/hand_info_dialog.h"

struct HandInfoDialogProbe {
  static constexpr int kTrials = CHandInfoDialog::kTrials;
  static CString TooltipTextFor(const CHandInfoDialog& dialog, int controlId) {
    return dialog.TooltipTextFor(controlId);
  }
};
