// The tally of a deal, every way the engines add one (leaving the losses to
// Settle, or keeping every field current; from dealt hands or from fixed
// seats' prepared holes; split over two tallies and merged),
// fed every board of a flop once and held against the exact enumeration of
// the same deals: no sampling, so every count and share must match.
#include "equity_fixture.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

using namespace equity_test;
using equity_detail::FixedHoles;

namespace {

struct TallyCase {
    const char* name;
    std::vector<const char*> hands;
    const char* flop;
};

const TallyCase kCases[] = {
    // The same ranks in other suits: the high hands tie on most boards and
    // neither hand can take part in a low.
    {"tied high hands, no low possible", {"AsKsQdJd", "AhKhQcJc"}, "Tc9h2d"},
    // Broadway straights for all three on most boards; pairs only, no low.
    {"three-way high ties, no low possible", {"JhTh5d5c", "JdTd6h6c", "JcTc7h7d"}, "AsKsQs"},
    // The first two hold the same low ranks (quartered lows), the third a
    // low of its own.
    {"shared lows", {"Ac3cKc9s", "As3hQcJd", "KsKd5s6d"}, "2c4d7h"},
    {"four seats", {"Ah2h3c4c", "KsKd5s6d", "9h9d8c7c", "QcJcTs9s"}, "3h7h8d"},
};

struct Deals {
    std::vector<CardMask> hands;
    FixedHoles holes;
    std::vector<pokereval::OmahaBoard> boards;  // every completion of the flop
    Exact exact;
};

Deals DealsOf(const TallyCase& c, bool hiLo)
{
    Deals d;
    std::vector<std::vector<CardMask>> ranges;
    CardMask used = Cards(c.flop);
    for (const char* text : c.hands) {
        const CardMask hand = Cards(text);
        d.hands.push_back(hand);
        ranges.push_back({hand});
        used |= hand;
        pokereval::OmahaHole& hole = d.holes.hole[d.holes.n++];
        EXPECT_EQ(hole.prepare(hand), 0);
        d.holes.flushSuits |= hole.flushSuits();
        d.holes.lowPossible = d.holes.lowPossible || hole.lowPossible();
    }
    for (int a = 0; a < 52; ++a) {
        for (int b = a + 1; b < 52; ++b) {
            const CardMask turnRiver = pokereval::cardMask(a) | pokereval::cardMask(b);
            if (turnRiver & used)
                continue;
            pokereval::OmahaBoard board;
            EXPECT_EQ(board.prepare(Cards(c.flop) | turnRiver), 0);
            d.boards.push_back(board);
        }
    }
    d.exact = Enumerate(ranges, Cards(c.flop), 5, 0, hiLo);
    return d;
}

// How a tally is fed: AddDeal<true> (every field current) or AddDeal<false>
// and Settle; from the hands or from the prepared holes; one tally, or the
// boards dealt alternately into two tallies merged afterwards.
struct Path {
    bool current;
    bool fixed;
    bool merged;
    // Merging leaves the high losses to Settle, which current tallies skip.
    bool HighLossesKept() const { return !(current && merged); }
};
const Path kPaths[] = {
    {true, false, false}, {true, true, false}, {false, false, false}, {false, true, false},
    {false, false, true}, {false, true, true},  {true, false, true},   {true, true, true},
};

std::string Name(const TallyCase& c, const Path& p)
{
    return std::string(c.name) + (p.current ? ", current" : ", settled") + (p.fixed ? ", fixed holes" : ", hands") +
           (p.merged ? ", merged" : "");
}

template <class Game, bool kCurrent>
void Add(typename Game::Tally& t, const pokereval::OmahaBoard& board, const Deals& d, bool fixed)
{
    if (fixed)
        Game::template AddDeal<kCurrent>(t, board, d.holes);
    else
        Game::template AddDeal<kCurrent>(t, board, d.hands.data(), d.holes.n);
}

// The high losses, the one thing Settle works out.
void TakeLosses(EquityTallyHi& to, const EquityTallyHi& from)
{
    std::copy(std::begin(from.losses), std::end(from.losses), std::begin(to.losses));
}
void TakeLosses(EquityTallyHiLo& to, const EquityTallyHiLo& from)
{
    std::copy(std::begin(from.hiLosses), std::end(from.hiLosses), std::begin(to.hiLosses));
}

template <class Game>
typename Game::Tally TallyOf(const Deals& d, const Path& p)
{
    typename Game::Tally part[2];
    part[0].Reset();
    part[1].Reset();
    for (std::size_t i = 0; i < d.boards.size(); ++i) {
        auto& t = part[p.merged ? i % 2 : 0];
        ++t.attempts;
        if (p.current)
            Add<Game, true>(t, d.boards[i], d, p.fixed);
        else
            Add<Game, false>(t, d.boards[i], d, p.fixed);
    }
    typename Game::Tally t = part[0];
    if (p.merged) {
        t.Reset();
        Game::Merge(t, part[0]);
        Game::Merge(t, part[1]);
    }
    if (!p.current) {
        // Every other field, the shares included, is current before it.
        typename Game::Tally before = t;
        Game::Settle(t, d.holes.n);
        TakeLosses(before, t);
        EXPECT_EQ(std::memcmp(&before, &t, sizeof(t)), 0);
    }
    return t;
}

// A share summed over the deals: equal but for rounding.
void ExpectShare(double sum, double exactSum, double deals, const std::string& what)
{
    EXPECT_NEAR(sum, exactSum, 1e-9 * deals) << what;
}

TEST(EquityTally, HiTallyOfEveryBoardIsExact)
{
    for (const TallyCase& c : kCases) {
        const Deals d = DealsOf(c, false);
        const double deals = d.exact.deals;
        for (const Path& p : kPaths) {
            const std::string what = Name(c, p);
            const EquityTallyHi t = TallyOf<HiGame>(d, p);
            ASSERT_EQ(static_cast<double>(t.valid), deals) << what;
            EXPECT_EQ(static_cast<double>(t.attempts), deals) << what;
            double arrays[2][kMaxSeats] = {};
            HiGame::WriteFinal(t, arrays, d.holes.n);
            double equitySum = 0;
            for (int k = 0; k < d.holes.n; ++k) {
                const SeatExact& e = d.exact.seat[static_cast<std::size_t>(k)];
                const std::string seat = what + ", seat " + std::to_string(k);
                EXPECT_EQ(static_cast<double>(t.wins[k]), e.value[1].sum) << seat;
                EXPECT_EQ(static_cast<double>(t.ties[k]), e.highTies) << seat;
                if (p.HighLossesKept()) {
                    EXPECT_EQ(static_cast<double>(t.losses[k]), e.highLosses) << seat;
                }
                ExpectShare(t.winShare[k], e.value[1].sum, deals, seat + ", win share");
                ExpectShare(t.tieShare[k], e.value[2].sum, deals, seat + ", tie share");
                const double equity = HiGame::Equity(t, k);
                EXPECT_NEAR(equity, 100.0 * d.exact.Mean(k, 0), 1e-9) << seat;
                EXPECT_NEAR(arrays[0][k], 100.0 * d.exact.Mean(k, 1), 1e-9) << seat;
                EXPECT_NEAR(arrays[1][k], 100.0 * d.exact.Mean(k, 2), 1e-9) << seat;
                equitySum += equity;
            }
            EXPECT_NEAR(equitySum, 100.0, 1e-9) << what;
        }
    }
}

TEST(EquityTally, HiLoTallyOfEveryBoardIsExact)
{
    for (const TallyCase& c : kCases) {
        const Deals d = DealsOf(c, true);
        const double deals = d.exact.deals;
        for (const Path& p : kPaths) {
            const std::string what = Name(c, p);
            const EquityTallyHiLo t = TallyOf<HiLoGame>(d, p);
            ASSERT_EQ(static_cast<double>(t.valid), deals) << what;
            EXPECT_EQ(static_cast<double>(t.attempts), deals) << what;
            double arrays[kHiLoValuesPerStreet][kMaxSeats] = {};
            HiLoGame::WriteFinal(t, arrays, d.holes.n);
            double equitySum = 0;
            for (int k = 0; k < d.holes.n; ++k) {
                const SeatExact& e = d.exact.seat[static_cast<std::size_t>(k)];
                const std::string seat = what + ", seat " + std::to_string(k);
                EXPECT_EQ(static_cast<double>(t.scoops[k]), e.value[kHiLoScoop].sum) << seat;
                EXPECT_EQ(static_cast<double>(t.hiWins[k]), e.value[kHiLoHighWin].sum) << seat;
                EXPECT_EQ(static_cast<double>(t.hiTies[k]), e.highTies) << seat;
                if (p.HighLossesKept()) {
                    EXPECT_EQ(static_cast<double>(t.hiLosses[k]), e.highLosses) << seat;
                }
                EXPECT_EQ(static_cast<double>(t.loWins[k]), e.value[kHiLoLowWin].sum) << seat;
                EXPECT_EQ(static_cast<double>(t.loTies[k]), e.lowTies) << seat;
                EXPECT_EQ(static_cast<double>(t.loLosses[k]), e.lowLosses) << seat;
                ExpectShare(t.potShare[k], e.value[kHiLoEquity].sum, deals, seat + ", pot share");
                ExpectShare(t.hiWinShare[k], e.value[kHiLoHighWin].sum, deals, seat + ", high win share");
                ExpectShare(t.hiTieShare[k], e.value[kHiLoHighTie].sum, deals, seat + ", high tie share");
                ExpectShare(t.loWinShare[k], e.value[kHiLoLowWin].sum, deals, seat + ", low win share");
                ExpectShare(t.loTieShare[k], e.value[kHiLoLowTie].sum, deals, seat + ", low tie share");
                const double equity = HiLoGame::Equity(t, k);
                EXPECT_NEAR(equity, 100.0 * d.exact.Mean(k, kHiLoEquity), 1e-9) << seat;
                for (int v = 0; v < kHiLoValuesPerStreet; ++v)
                    EXPECT_NEAR(arrays[v][k], 100.0 * d.exact.Mean(k, v), 1e-9) << seat << ", value " << v;
                equitySum += equity;
            }
            EXPECT_NEAR(equitySum, 100.0, 1e-9) << what;
        }
    }
}

}  // namespace
