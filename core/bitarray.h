#pragma once
// A set of starting hands: one bit per record of the hand table.

#include <cstdint>
#include <vector>

class CBitArray {
public:
    CBitArray() = default;

    CBitArray(const CBitArray& other);
    CBitArray& operator=(const CBitArray& other);
    virtual ~CBitArray();

    void SetBit(int bit);
    int TestBit(int bit) const;
    void ClearBit(int bit);
    void Resize(int length);
    void Assign(int count, const std::uint8_t* bytes);
    void Clear();
    void OrWith(const CBitArray& other);
    void XorWith(const CBitArray& other);
    void AndWith(const CBitArray& other);
    int Count() const;

    static void Union(CBitArray& target, const CBitArray& a, const CBitArray& b);
    static void Intersection(CBitArray& target, const CBitArray& a, const CBitArray& b);
    static void Difference(CBitArray& target, const CBitArray& a, const CBitArray& b);

    // Read access for callers that walk the bytes themselves.
    const std::uint8_t* Data() const { return m_data; }
    int Length() const { return m_length; }

private:
    friend struct BitArrayProbe;  // bitarray_probe.h

    // The plain bytes of the set, whatever its form (bitarray_rle.cpp).
    std::vector<std::uint8_t> PlainBytes() const;
    void TrimTrailingZeros();
    void AssignExact(int count, const std::uint8_t* bytes);
    void ExpandToPlain();
    void TakeResult(const CBitArray& result);

    // Run-length form (bitarray_rle.cpp).
    bool RleSetBit(int bit);
    int RleTestBit(int bit) const;
    void RleClearBit(int bit);
    void RleInsert(int offset, const std::uint8_t* bytes, int count);
    void RleErase(int offset, int count);

    std::uint8_t* m_data = nullptr;  // malloc'd
    std::int32_t m_length = 0;
    std::int32_t m_capacity = 0;
    mutable std::int32_t m_count = -1;  // -1: recount on the next Count()
    bool m_runLength = false;
};
