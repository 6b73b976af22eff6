// Arbitrary text through the item parser, the converter, the evaluator and the
// selection. Run under the sanitizers (OV_SANITIZE) it finds reads and writes
// out of bounds; everywhere it checks that the syntax check and the evaluation
// agree. OV_FUZZ_SEED and OV_FUZZ_ROUNDS make longer runs.
#include "core/cardtext.h"
#include "core/range_expr.h"
#include "range_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

// An unset or empty variable gives the fallback, but text that does not begin with a number gives
// 0, because strtoul finds no digits.
unsigned long EnvNumber(const char* name, unsigned long fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::strtoul(value, nullptr, 10) : fallback;
}

// The standard fixes the numbers mt19937 yields for a seed, and Make takes plain remainders
// instead of library distributions, whose results may differ between implementations. A seed
// therefore stands for one fixed series of texts. One draw more or less in Make changes the texts
// that follow.
class TextMaker {
public:
    explicit TextMaker(unsigned long seed) : m_random(static_cast<std::mt19937::result_type>(seed)) {}

    // Mostly pieces of the grammar, now and then any character at all.
    std::wstring Make(int maxPieces) {
        static const wchar_t* const kPieces[] = {
            L"AA", L"**", L"*", L"[", L"]", L"AK", L"Q+", L"K-9", L"K-", L"s", L"d", L"h", L"c",
            L"/", L"np", L"ds", L"rb", L"r0", L"r01", L"h10+", L"s5-", L"sf2", L"sa", L"%", L":",
            L"3", L"-", L"10", L"0", L".", L",", L"|", L"&", L"!", L"(", L")", L" ", L"\t",
            L"random", L"$", L"?", L"B", L"Z", L"W", L"AsKs", L"[AK]", L"5%", L"//", L"2+", L"9",
        };
        std::wstring text;
        const int pieces = static_cast<int>(m_random() % static_cast<unsigned>(maxPieces + 1));
        for (int i = 0; i < pieces; ++i) {
            const unsigned kind = m_random() % 20;
            if (kind == 0) {
                text += static_cast<wchar_t>(m_random() % 256);  // any byte, zero included
            } else if (kind == 1) {
                // The largest value is 0x100 + 0xD6FF = 0xD7FF, the last one before the
                // surrogates.
                text += static_cast<wchar_t>(0x100 + m_random() % 0xD700);  // beyond 8 bits
            } else {
                text += kPieces[m_random() % (sizeof kPieces / sizeof kPieces[0])];
            }
        }
        return text;
    }

private:
    std::mt19937 m_random;
};

// Returns void because the ASSERT macros can only leave such a function. The caller passes the
// stop on with ASSERT_NO_FATAL_FAILURE.
void CheckItem(const std::wstring& text) {
    COmahaHand item(text, kDefaultRandomWord);
    const std::wstring shown = item.FormatDescription();
    ASSERT_LE(item.m_filterCount, kMaxItemFilters);
    if (!item.m_valid) {
        ASSERT_TRUE(shown.empty());
        return;
    }
    // Percentile items carry percent bounds instead of a pattern, and the empty text is valid with
    // no cards and empty rank sets, so both are left out. In the rest, a position without any rank
    // would make a valid item that no hand can match.
    if (!item.m_isPercentile && item.m_cardCount == kItemCardCount) {
        for (int p = 0; p < kItemCardCount; ++p) {
            int allowed = 0;
            for (int r = 0; r < kRankCount; ++r) allowed += item.m_rankSets[p][r];
            ASSERT_GT(allowed, 0);
        }
    }
}

// The converter's verdict must hold in the evaluation, and the evaluator is only
// ever handed items the converter accepted.
bool CheckExpression(const std::string& text) {
    bool strayItem = false;
    RangeItemSelector select = [&](std::string_view item, CBitArray& out) {
        if (item != "0" && !COmahaHand(std::wstring(item.begin(), item.end()), kDefaultRandomWord).m_valid) strayItem = true;
        out.Clear();
        out.SetBit(static_cast<int>(item.size()));
    };
    const int syntax = CheckRangeSyntax(text, kDefaultRandomWord);
    CBitArray out;
    out.SetBit(999);
    const int evaluated = EvaluateRangeExpression(text, out, select, kDefaultRandomWord);
    // For the codes to be equal, the converter has to foresee the operand limit too; otherwise the
    // evaluator would return an error the syntax check had not announced.
    EXPECT_EQ(evaluated, syntax);
    EXPECT_FALSE(strayItem);
    // After an error bit 999 alone must be left. Nothing is asked after success, since an empty
    // expression returns 0 and keeps the bit as well.
    if (syntax != 0) {
        EXPECT_EQ(out.Count(), 1);
    }
    return syntax == 0;
}

