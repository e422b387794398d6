// SPDX-License-Identifier: MIT
#include "jt65/sim/merge.h"

#include <map>

#include "point_sums.h"
#include "result_difference.h"

namespace jt65::sim {

namespace {

std::string shard_name(long index, long count) {
    return "shard " + std::to_string(index) + "/" + std::to_string(count);
}

// Every shard 0..count-1 exactly once.
void check_complete(std::span<const simulation_result> shards, std::span<const std::string> names) {
    // By index; a map, since a file may claim any shard count.
    const long count = shards.front().setup.shard->count;
    std::map<long, std::size_t> given;
    for (std::size_t i = 0; i < shards.size(); ++i) {
        const long k = shards[i].setup.shard->index;
        const auto [at, added] = given.emplace(k, i);
        if (!added) {
            throw result_error(shard_name(k, count) + " is given twice: " + names[at->second] +
                               " and " + names[i]);
        }
    }
    long expected = 0;
    for (const auto& entry : given) {
        if (entry.first != expected) break;
        ++expected;
    }
    if (expected < count) throw result_error(shard_name(expected, count) + " is missing");
}

}  // namespace

simulation_result merge_shards(std::span<const simulation_result> shards,
                               std::span<const std::string> names) {
    if (shards.empty()) throw result_error("nothing to merge");
    const simulation_result& first = shards.front();
    if (shards.size() == 1 && !first.setup.shard) return first;

    for (std::size_t i = 0; i < shards.size(); ++i) {
        if (!shards[i].setup.shard) throw result_error(names[i] + " is not a shard");
        const std::string d = difference(first, names[0], shards[i], names[i], agreement::one_run);
        if (!d.empty()) throw result_error(d);
    }
    check_complete(shards, names);

    simulation_result merged = first;
    merged.setup.shard.reset();
    for (const simulation_result& shard : shards)
        merged.interrupted = merged.interrupted || shard.interrupted;
    // The shards of a run share its trials; more than that are no shards of it.
    merged.points = add_points(shards, first.setup.trials);
    return merged;
}

}  // namespace jt65::sim
