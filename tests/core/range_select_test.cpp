// Range texts selected on a full in-memory base, each checked hand by hand
// against a count of its own written straight from the cards.
#include "core/handbase.h"
#include "core/range_match.h"
#include "range_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// Numbers ranks from the ace down, as the hand table stores them, so a lower number is a higher
// card. The digits carry an R because a name cannot begin with a digit.
enum Rank { A = 0, K, Q, J, T, R9, R8, R7, R6, R5, R4, R3, R2 };
// The order must match the suit numbers in the tables: diamonds 0, hearts 1, spades 2, clubs 3.
enum Suit { D = 0, H, S, C };

// A copy of one table hand with simple questions on its cards, from which the expected results are
// built without the range code. The record pointer leads into the class table of the fixture's
// base, so that table must stay in place while these hands are in use.
struct Hand {
    int r[4];
    int s[4];
    const HandClassRecord* record;

    int Count(int rank) const {
        int n = 0;
        for (int i = 0; i < 4; ++i) n += r[i] == rank;
        return n;
    }
    bool Has(int rank, int suit) const {
        for (int i = 0; i < 4; ++i) {
            if (r[i] == rank && s[i] == suit) return true;
        }
        return false;
    }
    // Cards whose rank is one of the letters.
    int CountIn(const char* letters) const {
        // The position in this string is the rank number, so rank 4 reads as T. The order has to
        // stay the same as in the Rank enum.
        static const std::string kOrder = "AKQJT98765432";
        int n = 0;
        for (int i = 0; i < 4; ++i) n += std::string(letters).find(kOrder[static_cast<size_t>(r[i])]) != std::string::npos;
        return n;
    }
    int SuitCount(int suit) const {
        int n = 0;
        for (int i = 0; i < 4; ++i) n += s[i] == suit;
        return n;
    }
    // Largest group of one rank, and the number of distinct ranks.
    int MaxSame() const {
        // Together with DistinctRanks this tells the pair patterns apart. One pair gives 2 and 3,
        // two pairs 2 and 2, three of a kind 3 and 2, four of a kind 4 and 1.
        int best = 0;
        for (int i = 0; i < 4; ++i) best = std::max(best, Count(r[i]));
        return best;
    }
    int DistinctRanks() const {
        int n = 0;
        for (int rank = 0; rank < 13; ++rank) n += Count(rank) > 0;
        return n;
    }
    // Suit counts, largest first.
    std::vector<int> SuitShape() const {
        // Suits without a card are left out, so the counts add up to 4 and there is at least one
        // element, which callers rely on when they read element 0. As Ks Qh Jd gives {2, 1, 1}.
        std::vector<int> shape;
        for (int suit = 0; suit < 4; ++suit) {
            if (SuitCount(suit)) shape.push_back(SuitCount(suit));
        }
        std::sort(shape.rbegin(), shape.rend());
        return shape;
    }
    bool SuitedWith(int i) const {
        for (int j = 0; j < 4; ++j) {
            if (j != i && s[j] == s[i]) return true;
        }
        return false;
    }
    // Takes i from 0 to 2, because it reads the next card. A pair gives 0, neighbours give 1, and
    // the ace counts only as the highest card: from ace to five the gap is 9.
    int Gap(int i) const { return r[i + 1] - r[i]; }  // cards are stored ace first
    // The row counts from 0, while the number after the colon in a range text counts from 1, so
    // ":3" is tested with row 2.
    int Pos(int row) const { return record->stats[kStatPos][row]; }
};

using Predicate = std::function<bool(const Hand&)>;

// Copies the table once, on the first call. Element i is hand i of the base, and the comparison
// with bit i of the selection depends on that.
const std::vector<Hand>& Hands() {
    static const std::vector<Hand> hands = [] {
        const COmahaBase& base = range_fixture::Base();
        std::vector<Hand> all(kHandCount);
        for (int i = 0; i < kHandCount; ++i) {
            const HandRecord& h = base.m_hands[i];
            for (int k = 0; k < 4; ++k) {
                all[static_cast<size_t>(i)].r[k] = h.ranks[k];
                all[static_cast<size_t>(i)].s[k] = h.suits[k];
            }
            all[static_cast<size_t>(i)].record = &base.m_classes[h.classIndex];
        }
        return all;
    }();
    return hands;
}

