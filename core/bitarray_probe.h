#pragma once
// Looks into a hand set's storage, for checks that its operations cannot make
// from outside: the reserve of the buffer, the form the set is stored in, and
// the plain bytes a compressed set stands for; and an empty set in the
// compressed (run-length) form, which no operation creates (only SetBit,
// TestBit, ClearBit and Count read that form directly, every other operation
// expands it first).

#include "core/bitarray.h"

#include <cstdint>
#include <vector>

struct BitArrayProbe {
    static CBitArray MakeRunLength()
    {
        CBitArray set;
        set.m_runLength = true;
        return set;
    }
    static int Capacity(const CBitArray& set) { return set.m_capacity; }
    static bool IsRunLength(const CBitArray& set) { return set.m_runLength; }
    static std::vector<std::uint8_t> PlainBytes(const CBitArray& set) { return set.PlainBytes(); }
};
