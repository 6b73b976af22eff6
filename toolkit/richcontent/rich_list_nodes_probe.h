// The calling thread's node pool, for checks that nodes and blocks go back where they belong.
#pragma once

#include <cstddef>

namespace richnodesprobe {

// The calling thread's nodes in use (those freed by other threads count until it next allocates)
// and its blocks.
std::size_t LiveCount();
std::size_t BlockCount();

}  // namespace richnodesprobe