// Tries the cards in every assignment to the places of a text. The order starts sorted, so
// next_permutation goes through all 24 arrangements before it returns false. This is needed where
// a * may stand for any card, since the stored order is by rank and not by place in the text.
bool AnyOrder(const std::function<bool(const int order[4])>& fits) {
    int order[4] = {0, 1, 2, 3};
    do {
        if (fits(order)) return true;
    } while (std::next_permutation(order, order + 4));
    return false;
}

// Both ends are included and stay fractions: 5 to 10 percent of 16,432 is 821.6 to 1643.2, which
// takes positions 822 to 1643. With 0 to 0 this would still accept position 0, so the rows for
// "0%" and "5-5%" use kNone instead.
bool InPos(const Hand& h, int row, double lowPercent, double highPercent) {
    const double lo = lowPercent * kClassCount / 100;
    const double hi = highPercent * kClassCount / 100;
    return lo <= h.Pos(row) && h.Pos(row) <= hi;
}

// One range text with the rule that says which hands it must select. The known count checks the
// rule itself, so that a mistake shared by rule and selection can still show. With -1 there is no
// such check.
struct Case {
    const char* text;
    Predicate expected;
    int knownCount = -1;  // where the count is known from outside
};

const Predicate kNone = [](const Hand&) { return false; };
const Predicate kAll = [](const Hand&) { return true; };
// At least two aces, so three and four aces belong to it as well: 6 * 1128 + 4 * 48 + 1 = 6,961
// hands.
const Predicate kAA = [](const Hand& h) { return h.Count(A) >= 2; };
const Predicate kKK = [](const Hand& h) { return h.Count(K) >= 2; };

