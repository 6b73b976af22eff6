// The statistics generator: the tally of one deal, the deals of a class,
// the checkpoint, and filling and checking the class table.

#include "core/equity_deal.h"
#include "core/handbase.h"
#include "temp_folder.h"
#include "tools/statsgen/checkpoint.h"
#include "tools/statsgen/finish.h"
#include "tools/statsgen/runner.h"
#include "tools/statsgen/simulate.h"

#include <gtest/gtest.h>

#include <fstream>
#include <numeric>
#include <random>
#include <stdexcept>
#include <string>

namespace {

using pokereval::HandVal;
using pokereval::kNoLow;
using pokereval::LowHandVal;
using statsgen::ClassTally;
using statsgen::kOpponents;
using statsgen::RowTally;

// One Hi/Lo pot among seats 0..seats-1, seat 0's share, written out seat by seat.
RowTally ReferenceDeal(const HandVal* hi, const LowHandVal* lo, int seats)
{
    // The running best starts at the worst value of each scale: 0 for the high, where larger wins,
    // and kNoLow for the low, where smaller wins. A seat without a low can therefore never beat
    // one that has a low.
    HandVal bestHi = 0;
    LowHandVal bestLo = kNoLow;
    for (int k = 0; k < seats; ++k) {
        bestHi = std::max(bestHi, hi[k]);
        bestLo = std::min(bestLo, lo[k]);
    }
    // If nobody has a low, bestLo is still kNoLow and equals the lo of every seat. Without this
    // flag all of them would count as winners of a low half that does not exist.
    const bool lowExists = bestLo != kNoLow;
    int kHi = 0, kLo = 0;
    for (int k = 0; k < seats; ++k) {
        kHi += hi[k] == bestHi;
        kLo += lowExists && lo[k] == bestLo;
    }
    // The hi and lo fields hold shares of their own half, while pot holds the share of the whole
    // pot. A high split three ways adds 1/3 to hiTie whether or not there is a low.
    RowTally r;
    const bool high = hi[0] == bestHi, low = lowExists && lo[0] == bestLo;
    if (high)
        (kHi == 1 ? r.hiWin : r.hiTie) += 1.0 / kHi;
    if (low)
        (kLo == 1 ? r.loWin : r.loTie) += 1.0 / kLo;
    if (lowExists) {
        // A scoop needs both halves unshared. When no low exists, winning the high alone is
        // enough, as the other branch has it.
        r.scoop = high && kHi == 1 && low && kLo == 1;
        // Each half is worth 0.5 and is divided among its own winners. A high tied by two seats
        // and a low won alone give 0.25 + 0.5 = 0.75.
        r.pot = (high ? 0.5 / kHi : 0) + (low ? 0.5 / kLo : 0);
    } else {
        r.scoop = high && kHi == 1;
        r.pot = high ? 1.0 / kHi : 0;
    }
    return r;
}

// Checks one AddDeal call against the reference for each number of opponents. Row n - 1 must look
// at the first n opponents only, so a strong hand in seat 5 may change rows 4 and up but not rows
// 0 to 3. The comparison is exact, not within a tolerance, so both sides must arrive at the very
// same doubles.
TEST(StatsTally, EveryRowSharesThePotAsAHiLoDealOfItsSeats)
{
    // Few distinct values, so that ties and missing lows are frequent.
    std::mt19937 gen(3);
    // Ten seats draw from four high values, so at least two seats hold equal highs in every deal.
    std::uniform_int_distribution<int> value(0, 3);
    for (int deal = 0; deal < 20000; ++deal) {
        HandVal hi[kOpponents + 1];
        LowHandVal lo[kOpponents + 1];
        for (int k = 0; k <= kOpponents; ++k) {
            hi[k] = static_cast<HandVal>(value(gen));
            const int l = value(gen);
            // A draw of 3 stands for no low, so about a quarter of the seats have none, and the
            // lows that do exist are 0, 1 or 2.
            lo[k] = l == 3 ? kNoLow : static_cast<LowHandVal>(l);
        }
        ClassTally t;
        // The class's own hand is passed apart from its opponents, so the opponent arrays begin at
        // seat 1.
        statsgen::AddDeal(t, hi[0], lo[0], hi + 1, lo + 1);
        ASSERT_EQ(t.deals, 1u);
        for (int n = 1; n <= kOpponents; ++n)
            ASSERT_EQ(t.rows[n - 1], ReferenceDeal(hi, lo, n + 1)) << "deal " << deal << ", " << n << " opponents";
    }
}

// Compares three tallies of the same real cards: the generator's rows, the engine's Hi tally and
// its Hi/Lo tally. The generator works from hand values evaluated beforehand, while the engine
// gets the hands and the prepared board.
TEST(StatsTally, AgreesWithTheEnginesTallyOnRealDeals)
{
    // The fixed seed deals the same cards in every run with the same library, so the deal number
    // in a failure message can be used to find the deal again.
    std::mt19937 gen(8);
    for (int deal = 0; deal < 3000; ++deal) {
        // The board takes the first five cards of the shuffled deck and seat k the four from index
        // 5 + 4k. Seat 9 ends at index 44, so no card is dealt twice and seven stay unused.
        int deck[52];
        std::iota(deck, deck + 52, 0);
        std::shuffle(deck, deck + 52, gen);
        pokereval::CardMask hands[kOpponents + 1] = {}, board = 0;
        for (int i = 0; i < 5; ++i)
            board |= pokereval::cardMask(deck[i]);
        for (int k = 0; k <= kOpponents; ++k)
            for (int i = 0; i < 4; ++i)
                hands[k] |= pokereval::cardMask(deck[5 + 4 * k + i]);
        pokereval::OmahaBoard prepared;
        ASSERT_EQ(prepared.prepare(board), 0);
        HandVal hi[kOpponents + 1];
        LowHandVal lo[kOpponents + 1];
        for (int k = 0; k <= kOpponents; ++k)
            ASSERT_EQ(pokereval::evalOmaha(hands[k], board, &hi[k], &lo[k]), 0);
        ClassTally t;
        statsgen::AddDeal(t, hi[0], lo[0], hi + 1, lo + 1);
        // The engine counts one table size per tally, so fresh ones are needed for each n. The
        // generator's single tally already holds all the sizes.
        for (int n = 1; n <= kOpponents; ++n) {
            EquityTallyHi h;
            EquityTallyHiLo hl;
            h.Reset();
            hl.Reset();
            equity_detail::HiGame::AddDeal(h, prepared, hands, n + 1);
            equity_detail::HiLoGame::AddDeal(hl, prepared, hands, n + 1);
            const RowTally& r = t.rows[n - 1];
            ASSERT_EQ(r.hiWin, h.winShare[0]);
            ASSERT_EQ(r.hiTie, h.tieShare[0]);
            // The high shares of the Hi/Lo tally are measured against the high half alone, so they
            // equal those of the Hi game even when a low takes half the pot.
            ASSERT_EQ(r.hiWin, hl.hiWinShare[0]);
            ASSERT_EQ(r.hiTie, hl.hiTieShare[0]);
            ASSERT_EQ(r.loWin, hl.loWinShare[0]);
            ASSERT_EQ(r.loTie, hl.loTieShare[0]);
            ASSERT_EQ(r.scoop, static_cast<double>(hl.scoops[0]));
            ASSERT_EQ(r.pot, hl.potShare[0]) << "deal " << deal << ", " << n << " opponents";
            // A tally kept current counts every seat that neither won nor shared as a loss.
            for (int k = 0; k <= n; ++k) {
                // This holds for every seat, not only for seat 0, whose shares were compared
                // above.
                ASSERT_EQ(h.losses[k] + h.wins[k] + h.ties[k], h.valid) << "deal " << deal << ", seat " << k;
                ASSERT_EQ(hl.hiLosses[k] + hl.hiWins[k] + hl.hiTies[k], hl.valid) << "deal " << deal << ", seat " << k;
            }
        }
    }
}

TEST(StatsTally, SharedHighAndOnlyLow)
{
    // Opponent 1 ties the high, and only the class's hand has a low: 0.25 + 0.5.
    const HandVal oppHi[kOpponents] = {7, 1, 1, 1, 1, 1, 1, 1, 1};
    // Row 0 sees only the first entry, but AddDeal fills the rows for all nine opponents, so every
    // entry needs a value.
    const LowHandVal oppLo[kOpponents] = {kNoLow, kNoLow, kNoLow, kNoLow, kNoLow, kNoLow, kNoLow, kNoLow, kNoLow};
    ClassTally t;
    statsgen::AddDeal(t, 7, 5, oppHi, oppLo);
    EXPECT_DOUBLE_EQ(t.rows[0].pot, 0.75);
    EXPECT_DOUBLE_EQ(t.rows[0].hiTie, 0.5);
    EXPECT_DOUBLE_EQ(t.rows[0].loWin, 1.0);
    EXPECT_DOUBLE_EQ(t.rows[0].scoop, 0.0);
}

// Reads a card at offsets 0, 2, 4 and 6 of a text such as AhAdKhKd. The text must name four
// different cards, because a repeated one would merge into the same bit and leave a hand of three.
pokereval::CardMask Hand(const char* text)
{
    pokereval::CardMask m = 0;
    for (int i = 0; i < 4; ++i) {
        int index = -1;
        pokereval::cardFromString(text + 2 * i, &index);
        m |= pokereval::cardMask(index);
    }
    return m;
}

// The arguments after the hand are the seed, the class index and the number of deals. The same
// hand under another class index must get other deals, so classes do not share one random
// sequence.
TEST(StatsSimulation, DealsDependOnSeedAndClassOnly)
{
    const pokereval::CardMask aakk = Hand("AhAdKhKd");
    const ClassTally a = statsgen::SimulateClass(aakk, 5, 17, 3000);
    // The tallies must be equal to the last bit. The checkpoint test relies on this when it
    // compares a resumed run with a direct simulation.
    EXPECT_EQ(a, statsgen::SimulateClass(aakk, 5, 17, 3000));
    EXPECT_FALSE(a == statsgen::SimulateClass(aakk, 5, 18, 3000));
    EXPECT_FALSE(a == statsgen::SimulateClass(aakk, 6, 17, 3000));
    EXPECT_EQ(a.deals, 3000u);
}

TEST(StatsSimulation, KnownEquitiesAndFairShares)
{
    // Aces with kings double-suited win about 71 % heads-up in Omaha Hi.
    const ClassTally aakk = statsgen::SimulateClass(Hand("AhAdKhKd"), 1, 0, 40000);
    // At 71 % over 40,000 deals the standard error is about 0.23 points, so a tolerance of 1.5 is
    // more than six of them.
    EXPECT_NEAR(statsgen::HiEquity(aakk, 0), 71.0, 1.5);
    // Every row hands out whole pots: a hand's equities fall with more opponents
    // and stay above its fair share for a strong hand, below it for a weak one.
    const ClassTally weak = statsgen::SimulateClass(Hand("Kc8d7h2s"), 1, 1, 40000);
    for (int row = 0; row < kOpponents; ++row) {
        // Row 0 is heads-up, so the fair share is 100 / 2 = 50 %; row 8 has ten seats and 100 / 10
        // = 10 %.
        const double fair = 100.0 / (row + 2);
        EXPECT_GT(statsgen::HiEquity(aakk, row), fair);
        EXPECT_GT(statsgen::HiLoEquity(aakk, row), fair);
        EXPECT_LT(statsgen::HiEquity(weak, row), fair);
        EXPECT_LT(statsgen::HiLoEquity(weak, row), fair);
        if (row > 0) {
            EXPECT_LT(statsgen::HiEquity(aakk, row), statsgen::HiEquity(aakk, row - 1));
        }
    }
}

// Deals of n opponents drawn one by one, evaluated seat by seat.
RowTally IndependentRow(pokereval::CardMask hand, int opponents, int deals, unsigned seed)
{
    // A slower way to the same equities that shares no dealing code with SimulateClass. Only the
    // high shares and the pot are summed, as the caller compares nothing else.
    std::mt19937 gen(seed);
    std::uniform_int_distribution<int> card(0, 51);
    RowTally sum;
    // Draws again until the card is free, which leaves each unused card equally likely. The card
    // is marked in the caller's mask at once, so the next draw cannot return it.
    auto draw = [&](pokereval::CardMask& used) {
        pokereval::CardMask c;
        do
            c = pokereval::cardMask(card(gen));
        while (c & used);
        used |= c;
        return c;
    };
    for (int d = 0; d < deals; ++d) {
        // Seat 0 keeps the class's hand in every deal. Its cards start out as used, so neither the
        // board nor an opponent can receive them.
        pokereval::CardMask used = hand, board = 0, hands[kOpponents + 1] = {hand};
        for (int i = 0; i < 5; ++i)
            board |= draw(used);
        for (int k = 1; k <= opponents; ++k)
            for (int i = 0; i < 4; ++i)
                hands[k] |= draw(used);
        HandVal hi[kOpponents + 1];
        LowHandVal lo[kOpponents + 1];
        for (int k = 0; k <= opponents; ++k)
            pokereval::evalOmaha(hands[k], board, &hi[k], &lo[k]);
        const RowTally r = ReferenceDeal(hi, lo, opponents + 1);
        sum.hiWin += r.hiWin;
        sum.hiTie += r.hiTie;
        sum.pot += r.pot;
    }
    return sum;
}

TEST(StatsSimulation, AgreesWithDealsDrawnOneByOne)
{
    // Near 50 % the standard error of 20,000 deals is about 0.35 points, and about 0.5 for the
    // difference of two independent estimates. The tolerance of 2.0 is four times that.
    constexpr int kDeals = 20000;
    for (const char* text : {"AhAdKhKd", "Kc8d7h2s", "5s4s3d2d"}) {
        const pokereval::CardMask hand = Hand(text);
        const ClassTally t = statsgen::SimulateClass(hand, 4, 0, kDeals);
        // One simulated tally serves all three table sizes through rows 0, 3 and 8, while the
        // reference deals anew for each size.
        for (int opponents : {1, 4, 9}) {
            const RowTally ref = IndependentRow(hand, opponents, kDeals, 99);
            const double refHi = (ref.hiWin + ref.hiTie) * 100.0 / kDeals;
            const double refHiLo = ref.pot * 100.0 / kDeals;
            EXPECT_NEAR(statsgen::HiEquity(t, opponents - 1), refHi, 2.0) << text << " vs " << opponents;
            EXPECT_NEAR(statsgen::HiLoEquity(t, opponents - 1), refHiLo, 2.0) << text << " vs " << opponents;
        }
    }
}

// Stops a run partway, damages the end of its file, resumes it, and expects the tallies an
// uninterrupted run would give.
TEST(StatsCheckpoint, StoppedRunContinuesToTheSameResult)
{
    TempFolder folder;
    const auto path = folder.path() / "run.bin";
    // Class 3 gets a different hand, so a run that mixed up the hands of its classes would fail
    // the comparison at the end.
    std::vector<pokereval::CardMask> hands(kClassCount, Hand("AhAdKhKd"));
    hands[3] = Hand("7c6c5d4d");
    const std::vector<int> classes = {0, 1, 2, 3, 4, 5};
    const statsgen::RunOptions options{{9, 500}, 2};
    std::atomic<bool> stop{false};

    {   // Stopped after three classes.
        // The inner block ends this checkpoint's life before the test writes to the file itself.
        statsgen::Checkpoint cp;
        std::string error;
        ASSERT_TRUE(cp.Open(path, options.run, &error)) << error;
        ASSERT_TRUE(statsgen::RunClasses(hands, classes, options, cp, stop, [&](int finished, int) {
            if (finished >= 3) stop = true;
        }));
        // More than three classes may be finished, as others can be under way when the stop is
        // set. Fewer than all six must be, or there would be nothing left to resume.
        EXPECT_GE(cp.Finished().size(), 3u);
        EXPECT_LT(cp.Finished().size(), classes.size());
    }
    {   // A torn record at the end is dropped.
        std::ofstream torn(path, std::ios::binary | std::ios::app);
        torn << "half a record";
    }
    // The flag is still set from the first run and would stop the resumed one as well.
    stop = false;
    statsgen::Checkpoint resumed;
    std::string error;
    ASSERT_TRUE(resumed.Open(path, options.run, &error)) << error;
    const std::size_t before = resumed.Finished().size();
    int ran = 0;
    ASSERT_TRUE(statsgen::RunClasses(hands, classes, options, resumed, stop, [&](int, int) { ++ran; }));
    // The callback counts the classes run now. Together with those read from the file they must
    // make six, so no finished class is simulated a second time.
    EXPECT_EQ(before + ran, classes.size());
    ASSERT_EQ(resumed.Finished().size(), classes.size());
    // Covers the classes finished before the stop as well as those run after it, so it checks both
    // the stored records and the new results.
    for (int k : classes)
        EXPECT_EQ(resumed.Finished().at(k), statsgen::SimulateClass(hands[k], 9, k, 500)) << k;

    // Everything went to the file, and another run's identity is refused.
    statsgen::Checkpoint again;
    ASSERT_TRUE(again.Open(path, options.run, &error)) << error;
    EXPECT_EQ(again.Finished(), resumed.Finished());
    statsgen::Checkpoint other;
    // The seed and the number of deals are both part of the run's identity. Changing either must
    // refuse the file, or tallies from different deals would be mixed.
    EXPECT_FALSE(other.Open(path, {10, 500}, &error));
    EXPECT_FALSE(other.Open(path, {9, 501}, &error));
}

TEST(StatsFinish, PositionsRankEquityWithTiesByClassIndex)
{
    std::vector<ClassTally> tallies(kClassCount);
    std::mt19937 gen(1);
    for (int k = 0; k < kClassCount; ++k) {
        ClassTally& t = tallies[k];
        t.deals = 100;
        for (int row = 0; row < kOpponents; ++row) {
            // Equities in whole deals so that many classes tie.
            t.rows[row].hiWin = gen() % 60;
            // With 100 deals a share of 1 is one percent, so the high equity is hiWin + 0.5 and
            // takes only 60 different values over all classes.
            t.rows[row].hiTie = 0.5;
            t.rows[row].pot = gen() % 60;
            t.rows[row].loWin = 12.345;
        }
    }
    std::vector<HandClassRecord> classes(kClassCount);
    for (HandClassRecord& c : classes)
        c.comboCount = 1;
    classes[5].stats[kStatWin][10] = 77;  // row 10 is cleared
    statsgen::FillStats(tallies, classes.data());

    auto hi = [&](int k, int row) { return statsgen::HiEquity(tallies[k], row); };
    for (int row = 0; row < kOpponents; ++row) {
        for (int k = 1; k < kClassCount; ++k) {
            // Position order agrees with equity order, equal equities by index.
            const int a = k - 1, b = k;
            // Position 0 is the best. If classes 4 and 5 both have 30.5 %, class 4 must come
            // first; if class 5 has 31.5 %, it must come before class 4.
            if (hi(a, row) >= hi(b, row))
                ASSERT_LT(classes[a].stats[kStatPos][row], classes[b].stats[kStatPos][row]);
            else
                ASSERT_GT(classes[a].stats[kStatPos][row], classes[b].stats[kStatPos][row]);
        }
        // Percentages are stored in hundredths: 37 wins in 100 deals become 3700, and the half
        // deal of ties becomes 50.
        EXPECT_EQ(classes[0].stats[kStatWin][row], static_cast<int>(tallies[0].rows[row].hiWin * 100));
        EXPECT_EQ(classes[0].stats[kStatSplit][row], 50);
        EXPECT_EQ(classes[0].stats[kStatWinLo][row], 1235);  // 12.345 % rounded to hundredths
        EXPECT_EQ(classes[0].stats[kStatWinHi][row], classes[0].stats[kStatWin][row]);
    }
    // Row 9: the mean of equity x (n + 1); its other columns and row 10 stay 0.
    std::vector<double> multi(kClassCount, 0);
    // Multiplying by the number of players puts the rows on one scale: a fair share gives 50 x 2 =
    // 100 heads-up and 10 x 10 = 100 against nine opponents. Without it the small tables would
    // dominate the mean.
    for (int k = 0; k < kClassCount; ++k)
        for (int row = 0; row < kOpponents; ++row)
            multi[k] += hi(k, row) * (row + 2) / kOpponents;
    // max_element returns the first of equal maxima, which matches the rule that ties go to the
    // lower class index.
    const int best = static_cast<int>(std::max_element(multi.begin(), multi.end()) - multi.begin());
    EXPECT_EQ(classes[best].stats[kStatPos][kOutsideRankingRow], 0);
    EXPECT_EQ(classes[5].stats[kStatWin][kOutsideRankingRow], 0);
    EXPECT_EQ(classes[5].stats[kStatWin][10], 0);
    // Positions are permutations; the made-up equities do not average the fair share.
    const std::vector<std::string> problems = statsgen::CheckStats(classes.data(), 0.05);
    for (const std::string& p : problems)
        EXPECT_EQ(p.find("permutation"), std::string::npos) << p;
    // Random equities must be reported for missing the fair share, which also shows that the loop
    // above had messages to look through.
    EXPECT_FALSE(problems.empty());
}

TEST(StatsFinish, CheckFindsRepeatedPositions)
{
    // Every class is given its own index as its position, which is a valid permutation in each
    // row, and then a single entry is spoiled.
    std::vector<HandClassRecord> classes(kClassCount);
    for (int k = 0; k < kClassCount; ++k) {
        classes[k].comboCount = 1;
        for (int row = 0; row < kStatRows - 1; ++row)
            classes[k].stats[kStatPos][row] = classes[k].stats[kStatPosHiLo][row] = k;
    }
    // Position 8 now appears twice in row 4 and position 7 not at all, yet this must be reported
    // as one problem.
    classes[7].stats[kStatPosHiLo][4] = 8;
    // All equities here are 0, far from a fair share. The huge tolerance silences that check, so
    // only the repeated position is left to report.
    const std::vector<std::string> problems = statsgen::CheckStats(classes.data(), 1e9);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("row 4"), std::string::npos);
}

}  // namespace

