// Questions about the selection and the tables: class look-ups, names,
// the summary line and the listings with their progress.
#include "core/cardtext.h"
#include "core/handbase.h"
#include "range_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Removes the formatting codes so the tests can compare the visible text. Each code is an escape
// character and a letter, with one digit more after a C. ESC C6 disappears whole, while in ESC E
// 10 ESC F the 10 stays, because it is text between two codes.
std::wstring StripCodes(const std::wstring& text) {
    std::wstring out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L'\x1b') {
            out += text[i];
            continue;
        }
        ++i;  // the code letter
        // The loop's own ++i then steps past the last character of the code. The bound is needed
        // for a text that ends right after the escape, where i already equals the size.
        if (i < text.size() && text[i] == L'C') ++i;  // and the colour digit
    }
    return out;
}

// Counts separators and adds one, so an empty list needs its own answer of 0. An entry that
// contained ", " itself would count as two.
size_t CountEntries(const std::wstring& list) {
    if (list.empty()) return 0;
    size_t n = 1;
    for (size_t at = list.find(L", "); at != std::wstring::npos; at = list.find(L", ", at + 2)) ++n;
    return n;
}

// Counts the calls a listing makes and keeps their last arguments. With stopAfter = 7 the seventh
// Update returns false, which asks the listing to stop. The default of -1 cannot match, because
// updates is at least 1 when it is compared.
struct RecordingProgress : ListingProgress {
    int begun = 0, ended = 0, updates = 0, stopAfter = -1, limit = -1, lastPosition = -1;
    std::wstring lastText;
    void Begin(int l) override {
        ++begun;
        limit = l;
    }
    bool Update(int position, const std::wstring& text) override {
        ++updates;
        lastPosition = position;
        lastText = text;
        return updates != stopAfter;
    }
    void End() override { ++ended; }
};

class RangeQuery : public ::testing::Test {
protected:
    // The base is reached by reference through the fixture, so the settings go back to their
    // defaults before each test instead of depending on what ran earlier.
    void SetUp() override { base().m_rangeSettings = RangeSettings(); }
    COmahaBase& base() { return range_fixture::Base(); }
};

TEST_F(RangeQuery, ClassOfAHandText) {
    const HandClassRecord* record = base().FindClassRecord(L"AsKhQdJc");
    ASSERT_NE(record, nullptr);
    // Suits renamed consistently give the same class.
    EXPECT_EQ(base().FindClassRecord(L"AhKsQdJc"), record);
    // The order of the cards does not matter either, but in the next text ace and king share a
    // suit, which makes it another class.
    EXPECT_EQ(base().FindClassRecord(L"JcQdKhAs"), record);
    EXPECT_NE(base().FindClassRecord(L"AsKsQdJc"), record);
    // Pattern 4 stands for XYZR in ranks and abcd in suits, as the name test below spells out:
    // four different ranks in four different suits.
    EXPECT_EQ(record->rankPattern, 4);
    EXPECT_EQ(record->suitPattern, 4);

    EXPECT_EQ(base().FindClassRecord(L"AsAsKdQd"), nullptr);  // a card twice
    EXPECT_EQ(base().FindClassRecord(L"AsKsXxJs"), nullptr);
    EXPECT_EQ(base().FindClassRecord(L"asKsQsJs"), nullptr);
    EXPECT_EQ(base().FindClassRecord(L"AsKsQs"), nullptr);
    EXPECT_EQ(COmahaBase().FindClassRecord(L"AsKhQdJc"), nullptr);

    // A pair holds the rank first, counted from the ace as 0, then the suit, so {0, 2} is the ace
    // of spades. Ranks end at 12, which makes 13 the first invalid one.
    const CardPair twice[4] = {{0, 2}, {0, 2}, {1, 0}, {2, 0}};
    EXPECT_EQ(base().FindClassIndexOfCards(twice), -1);
    const CardPair bad[4] = {{0, 2}, {13, 2}, {1, 0}, {2, 0}};
    EXPECT_EQ(base().FindClassIndexOfCards(bad), -1);

    // By text, only the representative's own cards are found.
    const int index = static_cast<int>(record - base().m_classes.get());
    const std::wstring representative = FormatHandClassText(record->cards, 1, 0);
    EXPECT_EQ(base().FindClassIndexByText(representative), index);
    EXPECT_EQ(base().FindClassIndexByText(L"AsKhQdJc"), representative == L"AsKhQdJc" ? index : -1);
    EXPECT_EQ(base().FindClassIndexByText(L"AdAdKdQd"), -1);
}

