#pragma once
// The number range of a filter on its own, for checks of its bounds.

#include "core/range_item.h"

#include <string_view>

// "N", "N+" (N to 27) or "N-M" (an empty M reads as 0), decimal digits only:
// 1 and the bounds, or 0. Numbers too large for an int saturate.
int ParseNumberRange(std::wstring_view text, int* low, int* high);
