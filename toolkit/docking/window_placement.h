// Reading, applying, saving and restoring a window's placement (its normal-state rectangle, show
// state and placement flags). Saving and restoring go through the application's profile, one
// entry per window, as the text of placement_text.h.
#pragma once

#include "framework/afxwin.h"

// False (the record untouched) for a null handle or one that is no window; otherwise the record
// is zeroed, its length set, and the answer is whether the system filled it.
bool ReadWindowPlacement(HWND hWnd, WINDOWPLACEMENT& placement);
bool ApplyWindowPlacement(HWND hWnd, const WINDOWPLACEMENT& placement);

// Saves the placement under section/entry of the application's profile; false for a missing
// name or window. A failed profile write is not reported.
bool WriteWindowPlacementProfileString(HWND hWnd, LPCTSTR section, LPCTSTR entry);

// Restores the placement saved under section/entry (hidden with `hide`). True when the entry
// exists, also when it is refused: a malformed text, a rectangle that is empty, inverted or
// larger than the virtual screen change nothing; a rectangle off every monitor is moved onto the
// nearest work area; a minimised or unknown show command and unknown flag bits are made safe.
// The window is redrawn either way.
bool ReadWindowPlacementProfileString(HWND hWnd, LPCTSTR section, LPCTSTR entry, bool hide);
