// The block cache's cap, which the program leaves at its default, and what it holds: tests lower
// the cap to see what is kept and what goes back to the heap.
#pragma once

#include <cstddef>

namespace richprobe {

// Sets the cap (blocks kept beyond it are freed at once) and returns the one before.
std::size_t SetBlockCacheCapacity(std::size_t bytes);
// The blocks kept now.
std::size_t CachedBlocks();
// Frees every block kept.
void TrimBlockCache();

}  // namespace richprobe
