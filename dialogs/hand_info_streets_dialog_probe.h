// The text an equity field's tip asks for, for checks without waiting for the tip to show.
#pragma once

#include "dialogs/hand_info_streets_dialog.h"

struct HandInfoStreetsDialogProbe {
  static CString TooltipTextFor(const CHandInfoStreetsDialog& dialog, int controlId) {
    return dialog.TooltipTextFor(controlId);
  }
};
