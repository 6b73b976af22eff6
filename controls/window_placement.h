// Where the program's dialogs and progress boxes go on the screen.
#pragma once

#include "framework/afxwin.h"

// The top-left corner for a window of the given size at point, moved left and up as far as
// needed to keep its right and bottom edges inside the work area.
CPoint ClampToWorkArea(CPoint point, CSize size, const CRect& workArea);
// The work area of the primary monitor.
CRect PrimaryWorkArea();
// The work area of the monitor nearest to rect (the taskbar left out); the primary monitor's
// when the system names none.
CRect WorkAreaNear(const RECT& rect);
// The rectangle moved the least that puts it inside area; one wider or taller than area keeps
// its left or top edge on area's, so that its caption stays reachable.
CRect ClampIntoArea(const CRect& rect, const CRect& area);

// The window rectangle moved the least that puts it over its owner, along each axis on which it
// fits there, so that a box placed at an anchor does not stick out of the window it belongs to;
// along an axis on which it is larger than its owner it is centred on the owner. When that move
// takes it out of the work area it is moved back in (the work area wins); a rectangle that needs
// no move comes back unchanged.
CRect KeepOverOwner(const CRect& window, const CRect& owner, const CRect& workArea);

// Moves a top-level window to KeepOverOwner's answer for its owner (no owner, no move).
void MoveOverOwner(CWnd* window, const CRect& workArea);
