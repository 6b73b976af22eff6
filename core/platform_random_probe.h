#pragma once
// Repeatable runs for checks: while a seed is set, the tick count returns a
// value derived from it (so srand(tick count) seeds alike every time) and
// PlatformRandS serves a seeded sequence.

#include "core/platform_random.h"

#include <cstdint>

void SetRandomTestSeed(std::uint64_t seed);
void ClearRandomTestSeed();
bool RandomTestSeedActive();
