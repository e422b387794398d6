// SPDX-License-Identifier: MIT
#include <algorithm>
#include <map>

#include "jt65/sim/merge.h"
#include "jt65/sim/report.h"
#include "point_sums.h"
#include "result_difference.h"

namespace jt65::sim {

namespace {

std::vector<std::uint64_t> seeds_of(const simulation_setup& s) {
    return s.pooled_seeds.empty() ? std::vector<std::uint64_t>{s.seed} : s.pooled_seeds;
}

// A run stopped by a failure count has as many trials as its own failures made it run: the
// sum of such runs is no run of any stopping rule, and "failures" would describe none of them.
void check_poolable(const simulation_result& run, const std::string& name) {
    const simulation_setup& s = run.setup;
    if (s.shard) {
        throw result_error(name + " is shard " + std::to_string(s.shard->index) + "/" +
                           std::to_string(s.shard->count) +
                           " of a run: merge the shards first, then pool the whole run");
    }
    if (s.failures) {
        throw result_error(name + " stops its points at " + std::to_string(*s.failures) +
                           " failures: runs that stop on a failure count cannot be pooled");
    }
}

// The seeds of all runs, each in one run only: the same seed twice is the same sample twice.
std::vector<std::uint64_t> distinct_seeds(std::span<const simulation_result> runs,
                                          std::span<const std::string> names) {
    std::map<std::uint64_t, std::size_t> owner;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        for (const std::uint64_t seed : seeds_of(runs[i].setup)) {
            const auto [at, added] = owner.emplace(seed, i);
            if (!added) {
                throw result_error("seed " + std::to_string(seed) + " is in both " +
                                   names[at->second] + " and " + names[i] +
                                   ": pooled runs need different seeds");
            }
        }
    }
    std::vector<std::uint64_t> seeds;
    for (const auto& entry : owner)
        seeds.push_back(entry.first);
    return seeds;
}

}  // namespace

simulation_result pool_runs(std::span<const simulation_result> runs,
                            std::span<const std::string> names) {
    if (runs.empty()) throw result_error("nothing to pool");
    const simulation_result& first = runs.front();
    long trials = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        check_poolable(runs[i], names[i]);
        const std::string d =
            difference(first, names[0], runs[i], names[i], agreement::one_simulation);
        if (!d.empty()) throw result_error(d);
        trials = add_count(trials, runs[i].setup.trials, MAX_RESULT_COUNT, "the runs' trials");
    }
    const std::vector<std::uint64_t> seeds = distinct_seeds(runs, names);

    simulation_result pooled = first;
    pooled.setup.trials = trials;
    pooled.setup.seed = seeds.front();
    pooled.setup.pooled_seeds = seeds.size() > 1 ? seeds : std::vector<std::uint64_t>{};
    pooled.points = add_points(runs, trials);
    return pooled;
}

}  // namespace jt65::sim
