/*
 * Tests the binary table format from both ends: a record is packed, compared byte by byte and
 * unpacked, then damaged in one place and expected to be refused. The class record tests start
 * from SampleClass, a valid class that PlainClassBytes turns into unscrambled bytes, so a failure
 * points at the value that was changed. Scrambling is a separate step keyed by the record's index,
 * and an encoded table holds packed records after that step. File sizes, hand ranges, the writer's
 * refusals and the rank and suit patterns stored in a record follow.
 */
#include "core/tablefile.h"
#include "core/tablefile_probe.h"

#include "core/handshape.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using tablefileprobe::PackClassRecord;
using tablefileprobe::PackHandRecord;
using tablefileprobe::ScrambleRecord;
using tablefileprobe::UnpackClassRecord;
using tablefileprobe::UnpackHandRecord;

// Ad Ah Ks Kc: two pairs, four suits (a class of six hands).
HandClassRecord SampleClass()
{
    HandClassRecord r;
    r.cards[0] = {0, 0};
    r.cards[1] = {0, 1};
    r.cards[2] = {1, 2};
    r.cards[3] = {1, 3};
    r.rankPattern = 2;
    r.suitPattern = 4;
    r.straightShapes = 1;
    r.straightFlushShapes = 0;
    r.points = 15;
    r.points2 = 30;
    r.comboCount = 6;
    // Statistics are integers in hundredths. A position such as 16431 is a plain count but is
    // split into bytes the same way.
    r.stats[kStatWin][0] = 7312;
    r.stats[kStatPos][0] = 16431;
    // An entry far from row 0 shows that both the row and the column step are right.
    r.stats[kStatPosHiLo][kOutsideRankingRow] = 1;
    return r;
}

// Gives the packed record before scrambling, so that tests can read and change bytes by offset
// without undoing a key first.
Bytes PlainClassBytes(const HandClassRecord& r)
{
    Bytes b(kClassRecordSize);
    PackClassRecord(r, b.data());
    return b;
}

TEST(TableFile, ScramblingIsItsOwnInverse)
{
    // The indices lie on both sides of one byte's limit (255 and 256) and end with the last class,
    // 16431, and the last of the 270725 four-card hands.
    for (int index : {0, 1, 255, 256, 16431, 270724}) {
        Bytes plain(kClassRecordSize);
        for (std::size_t i = 0; i < plain.size(); ++i)
            plain[i] = static_cast<std::uint8_t>(i * 7);
        Bytes stored = plain;
        ScrambleRecord(stored.data(), stored.size(), index);
        // Without this check a scrambler that does nothing would pass the round trip.
        EXPECT_NE(stored, plain) << index;
        ScrambleRecord(stored.data(), stored.size(), index);
        EXPECT_EQ(stored, plain) << index;
    }
}

