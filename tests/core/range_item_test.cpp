/*
 * Checks how the text of a single range item becomes the fields of a COmahaHand and how
 * FormatDescription turns those fields back into display text. The constructor parses at once,
 * with the random word it is given: a "%" makes a percentile item, other text is completed to four
 * cards and read into rank sets, suits and bracket groups, and the filters follow. The tests look
 * at the finished object and also call the static token readers and ParseNumberRange directly. An
 * item that fails has m_valid 0 and an empty description. The last test covers the separate checks
 * for plain card and hand texts.
 */
#include "core/range_item.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>

namespace {

// The rank letters a position allows, ace first, as one text.
std::wstring Ranks(const COmahaHand& hand, int position) {
    // Index 0 is the ace and 12 the deuce. The letters must stay in the order of m_rankSets, or
    // each expected text would name the wrong ranks.
    static const wchar_t kLetters[] = L"AKQJT98765432";
    std::wstring out;
    for (int r = 0; r < kRankCount; ++r) {
        if (hand.m_rankSets[position][r]) out += kLetters[r];
    }
    return out;
}

const std::wstring kAll = L"AKQJT98765432";

// The literals are split because a hex escape takes in every hex digit that follows: "\x1bE" and
// "\x1bF" would each be read as one larger number.
std::wstring Bold(const std::wstring& card) { return L"\x1b" L"E" + card + L"\x1b" L"F"; }

// Brackets hold separate cards, not alternatives for one card, so "[AK][QJ]**" has six cards and
// fails. They may not nest, stay open or be empty. Rank letters are capitals and suits small
// letters, and ten is "T", so "aa" and "10**" fail.
TEST(RangeItemParse, ValidityOfHandPatterns) {
    struct Case {
        const wchar_t* text;
        int valid;
    };
    const Case cases[] = {
        {L"AA", 1}, {L"AA**", 1}, {L"AAKK", 1}, {L"****", 1}, {L"random", 1},
        {L"/np", 1}, {L":5", 1}, {L"[AK]QJ", 1}, {L"[AK][QJ]", 1}, {L"[AKQJ]", 1},
        {L"K-9s", 1}, {L"Q+h*", 1}, {L"BMZL", 1}, {L"NWFR", 1}, {L"Y*?*", 1},
        {L"K-", 1}, {L"AK-", 1}, {L"s", 1}, {L"   ", 1}, {L" AA** ", 1},
        {L"AAKKQ", 0}, {L"AKQ J", 0}, {L"A K", 0}, {L"[A[K]]", 0}, {L"]AKQJ", 0},
        {L"[AK", 0}, {L"[]AKQJ", 0}, {L"[AK][QJ]**", 0}, {L"K-x", 0}, {L"aa", 0},
        {L"10**", 0}, {L"AA**(", 0}, {L"AhKhQhJhTh", 0}, {L"AD**", 0}, {L"B+**", 0},
        {L"AsKs]", 0}, {L"[AK]]", 0},
    };
    for (const Case& c : cases) {
        COmahaHand hand(c.text, kDefaultRandomWord);
        EXPECT_EQ(hand.m_valid, c.valid) << std::wstring(c.text).c_str();
        if (c.valid) {
            EXPECT_EQ(hand.m_cardCount, 4) << std::wstring(c.text).c_str();
        }
    }
}

// Completion counts cards, not characters: "Q+9-7" is two cards and gets two stars. A range left
// open at the end is dropped with its letter, so "AK-" becomes "A***". Text that cannot be a hand,
// such as "AKQJT" or "A K", comes back unchanged for the parser to refuse.
TEST(RangeItemParse, CompletionToFourCards) {
    struct Case {
        const wchar_t* text;
        const wchar_t* completed;
    };
    const Case cases[] = {
        {L"AA", L"AA**"},     {L"AsKs", L"AsKs**"}, {L"s", L"*s***"},   {L"", L"****"},
        {L"[AK]", L"[AK]**"}, {L"K-", L"****"},     {L"AK-", L"A***"},  {L"AKQJT", L"AKQJT"},
        {L"A K", L"A K"},     {L"Q+9-7", L"Q+9-7**"}, {L"[A]K", L"[A]K**"},
    };
    for (const Case& c : cases) {
        std::wstring text = c.text;
        COmahaHand::PadHandText(text);
        EXPECT_EQ(text, c.completed) << std::wstring(c.text).c_str();
    }
    EXPECT_EQ(COmahaHand(L"AA", kDefaultRandomWord).m_text, L"AA**");
    EXPECT_EQ(COmahaHand(L"/np", kDefaultRandomWord).m_text, L"****");
}

TEST(RangeItemParse, RankTokensAndSets) {
    struct Case {
        const wchar_t* token;
        const wchar_t* ranks;
    };
    const Case cases[] = {
        {L"A", L"A"},         {L"Q+", L"AKQ"},      {L"A+", L"A"},         {L"2+", L"AKQJT98765432"},
        {L"K-9", L"KQJT9"},   {L"9-K", L"KQJT9"},   {L"B", L"AKQJ"},       {L"R", L"AKQJT"},
        {L"N", L"KQJT9"},     {L"F", L"KQJ"},       {L"M", L"T987"},       {L"Z", L"65432"},
        {L"Y", L"5432"},      {L"L", L"A8765432"},  {L"W", L"A5432"},      {L"*", L"AKQJT98765432"},
        {L"?", L"AKQJT98765432"}, {L"x", L""},      {L"", L""},
    };
    for (const Case& c : cases) {
        // The array is deliberately compared from its raw state: RankTokenToSet has to write all
        // thirteen entries, also for "x" and "", which allow no rank.
        int flags[kRankCount];
        COmahaHand::RankTokenToSet(c.token, flags);
        std::wstring got;
        for (int r = 0; r < kRankCount; ++r) {
            if (flags[r]) got += L"AKQJT98765432"[r];
        }
        EXPECT_EQ(got, c.ranks) << std::wstring(c.token).c_str();
    }

    // A failed range form still moves past the letter and the "-".
    size_t pos = 0;
    std::wstring token;
    EXPECT_EQ(COmahaHand::ReadRankToken(L"K-x", pos, token), 0);
    EXPECT_EQ(pos, 2u);
    pos = 0;
    EXPECT_EQ(COmahaHand::ReadRankToken(L"k", pos, token), 0);
    EXPECT_EQ(pos, 0u);
    // The failed read of "S" must leave pos at 1, since the next call reads the "s" of "As" from
    // the same place.
    pos = 1;
    EXPECT_EQ(COmahaHand::ReadSuitToken(L"AS", pos, token), 0);
    EXPECT_EQ(COmahaHand::ReadSuitToken(L"As", pos, token), 1);
    EXPECT_EQ(token, L"s");
}

TEST(RangeItemParse, PositionsSuitsAndGroups) {
    COmahaHand hand(L"[AK]Q+dK-9", kDefaultRandomWord);
    ASSERT_EQ(hand.m_valid, 1);
    EXPECT_EQ(Ranks(hand, 0), L"A");
    EXPECT_EQ(Ranks(hand, 1), L"K");
    EXPECT_EQ(Ranks(hand, 2), L"AKQ");
    EXPECT_EQ(Ranks(hand, 3), L"KQJT9");
    EXPECT_EQ(hand.m_suitTexts[2], L"d");
    EXPECT_EQ(hand.m_suitTexts[3], L"");
    EXPECT_EQ(hand.m_rankTexts[3], L"K-9");
    // Bracket pairs are numbered from 1 in the order they appear, and 0 marks a card outside
    // brackets. Two pairs therefore give 1, 1, 2, 2 further down.
    const int groups[] = {1, 1, 0, 0};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(hand.m_groups[i], groups[i]) << i;

    COmahaHand two(L"[Ah*][Kd*]", kDefaultRandomWord);
    ASSERT_EQ(two.m_valid, 1);
    const int twoGroups[] = {1, 1, 2, 2};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(two.m_groups[i], twoGroups[i]) << i;

    for (const wchar_t* all : {L"****", L"random", L"random/ds"}) {
        COmahaHand any(all, kDefaultRandomWord);
        ASSERT_EQ(any.m_valid, 1) << all;
        EXPECT_EQ(any.m_isPercentile, 0);
        for (int i = 0; i < 4; ++i) EXPECT_EQ(Ranks(any, i), kAll) << all;
    }
    EXPECT_EQ(COmahaHand(L"random/ds", kDefaultRandomWord).GetFilter(0), L"ds");

    // A translated random word replaces "random".
    EXPECT_EQ(COmahaHand(L"zufall/np", L"zufall").m_valid, 1);
    EXPECT_EQ(COmahaHand(L"random", L"zufall").m_valid, 0);
}

TEST(RangeItemParse, Filters) {
    struct Case {
        const wchar_t* text;
        int valid;
        int filterCount;
    };
    const Case cases[] = {
        {L"AA**/np", 1, 1},   {L"AA**/np/ds", 1, 2}, {L"AA**//np", 1, 2},   {L"AA**/np/", 1, 1},
        {L"AA**/", 1, 0},     {L"AA**$ds", 1, 1},    {L"AA**/r", 0, 0},     {L"AA**/r1234", 0, 0},
        {L"AA**/r5", 1, 1},   {L"AA**/r000", 1, 1},  {L"AA**/rb", 1, 1},    {L"AA**/h+", 0, 0},
        {L"AA**/hx", 0, 0},   {L"AA**/sf", 0, 0},    {L"AA**/s", 0, 0},     {L"AA**/h-5", 0, 0},
        {L"AA**/h5.5", 0, 0}, {L"AA**/xx", 0, 0},    {L"AA**/NP", 0, 0},    {L"AAKKQ/np", 0, 0},
        {L"10%/np", 1, 1},    {L"10%/zz", 0, 0},     {L"AA**/np/zz/ds", 0, 1},
    };
    for (const Case& c : cases) {
        COmahaHand hand(c.text, kDefaultRandomWord);
        EXPECT_EQ(hand.m_valid, c.valid) << std::wstring(c.text).c_str();
        EXPECT_EQ(hand.m_filterCount, c.filterCount) << std::wstring(c.text).c_str();
    }

    COmahaHand ranges(L"AA**/h10+/s5-/sf2-4/sa/sna", kDefaultRandomWord);
    ASSERT_EQ(ranges.m_valid, 1);
    EXPECT_EQ(ranges.m_pointsRange[0], 10);
    EXPECT_EQ(ranges.m_pointsRange[1], 27);
    // "5-" leaves the upper bound at 0, so low can be greater than high, and code that reads these
    // ranges must expect that. The later "sa" and "sna" do not overwrite the pair.
    EXPECT_EQ(ranges.m_straightShapeRange[0], 5);
    EXPECT_EQ(ranges.m_straightShapeRange[1], 0);
    EXPECT_EQ(ranges.m_straightFlushShapeRange[0], 2);
    EXPECT_EQ(ranges.m_straightFlushShapeRange[1], 4);

    // A repeated filter of the same kind replaces the earlier range and does not narrow it. A low
    // bound of -1 means that no such filter was given, as 0 can be typed as a number.
    COmahaHand later(L"****/h3/h7-9", kDefaultRandomWord);
    EXPECT_EQ(later.m_pointsRange[0], 7);
    EXPECT_EQ(later.m_pointsRange[1], 9);
    EXPECT_EQ(COmahaHand(L"****", kDefaultRandomWord).m_pointsRange[0], -1);
}

TEST(RangeItemParse, FilterLimitIsEnforced) {
    std::wstring text = L"AA**";
    for (int i = 0; i < kMaxItemFilters; ++i) text += L"/np";
    COmahaHand full(text, kDefaultRandomWord);
    EXPECT_EQ(full.m_valid, 1);
    EXPECT_EQ(full.m_filterCount, kMaxItemFilters);
    EXPECT_EQ(full.GetFilter(kMaxItemFilters - 1), L"np");

    COmahaHand over(text + L"/np", kDefaultRandomWord);
    EXPECT_EQ(over.m_valid, 0);
    // The filter over the limit makes the item invalid but is not stored, so the count stays
    // within the limit. GetFilter answers an index outside the list with empty text.
    EXPECT_EQ(over.m_filterCount, kMaxItemFilters);
    EXPECT_EQ(over.FormatDescription(), L"");
    EXPECT_EQ(over.GetFilter(kMaxItemFilters), L"");
    EXPECT_EQ(over.GetFilter(-1), L"");
}

// "12+" is closed with 27, the fixed upper end. Bounds keep the order typed, so "8-3" stays 8 and
// 3, unlike rank ranges, where "9-K" equals "K-9". Numbers too large for an int end at 2147483647.
// The outputs are compared only on success, so callers should not use them after a 0.
TEST(RangeItemParse, NumberRanges) {
    struct Case {
        const wchar_t* text;
        int ok, low, high;
    };
    const Case cases[] = {
        {L"5", 1, 5, 5},       {L"12+", 1, 12, 27},  {L"3-8", 1, 3, 8},  {L"5-", 1, 5, 0},
        {L"8-3", 1, 8, 3},     {L"007", 1, 7, 7},    {L"", 0, 0, 0},     {L"+", 0, 0, 0},
        {L"-5", 0, 0, 0},      {L"5.5", 0, 0, 0},    {L"5-6-7", 0, 0, 0}, {L"5++", 0, 0, 0},
        {L"x", 0, 0, 0},       {L" 5", 0, 0, 0},     {L"5-x", 0, 0, 0},
        {L"99999999999999999999", 1, 2147483647, 2147483647},
    };
    for (const Case& c : cases) {
        int low = -9, high = -9;
        EXPECT_EQ(ParseNumberRange(c.text, &low, &high), c.ok) << std::wstring(c.text).c_str();
        if (c.ok) {
            EXPECT_EQ(low, c.low) << std::wstring(c.text).c_str();
            EXPECT_EQ(high, c.high) << std::wstring(c.text).c_str();
        }
    }
}

// A percentile item is valid even if its number cannot be read; "abc%" then means 0 to 0. A
// leading "-" is a sign, so "-10%" gives the upper bound -10, while in "10-%" it separates and the
// missing upper bound is 0. Bounds are not cut at 100. In these rows an upper bound of 0 or less
// shows nothing, and an order appears only if positive. 7.25 is exact in binary, and the tie at
// one decimal goes to the even digit, 7.2.
TEST(RangeItemParse, PercentileItems) {
    struct Case {
        const wchar_t* text;
        double low, high;
        int order;
        const wchar_t* shown;
    };
    const Case cases[] = {
        {L"10%", 0, 10, 0, L"10.0%"},
        {L"5-10%", 5, 10, 0, L"5.0-10.0%"},
        {L"-10%", 0, -10, 0, L""},
        {L"%", 0, 0, 0, L""},
        {L"10%:3/np", 0, 10, 3, L"10.0%:3/np"},
        {L"2.5-7.25%:9", 2.5, 7.25, 9, L"2.5-7.2%:9"},
        {L"10%:0", 0, 10, 0, L"10.0%"},
        {L"10%: -2", 0, 10, -2, L"10.0%"},
        {L"10%:x", 0, 10, 0, L"10.0%"},
        {L"10%:99999999999", 0, 10, 2147483647, L"10.0%:2147483647"},
        {L"abc%", 0, 0, 0, L""},
        {L"10-%", 10, 0, 0, L""},
        {L"1e2%", 0, 100, 0, L"100.0%"},
        {L"1e999%", 0, HUGE_VAL, 0, nullptr},
        {L"nan%", 0, 0, 0, L""},
        {L"0x10%", 0, 0, 0, L""},
        {L"150%:10", 0, 150, 10, L"150.0%:10"},
    };
    for (const Case& c : cases) {
        COmahaHand hand(c.text, kDefaultRandomWord);
        const std::wstring wide = c.text;
        const std::string label(wide.begin(), wide.end());
        EXPECT_EQ(hand.m_valid, 1) << label;
        EXPECT_EQ(hand.m_isPercentile, 1) << label;
        EXPECT_DOUBLE_EQ(hand.m_percentLow, c.low) << label;
        EXPECT_DOUBLE_EQ(hand.m_percentHigh, c.high) << label;
        EXPECT_EQ(hand.m_order, c.order) << label;
        // The infinite bound from "1e999%" has no expected text, so its description is not
        // compared.
        if (c.shown) {
            EXPECT_EQ(hand.FormatDescription(), c.shown) << label;
        }
    }
    EXPECT_EQ(COmahaHand(L"10%", kDefaultRandomWord).m_text, L"10");
    // The order belongs before the filters.
    EXPECT_EQ(COmahaHand(L"10%/np:3", kDefaultRandomWord).m_valid, 0);
}

TEST(RangeItemDescription, HandPatterns) {
    // The description is built from the parsed cards, so the two stars added by completion are
    // shown too.
    EXPECT_EQ(COmahaHand(L"AA", kDefaultRandomWord).FormatDescription(), Bold(L"A") + Bold(L"A") + Bold(L"*") + Bold(L"*"));
    EXPECT_EQ(COmahaHand(L"[AsK]Q+J/ds/r0", kDefaultRandomWord).FormatDescription(),
              L"[" + Bold(L"As") + Bold(L"K") + L"]" + Bold(L"Q+") + Bold(L"J") + L"/ds/r0");
    // Neighbouring brackets are told apart by their group numbers alone; with one number for both,
    // "][" would be lost and four cards would share a bracket.
    EXPECT_EQ(COmahaHand(L"[AK][QJ]", kDefaultRandomWord).FormatDescription(),
              L"[" + Bold(L"A") + Bold(L"K") + L"][" + Bold(L"Q") + Bold(L"J") + L"]");
    EXPECT_EQ(COmahaHand(L"A[K]Q[J]", kDefaultRandomWord).FormatDescription(),
              Bold(L"A") + L"[" + Bold(L"K") + L"]" + Bold(L"Q") + L"[" + Bold(L"J") + L"]");
    // The random word with filters keeps "*" as rank and as suit of every position.
    EXPECT_EQ(COmahaHand(L"random/np", kDefaultRandomWord).FormatDescription(),
              Bold(L"**") + Bold(L"**") + Bold(L"**") + Bold(L"**") + L"/np");
    EXPECT_EQ(COmahaHand(L"AA**//np", kDefaultRandomWord).FormatDescription(),
              Bold(L"A") + Bold(L"A") + Bold(L"*") + Bold(L"*") + L"//np");
    // The empty text is valid and still shows four bold cards without content, whereas the invalid
    // item below shows nothing at all.
    EXPECT_EQ(COmahaHand(L"", kDefaultRandomWord).FormatDescription(), Bold(L"") + Bold(L"") + Bold(L"") + Bold(L""));
    EXPECT_EQ(COmahaHand(L"AAKKQ", kDefaultRandomWord).FormatDescription(), L"");
}

TEST(RangeItemParse, EmptyTextSelectsNothingButIsValid) {
    COmahaHand empty(L"", kDefaultRandomWord);
    EXPECT_EQ(empty.m_valid, 1);
    EXPECT_EQ(empty.m_cardCount, 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Ranks(empty, i), L"");

    // Parsing again starts from scratch.
    COmahaHand reused(L"AA**/np/ds/h3", kDefaultRandomWord);
    // Parse must clear whatever the last text set: without that, the "np", "ds" and "h3" of the
    // first item would go on filtering KK.
    reused.Parse(L"KK");
    EXPECT_EQ(reused.m_filterCount, 0);
    EXPECT_EQ(reused.GetFilter(0), L"");
    EXPECT_EQ(reused.m_pointsRange[0], -1);
    EXPECT_EQ(Ranks(reused, 0), L"K");
}

// An empty text passes as a card but not as a hand, so a caller that needs a card must test for
// empty itself. A hand is exactly four cards of two characters. Repeated cards are not noticed, as
// "AsAsAsAs" shows, so passing this check does not mean four different cards.
TEST(CardTexts, Validity) {
    struct Case {
        const wchar_t* text;
        int card, hand;
    };
    const Case cases[] = {
        {L"", 1, 0},          {L"Ah", 1, 0},        {L"Tc", 1, 0},          {L"ah", 0, 0},
        {L"AH", 0, 0},        {L"1h", 0, 0},        {L"Ahh", 0, 0},         {L"A", 0, 0},
        {L"AsKsQsJs", 0, 1},  {L"AsAsAsAs", 0, 1},  {L"AsKsXxJs", 0, 0},    {L"AsKsQsJ", 0, 0},
        {L"AsKsQsJsT", 0, 0}, {L"2c3d4h5s", 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsValidCardText(c.text), c.card) << std::wstring(c.text).c_str();
        EXPECT_EQ(IsValidHandText(c.text), c.hand) << std::wstring(c.text).c_str();
    }
}

}  // namespace
