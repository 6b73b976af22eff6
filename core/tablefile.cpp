/*
 * Converts the class and hand tables between records in memory and scrambled bytes, refusing data
 * that breaks the format's rules. Reading copies one record at a time, unscrambles it by its index
 * and unpacks it with checks; encoding packs a record, reads it back to prove nothing was lost,
 * and only then scrambles it. The hand ranges are not stored, so after both tables are read
 * ComputeHandRanges must derive them from the sorted hands, and CheckTablesAgree can then compare
 * the two tables.
 */
#include "core/tablefile.h"
#include "core/tablefile_probe.h"

#include "core/handshape.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Scrambling constants of the table format; the generator, the loader and
// the writer share them, so changing one makes every shipped file unreadable.
constexpr unsigned kKeyFactor = 157;  // K1
constexpr unsigned kKeyStep = 59;     // K2
constexpr unsigned kKeyModulus = 251; // K3

// Bytes the format fixes but nothing reads.
constexpr std::uint8_t kFixed0 = 23, kFixed3 = 130, kFixed5 = 231, kFixed9 = 4;

// The statistics follow 13 leading bytes. At 20 bytes a row, the remaining 220 bytes have room for
// eleven rows of ten two-byte values.
constexpr int kStatsOffset = 13;
constexpr int kMaxStraightShapes = 20;
constexpr int kMaxStraightFlushShapes = 8;
// Counted in half points, so the highest accepted value is 27 points.
constexpr int kMaxPoints2 = 54;

// Keeps the low four bits of each value: 12 and 3 give 0xC3, while 16 would be stored as 0. The
// encoders find such a loss by reading the record back.
std::uint8_t PackPair(int high, int low)
{
    return static_cast<std::uint8_t>((high & 0xF) << 4 | (low & 0xF));
}

// The first suit takes the top two bits, so suits 0, 1, 2, 3 give binary 00011011, or 27.
std::uint8_t PackSuits(int s1, int s2, int s3, int s4)
{
    return static_cast<std::uint8_t>((s1 & 3) << 6 | (s2 & 3) << 4 | (s3 & 3) << 2 | (s4 & 3));
}

// Suits come out as 0 to 3, but a rank can be anything from 0 to 15, so both callers pass the
// cards to IsValidHand.
void UnpackCards(const std::uint8_t* ranks, std::uint8_t suits, int rank[4], int suit[4])
{
    rank[0] = ranks[0] >> 4;
    rank[1] = ranks[0] & 0xF;
    rank[2] = ranks[1] >> 4;
    rank[3] = ranks[1] & 0xF;
    for (int i = 0; i < 4; ++i)
        suit[i] = (suits >> (6 - 2 * i)) & 3;
}

TableFileReport Failure(TableFileStatus status, int record, std::string reason)
{
    TableFileReport report;
    report.status = status;
    report.record = record;
    report.reason = std::move(reason);
    return report;
}

TableFileReport Loaded()
{
    // A new report says Missing, so success has to be set explicitly.
    TableFileReport report;
    report.status = TableFileStatus::Loaded;
    return report;
}

TableFileReport WrongSize(std::size_t size)
{
    TableFileReport report;
    report.status = TableFileStatus::WrongSize;
    report.size = size;
    return report;
}

// XOR with a key sequence that depends only on the position and the low byte of the index, so a
// second call with the same index restores the bytes. For record 1 the keys start 157, 216, 24:
// 157 + 59 is 216, and 216 + 59 = 275 wraps to 24.
void ScrambleRecord(std::uint8_t* bytes, std::size_t size, int recordIndex)
{
    unsigned key = (static_cast<unsigned>(recordIndex) & 0xFF) * kKeyFactor & 0xFF;
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<std::uint8_t>(bytes[i] ^ key);
        key = (key + kKeyStep) % kKeyModulus;
    }
}

