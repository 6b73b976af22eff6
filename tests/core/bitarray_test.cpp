/*
 * Checks CBitArray in both of its storage forms, plain bytes and run-length tokens. The tests
 * build sets bit by bit or from raw bytes, change them, and compare length, count, single bits and
 * stored bytes with values worked out by hand or with a simpler model. BitArrayProbe supplies what
 * they cannot get from the set itself: its capacity, which form it is in, its decoded bytes, and a
 * new set in the run-length form. The plain form comes first, the run-length form after it, and
 * the last tests feed the latter damaged token bytes.
 */
#include "core/bitarray.h"
#include "core/bitarray_probe.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kBits = 270725;

using Bytes = std::vector<std::uint8_t>;

// Copies Length() bytes, not the capacity, so comparing two results also compares their lengths
// and shows any trailing zero byte. For an empty set both pointers are null and the vector is
// empty.
Bytes StoredBytes(const CBitArray& set)
{
    return Bytes(set.Data(), set.Data() + set.Length());
}

// Bits go in through SetBit in the given order, so the buffer grows as it would in use and may
// hold more capacity than its length.
CBitArray FromBits(const std::vector<int>& bits)
{
    CBitArray set;
    for (int b : bits)
        set.SetBit(b);
    return set;
}

// Reference model: a plain vector of flags over the whole hand range.
struct Model {
    // The 64 flags above the range stay false unless a test sets them, so ExpectSame also checks
    // that a set reads 0 just past its last bit.
    std::vector<bool> bits = std::vector<bool>(kBits + 64, false);
    int Count() const
    {
        int n = 0;
        for (bool b : bits)
            n += b;
        return n;
    }
};

// A failed ASSERT here leaves this helper but not the test that called it, so the caller carries
// on with its next comparison.
void ExpectSame(const CBitArray& set, const Model& model)
{
    ASSERT_EQ(set.Count(), model.Count());
    for (int i = 0; i < static_cast<int>(model.bits.size()); ++i)
        ASSERT_EQ(set.TestBit(i), model.bits[static_cast<std::size_t>(i)] ? 1 : 0) << "bit " << i;
}

// Random sets: dense, sparse, and ones that touch both ends of the range.
std::pair<CBitArray, Model> RandomSet(std::mt19937& rng, int bits, int limit)
{
    CBitArray set;
    Model model;
    std::uniform_int_distribution<int> pick(0, limit - 1);
    for (int i = 0; i < bits; ++i) {
        const int b = pick(rng);
        set.SetBit(b);
        model.bits[static_cast<std::size_t>(b)] = true;
    }
    return {std::move(set), std::move(model)};
}

TEST(BitArray, NewSetIsEmptyAndOwnsNothing)
{
    CBitArray set;
    EXPECT_EQ(set.Count(), 0);
    EXPECT_EQ(set.Data(), nullptr);
    EXPECT_EQ(set.Length(), 0);
    EXPECT_EQ(BitArrayProbe::Capacity(set), 0);
    // Reading a bit must be harmless with no buffer at all, whether the index is in the range,
    // just past it, far beyond it or negative.
    for (int b : {0, 7, 8, kBits - 1, kBits, 1 << 30})
        EXPECT_EQ(set.TestBit(b), 0);
    EXPECT_EQ(set.TestBit(-1), 0);
}

TEST(BitArray, LastHandBitGrowsWithReserve)
{
    CBitArray set;
    set.SetBit(kBits - 1);
    // Bit 270724 is bit 4 of byte 33840, so 33841 bytes are in use. The capacity is 100 bytes
    // more, the reserve added when SetBit has to grow the buffer.
    EXPECT_EQ(set.Length(), 33841);
    EXPECT_EQ(BitArrayProbe::Capacity(set), 33941);
    EXPECT_EQ(set.TestBit(kBits - 1), 1);
    EXPECT_EQ(set.TestBit(kBits - 2), 0);
    EXPECT_EQ(set.TestBit(kBits), 0);
    EXPECT_EQ(set.Count(), 1);
}

