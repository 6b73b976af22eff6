#pragma once
// Read-only looks into a hand set's storage, for checks that its operations
// cannot make from outside: the reserve of the buffer, the form the set is
// stored in, and the plain bytes a compressed set stands for.

#include "core/bitarray.h"

#include <cstdint>
#include <vector>

struct BitArrayProbe {
    static int Capacity(const CBitArray& set) { return set.m_capacity; }
    static bool IsRunLength(const CBitArray& set) { return set.m_runLength; }
    static std::vector<std::uint8_t> PlainBytes(const CBitArray& set) { return set.PlainBytes(); }
};
