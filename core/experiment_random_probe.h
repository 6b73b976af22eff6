#pragma once
// The experiment's dealing of one random hand on its own.

#include "core/cards.h"
#include "core/experiment_random.h"

// Four random cards (rand() modulo 52 each), none of them in `excluded`.
CardMask DealRandomHand(CardMask excluded);