// Narrows values without checking them; EncodeClassTable relies on the read-back to notice
// anything that did not fit.
void PackClassRecord(const HandClassRecord& record, std::uint8_t out[kClassRecordSize])
{
    std::memset(out, 0, kClassRecordSize);
    const CardPair* c = record.cards;
    out[0] = kFixed0;
    out[1] = PackPair(c[0].rank, c[1].rank);
    out[2] = PackPair(c[2].rank, c[3].rank);
    out[3] = kFixed3;
    out[4] = PackSuits(c[0].suit, c[1].suit, c[2].suit, c[3].suit);
    out[5] = kFixed5;
    out[6] = PackPair(record.rankPattern, record.suitPattern);
    out[7] = static_cast<std::uint8_t>(record.straightShapes);
    out[8] = static_cast<std::uint8_t>(record.straightFlushShapes);
    out[9] = kFixed9;
    out[10] = static_cast<std::uint8_t>(static_cast<int>(record.points * 2));
    // Half points become whole numbers, 12.5 being stored as 25. The reader takes both points and
    // points2 from this byte and does not look at byte 11.
    out[11] = static_cast<std::uint8_t>(static_cast<int>(record.points2));
    out[12] = static_cast<std::uint8_t>(record.comboCount);
    for (int row = 0; row < kStatRows; ++row) {
        for (int column = 0; column < kStatColumns; ++column) {
            const int value = record.stats[column][row];
            std::uint8_t* at = out + kStatsOffset + 20 * row + 2 * column;
            // Hundreds and remainder go into separate bytes, so 2345 becomes 23 and 45. The
            // largest value that fits is 255 * 100 + 99 = 25599.
            at[0] = static_cast<std::uint8_t>(value / 100);
            at[1] = static_cast<std::uint8_t>(value % 100);
        }
    }
}

// Returns nullptr when the record is good, otherwise the reason. The cards are unpacked and
// checked first because the patterns and the hand count are then recomputed from them. After a
// failure the record is only partly filled.
const char* UnpackClassRecord(const std::uint8_t in[kClassRecordSize], HandClassRecord& record)
{
    // Starting from a fresh record also drops any hand range it held, so ranges must be computed
    // after reading.
    record = HandClassRecord{};
    int rank[4], suit[4];
    UnpackCards(in + 1, in[4], rank, suit);
    for (int i = 0; i < 4; ++i)
        record.cards[i] = CardPair{rank[i], suit[i]};
    if (!IsValidHand(record.cards))
        return "the cards are not four different cards";
    for (int i = 1; i < 4; ++i) {
        const CardPair& a = record.cards[i - 1];
        const CardPair& b = record.cards[i];
        // Cards must rise by rank, and by suit within a rank, which leaves one accepted order for
        // each set of four.
        if (a.rank > b.rank || (a.rank == b.rank && a.suit > b.suit))
            return "the cards are not in order";
    }
    record.rankPattern = in[6] >> 4;
    record.suitPattern = in[6] & 0xF;
    if (record.rankPattern != RankPatternOf(record.cards))
        return "the rank pattern does not fit the cards";
    if (record.suitPattern != SuitPatternOf(record.cards))
        return "the suit pattern does not fit the cards";
    record.straightShapes = in[7];
    record.straightFlushShapes = in[8];
    if (record.straightShapes > kMaxStraightShapes)
        return "too many straight shapes";
    if (record.straightFlushShapes > kMaxStraightFlushShapes)
        return "too many straight-flush shapes";
    if (in[10] > kMaxPoints2)
        return "points out of range";
    record.points = in[10] * 0.5;
    record.points2 = in[10];
    record.comboCount = in[12];
    if (record.comboCount != ClassSizeOf(record.cards))
        return "the number of hands does not fit the cards";
    for (int row = 0; row < kStatRows; ++row) {
        for (int column = 0; column < kStatColumns; ++column) {
            const std::uint8_t* at = in + kStatsOffset + 20 * row + 2 * column;
            // Without this limit one value could be stored in two ways: the bytes 1, 99 and 0, 199
            // would both read as 199.
            if (at[1] > 99)
                return "a statistic out of range";
            record.stats[column][row] = at[0] * 100 + at[1];
        }
    }
    return nullptr;
}

void PackHandRecord(const HandRecord& record, std::uint8_t out[kHandRecordSize])
{
    out[0] = PackPair(record.ranks[0], record.ranks[1]);
    out[1] = PackPair(record.ranks[2], record.ranks[3]);
    out[2] = PackSuits(record.suits[0], record.suits[1], record.suits[2], record.suits[3]);
    // The class index is stored high byte first, so 1000 becomes 3 and 232.
    out[3] = static_cast<std::uint8_t>((record.classIndex >> 8) & 0xFF);
    out[4] = static_cast<std::uint8_t>(record.classIndex & 0xFF);
}