// ---- The statistics shipped in data/Omaha.bin.

namespace {

double ShippedHi(const HandClassRecord& c, int row)
{
    // Win and split are stored in hundredths of a percent, so 3700 and 50 give 37.5.
    return (c.stats[kStatWin][row] + c.stats[kStatSplit][row]) / 100.0;
}

// Loads the shipped tables once for all tests of the suite and shares them through s_base. The
// tests only read them, so their order does not matter.
class ShippedStatistics : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_base = new COmahaBase;
        ASSERT_TRUE(s_base->LoadTables(std::filesystem::path(OV_DATA_DIR)).Loaded());
    }
    static void TearDownTestSuite()
    {
        delete s_base;
        s_base = nullptr;
    }
    static const HandClassRecord& At(int column, int row, int position)
    {
        // Searches all classes for the one holding the position. The reference points into s_base
        // and is valid until the suite is torn down.
        for (int k = 0; k < kClassCount; ++k) {
            if (s_base->m_classes[k].stats[column][row] == position)
                return s_base->m_classes[k];
        }
        throw std::runtime_error("no class at position " + std::to_string(position));
    }
    static COmahaBase* s_base;
};
COmahaBase* ShippedStatistics::s_base = nullptr;

TEST_F(ShippedStatistics, FairSharesPermutationsAndEqualHighResults)
{
    // Each problem is added as a failure of its own, so one run lists them all instead of ending
    // at the first.
    for (const std::string& problem : statsgen::CheckStats(s_base->m_classes.get(), 0.05))
        ADD_FAILURE() << problem;
}

