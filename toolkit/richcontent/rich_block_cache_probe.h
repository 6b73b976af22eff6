// The block cache's cap, which the program leaves at its default: tests lower it to see what is
// kept and what goes back to the heap.
#pragma once

#include <cstddef>

namespace richprobe {

// Sets the cap (blocks kept beyond it are freed at once) and returns the one before.
std::size_t SetBlockCacheCapacity(std::size_t bytes);

}  // namespace richprobe
