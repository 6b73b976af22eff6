#pragma once
// The hands of a table whose seats' lists rarely fit together (eight seats of
// ranges that want the same kings: one pick in a million has no card twice),
// dealt by a random walk over the table's deals instead of by picking every
// seat afresh and throwing away the picks that clash. It starts from a deal
// the search found (deal_search.h) and moves one seat at a time.
//
// Why the deals stay uniform over every valid deal. A valid deal is a tuple
// of hands of the seats that pick from their lists, no card twice and none of
// the fixed cards (board, dead), completed by the hands of the seats holding
// every hand and the board from the cards left. Every tuple leaves the same
// number of cards, so each has the same number of completions: the deal is
// uniform when the tuple is, and the rest is drawn afresh from the cards left
// (as the rejection path does). For the tuples:
// 1. An update re-deals one seat, chosen at random, uniformly among the
//    hands of its list that fit the other seats' hands (its own always
//    does). That is the seat's distribution given the others under the
//    uniform distribution of tuples, so the update keeps that distribution
//    (a Gibbs step; it is reversible too: x to y differing in seat j has
//    probability 1/(seats x fitting hands) both ways).
// 2. Updates alone can be stuck: two seats of two hands each, where each
//    hand of one fits only one hand of the other, never change. So every so
//    often every seat is dealt again, narrowest first, each uniformly among
//    the hands that fit the seats before it: a tuple y is proposed with
//    probability q(y) = product of 1/fitting(y), and taken with probability
//    min(1, q(x)/q(y)), which for a uniform target is the Metropolis-Hastings
//    rule and keeps the uniform distribution too. It proposes every valid
//    tuple, so the walk reaches every tuple from every other.
// Kept by both moves and able to reach everything, the uniform distribution
// is the walk's only one; the averages of its deals converge to the averages
// over every valid deal. A step that stays where it is counts as a deal
// again: that is its weight. A start other than a uniform one fades as the
// walk goes on; each walk first makes some updates that are not counted.

#include "core/cards.h"
#include "core/deal_search.h"
#include "core/secure_random.h"

#include <algorithm>
#include <cstdint>

namespace equity_detail {

class SeatWalk {
    static constexpr int kMaxWalkSeats = 10;
    // Seat updates per deal: one seat in turn changes, the board is new in
    // every deal (see bench/README.md for the choice).
    static constexpr int kUpdatesPerDeal = 1;

public:
    // seats[j]: the list of walking seat j, engine seat engineSeat[j]; fixed:
    // the cards no hand may hold; start: positions of one valid deal.
    void Start(const SeatList* seats, const int* engineSeat, int n, CardMask fixed, const std::uint32_t* start)
    {
        m_n = std::min(n, kMaxWalkSeats);
        m_fixed = fixed;
        m_all = fixed;
        std::uint64_t total = 0;
        for (int j = 0; j < m_n; ++j) {
            m_row[j] = seats[j].hands;
            m_count[j] = seats[j].count;
            m_engineSeat[j] = engineSeat[j];
            m_hand[j] = m_row[j][start[j]];
            m_all |= m_hand[j];
            m_redraw[j] = RedrawBelow(m_count[j]);
            // Draws before listing the fitting hands instead: about what the
            // listing costs (a draw reads the row at a random place).
            m_tries[j] = m_count[j] / 32;
            m_order[j] = j;
            total += m_count[j];
        }
        std::stable_sort(m_order, m_order + m_n, [this](int a, int b) { return m_count[a] < m_count[b]; });
        // A new deal of every seat reads every list three times: one every so
        // many deals keeps its share of the time small.
        m_redealEvery = std::max<std::uint64_t>(1, total / 32);
        m_untilRedeal = m_redealEvery;
        m_redrawSeat = RedrawBelow(static_cast<std::uint32_t>(m_n));
        m_warmUp = 100 * static_cast<std::uint32_t>(m_n);
    }

    // The next deal's hands of the walking seats into hands[engine seat];
    // *allUsed = the fixed cards and those hands.
    void Step(SecureRandom& random, CardMask* hands, CardMask* allUsed)
    {
        if (m_n == 0) {
            *allUsed = m_fixed;
            return;
        }
        if (m_warmUp != 0) [[unlikely]]
            WarmUp(random);
        for (int u = 0; u < kUpdatesPerDeal; ++u)
            Update(random, RandomSeat(random));
        if (--m_untilRedeal == 0) {
            Redeal(random);
            m_untilRedeal = m_redealEvery;
        }
        for (int j = 0; j < m_n; ++j)
            hands[m_engineSeat[j]] = m_hand[j];
        *allUsed = m_all;
    }

private:
    // 2^32 mod bound: the 32-bit values a draw below `bound` takes again.
    static std::uint32_t RedrawBelow(std::uint32_t bound)
    {
        return bound == 0 ? 0 : static_cast<std::uint32_t>((std::uint64_t{1} << 32) % bound);
    }

