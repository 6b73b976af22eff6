/*
 * Checks the loading, validating and writing of the class and hand tables, and the selection of
 * classes by percentile. One group of tests loads the real data files once and examines the shared
 * tables; others write absent, partial or damaged files to a temporary folder and load them into a
 * fresh base. The hand ranges of the classes are derived from the hand file, so the two files are
 * judged singly first and then against each other. The percentile tests need no files: they fill a
 * class table whose rankings follow directly from the class index.
 */
#include "core/handbase.h"

#include "core/cards.h"
#include "core/handshape.h"
#include "core/tablefile_probe.h"
#include "tests/core/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <utility>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using tablefileprobe::ScrambleRecord;

const fs::path kDataFolder = OV_DATA_DIR;

// Reads raw bytes without skipping white space. A file that cannot be opened gives an empty
// vector.
Bytes ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Replaces an existing file. The stream closes on return, so a load that follows sees all the
// bytes.
void WriteFile(const fs::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The hand range is copied over before comparing, because it comes from the hand file and may be
// set even when the class file was refused. Everything else must still have its default value.
bool IsInitialClass(const HandClassRecord& r)
{
    HandClassRecord expected;
    expected.firstHand = r.firstHand;
    expected.endHand = r.endHand;
    return r == expected;
}

// Loading is done once for the whole suite and the tests share the result, so a test here must not
// change the base.
class ShippedTables : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        base = new COmahaBase;
        result = new TableLoadResult(base->LoadTables(kDataFolder));
    }
    static void TearDownTestSuite()
    {
        delete base;
        delete result;
    }
    static COmahaBase* base;
    static TableLoadResult* result;
};
COmahaBase* ShippedTables::base = nullptr;
TableLoadResult* ShippedTables::result = nullptr;

TEST_F(ShippedTables, LoadWithoutComplaint)
{
    // Stops here on failure and prints the loader's message, narrowed character by character for
    // the output.
    ASSERT_TRUE(result->Loaded()) << std::string(result->Message().begin(), result->Message().end());
    EXPECT_TRUE(result->Message().empty());
    EXPECT_EQ(base->m_classCount, kClassCount);
}

TEST_F(ShippedTables, EveryHandAppearsExactlyOnce)
{
    std::set<CardMask> seen;
    for (int i = 0; i < kHandCount; ++i) {
        const CardMask mask = HandRecordToMask(base->m_hands[i]);
        // A record that names a card twice would set fewer than four bits.
        ASSERT_EQ(pokereval::numCards(mask), 4) << i;
        seen.insert(mask);
    }
    // kHandCount is 270,725, the number of ways to take 4 cards from 52. That many different masks
    // therefore means that no hand is missing either.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kHandCount));
}

TEST_F(ShippedTables, ClassSizes)
{
    std::map<int, int> classesOfSize;
    for (int k = 0; k < kClassCount; ++k)
        ++classesOfSize[base->m_classes[k].endHand - base->m_classes[k].firstHand];
    // Size 1 is four of a kind, one per rank. Size 6 is two pairs whose suits match fully or not
    // at all: 78 rank pairs times 2 is 156. Size 4 is 715 one-suited hands plus 156 trips with a
    // side card in the missing suit. The counts add up to 16,432 classes, and multiplied by their
    // sizes to 270,725 hands.
    const std::map<int, int> expected{{1, 13}, {4, 871}, {6, 156}, {12, 8593}, {24, 6799}};
    EXPECT_EQ(classesOfSize, expected);
}

