/*
 * Names the best hand that four hole cards make with a flop, using exactly two of them. The text
 * is parsed, then the `Classifier` constructor counts the hole ranks, evaluates the six
 * combinations and sorts the flop. `Describe` asks one method per hand group, strongest first, and
 * stops at the first answer. The weaker groups therefore assume that the stronger ones found
 * nothing and do not repeat their tests. Unreadable input and a hand with no name both come back
 * as an empty string.
 */
#include "core/classify_flop.h"

#include "core/classify_cards.h"

#include <algorithm>

using namespace flop_detail;

namespace {

// The five cards of one combination, by rank.
struct Combination {
    int rankCount[13] = {};
    bool sameSuit = false;
    bool straight = false;

    int Largest() const { return *std::max_element(std::begin(rankCount), std::end(rankCount)); }
    // Means a rank held exactly twice; trips and quads do not count.
    bool HasPair() const
    {
        return std::count(std::begin(rankCount), std::end(rankCount), 2) > 0;
    }
    // The pair test keeps a full house, 3 + 2, from passing as trips.
    bool ExactlyTrips() const { return Largest() == 3 && !HasPair(); }
};

// Counts by rank index unchecked, so the cards must already be valid.
Combination Combine(const Card& a, const Card& b, const Card flop[3])
{
    Combination c;
    const Card five[5] = {a, b, flop[0], flop[1], flop[2]};
    int ranks[5];
    c.sameSuit = true;
    for (int i = 0; i < 5; ++i) {
        ++c.rankCount[five[i].rank];
        ranks[i] = five[i].rank;
        c.sameSuit = c.sameSuit && five[i].suit == five[0].suit;
    }
    c.straight = StraightTop(ranks) >= 0;
    return c;
}

// Looks at the hand through the board's ranks. A lower rank index is a higher rank.
class Classifier {
public:
    explicit Classifier(const HandOnFlop& h) : m_h(h)
    {
        for (const Card& c : h.hole)
            ++m_holeCount[c.rank];
        // `pair` has to be a reference: its address gives the index, so `m_combos[i]` belongs to
        // `kHolePairs[i]`. `ThreeOfAKind` relies on the same match.
        for (const auto& pair : kHolePairs)
            m_combos[&pair - kHolePairs] = Combine(h.hole[pair[0]], h.hole[pair[1]], h.flop);
        int r[3] = {h.flop[0].rank, h.flop[1].rank, h.flop[2].rank};
        // Ascending index means descending rank: 7 A 9 becomes 0, 5, 7, with the ace as top. Equal
        // ranks become neighbours, so first equal to last proves trips.
        std::sort(r, r + 3);
        m_top = r[0];
        m_middle = r[1];
        m_bottom = r[2];
        m_tripsBoard = r[0] == r[2];
        m_pairedBoard = !m_tripsBoard && (r[0] == r[1] || r[1] == r[2]);
        if (m_pairedBoard) {
            m_x = r[1];  // the paired rank is always the middle one
            // K K 5 sorts to 1, 1, 9 and gives x = 1, y = 9; K 5 5 gives x = 9, y = 1.
            m_y = r[0] == r[1] ? r[2] : r[0];
        }
    }

    const wchar_t* Describe() const
    {
        // The order is the ranking of hands and must stay so: a set that also makes a full house
        // would otherwise be named as less.
        const wchar_t* (Classifier::*groups[])() const = {
            &Classifier::Quads, &Classifier::FullHouse, &Classifier::Flush, &Classifier::Straight,
            &Classifier::ThreeOfAKind, &Classifier::TwoPair, &Classifier::OnePair};
        for (auto group : groups) {
            if (const wchar_t* text = (this->*group)())
                return text;
        }
        return nullptr;
    }

private:
    bool Holds(int rank) const { return m_holeCount[rank] > 0; }
    // Three or four hole cards of one rank count as a pocket pair too.
    bool PocketPair(int rank) const { return m_holeCount[rank] >= 2; }
    bool OnFlop(int rank) const { return rank == m_top || rank == m_middle || rank == m_bottom; }
    template <class Test>
    bool AnyPocketPair(Test test) const
    {
        for (int r = 0; r < 13; ++r) {
            if (PocketPair(r) && test(r))
                return true;
        }
        return false;
    }