// The first bit gives length 1 and capacity 101. Bits up to 807 lie in bytes 0 to 100, so they all
// fit and the data pointer must not move.
TEST(BitArray, AscendingBitsReallocateOnlyAfterTheReserve)
{
    CBitArray set;
    set.SetBit(0);
    const std::uint8_t* first = set.Data();
    for (int b = 1; b < 8 * 101; ++b)
        set.SetBit(b);
    EXPECT_EQ(set.Data(), first);
    EXPECT_EQ(BitArrayProbe::Capacity(set), 101);
    EXPECT_EQ(set.Count(), 8 * 101);
}

// A negative index must not be turned into a byte offset: both calls return without allocating
// anything.
TEST(BitArray, NegativeBitIsIgnored)
{
    CBitArray set;
    set.SetBit(-5);
    set.ClearBit(-5);
    EXPECT_EQ(set.Length(), 0);
    EXPECT_EQ(set.Count(), 0);
}

TEST(BitArray, ClearBitInsideAndBeyondStoredBytes)
{
    CBitArray set = FromBits({3, 17});
    set.ClearBit(5000);  // beyond: nothing
    // Bit 17 lies in byte 2, hence three bytes. Clearing bit 5000 must not grow the set to reach
    // byte 625.
    EXPECT_EQ(set.Length(), 3);
    EXPECT_EQ(set.Count(), 2);
    set.ClearBit(17);
    EXPECT_EQ(set.TestBit(17), 0);
    EXPECT_EQ(set.Count(), 1);
    set.ClearBit(3);
    EXPECT_EQ(set.Count(), 0);
}

TEST(BitArray, IntersectionOfDisjointSetsFreesTheTarget)
{
    // The bits differ but share bytes: 1 and 2 are in byte 0, 100 and 101 in byte 12, and the last
    // two in byte 33840. Each byte is non-zero in both operands, so the result is empty only after
    // the AND, and trimming then has to drop every byte.
    CBitArray a = FromBits({1, 100, kBits - 1});
    CBitArray b = FromBits({2, 101, kBits - 2});
    // The target starts with a buffer of its own, so the checks below show that an empty result
    // releases it instead of just setting the length to 0.
    CBitArray target = FromBits({5, 6, 7});
    CBitArray::Intersection(target, a, b);
    EXPECT_EQ(target.Length(), 0);
    EXPECT_EQ(target.Data(), nullptr);
    EXPECT_EQ(BitArrayProbe::Capacity(target), 0);
    EXPECT_EQ(target.Count(), 0);
}

TEST(BitArray, DifferenceWithItselfAndUnionWithEmpty)
{
    CBitArray a = FromBits({0, 9, 4000, kBits - 1});
    CBitArray empty;
    CBitArray target;
    CBitArray::Difference(target, a, a);
    EXPECT_EQ(target.Count(), 0);
    EXPECT_EQ(target.Length(), 0);

    CBitArray::Union(target, a, empty);
    EXPECT_EQ(StoredBytes(target), StoredBytes(a));
    EXPECT_EQ(target.Count(), 4);
    // A result buffer is allocated to the exact size, without the reserve that SetBit adds.
    EXPECT_EQ(BitArrayProbe::Capacity(target), target.Length());
    CBitArray::Union(target, empty, a);
    EXPECT_EQ(StoredBytes(target), StoredBytes(a));
}

TEST(BitArray, ResultMayBeWrittenIntoAnOperand)
{
    using Op = void (*)(CBitArray&, const CBitArray&, const CBitArray&);
    // `expected` lists the bits of the result. It is turned into a set by FromBits, whose last
    // byte is non-zero here, so it can be compared byte for byte with a trimmed result.
    struct Case {
        const char* name;
        Op op;
        std::vector<int> expected;
    };
    // a = {1, 2, 900}, b = {2, 3, 70000}
    const Case cases[] = {
        {"union", &CBitArray::Union, {1, 2, 3, 900, 70000}},
        {"intersection", &CBitArray::Intersection, {2}},
        {"difference", &CBitArray::Difference, {1, 900}},
    };
    for (const Case& c : cases) {
        for (int into = 0; into < 2; ++into) {
            // Both operands are built anew on each pass because the operation overwrites one of
            // them.
            CBitArray a = FromBits({1, 2, 900});
            CBitArray b = FromBits({2, 3, 70000});
            // The target is the operand itself, so its old bytes must stay readable until the
            // result is done. Here a has 113 bytes and b has 8751: a union into a must outgrow the
            // buffer it is still reading.
            CBitArray& target = into == 0 ? a : b;
            c.op(target, a, b);
            EXPECT_EQ(StoredBytes(target), StoredBytes(FromBits(c.expected)))
                << c.name << " into operand " << into;
            EXPECT_EQ(target.Count(), static_cast<int>(c.expected.size())) << c.name;
        }
    }
}

