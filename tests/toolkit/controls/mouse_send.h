// One mouse event through the system's input queue, at a screen point (absolute coordinates
// over the primary screen), for the live input tests.
#pragma once

#include <windows.h>

namespace livemouse {

inline void SendMouse(DWORD flags, POINT screen) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
  const int w = ::GetSystemMetrics(SM_CXSCREEN), h = ::GetSystemMetrics(SM_CYSCREEN);
  input.mi.dx = static_cast<LONG>((screen.x * 65536LL + 32768) / w);
  input.mi.dy = static_cast<LONG>((screen.y * 65536LL + 32768) / h);
  ::SendInput(1, &input, sizeof(INPUT));
}

}  // namespace livemouse
