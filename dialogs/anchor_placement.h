// Where a dialog opened from a control of another window goes: at an anchor point the opener
// gives (usually a corner of that control), kept within an area of the screen.
#pragma once

#include "framework/afxwin.h"

// The top-left corner of a dialog of the given size for the anchor: its top-left corner at the
// anchor, or its bottom-left corner with above; moved left and up so that it ends at most one
// pixel past the area's right and bottom edges, and never above the area's top.
POINT PlaceAtAnchor(const RECT& area, int width, int height, int anchorX, int anchorY, bool above);

// Moves the dialog there without resizing it, wherever its owner stands. With insertAfter the
// dialog also goes after that window in the z-order; without, its z-order stays.
void MoveToAnchor(CWnd* dialog, const RECT& area, int anchorX, int anchorY, bool above, CWnd* insertAfter = nullptr);