TEST_F(ShippedTables, ClassesHoldContiguousHandsOfTheirOwnShape)
{
    // The hand index at which the next class must start. Comparing it with firstHand rules out
    // gaps and overlaps, and after the loop it must have reached the end of the hand table.
    int next = 0;
    for (int k = 0; k < kClassCount; ++k) {
        const HandClassRecord& c = base->m_classes[k];
        ASSERT_EQ(c.firstHand, next) << k;
        // comboCount is stored in the class file while the range is derived from the hand file, so
        // this ties the two together.
        ASSERT_EQ(c.endHand - c.firstHand, c.comboCount) << k;
        next = c.endHand;
        bool representativeIsMember = false;
        // The class's own four cards as a mask, so that they can be found among the members
        // whatever order the cards are stored in.
        CardMask rep = 0;
        for (const CardPair& card : c.cards)
            rep |= CardMaskOf(card.rank, card.suit);
        for (int i = c.firstHand; i < c.endHand; ++i) {
            CardPair cards[4];
            CardsOf(base->m_hands[i], cards);
            // Members may differ from the class cards in their actual suits, but the signature,
            // which describes the shape, has to agree.
            ASSERT_EQ(ClassSignature(cards), ClassSignature(c.cards)) << "hand " << i;
            ASSERT_EQ(base->m_hands[i].classIndex, k);
            representativeIsMember |= HandRecordToMask(base->m_hands[i]) == rep;
        }
        EXPECT_TRUE(representativeIsMember) << k;
        // Suits enter in the order d, h, s, c.
        int nextSuit = 0;
        bool seen[4] = {};
        for (const CardPair& card : c.cards) {
            if (!seen[card.suit]) {
                // A suit seen for the first time must be the next unused number. Suits 0, 1, 0, 2
                // pass, while 0, 2 fails at the second card. The counter moves only for new suits.
                EXPECT_EQ(card.suit, nextSuit++) << k;
                seen[card.suit] = true;
            }
        }
    }
    EXPECT_EQ(next, kHandCount);
    const CardPair fourAces[4] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}};
    EXPECT_TRUE(std::equal(fourAces, fourAces + 4, base->m_classes[0].cards));
}

TEST_F(ShippedTables, WritingBackGivesTheSameFilesAndTables)
{
    TempFolder folder;
    // The class file path comes first, then the hand file path.
    const TableWriteResult written = base->WriteTables(folder.path() / "Omaha.bin", folder.path() / "Combos.bin");
    ASSERT_TRUE(written.ok);
    // Equal bytes show that scrambling on writing exactly reverses what loading undid, and that no
    // field is lost on the way.
    EXPECT_EQ(ReadFile(folder.path() / "Omaha.bin"), ReadFile(kDataFolder / "Omaha.bin"));
    EXPECT_EQ(ReadFile(folder.path() / "Combos.bin"), ReadFile(kDataFolder / "Combos.bin"));

    // A second base loads the written copies, so the comparison below covers memory as well as the
    // files.
    COmahaBase again;
    ASSERT_TRUE(again.LoadTables(folder.path()).Loaded());
    EXPECT_EQ(again.m_classCount, base->m_classCount);
    EXPECT_TRUE(std::equal(again.m_classes.get(), again.m_classes.get() + kClassCount, base->m_classes.get()));
    EXPECT_TRUE(std::equal(again.m_hands.get(), again.m_hands.get() + kHandCount, base->m_hands.get()));
}

// The tables are null until the first load, unlike after a load that found no files, which leaves
// allocated default tables.
TEST(HandBase, NewBaseIsEmpty)
{
    COmahaBase base;
    EXPECT_EQ(base.m_classes, nullptr);
    EXPECT_EQ(base.m_hands, nullptr);
    EXPECT_EQ(base.m_classCount, 0);
    EXPECT_EQ(base.m_selection.Count(), 0);
    EXPECT_TRUE(std::all_of(std::begin(base.m_classFlags.m_flags), std::end(base.m_classFlags.m_flags),
                            [](int f) { return f == 0; }));
}

TEST(HandBase, AbsentFilesLeaveEmptyTablesWithoutError)
{
    TempFolder folder;
    COmahaBase base;
    const TableLoadResult result = base.LoadTables(folder.path());
    // A missing file is no fault: the message stays empty, yet Loaded() is false, so callers have
    // to tell the two apart.
    EXPECT_EQ(result.classFile.status, TableFileStatus::Missing);
    EXPECT_EQ(result.handFile.status, TableFileStatus::Missing);
    EXPECT_FALSE(result.Loaded());
    EXPECT_TRUE(result.Message().empty());
    EXPECT_EQ(base.m_classCount, 0);
    // Both tables exist at full size even though m_classCount is 0.
    ASSERT_NE(base.m_classes, nullptr);
    ASSERT_NE(base.m_hands, nullptr);
    for (int k = 0; k < kClassCount; ++k)
        ASSERT_TRUE(IsInitialClass(base.m_classes[k])) << k;
    // Every zero hand record falls into class 0.
    EXPECT_EQ(base.m_classes[0].firstHand, 0);
    EXPECT_EQ(base.m_classes[0].endHand, kHandCount);
    // With class 0 holding all the hands, each later class gets an empty range that starts and
    // ends at kHandCount.
    EXPECT_EQ(base.m_classes[1].firstHand, kHandCount);
    EXPECT_EQ(base.m_classes[kClassCount - 1].endHand, kHandCount);
}