TEST_F(ShippedStatistics, PositionsFollowTheEquities)
{
    const HandClassRecord* classes = s_base->m_classes.get();
    for (int row = 0; row < kOpponents; ++row) {
        // These turn the table round, from position to class, with -1 for a position nobody has
        // claimed. The range check has to come before the writes, since the positions are used as
        // indices.
        std::vector<int> byPos(kClassCount, -1), byPosHiLo(kClassCount, -1);
        for (int k = 0; k < kClassCount; ++k) {
            const int p = classes[k].stats[kStatPos][row], q = classes[k].stats[kStatPosHiLo][row];
            ASSERT_TRUE(p >= 0 && p < kClassCount && q >= 0 && q < kClassCount);
            byPos[p] = k;
            byPosHiLo[q] = k;
        }
        // There are as many slots as classes, so a position used twice leaves another slot at -1.
        // Passing this loop proves a permutation and makes the lookups below valid.
        for (int p = 0; p < kClassCount; ++p)
            ASSERT_TRUE(byPos[p] >= 0 && byPosHiLo[p] >= 0) << "row " << row << ": no class at " << p;
        for (int p = 1; p < kClassCount; ++p) {
            // Stored equities are rounded; positions come from the unrounded ones.
            ASSERT_GE(ShippedHi(classes[byPos[p - 1]], row) + 0.015, ShippedHi(classes[byPos[p]], row))
                << "row " << row << " position " << p;
            ASSERT_GE(classes[byPosHiLo[p - 1]].stats[kStatEqHiLo][row] + 1,
                      classes[byPosHiLo[p]].stats[kStatEqHiLo][row])
                << "row " << row << " position " << p;
        }
    }
}

