// The fixed-count simulations: exact attempt counts, their progress calls,
// failures, and agreement with an exact enumeration.
#include "equity_fixture.h"

using namespace equity_test;

namespace {

class FixedCountSimulation : public WorkersTest {};
OV_WORKER_COUNTS(FixedCountSimulation);

CardMask g_rows[kMaxSeats][kHandCount];

TEST_P(FixedCountSimulation, HandsAgreeWithEnumerationOnATurn)
{
    const CardMask hands[] = {Cards("Ah2h3c4c"), Cards("KsKd5s6d"), Cards("9h9d8c7c")};
    const CardMask board = Cards("3h7h8dQs");
    const int trials = 60000;
    // The river is drawn from the 48 cards off the board; 12 of them are in the hands.
    const double deals = trials * 36.0 / 48.0;
    for (int hiLo = 0; hiLo < 2; ++hiLo) {
        double equity[kMaxSeats] = {};
        const int rc = hiLo ? SimulateHandsHiLo(nullptr, nullptr, hands, 3, equity, trials, board)
                            : SimulateHandsHi(nullptr, nullptr, hands, 3, equity, trials, board);
        ASSERT_EQ(rc, kEquityDone);
        const Exact exact = Enumerate({{hands[0]}, {hands[1]}, {hands[2]}}, board, 5, 0, hiLo != 0);
        for (int k = 0; k < 3; ++k)
            ExpectNear(equity[k], exact, k, 0, static_cast<std::uint64_t>(deals), hiLo ? "hands hi/lo" : "hands hi");
        EXPECT_NEAR(equity[0] + equity[1] + equity[2], 100.0, 1e-9);
    }
}

TEST_P(FixedCountSimulation, RangesAgreeWithEnumeration)
{
    // Disjoint ranges that fit the board: every attempt is accepted.
    const std::vector<std::vector<CardMask>> ranges = {Range({"AhAd2c3c", "AsAc4d5d"}),
                                                        Range({"KsKh6d6h", "9d8d7c6c"})};
    Rows rows;
    rows.ranges = ranges;
    rows.WriteTo(g_rows);
    const CardMask board = Cards("2s7h9h");
    for (int hiLo = 0; hiLo < 2; ++hiLo) {
        double equity[kMaxSeats];
        const int rc = hiLo ? SimulateRangesHiLo(g_rows, rows.count, 2, 80000, equity, board)
                            : SimulateRangesHi(g_rows, rows.count, 2, 80000, equity, board);
        ASSERT_EQ(rc, kEquityDone);
        const Exact exact = Enumerate(ranges, board, 5, 0, hiLo != 0);
        for (int k = 0; k < 2; ++k)
            ExpectNear(equity[k], exact, k, 0, 80000, "ranges");
        for (int k = 2; k < kMaxSeats; ++k)
            EXPECT_EQ(equity[k], 0.0);
    }
}

TEST_P(FixedCountSimulation, RangesAreDealtOnlyTheHandsThatMissTheBoard)
{
    // Each row holds one hand that fits the board and every hand holding a board card: picked
    // blindly from the rows, hardly one attempt in 8.5 billion would be a deal, and a table that
    // can be dealt would end as impossible.
    const CardMask board = Cards("2s7h9cJdQs");
    const std::vector<CardMask> clashing = EveryHandWhere([board](CardMask h) { return (h & board) != 0; });
    Rows rows;
    rows.ranges = {{Cards("AhAd2c3c")}, {Cards("KsKh5d6d")}};
    for (auto& row : rows.ranges)
        row.insert(row.end(), clashing.begin(), clashing.end());
    rows.WriteTo(g_rows);
    for (int hiLo = 0; hiLo < 2; ++hiLo) {
        double equity[kMaxSeats] = {};
        const int rc = hiLo ? SimulateRangesHiLo(g_rows, rows.count, 2, 2000, equity, board)
                            : SimulateRangesHi(g_rows, rows.count, 2, 2000, equity, board);
        ASSERT_EQ(rc, kEquityDone) << hiLo;
        EXPECT_DOUBLE_EQ(equity[0], 100.0);
        EXPECT_DOUBLE_EQ(equity[1], 0.0);
    }
}

// Dead cards are out of play: on this turn the king of spades is player 1's only winning
// river, and a hand holding it (a straight draw that wins on nine rivers) is never dealt. With
// the king dead player 1 wins nothing, in every one of a hundred thousand deals; a fixed hand
// holding a dead card has no deal at all.
TEST_P(FixedCountSimulation, DeadCardsAreInNoHandAndNeverOnTheBoard)
{
    const CardMask board = Cards("AsKd7c2h"), dead = Cards("Ks");
    const CardMask hands[] = {Cards("KhKc9d8d"), Cards("AhAd4s5s")};
    Rows rows;
    rows.ranges = {Range({"KhKc9d8d", "KsQsJsTs"}), Range({"AhAd4s5s"})};
    rows.WriteTo(g_rows);
    const int trials = 100000;
    for (int hiLo = 0; hiLo < 2; ++hiLo) {
        SCOPED_TRACE(hiLo ? "hi/lo" : "hi");
        double equity[kMaxSeats] = {};
        ASSERT_EQ(hiLo ? SimulateHandsHiLo(nullptr, nullptr, hands, 2, equity, trials, board, dead)
                       : SimulateHandsHi(nullptr, nullptr, hands, 2, equity, trials, board, dead),
                  kEquityDone);
        EXPECT_EQ(equity[0], 0.0) << "hands";
        EXPECT_EQ(equity[1], 100.0) << "hands";
        ASSERT_EQ(hiLo ? SimulateRangesHiLo(g_rows, rows.count, 2, trials, equity, board, dead)
                       : SimulateRangesHi(g_rows, rows.count, 2, trials, equity, board, dead),
                  kEquityDone);
        EXPECT_EQ(equity[0], 0.0) << "ranges";
        EXPECT_EQ(equity[1], 100.0) << "ranges";
        // Without dead cards the king comes on one river in forty.
        ASSERT_EQ(hiLo ? SimulateHandsHiLo(nullptr, nullptr, hands, 2, equity, trials, board)
                       : SimulateHandsHi(nullptr, nullptr, hands, 2, equity, trials, board),
                  kEquityDone);
        EXPECT_GT(equity[0], 1.0);
    }
    const CardMask holdingDead[] = {Cards("KsQsJsTs"), Cards("AhAd4s5s")};
    double equity[kMaxSeats] = {};
    EXPECT_EQ(SimulateHandsHi(nullptr, nullptr, holdingDead, 2, equity, 1000, board, dead), kEquityNoValidDeal);
}

TEST_P(FixedCountSimulation, RangesFailWithZeros)
{
    Rows rows;
    rows.ranges = {Range({"AhAd2c3c"}), Range({"AhAd2c3c"})};  // always the same hand
    rows.WriteTo(g_rows);
    struct Case {
        int trials;
        int count1;
    };
    for (const Case c : {Case{0, 1}, Case{-5, 1}, Case{200000, 1}, Case{10, 0}}) {
        int count[kMaxSeats] = {1, c.count1};
        double equity[kMaxSeats];
        for (double& v : equity)
            v = 3.0;
        EXPECT_EQ(SimulateRangesHi(g_rows, count, 2, c.trials, equity, 0), kEquityNoValidDeal) << c.trials;
        EXPECT_EQ(SimulateRangesHiLo(g_rows, count, 2, c.trials, equity, 0), kEquityNoValidDeal);
        for (double v : equity)
            EXPECT_EQ(v, 0.0);
    }
}

// Input the simulations cannot use answers "no valid deal" without reading
// or writing past what it was given.
TEST_P(FixedCountSimulation, UnusableInputAnswersNoValidDeal)
{
    Rows rows;
    rows.ranges = std::vector<std::vector<CardMask>>(kMaxSeats, Range({"AhAd2c3c", "KsKh5d6d"}));
    rows.WriteTo(g_rows);
    const CardMask sixCards = Cards("2s7h9cJdQs3d");
    struct Case {
        const char* what;
        int n;
        CardMask board;
    };
    for (const Case c : {Case{"no seat", 0, 0}, Case{"eleven seats", kMaxSeats + 1, 0},
                         Case{"negative seats", -1, 0}, Case{"six board cards", 2, sixCards}}) {
        double equity[kMaxSeats];
        for (double& v : equity)
            v = 3.0;
        EXPECT_EQ(SimulateRangesHi(g_rows, rows.count, c.n, 1000, equity, c.board), kEquityNoValidDeal) << c.what;
        EXPECT_EQ(SimulateRangesHiLo(g_rows, rows.count, c.n, 1000, equity, c.board), kEquityNoValidDeal) << c.what;
        for (double v : equity)
            EXPECT_EQ(v, 0.0) << c.what;
        const CardMask hands[kMaxSeats + 1] = {Cards("AhAd2c3c"), Cards("KsKh5d6d")};
        EXPECT_EQ(SimulateHandsHi(nullptr, nullptr, hands, c.n, equity, 1000, c.board), kEquityNoValidDeal) << c.what;
    }
    // No array for the results: nothing is written, nothing is dealt.
    EXPECT_EQ(SimulateRangesHi(g_rows, rows.count, 2, 1000, nullptr, 0), kEquityNoValidDeal);
    const CardMask hands[] = {Cards("AhAd2c3c"), Cards("KsKh5d6d")};
    EXPECT_EQ(SimulateHandsHiLo(nullptr, nullptr, hands, 2, nullptr, 1000, 0), kEquityNoValidDeal);
}

TEST_P(FixedCountSimulation, CompleteBoardDealsOnlyHands)
{
    const CardMask hands[] = {Cards("AhAd2c3c"), Cards("KsKh5d6d")};
    double equity[kMaxSeats] = {};
    ASSERT_EQ(SimulateHandsHi(nullptr, nullptr, hands, 2, equity, 1000, Cards("2s7h9cJdQs")), kEquityDone);
    EXPECT_DOUBLE_EQ(equity[0], 100.0);
    EXPECT_DOUBLE_EQ(equity[1], 0.0);
}

TEST_P(FixedCountSimulation, HandsProgressEvery16000AcceptedDeals)
{
    const CardMask hands[] = {Cards("AhAd2c3c"), Cards("KsKh5d6d")};
    for (int stopAt : {0, 1}) {
        Recorder recorder;
        recorder.seats = 2;
        recorder.stopAt = stopAt;
        double equity[kMaxSeats] = {};
        // A five-card board misses the eight cards of the hands in 1,086,008 of 2,598,960
        // draws: about 54,300 of the 130,000 attempts are accepted deals.
        ASSERT_EQ(SimulateHandsHi(Recorder::Callback, &recorder, hands, 2, equity, 130000, 0), kEquityDone);
        const auto& calls = recorder.calls;
        // start, progress at 16,000, 32,000 and 48,000 accepted deals (or only the first), end
        ASSERT_EQ(calls.size(), stopAt ? 3u : 5u);
        EXPECT_EQ(calls.front().isStart, 1);
        for (std::size_t i = 1; i < calls.size(); ++i) {
            EXPECT_EQ(calls[i].isStart, 0);
            EXPECT_EQ(calls[i].values[0], equity);
            EXPECT_EQ(calls[i].show[0], 1);
            EXPECT_EQ(calls[i].values[1], nullptr);
        }
        // The end call shows what the function leaves in the array.
        EXPECT_EQ(calls.back().first[0], equity[0]);
        EXPECT_NEAR(equity[0] + equity[1], 100.0, 1e-9);
    }
}

TEST_P(FixedCountSimulation, ClashingHandsRejectEveryAttempt)
{
    const CardMask hands[] = {Cards("AhAd2c3c"), Cards("AhKh5d6d")};
    Recorder recorder;
    recorder.seats = 2;
    double equity[kMaxSeats] = {5.0, 5.0};
    EXPECT_EQ(SimulateHandsHiLo(Recorder::Callback, &recorder, hands, 2, equity, 40000, 0), kEquityNoValidDeal);
    ASSERT_EQ(recorder.calls.size(), 2u);  // start and end, no progress
    EXPECT_EQ(equity[0], 0.0);
    EXPECT_EQ(equity[1], 0.0);
    // A hand that is not four cards cannot be evaluated: no deal either.
    const CardMask odd[] = {Cards("AhAd2c"), Cards("KsKh5d6d")};
    EXPECT_EQ(SimulateHandsHi(nullptr, nullptr, odd, 2, equity, 100, 0), kEquityNoValidDeal);
}

}  // namespace
