// The button's icon, state flags, pressed part, hit parts and the stored options its owner does
// not set, for checks that need them: the menu alignment the dock bar overrides, the cursor shown
// over the button, the distance between icon and text, the five colours.
#pragma once

#include "toolkit/controls/button.h"

struct ButtonProbe {
  static CExtCmdIcon& Icon(CExtButton& button) { return button.m_icon; }
  static void SetMenuAlignment(CExtButton& button, int alignment) { button.m_nMenuAlignment = alignment; }
  static void SetCursor(CExtButton& button, HCURSOR cursor) { button.m_hCursor = cursor; }
  static void SetIconTextDistance(CExtButton& button, int distance) { button.m_nIconTextDistance = distance; }
  static BYTE& StateFlags(CExtButton& button) { return button.m_nStateFlags; }
  static int& PressedPart(CExtButton& button) { return button.m_nPressedPart; }
  static int HitPart(CExtButton& button, POINT client) { return button.HitPart(client); }
  // Background, then the text when disabled, normal, hovered and pressed.
  static void SetColors(CExtButton& button, COLORREF background, COLORREF disabled, COLORREF normal, COLORREF hover,
                        COLORREF pressed) {
    button.m_clrBackground = background;
    button.m_clrTextDisabled = disabled;
    button.m_clrTextNormal = normal;
    button.m_clrTextHover = hover;
    button.m_clrTextPressed = pressed;
  }
};
