// Looks into the player's process-wide idle event and lock, for checks from outside the player
// (whether a request is still sounding, whether a request takes the lock).
#pragma once

#include <windows.h>

namespace soundprobe {

// Waits up to timeoutMs until no request is in progress and leaves the player idle; false on
// time-out.
bool WaitIdle(DWORD timeoutMs);
// Takes and releases the lock a request holds while it starts its worker.
void LockSound();
void UnlockSound();

}  // namespace soundprobe