    // Uniform below `bound` (>= 1): a 32-bit value times the bound, top half,
    // drawn again where the low half falls below 2^32 mod bound.
    static std::uint32_t Below(SecureRandom& random, std::uint32_t bound, std::uint32_t redraw)
    {
        for (;;) {
            const std::uint64_t m = static_cast<std::uint64_t>(random.Next()) * bound;
            if (static_cast<std::uint32_t>(m) >= redraw)
                return static_cast<std::uint32_t>(m >> 32);
        }
    }

    int RandomSeat(SecureRandom& random) const
    {
        return static_cast<int>(Below(random, static_cast<std::uint32_t>(m_n), m_redrawSeat));
    }

    static std::uint32_t CountFitting(const CardMask* row, std::uint32_t count, CardMask out)
    {
        std::uint32_t fit = 0;
        for (std::uint32_t i = 0; i < count; ++i)
            fit += (row[i] & out) == 0;
        return fit;
    }
    // The fitting hand number `nth` (0-based) of the row.
    static CardMask NthFitting(const CardMask* row, std::uint32_t count, CardMask out, std::uint32_t nth)
    {
        for (std::uint32_t i = 0; i < count; ++i) {
            if ((row[i] & out) == 0 && nth-- == 0)
                return row[i];
        }
        return 0;
    }
    // A uniform hand of the row that holds no card of `out`; 0 when none does.
    static CardMask Fitting(SecureRandom& random, const CardMask* row, std::uint32_t count, CardMask out,
                            std::uint32_t* fitting)
    {
        const std::uint32_t fit = CountFitting(row, count, out);
        *fitting = fit;
        return fit == 0 ? 0 : NthFitting(row, count, out, Below(random, fit, RedrawBelow(fit)));
    }

    // Seat j anew, uniform among the hands of its list that fit the others:
    // a few draws of the whole list first (the first that fits is as uniform
    // among the fitting hands as any), the fitting hands counted when they
    // are scarce.
    void Update(SecureRandom& random, int j)
    {
        const CardMask others = m_all & ~m_hand[j];
        const CardMask* row = m_row[j];
        for (std::uint32_t t = 0; t < m_tries[j]; ++t) {
            const CardMask h = row[Below(random, m_count[j], m_redraw[j])];
            if ((h & others) == 0) {
                Set(j, others, h);
                return;
            }
        }
        std::uint32_t fit = 0;
        const CardMask h = Fitting(random, row, m_count[j], others, &fit);
        if (fit != 0)  // always: the seat's own hand fits
            Set(j, others, h);
    }

    void Set(int j, CardMask others, CardMask hand)
    {
        m_all = others | hand;
        m_hand[j] = hand;
    }

    // Every seat dealt again, taken by the rule of point 2 above.
    void Redeal(SecureRandom& random)
    {
        CardMask proposed[kMaxWalkSeats];
        CardMask outNew = m_fixed, outOld = m_fixed;
        double ratio = 1.0;  // q(x) / q(y)
        for (int i = 0; i < m_n; ++i) {
            const int j = m_order[i];
            std::uint32_t fitNew = 0;
            const CardMask h = Fitting(random, m_row[j], m_count[j], outNew, &fitNew);
            if (fitNew == 0)
                return;  // a dead end proposes nothing
            const std::uint32_t fitOld = CountFitting(m_row[j], m_count[j], outOld);
            ratio *= static_cast<double>(fitNew) / static_cast<double>(fitOld);
            proposed[j] = h;
            outNew |= h;
            outOld |= m_hand[j];
        }
        if (ratio < 1.0) {
            const double u = static_cast<double>(random.Next64() >> 11) * 0x1.0p-53;
            if (u >= ratio)
                return;
        }
        for (int j = 0; j < m_n; ++j)
            m_hand[j] = proposed[j];
        m_all = outNew;
    }

    void WarmUp(SecureRandom& random)
    {
        Redeal(random);
        for (; m_warmUp != 0; --m_warmUp)
            Update(random, RandomSeat(random));
    }

    int m_n = 0;
    CardMask m_fixed = 0;
    CardMask m_all = 0;  // the fixed cards and every walking seat's hand
    const CardMask* m_row[kMaxWalkSeats] = {};
    std::uint32_t m_count[kMaxWalkSeats] = {};
    std::uint32_t m_redraw[kMaxWalkSeats] = {};
    std::uint32_t m_tries[kMaxWalkSeats] = {};
    int m_engineSeat[kMaxWalkSeats] = {};
    int m_order[kMaxWalkSeats] = {};  // narrowest first
    std::uint32_t m_redrawSeat = 0;
    CardMask m_hand[kMaxWalkSeats] = {};
    std::uint64_t m_redealEvery = 1;
    std::uint64_t m_untilRedeal = 1;
    std::uint32_t m_warmUp = 0;
};

}  // namespace equity_detail