TEST(HandBase, HandFileAloneStillGivesTheHandRanges)
{
    TempFolder folder;
    fs::copy_file(kDataFolder / "Combos.bin", folder.path() / "Combos.bin");
    COmahaBase base;
    const TableLoadResult result = base.LoadTables(folder.path());
    EXPECT_EQ(result.classFile.status, TableFileStatus::Missing);
    EXPECT_EQ(result.handFile.status, TableFileStatus::Loaded);
    EXPECT_TRUE(result.Message().empty());
    // The class count follows the class file only, although the ranges below were set from the
    // hand file.
    EXPECT_EQ(base.m_classCount, 0);
    EXPECT_TRUE(IsInitialClass(base.m_classes[5]));
    EXPECT_EQ(base.m_classes[0].endHand, 1);  // four aces
    EXPECT_EQ(base.m_classes[kClassCount - 1].endHand, kHandCount);
}

TEST(HandBase, LoadsFromTheCurrentFolder)
{
    TempFolder folder;
    fs::copy_file(kDataFolder / "Omaha.bin", folder.path() / "Omaha.bin");
    fs::copy_file(kDataFolder / "Combos.bin", folder.path() / "Combos.bin");
    // The current folder belongs to the whole process. It is put back before the result is checked
    // and before the temporary folder is removed.
    const fs::path previous = fs::current_path();
    fs::current_path(folder.path());
    COmahaBase base;
    const TableLoadResult result = base.LoadTables();
    fs::current_path(previous);
    EXPECT_TRUE(result.Loaded());
}

// ---- damaged files ----

// The shipped files with one change; the change works on whole files.
struct Damage {
    const char* name;
    const char* file;  // which file is changed
    // Receives the bytes as stored, still scrambled; changes inside a record go through
    // EditRecord.
    std::function<void(Bytes&)> change;
    TableFileStatus classStatus;
    TableFileStatus handStatus;
    // Set only when both files pass on their own; otherwise it stays Missing.
    TableFileStatus agreement;
};

// Rewrites plain record `index` of a file in place through `edit`.
void EditRecord(Bytes& file, int size, int index, const std::function<void(std::uint8_t*)>& edit)
{
    std::uint8_t* at = file.data() + static_cast<std::size_t>(index) * static_cast<std::size_t>(size);
    // Scrambling depends on the record's index and is its own inverse: the first call makes the
    // record plain, the second restores the stored form. The index must be the record's real
    // position.
    ScrambleRecord(at, static_cast<std::size_t>(size), index);
    edit(at);
    ScrambleRecord(at, static_cast<std::size_t>(size), index);
}

// Works on a copy, so the file bytes stay scrambled. The class index is stored high byte first in
// bytes 3 and 4: 0x40 and 0x30 give 64 * 256 + 48 = 16432.
int ClassOfHandRecord(const Bytes& file, int index)
{
    std::uint8_t plain[kHandRecordSize];
    std::memcpy(plain, file.data() + static_cast<std::size_t>(index) * kHandRecordSize, kHandRecordSize);
    ScrambleRecord(plain, kHandRecordSize, index);
    return plain[3] << 8 | plain[4];
}

