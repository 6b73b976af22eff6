// The number of deals the hand versus hand simulation runs, for checks of how close its result
// comes to the exact equity; the text an equity field's tip asks for, and the tooltip itself;
// the two hands as their grids hold them; and the progress function the simulation calls.
#pragma once

#include "dialogs/hand_info_dialog.h"

struct HandInfoDialogProbe {
  static constexpr int kTrials = CHandInfoDialog::kTrials;
  static CString TooltipTextFor(const CHandInfoDialog& dialog, int controlId) {
    return dialog.TooltipTextFor(controlId);
  }
  static CPPToolTip& Tooltip(CHandInfoDialog& dialog) { return dialog.m_tooltip; }
  static CString Hand1Text(const CHandInfoDialog& dialog) { return dialog.GetHand1Text(); }
  static CString Hand2Text(const CHandInfoDialog& dialog) { return dialog.GetHand2Text(); }
  static int ShowEquityProgress(CHandInfoDialog* dialog, int isStart, double* values) {
    return CHandInfoDialog::ShowEquityProgress(dialog, isStart, values, 1, nullptr, 0, nullptr, 0, nullptr, 0);
  }
};