// Pairs each text with a rule on the cards, in groups: item forms, keyword filters, rundowns,
// number ranges, percentiles and operators. To cover a new form, add a row with a rule that does
// not call the range code, and a count where it can be worked out by hand.
const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        // Item forms.
        {"****", kAll, 270725},
        {"random", kAll, 270725},
        {" random", kAll, 270725},
        {"AA**", kAA, 6961},
        {"AA", kAA, 6961},
        {"AsKs**", [](const Hand& h) { return h.Has(A, S) && h.Has(K, S); }, 1225},
        {"[AK]**", [](const Hand& h) {
             // Four suits with 1,225 hands each make 4,900, less the 6 hands that hold ace and
             // king in two suits and would be counted twice: 4,894.
             for (int x = 0; x < 4; ++x) if (h.Has(A, x) && h.Has(K, x)) return true;
             return false; }, 4894},
        {"[AK][QJ]", [](const Hand& h) {
             // Two groups must have different suits, hence x != y. That leaves 4 * 3 = 12 hands.
             for (int x = 0; x < 4; ++x)
                 for (int y = 0; y < 4; ++y)
                     if (x != y && h.Has(A, x) && h.Has(K, x) && h.Has(Q, y) && h.Has(J, y)) return true;
             return false; }, 12},
        {"AAKK", [](const Hand& h) { return h.Count(A) == 2 && h.Count(K) == 2; }, 36},
        {"Q+Q+**", [](const Hand& h) { return h.CountIn("AKQ") >= 2; }},
        {"K-9***", [](const Hand& h) { return h.CountIn("KQJT9") >= 1; }},
        {"9-K***", [](const Hand& h) { return h.CountIn("KQJT9") >= 1; }},
        {"2+2+2+2+", kAll},
        {"BB**", [](const Hand& h) { return h.CountIn("AKQJ") >= 2; }},
        {"RRRR", [](const Hand& h) { return h.CountIn("AKQJT") == 4; }},
        {"NN**", [](const Hand& h) { return h.CountIn("KQJT9") >= 2; }},
        {"F", [](const Hand& h) { return h.CountIn("KQJ") >= 1; }},
        {"MMM", [](const Hand& h) { return h.CountIn("T987") >= 3; }},
        {"ZZZZ", [](const Hand& h) { return h.CountIn("65432") == 4; }},
        {"YY", [](const Hand& h) { return h.CountIn("5432") >= 2; }},
        {"LLLL", [](const Hand& h) { return h.CountIn("A8765432") == 4; }},
        {"WWW", [](const Hand& h) { return h.CountIn("A5432") >= 3; }},
        {"s", [](const Hand& h) { return h.SuitCount(S) >= 1; }},
        {"hhhh", [](const Hand& h) { return h.SuitCount(H) == 4; }, 715},
        {"Ah*h", [](const Hand& h) { return h.Has(A, H) && h.SuitCount(H) >= 2; }},
        {"[AKQ]", [](const Hand& h) {
             for (int x = 0; x < 4; ++x) if (h.Has(A, x) && h.Has(K, x) && h.Has(Q, x)) return true;
             return false; }},
        {"[A*][K*]", [](const Hand& h) {
             // o[0] and o[1] fill the first bracket, o[2] and o[3] the second. Each bracket is of
             // one suit, and the two suits differ.
             return AnyOrder([&](const int o[4]) {
                 return h.r[o[0]] == A && h.r[o[2]] == K && h.s[o[0]] == h.s[o[1]] &&
                        h.s[o[2]] == h.s[o[3]] && h.s[o[0]] != h.s[o[2]];
             }); }},
        {"[AsK]", [](const Hand& h) { return h.Has(A, S) && h.Has(K, S); }, 1225},
        {"[A]***", [](const Hand& h) { return h.Count(A) >= 1; }},
        {"[**][**]", [](const Hand& h) { return h.SuitShape() == std::vector<int>{2, 2}; }, 36504},
        {"[****]", [](const Hand& h) { return h.SuitShape() == std::vector<int>{4}; }, 2860},
        {"A[K*]*", [](const Hand& h) {
             // Only the king and one more card have to share a suit. The ace and the last card are
             // outside the bracket and may have that suit too.
             return AnyOrder([&](const int o[4]) {
                 return h.r[o[0]] == A && h.r[o[1]] == K && h.s[o[1]] == h.s[o[2]];
             }); }},
        {"/np", [](const Hand& h) { return h.DistinctRanks() == 4; }, 183040},
        {":5", kAll},
        // Keyword filters.
        {"****/np", [](const Hand& h) { return h.DistinctRanks() == 4; }, 183040},
        {"****/nt", [](const Hand& h) { return h.MaxSame() <= 2; }},
        {"****/nq", [](const Hand& h) { return h.MaxSame() <= 3; }},
        {"****/op", [](const Hand& h) { return h.MaxSame() == 2 && h.DistinctRanks() == 3; }},
        {"****/alop", [](const Hand& h) { return h.MaxSame() >= 2; }},
        {"****/tp", [](const Hand& h) { return h.MaxSame() == 2 && h.DistinctRanks() == 2; }},
        {"****/tr", [](const Hand& h) { return h.MaxSame() == 3; }},
        {"****/altr", [](const Hand& h) { return h.MaxSame() >= 3; }},
        {"****/qu", [](const Hand& h) { return h.MaxSame() == 4; }, 13},
        {"****/rb", [](const Hand& h) { return h.SuitShape() == std::vector<int>{1, 1, 1, 1}; }},
        {"****/ss", [](const Hand& h) { return h.SuitShape() == std::vector<int>{2, 1, 1}; }},
        {"****/alss", [](const Hand& h) { return h.SuitShape()[0] >= 2; }},
        {"****/os", [](const Hand& h) { return h.SuitShape() != std::vector<int>{2, 2} && h.SuitShape()[0] >= 2; }},
        {"****/ds", [](const Hand& h) { return h.SuitShape() == std::vector<int>{2, 2}; }, 36504},
        {"****/ts", [](const Hand& h) { return h.SuitShape() == std::vector<int>{3, 1}; }},
        {"****/alts", [](const Hand& h) { return h.SuitShape()[0] >= 3; }},
        {"****/mt", [](const Hand& h) { return h.SuitShape()[0] == 4; }, 2860},
        {"****/sa", [](const Hand& h) {
             // The ace itself must share its suit with another card. Two suited cards beside a
             // lone ace are not enough; those are what the next filter, /sna, looks for.
             for (int i = 0; i < 4; ++i) if (h.r[i] == A && h.SuitedWith(i)) return true;
             return false; }},
        {"****/sna", [](const Hand& h) {
             for (int i = 0; i < 4; ++i)
                 for (int j = i + 1; j < 4; ++j)
                     if (h.r[i] != A && h.r[j] != A && h.s[i] == h.s[j]) return true;
             return false; }},
        {"AA**/ds", [](const Hand& h) { return h.Count(A) >= 2 && h.SuitShape() == std::vector<int>{2, 2}; }},
        {"****/np/ds", [](const Hand& h) { return h.DistinctRanks() == 4 && h.SuitShape() == std::vector<int>{2, 2}; }},
        {"random/ds", [](const Hand& h) { return h.SuitShape() == std::vector<int>{2, 2}; }, 36504},
        {"****/np/op", kNone},
        {"****/alop/alts", [](const Hand& h) { return h.MaxSame() >= 2 && h.SuitShape()[0] >= 3; }},
        // The keyword list ends at the first empty text; number ranges count when one of the
        // first four texts is written.
        {"AA**//np", kAA, 6961},
        {"KQ**//ds/", [](const Hand& h) { return h.Count(K) >= 1 && h.Count(Q) >= 1; }},
        {"****/ds//np", [](const Hand& h) { return h.SuitShape() == std::vector<int>{2, 2}; }, 36504},
        {"AA**//h20+", [](const Hand& h) { return h.Count(A) >= 2 && h.record->points >= 20; }},
        {"AA**/////h20+", kAA, 6961},
        // Rundowns over the stored order (ace first).
        {"****/r000", [](const Hand& h) { return h.Gap(0) == 1 && h.Gap(1) == 1 && h.Gap(2) == 1; }},
        {"****/r0", [](const Hand& h) { return h.Gap(0) == 1 || h.Gap(1) == 1 || h.Gap(2) == 1; }},
        {"****/r01", [](const Hand& h) {
             // Each digit is the number of ranks skipped between two stored neighbours, so digit 0
             // is a gap of 1 and digit 1 a gap of 2. K Q T fits r01. The run may begin at the
             // first or the second card. When two rundowns are written, as in /r0/r1, the last one
             // counts.
             return (h.Gap(0) == 1 && h.Gap(1) == 2) || (h.Gap(1) == 1 && h.Gap(2) == 2); }},
        {"****/r5", [](const Hand& h) { return h.Gap(0) == 6 || h.Gap(1) == 6 || h.Gap(2) == 6; }},
        {"****/r0/r1", [](const Hand& h) { return h.Gap(0) == 2 || h.Gap(1) == 2 || h.Gap(2) == 2; }},
        {"KQJT/r000", [](const Hand& h) { return h.CountIn("KQJT") == 4 && h.DistinctRanks() == 4; }, 256},
        // Number ranges of the class records.
        {"****/h20+", [](const Hand& h) { return h.record->points >= 20; }},
        {"****/h3-5", [](const Hand& h) { return h.record->points >= 3 && h.record->points <= 5; }},
        {"****/s0", [](const Hand& h) { return h.record->straightShapes == 0; }},
        {"****/s5-", kNone},
        {"****/s18+", [](const Hand& h) { return h.record->straightShapes >= 18; }},
        {"****/sf2-3", [](const Hand& h) { return h.record->straightFlushShapes >= 2 && h.record->straightFlushShapes <= 3; }},
        {"AA**/h10/s5+/sf8", [](const Hand& h) {
             // Keyword number ranges add up: points, straight shapes and straight flush shapes
             // must all fit. A number without a sign means exactly that value.
             return h.Count(A) >= 2 && h.record->points == 10 && h.record->straightShapes >= 5 &&
                    h.record->straightFlushShapes == 8; }},
        // Percentiles over the class positions (order 0: the outside ranking, row 9).
        {"10%", [](const Hand& h) { return InPos(h, 9, 0, 10); }},
        {"5-10%:3", [](const Hand& h) { return InPos(h, 2, 5, 10); }},
        {"10%:3/np", [](const Hand& h) { return InPos(h, 2, 0, 10) && h.DistinctRanks() == 4; }},
        {"0.5%:9/ds", [](const Hand& h) { return InPos(h, 8, 0, 0.5) && h.SuitShape() == std::vector<int>{2, 2}; }},
        {"100%", kAll},
        {"0%", kNone},
        {"5-5%", kNone},
        {"150%", kNone},
        {"-10%", kNone},
        {"10%:10", kNone},
        {"10%:-1", kNone},
        {"%", kNone},
        {"5%,[AK]**/np", [](const Hand& h) {
             // A filter belongs to its own item only, so /np restricts the [AK]** hands and leaves
             // the 5 percent untouched.
             bool ak = false;
             for (int x = 0; x < 4; ++x) ak = ak || (h.Has(A, x) && h.Has(K, x));
             return InPos(h, 9, 0, 5) || (ak && h.DistinctRanks() == 4); }},
        // Operators.
        {"AA**,KK**", [](const Hand& h) { return kAA(h) || kKK(h); }, 13886},
        {"AA**|KK**", [](const Hand& h) { return kAA(h) || kKK(h); }, 13886},
        {"A***&K***", [](const Hand& h) { return h.Count(A) >= 1 && h.Count(K) >= 1; }},
        {"****!AA**", [](const Hand& h) { return !kAA(h); }, 270725 - 6961},
        {"AA**,KK**&A***", [](const Hand& h) { return (kAA(h) || kKK(h)) && h.Count(A) >= 1; }},
        {"A***&KK**,AA**", [](const Hand& h) { return h.Count(A) >= 1 && (kKK(h) || kAA(h)); }},
        {"****!AA**,KK**", [](const Hand& h) { return !(kAA(h) || kKK(h)); }},
        {"****!AA**!KK**", [](const Hand& h) { return !kAA(h) && !kKK(h); }},
        {"(A***&/ds)!AAAA", [](const Hand& h) {
             // A filter can stand alone as an item and then applies to every hand. In the rows
             // around this one the comma binds more tightly than & and !, so ****!AA**,KK**
             // removes both pairs, while equal operators such as ****!AA**!KK** work from left to
             // right.
             return h.Count(A) >= 1 && h.Count(A) < 4 && h.SuitShape() == std::vector<int>{2, 2}; }},
        {"AA**!(KK**,QQ**)", [](const Hand& h) { return kAA(h) && h.Count(K) < 2 && h.Count(Q) < 2; }},
        {"!AA**", kNone},
        {",AA**", kAA},
        {"&AA**", kNone},
        {"AA**(!KK**)", [](const Hand& h) { return kAA(h) && !kKK(h); }},
        {" AA** , KK** ", [](const Hand& h) { return kAA(h) || kKK(h); }},
        {"\tAA**\n,KK**", [](const Hand& h) { return kAA(h) || kKK(h); }},
        {"A A**", kAA},  // the selection drops blanks, and so does the validity check
        {"", kNone},
        {"()", kNone},
    };
    return cases;
}

