// Reaches the card row's own sheet and mask, for checks of a row whose bitmaps did not load.
#pragma once

#include "controls/card_buttons.h"

struct COwnerDrawCardButtonProbe {
  static CBitmap& Faces(COwnerDrawCardButton& button) { return button.m_cardFaces; }
  static CBitmap& Mask(COwnerDrawCardButton& button) { return button.m_cardMask; }
};
