// Taking messages off the queue during a drag without losing a quit request: PeekMessage hands
// out WM_QUIT whatever range it is asked for, so a filtered removal can swallow it.
#pragma once

#include <windows.h>

namespace dragqueue {

// Removes the first message of the window (null: any, -1: thread messages) in the range; a quit
// request it meets is posted again and answers false.
inline bool Take(MSG& msg, HWND window, UINT first, UINT last) {
  if (!::PeekMessageW(&msg, window, first, last, PM_REMOVE)) return false;
  if (msg.message != WM_QUIT || first == WM_QUIT) return true;
  ::PostQuitMessage(static_cast<int>(msg.wParam));
  return false;
}

}  // namespace dragqueue
