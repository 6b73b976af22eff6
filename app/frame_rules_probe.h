// The frame's placement rules on their own, for checks with desktops other than the test
// machine's.
#pragma once

#include "framework/afxwin.h"

namespace framerulesprobe {

// The frame's start position: a negative top becomes 0; a corner left or above the desktop, or
// at or beyond its right or bottom edge, moves to the desktop's left or top edge.
void ClampFramePosition(const RECT& desktop, int* left, int* top);

// The clamping rules of ClampToDesktop for a given desktop rectangle.
void ClampToDesktopRect(const RECT& desktop, int* left, int width, int* top, int height);

// The caption rule with the game given rather than read from the application.
void ApplyGameVariantToTitle(CString& text, bool useHiLo);

// The syntax page's text from the count bytes read into its buffer.
CString PageTextFromBytes(const BYTE* bytes, int count);

}  // namespace framerulesprobe
