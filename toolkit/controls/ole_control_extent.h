// Hosted OLE controls told where their window now stands: the new extent, the in-place
// rectangles and the site's position change, for a layout that moved the control's window.
#pragma once

#include <windows.h>

namespace extwa {

// Tells the OLE control that the permanent window `child` of `parent` hosts its new extent
// (HIMETRIC through a client DC of the child), its rectangle in the parent's client coordinates
// with the parent's client area as clip, and its site's position change. Nothing for a window
// without a control, or a control that lacks IOleObject or IOleInPlaceObject.
void TellOleControlExtent(HWND parent, HWND child);

}  // namespace extwa