TEST_F(ShippedStatistics, BestHandsAndTheRowsWithoutResults)
{
    // Against one random hand: aces with two more high cards, double-suited (aces with kings, say).
    const HandClassRecord& best = At(kStatPos, 0, 0);
    EXPECT_EQ(best.cards[0].rank, 0);
    EXPECT_EQ(best.cards[1].rank, 0);
    // Aces have rank 0 and larger numbers are lower cards, so a limit on the last card keeps the
    // side cards high.
    EXPECT_LE(best.cards[3].rank, 4);
    EXPECT_EQ(best.suitPattern, 2);
    // The range lies around the 71 % that the simulation test expects for double-suited aces with
    // kings.
    EXPECT_GT(ShippedHi(best, 0), 68.0);
    EXPECT_LT(ShippedHi(best, 0), 75.0);
    const HandClassRecord& bestHiLo = At(kStatPosHiLo, 0, 0);
    EXPECT_EQ(bestHiLo.cards[0].rank, 0);
    EXPECT_EQ(bestHiLo.cards[1].rank, 0);

    for (int k = 0; k < kClassCount; ++k) {
        const auto& s = s_base->m_classes[k].stats;
        for (int column = 0; column < kStatColumns; ++column) {
            ASSERT_EQ(s[column][10], 0);
            // This row holds a ranking over all table sizes, so only its two position columns
            // carry values and no single equity belongs there.
            if (column != kStatPos && column != kStatPosHiLo) {
                ASSERT_EQ(s[column][kOutsideRankingRow], 0);
            }
        }
    }
}

}  // namespace
