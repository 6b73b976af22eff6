// Where a dialog opened from a control of another window goes: at an anchor point the opener
// gives (usually a corner of that control), kept within an area of the screen.
#pragma once

#include "framework/afxwin.h"

// Moves the dialog there without resizing it, wherever its owner stands. With insertAfter the
// dialog also goes after that window in the z-order; without, its z-order stays.
void MoveToAnchor(CWnd* dialog, const RECT& area, int anchorX, int anchorY, bool above, CWnd* insertAfter = nullptr);