TEST(TableFile, OnlyTheLowByteOfTheIndexEntersTheKey)
{
    Bytes a(kHandRecordSize, 0), b(kHandRecordSize, 0), c(kHandRecordSize, 0);
    ScrambleRecord(a.data(), a.size(), 0);
    // 256 has the same low byte as 0, so equal input must give equal output; index 1 has another.
    ScrambleRecord(b.data(), b.size(), 256);
    ScrambleRecord(c.data(), c.size(), 1);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST(TableFile, ClassRecordLayout)
{
    const Bytes b = PlainClassBytes(SampleClass());
    EXPECT_EQ(b[0], 23);
    EXPECT_EQ(b[1], 0x00);  // A A
    EXPECT_EQ(b[2], 0x11);  // K K
    EXPECT_EQ(b[3], 130);
    // Two bits per card, the first card highest: suits 0, 1, 2, 3 become 00 01 10 11.
    EXPECT_EQ(b[4], 0b00011011);  // d h s c
    EXPECT_EQ(b[5], 231);
    // The rank pattern takes the high four bits and the suit pattern the low four.
    EXPECT_EQ(b[6], 0x24);
    EXPECT_EQ(b[9], 4);
    EXPECT_EQ(b[10], 30);
    EXPECT_EQ(b[11], 30);
    EXPECT_EQ(b[12], 6);
    EXPECT_EQ(b[13], 73);  // Win, row 0: 73.12 %
    EXPECT_EQ(b[14], 12);
    // Each statistic is stored as quotient and remainder by 100: 16431 gives 164 and 31. The
    // quotient has one byte, so 25599 is the largest value that fits.
    EXPECT_EQ(b[13 + 2 * kStatPos], 164);  // position 16431
    EXPECT_EQ(b[14 + 2 * kStatPos], 31);
    // Columns are 2 bytes apart and rows 20, so row 9, column 9 starts at 13 + 180 + 18 = 211 and
    // its remainder follows at 212.
    EXPECT_EQ(b[14 + 20 * 9 + 2 * 9], 1);

    HandClassRecord back;
    // The unpackers return null on success and something else on refusal.
    ASSERT_EQ(UnpackClassRecord(b.data(), back), nullptr);
    EXPECT_EQ(back, SampleClass());
    EXPECT_EQ(back.rankPattern, 2);  // byte 6 = 0x24: XXYY, abcd
    EXPECT_EQ(back.suitPattern, 4);
}

TEST(TableFile, PointsAreHalfTheStoredByte)
{
    HandClassRecord r = SampleClass();
    // Half points are why the byte holds the doubled value: 13.5 is stored as 27 and comes back
    // exactly.
    r.points = 13.5;
    r.points2 = 27;
    Bytes b = PlainClassBytes(r);
    EXPECT_EQ(b[10], 27);
    HandClassRecord back;
    ASSERT_EQ(UnpackClassRecord(b.data(), back), nullptr);
    EXPECT_EQ(back.points, 13.5);
    EXPECT_EQ(back.points2, 27);
}

TEST(TableFile, BytesTheReaderIgnores)
{
    Bytes b = PlainClassBytes(SampleClass());
    // The reader must neither check nor load these offsets. Byte 11 holds the same 30 as byte 10
    // in the sample, but the points come from byte 10 alone.
    for (int offset : {0, 3, 5, 9, 11})
        b[static_cast<std::size_t>(offset)] = 0x5A;
    HandClassRecord back;
    ASSERT_EQ(UnpackClassRecord(b.data(), back), nullptr);
    EXPECT_EQ(back, SampleClass());
}

TEST(TableFile, ClassRecordsWithImpossibleValuesAreRefused)
{
    struct Case {
        const char* name;
        int offset;
        std::uint8_t value;
    };
    // Some values are out of range by themselves: rank 13 when 12 is the last, 55 for 27.5 points,
    // a remainder of 100. Others only contradict the sample's cards: 0x34 claims rank pattern 3
    // for two pairs, 0x23 claims suit pattern 3 for four suits, and 4 hands are claimed for a
    // class of six.
    const Case cases[] = {
        {"rank index 13", 1, 0xD0},
        {"same card twice", 4, 0b00001011},  // Ad Ad Ks Kc
        {"cards out of order", 2, 0x10},     // Ad Ah Ks Ac
        {"rank pattern", 6, 0x34},
        {"suit pattern", 6, 0x23},
        {"pattern 5 (not set)", 6, 0x54},
        {"straight shapes", 7, 21},
        {"straight-flush shapes", 8, 9},
        {"points above 27", 10, 55},
        {"combo count", 12, 4},
        {"statistic units byte", 14 + 20 * 10 + 2 * 9, 100},
    };
    for (const Case& c : cases) {
        // A fresh record for each case, so that every refusal comes from a single damaged byte.
        Bytes b = PlainClassBytes(SampleClass());
        b[static_cast<std::size_t>(c.offset)] = c.value;
        HandClassRecord back;
        EXPECT_NE(UnpackClassRecord(b.data(), back), nullptr) << c.name;
    }
}

TEST(TableFile, HandRecordLayout)
{
    // Class 0x0102 has two different bytes, so a swapped byte order would show. Ranks 4 and 12
    // share one byte as 0x4C.
    const HandRecord hand{{0, 1, 4, 12}, {0, 1, 2, 3}, 0x0102};
    std::uint8_t b[kHandRecordSize];
    PackHandRecord(hand, b);
    EXPECT_EQ(b[0], 0x01);
    EXPECT_EQ(b[1], 0x4C);
    EXPECT_EQ(b[2], 0b00011011);
    EXPECT_EQ(b[3], 0x01);  // class index, high byte first
    EXPECT_EQ(b[4], 0x02);
    HandRecord back{};
    ASSERT_EQ(UnpackHandRecord(b, back), nullptr);
    EXPECT_EQ(back, hand);
}

TEST(TableFile, HandRecordsWithImpossibleValuesAreRefused)
{
    struct Case {
        const char* name;
        std::uint8_t bytes[kHandRecordSize];
    };
    // 0x4030 is 16432, one past the last class index; 0x402F, accepted further down, is the last
    // one.
    const Case cases[] = {
        {"rank index 15", {0xF1, 0x4C, 0x1B, 0, 0}},
        {"card twice", {0x00, 0x4C, 0x0B, 0, 0}},  // Ad Ad Ts 2c
        {"class 16432", {0x01, 0x4C, 0x1B, 0x40, 0x30}},
        {"class 65535", {0x01, 0x4C, 0x1B, 0xFF, 0xFF}},
    };
    for (const Case& c : cases) {
        HandRecord back{};
        EXPECT_NE(UnpackHandRecord(c.bytes, back), nullptr) << c.name;
    }
    const std::uint8_t last[kHandRecordSize] = {0x01, 0x4C, 0x1B, 0x40, 0x2F};  // class 16431
    HandRecord back{};
    EXPECT_EQ(UnpackHandRecord(last, back), nullptr);
}

TEST(TableFile, WholeFilesMustHaveTheExactSize)
{
    std::vector<HandClassRecord> classes(kClassCount);
    std::vector<HandRecord> hands(kHandCount);
    // Sizes off by a whole record are tried beside those off by one byte, because a multiple of
    // the record size is not enough: the record count must match too.
    for (std::size_t size : {std::size_t{0}, kClassFileSize - 1, kClassFileSize - kClassRecordSize,
                             kClassFileSize + 1, kClassFileSize + kClassRecordSize}) {
        const Bytes file(size, 0);
        const TableFileReport report = ReadClassTable(file, classes.data());
        EXPECT_EQ(report.status, TableFileStatus::WrongSize) << size;
        EXPECT_EQ(report.size, size);
    }
    for (std::size_t size : {std::size_t{0}, kHandFileSize - 1, kHandFileSize + kHandRecordSize}) {
        const Bytes file(size, 0);
        EXPECT_EQ(ReadHandTable(file, hands.data()).status, TableFileStatus::WrongSize) << size;
    }
}

TEST(TableFile, HandRangesFromTheSortedTable)
{
    // Ranges are half open: hands 0 to 2 give class 0 the range 0 to 3, and hands 3 and 4 give
    // class 2 the range 3 to 5.
    std::vector<HandRecord> hands(kHandCount);
    // Classes 0 and 2 hold hands, class 1 none; the rest go to the last class.
    for (int i = 0; i < kHandCount; ++i)
        hands[static_cast<std::size_t>(i)].classIndex = i < 3 ? 0 : i < 5 ? 2 : kClassCount - 1;
    std::vector<HandClassRecord> classes(kClassCount);
    ComputeHandRanges(classes.data(), hands.data());
    EXPECT_EQ(classes[0].firstHand, 0);
    EXPECT_EQ(classes[0].endHand, 3);
    // A class without hands gets firstHand equal to endHand, at the place where its hands would
    // stand. Likewise class 3 starts at 5, where the last class starts too.
    EXPECT_EQ(classes[1].firstHand, 3);
    EXPECT_EQ(classes[1].endHand, 3);
    EXPECT_EQ(classes[2].firstHand, 3);
    EXPECT_EQ(classes[2].endHand, 5);
    EXPECT_EQ(classes[3].firstHand, 5);
    EXPECT_EQ(classes[kClassCount - 1].firstHand, 5);
    EXPECT_EQ(classes[kClassCount - 1].endHand, kHandCount);
}

TEST(TableFile, TheWriterRefusesWhatWouldNotReadBack)
{
    struct Case {
        const char* name;
        void (*spoil)(HandClassRecord&);
    };
    // These values have no exact stored form or contradict each other: 13.3 doubles to 26.6, 25600
    // needs a quotient of 256, 300 exceeds a byte, and points2 must be twice points.
    const Case cases[] = {
        {"empty slot", [](HandClassRecord& r) { r = HandClassRecord{}; }},
        {"points not in halves", [](HandClassRecord& r) { r.points = 13.3; r.points2 = 26.6; }},
        {"points2 not twice points", [](HandClassRecord& r) { r.points2 = 3; }},
        {"statistic too large", [](HandClassRecord& r) { r.stats[kStatPos][3] = 25600; }},
        {"negative statistic", [](HandClassRecord& r) { r.stats[kStatWin][0] = -1; }},
        {"shape count", [](HandClassRecord& r) { r.straightShapes = 300; }},
    };
    for (const Case& c : cases) {
        HandClassRecord r = SampleClass();
        c.spoil(r);
        Bytes file;
        TableFileReport failure;
        // A refusal must name the offending record and leave the output empty, so a caller cannot
        // write half a table.
        EXPECT_FALSE(EncodeClassTable(&r, 1, file, &failure)) << c.name;
        EXPECT_EQ(failure.record, 0) << c.name;
        EXPECT_TRUE(file.empty());
    }
    const HandClassRecord good = SampleClass();
    Bytes file;
    ASSERT_TRUE(EncodeClassTable(&good, 1, file, nullptr));
    ASSERT_EQ(file.size(), std::size_t{kClassRecordSize});
    // The single record has index 0, so scrambling again with 0 brings back the packed bytes.
    ScrambleRecord(file.data(), file.size(), 0);
    EXPECT_EQ(file, PlainClassBytes(good));

    // Rank 0 and suit 0 appear twice, which is the same card twice.
    const HandRecord badHand{{0, 0, 1, 2}, {0, 0, 0, 0}, 0};
    EXPECT_FALSE(EncodeHandTable(&badHand, 1, file, nullptr));
    // The cards are valid here; only the class index, one past the last, is wrong.
    const HandRecord farClass{{0, 1, 2, 3}, {0, 0, 0, 0}, kClassCount};
    EXPECT_FALSE(EncodeHandTable(&farClass, 1, file, nullptr));
}

TEST(HandShape, PatternsSignatureAndClassSize)
{
    struct Case {
        CardPair cards[4];
        int rankPattern, suitPattern, size;
    };
    // The size is the number of different hands that renaming suits can produce. For AdAhAs Kd, 4
    // suits can be the one without an ace and the king then matches one of 3 aces, so 12.
    const Case cases[] = {
        {{{0, 0}, {0, 1}, {0, 2}, {0, 3}}, 0, 4, 1},   // AAAA
        {{{0, 0}, {0, 1}, {0, 2}, {1, 0}}, 1, 3, 12},  // AdAhAs Kd
        {{{0, 0}, {0, 1}, {1, 0}, {1, 1}}, 2, 2, 6},   // AdAh KdKh
        {{{0, 0}, {0, 1}, {1, 2}, {1, 3}}, 2, 4, 6},   // AdAh KsKc
        {{{0, 0}, {1, 0}, {2, 0}, {3, 0}}, 4, 0, 4},   // monotone
        {{{0, 0}, {1, 0}, {2, 0}, {3, 1}}, 4, 1, 12},  // three of a suit and one
        {{{0, 0}, {1, 1}, {2, 2}, {3, 3}}, 4, 4, 24},
        {{{0, 0}, {0, 1}, {1, 0}, {2, 2}}, 3, 3, 24},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RankPatternOf(c.cards), c.rankPattern);
        EXPECT_EQ(SuitPatternOf(c.cards), c.suitPattern);
        EXPECT_EQ(ClassSizeOf(c.cards), c.size);
    }
    // Renaming suits keeps the signature; moving one card does not.
    const CardPair a[4] = {{0, 0}, {1, 0}, {2, 1}, {5, 2}};
    // Diamonds, hearts and spades become clubs, diamonds and hearts throughout, so the first two
    // cards still share a suit.
    const CardPair renamed[4] = {{0, 3}, {1, 3}, {2, 0}, {5, 1}};
    // The suits still divide two, one, one, but the pair now lies on the second and third cards.
    // Counting cards per suit would not tell the hands apart.
    const CardPair other[4] = {{0, 0}, {1, 1}, {2, 1}, {5, 2}};
    EXPECT_EQ(ClassSignature(a), ClassSignature(renamed));
    EXPECT_NE(ClassSignature(a), ClassSignature(other));
}

}  // namespace
