// The walk over a table's deals visits every valid tuple of hands equally
// often: a chi-square over the tuples of tiny tables, counted by trying
// every tuple, one of them a table where re-dealing one seat at a time alone
// could never leave the tuple it starts from.
#include "equity_fixture.h"

#include "core/deal_search.h"
#include "core/seat_walk.h"
#include "core/secure_random.h"

#include <map>
#include <random>

using namespace equity_test;
using equity_detail::DealSearchResult;
using equity_detail::SeatList;
using equity_detail::SeatWalk;

namespace {

// Every tuple of hands, one per seat, with no card twice and none of `used`.
void ValidTuples(const std::vector<std::vector<CardMask>>& seats, std::size_t k, CardMask used,
                 std::vector<CardMask>& tuple, std::map<std::vector<CardMask>, int>& out)
{
    if (k == seats.size()) {
        const int index = static_cast<int>(out.size());
        out.emplace(tuple, index);
        return;
    }
    for (CardMask h : seats[k]) {
        if (h & used)
            continue;
        tuple[k] = h;
        ValidTuples(seats, k + 1, used | h, tuple, out);
    }
}

// Walks `samples` times `spacing` steps from the deal the search finds and
// returns the chi-square of the tuples seen every `spacing` steps against
// the uniform distribution, with the number of tuples.
double ChiSquare(const std::vector<std::vector<CardMask>>& seats, CardMask fixed, int samples, int spacing,
                 int* tuples)
{
    std::vector<CardMask> tuple(seats.size());
    std::map<std::vector<CardMask>, int> valid;
    ValidTuples(seats, 0, fixed, tuple, valid);
    *tuples = static_cast<int>(valid.size());
    std::vector<SeatList> lists;
    std::vector<int> engineSeat;
    for (std::size_t k = 0; k < seats.size(); ++k) {
        lists.push_back({seats[k].data(), static_cast<std::uint32_t>(seats[k].size())});
        engineSeat.push_back(static_cast<int>(k));
    }
    const int n = static_cast<int>(seats.size());
    std::uint32_t start[kMaxSeats] = {};
    EXPECT_EQ(equity_detail::FindOneDeal(lists.data(), n, fixed, start), DealSearchResult::kFound);
    SeatWalk walk;
    walk.Start(lists.data(), engineSeat.data(), n, fixed, start);
    const std::uint32_t key[8] = {5, 1, 5, 1, 2, 0, 2, 6};
    SecureRandom random(key, 51);
    std::vector<double> seen(valid.size(), 0.0);
    CardMask hands[kMaxSeats];
    for (int s = 0; s < samples; ++s) {
        CardMask all = 0;
        for (int i = 0; i < spacing; ++i)
            walk.Step(random, hands, &all);
        tuple.assign(hands, hands + n);
        const auto it = valid.find(tuple);
        EXPECT_NE(it, valid.end()) << "a tuple that is not a deal";
        EXPECT_EQ(all, fixed | [&] {
            CardMask m = 0;
            for (int k = 0; k < n; ++k)
                m |= hands[k];
            return m;
        }());
        if (it != valid.end())
            seen[static_cast<std::size_t>(it->second)] += 1;
    }
    const double expected = static_cast<double>(samples) / static_cast<double>(valid.size());
    double chi = 0;
    for (double o : seen)
        chi += (o - expected) * (o - expected) / expected;
    return chi;
}

// Far above what uniform visits give: the mean of a chi-square is its
// degrees of freedom and its spread the root of twice that, and the visits
// every few steps are close to independent.
void ExpectUniform(double chi, int tuples, const char* what)
{
    ASSERT_GT(tuples, 1) << what;
    const double df = tuples - 1;
    EXPECT_LT(chi, df + 6 * std::sqrt(2 * df)) << what << ": " << tuples << " tuples";
}

TEST(SeatWalk, VisitsEveryTupleOfATinyTableEquallyOften)
{
    // Seat 1's AsQd4h5h shares the ace of spades with seat 0's AsKs2d3d and
    // its AhQc4s5s the ace of hearts with AhKh2c3c: (AhKh2c3c, AsQd4h5h) and
    // (AsKs2d3d, AhQc4s5s) are the only pairs, and changing one seat alone
    // leads from neither to the other.
    const std::vector<std::vector<CardMask>> locked = {
        Range({"AhKh2c3c", "AsKs2d3d"}),
        Range({"AsQd4h5h", "AhQc4s5s"}),
        Range({"9h8h7h6h", "9s8s7s6s", "9h8h4c6h", "TdTc9c9d"}),
    };
    int tuples = 0;
    double chi = ChiSquare(locked, 0, 40000, 8, &tuples);
    ExpectUniform(chi, tuples, "locked pairs");

    // Four seats of fourteen hands from a pool of 26 cards, with board cards
    // in and outside it: 77 deals among 38,416 tuples. Then three seats of
    // 64 hands from sixteen cards (2,000 or so deals), lists long enough that
    // an update draws from the whole list before it counts the fitting hands.
    std::mt19937_64 gen(2026);
    auto pooled = [&gen](int seats, int hands, int poolSize) {
        std::vector<int> pool;
        for (int c = 0; c < poolSize; ++c)
            pool.push_back(2 * c + 1);
        return PooledSeats(gen, seats, hands, pool);
    };
    chi = ChiSquare(pooled(4, 14, 26), pokereval::cardMask(1) | pokereval::cardMask(50), 40000, 8, &tuples);
    ExpectUniform(chi, tuples, "four seats of fourteen hands");
    EXPECT_GT(tuples, 50);
    chi = ChiSquare(pooled(3, 64, 16), 0, 200000, 8, &tuples);
    ExpectUniform(chi, tuples, "three seats of 64 hands");
    EXPECT_GT(tuples, 1000);
}

}  // namespace