TEST(HandBase, DamagedFilesAreRefusedAndReported)
{
    using S = TableFileStatus;
    const S ok = S::Loaded;
    const S none = S::Missing;  // agreement not checked
    // Each case damages one file and leaves the other intact, so the expected statuses show that a
    // fault is pinned on the right file.
    const Damage cases[] = {
        {"class file one record short", "Omaha.bin", [](Bytes& f) { f.resize(f.size() - kClassRecordSize); },
         S::WrongSize, ok, none},
        {"class file with a 16,433rd record", "Omaha.bin",
         [](Bytes& f) { f.insert(f.end(), f.begin(), f.begin() + kClassRecordSize); }, S::WrongSize, ok, none},
        {"class file cut inside a record", "Omaha.bin", [](Bytes& f) { f.resize(f.size() - 100); },
         S::WrongSize, ok, none},
        {"empty class file", "Omaha.bin", [](Bytes& f) { f.clear(); }, S::WrongSize, ok, none},
        {"class record with a wrong combo count", "Omaha.bin",
         [](Bytes& f) { EditRecord(f, kClassRecordSize, 100, [](std::uint8_t* r) { r[12] ^= 0x40; }); },
         S::BadRecord, ok, none},
        {"class record with a foreign card", "Omaha.bin",
         [](Bytes& f) { EditRecord(f, kClassRecordSize, 16431, [](std::uint8_t* r) { r[1] |= 0xF0; }); },
         S::BadRecord, ok, none},
        {"hand file one record short", "Combos.bin", [](Bytes& f) { f.resize(f.size() - kHandRecordSize); },
         ok, S::WrongSize, none},
        {"hand file one record long", "Combos.bin",
         [](Bytes& f) { f.insert(f.end(), f.begin(), f.begin() + kHandRecordSize); }, ok, S::WrongSize, none},
        {"hand file cut inside a record", "Combos.bin", [](Bytes& f) { f.resize(f.size() - 2); }, ok,
         S::WrongSize, none},
        {"class index 16432", "Combos.bin",
         [](Bytes& f) {
             // 16432 is one past the last class. The last record is used because the indices then
             // still ascend, so the range is the only thing wrong.
             EditRecord(f, kHandRecordSize, kHandCount - 1, [](std::uint8_t* r) { r[3] = 0x40; r[4] = 0x30; });
         },
         ok, S::BadRecord, none},
        {"class index 65535 in the middle", "Combos.bin",
         [](Bytes& f) { EditRecord(f, kHandRecordSize, 5000, [](std::uint8_t* r) { r[3] = r[4] = 0xFF; }); },
         ok, S::BadRecord, none},
        {"hands out of class order", "Combos.bin",
         [](Bytes& f) { EditRecord(f, kHandRecordSize, 10, [](std::uint8_t* r) { r[3] = 0x01; }); }, ok,
         S::BadRecord, none},
        {"a hand twice", "Combos.bin",
         [](Bytes& f) {
             std::uint8_t first[kHandRecordSize];
             std::memcpy(first, f.data(), kHandRecordSize);
             // Record 0 is made plain with its own index; its bytes could not be copied in
             // scrambled form, since record 1 is scrambled differently.
             ScrambleRecord(first, kHandRecordSize, 0);
             // Copies only the three card bytes. Record 1 keeps its class index, so the order and
             // range of the indices stay valid and just the repeated hand is wrong.
             EditRecord(f, kHandRecordSize, 1, [&](std::uint8_t* r) { std::memcpy(r, first, 3); });
         },
         ok, S::BadRecord, none},
        {"a hand moved into the next class", "Combos.bin",
         [](Bytes& f) {
             // The last hand of class 1 joins class 2: still sorted, but class 1 is short.
             int i = 0;
             // Looks one record ahead, so i stops on the last hand whose class is 0 or 1. This
             // relies on the hands being sorted by class.
             while (ClassOfHandRecord(f, i + 1) <= 1)
                 ++i;
             EditRecord(f, kHandRecordSize, i, [](std::uint8_t* r) { r[3] = 0; r[4] = 2; });
         },
         ok, ok, S::Mismatch},
    };
    const Bytes classFile = ReadFile(kDataFolder / "Omaha.bin");
    const Bytes handFile = ReadFile(kDataFolder / "Combos.bin");
    for (const Damage& d : cases) {
        SCOPED_TRACE(d.name);
        TempFolder folder;
        // Fresh copies for each case, so that damage does not add up from one case to the next.
        Bytes classBytes = classFile, handBytes = handFile;
        // The name is turned into a string because comparing two char pointers would compare
        // addresses, not text.
        d.change(std::string(d.file) == "Omaha.bin" ? classBytes : handBytes);
        WriteFile(folder.path() / "Omaha.bin", classBytes);
        WriteFile(folder.path() / "Combos.bin", handBytes);

        COmahaBase base;
        const TableLoadResult result = base.LoadTables(folder.path());
        EXPECT_EQ(result.classFile.status, d.classStatus);
        EXPECT_EQ(result.handFile.status, d.handStatus);
        EXPECT_EQ(result.agreement.status, d.agreement);
        EXPECT_FALSE(result.Loaded());
        const std::wstring message = result.Message();
        EXPECT_FALSE(message.empty());
        // A mismatch is tested first: both files are then valid on their own, and the later
        // choices would wrongly put the blame on the hand file.
        const std::wstring blamed = d.agreement == S::Mismatch ? L"do not belong together" :
                                    d.classStatus != ok    ? L"\"Omaha.bin\"" : L"\"Combos.bin\"";
        EXPECT_NE(message.find(blamed), std::wstring::npos) << std::string(message.begin(), message.end());

        // A refused table is left as if its file were absent.
        const bool classesRefused = d.classStatus != ok || d.agreement == S::Mismatch;
        const bool handsRefused = d.handStatus != ok || d.agreement == S::Mismatch;
        if (classesRefused) {
            EXPECT_EQ(base.m_classCount, 0);
            for (int k = 0; k < kClassCount; ++k)
                ASSERT_TRUE(IsInitialClass(base.m_classes[k])) << k;
        } else {
            // The intact class file stays in use when only the hand file is refused.
            EXPECT_EQ(base.m_classCount, kClassCount);
        }
        if (handsRefused) {
            for (int i = 0; i < kHandCount; ++i)
                ASSERT_EQ(base.m_hands[i], HandRecord{}) << i;
            // Cleared hand records carry class index 0, so class 0 spans the whole table again,
            // just as with an absent file.
            EXPECT_EQ(base.m_classes[0].endHand, kHandCount);
        }
    }
}