TEST(BitArray, CountIsRecomputedAfterEveryChange)
{
    struct Case {
        const char* name;
        std::function<void(CBitArray&)> change;
        int expected;
    };
    // Against the start set {0, 10, 60}, OR gives {0, 1, 2, 10, 50, 60}, XOR drops the shared bit
    // 0 and leaves five, and AND leaves bit 0 alone.
    const CBitArray other = FromBits({0, 1, 2, 50});
    const Case cases[] = {
        {"SetBit", [](CBitArray& s) { s.SetBit(99); }, 4},
        {"ClearBit", [](CBitArray& s) { s.ClearBit(0); }, 2},
        {"Clear", [](CBitArray& s) { s.Clear(); }, 0},
        {"Resize", [](CBitArray& s) { s.Resize(1); }, 1},
        {"Assign", [](CBitArray& s) { const std::uint8_t b[] = {0xFF}; s.Assign(1, b); }, 8},
        {"OrWith", [&](CBitArray& s) { s.OrWith(other); }, 6},
        {"XorWith", [&](CBitArray& s) { s.XorWith(other); }, 5},
        {"AndWith", [&](CBitArray& s) { s.AndWith(other); }, 1},
    };
    for (const Case& c : cases) {
        // Resize(1) keeps byte 0 only, so of these bits just 0 survives, while Assign replaces
        // them all with the eight bits of 0xFF.
        CBitArray set = FromBits({0, 10, 60});
        ASSERT_EQ(set.Count(), 3);  // fills the cache
        c.change(set);
        EXPECT_EQ(set.Count(), c.expected) << c.name;
    }
}

TEST(BitArray, BytesDroppedByShrinkingDoNotComeBack)
{
    // AndWith leaves the buffer's capacity; growing again must not revive old bits.
    CBitArray set = FromBits({3, 800, 1600});
    set.AndWith(FromBits({3}));
    EXPECT_EQ(set.Length(), 1);
    // Bit 2000 is in byte 250, so the length goes from 1 to 251 and takes in bytes 100 and 200
    // again, where bits 800 and 1600 used to be. Growing has to zero the bytes it brings back.
    set.SetBit(2000);
    EXPECT_EQ(set.TestBit(800), 0);
    EXPECT_EQ(set.TestBit(1600), 0);
    EXPECT_EQ(set.Count(), 2);

    CBitArray resized = FromBits({5, 700});
    resized.Resize(1);
    // Bit 700 was in byte 87, which is inside the 200 bytes again. The same rule holds when the
    // set grows by Resize instead of SetBit.
    resized.Resize(200);
    EXPECT_EQ(resized.TestBit(700), 0);
    EXPECT_EQ(resized.Count(), 1);
}

TEST(BitArray, ResizeToZeroFreesTheBuffer)
{
    CBitArray set = FromBits({100});
    // Unlike a shrink to a smaller length, length 0 gives the buffer back, so an empty set has a
    // null data pointer.
    set.Resize(0);
    EXPECT_EQ(set.Data(), nullptr);
    EXPECT_EQ(BitArrayProbe::Capacity(set), 0);
    EXPECT_EQ(set.Count(), 0);
}

