#pragma once
// The dependency's deck index read back as rank and suit, for checks of the
// card mask layout.

#include "core/cards.h"

// False, and nothing written, for an index outside 0..51.
bool CardOfDeckIndex(int deckIndex, int* rankIndex, int* suitIndex);
