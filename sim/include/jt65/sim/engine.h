// SPDX-License-Identifier: MIT
// The trial engine: runs the trials of every point on worker threads and counts the outcomes.
// The counts depend only on the setup, never on the thread count or the scheduling.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

#include "jt65/sim/decoder.h"
#include "jt65/sim/result.h"

namespace jt65::sim {

// Trials are handed out, and a --failures stop is decided, in blocks of this many, in order.
inline constexpr long TRIAL_BLOCK = 64;

// The bounds the front ends put on a run: large enough for any run, small enough that counts and
// shard edges never overflow.
inline constexpr long long MAX_TRIALS = 1'000'000'000'000;  // per point, and failures
inline constexpr long long MAX_SHARDS = 1'000'000;
inline constexpr long long MAX_THREADS = 1024;

// What the progress display shows, sampled a few times per second.
struct progress {
    std::size_t point_index;
    std::size_t point_count;
    double x;
    long trials_done;    // finished so far, in any order
    long trials_target;  // of this point (this shard's share)
    long failures;       // of the first decoder, among those finished
    double seconds;      // since the point started
};

struct run_control {
    int threads = 1;
    // One series per decoder, all on the same received words. Empty: hard_decoder() alone,
    // unnamed in the output; a list given here names every series.
    std::vector<decoder> decoders;
    // May be set at any time, from another thread or a signal handler: the running point ends
    // with the trials finished so far in trial order (partial, the same counts as a run of that
    // many trials), later points are not run, and interrupted is set.
    const std::atomic<bool>* stop = nullptr;
    std::function<void(const progress&)> on_progress;  // called from the calling thread
};

// Trials [first, last) of a point for the given shard of the setup.
struct trial_range {
    long first;
    long last;
};
trial_range shard_range(long trials, const std::optional<shard_slice>& shard) noexcept;

// A run that cannot go on because the machine refused what it needs: a worker thread (what()
// names which and the system's reason) or memory.
class run_error : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Throws run_error when a worker thread cannot be started, std::bad_alloc when a worker's
// memory cannot be had; nothing of the run is kept then.
simulation_result simulate(const simulation_setup& setup, const run_control& control);

}  // namespace jt65::sim
