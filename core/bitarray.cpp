/*
 * Keeps a set of bit numbers in a malloc'd byte buffer, bit n in byte n / 8 at position n % 8, and
 * combines such sets. The buffer holds either these plain bytes or a run-length form, told apart
 * by m_runLength. Single-bit calls branch to the Rle methods, while the combining ones expand
 * their target and read the operand through PlainBytes. Bytes past the end count as zeros, so sets
 * of different lengths combine and trailing zeros can go. Count caches its answer in m_count,
 * which has to be set to -1 whenever bits may have changed.
 */
#include "core/bitarray.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

std::uint8_t* AllocateBytes(std::size_t n)
{
    auto* p = static_cast<std::uint8_t*>(std::malloc(n));
    if (!p)
        throw std::bad_alloc();
    return p;
}

int TrimmedLength(const std::uint8_t* bytes, int count)
{
    while (count > 0 && bytes[count - 1] == 0)
        --count;
    return count;
}

// Number of one bits of every byte value.
constexpr auto kBitsInByte = [] {
    std::array<std::uint8_t, 256> table{};
    // The entry for v / 2 is filled before that for v: table[6] = table[3] + 0 = 2.
    for (std::size_t v = 1; v < table.size(); ++v)
        table[v] = static_cast<std::uint8_t>(table[v >> 1] + (v & 1));
    return table;
}();

int CountBits(const std::uint8_t* bytes, int count)
{
    int total = 0;
    for (int i = 0; i < count; ++i)
        total += kBitsInByte[bytes[i]];
    return total;
}

}  // namespace

CBitArray::CBitArray(const CBitArray& other)
{
    *this = other;
}

CBitArray& CBitArray::operator=(const CBitArray& other)
{
    if (this != &other) {
        // The compressed form cannot lose its trailing bytes: a count byte may be 0.
        const int n = other.m_runLength ? other.m_length : TrimmedLength(other.m_data, other.m_length);
        AssignExact(n, other.m_data);
        // The form and the cached count are copied after AssignExact, which resets m_count. Cut
        // zero bytes held no bits, so the count still fits.
        m_runLength = other.m_runLength;
        m_count = other.m_count;
    }
    return *this;
}

CBitArray::~CBitArray()
{
    std::free(m_data);
}

// Replaces the buffer by exactly `count` bytes (capacity == length).
void CBitArray::AssignExact(int count, const std::uint8_t* bytes)
{
    std::uint8_t* fresh = nullptr;
    if (count > 0) {
        // The copy is made before the old buffer is freed: bytes may point into m_data, and a
        // failed allocation leaves the set as it was.
        fresh = AllocateBytes(static_cast<std::size_t>(count));
        std::memcpy(fresh, bytes, static_cast<std::size_t>(count));
    }
    std::free(m_data);
    m_data = fresh;
    m_length = m_capacity = count;
    m_count = -1;
}

void CBitArray::Resize(int length)
{
    if (length <= 0) {
        std::free(m_data);
        m_data = nullptr;
        m_length = m_capacity = 0;
        m_count = -1;
        return;
    }
    if (length > m_capacity) {
        // A plain buffer gets 100 spare bytes, so that setting rising bits does not reallocate at
        // each new byte; length 20 on an empty set gives capacity 120. The sum is made in 64 bits
        // and capped at the largest int.
        const long long wanted = m_runLength ? length : static_cast<long long>(length) + 100;
        const int capacity = static_cast<int>(std::min<long long>(wanted, 0x7FFFFFFF));
        auto* grown = static_cast<std::uint8_t*>(std::realloc(m_data, static_cast<std::size_t>(capacity)));
        if (!grown)
            throw std::bad_alloc();
        m_data = grown;
        std::memset(m_data + m_capacity, 0, static_cast<std::size_t>(capacity - m_capacity));
        m_capacity = capacity;
    }
    if (length > m_length) {
        // Bytes kept from an earlier, longer length must not come back as set bits.
        std::memset(m_data + m_length, 0, static_cast<std::size_t>(length - m_length));
    } else if (length < m_length) {
        // Cutting may drop set bits. Growing adds only zeros, so there a cached count stays valid.
        m_count = -1;
    }
    m_length = length;
}

void CBitArray::SetBit(int bit)
{
    if (bit < 0)
        return;
    m_count = -1;
    if (m_runLength) {
        RleSetBit(bit);
        return;
    }
    const int index = bit / 8;
    // Bit 13 lies in byte 1 with mask 0x20, so it needs a length of 2.
    if (index >= m_length)
        Resize(index + 1);
    m_data[index] |= static_cast<std::uint8_t>(1u << (bit % 8));
}