TEST(BitArray, AssignTrimsAndMayTakeItsOwnBytes)
{
    CBitArray set;
    // Only the two zero bytes at the end are trimmed. The one in the middle holds the place of
    // bits 8 to 15 and must stay, which leaves three bytes with bits 0 and 23 set.
    const std::uint8_t bytes[] = {0x01, 0x00, 0x80, 0x00, 0x00};
    set.Assign(5, bytes);
    EXPECT_EQ(set.Length(), 3);
    EXPECT_EQ(BitArrayProbe::Capacity(set), 3);
    EXPECT_EQ(set.Count(), 2);
    // The source is the set's own buffer, so Assign must copy the bytes before it releases or
    // overwrites that buffer.
    set.Assign(set.Length(), set.Data());
    EXPECT_EQ(StoredBytes(set), (Bytes{0x01, 0x00, 0x80}));
    set.Assign(0, nullptr);
    EXPECT_EQ(set.Data(), nullptr);
}

TEST(BitArray, CopyIsTrimmedAndKeepsTheCount)
{
    CBitArray set = FromBits({1, 2000});
    set.ClearBit(2000);  // leaves trailing zero bytes
    // ClearBit does not shorten the set. Without these trailing zeros the length checks on the
    // copies would prove nothing.
    ASSERT_GT(set.Length(), 1);
    // Counting here stores the count in the source before it is copied, so the copy has to carry
    // the right value across.
    ASSERT_EQ(set.Count(), 1);
    CBitArray copy(set);
    EXPECT_EQ(copy.Length(), 1);
    // The copy has a buffer of its own, so a later change to one set cannot reach the other.
    EXPECT_NE(copy.Data(), set.Data());
    EXPECT_EQ(copy.Count(), 1);
    CBitArray assigned;
    assigned = set;
    EXPECT_EQ(StoredBytes(assigned), StoredBytes(copy));
    // A set taken from one that is going away is a copy like any other.
    CBitArray taken(std::move(set));
    EXPECT_EQ(taken.Length(), 1);
    EXPECT_EQ(BitArrayProbe::Capacity(taken), 1);
    CBitArray untrimmed = FromBits({1, 2000});
    untrimmed.ClearBit(2000);
    CBitArray reassigned = FromBits({4});
    // The target already holds bit 4, which must be gone: assignment replaces the old content and
    // does not merge with it.
    reassigned = std::move(untrimmed);
    EXPECT_EQ(StoredBytes(reassigned), StoredBytes(copy));
    EXPECT_EQ(BitArrayProbe::Capacity(reassigned), 1);
}

// Lengths below zero and a missing byte pointer stand for no bytes: the set
// ends up empty and stays usable.
TEST(BitArray, NegativeLengthOrMissingBytesLeaveAnEmptySet)
{
    struct Case {
        const char* name;
        std::function<void(CBitArray&)> change;
    };
    const Case cases[] = {
        {"Resize(-3)", [](CBitArray& s) { s.Resize(-3); }},
        {"Assign(-3, bytes)", [](CBitArray& s) { const std::uint8_t b[] = {0xFF}; s.Assign(-3, b); }},
        {"Assign(5, null)", [](CBitArray& s) { s.Assign(5, nullptr); }},
    };
    for (const Case& c : cases) {
        CBitArray set = FromBits({1, 700});
        c.change(set);
        EXPECT_EQ(set.Length(), 0) << c.name;
        EXPECT_EQ(set.Data(), nullptr) << c.name;
        EXPECT_EQ(set.Count(), 0) << c.name;
        // The set must allocate again from nothing. Bit 9 is in byte 1, hence length 2.
        set.SetBit(9);
        EXPECT_EQ(set.Length(), 2) << c.name;
        EXPECT_EQ(set.Count(), 1) << c.name;
        EXPECT_EQ(set.TestBit(9), 1) << c.name;
    }
}