    // Within a group every text whose condition holds is assigned in turn, so
    // the last one assigned is the group's answer.
    const wchar_t* Quads() const
    {
        // The two loops can't both succeed. A straight needs three different flop ranks, and two
        // hole cards can then bring a rank to three at most.
        const wchar_t* text = nullptr;
        for (const Combination& c : m_combos) {
            if (c.straight && c.sameSuit)
                text = L"Straight Flush";
        }
        for (const Combination& c : m_combos) {
            if (c.Largest() >= 4)
                text = L"Four of a Kind";
        }
        return text;
    }

    const wchar_t* FullHouse() const
    {
        const wchar_t* text = nullptr;
        // The pair can't be of the board's own rank, since that hand was already named as quads.
        if (m_tripsBoard && AnyPocketPair([](int) { return true; }))
            text = L"Full House (Pocket Pair with Trips on Board)";
        if (m_pairedBoard) {
            // `a` takes one hole card of each board rank and makes trips of x; `b` takes a pocket
            // pair and makes trips of y.
            const bool a = Holds(m_x) && Holds(m_y);
            const bool b = PocketPair(m_y);
            if (b)
                text = L"Full House (Pocket Pair without Trips on Board)";
            // Over means that the trips outrank the pair. On K K 5, K 5 makes KKK55 through `a`;
            // on K 5 5, pocket kings make it through `b`. K 5 on K 5 5 makes 555KK, the under
            // case. Pocket fives on K K 5 match neither and keep the pocket pair text.
            const bool over = (a && m_x < m_y) || (b && m_y < m_x);
            if (over)
                text = L"(Over-) Full House";
            if (!over && a && m_x > m_y)
                text = L"(Under-) Full House";
        }
        return text;
    }

    const wchar_t* Flush() const
    {
        // `HandFlush` passes over straight flushes, which `Quads` has already named.
        switch (HandFlush(m_h.hole, m_h.flop)) {
        case FlushKind::Nut:
            return L"Flush (Nut)";
        case FlushKind::NoNut:
            return L"Flush (No Nut)";
        default:
            return nullptr;
        }
    }

    const wchar_t* Straight() const
    {
        const int top = HandStraightTop(m_h.hole, m_h.flop);
        if (top < 0)
            return nullptr;
        // Can't be -1 here, because the hand itself has a straight on this flop. On 9 8 7 the best
        // top is the jack, height 9: J T reaches it and is the nut, while 6 5 tops out at the
        // nine, height 7.
        const int nut = BestPossibleStraight(m_h.flop[0].rank, m_h.flop[1].rank, m_h.flop[2].rank);
        return top == nut ? L"Straight (Nut)" : L"Straight (No Nut)";
    }

    const wchar_t* ThreeOfAKind() const
    {
        const wchar_t* text = nullptr;
        // A set needs a flop of three different ranks; on a paired one, a pocket pair matching the
        // flop makes quads or a full house.
        if (!m_tripsBoard && !m_pairedBoard) {
            const bool top = PocketPair(m_top);
            const bool middle = PocketPair(m_middle);
            if (top)
                text = L"Top-Set";
            if (middle && !top)
                text = L"Middle-Set";
            // Without a middle set a bottom set names the hand, even beside a top set.
            if (PocketPair(m_bottom) && !middle)
                text = L"Bottom-Set";
        }
        for (const auto& pair : kHolePairs) {
            // With two different hole ranks the trips must use board cards: one hole card with the
            // board's pair, or the board's own three.
            const bool differentRanks = m_h.hole[pair[0]].rank != m_h.hole[pair[1]].rank;
            if (differentRanks && m_combos[&pair - kHolePairs].ExactlyTrips())
                text = L"Trips";
        }
        // On a trips board the loop above has also matched, so this must come after it to replace
        // the plain text.
        if (m_tripsBoard && !Holds(m_top))
            text = L"Trips (Trips on Board)";
        return text;
    }