int CBitArray::TestBit(int bit) const
{
    if (bit < 0)
        return 0;
    if (m_runLength)
        return RleTestBit(bit);
    const int index = bit / 8;
    if (index >= m_length)
        return 0;
    return (m_data[index] >> (bit % 8)) & 1;
}

void CBitArray::ClearBit(int bit)
{
    if (bit < 0)
        return;
    if (m_runLength) {
        RleClearBit(bit);
        return;
    }
    const int index = bit / 8;
    if (index >= m_length)
        return;
    m_data[index] &= static_cast<std::uint8_t>(~(1u << (bit % 8)));
    m_count = -1;
}

void CBitArray::TrimTrailingZeros()
{
    // Only the length shrinks: the buffer keeps its capacity, and m_count stays right because zero
    // bytes hold no bits.
    m_length = TrimmedLength(m_data, m_length);
}

void CBitArray::Assign(int count, const std::uint8_t* bytes)
{
    // A null pointer or a negative count empties the set. The bytes must be in the set's present
    // form, as m_runLength is left alone here.
    if (count < 0 || !bytes)
        count = 0;
    if (!m_runLength)
        count = TrimmedLength(bytes, count);
    AssignExact(count, bytes);
}

void CBitArray::Clear()
{
    if (m_runLength && m_length > 0) {
        m_length = 1;  // the header byte alone: no tokens, no bits
        m_data[0] = 1;
    } else if (m_length > 0) {
        std::memset(m_data, 0, static_cast<std::size_t>(m_length));
    }
    m_count = -1;
}

void CBitArray::ExpandToPlain()
{
    if (!m_runLength)
        return;
    // Decoded into a separate vector, because AssignExact frees the encoded buffer.
    const std::vector<std::uint8_t> plain = PlainBytes();
    m_runLength = false;
    AssignExact(static_cast<int>(plain.size()), plain.data());
}

void CBitArray::OrWith(const CBitArray& other)
{
    ExpandToPlain();
    // A copy taken after the expansion, so other may be this very set.
    const std::vector<std::uint8_t> bytes = other.PlainBytes();
    const int n = static_cast<int>(bytes.size());
    if (m_length < n)
        Resize(n);
    for (int i = 0; i < n; ++i)
        m_data[i] |= bytes[static_cast<std::size_t>(i)];
    m_count = -1;
}

void CBitArray::XorWith(const CBitArray& other)
{
    ExpandToPlain();
    const std::vector<std::uint8_t> bytes = other.PlainBytes();
    const int n = static_cast<int>(bytes.size());
    if (m_length < n)
        Resize(n);
    for (int i = 0; i < n; ++i)
        m_data[i] ^= bytes[static_cast<std::size_t>(i)];
    m_count = -1;
}

void CBitArray::AndWith(const CBitArray& other)
{
    ExpandToPlain();
    const std::vector<std::uint8_t> bytes = other.PlainBytes();
    const int n = std::min(m_length, static_cast<int>(bytes.size()));
    for (int i = 0; i < n; ++i)
        m_data[i] &= bytes[static_cast<std::size_t>(i)];
    // Past the shorter set one side is all zeros, so cutting the length gives the same result as
    // ANDing on. A result without bits also gives its buffer back.
    m_length = n;
    TrimTrailingZeros();
    if (m_length == 0)
        Resize(0);
    m_count = -1;
}

int CBitArray::Count() const
{
    if (m_count < 0) {
        if (m_runLength) {
            const std::vector<std::uint8_t> plain = PlainBytes();
            m_count = CountBits(plain.data(), static_cast<int>(plain.size()));
        } else {
            m_count = CountBits(m_data, m_length);
        }
    }
    return m_count;
}

// The result is built apart from the target, so the target may be an operand.
void CBitArray::TakeResult(const CBitArray& result)
{
    Clear();
    // Has to come before Assign, which would otherwise keep the flag and leave plain bytes marked
    // as run-length data.
    m_runLength = false;  // the result is plain, whatever the target was
    Assign(result.m_length, result.m_data);
}

void CBitArray::Union(CBitArray& target, const CBitArray& a, const CBitArray& b)
{
    CBitArray result(a);
    result.ExpandToPlain();
    result.OrWith(b);
    target.TakeResult(result);
}

void CBitArray::Intersection(CBitArray& target, const CBitArray& a, const CBitArray& b)
{
    CBitArray result(a);
    result.ExpandToPlain();
    result.AndWith(b);
    target.TakeResult(result);
}

void CBitArray::Difference(CBitArray& target, const CBitArray& a, const CBitArray& b)
{
    CBitArray result(a);
    result.ExpandToPlain();
    // XOR leaves the bits that are in just one set, and AND with a keeps those from a. With a =
    // 0110 and b = 0011 the steps give 0101 and then 0100.
    result.XorWith(b);
    result.AndWith(a);
    target.TakeResult(result);
}
