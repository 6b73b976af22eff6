// The window chores the skinned controls share around their drawing: redrawing at once, the font
// to draw with, WM_PAINT (buffered or direct) and drawing into the DC of WM_PRINT/WM_PRINTCLIENT.
#pragma once

#include <functional>

#include "framework/afxwin.h"

namespace extcontrols {

using ClientDraw = std::function<void(CDC& dc, const RECT& client)>;

// Invalidates (with erasing) and updates the window, if it is still there.
void RedrawNow(HWND hwnd);
// Invalidates (with erasing) the window, if it is still there; the picture follows with the next
// paint, so a run of settings draws once.
void RedrawLater(HWND hwnd);

// The window's font, else its parent's, else the default GUI font, else the system font.
HFONT ControlFont(HWND hwnd);

// Answers WM_PAINT: draws the client area through a memory DC. With skipHidden nothing is drawn
// when the update region misses the client area.
void PaintBuffered(HWND hwnd, const ClientDraw& draw, bool skipHidden = false);

// Answers WM_PAINT drawing straight into the paint DC, unless the client area is empty.
void PaintDirect(HWND hwnd, const ClientDraw& draw);

// Answers WM_PRINT/WM_PRINTCLIENT: draws the client area straight into the given DC.
void PrintClient(HWND hwnd, WPARAM wParam, const ClientDraw& draw);

}  // namespace extcontrols
