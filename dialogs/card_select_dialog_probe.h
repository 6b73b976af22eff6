// The grid's card buttons and the number of cards selected, for checks of what a click did.
#pragma once

#include "dialogs/card_select_dialog.h"

struct CardSelectDialogProbe {
  // The grid's button of a card (rank index A = 0 .. 2 = 12, suit index d h s c), or null.
  static COwnerDrawOneCardButton* CardButton(const CCardSelectDialog& dialog, int rank, int suit) {
    return dialog.CardButton(rank, suit);
  }
  static int CountSelected(const CCardSelectDialog& dialog) { return dialog.CountSelected(); }
};
