// Where the program's dialogs and progress boxes go on the screen.
#pragma once

#include "framework/afxwin.h"

// The top-left corner for a window of the given size at point; one that would pass the work
// area's right (bottom) edge is moved back so that it ends one pixel beyond that edge.
CPoint ClampToWorkArea(CPoint point, CSize size, const CRect& workArea);
// The work area of the primary monitor.
CRect PrimaryWorkArea();
// The work area of the monitor nearest to rect (the taskbar left out); the primary monitor's
// when the system names none.
CRect WorkAreaNear(const RECT& rect);
// The rectangle moved the least that puts it inside area; one wider or taller than area keeps
// its left or top edge on area's, so that its caption stays reachable.
CRect ClampIntoArea(const CRect& rect, const CRect& area);