struct ErrorCase {
    const wchar_t* text;
};

// Makes a narrow text for the failure messages. Anything outside ASCII becomes a question mark,
// which matters for the cases with wide characters.
std::string Label(std::wstring_view text) {
    std::string label;
    for (wchar_t c : text) label += c < 128 ? static_cast<char>(c) : '?';
    return label;
}

// Works the class flags out again from the hands: a class must be flagged exactly when at least
// one of its hands is selected. Differences are counted first, so a failure gives one message and
// not one for each class.
void ExpectClassFlagsFollowSelection(const COmahaBase& base, const std::string& label) {
    std::vector<int> expected(kClassCount, 0);
    for (int i = 0; i < kHandCount; ++i) {
        if (base.m_selection.TestBit(i)) expected[static_cast<size_t>(base.m_hands[i].classIndex)] = 1;
    }
    int mismatches = 0;
    for (int k = 0; k < kClassCount; ++k) mismatches += (base.m_classFlags.m_flags[k] != 0) != (expected[static_cast<size_t>(k)] != 0);
    EXPECT_EQ(mismatches, 0) << label;
}

class RangeSelect : public ::testing::Test {
protected:
    // Two tests below change the settings, one to Hi/Lo and one to another random word. Without
    // this reset their choice would carry over into later tests on the same base.
    void SetUp() override { base().m_rangeSettings = RangeSettings(); }
    COmahaBase& base() { return range_fixture::Base(); }
};