TEST_F(RangeQuery, PatternNamesAndSingleHands) {
    // Codes 0 to 4 are the real patterns and 5 is the wildcard. The values 6 and -1 lie outside on
    // either side and must give an empty name.
    const wchar_t* ranks[] = {L"XXXX", L"XXXY", L"XXYY", L"XXYZ", L"XYZR", L"****", L"", L""};
    const wchar_t* suits[] = {L"aaaa", L"aaab", L"aabb", L"aabc", L"abcd", L"****", L"", L""};
    const int codes[] = {0, 1, 2, 3, 4, 5, 6, -1};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(COmahaBase::GetRankPatternName(codes[i]), ranks[i]);
        EXPECT_EQ(COmahaBase::GetSuitPatternName(codes[i]), suits[i]);
    }

    // The test overwrites a record of the fixture's table, so the cards are saved here and put
    // back below. The checks in between are EXPECT, not ASSERT, so a failed one still reaches the
    // restore.
    HandClassRecord& record = base().m_classes[0];
    const CardPair saved[4] = {record.cards[0], record.cards[1], record.cards[2], record.cards[3]};
    const CardPair cards[4] = {{0, 0}, {1, 1}, {2, 3}, {3, 2}};  // Ad Kh Qc Js
    for (int k = 0; k < 4; ++k) record.cards[k] = cards[k];
    EXPECT_EQ(base().GetSingleHand(0, 1), L"AdKhQcJs");
    // The suit letters follow the suit number, not the order of appearance: clubs are 3 and give d
    // although the queen is the third card, and spades are 2 and give c.
    EXPECT_EQ(base().GetSingleHand(0, 0), L"AaKbQdJc");
    for (int k = 0; k < 4; ++k) record.cards[k] = saved[k];

    EXPECT_EQ(base().GetSingleHand(kClassCount, 0), L"COmahaBase::GetSingleHand (16432): invalid Index\n");
    EXPECT_EQ(base().GetSingleHand(-1, 0), L"COmahaBase::GetSingleHand (-1): invalid Index\n");
    EXPECT_EQ(COmahaBase().GetSingleHand(0, 0), L"COmahaBase::GetSingleHand (0): invalid Index\n");
}

TEST_F(RangeQuery, SummaryLine) {
    const std::wstring both = base().FormatSelectionSummary(10, 100, L"Distinct hands", L"Combos");
    EXPECT_EQ(StripCodes(both), L"10 / 16432 Distinct hands = 0.06%,   100 / 270725 Combos = 0.04%");
    // The literal is split because a hex escape takes in every hex digit that follows. Written in
    // one piece, the C and the 6 would become part of the character number.
    EXPECT_EQ(both.substr(0, 3), L"\x1b" L"C6");
    EXPECT_NE(both.find(L"\x1b" L"E10\x1b" L"F"), std::wstring::npos);
    EXPECT_NE(both.find(L"\x1b" L"C0,   "), std::wstring::npos);
    // A count of -1 leaves its part out, while 0 is a real count and is printed, as the last check
    // shows.
    EXPECT_EQ(base().FormatSelectionSummary(-1, -1, L"Distinct hands", L"Combos"), L"");
    EXPECT_EQ(StripCodes(base().FormatSelectionSummary(16432, -1, L"Distinct hands", L"Combos")), L"16432 / 16432 Distinct hands = 100.00%");
    // The hand part always opens with its comma, also without a class part before it.
    EXPECT_EQ(StripCodes(base().FormatSelectionSummary(-1, 270725, L"Distinct hands", L"Combos")), L",   270725 / 270725 Combos = 100.00%");
    EXPECT_EQ(StripCodes(base().FormatSelectionSummary(0, 0, L"Klassen", L"Kombinationen")),
              L"0 / 16432 Klassen = 0.00%,   0 / 270725 Kombinationen = 0.00%");
}

TEST_F(RangeQuery, CountsFollowTheSelection) {
    base().SelectRange(L"AAKK");
    // Two of four aces and two of four kings give 6 * 6 = 36 hands.
    EXPECT_EQ(base().CountSelectedHands(), 36);
    // Suit classes of AAKK: the 36 hands fall into classes by how their suits overlap.
    int classes = 0;
    for (int k = 0; k < kClassCount; ++k) classes += base().m_classFlags.m_flags[k] != 0;
    EXPECT_EQ(base().CountSelectedClasses(), classes);
    EXPECT_GT(classes, 1);
    EXPECT_LT(classes, 36);
}