// Fills the record before checking it, so its contents count only when nullptr comes back. Unlike
// a class record, the cards may stand in any order.
const char* UnpackHandRecord(const std::uint8_t in[kHandRecordSize], HandRecord& record)
{
    int rank[4], suit[4];
    UnpackCards(in, in[2], rank, suit);
    CardPair cards[4];
    for (int i = 0; i < 4; ++i) {
        record.ranks[i] = static_cast<std::int8_t>(rank[i]);
        record.suits[i] = static_cast<std::int8_t>(suit[i]);
        cards[i] = CardPair{rank[i], suit[i]};
    }
    record.classIndex = in[3] << 8 | in[4];
    if (!IsValidHand(cards))
        return "the cards are not four different cards";
    // Two bytes can hold up to 65535, and CheckTablesAgree uses this index directly on the class
    // array.
    if (record.classIndex >= kClassCount)
        return "the class index is out of range";
    return nullptr;
}

}  // namespace

TableFileReport ReadClassTable(std::span<const std::uint8_t> file, HandClassRecord* table)
{
    // The exact size is what keeps every copy in the loop inside the file.
    if (file.size() != kClassFileSize)
        return WrongSize(file.size());
    std::uint8_t plain[kClassRecordSize];
    for (int i = 0; i < kClassCount; ++i) {
        std::memcpy(plain, file.data() + static_cast<std::size_t>(i) * kClassRecordSize, kClassRecordSize);
        // The index must be the one the record was written with, so a record moved to another
        // place generally decodes to different values.
        ScrambleRecord(plain, kClassRecordSize, i);
        if (const char* why = UnpackClassRecord(plain, table[i]))
            return Failure(TableFileStatus::BadRecord, i, why);
    }
    return Loaded();
}

TableFileReport ReadHandTable(std::span<const std::uint8_t> file, HandRecord* table)
{
    if (file.size() != kHandFileSize)
        return WrongSize(file.size());
    std::uint8_t plain[kHandRecordSize];
    for (int i = 0; i < kHandCount; ++i) {
        std::memcpy(plain, file.data() + static_cast<std::size_t>(i) * kHandRecordSize, kHandRecordSize);
        ScrambleRecord(plain, kHandRecordSize, i);
        if (const char* why = UnpackHandRecord(plain, table[i]))
            return Failure(TableFileStatus::BadRecord, i, why);
        // Equal neighbours are fine, but a falling index would break the single forward pass in
        // ComputeHandRanges.
        if (i > 0 && table[i].classIndex < table[i - 1].classIndex)
            return Failure(TableFileStatus::BadRecord, i, "the hands are not sorted by class");
    }
    // With exactly kHandCount records, no hand twice means every hand once.
    std::vector<std::pair<std::uint64_t, int>> masks(kHandCount);
    for (int i = 0; i < kHandCount; ++i) {
        // Each card sets bit rank * 4 + suit, so rank 12 with suit 3 sets bit 51. The mask ignores
        // card order, so the same four cards listed differently still count as one hand.
        std::uint64_t mask = 0;
        for (int c = 0; c < 4; ++c)
            mask |= std::uint64_t{1} << (table[i].ranks[c] * 4 + table[i].suits[c]);
        masks[static_cast<std::size_t>(i)] = {mask, i};
    }
    // Sorting puts equal masks side by side, so comparing neighbours finds every repeat. The index
    // travels with the mask so the report can name the later of the two records.
    std::sort(masks.begin(), masks.end());
    for (std::size_t i = 1; i < masks.size(); ++i) {
        if (masks[i].first == masks[i - 1].first)
            return Failure(TableFileStatus::BadRecord, std::max(masks[i].second, masks[i - 1].second),
                           "the hand appears twice");
    }
    return Loaded();
}

// Compares sizes first, then shapes. The record number stays -1 because a disagreement belongs to
// both files; the reason text carries the indices instead.
TableFileReport CheckTablesAgree(const HandClassRecord* classes, const HandRecord* hands)
{
    for (int j = 0; j < kClassCount; ++j) {
        const int held = classes[j].endHand - classes[j].firstHand;
        if (held != classes[j].comboCount)
            return Failure(TableFileStatus::Mismatch, -1,
                           "class " + std::to_string(j) + " has " + std::to_string(held) +
                               " hands instead of " + std::to_string(classes[j].comboCount));
    }
    for (int i = 0; i < kHandCount; ++i) {
        CardPair cards[4];
        CardsOf(hands[i], cards);
        const HandClassRecord& owner = classes[hands[i].classIndex];
        // Sizes alone would not show two equally large classes with their hands exchanged, so each
        // hand is also compared with the cards of its class.
        if (ClassSignature(cards) != ClassSignature(owner.cards))
            return Failure(TableFileStatus::Mismatch, -1,
                           "hand " + std::to_string(i) + " does not belong to class " +
                               std::to_string(hands[i].classIndex));
    }
    return Loaded();
}

