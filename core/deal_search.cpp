// The search for one deal: depth first over the seats, narrowest list first,
// with card masks. What keeps an impossible table from taking forever:
// - counting: the cards that every hand of a seat holds (a given card, two
//   aces, three hearts, two of the aces and kings), summed over the seats
//   still to deal, against the cards of that kind left, so "AA**" at three
//   seats fails at once;
// - each failure comes with the cards it is due to (a conflict set), so the
//   search jumps straight back to the seat that holds one of them, and each
//   seat remembers the card sets under which the seats after it failed;
//   a later visit that has those cards out fails without looking again.
//   A hand that clashes is put down to the clashing card most hands of its
//   seat hold (an ace in "AA**", not the side card), which keeps those sets
//   small and general.
#include "core/deal_search.h"

#include "core/card_count.h"

#include <algorithm>
#include <array>
#include <vector>

namespace equity_detail {
namespace {

constexpr int kRanks = 13;
constexpr int kSuits = 4;

// The pokereval layout: four 16-bit suit fields, bit r of a field = rank r.
constexpr std::array<CardMask, kRanks> kRankCards = [] {
    std::array<CardMask, kRanks> m{};
    for (int r = 0; r < kRanks; ++r)
        m[r] = CardMask{0x0001000100010001ull} << r;
    return m;
}();
constexpr std::array<CardMask, kSuits> kSuitCards = {0x1FFFull, 0x1FFFull << 16, 0x1FFFull << 32,
                                                     0x1FFFull << 48};

// The kinds of cards counted: each rank, each suit, each two ranks.
struct KindOfCards {
    CardMask cards = 0;
    int rankA = -1, rankB = -1, suit = -1;  // what it is made of (-1: nothing)

    // How many of them a hand holds, given its cards of each rank and suit.
    int In(const int* ranks, const int* suits) const
    {
        return (rankA >= 0 ? ranks[rankA] : 0) + (rankB >= 0 ? ranks[rankB] : 0) + (suit >= 0 ? suits[suit] : 0);
    }
};
constexpr int kKinds = kRanks + kSuits + kRanks * (kRanks - 1) / 2;
constexpr std::array<KindOfCards, kKinds> kKindsOfCards = [] {
    std::array<KindOfCards, kKinds> m{};
    int k = 0;
    for (int r = 0; r < kRanks; ++r, ++k) {
        m[k].cards = kRankCards[r];
        m[k].rankA = r;
    }
    for (int s = 0; s < kSuits; ++s, ++k) {
        m[k].cards = kSuitCards[s];
        m[k].suit = s;
    }
    for (int a = 0; a < kRanks; ++a)
        for (int b = a + 1; b < kRanks; ++b, ++k) {
            m[k].cards = kRankCards[a] | kRankCards[b];
            m[k].rankA = a;
            m[k].rankB = b;
        }
    return m;
}();

CardMask Lowest(CardMask m)
{
    return m & (~m + 1);
}

// Failed card sets kept per seat; later ones are not kept (a lookup costs
// one test per set kept).
constexpr std::size_t kNogoodsPerSeat = 4096;

class Search {
public:
    Search(const SeatList* seats, int n, CardMask used, std::uint64_t budget) : m_used(used), m_budget(budget)
    {
        m_n = n;
        for (int k = 0; k < n; ++k)
            m_order[k] = k;
        std::stable_sort(m_order.begin(), m_order.begin() + n,
                         [seats](int a, int b) { return seats[a].count < seats[b].count; });
        for (int i = 0; i < n; ++i) {
            Level& l = m_level[i];
            l.list = seats[m_order[i]];
            Describe(l);
        }
        // What the seats from level i on need, together: the kinds some
        // seat needs, each with its count.
        for (int i = n - 1; i >= 0; --i) {
            Need& need = m_need[i];
            need.cards = i + 1 < n ? m_need[i + 1].cards : 0;
            need.clash = i + 1 < n && m_need[i + 1].clash;
            const Level& l = m_level[i];
            need.clash = need.clash || (need.cards & l.required) != 0;
            need.cards |= l.required;
        }
        for (int kind = 0; kind < kKinds; ++kind) {
            int sum = 0;
            for (int i = n - 1; i >= 0; --i) {
                sum += m_level[i].least[kind];
                if (sum != 0)
                    m_need[i].kinds.push_back({kKindsOfCards[kind].cards, sum});
            }
        }
    }

    DealSearchResult Run(std::uint32_t* positions)
    {
        CardMask conflict = 0;
        const DealSearchResult result = m_n == 0 ? DealSearchResult::kFound : Solve(0, m_used, &conflict);
        if (result == DealSearchResult::kFound) {
            for (int i = 0; i < m_n; ++i)
                positions[m_order[i]] = m_level[i].position;
        }
        return result;
    }

private:
    struct Level {
        SeatList list;
        CardMask required = 0;  // cards every hand holds
        std::uint8_t least[kKinds] = {};  // cards of each kind every hand holds
        std::uint32_t holding[64] = {};   // hands holding each card (by bit)
        CardMask hand = 0;  // while the search is below this level
        std::uint32_t position = 0;
        std::vector<CardMask> nogoods;
    };
    struct Kind {
        CardMask cards;
        int need;
    };
    struct Need {
        CardMask cards = 0;
        bool clash = false;  // two seats need the same card
        std::vector<Kind> kinds;
    };

