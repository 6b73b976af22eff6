// One real mouse or key event sent to the system's input queue, for the bars tests that press
// and move from a worker thread while the test thread pumps.
#pragma once

#include "framework/afxwin.h"
#include "gui_harness.h"

namespace realinput {

// A mouse event at a screen point (flags 0 for a plain move).
inline void SendMouse(DWORD flags, POINT at) { gui::SendScreenMouse(flags, at); }

inline void SendKey(WORD vk, bool up) { gui::SendKeyInput(vk, up); }

}  // namespace realinput
