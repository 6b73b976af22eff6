#pragma once
// What an engine run dealt, which its percentages do not show: each street's
// tallies (attempts, accepted deals, wins), whether the walk dealt the street,
// the iterations made and the threads that dealt; and the calling thread's
// merge of what its workers published. For checks of the dealing and for the
// benchmarks.

#include "core/equity_run.h"

#include <algorithm>
#include <cstdint>
#include <memory>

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
    // Merges what `workers` workers published (each its street tallies and
    // its iterations) as the run does before each progress call; Tally and
    // Iterations then show the merged counts.
    template <class Game>
    static void Gather(EquityRun<Game>& run, const typename Game::Tally (*tallies)[StreetPlan::kStreets],
                       const std::uint64_t* iterations, int workers)
    {
        using Published = typename EquityRun<Game>::Published;
        std::unique_ptr<PublishedState<Published>[]> published(new PublishedState<Published>[workers]);
        for (int w = 0; w < workers; ++w) {
            std::copy(tallies[w], tallies[w] + StreetPlan::kStreets, published[w].state.tally);
            published[w].state.iterations = iterations[w];
        }
        run.m_workers = workers;
        run.m_parallel = true;
        run.Gather(published.get());
    }
};

}  // namespace equity_detail
