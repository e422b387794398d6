// SPDX-License-Identifier: MIT
#include "jt65/sim/merge.h"

#include "point_sums.h"
#include "result_difference.h"

namespace jt65::sim {

namespace {

// Adds simulation results part by part into one, as shards of one run or as whole runs with
// different seeds. The first part given to add is kept as the reference, and add_shard or add_run
// compares later parts with it before their counts go into the shared point_sums. result then
// checks that there is something to return and that no shard is missing, and puts the sums into a
// copy of the first part. The two free functions at the end send their spans through one such
// merger.
std::string shard_name(long index, long count) {
    return "shard " + std::to_string(index) + "/" + std::to_string(count);
}

// A pooled result stands for each seed it lists, so a seed inside an earlier pool is still noticed
// when that pool is pooled again.
std::vector<std::uint64_t> seeds_of(const simulation_setup& s) {
    return s.pooled_seeds.empty() ? std::vector<std::uint64_t>{s.seed} : s.pooled_seeds;
}

// A run stopped by a failure count has as many trials as its own failures made it run: the
// sum of such runs is no run of any stopping rule, and "failures" would describe none of them.
void check_poolable(const simulation_result& run, const std::string& name) {
    // Both refusals come before the comparison with the first run, so the message names the real
    // obstacle and not some difference in the setup.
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

}  // namespace

result_merger::result_merger(way how) : how_(how) {}
// The moves and the destructor are defaulted here and not in the header, because unique_ptr needs
// the complete point_sums to delete it and the header only declares that class.
result_merger::result_merger(result_merger&&) noexcept = default;
result_merger& result_merger::operator=(result_merger&&) noexcept = default;
result_merger::~result_merger() = default;

void result_merger::add(simulation_result part, const std::string& name) {
    if (count_ == 0) {
        first_ = std::move(part);
        first_name_ = name;
        // Built from first_, since part has been moved from by now.
        sums_ = std::make_unique<point_sums>(first_);
        ++count_;
        // The first run takes the same path as later ones: compared with itself it shows no
        // difference, but its seeds and trials are recorded, and a shard or a run with a failure
        // limit is refused at once.
        if (how_ == way::pool) add_run(first_, name);
        // A single unsharded result is the whole run; only a second makes it a shard that lacks
        // its mark.
        if (how_ == way::shards && first_.setup.shard) add_shard(first_, name);
        return;
    }
    ++count_;
    if (how_ == way::pool) {
        add_run(part, name);
        return;
    }
    // Only the second part can show that an unsharded first one was not the whole run, so the
    // error names the first file.
    if (count_ == 2 && !first_.setup.shard) {
        throw result_error(first_name_ + " is not a shard");
    }
    add_shard(part, name);
}

void result_merger::add_shard(const simulation_result& part, const std::string& name) {
    if (!part.setup.shard) throw result_error(name + " is not a shard");
    const std::string d = difference(first_, first_name_, part, name, agreement::one_run);
    if (!d.empty()) throw result_error(d);
    const long k = part.setup.shard->index;
    // emplace leaves an existing entry alone, so at->second is still the file that brought this
    // index first.
    const auto [at, added] = shards_.emplace(k, name);
    if (!added) {
        throw result_error(shard_name(k, part.setup.shard->count) +
                           " is given twice: " + at->second + " and " + name);
    }
    // The shards of a run share its trials; more than that are no shards of it.
    sums_->add(part, first_.setup.trials);
    interrupted_ = interrupted_ || part.interrupted;
}

void result_merger::add_run(const simulation_result& part, const std::string& name) {
    check_poolable(part, name);
    const std::string d = difference(first_, first_name_, part, name, agreement::one_simulation);
    if (!d.empty()) throw result_error(d);
    // Runs of 10000 and 5000 trials leave 15000 here, which is then the limit for the points in
    // the sum below; so this line must come before it.
    trials_ = add_count(trials_, part.setup.trials, MAX_RESULT_COUNT, "the runs' trials");
    // The same seed twice is the same sample twice.
    for (const std::uint64_t seed : seeds_of(part.setup)) {
        const auto [at, added] = seeds_.emplace(seed, name);
        if (!added) {
            throw result_error("seed " + std::to_string(seed) + " is in both " + at->second +
                               " and " + name + ": pooled runs need different seeds");
        }
    }
    sums_->add(part, trials_);
}

simulation_result result_merger::result() const {
    if (count_ == 0) {
        throw result_error(how_ == way::pool ? "nothing to pool" : "nothing to merge");
    }
    // Such a result never went through add_shard, so its counts are returned from first_ and not
    // from the sums.
    if (how_ == way::shards && count_ == 1 && !first_.setup.shard) return first_;
    simulation_result merged = first_;
    merged.points = sums_->points();
    if (how_ == way::pool) {
        merged.setup.trials = trials_;
        // The map is sorted, so this is the smallest seed, in whatever order the files came.
        merged.setup.seed = seeds_.begin()->first;
        merged.setup.pooled_seeds.clear();
        if (seeds_.size() > 1) {
            for (const auto& entry : seeds_)
                merged.setup.pooled_seeds.push_back(entry.first);
        }
        return merged;
    }
    // Every shard 0..count-1 exactly once.
    const long count = first_.setup.shard->count;
    // Keys come in ascending order, so the first gap is the smallest missing index: with shards 0,
    // 1 and 3 of 4 the loop stops at expected = 2 and shard 2/4 is reported.
    long expected = 0;
    for (const auto& entry : shards_) {
        if (entry.first != expected) break;
        ++expected;
    }
    if (expected < count) throw result_error(shard_name(expected, count) + " is missing");
    merged.setup.shard.reset();
    merged.interrupted = interrupted_;
    return merged;
}

namespace {

simulation_result merged(result_merger::way how, std::span<const simulation_result> parts,
                         std::span<const std::string> names) {
    result_merger merger(how);
    // names needs an entry for each part. An empty span adds nothing, and result() then throws.
    for (std::size_t i = 0; i < parts.size(); ++i)
        merger.add(parts[i], names[i]);
    return merger.result();
}

}  // namespace

simulation_result merge_shards(std::span<const simulation_result> shards,
                               std::span<const std::string> names) {
    return merged(result_merger::way::shards, shards, names);
}

simulation_result pool_runs(std::span<const simulation_result> runs,
                            std::span<const std::string> names) {
    return merged(result_merger::way::pool, runs, names);
}

}  // namespace jt65::sim
