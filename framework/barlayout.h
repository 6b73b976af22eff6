// The steps of bar layout and docking that the dock bars of the framework and of its subclasses
// share.
#pragma once

#include "framework/controlbar.h"

class CDockBar;

// Takes the bar's size for `style` (the style RecalcDelayShow gave back) from the side of
// layout->rect it is aligned to and moves the bar there when the layout is not a query.
// `mirrored`: a right-to-left frame, where left and right alignment swap sides.
void PlaceBarInParent(CControlBar* bar, AFX_SIZEPARENTPARAMS* layout, DWORD style, bool mirrored);

// The room a dock bar lays its rows out in: the layout rectangle it was given, or its parent's
// client area when it has none.
CSize LayoutRoom(const CRect& layoutRect, const CWnd* parent);

// The first step of docking `bar` at `dock`: the dock bar takes the bar's sizing style (and its
// title when it floats several bars), the bar takes the dock's alignment and borders, and a
// visible bar coming from another dock bar is hidden on the way. Returns whether it was hidden:
// the caller shows it again once it is in place.
bool PrepareBarForDock(CDockBar* dock, CControlBar* bar);
