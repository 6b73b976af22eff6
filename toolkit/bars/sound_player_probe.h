// Looks into the player's process-wide idle event and lock, for checks from outside the player
// (whether a request is still sounding, whether a request takes the lock), and replaces the
// system calls a request makes, to watch and steer them without a sound device.
#pragma once

#include <windows.h>

#include "toolkit/bars/sound_player.h"

namespace soundprobe {

// The system calls a request makes (the system's unless replaced).
struct SystemCalls {
  BOOL(WINAPI* playSound)(LPCWSTR sound, HMODULE module, DWORD flags) = nullptr;
  HANDLE(WINAPI* createThread)(LPSECURITY_ATTRIBUTES security, SIZE_T stack, LPTHREAD_START_ROUTINE start,
                               LPVOID parameter, DWORD flags, LPDWORD id) = nullptr;
};

// Installs calls (null: the system's); returns the previous ones.
SystemCalls SetSystemCalls(const SystemCalls* calls);

// Waits up to timeoutMs until no request is in progress and leaves the player idle; false on
// time-out.
bool WaitIdle(DWORD timeoutMs);
// Takes and releases the lock a request holds while it starts its worker.
void LockSound();
void UnlockSound();

}  // namespace soundprobe
