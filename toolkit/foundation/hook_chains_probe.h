// Read-only looks into the process-wide map of hook chains, for checks that no sink can make
// from outside (a chain left behind for a window that is gone, the number of chains), and into
// a sink's flags.
#pragma once

#include <windows.h>

#include <vector>

class CExtHookSink;

namespace hookprobe {

// A copy of the window's chain in dispatch order (empty when the window has none).
std::vector<CExtHookSink*> ChainSinks(HWND hWnd);
bool HasChain(HWND hWnd);
INT_PTR ChainCount();
BYTE SinkFlags(const CExtHookSink& sink);

}  // namespace hookprobe