TEST_F(RangeQuery, HandListingHonoursLimitProgressAndStop) {
    base().SelectRange(L"AA**");  // 6,961 hands

    RecordingProgress quiet;
    std::wstring list;
    // A limit of 100 is too short a listing to report progress, so not even Begin is called. The
    // limit of 1000 below does report.
    base().ListSelectedHands(list, 100, 0, L"", &quiet);
    EXPECT_EQ(CountEntries(list), 100u);
    EXPECT_EQ(quiet.begun, 0);
    EXPECT_EQ(quiet.updates, 0);

    RecordingProgress shown;
    base().ListSelectedHands(list, 1000, 0, L"", &shown);
    EXPECT_EQ(CountEntries(list), 1000u);
    EXPECT_EQ(shown.begun, 1);
    EXPECT_EQ(shown.limit, 1000);
    EXPECT_EQ(shown.updates, 1000);
    // Positions of the hand listing count from 1, so 1000 updates end at 1000. The class listing
    // further down counts from 0 and ends at 299 after 300 updates.
    EXPECT_EQ(shown.lastPosition, 1000);
    EXPECT_EQ(shown.lastText, L"100 % complete");
    EXPECT_EQ(shown.ended, 1);

    RecordingProgress stopped;
    stopped.stopAfter = 7;
    // Limit 0 means no limit, and Begin then gets the size of the whole table, not the 6,961
    // selected hands. The entry whose Update asked for the stop is still in the list, and End is
    // still called.
    base().ListSelectedHands(list, 0, 1, L"C:\\x.exe", &stopped);
    EXPECT_EQ(CountEntries(list), 7u);
    EXPECT_EQ(stopped.limit, kHandCount);
    EXPECT_EQ(stopped.ended, 1);
    EXPECT_NE(list.find(L"res://C:\\x.exe/"), std::wstring::npos);

    // The first entry is the first selected hand of the table.
    int first = 0;
    while (!base().m_selection.TestBit(first)) ++first;
    base().ListSelectedHands(list, 1, 0, L"", nullptr);
    EXPECT_EQ(list, FormatHandRecordText(base().m_hands[first], 0, L""));
    // With pictures: each hand's picture text as it stands, separated by ", ".
    base().ListSelectedHands(list, 2, 1, L"C:\\x.exe", nullptr);
    const std::wstring pictures = FormatHandRecordText(base().m_hands[first], 1, L"C:\\x.exe") + L", ";
    EXPECT_EQ(list.substr(0, pictures.size()), pictures);

    base().ListSelectedHands(list, 0, 0, L"", nullptr);
    EXPECT_EQ(CountEntries(list), 6961u);
}

TEST_F(RangeQuery, ClassListingSortsByTheRankingRow) {
    base().SelectRange(L"AAKK");
    std::vector<std::pair<int, int>> expected;  // position, class
    // Pairs sort by position first and by class number on equal positions, which fixes the order
    // the listing has to reproduce.
    for (int k = 0; k < kClassCount; ++k) {
        if (base().m_classFlags.m_flags[k]) expected.emplace_back(base().m_classes[k].stats[kStatPos][2], k);
    }
    std::sort(expected.begin(), expected.end());
    std::wstring want;
    for (const auto& [position, k] : expected) {
        if (!want.empty()) want += L", ";
        want += FormatHandClassText(base().m_classes[k].cards, 0, 1);
    }
    std::wstring list;
    base().ListSelectedClasses(list, 1, 0, 2, 0, nullptr);
    EXPECT_EQ(list, want);

    // Hi/Lo positions sort differently; row -1 keeps class order; the limit cuts.
    std::wstring hiLo;
    base().ListSelectedClasses(hiLo, 1, 0, 2, 1, nullptr);
    EXPECT_EQ(CountEntries(hiLo), expected.size());
    std::wstring unsorted;
    base().ListSelectedClasses(unsorted, 0, 2, -1, 0, nullptr);
    int firstClass = 0;
    while (!base().m_classFlags.m_flags[firstClass]) ++firstClass;
    EXPECT_EQ(unsorted.substr(0, unsorted.find(L", ")), FormatHandClassText(base().m_classes[firstClass].cards, 0, 0));
    EXPECT_EQ(CountEntries(unsorted), 2u);
    // A row past the table's rows is not read: the classes keep their order.
    std::wstring classOrder;
    base().ListSelectedClasses(classOrder, 1, 0, -1, 0, nullptr);
    // The loop variable hides the string hiLo declared above. Both position tables are tried with
    // row 99, and each must give the same text as row -1.
    for (int hiLo = 0; hiLo < 2; ++hiLo) {
        base().ListSelectedClasses(list, 1, 0, 99, hiLo, nullptr);
        EXPECT_EQ(list, classOrder) << "hiLo " << hiLo;
    }
    EXPECT_EQ(CountEntries(classOrder), expected.size());
}

TEST_F(RangeQuery, ClassListingProgressFromFiveHundred) {
    base().SelectRange(L"****");
    RecordingProgress progress;
    progress.stopAfter = 300;
    std::wstring list;
    base().ListSelectedClasses(list, 0, 0, 0, 0, &progress);
    EXPECT_EQ(progress.limit, kClassCount);
    EXPECT_EQ(progress.updates, 300);
    EXPECT_EQ(progress.lastPosition, 299);
    // Position 299 of 16,432 is about 1.8 percent, so the percentage is cut off, not rounded.
    EXPECT_EQ(progress.lastText, L"1 % complete");
    EXPECT_EQ(CountEntries(list), 300u);

    RecordingProgress none;
    base().ListSelectedClasses(list, 0, 499, 0, 0, &none);
    EXPECT_EQ(none.begun, 0);
    EXPECT_EQ(CountEntries(list), 499u);
}

}  // namespace