// Walks the hands once, with i carried from class to class. Class indices 0, 0, 0, 1, 3 give class
// 0 the range 0 to 3, class 1 the range 3 to 4, class 2 the empty range 4 to 4 and class 3 the
// range 4 to 5; endHand is one past the last hand.
void ComputeHandRanges(HandClassRecord* classes, const HandRecord* hands)
{
    int i = 0;
    for (int j = 0; j < kClassCount; ++j) {
        // In a sorted table without negative indices this loop has nothing to skip, as the
        // previous class has already consumed its hands.
        while (i < kHandCount && hands[i].classIndex < j)
            ++i;
        classes[j].firstHand = i;
        while (i < kHandCount && hands[i].classIndex == j)
            ++i;
        classes[j].endHand = i;
    }
}

// The count may be smaller than the full table, though ReadClassTable accepts only a full one. The
// failure pointer may be null, and it is left untouched on success.
bool EncodeClassTable(const HandClassRecord* table, int count, std::vector<std::uint8_t>& file,
                      TableFileReport* failure)
{
    file.clear();
    // A negative count must be stopped here, since the cast to size_t below would turn it into a
    // huge size.
    if (count < 0 || count > kClassCount) {
        if (failure)
            *failure = Failure(TableFileStatus::WrongSize, -1, "too many classes");
        return false;
    }
    file.reserve(static_cast<std::size_t>(count) * kClassRecordSize);
    std::uint8_t plain[kClassRecordSize];
    for (int i = 0; i < count; ++i) {
        PackClassRecord(table[i], plain);
        // Only what reads back unchanged is written.
        HandClassRecord back;
        const char* why = UnpackClassRecord(plain, back);
        HandClassRecord expected = table[i];
        // The file does not store the range, so it is cleared in the copy before comparing.
        expected.firstHand = expected.endHand = 0;
        // Catches values that were silently rounded or cut: 12.25 points is stored as 24 and reads
        // back as 12.
        if (!why && !(back == expected))
            why = "a value does not fit the file format";
        if (why) {
            if (failure)
                *failure = Failure(TableFileStatus::BadRecord, i, why);
            // Drops the records already added, so a failed call leaves no partial file behind.
            file.clear();
            return false;
        }
        // Scrambling comes after the read-back, which needs the plain bytes.
        ScrambleRecord(plain, kClassRecordSize, i);
        file.insert(file.end(), plain, plain + kClassRecordSize);
    }
    return true;
}

// Checks each record by itself; the sorting by class and the search for repeated hands happen in
// ReadHandTable.
bool EncodeHandTable(const HandRecord* table, int count, std::vector<std::uint8_t>& file,
                     TableFileReport* failure)
{
    file.clear();
    if (count < 0 || count > kHandCount) {
        if (failure)
            *failure = Failure(TableFileStatus::WrongSize, -1, "too many hands");
        return false;
    }
    file.reserve(static_cast<std::size_t>(count) * kHandRecordSize);
    std::uint8_t plain[kHandRecordSize];
    for (int i = 0; i < count; ++i) {
        PackHandRecord(table[i], plain);
        HandRecord back;
        const char* why = UnpackHandRecord(plain, back);
        // A rank of 16, for instance, is stored as 0 and so no longer equals the original.
        if (!why && !(back == table[i]))
            why = "a value does not fit the file format";
        if (why) {
            if (failure)
                *failure = Failure(TableFileStatus::BadRecord, i, why);
            file.clear();
            return false;
        }
        ScrambleRecord(plain, kHandRecordSize, i);
        file.insert(file.end(), plain, plain + kHandRecordSize);
    }
    return true;
}

namespace tablefileprobe {

// The leading :: selects the file's own function; without it the wrapper would call itself. The
// same holds for the wrappers below.
void ScrambleRecord(std::uint8_t* bytes, std::size_t size, int recordIndex)
{
    ::ScrambleRecord(bytes, size, recordIndex);
}

void PackClassRecord(const HandClassRecord& record, std::uint8_t out[kClassRecordSize])
{
    ::PackClassRecord(record, out);
}

const char* UnpackClassRecord(const std::uint8_t in[kClassRecordSize], HandClassRecord& record)
{
    return ::UnpackClassRecord(in, record);
}

// Gives the plain bytes; scrambling stays a separate step here, as it is in the encoders.
void PackHandRecord(const HandRecord& record, std::uint8_t out[kHandRecordSize])
{
    ::PackHandRecord(record, out);
}

const char* UnpackHandRecord(const std::uint8_t in[kHandRecordSize], HandRecord& record)
{
    return ::UnpackHandRecord(in, record);
}

}  // namespace tablefileprobe