TEST(HandBase, MessagesNameTheFaultAndTheRecord)
{
    TableLoadResult result;
    result.classFile.status = TableFileStatus::WrongSize;
    // The expected size, 3,828,656 bytes, is 16,432 records of 233 bytes. The status, size, record
    // and reason are set by hand, so the wording is tested without any file.
    result.classFile.size = 12;
    result.handFile.status = TableFileStatus::BadRecord;
    result.handFile.record = 17;
    result.handFile.reason = "the class index is out of range";
    const std::wstring message = result.Message();
    EXPECT_NE(message.find(L"\"Omaha.bin\" has 12 bytes instead of 3828656"), std::wstring::npos);
    EXPECT_NE(message.find(L"\"Combos.bin\" is damaged: record 17: the class index is out of range."),
              std::wstring::npos);
}

TEST(HandBase, WritingWithoutTablesFails)
{
    TempFolder folder;
    COmahaBase base;
    const TableWriteResult result = base.WriteTables(folder.path() / "a", folder.path() / "b");
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.message.empty());
    // The failure has to come before the first file is created, or an empty file would be left
    // behind.
    EXPECT_FALSE(fs::exists(folder.path() / "a"));
}

TEST(HandBase, WritingIntoAMissingFolderFails)
{
    COmahaBase base;
    // Full tables are loaded first, so the missing folder is the only possible cause of the
    // failure.
    base.LoadTables(kDataFolder);
    TempFolder folder;
    const TableWriteResult result =
        base.WriteTables(folder.path() / "no" / "Omaha.bin", folder.path() / "no" / "Combos.bin");
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.message.empty());
}

// ---- percentile selection ----

class Percentile : public ::testing::Test {
protected:
    // Class k has one hand, hand k; Hi position k in row 0, Hi/Lo position
    // 16431 - k in row 0, outside-ranking position k / 2 in row 9.
    void SetUp() override
    {
        base.m_classes.reset(new HandClassRecord[kClassCount]);
        for (int k = 0; k < kClassCount; ++k) {
            HandClassRecord& c = base.m_classes[k];
            c.firstHand = k;
            c.endHand = k + 1;
            c.stats[kStatPos][0] = k;
            // Runs opposite to the Hi position, so a selection made with the wrong ranking flags
            // the other end of the table.
            c.stats[kStatPosHiLo][0] = kClassCount - 1 - k;
            // Integer division gives classes 0 and 1 position 0, classes 2 and 3 position 1, and
            // so on, which tests ties.
            c.stats[kStatPos][kOutsideRankingRow] = k / 2;
        }
    }
    // Counts any nonzero flag, including marker values that a test has set itself.
    int Flagged() const
    {
        return static_cast<int>(std::count_if(std::begin(base.m_classFlags.m_flags),
                                              std::end(base.m_classFlags.m_flags), [](int f) { return f != 0; }));
    }
    COmahaBase base;
};

