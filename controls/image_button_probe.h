// Where the button places its image and how much room that leaves the caption, for checks of
// captions that must fit beside their pictures.
#pragma once

#include "controls/image_button.h"

struct CButtonSTProbe {
  static CRect PlaceImage(const CButtonST& button, DWORD w, DWORD h, BOOL hasCaption, const CRect& item,
                          CRect& caption, BOOL pressed) {
    return button.PlaceImage(w, h, hasCaption, item, caption, pressed);
  }
};
