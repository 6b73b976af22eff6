// One real mouse or key event sent to the system's input queue, for the bars tests that press
// and move from a worker thread while the test thread pumps.
#pragma once

#include "framework/afxwin.h"

namespace realinput {

// A mouse event at a screen point (flags 0 for a plain move).
inline void SendMouse(DWORD flags, POINT at) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE;
  input.mi.dx = static_cast<LONG>((at.x * 65536LL + 32768) / ::GetSystemMetrics(SM_CXSCREEN));
  input.mi.dy = static_cast<LONG>((at.y * 65536LL + 32768) / ::GetSystemMetrics(SM_CYSCREEN));
  ::SendInput(1, &input, sizeof(INPUT));
}

inline void SendKey(WORD vk, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = vk;
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  ::SendInput(1, &input, sizeof(INPUT));
}

}  // namespace realinput
