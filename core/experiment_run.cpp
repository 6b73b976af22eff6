/*
 * Simulates one sample hand per class and appends one text line of results per class. Each pass of
 * the loop takes the hand text from the base, lets the simulation fill the per-seat arrays,
 * formats the numbers of seat 0 and writes them before it reports progress. A stopped run
 * therefore keeps all the lines it has finished.
 */
#include "core/experiment_run.h"

#include "core/cardtext.h"
#include "core/experiment_random.h"

#include <cstdio>
#include <fstream>

namespace {

// "AaAbKaKb\t 58.66%\t 40.10%\t  1.25%\t 20.00%\t  3.50%\t 15.75%\n": the name,
// then equity, high win, high tie, low win, low tie and scoop of the hand.
std::wstring FormatExperimentLine(const std::wstring& name, double equity, double highWin, double highTie,
                                  double lowWin, double lowTie, double scoop)
{
    wchar_t values[160];
    std::swprintf(values, sizeof values / sizeof values[0],
                  L"\t%6.2lf%%\t%6.2lf%%\t%6.2lf%%\t%6.2lf%%\t%6.2lf%%\t%6.2lf%%\n", equity, highWin, highTie,
                  lowWin, lowTie, scoop);
    return name + values;
}

}  // namespace

int RunRandomHandsExperiment(const COmahaBase& base, int first, ExperimentProgress* progress,
                             const std::filesystem::path& folder)
{
    int run = 0;
    // Without a class table the end is 0, so nothing runs and the result is 0.
    const int end = base.m_classes ? std::min<int>(base.m_classCount, kClassCount) : 0;
    for (int i = first < 0 ? 0 : first; i < end; ++i) {
        // Zero until simulated: a class without a hand prints zeros, not stale numbers.
        double highWin[kExperimentSeats] = {}, highTie[kExperimentSeats] = {}, lowWin[kExperimentSeats] = {};
        double lowTie[kExperimentSeats] = {}, scoop[kExperimentSeats] = {}, equity[kExperimentSeats] = {};
        const std::wstring hand = base.GetSingleHand(i, 1);
        // A class without a hand skips the simulation but still gets its line and still counts as
        // run.
        if (!hand.empty())
            SimulateHandVsRandomHands(hand, highWin, highTie, lowWin, lowTie, scoop, equity);
        ++run;
        const std::wstring name = base.GetSingleHand(i, 0);
        const std::wstring line =
            FormatExperimentLine(name, equity[0], highWin[0], highTie[0], lowWin[0], lowTie[0], scoop[0]);
        const std::filesystem::path path = folder / kExperimentFileName;
        std::error_code ignored;
        // Checked first because opening for append would create a missing file; the error_code
        // overload gives false instead of throwing.
        if (std::filesystem::is_regular_file(path, ignored)) {
            std::ofstream out(path, std::ios::binary | std::ios::app);
            out << ToNarrowString(line);
        }
        // Asked after the count and the write, so the class at which the user stops is included in
        // both.
        if (progress && !progress->ClassDone(i, name))
            break;
    }
    return run;
}
