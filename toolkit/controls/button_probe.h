// The button's icon and the stored options its owner does not set, for checks that need them:
// the menu alignment the dock bar overrides, the cursor shown over the button, the distance
// between icon and text.
#pragma once

#include "toolkit/controls/button.h"

struct ButtonProbe {
  static CExtCmdIcon& Icon(CExtButton& button) { return button.m_icon; }
  static void SetMenuAlignment(CExtButton& button, int alignment) { button.m_nMenuAlignment = alignment; }
  static void SetCursor(CExtButton& button, HCURSOR cursor) { button.m_hCursor = cursor; }
  static void SetIconTextDistance(CExtButton& button, int distance) { button.m_nIconTextDistance = distance; }
};
