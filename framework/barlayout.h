// The part of a bar's WM_SIZEPARENT answer that its subclasses share.
#pragma once

#include "framework/controlbar.h"

// Takes the bar's size for `style` (the style RecalcDelayShow gave back) from the side of
// layout->rect it is aligned to and moves the bar there when the layout is not a query.
// `mirrored`: a right-to-left frame, where left and right alignment swap sides.
void PlaceBarInParent(CControlBar* bar, AFX_SIZEPARENTPARAMS* layout, DWORD style, bool mirrored);
