#pragma once
// The generator's block function on its own, for checks against published
// ChaCha blocks: any number of rounds and any block counter, which the
// generator's own stream does not reach; and the rounds the generator runs.

#include <cstdint>

#include "core/secure_random.h"

struct SecureRandomProbe {
    static constexpr int kRounds = SecureRandom::kRounds;
};

namespace randomprobe {

// Four consecutive ChaCha blocks of the 16-word input (constants, key,
// 64-bit block counter in words 12-13, nonce): block i uses counter + i.
// Writes 64 words interleaved: word j of block i at out[4 * j + i].
void ChaChaBlocks4(const std::uint32_t input[16], int rounds, std::uint32_t out[64]);

}  // namespace randomprobe