    // The cards, and how many cards of each kind, that every hand of the
    // list holds (an empty list needs nothing: it fails on its own), and
    // how many hands hold each card.
    static void Describe(Level& l)
    {
        for (std::uint32_t p = 0; p < l.list.count; ++p) {
            for (CardMask h = l.list.hands[p]; h != 0; h &= h - 1)
                ++l.holding[__builtin_ctzll(h)];
        }
        if (l.list.count == 0)
            return;
        CardMask required = ~CardMask{0};
        int least[kKinds];
        std::fill(std::begin(least), std::end(least), 4);
        // The kinds every hand so far holds: few, soon after the first hands.
        int held[kKinds], kinds = kKinds;
        for (int k = 0; k < kKinds; ++k)
            held[k] = k;
        for (std::uint32_t p = 0; p < l.list.count && (kinds != 0 || required != 0); ++p) {
            const CardMask h = l.list.hands[p];
            required &= h;
            int ranks[16] = {}, suits[kSuits] = {};
            for (CardMask c = h; c != 0; c &= c - 1) {
                const int bit = __builtin_ctzll(c);
                ++ranks[bit & 15];
                ++suits[bit >> 4];
            }
            int kept = 0;
            for (int i = 0; i < kinds; ++i) {
                const int k = held[i];
                least[k] = std::min(least[k], kKindsOfCards[k].In(ranks, suits));
                if (least[k] != 0)
                    held[kept++] = k;
            }
            kinds = kept;
        }
        l.required = required;
        for (int k = 0; k < kKinds; ++k)
            l.least[k] = static_cast<std::uint8_t>(least[k]);
    }

    // One card of `cards` (a subset of the cards out at level i), from the
    // cards out before any seat if it can, else from the earliest seat: a
    // conflict that names early seats lets the search jump further back.
    CardMask Earliest(CardMask cards, int i) const
    {
        if (cards & m_used)
            return Lowest(cards & m_used);
        for (int j = 0; j < i; ++j) {
            if (cards & m_level[j].hand)
                return Lowest(cards & m_level[j].hand);
        }
        return Lowest(cards);
    }

    // Why a hand of level l clashes: of the clashing cards, the one most
    // hands of the level hold, the earliest of equals.
    CardMask Blame(const Level& l, CardMask clashing, int i) const
    {
        std::uint32_t most = 0;
        CardMask blamed = 0;
        for (CardMask c = clashing; c != 0; c &= c - 1) {
            const std::uint32_t held = l.holding[__builtin_ctzll(c)];
            if (held > most) {
                most = held;
                blamed = Lowest(c);
            } else if (held == most) {
                blamed |= Lowest(c);
            }
        }
        return Earliest(blamed, i);
    }

    // Counting: a failure for any set of cards out that holds *conflict.
    bool CannotCount(int i, CardMask out, CardMask* conflict) const
    {
        const Need& need = m_need[i];
        if (need.clash) {
            *conflict = 0;
            return true;
        }
        if (need.cards & out) {
            *conflict = Earliest(need.cards & out, i);
            return true;
        }
        for (const Kind& kind : need.kinds) {
            if (kind.need > CountCards(kind.cards & ~out)) {
                *conflict = out & kind.cards;
                return true;
            }
        }
        return false;
    }

    // Deals levels i.. with the cards `out` already out. kNone comes with
    // *conflict: cards of `out` under which these levels always fail.
    DealSearchResult Solve(int i, CardMask out, CardMask* conflict)
    {
        if (i == m_n)
            return DealSearchResult::kFound;
        if (CannotCount(i, out, conflict))
            return DealSearchResult::kNone;
        Level& l = m_level[i];
        for (CardMask nogood : l.nogoods) {
            if ((nogood & ~out) == 0) {
                *conflict = nogood;
                return DealSearchResult::kNone;
            }
        }
        m_spent += l.nogoods.size();
        CardMask failed = 0;
        for (std::uint32_t p = 0; p < l.list.count; ++p) {
            if (++m_spent > m_budget)
                return DealSearchResult::kUndecided;
            const CardMask h = l.list.hands[p];
            if (h & out) {
                if ((h & failed) == 0)
                    failed |= Blame(l, h & out, i);
                continue;
            }
            l.hand = h;
            CardMask below = 0;
            const DealSearchResult result = Solve(i + 1, out | h, &below);
            if (result == DealSearchResult::kFound) {
                l.position = p;
                return result;
            }
            if (result == DealSearchResult::kUndecided)
                return result;
            if ((below & h) == 0) {
                // This seat's hand plays no part: no other hand of it helps.
                l.hand = 0;
                *conflict = below;
                return DealSearchResult::kNone;
            }
            failed |= below & ~h;
        }
        l.hand = 0;
        if (l.nogoods.size() < kNogoodsPerSeat)
            l.nogoods.push_back(failed);
        *conflict = failed;
        return DealSearchResult::kNone;
    }

    int m_n = 0;
    CardMask m_used;
    std::uint64_t m_budget;
    std::uint64_t m_spent = 0;
    std::array<int, 10> m_order{};
    std::array<Level, 10> m_level;
    std::array<Need, 10> m_need;  // of the levels from each on
};

}  // namespace

DealSearchResult FindOneDeal(const SeatList* seats, int n, CardMask used, std::uint32_t* positions,
                             std::uint64_t budget)
{
    if (n < 0 || n > 10 || (n > 0 && (seats == nullptr || positions == nullptr)))
        return DealSearchResult::kNone;
    if (n > 0 && budget == 0)
        return DealSearchResult::kUndecided;
    Search search(seats, n, used, budget);
    return search.Run(positions);
}

}  // namespace equity_detail
