// The text an equity field's tip asks for, for checks without waiting for the tip to show, and
// the cards picked on the hand and flop grids.
#pragma once

#include "dialogs/hand_info_streets_dialog.h"

struct HandInfoStreetsDialogProbe {
  static CString TooltipTextFor(const CHandInfoStreetsDialog& dialog, int controlId) {
    return dialog.TooltipTextFor(controlId);
  }
  static CString HandText(const CHandInfoStreetsDialog& dialog) { return dialog.GetHandText(); }
  static CString FlopText(const CHandInfoStreetsDialog& dialog) { return dialog.GetFlopText(); }
};
