// The expression language over a stand-in item selector, so that operator
// precedence, grouping and error codes are seen on small, distinct sets.
#include "core/range_expr.h"

#include <gtest/gtest.h>

#include <map>
#include <new>
#include <set>
#include <string>

namespace {

using Bits = std::set<int>;

CBitArray MakeSet(const Bits& bits) {
    CBitArray set;
    for (int bit : bits) set.SetBit(bit);
    return set;
}

// Length() counts bytes, hence the times eight. Bits past that end are not asked for, so arrays of
// different length with the same bits compare equal as Bits.
Bits BitsOf(const CBitArray& set) {
    Bits bits;
    for (int i = 0; i < set.Length() * 8; ++i) {
        if (set.TestBit(i)) bits.insert(i);
    }
    return bits;
}

// Sets chosen so that every wrong grouping gives a different answer.
const std::map<std::string, Bits> kItems = {
    {"AA**", {1, 2, 3}},
    {"KK**", {3, 4, 5}},
    {"A***", {1, 4, 6, 7}},
    {"****", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
};

// Stands in for the hand base: an item found in kItems gives its set, and anything else gives an
// empty one. That includes "0", the filler the converter puts in where an operand is missing. The
// list in asked shows the order in which operands were fetched.
struct FakeSelector {
    std::vector<std::string> asked;
    RangeItemSelector Get() {
        // The callback holds a pointer to this FakeSelector, so the object has to outlive every
        // call made through it.
        return [this](std::string_view item, CBitArray& out) {
            asked.emplace_back(item);
            auto it = kItems.find(std::string(item));
            out = it == kItems.end() ? CBitArray() : MakeSet(it->second);
        };
    }
};

struct Evaluated {
    int code;
    Bits bits;
};

// Bit 100 is in none of the item sets. It survives a run only if the evaluator left its output
// alone, and is gone once a result has replaced it.
Evaluated Evaluate(const std::string& text, const Bits& before = {100}) {
    FakeSelector selector;
    CBitArray out = MakeSet(before);
    int code = EvaluateRangeExpression(text, out, selector.Get(), kDefaultRandomWord);
    return {code, BitsOf(out)};
}

// Union binds tightest, then "&", then "!", and repeated "!" groups from the left. In
// "AA**!KK**&A***" the intersection {4} comes first, so {1, 2, 3} stays whole; plain left to right
// would give {1}. An operator with nothing to its left works on the empty set, so "&AA**" is empty
// while ",AA**" is AA** itself.
TEST(RangeExpression, PrecedenceAndGrouping) {
    struct Case {
        const char* text;
        Bits bits;
    };
    const Case cases[] = {
        {"AA**", {1, 2, 3}},
        {"AA**,KK**&A***", {1, 4}},              // (AA ∪ KK) ∩ A
        {"A***&KK**,AA**", {1, 4}},              // A ∩ (KK ∪ AA)
        {"****!AA**,KK**", {0, 6, 7, 8, 9}},     // **** \ (AA ∪ KK)
        {"****!AA**!KK**", {0, 6, 7, 8, 9}},     // (**** \ AA) \ KK
        {"****!(AA**!KK**)", {0, 3, 4, 5, 6, 7, 8, 9}},
        {"(A***&KK**),AA**", {1, 2, 3, 4}},
        {"AA**|KK**", {1, 2, 3, 4, 5}},
        {"AA**,KK**", {1, 2, 3, 4, 5}},
        {"AA**&KK**|A***", {1, 3}},              // AA ∩ (KK ∪ A)
        {"AA**!KK**&A***", {1, 2, 3}},           // AA \ (KK ∩ A)
        {"AA**, ,KK**", {1, 2, 3, 4, 5}},
        {"!AA**", {}},
        {",AA**", {1, 2, 3}},
        {"&AA**", {}},
        {"AA**(!KK**)", {1, 2}},
        {" ( AA** , KK** ) & A*** ", {1, 4}},
        {"\tAA**\n|\rKK**", {1, 2, 3, 4, 5}},
        {"((((AA**))))", {1, 2, 3}},
    };
    for (const Case& c : cases) {
        Evaluated result = Evaluate(c.text);
        EXPECT_EQ(result.code, 0) << c.text;
        EXPECT_EQ(result.bits, c.bits) << c.text;
        EXPECT_EQ(CheckRangeSyntax(c.text, kDefaultRandomWord), 0) << c.text;
    }
}

// "AA**,,KK**" fails although "AA**, ,KK**" passes above: two operator characters may not touch,
// but a blank between them makes room for a filler. The code for an unusable item depends on its
// place: "AAKKQ" alone gives 1, after an operator 6.
TEST(RangeExpression, ErrorsLeaveTheOutputAlone) {
    struct Case {
        const char* text;
        int code;
    };
    const Case cases[] = {
        {"(AA**", 1},       {"AA**)", 1},        {")(", 1},            {"AA**#", 3},
        {"AA**,,KK**", 3},  {"AA**||KK**", 3},   {"AA**,!KK**", 3},    {"AA**$ds", 3},
        {"AAKKQ", 1},       {"KK**,AAKKQ", 6},   {"AA**,K K**", 4},    {"AA** KK**", 4},
        {"(AA**)(KK**)", 4}, {"AA**(KK**)", 4},  {"AA**,", 1},         {"AA**&", 1},
        {"(AA**,)", 1},     {"!", 1},            {"AA**\xC4", 3},      {"?", 3},
        {"AA**\x1A", 3},
    };
    for (const Case& c : cases) {
        Evaluated result = Evaluate(c.text);
        EXPECT_EQ(result.code, c.code) << c.text;
        EXPECT_EQ(result.bits, Bits{100}) << c.text;
        EXPECT_EQ(CheckRangeSyntax(c.text, kDefaultRandomWord), c.code) << c.text;
    }
    // An embedded zero byte is no item character.
    Evaluated zero = Evaluate(std::string("AA**\0", 5));
    EXPECT_EQ(zero.code, 3);
    EXPECT_EQ(zero.bits, Bits{100});
}

// Success does not always mean that a result was written. With no operand at all the code is 0 and
// the earlier content stays, so a caller who wants an empty set here must clear the output first.
TEST(RangeExpression, EmptyExpressionKeepsTheOutput) {
    for (const char* text : {"", "()", "  ", "( ( ) )"}) {
        Evaluated result = Evaluate(text, {7, 8});
        EXPECT_EQ(result.code, 0) << text;
        EXPECT_EQ(result.bits, (Bits{7, 8})) << text;
    }
}

TEST(RangeExpression, PostfixForm) {
    struct Case {
        const char* text;
        const char* postfix;
    };
    const Case cases[] = {
        {"AA**,KK**", " AA** KK** ,"},
        {"AA**, ,KK**", " AA** 0 , KK** ,"},
        {"!AA**", " 0 AA** !"},
        {"AA**(!KK**)", " AA** KK** !"},
        {"AA**,KK**&A***", " AA** KK** , A*** &"},
        {"A***&KK**,AA**", " A*** KK** AA** , &"},
        {"****!AA**!KK**", " **** AA** ! KK** !"},
        {"10%:3/np,[AK]**", " 10%:3/np [AK]** ,"},
        {"()", ""},
    };
    for (const Case& c : cases) {
        // Starting from "junk" shows that the converter replaces the string: "()" must end as
        // empty text, not as leftovers.
        std::string postfix = "junk";
        EXPECT_EQ(ConvertRangeToPostfix(c.text, postfix, kDefaultRandomWord), 0) << c.text;
        EXPECT_EQ(postfix, c.postfix) << c.text;
    }
}

// The filler goes through the selector like an ordinary item, so a selector must answer "0" with
// an empty set. Here the result is nothing minus AA**.
TEST(RangeExpression, FillerOperandIsTheEmptySet) {
    FakeSelector selector;
    CBitArray out;
    EXPECT_EQ(EvaluateRangeExpression("!AA**", out, selector.Get(), kDefaultRandomWord), 0);
    EXPECT_EQ(selector.asked, (std::vector<std::string>{"0", "AA**"}));
    EXPECT_EQ(out.Count(), 0);
}

TEST(RangeExpression, OutOfMemoryWhileEvaluatingIsAFailureCode) {
    const RangeItemSelector exhausted = [](std::string_view, CBitArray&) { throw std::bad_alloc(); };
    CBitArray out = MakeSet({100});
    int code = -1;
    // A throw would leave code at -1, which passes the check for a nonzero code below, so only
    // EXPECT_NO_THROW can notice an escaping exception.
    EXPECT_NO_THROW(code = EvaluateRangeExpression("AA**,KK**", out, exhausted, kDefaultRandomWord));
    EXPECT_NE(code, 0);
    EXPECT_EQ(BitsOf(out), Bits{100});
}

TEST(RangeExpression, OperandLimitIsEnforced) {
    auto nested = [](int items) {
        std::string text;
        // Three items give "AA**,(AA**,(AA**))". No union can run before the innermost parenthesis
        // closes, so n items mean n operands waiting at once.
        for (int i = 0; i < items; ++i) text += i + 1 < items ? "AA**,(" : "AA**";
        text += std::string(static_cast<size_t>(items - 1), ')');
        return text;
    };
    Evaluated ten = Evaluate(nested(kRangeOperandLimit));
    EXPECT_EQ(ten.code, 0);
    EXPECT_EQ(ten.bits, (Bits{1, 2, 3}));
    Evaluated eleven = Evaluate(nested(kRangeOperandLimit + 1));
    EXPECT_EQ(eleven.code, kRangeTooDeep);
    EXPECT_EQ(eleven.bits, Bits{100});

    // Fillers count too: every "!(" adds one operand that waits.
    std::string fillers;
    for (int i = 0; i < 12; ++i) fillers += "!(";
    fillers += "AA**" + std::string(12, ')');
    EXPECT_EQ(CheckRangeSyntax(fillers, kDefaultRandomWord), kRangeTooDeep);

    // A long flat list needs only two operands at a time.
    std::string flat = "AA**";
    for (int i = 0; i < 500; ++i) flat += ",KK**&A***!AA**";
    EXPECT_EQ(CheckRangeSyntax(flat, kDefaultRandomWord), 0);

    // The evaluator defends itself against a postfix text it did not get from the converter.
    FakeSelector selector;
    CBitArray out = MakeSet({100});
    std::string deep;
    for (int i = 0; i < 11; ++i) deep += " AA**";
    EXPECT_EQ(EvaluatePostfixRange(deep, out, selector.Get()), kRangeTooDeep);
    EXPECT_EQ(EvaluatePostfixRange(" AA** ,", out, selector.Get()), kRangeUnbalanced);
    EXPECT_EQ(EvaluatePostfixRange(" #", out, selector.Get()), kRangeBadCharacter);
    EXPECT_EQ(EvaluatePostfixRange("", out, selector.Get()), kRangeOk);
    EXPECT_EQ(EvaluatePostfixRange("  ", out, selector.Get()), kRangeOk);
    EXPECT_EQ(BitsOf(out), Bits{100});
    // This call comes after the check for {100} because it does write: the last operand, KK**,
    // lands in the output although an error code is returned. EvaluateRangeExpression keeps its
    // output for "AA** KK**", as the error table shows.
    EXPECT_EQ(EvaluatePostfixRange(" AA** KK**", out, selector.Get()), kRangeStrayOperand);
    EXPECT_EQ(BitsOf(out), (Bits{3, 4, 5}));
}

// The match looks at the character after the operator, so "||" and ",!" are refused. It skips no
// blanks either, so " ," fails and the caller has to step over them first.
TEST(RangeExpression, OperatorAndItemScanners) {
    struct OperatorCase {
        const char* text;
        int row;
    };
    const OperatorCase operators[] = {
        {"|", 1}, {",", 2}, {"&", 3}, {"!", 4}, {",AA", 2}, {"! AA", 4},
        {"||", -1}, {",!", -1}, {"&&", -1}, {"", -1}, {"AA", -1}, {" ,", -1},
    };
    for (const OperatorCase& c : operators) EXPECT_EQ(MatchRangeOperator(c.text), c.row) << c.text;

    EXPECT_EQ(CountItemChars("AA**,KK"), 4);
    // Only the alphabet counts here, not the meaning: "x" is taken although "K-x" is no valid
    // item. Counting ends at ")", the 18th character.
    EXPECT_EQ(CountItemChars("[AK]Q+*/ds:3%.5-x)"), 17);
    EXPECT_EQ(CountItemChars("$"), 0);
    EXPECT_EQ(CountItemChars("?"), 0);
    EXPECT_EQ(CountItemChars(" A"), 0);
    EXPECT_EQ(CountItemChars(""), 0);
}

TEST(RangeExpression, OperandStackHoldsTen) {
    RangeOperandStack stack;
    CBitArray set = MakeSet({1});
    for (int i = 0; i < kRangeOperandLimit; ++i) EXPECT_TRUE(stack.Push(set));
    // The refused eleventh push must leave the count at ten, so that the Pop below brings it to
    // nine.
    EXPECT_FALSE(stack.Push(set));
    EXPECT_EQ(stack.Count(), kRangeOperandLimit);
    CBitArray top;
    EXPECT_TRUE(stack.Pop(top));
    EXPECT_EQ(BitsOf(top), Bits{1});
    EXPECT_EQ(stack.Count(), kRangeOperandLimit - 1);
}

TEST(RangeExpression, TranslatedRandomWord) {
    EXPECT_EQ(CheckRangeSyntax("zufall/np,AA**", L"zufall"), 0);
    EXPECT_NE(CheckRangeSyntax("zufall/np,AA**", kDefaultRandomWord), 0);
    EXPECT_EQ(CheckRangeSyntax("random/np,AA**", kDefaultRandomWord), 0);
}

}  // namespace
