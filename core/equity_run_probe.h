#pragma once
// What an engine run dealt, which its percentages do not show: each street's
// tallies (attempts, accepted deals, wins), whether the walk dealt the street,
// the iterations made and the threads that dealt. For checks of the dealing
// and for the benchmarks.

#include "core/equity_run.h"

#include <cstdint>

namespace equity_detail {

struct EquityRunProbe {
    template <class Game>
    static const typename Game::Tally& Tally(const EquityRun<Game>& run, int street)
    {
        return run.m_parallel ? run.m_merged[street] : run.m_main.tally[street];
    }
    template <class Game>
    static bool Walked(const EquityRun<Game>& run, int street)
    {
        return run.m_walked[street];
    }
    template <class Game>
    static std::uint64_t Iterations(const EquityRun<Game>& run)
    {
        return run.m_parallel ? run.m_mergedIterations : run.m_main.iterations;
    }
    // 1: the calling thread dealt alone.
    template <class Game>
    static int Workers(const EquityRun<Game>& run)
    {
        return run.m_parallel ? run.m_workers : 1;
    }
};

}  // namespace equity_detail
