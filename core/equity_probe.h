#pragma once
// One dealing attempt of the engines on its own, for checks of what a single
// deal tallies.

#include "core/equity.h"

// One attempt on a complete board (3 to 5 cards) with hands from
// g_playerRangeMasks: 1 when accepted and tallied, 0 when rejected. Both deal with the calling
// thread's own random stream.
int RunHiTrial(const int count[kMaxSeats], EquityTallyHi& tally, int n, CardMask board, CardMask dead);
int RunHiLoTrial(const int count[kMaxSeats], EquityTallyHiLo& tally, int n, CardMask board,
                 CardMask dead);
