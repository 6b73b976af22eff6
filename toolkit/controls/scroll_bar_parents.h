// What the scroll bar asks of the window that holds it: the scrollable windows' own line and
// page steps, a virtual range that takes no positions while tracking, the host control of a
// non-client bar container.
#pragma once

#include "framework/afxwin.h"

class CExtScrollBar;

namespace extcontrols {

// The parent scroll window's line or page step for the bar's direction (+1 towards the maximum,
// -1 towards the minimum); 0 when the parent gives none.
int ParentLineStep(CExtScrollBar& bar, bool horizontal, int direction);
int ParentPageStep(CExtScrollBar& bar, bool horizontal, int direction);
// The parent scrolls a virtual range in the bar's direction: positions wait for the end.
bool ParentUsesVirtualRange(CExtScrollBar& bar, bool horizontal);
// The parent is a scrollable window, which sets the thumb's position itself when it takes a
// thumb position (so a refused or not yet applied position leaves the thumb with the content).
bool ParentPlacesThumb(CExtScrollBar& bar);
// The live host control of the non-client bar container the bar sits in; null when none.
HWND ParentContainerHost(CExtScrollBar& bar);

// One message through the thread's pump; false when the application is ending (the quit
// message is posted again for the outer loop).
bool PumpOneMessage();

}  // namespace extcontrols