    const wchar_t* TwoPair() const
    {
        const wchar_t* text = nullptr;
        if (!m_tripsBoard && !m_pairedBoard) {
            // Tested from the top down, so a hand that pairs all three flop cards is named by its
            // best two. Pocket pairs of these ranks were already named as sets.
            if (Holds(m_top) && Holds(m_middle))
                text = L"Top Two Pair";
            else if (Holds(m_top) && Holds(m_bottom))
                text = L"Two Pair (Top + Bottom)";
            else if (Holds(m_middle) && Holds(m_bottom))
                text = L"Bottom Two Pair";
        }
        if (m_pairedBoard) {
            if (Holds(m_y))
                text = L"Two Pair (Pair with paired Board)";
            const bool noHandTrips = *std::max_element(std::begin(m_holeCount), std::end(m_holeCount)) < 3;
            if (noHandTrips) {
                // A lower index is a higher rank, so `min` gives the higher board rank. On K 5 5,
                // high is 1 and low is 9: aces (0) are over, queens (2) second and deuces (12)
                // third.
                const int high = std::min(m_x, m_y), low = std::max(m_x, m_y);
                const bool over = AnyPocketPair([&](int r) { return r < high; });
                const bool second = AnyPocketPair([&](int r) { return r > high && r < low; });
                const bool third = AnyPocketPair([&](int r) { return r > low; });
                if (over)
                    text = L"Two Pair (Over Pocket Pair with paired Board)";
                // These exclusions name two pocket pairs by the higher one.
                if (second && !over)
                    text = L"Two Pair (Second Pocket Pair with paired Board)";
                if (third && !over && !second)
                    text = L"Two Pair (Third Pocket Pair or worse with paired Board)";
            }
        }
        return text;
    }

    const wchar_t* OnePair() const
    {
        const wchar_t* text = nullptr;
        // All three tests leave out the flop's own ranks, which would have made a set. On K 9 5,
        // aces are over, queens second, and sevens or deuces low.
        const bool over = AnyPocketPair([&](int r) { return r < m_top; });
        const bool second = AnyPocketPair([&](int r) { return r > m_top && r < m_middle; });
        const bool low = AnyPocketPair([&](int r) { return r > m_middle && !OnFlop(r); });
        if (over)
            text = L"Over Pocket Pair";
        // At most one of top, middle and bottom is held by now; two of them would have been named
        // in `TwoPair`.
        if (Holds(m_top))
            text = L"Top Pair";
        if (second && !over)
            text = L"Second Pocket Pair";
        if (Holds(m_middle))
            text = L"Middle Pair (Second or worse)";
        if (low && !Holds(m_top) && !over && !second)
            text = L"Low Pocket Pair (or worse)";
        if (Holds(m_bottom))
            text = L"Low Pair (or worse)";
        return text;
    }

    // A reference, so the cards must outlive the classifier.
    const HandOnFlop& m_h;
    int m_holeCount[13] = {};
    Combination m_combos[6];
    int m_top = 0, m_middle = 0, m_bottom = 0;
    bool m_tripsBoard = false, m_pairedBoard = false;
    int m_x = -1, m_y = -1;  // paired board: the pair's rank and the other one
};

}  // namespace

std::wstring DescribeFlopHand(std::wstring_view handText, std::wstring_view flopText)
{
    HandOnFlop h;
    if (!ReadHandOnFlop(handText, flopText, h))
        return {};
    const wchar_t* text = Classifier(h).Describe();
    // A null pointer can't be made into a `std::wstring`, so no name becomes empty text.
    return text ? text : L"";
}
