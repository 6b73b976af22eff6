// Real mouse input for the live spin and label tests: the cursor moved and the left button
// pressed through the system's input queue, then this thread's messages pumped so the windows
// see it. Neither control runs a loop of its own while a button is held, so the input can come
// from the thread under test.
#pragma once

#include <windows.h>

#include "gui_harness.h"
#include "mouse_send.h"

namespace livemouse {

inline void MoveTo(POINT screen, DWORD pumpMs = 120) {
  SendMouse(0, screen);
  gui::Pump(pumpMs);
}
inline void Down(POINT screen, DWORD pumpMs = 120) {
  SendMouse(MOUSEEVENTF_LEFTDOWN, screen);
  gui::Pump(pumpMs);
}
inline void Up(POINT screen, DWORD pumpMs = 120) {
  SendMouse(MOUSEEVENTF_LEFTUP, screen);
  gui::Pump(pumpMs);
}

// A client point of the window in screen coordinates.
inline POINT ScreenPoint(HWND window, int x, int y) {
  POINT p{x, y};
  ::ClientToScreen(window, &p);
  return p;
}

}  // namespace livemouse
