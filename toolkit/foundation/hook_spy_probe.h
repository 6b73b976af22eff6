// Looks into the process-wide spy lists, and a way to run a hook's walk for one made-up event
// (mouse and keyboard input cannot be produced on demand), for checks from outside the spies.
#pragma once

#include <windows.h>

#include "toolkit/foundation/hook_spy.h"

namespace hookprobe {

bool IsHookInstalled(CExtHookSpy::HookList list);
INT_PTR SpyCount(CExtHookSpy::HookList list);
// The system hook kind behind a list's installed hook, 0 without one (the message filter
// list falls back to the thread's WH_MSGFILTER where a thread cannot have WH_SYSMSGFILTER).
int InstalledHookKind(CExtHookSpy::HookList list);
// The walk the list's hook procedure runs for the event. The result is the hook's answer when
// *passOn comes back false, otherwise the next hook would run.
LRESULT RunHookEvent(CExtHookSpy::HookList list, int code, WPARAM wParam, LPARAM lParam, bool* passOn);

}  // namespace hookprobe
