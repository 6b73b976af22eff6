#pragma once
// Whether a table can be dealt at all, decided before any dealing: one hand
// for every seat from its list, no card twice and none of the cards already
// out (known board, dead cards). Dealing at random cannot tell a table that
// has no such deal from one whose deals are merely rare; a search can.

#include "core/cards.h"

#include <cstdint>

namespace equity_detail {

struct SeatList {
    const CardMask* hands = nullptr;
    std::uint32_t count = 0;
};

enum class DealSearchResult { kFound, kNone, kUndecided };

// Hand tests the search may make before it gives up undecided: a few tenths
// of a second. Tables that need more are beyond anything the range language
// writes by hand; they are dealt by rejection as before.
inline constexpr std::uint64_t kDealSearchBudget = std::uint64_t{1} << 27;

// kFound with positions[k] (into seats[k].hands) of one deal, kNone when no
// deal exists, kUndecided when `budget` hand tests did not settle it (at
// once for a budget of 0).
DealSearchResult FindOneDeal(const SeatList* seats, int n, CardMask used, std::uint32_t* positions,
                             std::uint64_t budget = kDealSearchBudget);

}  // namespace equity_detail
