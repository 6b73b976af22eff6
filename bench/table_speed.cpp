// A full table of ranges that clash: eight seats selected from range texts on
// the shipped tables (by default the table below, Omaha Hi, preflop), run
// again and again for a fixed wall time each, as Evaluate runs it. Prints
// per run the result code and the accepted deals per second, then how many
// runs ended without a result, the median rate, and each seat's mean equity
// with its spread (standard deviation) over the runs that gave results.
//   table_speed [seconds per run, default 2] [runs, default 10] [--workers=N] [--hilo]
//               [--board=TEXT] [--rejection] [ranges...]
// --workers: threads to deal on (default: every hardware thread, as the
// program); --rejection: every table dealt by rejection (the search for a
// deal left undecided), to set the walk against it; ranges given on the
// command line replace the table below.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/equity.h"
#include "core/equity_run.h"
#include "core/equity_run_probe.h"
#include "core/handbase.h"

using namespace equity_detail;
using Clock = std::chrono::steady_clock;

namespace {

const wchar_t* const kTable[] = {L"AK+**/ds", L"[KQ]**", L"10%", L"****/r000/ds",
                                 L"15%:3/np", L"KK**",   L"7h6h9s8s", L"20%:1"};

int StopAtWallTime(void* user, int isStart, double*, int, double*, int, double*, int, double*, int)
{
    auto* end = static_cast<Clock::time_point*>(user);
    return isStart || Clock::now() < *end ? 1 : 0;
}

struct Outcome {
    int code = 0;
    double seconds = 0;
    std::uint64_t valid = 0, attempts = 0;
    double equity[kMaxSeats] = {};
};

template <class Game>
Outcome RunOnce(const int* count, int n, const std::wstring& board, double seconds, int workers, bool rejection)
{
    static double results[kEquityHiLoArrays][kMaxSeats];
    Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                               std::chrono::duration<double>(seconds));
    RunRequest r;
    r.rows = g_playerRangeMasks;
    r.count = count;
    r.n = n;
    r.boardText = board;
    r.results = results;
    r.progress = StopAtWallTime;
    r.user = &end;
    r.workers = workers;
    if (rejection)
        r.searchBudget = 0;
    EquityRun<Game> run(r);
    const auto t0 = Clock::now();
    Outcome o;
    o.code = run.Run();
    o.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    o.valid = EquityRunProbe::Tally(run, 0).valid;
    o.attempts = EquityRunProbe::Tally(run, 0).attempts;
    for (int k = 0; k < n; ++k)
        o.equity[k] = Game::kArraysPerStreet == 2 ? results[0][k] + results[1][k] : results[0][k];
    return o;
}

}  // namespace

int main(int argc, char** argv)
{
    double seconds = 2;
    int runs = 10, workers = 0, positional = 0;
    bool hiLo = false, rejection = false;
    std::wstring board;
    std::vector<std::wstring> ranges;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--workers=", 10) == 0)
            workers = std::atoi(argv[i] + 10);
        else if (std::strcmp(argv[i], "--hilo") == 0)
            hiLo = true;
        else if (std::strcmp(argv[i], "--rejection") == 0)
            rejection = true;
        else if (std::strncmp(argv[i], "--board=", 8) == 0)
            board.assign(argv[i] + 8, argv[i] + std::strlen(argv[i]));
        else if (positional < 2 && std::isdigit(static_cast<unsigned char>(argv[i][0])) &&
                 std::strchr(argv[i], '%') == nullptr)
            (positional++ == 0 ? seconds = std::atof(argv[i]) : runs = std::atoi(argv[i]));
        else
            ranges.emplace_back(argv[i], argv[i] + std::strlen(argv[i]));
    }
    if (ranges.empty())
        ranges.assign(std::begin(kTable), std::end(kTable));
    if (seconds <= 0 || runs <= 0 || ranges.size() < 2 || ranges.size() > kMaxSeats) {
        std::fprintf(stderr, "usage: table_speed [seconds] [runs] [--workers=N] [--hilo] [--board=TEXT] "
                             "[--rejection] [2 to 10 ranges]\n");
        return 2;
    }
    static COmahaBase base;
    if (!base.LoadTables(std::filesystem::path(OV_DATA_DIR)).Loaded()) {
        std::fprintf(stderr, "cannot load the table files from %s\n", OV_DATA_DIR);
        return 1;
    }
    const int n = static_cast<int>(ranges.size());
    int count[kMaxSeats] = {};
    for (int k = 0; k < n; ++k) {
        base.SelectRange(ranges[k]);
        base.ExpandSelection(g_playerRangeMasks[k], &count[k]);
        std::printf("seat %d %-14ls %7d hands\n", k, ranges[k].c_str(), count[k]);
    }
    SetEquityWorkers(workers);
    std::printf("%s, %.1f s a run, %d workers\n", hiLo ? "Hi/Lo" : "Hi", seconds, EquityWorkers());

    std::vector<Outcome> outcomes;
    std::vector<double> rates;
    int impossible = 0;
    for (int i = 0; i < runs; ++i) {
        const Outcome o = hiLo ? RunOnce<HiLoGame>(count, n, board, seconds, EquityWorkers(), rejection)
                               : RunOnce<HiGame>(count, n, board, seconds, EquityWorkers(), rejection);
        const double rate = static_cast<double>(o.valid) / o.seconds;
        std::printf("run %2d: code %d after %.2f s, %llu deals of %llu attempts, %.0f deals/s\n", i, o.code,
                    o.seconds, static_cast<unsigned long long>(o.valid),
                    static_cast<unsigned long long>(o.attempts), rate);
        std::fflush(stdout);
        if (o.code != kEquityDone) {
            ++impossible;
            continue;
        }
        outcomes.push_back(o);
        rates.push_back(rate);
    }
    std::printf("runs without a result: %d of %d\n", impossible, runs);
    if (outcomes.empty())
        return 0;
    std::sort(rates.begin(), rates.end());
    std::printf("median deals/s: %.0f\n", rates[rates.size() / 2]);
    double widest = 0, sumSpread = 0;
    for (int k = 0; k < n; ++k) {
        double sum = 0, sumSq = 0;
        for (const Outcome& o : outcomes) {
            sum += o.equity[k];
            sumSq += o.equity[k] * o.equity[k];
        }
        const double m = static_cast<double>(outcomes.size());
        const double mean = sum / m;
        const double spread = m > 1 ? std::sqrt(std::max(0.0, (sumSq - m * mean * mean) / (m - 1))) : 0;
        widest = std::max(widest, spread);
        sumSpread += spread;
        std::printf("seat %d equity %6.2f%%  spread %.3f points\n", k, mean, spread);
    }
    std::printf("spread over seats: mean %.3f, widest %.3f points\n", sumSpread / n, widest);
    return 0;
}
