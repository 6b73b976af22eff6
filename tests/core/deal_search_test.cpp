// The search for one deal of a table: against a brute-force look at every
// tuple of hands on small tables, and on tables without any deal whose
// every seat has thousands of hands, which it must settle without trying
// every tuple.
#include "equity_fixture.h"

#include "core/deal_search.h"

#include <random>

using namespace equity_test;
using equity_detail::DealSearchResult;
using equity_detail::FindOneDeal;
using equity_detail::SeatList;

namespace {

// Lists pointing into `seats` (which must outlive them).
std::vector<SeatList> Lists(const std::vector<std::vector<CardMask>>& seats)
{
    std::vector<SeatList> lists;
    for (const auto& s : seats)
        lists.push_back({s.data(), static_cast<std::uint32_t>(s.size())});
    return lists;
}

// Whether some tuple of the seats' hands uses no card twice and none of `used`.
bool AnyDeal(const std::vector<std::vector<CardMask>>& seats, std::size_t k, CardMask used)
{
    if (k == seats.size())
        return true;
    for (CardMask h : seats[k]) {
        if (!(h & used) && AnyDeal(seats, k + 1, used | h))
            return true;
    }
    return false;
}

void ExpectDealAt(const std::vector<std::vector<CardMask>>& seats, CardMask used, const std::uint32_t* at)
{
    for (std::size_t k = 0; k < seats.size(); ++k) {
        ASSERT_LT(at[k], seats[k].size());
        const CardMask h = seats[k][at[k]];
        EXPECT_EQ(h & used, 0u) << "seat " << k;
        used |= h;
    }
}

// Every four-card hand with at least `least` cards of `cards`.
std::vector<CardMask> HandsHolding(CardMask cards, int least)
{
    return EveryHandWhere([=](CardMask h) { return pokereval::numCards(h & cards) >= least; });
}

// Small tables whose hands come from a pool of a few cards, so that most
// tuples clash and many tables have no deal: the search agrees with trying
// every tuple, and the deal it finds is one.
TEST(DealSearch, AgreesWithEveryTupleOnSmallTables)
{
    std::mt19937_64 gen(51);
    int found = 0, none = 0;
    for (int table = 0; table < 3000; ++table) {
        const int n = 2 + static_cast<int>(gen() % 5);
        const int poolSize = 10 + static_cast<int>(gen() % 12);
        std::vector<int> pool(52);
        for (int c = 0; c < 52; ++c)
            pool[c] = c;
        std::shuffle(pool.begin(), pool.end(), gen);
        pool.resize(static_cast<std::size_t>(poolSize));
        std::vector<std::vector<CardMask>> seats(static_cast<std::size_t>(n));
        for (auto& s : seats) {
            const int hands = 1 + static_cast<int>(gen() % 6);
            for (int i = 0; i < hands; ++i) {
                CardMask h = 0;
                while (pokereval::numCards(h) < 4)
                    h |= pokereval::cardMask(pool[gen() % pool.size()]);
                s.push_back(h);
            }
        }
        const CardMask used = gen() % 2 ? pokereval::cardMask(pool[0]) : 0;
        const std::vector<SeatList> lists = Lists(seats);
        std::uint32_t at[kMaxSeats] = {};
        const DealSearchResult result = FindOneDeal(lists.data(), n, used, at);
        ASSERT_NE(result, DealSearchResult::kUndecided) << table;
        ASSERT_EQ(result == DealSearchResult::kFound, AnyDeal(seats, 0, used)) << table;
        if (result == DealSearchResult::kFound) {
            ExpectDealAt(seats, used, at);
            ++found;
        } else {
            ++none;
        }
    }
    // Both answers were put to the test.
    EXPECT_GT(found, 300);
    EXPECT_GT(none, 300);
}

// Tables without a deal that dealing could only guess at, each settled by
// the search: the same fixed hand twice, hands sharing the ace of spades,
// three seats wanting two aces each (6,768 hands a seat) behind a narrower
// one, four seats wanting four hearts, five seats wanting two of the eight
// aces and kings (no single rank is short), and a table whose only deals
// hold a dead card.
TEST(DealSearch, SettlesTablesWithoutADeal)
{
    const CardMask aces = Cards("AhAdAcAs"), kings = Cards("KhKdKcKs");
    const std::vector<CardMask> twoAces = HandsHolding(aces, 2);
    const std::vector<CardMask> fourHearts = HandsHolding(Cards("AhKhQhJhTh9h8h7h6h5h4h3h2h"), 4);
    const std::vector<CardMask> twoOfAcesAndKings = HandsHolding(aces | kings, 2);
    const std::vector<CardMask> narrow = HandsHolding(Cards("2c3c4c5c6c7c8c9cTc"), 4);
    struct Case {
        const char* name;
        std::vector<std::vector<CardMask>> seats;
        CardMask used;
    };
    const Case cases[] = {
        {"the same hand", {Range({"AsAhKsKh"}), Range({"AsAhKsKh"})}, 0},
        {"the ace of spades twice", {Range({"AsAhKsKh"}), Range({"AsQdJdTd"})}, 0},
        {"three seats of two aces", {twoAces, twoAces, twoAces}, 0},
        {"a narrow seat and three of two aces", {narrow, twoAces, twoAces, twoAces}, 0},
        {"four seats of four hearts", {fourHearts, fourHearts, fourHearts, fourHearts}, 0},
        {"five seats of two aces or kings",
         {twoOfAcesAndKings, twoOfAcesAndKings, twoOfAcesAndKings, twoOfAcesAndKings, twoOfAcesAndKings},
         0},
        {"two aces twice with an ace dead", {twoAces, twoAces}, Cards("Ah")},
    };
    for (const Case& c : cases) {
        const std::vector<SeatList> lists = Lists(c.seats);
        std::uint32_t at[kMaxSeats] = {};
        EXPECT_EQ(FindOneDeal(lists.data(), static_cast<int>(lists.size()), c.used, at), DealSearchResult::kNone)
            << c.name;
    }
    // One seat fewer, and each of those tables has deals: found.
    for (const Case& c : cases) {
        if (c.seats.size() < 3)
            continue;
        const std::vector<std::vector<CardMask>> fewer(c.seats.begin(), c.seats.end() - 1);
        const std::vector<SeatList> lists = Lists(fewer);
        std::uint32_t at[kMaxSeats] = {};
        ASSERT_EQ(FindOneDeal(lists.data(), static_cast<int>(lists.size()), c.used, at), DealSearchResult::kFound)
            << c.name;
        ExpectDealAt(fewer, c.used, at);
    }
}

// Beyond what counting settles (seven seats wanting two of the twelve aces,
// kings and queens, no two ranks of them short) the search must try hands;
// a budget too small to settle a table leaves it undecided, a budget of 0
// any table. A table without seats is dealt as it is.
TEST(DealSearch, UndecidedWithinTooSmallABudget)
{
    const std::vector<std::vector<CardMask>> seats(7, HandsHolding(Cards("AhAdAcAsKhKdKcKsQhQdQcQs"), 2));
    const std::vector<SeatList> lists = Lists(seats);
    std::uint32_t at[kMaxSeats] = {};
    EXPECT_EQ(FindOneDeal(lists.data(), 7, 0, at, 1000), DealSearchResult::kUndecided);
    EXPECT_EQ(FindOneDeal(lists.data(), 2, 0, at, 0), DealSearchResult::kUndecided);
    EXPECT_EQ(FindOneDeal(lists.data(), 2, 0, at), DealSearchResult::kFound);
    EXPECT_EQ(FindOneDeal(nullptr, 0, 0, nullptr), DealSearchResult::kFound);
}

}  // namespace
