// Where the button places its image and how much room that leaves the caption, for checks of
// captions that must fit beside their pictures; and the state the button keeps between
// messages, for checks of what a message changed.
#pragma once

#include "controls/image_button.h"

struct CButtonSTProbe {
  static CRect PlaceImage(const CButtonST& button, DWORD w, DWORD h, BOOL hasCaption, const CRect& item,
                          CRect& caption, BOOL pressed) {
    return button.PlaceImage(w, h, hasCaption, item, caption, pressed);
  }
  static int& MouseOver(CButtonST& b) { return b.m_mouseOver; }
  static int& Pressed(CButtonST& b) { return b.m_pressed; }
  static int& Disabled(CButtonST& b) { return b.m_disabled; }
  static int IsDefault(const CButtonST& b) { return b.m_isDefault; }
  static int IsCheckBox(const CButtonST& b) { return b.m_isCheckBox; }
  static int Checked(const CButtonST& b) { return b.m_checked; }
  static auto& Colors(CButtonST& b) { return b.m_colors; }
  static CToolTipCtrl& Tooltip(CButtonST& b) { return b.m_tooltip; }
  static const CButtonST::ImageSlot* Bitmaps(const CButtonST& b) { return b.m_bitmaps; }
};