TEST(BitArray, SetOperationsMatchAModelOnLargeAndSmallSets)
{
    // The fixed seed makes each run use the same sets. Shapes share one generator, so adding or
    // reordering shapes changes the sets drawn for those after them.
    std::mt19937 rng(20240611);
    struct Shape {
        // The bits fields are numbers of draws and the limits are exclusive upper bounds, as
        // RandomSet takes them.
        int bitsA, limitA, bitsB, limitB;
    };
    const Shape shapes[] = {
        {5, 16, 5, 16},            // a byte or two
        {40, 64, 3, 8},            // b much shorter than a
        {3, 8, 40, kBits},         // a much shorter than b
        {200000, kBits, 200000, kBits},  // dense over the whole range
        {50, kBits, 50000, kBits},
    };
    for (const Shape& s : shapes) {
        auto [a, ma] = RandomSet(rng, s.bitsA, s.limitA);
        auto [b, mb] = RandomSet(rng, s.bitsB, s.limitB);
        // Both edges of the range in every large set.
        if (s.limitA == kBits) {
            a.SetBit(0);
            a.SetBit(kBits - 1);
            // The model gets the same two bits, since the expected results below are worked out
            // from it.
            ma.bits[0] = ma.bits[kBits - 1] = true;
        }
        Model mu, mi, md;
        // The expected results are built flag by flag with plain logic, so they share no code with
        // the byte-wise operations under test.
        for (std::size_t i = 0; i < ma.bits.size(); ++i) {
            mu.bits[i] = ma.bits[i] || mb.bits[i];
            mi.bits[i] = ma.bits[i] && mb.bits[i];
            md.bits[i] = ma.bits[i] && !mb.bits[i];
        }
        CBitArray u, in, d;
        CBitArray::Union(u, a, b);
        CBitArray::Intersection(in, a, b);
        CBitArray::Difference(d, a, b);
        ExpectSame(u, mu);
        ExpectSame(in, mi);
        ExpectSame(d, md);
        // Results hold no trailing zero byte.
        for (const CBitArray* r : {&u, &in, &d}) {
            if (r->Length() > 0) {
                EXPECT_NE(r->Data()[r->Length() - 1], 0);
            }
        }
        // A bit in both operands is counted twice on the right, and once each in the union and the
        // intersection on the left. This ties the four counts together without the model.
        EXPECT_EQ(u.Count() + in.Count(), a.Count() + b.Count());
    }
}

// ---- compressed form ----

Bytes Encoded(const CBitArray& set)
{
    // For a compressed set, Data and Length give the tokens themselves, not the bytes they stand
    // for. A leading 1 comes first, then tokens: 0x00 or 0xFF starts a run and is followed by its
    // length in bytes, low byte first, and any other value is one literal byte.
    return StoredBytes(set);
}

TEST(BitArrayRunLength, FillingOneByteTurnsTheLiteralIntoARunOfOnes)
{
    CBitArray set = BitArrayProbe::MakeRunLength();
    set.SetBit(40);
    // Bit 40 is bit 0 of byte 5: a run of five zero bytes, then the literal 0x01.
    EXPECT_EQ(Encoded(set), (Bytes{1, 0x00, 5, 0, 0x01}));
    for (int b = 41; b < 47; ++b)
        set.SetBit(b);
    EXPECT_EQ(Encoded(set), (Bytes{1, 0x00, 5, 0, 0x7F}));
    set.SetBit(47);
    // 0xFF cannot stand as a literal because it marks a run, so the full byte becomes a run of
    // length 1 and the encoding grows by two bytes.
    EXPECT_EQ(Encoded(set), (Bytes{1, 0x00, 5, 0, 0xFF, 1, 0}));
    EXPECT_EQ(BitArrayProbe::Capacity(set), set.Length());
    EXPECT_EQ(set.Count(), 8);
}

TEST(BitArrayRunLength, FullLiteralMergesIntoANeighbouringRunOfOnes)
{
    struct Case {
        const char* name;
        Bytes start;
        // The bit that is still missing from the literal 0x7F, so setting it makes that byte full.
        // In the first case bit 23 is bit 7 of byte 2, right behind the two bytes of the run.
        int bit;
        Bytes expected;
    };
    // A run's length has two bytes and stops at 65535. A full run cannot take in the next byte, so
    // a new run of 1 starts behind it.
    const Case cases[] = {
        {"into the run before", {1, 0xFF, 2, 0, 0x7F}, 23, {1, 0xFF, 3, 0}},
        {"into the run after", {1, 0x7F, 0xFF, 2, 0}, 7, {1, 0xFF, 3, 0}},
        {"run before is full", {1, 0xFF, 0xFF, 0xFF, 0x7F}, 65535 * 8 + 7,
         {1, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0}},
        {"no run beside it", {1, 0x00, 1, 0, 0x7F, 0x01}, 15, {1, 0x00, 1, 0, 0xFF, 1, 0, 0x01}},
    };
    for (const Case& c : cases) {
        CBitArray set = BitArrayProbe::MakeRunLength();
        set.Assign(static_cast<int>(c.start.size()), c.start.data());
        set.SetBit(c.bit);
        EXPECT_EQ(Encoded(set), c.expected) << c.name;
    }
}