TEST_F(Percentile, BandsOfTheRanking)
{
    struct Case {
        double low, high;
        int order;
        bool hiLo;
        int flagged;
        int firstClass, lastClass;  // of the flagged ones
    };
    // Percentages are taken of 16,432 classes. 10 % is 1643.2, so positions 0 to 1643 count, which
    // is 1644 classes. 50 % is exactly 8216, and that position belongs to the upper half. Order 1
    // reads row 0 of the chosen ranking, order 0 the outside ranking.
    const Case cases[] = {
        {0, 100, 1, false, kClassCount, 0, kClassCount - 1},
        {0, 10, 1, false, 1644, 0, 1643},               // positions 0 .. 1643.2
        {50, 100, 1, false, 8216, 8216, kClassCount - 1},
        {0, 10, 1, true, 1644, kClassCount - 1644, kClassCount - 1},
        {0, 10, 0, false, 3288, 0, 3287},               // outside ranking: two classes per position
        {5, 5, 1, false, 0, -1, -1},                    // hi is not above lo
        {10, 5, 1, false, 0, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.low << "-" << c.high << " order " << c.order);
        // Needed between cases because SelectPercentile adds to the selection. The flags are not
        // reset here, since the call clears them itself.
        base.m_selection.Clear();
        base.m_rangeSettings.useHiLo = c.hiLo;
        base.SelectPercentile(c.low, c.high, c.order);
        EXPECT_EQ(Flagged(), c.flagged);
        // The selection counts hands and the flags count classes; they agree only because every
        // class here has one hand.
        EXPECT_EQ(base.m_selection.Count(), c.flagged);
        // Empty bands have -1 as first and last class, which must not be used as an index.
        if (c.flagged > 0) {
            EXPECT_EQ(base.m_classFlags.m_flags[c.firstClass], 1);
            EXPECT_EQ(base.m_classFlags.m_flags[c.lastClass], 1);
            EXPECT_EQ(base.m_selection.TestBit(c.firstClass), 1);
            EXPECT_EQ(base.m_selection.TestBit(c.lastClass), 1);
        }
    }
}

TEST_F(Percentile, BadBoundsOrOrderChangeNothing)
{
    struct Case {
        double low, high;
        int order;
    };
    // Bounds must lie within 0 to 100 and the order within 0 to 9. The cases break one of these
    // rules on either side.
    const Case cases[] = {
        {-1, 10, 1}, {0, 100.5, 1}, {101, 101, 1}, {0, -0.1, 1}, {0, 10, 10}, {0, 10, -1},
    };
    for (const Case& c : cases) {
        // 7 is a value the selection never writes, as it sets flags to 1. Finding it again shows
        // that the call returned before clearing anything.
        base.m_classFlags.m_flags[3] = 7;
        base.m_selection.Clear();
        base.m_selection.SetBit(9);
        base.SelectPercentile(c.low, c.high, c.order);
        EXPECT_EQ(base.m_classFlags.m_flags[3], 7) << c.low << " " << c.high << " " << c.order;
        EXPECT_EQ(Flagged(), 1);
        EXPECT_EQ(base.m_selection.Count(), 1);
    }
}

TEST_F(Percentile, AnUnorderedBoundClearsTheFlagsAndSelectsNothing)
{
    // NaN passes the range check but gives no band: the flags are cleared, the selection kept.
    const double nan = std::nan("");
    // Each bound is tried in turn, because every comparison with NaN is false, whichever side it
    // stands on.
    for (const auto& [low, high] : {std::pair{nan, 10.0}, std::pair{0.0, nan}}) {
        base.m_classFlags.m_flags[3] = 7;
        base.m_selection.Clear();
        base.m_selection.SetBit(9);
        base.SelectPercentile(low, high, 1);
        EXPECT_EQ(Flagged(), 0) << low << " " << high;
        EXPECT_EQ(base.m_selection.Count(), 1) << low << " " << high;
    }
}

TEST_F(Percentile, AddsToTheSelection)
{
    // This hand belongs to none of the classes, which end at hand 16431, so only an earlier
    // selection can account for its bit.
    base.m_selection.SetBit(kHandCount - 1);
    base.SelectPercentile(0, 1, 1);
    EXPECT_EQ(base.m_selection.TestBit(kHandCount - 1), 1);
    EXPECT_EQ(base.m_selection.Count(), 165 + 1);  // positions 0 .. 164.32
}

TEST_F(Percentile, AnUnloadedBaseClearsTheFlagsAndKeepsTheSelection)
{
    // A base whose class table never loaded (or failed to allocate).
    base.m_classes.reset();
    // Both settings are tried, since each reads its positions from the class table, which is now
    // null.
    for (const bool hiLo : {false, true}) {
        base.m_rangeSettings.useHiLo = hiLo;
        base.m_classFlags.m_flags[3] = 1;
        base.m_selection.Clear();
        base.m_selection.SetBit(9);
        // The widest valid band, so the arguments cannot be the reason why nothing is selected.
        base.SelectPercentile(0, 100, 1);
        EXPECT_EQ(Flagged(), 0) << hiLo;
        EXPECT_EQ(base.m_selection.Count(), 1) << hiLo;
        EXPECT_EQ(base.m_selection.TestBit(9), 1) << hiLo;
    }
}

}  // namespace
