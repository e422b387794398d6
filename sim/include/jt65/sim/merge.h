// SPDX-License-Identifier: MIT
// Results read back from their JSON and added together: the shards of one run into the whole
// run, or runs of one simulation made with different seeds into one larger sample.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "jt65/sim/result.h"

namespace jt65::sim {

// The most trials, or words of any outcome, a result may hold, read or added up: far beyond
// any real run, and far enough from the largest long that adding two never overflows. Where long
// has 32 bits (WebAssembly, which runs no simulations), half the largest.
inline constexpr long MAX_RESULT_COUNT = static_cast<long>(
    std::min<long long>(1'000'000'000'000'000, std::numeric_limits<long>::max() / 2));

// The most points, of all decoders, a result may hold (every point a run takes, for twenty
// decoders), and the most bytes its JSON may take: a few hundred a point.
inline constexpr std::size_t MAX_RESULT_POINTS = 200'000;
inline constexpr std::size_t MAX_RESULT_BYTES = std::size_t{128} << 20;

// Whether a run of these points, each for that many decoders (none: hard alone), makes a result
// that merge reads back.
inline constexpr bool fits_in_result(std::size_t points, std::size_t decoders) noexcept {
    return points <= MAX_RESULT_POINTS / std::max<std::size_t>(1, decoders);
}

// A result that cannot be read, or results that do not belong together; what() says why. It
// may quote text of the files (a decoder or file name) as it is: escape it before showing it.
class result_error : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Reads what json_report wrote. The rates and the theory are recomputed from the counts, the
// time of a point from its words per second (0: not timed); the version and the command are not
// read. A result from before a member existed reads as one without "impairments", on the SNR
// "axis", and with its "symbol_errors" and "bit_errors" unknown. Throws result_error on anything
// else, counts beyond MAX_RESULT_COUNT or that do not add up, and a shard K/N with K >= N included.
simulation_result read_result_json(std::string_view text);

class point_sums;

// Results added one at a time, as shards of one run or as runs to pool (see merge_shards and
// pool_runs): each is checked against the first when it comes, and only the sums are kept, so
// that memory follows the largest result and not how many there are.
class result_merger {
  public:
    enum class way { shards, pool };
    explicit result_merger(way how);
    result_merger(result_merger&&) noexcept;
    result_merger& operator=(result_merger&&) noexcept;
    ~result_merger();

    // Adds part, which name labels in errors. Throws result_error, at the first part that does
    // not belong with those before it.
    void add(simulation_result part, const std::string& name);

    // All parts added up. Throws result_error when there was none, or a shard is missing.
    simulation_result result() const;

  private:
    void add_shard(const simulation_result& part, const std::string& name);
    void add_run(const simulation_result& part, const std::string& name);

    way how_;
    std::size_t count_ = 0;
    simulation_result first_;
    std::string first_name_;
    std::unique_ptr<point_sums> sums_;
    std::map<long, std::string> shards_;          // index, file
    std::map<std::uint64_t, std::string> seeds_;  // seed, file
    long trials_ = 0;
    bool interrupted_ = false;
};

// Adds the N shards K/N of one simulation, each exactly once, into the result of the unsharded
// run; a single unsharded result comes back as it is. The time of a point is the sum of the
// shards' times. names[i] (a file name) labels shards[i] in the errors, which name the first
// difference: channel, axis, erasures, impairments, message, seed, trials, failures, points,
// decoders, or a shard missing or given twice, or counts adding up to more than the run's.
simulation_result merge_shards(std::span<const simulation_result> shards,
                               std::span<const std::string> names);

// Adds whole runs (or pooled results) of one simulation made with different seeds, as
// independent samples: the channel, erasures, impairments, message, points and decoders agree,
// the trials of the setup and of every point add up, and the result lists the seeds. Refuses
// shards, runs that stop on a failure count, a seed given twice and sums beyond
// MAX_RESULT_COUNT. Times add up as for shards. names label runs as for merge_shards.
simulation_result pool_runs(std::span<const simulation_result> runs,
                            std::span<const std::string> names);

}  // namespace jt65::sim
