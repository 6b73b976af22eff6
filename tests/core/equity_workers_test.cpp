// The engines on worker threads: the progress schedule and Stop as with the
// calling thread alone, the merge of every worker's tallies, the fixed-count
// simulations split over workers, and no thread or handle left behind by a
// thousand runs.
#include "equity_fixture.h"
#include "core/equity_probe.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#include <tlhelp32.h>
#endif

using namespace equity_test;

namespace {

class EquityWorkers : public SeededTest {};

const char* const kHandA = "AhAd2c3c";
const char* const kHandB = "KsKh5d6d";

struct Schedule {
    std::vector<std::uint64_t> counts;  // attempts or iterations at each progress call
    std::size_t calls = 0;
    int code = 0;
};

// A run stopped at its fourth progress call.
template <class Game>
Schedule RecordSchedule(int workers, bool allStreets, const std::vector<std::vector<CardMask>>& ranges)
{
    SetEquityWorkers(workers);
    Rows rows;
    rows.ranges = ranges;
    double results[kEquityHiLoArrays][kMaxSeats] = {};
    Recorder recorder;
    recorder.stopAt = 4;
    RunRequest r = RecordedRun(rows, L"2s7h9c", results, recorder);
    r.allStreets = allStreets;
    r.toStreet = allStreets;
    EquityRun<Game> run(r);
    recorder.observe = [&](Call& c) {
        c.attempts = EquityRunProbe::Tally(run, 0).attempts;
        c.iterations = EquityRunProbe::Iterations(run);
    };
    Schedule s;
    s.code = run.Run();
    s.calls = recorder.calls.size();
    for (const Call& c : recorder.calls) {
        if (!c.isStart)
            s.counts.push_back(allStreets ? c.iterations : c.attempts);
    }
    return s;
}

// The calls come when the count over all workers reaches 256, then each
// further 32,768 attempts (8,192 iterations per street): as many calls, each
// at its mark or just after it.
TEST_F(EquityWorkers, ProgressScheduleIsTheSameForOneAndEightWorkers)
{
    // Hands that never clash: every attempt is a deal.
    const std::vector<std::vector<CardMask>> ranges = {Range({kHandA, "AsAc4d4h"}), Range({kHandB, "KcKd7d8d"})};
    for (int allStreets = 0; allStreets < 2; ++allStreets) {
        const std::uint64_t step = allStreets ? 8192 : 32768;
        for (int hiLo = 0; hiLo < 2; ++hiLo) {
            const Schedule one = hiLo ? RecordSchedule<HiLoGame>(1, allStreets, ranges)
                                      : RecordSchedule<HiGame>(1, allStreets, ranges);
            const Schedule eight = hiLo ? RecordSchedule<HiLoGame>(8, allStreets, ranges)
                                        : RecordSchedule<HiGame>(8, allStreets, ranges);
            ASSERT_EQ(one.code, kEquityDone);
            ASSERT_EQ(eight.code, kEquityDone);
            EXPECT_EQ(one.calls, eight.calls);  // start, four progress calls, end
            ASSERT_EQ(one.counts.size(), 5u);
            ASSERT_EQ(eight.counts.size(), 5u);
            for (std::size_t i = 0; i < 4; ++i) {
                const std::uint64_t mark = 256 + step * i;
                EXPECT_EQ(one.counts[i], mark) << "one worker, call " << i;
                EXPECT_GE(eight.counts[i], mark) << "eight workers, call " << i;
            }
            // The end call shows the deals the stopping call showed.
            EXPECT_EQ(one.counts[4], one.counts[3]);
            EXPECT_EQ(eight.counts[4], eight.counts[3]);
        }
    }
}

// Stop from the callback with eight workers dealing ten random hands ends the
// run with its results, whichever call says so.
TEST_F(EquityWorkers, StopEndsEightWorkersWithAResult)
{
    SetEquityWorkers(8);
    for (int stopAt : {1, 3}) {
        Rows rows;
        rows.ranges = {Range({kHandA}), Range({kHandB}), Range({"QsQd9h8h"})};
        double results[kEquityHiLoArrays][kMaxSeats] = {};
        Recorder recorder;
        recorder.stopAt = stopAt;
        EquityRun<HiLoGame> run(RecordedRun(rows, L"", results, recorder));
        std::chrono::steady_clock::time_point stopped;
        recorder.observe = [&](Call&) { stopped = std::chrono::steady_clock::now(); };
        ASSERT_EQ(run.Run(), kEquityDone);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - stopped).count();
        EXPECT_LT(seconds, 5.0) << "the workers end after their current chunk";
        EXPECT_EQ(EquityRunProbe::Workers(run), 8);
        const EquityTallyHiLo& t = EquityRunProbe::Tally(run, 0);
        EXPECT_GT(t.valid, 0u);
        double sum = 0;
        for (int k = 0; k < 3; ++k)
            sum += results[kHiLoEquity][k];
        EXPECT_NEAR(sum, 100.0, 1e-9);
        // The end call shows the equities of the final tally.
        EXPECT_DOUBLE_EQ(recorder.calls.back().first[0], t.potShare[0] * 100.0 / t.valid);
    }
}