TEST(RangeFuzz, RandomTextThroughParserAndEvaluator) {
    const unsigned long seed = EnvNumber("OV_FUZZ_SEED", 20261210);
    const unsigned long rounds = EnvNumber("OV_FUZZ_ROUNDS", 40000);
    TextMaker maker(seed);
    unsigned long wellFormed = 0;
    for (unsigned long round = 0; round < rounds; ++round) {
        const std::wstring text = maker.Make(round % 4 == 0 ? 60 : 12);
        // The generator runs on from round to round, so repeating a failure takes the same seed
        // and enough rounds to get there; the round number alone does not give the text.
        SCOPED_TRACE(testing::Message() << "seed " << seed << " round " << round);
        ASSERT_NO_FATAL_FAILURE(CheckItem(text));
        wellFormed += CheckExpression(ToNarrowString(text));
        if (HasFailure()) return;
    }
    // The texts reach the evaluator, not only the converter's first error.
    EXPECT_GT(wellFormed, rounds / 20);
}

TEST(RangeFuzz, RandomTextSelectedOnTheBase) {
    COmahaBase& base = range_fixture::Base();
    base.m_rangeSettings = RangeSettings();
    const unsigned long seed = EnvNumber("OV_FUZZ_SEED", 20261210) + 1;
    // The default of 40000 gives 200 rounds. OV_FUZZ_ROUNDS below 200 gives none, and then the
    // closing check for more than rounds / 20 well-formed texts cannot hold.
    const unsigned long rounds = EnvNumber("OV_FUZZ_ROUNDS", 40000) / 200;
    TextMaker maker(seed);
    unsigned long wellFormed = 0;
    for (unsigned long round = 0; round < rounds; ++round) {
        const std::wstring text = maker.Make(8);
        SCOPED_TRACE(testing::Message() << "seed " << seed << " round " << round);
        base.SelectRange(text);
        const int hands = base.CountSelectedHands();
        ASSERT_GE(hands, 0);
        ASSERT_LE(hands, kHandCount);
        // Text that does not parse must empty the selection; otherwise hands from the round before
        // would still be counted.
        if (!base.IsValidRangeText(text)) {
            ASSERT_EQ(hands, 0);
        } else {
            ++wellFormed;
        }
        int flagged = 0;
        for (int k = 0; k < kClassCount; ++k) flagged += base.m_classFlags.m_flags[k] != 0;
        ASSERT_EQ(base.CountSelectedClasses(), flagged);
        // A class may be flagged only if at least one of its hands is selected, so flagged classes
        // cannot outnumber hands.
        ASSERT_LE(flagged, hands);
    }
    EXPECT_GT(wellFormed, rounds / 20);
    std::printf("%lu of %lu texts well formed\n", wellFormed, rounds);
}

TEST(RangeFuzz, HugeTextsStayLinear) {
    // A megabyte of operators and items, and parentheses nested a hundred thousand deep.
    std::string many;
    while (many.size() < (1u << 20)) many += "AA**,[AK]Q+*/ds&";
    many += "KK**";
    EXPECT_EQ(CheckRangeSyntax(many, kDefaultRandomWord), 0);

    std::string deep(100000, '(');
    deep += "AA**";
    deep += std::string(100000, ')');
    // Plain parentheses hold back no operand, so 100,000 levels stay clear of the operand limit
    // that a dozen "!(" exceed. One recursive call per level would risk the stack here.
    EXPECT_EQ(CheckRangeSyntax(deep, kDefaultRandomWord), 0);
    EXPECT_EQ(CheckRangeSyntax(deep + ")", kDefaultRandomWord), kRangeUnbalanced);

    std::string filters = "AA**";
    for (int i = 0; i < 100000; ++i) filters += "/np";
    EXPECT_NE(CheckRangeSyntax(filters, kDefaultRandomWord), 0);
    EXPECT_EQ(COmahaHand(std::wstring(filters.begin(), filters.end()), kDefaultRandomWord).m_valid, 0);

    std::wstring long_item(200000, L'A');
    EXPECT_EQ(COmahaHand(long_item, kDefaultRandomWord).m_valid, 0);
    // The "%" decides the kind of item: the same letters that fail as a hand pattern are accepted
    // as a percentile item.
    EXPECT_EQ(COmahaHand(long_item + L"%", kDefaultRandomWord).m_isPercentile, 1);
}

}  // namespace