TEST(BitArrayRunLength, SettingABitInsideARunOfZerosSplitsIt)
{
    struct Case {
        const char* name;
        // The start covers bytes 0 to 4. Bit 10 is bit 2 of byte 1, so the run of four becomes a
        // run of 1, the literal 0x04 and a run of 2. Bit 55 is in byte 6, so byte 5 must be filled
        // by a run of one zero byte.
        int bit;
        Bytes expected;
    };
    // Start: a run of four zero bytes, then a literal.
    const Case cases[] = {
        {"first byte", 1, {1, 0x02, 0x00, 3, 0, 0x10}},
        {"last byte", 3 * 8, {1, 0x00, 3, 0, 0x01, 0x10}},
        {"inside", 1 * 8 + 2, {1, 0x00, 1, 0, 0x04, 0x00, 2, 0, 0x10}},
        {"in the literal", 4 * 8 + 0, {1, 0x00, 4, 0, 0x11}},
        {"already set", 4 * 8 + 4, {1, 0x00, 4, 0, 0x10}},
        {"past the end", 6 * 8 + 7, {1, 0x00, 4, 0, 0x10, 0x00, 1, 0, 0x80}},
    };
    for (const Case& c : cases) {
        CBitArray set = BitArrayProbe::MakeRunLength();
        const Bytes start{1, 0x00, 4, 0, 0x10};
        set.Assign(static_cast<int>(start.size()), start.data());
        set.SetBit(c.bit);
        EXPECT_EQ(Encoded(set), c.expected) << c.name;
        EXPECT_EQ(set.TestBit(c.bit), 1) << c.name;
    }
    // A run of a single zero byte becomes the literal itself.
    CBitArray one = BitArrayProbe::MakeRunLength();
    const Bytes start{1, 0x00, 1, 0, 0x10};
    one.Assign(5, start.data());
    // Nothing is left of the run on either side, and no run of length 0 may remain in the
    // encoding.
    one.SetBit(3);
    EXPECT_EQ(Encoded(one), (Bytes{1, 0x08, 0x10}));
}

TEST(BitArrayRunLength, LongGapsAreSplitIntoRunsOfAtMost65535)
{
    CBitArray set = BitArrayProbe::MakeRunLength();
    // Byte 131073 is the target, so 131073 zero bytes come before it: two full runs and one of 3.
    // The bit is also far above kBits, which shows that the set has no upper bound there.
    const int bit = (65535 + 65535 + 3) * 8 + 1;
    set.SetBit(bit);
    EXPECT_EQ(Encoded(set), (Bytes{1, 0x00, 0xFF, 0xFF, 0x00, 0xFF, 0xFF, 0x00, 3, 0, 0x02}));
    EXPECT_EQ(set.TestBit(bit), 1);
    EXPECT_EQ(set.TestBit(bit - 1), 0);
    EXPECT_EQ(set.Count(), 1);
}

