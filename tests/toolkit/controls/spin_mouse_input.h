// Real mouse input for the live spin and label tests: the cursor moved and the left button
// pressed through the system's input queue, then this thread's messages pumped so the windows
// see it. Neither control runs a loop of its own while a button is held, so the input can come
// from the thread under test.
#pragma once

#include <windows.h>

#include "gui_harness.h"

namespace livemouse {

inline void Send(DWORD flags, POINT screen) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
  const int w = ::GetSystemMetrics(SM_CXSCREEN), h = ::GetSystemMetrics(SM_CYSCREEN);
  input.mi.dx = static_cast<LONG>((screen.x * 65536LL + 32768) / w);
  input.mi.dy = static_cast<LONG>((screen.y * 65536LL + 32768) / h);
  ::SendInput(1, &input, sizeof(INPUT));
}

inline void MoveTo(POINT screen, DWORD pumpMs = 120) {
  Send(0, screen);
  gui::Pump(pumpMs);
}
inline void Down(POINT screen, DWORD pumpMs = 120) {
  Send(MOUSEEVENTF_LEFTDOWN, screen);
  gui::Pump(pumpMs);
}
inline void Up(POINT screen, DWORD pumpMs = 120) {
  Send(MOUSEEVENTF_LEFTUP, screen);
  gui::Pump(pumpMs);
}

// A client point of the window in screen coordinates.
inline POINT ScreenPoint(HWND window, int x, int y) {
  POINT p{x, y};
  ::ClientToScreen(window, &p);
  return p;
}

}  // namespace livemouse
