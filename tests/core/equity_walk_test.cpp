// Tables whose seats' picks rarely fit together: a full table of clashing
// ranges always gives results, whatever the worker count and mode; narrow
// multiway tables dealt by the walk match an exact enumeration; a table
// without any deal ends before dealing.
#include "equity_fixture.h"

#include "core/handbase.h"

#include <filesystem>
#include <memory>
#include <random>

using namespace equity_test;

namespace {

class EquityWalk : public WorkersTest {};
OV_WORKER_COUNTS(EquityWalk);

// Eight seats whose ranges want the same kings: one pick in a million or so
// has no card twice.
const wchar_t* const kEightSeats[] = {L"AK+**/ds", L"[KQ]**", L"10%",      L"****/r000/ds",
                                      L"15%:3/np", L"KK**",   L"7h6h9s8s", L"20%:1"};

// The eight seats' rows, selected once on the shipped tables; false when
// the tables are not there.
bool EightSeatRows(int count[kMaxSeats])
{
    static int counts[kMaxSeats] = {};
    static bool done = false;
    if (!done) {
        static COmahaBase base;
        if (!base.LoadTables(std::filesystem::path(OV_DATA_DIR)).Loaded())
            return false;
        for (int k = 0; k < 8; ++k) {
            base.SelectRange(kEightSeats[k]);
            base.ExpandSelection(g_playerRangeMasks[k], &counts[k]);
        }
        done = true;
    }
    std::copy(counts, counts + kMaxSeats, count);
    return true;
}

int StopAtFirstCall(void*, int isStart, double*, int, double*, int, double*, int, double*, int)
{
    return isStart;
}

// Hundreds of short runs, Hi and Hi/Lo, one street and every street, each
// stopped at its first progress call: every one gives results, dealt by
// the walk, the equities adding up to 100.
TEST_P(EquityWalk, EightSeatTableNeverEndsImpossible)
{
    int count[kMaxSeats];
    if (!EightSeatRows(count))
        GTEST_SKIP() << "no table files in " << OV_DATA_DIR;
    for (int k = 0; k < 8; ++k)
        ASSERT_GT(count[k], 0) << k;
    double results[kEquityHiLoArrays][kMaxSeats];
    for (int i = 0; i < 150; ++i) {
        const int mode = i % 3;  // Hi, Hi/Lo, Hi on every street
        RunRequest r;
        r.rows = g_playerRangeMasks;
        r.count = count;
        r.n = 8;
        r.boardText = L"";
        r.results = results;
        r.allStreets = mode == 2;
        r.progress = StopAtFirstCall;
        double sum = 0;
        int code = 0;
        bool walked = false;
        if (mode == 1) {
            EquityRun<HiLoGame> run(r);
            code = run.Run();
            walked = EquityRunProbe::Walked(run, 0);
            for (int k = 0; k < 8; ++k)
                sum += results[kHiLoEquity][k];
        } else {
            EquityRun<HiGame> run(r);
            code = run.Run();
            walked = EquityRunProbe::Walked(run, 0);
            for (int k = 0; k < 8; ++k)
                sum += results[kPreflopWin][k] + results[kPreflopTie][k];
        }
        ASSERT_EQ(code, kEquityDone) << "run " << i;
        EXPECT_TRUE(walked) << "run " << i;
        EXPECT_NEAR(sum, 100.0, 1e-6) << "run " << i;
    }
    // On a flop and with dead cards too, as the program's entry point runs
    // them: dealt by the walk, every attempt a deal.
    for (const wchar_t* board : {L"", L"2c3d4h", L"|AhAd"}) {
        Recorder recorder;
        recorder.seats = 8;
        recorder.stopAt = 2;
        RunRequest r;
        r.rows = g_playerRangeMasks;
        r.count = count;
        r.n = 8;
        r.boardText = board;
        r.results = results;
        r.progress = Recorder::Callback;
        r.user = &recorder;
        EquityRun<HiGame> run(r);
        ASSERT_EQ(run.Run(), kEquityDone) << board;
        EXPECT_TRUE(EquityRunProbe::Walked(run, 0)) << board;
        EXPECT_EQ(EquityRunProbe::Tally(run, 0).valid, EquityRunProbe::Tally(run, 0).attempts) << board;
        recorder.calls.clear();
        recorder.progressCalls = 0;
        ASSERT_EQ(CalculateEquityHi(count, 8, board, results, 0, 0, Recorder::Callback, &recorder), kEquityDone)
            << board;
        double sum = 0;
        for (int k = 0; k < 8; ++k)
            sum += results[kPreflopWin][k] + results[kPreflopTie][k];
        EXPECT_NEAR(sum, 100.0, 1e-6) << board;
    }
}

// A table that cannot be dealt: the ace of spades in two fixed hands. The
// run ends with -9 after the start call, before a single attempt.
TEST_P(EquityWalk, DuplicateCardInFixedHandsEndsBeforeDealing)
{
    Rows rows;
    rows.ranges = {Range({"AsAhKsKh"}), Range({"AsQdJdTd"})};
    for (int allStreets = 0; allStreets < 2; ++allStreets) {
        for (int hiLo = 0; hiLo < 2; ++hiLo) {
            double results[kEquityHiLoArrays][kMaxSeats] = {};
            Recorder recorder;
            RunRequest r = RecordedRun(rows, L"", results, recorder);
            r.allStreets = allStreets;
            std::uint64_t attempts = 1;
            int code = 0;
            if (hiLo) {
                EquityRun<HiLoGame> run(r);
                code = run.Run();
                attempts = EquityRunProbe::Tally(run, 0).attempts;
            } else {
                EquityRun<HiGame> run(r);
                code = run.Run();
                attempts = EquityRunProbe::Tally(run, 0).attempts;
            }
            EXPECT_EQ(code, kEquityNoValidDeal);
            EXPECT_EQ(attempts, 0u);
            ASSERT_EQ(recorder.calls.size(), 1u);
            EXPECT_EQ(recorder.calls[0].isStart, 1);
        }
    }
    Recorder recorder;
    double results[kEquityHiArrays][kMaxSeats] = {};
    EXPECT_EQ(CalculateEquityHi(rows.count, 2, L"", results, 0, 0, Recorder::Callback, &recorder),
              kEquityNoValidDeal);
    ASSERT_EQ(recorder.calls.size(), 1u);
    EXPECT_EQ(recorder.calls[0].isStart, 1);
}

// Deck indices of the cards outside `taken`, every `step`-th of them.
std::vector<int> Pool(CardMask taken, int step, int size)
{
    std::vector<int> pool;
    for (int c = 0, i = 0; c < 52 && static_cast<int>(pool.size()) < size; ++c) {
        if (!(taken & pokereval::cardMask(c)) && i++ % step == 0)
            pool.push_back(c);
    }
    return pool;
}

// The mean of one value of seat k over runs (one entry per run) against its
// exact mean: within six standard errors of that mean. Deals that follow
// each other in a walk are alike, so a run's error is larger than that of as
// many independent deals; the runs' own spread gives the error, never taken
// below that of the runs' `deals` as independent deals.
void ExpectRunsNear(const std::vector<double>& runs, const Exact& exact, int k, int v, std::uint64_t deals,
                    const std::string& what)
{
    const double count = static_cast<double>(runs.size());
    double mean = 0, sq = 0;
    for (double x : runs)
        mean += x / count;
    for (double x : runs)
        sq += (x - mean) * (x - mean);
    const double spread = std::sqrt(sq / (count - 1));
    const double independent = 100.0 * std::sqrt(exact.Variance(k, v) / static_cast<double>(deals));
    const double error = std::max(spread / std::sqrt(count), independent);
    EXPECT_NEAR(mean, 100.0 * exact.Mean(k, v), 6 * error + 1e-9) << what << " seat " << k << " value " << v;
}

constexpr int kRuns = 10;

// Narrow multiway tables the walk deals (their picks fit one time in a few
// hundred): the equities of ten runs, each with its walks started from the
// same deal, against the exact enumeration of every deal.
TEST_P(EquityWalk, NarrowMultiwayTablesMatchEnumeration)
{
    std::mt19937_64 gen(5151);
    struct Table {
        const char* name;
        std::vector<std::vector<CardMask>> ranges;
        const wchar_t* boardText;
        CardMask board;
    };
    const CardMask turn = Cards("Kc8d4s2h"), river = Cards("Kc8d4s2hJs");
    std::vector<Table> tables;
    tables.push_back({"four seats of fourteen hands, turn", PooledSeats(gen, 4, 14, Pool(turn, 2, 26)),
                      L"Kc8d4s2h", turn});
    std::vector<std::vector<CardMask>> withRandom = PooledSeats(gen, 3, 14, Pool(river, 1, 16));
    withRandom.push_back(EveryHand());
    tables.push_back({"three narrow seats and one with every hand, river", withRandom, L"Kc8d4s2hJs", river});

    for (const Table& table : tables) {
        const Exact exact = Enumerate(table.ranges, table.board, 5, 0, false);
        ASSERT_GT(exact.deals, 0) << table.name;
        const int n = static_cast<int>(table.ranges.size());
        std::vector<std::vector<double>> equity(static_cast<std::size_t>(n));
        std::uint64_t deals = 0;
        for (int run = 0; run < kRuns; ++run) {
            Rows rows;
            rows.ranges = table.ranges;
            double results[kEquityHiLoArrays][kMaxSeats] = {};
            Recorder recorder;
            recorder.stopAt = 3;
            EquityRun<HiGame> engine(RecordedRun(rows, table.boardText, results, recorder));
            ASSERT_EQ(engine.Run(), kEquityDone) << table.name;
            ASSERT_TRUE(EquityRunProbe::Walked(engine, 0)) << table.name;
            deals += EquityRunProbe::Tally(engine, 0).valid;
            for (int k = 0; k < n; ++k)
                equity[static_cast<std::size_t>(k)].push_back(results[kPreflopWin][k] + results[kPreflopTie][k]);
        }
        for (int k = 0; k < n; ++k)
            ExpectRunsNear(equity[static_cast<std::size_t>(k)], exact, k, 0, deals, table.name);
    }
}

// Every street of a table on a known turn, each street's own board
// (toStreet), its hands from a pool that holds the board's cards: before the
// flop a fifth of the picks fit and the street is dealt by rejection, on
// the flop and after far fewer, and those streets are dealt by their own
// walks. Each column against the enumeration of its board; Hi/Lo, so that
// every value of a column is checked.
TEST_P(EquityWalk, StreetsOfANarrowTableMatchEnumeration)
{
    std::mt19937_64 gen(5152);
    const CardMask flop = Cards("Kc8d4s"), turn = Cards("Kc8d4s2h");
    std::vector<int> pool = Pool(turn, 1, 32);
    for (int c = 0; c < 52; ++c) {
        if (turn & pokereval::cardMask(c))
            pool.push_back(c);
    }
    const std::vector<std::vector<CardMask>> ranges = PooledSeats(gen, 3, 14, pool);
    struct Street {
        int street;
        CardMask known;
        int want;
    };
    const Street streets[] = {{1, flop, 3}, {2, turn, 4}, {3, turn, 5}};
    std::vector<Exact> exact;
    for (const Street& s : streets)
        exact.push_back(Enumerate(ranges, s.known, s.want, 0, true));
    // [street][seat][value]: one entry per run.
    std::vector<double> runs[3][kMaxSeats][kHiLoValuesPerStreet];
    std::uint64_t deals[3] = {};
    for (int run = 0; run < kRuns; ++run) {
        Rows rows;
        rows.ranges = ranges;
        double results[kEquityHiLoArrays][kMaxSeats] = {};
        Recorder recorder;
        recorder.stopAt = 4;
        RunRequest r = RecordedRun(rows, L"Kc8d4s2h", results, recorder);
        r.allStreets = 1;
        r.toStreet = 1;
        EquityRun<HiLoGame> engine(r);
        ASSERT_EQ(engine.Run(), kEquityDone);
        EXPECT_FALSE(EquityRunProbe::Walked(engine, 0));
        for (int i = 0; i < 3; ++i) {
            const int street = streets[i].street;
            ASSERT_TRUE(EquityRunProbe::Walked(engine, street)) << "street " << street;
            deals[i] += EquityRunProbe::Tally(engine, street).valid;
            for (int k = 0; k < 3; ++k)
                for (int v = 0; v < kHiLoValuesPerStreet; ++v)
                    runs[i][k][v].push_back(results[HiLoArray(street, v)][k]);
        }
    }
    for (int i = 0; i < 3; ++i)
        for (int k = 0; k < 3; ++k)
            for (int v = 0; v < kHiLoValuesPerStreet; ++v)
                ExpectRunsNear(runs[i][k][v], exact[static_cast<std::size_t>(i)], k, v, deals[i],
                               "street " + std::to_string(streets[i].street));
}

}  // namespace