TEST(BitArrayRunLength, MatchesThePlainFormUnderRandomChanges)
{
    std::mt19937 rng(7);
    CBitArray rle = BitArrayProbe::MakeRunLength();
    CBitArray plain;
    std::uniform_int_distribution<int> cluster(0, kBits / 64);
    std::uniform_int_distribution<int> offset(0, 63);
    std::uniform_int_distribution<int> action(0, 9);
    for (int i = 0; i < 20000; ++i) {
        // Clustered bits so that runs of ones form and merge.
        const int b = std::min(kBits - 1, cluster(rng) % 300 * 64 + offset(rng));
        if (action(rng) == 0) {
            rle.ClearBit(b);
            plain.ClearBit(b);
        } else {
            rle.SetBit(b);
            plain.SetBit(b);
        }
    }
    // One bit far from the cluster adds a long run of zeros and makes the plain form 33841 bytes
    // long, which the length comparison at the end relies on.
    rle.SetBit(kBits - 1);
    plain.SetBit(kBits - 1);
    ASSERT_TRUE(BitArrayProbe::IsRunLength(rle));
    EXPECT_EQ(rle.Count(), plain.Count());
    Bytes decoded = BitArrayProbe::PlainBytes(rle);
    Bytes expected = StoredBytes(plain);
    while (!expected.empty() && expected.back() == 0)
        expected.pop_back();
    EXPECT_EQ(decoded, expected);
    for (int b = 0; b < 20000; ++b)
        ASSERT_EQ(rle.TestBit(b), plain.TestBit(b)) << b;
    // The last 16 indexes lie past the range and partly past the stored bytes, where both forms
    // must read 0.
    for (int b = kBits - 100; b < kBits + 16; ++b)
        ASSERT_EQ(rle.TestBit(b), plain.TestBit(b)) << b;
    EXPECT_LT(rle.Length(), plain.Length());
}

TEST(BitArrayRunLength, WholeSetOperationsSeeTheBitsNotTheEncoding)
{
    CBitArray rle = BitArrayProbe::MakeRunLength();
    for (int b = 0; b < 64; ++b)
        rle.SetBit(b);
    rle.SetBit(1000);
    const CBitArray plain = FromBits({0, 5000});

    CBitArray target;
    CBitArray::Union(target, plain, rle);
    // The compressed set has 65 bits, and 5000 is the one that `plain` adds, as bit 0 is in both.
    // Combining the raw token bytes would give other counts.
    EXPECT_EQ(target.Count(), 66);
    EXPECT_EQ(target.TestBit(1000), 1);
    EXPECT_FALSE(BitArrayProbe::IsRunLength(target));

    CBitArray::Intersection(target, rle, plain);
    EXPECT_EQ(target.Count(), 1);

    CBitArray copy(rle);  // keeps its form; the encoding cannot be trimmed
    EXPECT_TRUE(BitArrayProbe::IsRunLength(copy));
    EXPECT_EQ(copy.Count(), 65);
    EXPECT_EQ(copy.TestBit(63), 1);

    // An operation in place gives up the compressed form, so code that goes on to read Data
    // afterwards finds plain bytes.
    rle.AndWith(plain);
    EXPECT_FALSE(BitArrayProbe::IsRunLength(rle));
    EXPECT_EQ(rle.Count(), 1);
}

// A compressed set used as the target of a whole-set operation holds the
// result's bits afterwards, as a plain target would, and reads as plain bytes.
TEST(BitArrayRunLength, WholeSetOperationsIntoACompressedTarget)
{
    using Op = void (*)(CBitArray&, const CBitArray&, const CBitArray&);
    struct Case {
        const char* name;
        Op op;
        std::vector<int> expected;
    };
    // a = {0..15, 900}, b = {8, 9, 70000}
    std::vector<int> low16;
    for (int bit = 0; bit < 16; ++bit)
        low16.push_back(bit);
    std::vector<int> unionBits = low16;
    unionBits.insert(unionBits.end(), {900, 70000});
    std::vector<int> differenceBits = low16;
    // Takes out the elements at positions 8 and 9, which are the bits 8 and 9 that b shares with
    // a.
    differenceBits.erase(differenceBits.begin() + 8, differenceBits.begin() + 10);
    differenceBits.push_back(900);
    const Case cases[] = {
        {"union", &CBitArray::Union, unionBits},
        {"intersection", &CBitArray::Intersection, {8, 9}},
        {"difference", &CBitArray::Difference, differenceBits},
    };
    std::vector<int> aBits = low16;
    aBits.push_back(900);
    const CBitArray a = FromBits(aBits);
    const CBitArray b = FromBits({8, 9, 70000});
    for (const Case& c : cases) {
        CBitArray target = BitArrayProbe::MakeRunLength();
        // These bits are leftovers that the result must replace. Bit 200000 is in none of the
        // results, and bit 5 is in the union and the difference but not in the intersection, so
        // neither may survive by itself.
        target.SetBit(5);
        target.SetBit(200000);
        c.op(target, a, b);
        EXPECT_FALSE(BitArrayProbe::IsRunLength(target)) << c.name;
        EXPECT_EQ(StoredBytes(target), StoredBytes(FromBits(c.expected))) << c.name;
        EXPECT_EQ(target.Count(), static_cast<int>(c.expected.size())) << c.name;
        for (int bit : {5, 200000})
            EXPECT_EQ(target.TestBit(bit), FromBits(c.expected).TestBit(bit)) << c.name << ", bit " << bit;
    }
}

