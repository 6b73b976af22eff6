#pragma once
// The number of cards in a mask, for the engines' loops.

#include "core/cards.h"

namespace equity_detail {

// One instruction where the build may use it (x86-64-v2), otherwise a few
// shifts and adds rather than a library call.
inline int CountCards(CardMask m)
{
#if defined(__POPCNT__)
    return __builtin_popcountll(m);
#else
    m = m - ((m >> 1) & 0x5555555555555555ull);
    m = (m & 0x3333333333333333ull) + ((m >> 2) & 0x3333333333333333ull);
    m = (m + (m >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((m * 0x0101010101010101ull) >> 56);
#endif
}

}  // namespace equity_detail