// A run stopped on eight workers ends with the deals its stopping call
// showed, whatever the workers dealt after it: the end call repeats that
// call's values and the results are written from the same tally.
template <class Game>
void ExpectEndAsStopped(bool allStreets)
{
    SCOPED_TRACE(allStreets ? "every street" : "one street");
    Rows rows;
    rows.ranges = {Range({kHandA, "AsAc4d4h"}), Range({kHandB, "KcKd7d8d"}), Range({"QsQd9h8h"})};
    double results[kEquityHiLoArrays][kMaxSeats] = {};
    Recorder recorder;
    recorder.stopAt = 1;
    RunRequest r = RecordedRun(rows, L"2s7h9c", results, recorder);
    r.allStreets = allStreets;
    r.toStreet = allStreets;
    EquityRun<Game> run(r);
    recorder.observe = [&](Call& c) {
        c.valid = EquityRunProbe::Tally(run, 0).valid;
        c.iterations = EquityRunProbe::Iterations(run);
        // Time for the workers to deal many more chunks before they stop.
        if (!c.isStart && recorder.progressCalls == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    };
    ASSERT_EQ(run.Run(), kEquityDone);
    ASSERT_EQ(EquityRunProbe::Workers(run), 8);
    ASSERT_EQ(recorder.calls.size(), 3u);  // start, the stopping call, end
    const Call& stopping = recorder.calls[1];
    const Call& end = recorder.calls[2];
    EXPECT_EQ(end.valid, stopping.valid);
    EXPECT_EQ(end.iterations, stopping.iterations);
    EXPECT_EQ(EquityRunProbe::Tally(run, 0).valid, stopping.valid);
    EXPECT_EQ(end.first, stopping.first);
    for (int k = 0; k < 3; ++k) {
        const double written = Game::kArraysPerStreet == 2 ? results[kPreflopWin][k] + results[kPreflopTie][k]
                                                           : results[kHiLoEquity][k];
        EXPECT_NEAR(written, stopping.first[static_cast<std::size_t>(k)], 1e-9) << "seat " << k;
    }
}

TEST_F(EquityWorkers, StoppedRunEndsWithTheDealsItsStoppingCallShowed)
{
    SetEquityWorkers(8);
    for (bool allStreets : {false, true}) {
        ExpectEndAsStopped<HiGame>(allStreets);
        ExpectEndAsStopped<HiLoGame>(allStreets);
    }
}

// Sums over the workers' tallies, one field at a time.
template <class Tally, class T>
T SumOf(const std::vector<Tally>& parts, T Tally::*field)
{
    T sum{};
    for (const Tally& t : parts)
        sum += t.*field;
    return sum;
}
template <class Tally, class T, std::size_t N>
T SumOf(const std::vector<Tally>& parts, T (Tally::*field)[N], int k)
{
    T sum{};
    for (const Tally& t : parts)
        sum += (t.*field)[k];
    return sum;
}

// The merged tally holds every worker's deals (losses are settled from these
// afterwards, so the merge leaves them out).
void ExpectSumOf(const EquityTallyHi& merged, const std::vector<EquityTallyHi>& parts, int n)
{
    EXPECT_EQ(merged.valid, SumOf(parts, &EquityTallyHi::valid));
    EXPECT_EQ(merged.attempts, SumOf(parts, &EquityTallyHi::attempts));
    for (int k = 0; k < n; ++k) {
        EXPECT_EQ(merged.wins[k], SumOf(parts, &EquityTallyHi::wins, k)) << "seat " << k;
        EXPECT_EQ(merged.ties[k], SumOf(parts, &EquityTallyHi::ties, k)) << "seat " << k;
        EXPECT_DOUBLE_EQ(merged.winShare[k], SumOf(parts, &EquityTallyHi::winShare, k)) << "seat " << k;
        EXPECT_DOUBLE_EQ(merged.tieShare[k], SumOf(parts, &EquityTallyHi::tieShare, k)) << "seat " << k;
    }
}
void ExpectSumOf(const EquityTallyHiLo& merged, const std::vector<EquityTallyHiLo>& parts, int n)
{
    using T = EquityTallyHiLo;
    EXPECT_EQ(merged.valid, SumOf(parts, &T::valid));
    EXPECT_EQ(merged.attempts, SumOf(parts, &T::attempts));
    for (int k = 0; k < n; ++k) {
        for (auto field : {&T::hiWins, &T::hiTies, &T::loWins, &T::loLosses, &T::loTies, &T::scoops})
            EXPECT_EQ((merged.*field)[k], SumOf(parts, field, k)) << "seat " << k;
        for (auto field : {&T::hiWinShare, &T::hiTieShare, &T::loWinShare, &T::loTieShare, &T::potShare})
            EXPECT_DOUBLE_EQ((merged.*field)[k], SumOf(parts, field, k)) << "seat " << k;
    }
}

int Trial(const int* count, EquityTallyHi& t, int n, CardMask board)
{
    return RunHiTrial(count, t, n, board, 0);
}
int Trial(const int* count, EquityTallyHiLo& t, int n, CardMask board)
{
    return RunHiLoTrial(count, t, n, board, 0);
}

// Each of `workers` workers deals a different number of attempts on every
// street (real deals, some rejected); the calling thread's merge must show
// their sum, the last worker's included.
template <class Game>
void ExpectMergeOfEveryWorker(int workers)
{
    using Tally = typename Game::Tally;
    constexpr int kStreets = equity_detail::StreetPlan::kStreets;
    SCOPED_TRACE(std::to_string(workers) + " workers");
    Rows rows;
    rows.ranges = {Range({kHandA, "AsAc4d5d", "JhTd9s8s"}), Range({kHandB, "AhKh7c6c"}),
                   Range({"QsQd9h8h", "2h3h4s5s", "AdKdJcTc"})};
    rows.WriteTo(g_playerRangeMasks);
    const CardMask boards[kStreets] = {Cards("2s3d4c9dKs"), Cards("2s7h9c"), Cards("2s7h9c5h"), Cards("2s7h9c5hAc")};
    std::vector<std::vector<Tally>> parts(kStreets);
    Tally tallies[8][kStreets];
    std::uint64_t iterations[8] = {};
    for (int w = 0; w < workers; ++w) {
        for (int s = 0; s < kStreets; ++s) {
            Tally& t = tallies[w][s];
            t.Reset();
            for (int i = 0; i < 40 + 13 * w + 7 * s; ++i)
                Trial(rows.count, t, rows.n(), boards[s]);
            parts[static_cast<std::size_t>(s)].push_back(t);
        }
        iterations[w] = tallies[w][0].attempts;
    }
    ASSERT_LT(parts[0].back().valid, parts[0].back().attempts) << "some deals of the last worker rejected";

    double results[kEquityHiLoArrays][kMaxSeats] = {};
    Recorder recorder;
    EquityRun<Game> run(RecordedRun(rows, L"", results, recorder));
    EquityRunProbe::Gather(run, tallies, iterations, workers);
    for (int s = 0; s < kStreets; ++s) {
        SCOPED_TRACE("street " + std::to_string(s));
        ExpectSumOf(EquityRunProbe::Tally(run, s), parts[static_cast<std::size_t>(s)], rows.n());
    }
    EXPECT_EQ(EquityRunProbe::Iterations(run), SumOf(parts[0], &Tally::attempts));
    EXPECT_EQ(EquityRunProbe::Workers(run), workers);
}

TEST_F(EquityWorkers, MergedTalliesAreTheSumOfEveryWorkersDeals)
{
    for (int workers : {3, 8}) {
        ExpectMergeOfEveryWorker<HiGame>(workers);
        ExpectMergeOfEveryWorker<HiLoGame>(workers);
    }
}

// Impossible runs end with workers too: -9 without any progress call,
// before dealing, or after 100,000 attempts where the search is left
// undecided (budget 0).
TEST_F(EquityWorkers, NoValidDealEndsWithEightWorkers)
{
    SetEquityWorkers(8);
    for (int allStreets = 0; allStreets < 2; ++allStreets) {
        for (std::uint64_t budget : {equity_detail::kDealSearchBudget, std::uint64_t{0}}) {
            Rows rows;
            rows.ranges = {Range({kHandA}), Range({kHandA})};
            double results[kEquityHiLoArrays][kMaxSeats] = {};
            Recorder recorder;
            RunRequest r = RecordedRun(rows, L"2s7h9c", results, recorder);
            r.allStreets = allStreets;
            r.searchBudget = budget;
            EquityRun<HiGame> run(r);
            EXPECT_EQ(run.Run(), kEquityNoValidDeal);
            EXPECT_EQ(recorder.calls.size(), 1u);
            if (budget == 0)
                EXPECT_GT(EquityRunProbe::Tally(run, 0).attempts, kNoDealAttemptLimit);
            else
                EXPECT_EQ(EquityRunProbe::Tally(run, 0).attempts, 0u);
            EXPECT_EQ(EquityRunProbe::Tally(run, 0).valid, 0u);
        }
    }
}

// The fixed-count simulations split long runs over the workers: exact
// attempt counts are gone, but the equities and the progress calls stay.
TEST_F(EquityWorkers, FixedCountSimulationsOnEightWorkers)
{
    SetEquityWorkers(8);
    const CardMask hands[] = {Cards("Ah2h3c4c"), Cards("KsKd5s6d"), Cards("9h9d8c7c")};
    const CardMask board = Cards("3h7h8d");
    const int trials = 300000;
    const Exact exact = Enumerate({{hands[0]}, {hands[1]}, {hands[2]}}, board, 5, 0, true);
    Recorder recorder;
    recorder.seats = 3;
    recorder.stopAt = 0;
    double equity[kMaxSeats] = {};
    ASSERT_EQ(SimulateHandsHiLo(Recorder::Callback, &recorder, hands, 3, equity, trials, board), kEquityDone);
    for (int k = 0; k < 3; ++k)
        ExpectNear(equity[k], exact, k, 0, trials * 666 / 1176, "hands on workers");  // boards missing the hands
    // Start, progress calls at the multiples of 16,000 the caller saw
    // passing, end.
    ASSERT_GE(recorder.calls.size(), 3u);
    EXPECT_LE(recorder.calls.size(), 2u + trials / 16000);
    EXPECT_EQ(recorder.calls.front().isStart, 1);
    EXPECT_EQ(recorder.calls.back().first[0], equity[0]);

    // Stopped at the first progress call: start, that call, end.
    Recorder once;
    once.seats = 3;
    once.stopAt = 1;
    ASSERT_EQ(SimulateHandsHi(Recorder::Callback, &once, hands, 3, equity, trials, board), kEquityDone);
    ASSERT_EQ(once.calls.size(), 3u);
    // The end call shows the deals the stopping call showed, not those the
    // workers dealt after it.
    EXPECT_EQ(once.calls[2].first, once.calls[1].first);

    static CardMask rows[kMaxSeats][kHandCount];
    Rows ranges;
    ranges.ranges = {Range({"AhAd2c3c", "AsAc4d5d"}), Range({"KsKh6d6h", "9d8d7c6c"})};
    ranges.WriteTo(rows);
    const Exact exactRanges = Enumerate(ranges.ranges, Cards("2s7h9h"), 5, 0, false);
    ASSERT_EQ(SimulateRangesHi(rows, ranges.count, 2, trials, equity, Cards("2s7h9h")), kEquityDone);
    for (int k = 0; k < 2; ++k)
        ExpectNear(equity[k], exactRanges, k, 0, trials, "ranges on workers");
    // Always the same hand: no deal in the first 100,000 attempts of all
    // workers together.
    Rows same;
    same.ranges = {Range({kHandA}), Range({kHandA})};
    same.WriteTo(rows);
    EXPECT_EQ(SimulateRangesHiLo(rows, same.count, 2, trials, equity, 0), kEquityNoValidDeal);
}

// Threads of this process now.
int ThreadCount()
{
#if defined(_WIN32)
    const DWORD self = ::GetCurrentProcessId();
    HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return -1;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof(entry);
    int count = 0;
    for (BOOL more = ::Thread32First(snapshot, &entry); more; more = ::Thread32Next(snapshot, &entry))
        count += entry.th32OwnerProcessID == self;
    ::CloseHandle(snapshot);
    return count;
#else
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
        ++count;
    return count;
#endif
}

int HandleCount()
{
#if defined(_WIN32)
    DWORD handles = 0;
    ::GetProcessHandleCount(::GetCurrentProcess(), &handles);
    return static_cast<int>(handles);
#else
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
#endif
}

// Without a worker count set (the program sets none) a run deals on every
// hardware thread.
TEST_F(EquityWorkers, WithoutASettingARunDealsOnEveryHardwareThread)
{
    SetEquityWorkers(0);
    const unsigned hardware = std::thread::hardware_concurrency();
    Rows rows;
    rows.ranges = {Range({kHandA}), Range({kHandB})};
    double results[kEquityHiLoArrays][kMaxSeats] = {};
    Recorder recorder;
    RunRequest r = RecordedRun(rows, L"", results, recorder);  // no worker count, as the entry points
    EquityRun<HiGame> run(r);
    ASSERT_EQ(run.Run(), kEquityDone);
    EXPECT_EQ(EquityRunProbe::Workers(run), hardware == 0 ? 1 : static_cast<int>(hardware));
}

// A thousand runs, each started and stopped at its first progress call,
// leave as many threads and handles as there were.
TEST_F(EquityWorkers, AThousandRunsLeaveNoThreadOrHandle)
{
    SetEquityWorkers(4);
    Rows rows;
    rows.ranges = {Range({kHandA, "AsAc4d5d"}), Range({kHandB, "KcKd7d8d"})};
    rows.WriteTo(g_playerRangeMasks);
    auto stopAtOnce = [](void*, int, double*, int, double*, int, double*, int, double*, int) { return 0; };
    double results[kEquityHiLoArrays][kMaxSeats] = {};
    // One run first: whatever the run-time library sets up once is there
    // before counting.
    ASSERT_EQ(CalculateEquityHi(rows.count, 2, L"", results, 0, 0, stopAtOnce, nullptr), kEquityDone);
    const int threads = ThreadCount();
    const int handles = HandleCount();
    for (int i = 0; i < 1000; ++i) {
        RunRequest r;
        r.rows = g_playerRangeMasks;
        r.count = rows.count;
        r.n = 2;
        r.boardText = i % 2 ? L"2s7h9c" : L"";
        r.results = results;
        r.allStreets = i % 4 == 1;
        r.toStreet = 1;
        r.progress = stopAtOnce;
        int code = 0, workers = 0;
        if (i % 2) {
            auto run = std::make_unique<EquityRun<HiLoGame>>(r);
            code = run->Run();
            workers = EquityRunProbe::Workers(*run);
        } else {
            auto run = std::make_unique<EquityRun<HiGame>>(r);
            code = run->Run();
            workers = EquityRunProbe::Workers(*run);
        }
        ASSERT_EQ(code, kEquityDone) << i;
        ASSERT_EQ(workers, 4) << i;
    }
    EXPECT_EQ(ThreadCount(), threads);
    EXPECT_EQ(HandleCount(), handles);
}

}  // namespace