TEST_F(RangeSelect, EveryFormFilterAndOperatorAgainstCounting) {
    const std::vector<Hand>& hands = Hands();
    for (const Case& c : Cases()) {
        // Widens the text character by character, which is right only while the texts in the table
        // are plain ASCII.
        const std::wstring text(c.text, c.text + std::string(c.text).size());
        base().SelectRange(text);
        int expected = 0;
        int wrong = 0;
        int firstWrong = -1;
        for (int i = 0; i < kHandCount; ++i) {
            // The rule and the selection are compared hand by hand, not just by their totals, so
            // one hand too many cannot cancel one missing. The first wrong index is kept to make a
            // failure easy to look up.
            const bool want = c.expected(hands[static_cast<size_t>(i)]);
            expected += want;
            if (want != (base().m_selection.TestBit(i) != 0)) {
                if (firstWrong < 0) firstWrong = i;
                ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0) << c.text << " first wrong hand " << firstWrong;
        EXPECT_EQ(base().CountSelectedHands(), expected) << c.text;
        if (c.knownCount >= 0) {
            EXPECT_EQ(expected, c.knownCount) << c.text;
        }
        // Every text in the table is valid, also those that select nothing, such as "10%:10" or
        // the empty text. An empty result alone is therefore no sign of an unreadable text.
        EXPECT_EQ(base().IsValidRangeText(text), 1) << c.text;
        ExpectClassFlagsFollowSelection(base(), c.text);
    }
}

TEST_F(RangeSelect, UnreadableTextsSelectNothingAndAreShownInvalid) {
    // Among the causes are a fifth card, a missing or extra parenthesis, an empty item between
    // commas, two items without an operator, an unknown filter and a rundown of four digits where
    // four cards have only three gaps. The random word is case-sensitive.
    const ErrorCase cases[] = {
        {L"AAKKQ"},      {L"(AA**"},        {L"AA**)"},      {L"AA**#"},        {L"AA**,,KK**"},
        {L"AA** KK**"},  {L"AA**, ,KK**"},  {L"(AA**)(KK**)"}, {L"AA**(KK**)"}, {L"AA**,"},        {L"AA**/zz"},
        {L"[AK"},        {L"\u00C4A**"},    {L"AA**$ds"},    {L"AA**?"},        {L"Random"},
        {L"random**"},   {L"AA**/r1234"},
        // Characters beyond 8 bits never pass for the character of their low byte
        // (U+012C would read as ",", U+FF0C as a form feed).
        {L"AA**\u012CKK**"}, {L"AA**\uFF0CKK**"},
        {L"(((((((((((AA**)))))))))))!(KK**,(QQ**,(JJ**,(TT**,(99**,(88**,(77**,(66**,(55**,44**)))))))))"},
    };
    for (const ErrorCase& c : cases) {
        const std::string label = Label(c.text);
        // Selects the whole deck first, so the zero counts below prove that the unreadable text
        // emptied the selection.
        base().SelectRange(L"****");
        base().SelectRange(c.text);
        EXPECT_EQ(base().CountSelectedHands(), 0) << label;
        EXPECT_EQ(base().CountSelectedClasses(), 0) << label;
        EXPECT_EQ(base().IsValidRangeText(c.text), 0) << label;
    }
}

TEST_F(RangeSelect, HiLoGameRanksByTheHiLoPositions) {
    // With this setting the percentile reads the Hi/Lo positions instead of the normal ones, and
    // ":4" is row 3 of them. Ten percent is 1643.2, so position 1643 is the last one taken.
    base().m_rangeSettings.useHiLo = true;
    base().SelectRange(L"10%:4");
    int expected = 0;
    for (const Hand& h : Hands()) {
        const int pos = h.record->stats[kStatPosHiLo][3];
        expected += pos <= 0.1 * kClassCount;
    }
    EXPECT_EQ(base().CountSelectedHands(), expected);
    EXPECT_EQ(base().CountSelectedClasses(), 1644);  // positions 0..1,643
}

TEST_F(RangeSelect, TranslatedRandomWord) {
    // The translated word replaces the built-in one. It takes filters in the same way, and
    // "random" itself then becomes an unreadable text.
    base().m_rangeSettings.randomWord = L"zufall";
    base().SelectRange(L"zufall");
    EXPECT_EQ(base().CountSelectedHands(), kHandCount);
    EXPECT_EQ(base().CountSelectedClasses(), kClassCount);
    base().SelectRange(L"zufall/mt");
    EXPECT_EQ(base().CountSelectedHands(), 2860);
    EXPECT_EQ(base().IsValidRangeText(L"zufall"), 1);
    EXPECT_EQ(base().IsValidRangeText(L"random"), 0);
    base().SelectRange(L"random");
    EXPECT_EQ(base().CountSelectedHands(), 0);
}

TEST_F(RangeSelect, ItemsUseTheSelectionAsScratch) {
    // An item adds to what the caller left in the selection, and flags its classes.
    base().m_selection.Clear();
    // Hands and class flags are separate stores, and ApplyRangeItem only adds to them, so both are
    // emptied by hand. Each of the two items is a single hand with a class of its own, which gives
    // 2 and 2.
    std::fill(std::begin(base().m_classFlags.m_flags), std::end(base().m_classFlags.m_flags), 0);
    base().ApplyRangeItem(L"AAAA");
    base().ApplyRangeItem(L"KKKK");
    EXPECT_EQ(base().CountSelectedHands(), 2);
    EXPECT_EQ(base().CountSelectedClasses(), 2);

    CBitArray out;
    // This bit is set beforehand to show that SelectRangeItem replaces the contents of its output
    // instead of adding to them. An unreadable item leaves the output empty.
    out.SetBit(5);
    SelectRangeItem(out, base(), L"AsKs**");
    EXPECT_EQ(out.Count(), 1225);
    EXPECT_EQ(out.TestBit(5), base().m_selection.TestBit(5));
    SelectRangeItem(out, base(), L"AAKKQ");
    EXPECT_EQ(out.Count(), 0);
}

TEST_F(RangeSelect, ExpandSelectionWritesTheMasksInTableOrder) {
    base().SelectRange(L"AsKs**");
    // One element more than there are hands, so that the element after the last mask can still be
    // read when the whole deck is expanded.
    std::vector<CardMask> masks(kHandCount + 1, 0);
    int count = -1;
    base().ExpandSelection(masks.data(), &count);
    ASSERT_EQ(count, 1225);
    const CardMask as = CardMaskOf(A, S);
    const CardMask ks = CardMaskOf(K, S);
    // n moves on only for selected hands, so it stays the index of the mask that belongs to table
    // hand i.
    int n = 0;
    for (int i = 0; i < kHandCount; ++i) {
        if (!base().m_selection.TestBit(i)) continue;
        EXPECT_EQ(masks[static_cast<size_t>(n)], HandRecordToMask(base().m_hands[i]));
        EXPECT_EQ(masks[static_cast<size_t>(n)] & (as | ks), as | ks);
        ++n;
    }
    EXPECT_EQ(masks[1225], 0u);

    base().SelectRange(L"****");
    base().ExpandSelection(masks.data(), &count);
    EXPECT_EQ(count, kHandCount);
    EXPECT_EQ(masks[kHandCount], 0u);
}

// Without tables an item or a percentile finds nothing, but **** still selects all hand numbers.
// No class can be flagged for them, and no mask can be written, so a buffer of 4 is enough. The
// count starts at -1 to show that 0 was really stored.
TEST(RangeSelectUnloaded, EmptyBaseSelectsOnlyTheWholeDeckWithoutClasses) {
    COmahaBase empty;
    empty.SelectRange(L"AA**");
    EXPECT_EQ(empty.CountSelectedHands(), 0);
    empty.SelectRange(L"10%");
    EXPECT_EQ(empty.CountSelectedHands(), 0);
    empty.SelectRange(L"****");
    EXPECT_EQ(empty.CountSelectedHands(), kHandCount);
    EXPECT_EQ(empty.CountSelectedClasses(), 0);
    std::vector<CardMask> masks(4);
    int count = -1;
    empty.ExpandSelection(masks.data(), &count);
    EXPECT_EQ(count, 0);
}

// Records the loader would refuse (a rank past the deuce, a class past the class
// table) and a missing class table: such hands are never taken through a filter,
// and nothing is read outside the tables.
TEST(RangeSelectUnloaded, RecordsOutsideTheTablesAreNeverTakenOrFollowed) {
    COmahaBase base;
    base.m_hands.reset(new HandRecord[kHandCount]());  // the rest: class 0, all four "Ad"
    // Writes one record with the given ranks and the suits d, h, s, c in that order, so each hand
    // made here has four different suits.
    auto put = [&](int i, std::array<int, 4> ranks, int classIndex) {
        HandRecord& h = base.m_hands[i];
        for (int k = 0; k < 4; ++k) {
            h.ranks[k] = static_cast<std::int8_t>(ranks[static_cast<size_t>(k)]);
            h.suits[k] = static_cast<std::int8_t>(k);
        }
        h.classIndex = classIndex;
    };
    put(7, {20, K, Q, J}, 0);            // shares its rank key with the next record
    put(8, {T, K, Q, J}, 0);             // Td Kh Qs Jc
    // Has the same cards as record 8, but its class number lies past the class table. It may be
    // found by its cards, yet must drop out as soon as a filter needs the class.
    put(9, {T, K, Q, J}, kClassCount + 5);

    struct ItemCase {
        const wchar_t* item;
        bool withClassTable;
        std::vector<int> hands;
    };
    const ItemCase cases[] = {
        {L"TKQJ", false, {8, 9}},
        {L"TdKhQsJc", false, {8, 9}},
        {L"TKQJ/rb", false, {}},  // no class record to test
        {L"TKQJ/rb", true, {8}},
        {L"TKQJ/ds", true, {}},
    };
    for (const ItemCase& c : cases) {
        // The class table is created at the first case that wants it and stays from then on, so
        // the cases without one have to come first in the list. Suit pattern 4 is four different
        // suits, which lets record 8 pass /rb and fail /ds.
        if (c.withClassTable && !base.m_classes) {
            base.m_classes.reset(new HandClassRecord[kClassCount]());
            base.m_classes[0].suitPattern = 4;
        }
        CBitArray out;
        SelectRangeItem(out, base, c.item);
        std::vector<int> taken;
        // Goes through the whole table and not only records 7 to 9, so a wrongly taken filler
        // record shows up too.
        for (int i = 0; i < kHandCount; ++i) {
            if (out.TestBit(i)) taken.push_back(i);
        }
        EXPECT_EQ(taken, c.hands) << Label(c.item) << (c.withClassTable ? " with classes" : "");
    }
}

// Group 0 marks a card outside any bracket, whose suit is free. In {1, 0, 2, 0} with suits {3, 1,
// 3, 2} both groups have suit 3, so the answer is 0; with {0, 0, 1, 0} they differ, and the loose
// cards may repeat suit 0.
TEST(CheckBracketSuits, OneSuitPerGroupAndDifferentSuitsAcrossGroups) {
    struct BracketCase {
        int groups[4];
        int suits[4];
        int expected;
    };
    const BracketCase cases[] = {
        {{0, 0, 0, 0}, {0, 1, 2, 3}, 1},
        {{1, 1, 0, 0}, {2, 2, 0, 1}, 1},
        {{1, 1, 0, 0}, {2, 1, 2, 2}, 0},
        {{1, 1, 2, 2}, {0, 0, 1, 1}, 1},
        {{1, 1, 2, 2}, {0, 0, 0, 0}, 0},
        {{1, 1, 2, 2}, {0, 1, 0, 1}, 0},
        {{1, 0, 2, 0}, {0, 0, 1, 0}, 1},
        {{1, 0, 2, 0}, {3, 1, 3, 2}, 0},
        {{1, 1, 1, 1}, {1, 1, 1, 1}, 1},
        {{1, 1, 1, 1}, {1, 1, 1, 0}, 0},
        {{0, 2, 1, 2}, {3, 0, 1, 0}, 1},
    };
    for (const BracketCase& c : cases) {
        // The function also takes the number of bracketed cards, which is counted here from the
        // nonzero groups so that it agrees with the array.
        int bracketed = 0;
        for (int g : c.groups) bracketed += g != 0;
        EXPECT_EQ(CheckBracketSuits(bracketed, c.groups, c.suits), c.expected)
            << c.groups[0] << c.groups[1] << c.groups[2] << c.groups[3] << " / " << c.suits[0] << c.suits[1]
            << c.suits[2] << c.suits[3];
    }
}

}  // namespace