TEST(BitArrayRunLength, ClearEmptiesTheSet)
{
    CBitArray set = BitArrayProbe::MakeRunLength();
    set.SetBit(77);
    set.Clear();
    EXPECT_EQ(set.Count(), 0);
    EXPECT_EQ(set.TestBit(77), 0);
    set.SetBit(3);
    // The leading 1 shows that Clear removes the bits but leaves the set in its compressed form.
    EXPECT_EQ(Encoded(set), (Bytes{1, 0x08}));
}

// A set assigned its encoded bytes stands for the plain bytes they encode,
// and clearing a bit encodes the plain bytes left again.
TEST(BitArrayRunLength, EncodeAndDecodeAreInverse)
{
    const Bytes plain{0x00, 0x00, 0xFF, 0x12, 0xFF, 0xFF, 0x00, 0x80};
    // A lone 0x00 or 0xFF also needs a run token, so a single such byte takes three bytes here,
    // while 0x12 and 0x80 are stored as they are.
    const Bytes encoded{1, 0x00, 2, 0, 0xFF, 1, 0, 0x12, 0xFF, 2, 0, 0x00, 1, 0, 0x80};
    CBitArray set = BitArrayProbe::MakeRunLength();
    set.Assign(static_cast<int>(encoded.size()), encoded.data());
    EXPECT_EQ(BitArrayProbe::PlainBytes(set), plain);
    EXPECT_EQ(set.Count(), 8 + 2 + 16 + 1);
    // The same bytes with one more bit in the last literal: clearing it
    // leaves exactly `plain`, encoded afresh.
    Bytes oneMore = encoded;
    oneMore.back() = 0x81;
    set.Assign(static_cast<int>(oneMore.size()), oneMore.data());
    set.ClearBit(7 * 8);
    EXPECT_EQ(Encoded(set), encoded);
    EXPECT_EQ(BitArrayProbe::PlainBytes(set), plain);
    // A token cut off at the end stands for nothing.
    set.Assign(6, encoded.data());
    EXPECT_EQ(BitArrayProbe::PlainBytes(set), (Bytes{0x00, 0x00}));
}

// Bytes given to a compressed set may end in a run token without its count:
// the token is taken as the end, never read past.
TEST(BitArrayRunLength, RunTokenCutOffAtTheEndIsTheEnd)
{
    // Tokens cut off after one byte of the length and tokens with no length at all, for both kinds
    // of run.
    const Bytes cases[] = {{1, 0x00, 5}, {1, 0xFF, 5}, {1, 0xFF}, {1, 0x00}};
    for (const Bytes& start : cases) {
        const std::string what = "ends in " + std::to_string(start.back());
        CBitArray set = BitArrayProbe::MakeRunLength();
        set.Assign(static_cast<int>(start.size()), start.data());
        for (int bit = 0; bit < 64; ++bit)
            ASSERT_EQ(set.TestBit(bit), 0) << what << ", bit " << bit;
        EXPECT_EQ(set.Count(), 0) << what;
        // The new literal must replace the broken token. Were it added behind, its byte would be
        // read as the missing part of the run's length.
        set.SetBit(3);
        EXPECT_EQ(Encoded(set), (Bytes{1, 0x08})) << what;
        EXPECT_EQ(set.TestBit(3), 1) << what;
    }
}

}  // namespace
