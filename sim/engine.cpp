// SPDX-License-Identifier: MIT
#include "jt65/sim/engine.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "jt65/sim/trial.h"

namespace jt65::sim {

namespace {

using clock_type = std::chrono::steady_clock;

struct counts {
    long decoded = 0;
    long failed = 0;
    long wrong = 0;
    long symbol_errors = 0;
    long bit_errors = 0;
    std::optional<long> ml_lower;  // counted only where every word tells

    void add(const decoder_outcome& o, int symbols) {
        if (o.verdict == outcome::decoded) ++decoded;
        if (o.verdict == outcome::failed) ++failed;
        if (o.verdict == outcome::wrong) ++wrong;
        symbol_errors += symbols;
        bit_errors += o.bit_errors;
        if (o.ml_lower) ml_lower = ml_lower.value_or(0) + (*o.ml_lower ? 1 : 0);
    }

    void add(const counts& c) {
        decoded += c.decoded;
        failed += c.failed;
        wrong += c.wrong;
        symbol_errors += c.symbol_errors;
        bit_errors += c.bit_errors;
        if (c.ml_lower) ml_lower = ml_lower.value_or(0) + *c.ml_lower;
    }
};

struct point_task {
    channel_point channel;
    trial_key key;  // trial is set per trial
    trial_range range;
    const std::optional<std::array<int, 12>>* message;
    std::span<const decoder> decoders;
    bool want_spectrum;
    std::optional<long> failures;
};

bool is_set(const std::atomic<bool>* stop) {
    return stop != nullptr && stop->load(std::memory_order_relaxed);
}

// The trials of a block that ran to their end, from its first on: all of them unless stopped.
struct block_result {
    long finished = 0;
    std::vector<counts> found;
};

// What one worker has finished, for the progress display only. Its own cache line, so that
// counting every trial does not make the workers wait for each other.
struct alignas(64) worker_tally {
    std::atomic<long> trials{0};
    std::atomic<long> failures{0};
};

// Blocks are taken in order by any worker and folded into the totals strictly in order, so
// the totals, and where a --failures stop or a stop request falls, are the same for every
// schedule.
class point_run {
  public:
    point_run(const point_task& task, int workers)
        : task_(task),
          block_count_((task.range.last - task.range.first + TRIAL_BLOCK - 1) / TRIAL_BLOCK),
          tallies_(static_cast<std::size_t>(workers)),
          totals_(task.decoders.size()) {
        done_ = block_count_ == 0;
    }

    // What a worker cannot do (memory for its workspace, most often) ends the point for every
    // worker and is thrown again by rethrow_failure, on the calling thread: an exception that
    // left a thread would end the process.
    void work(int worker, const std::atomic<bool>* stop) noexcept {
        try {
            work_blocks(worker, stop);
        } catch (...) {
            std::lock_guard lock(mutex_);
            if (!failure_) failure_ = std::current_exception();
            done_ = true;
        }
        {
            std::lock_guard lock(mutex_);
            ++workers_finished_;
        }
        changed_.notify_all();
    }

    // Ends the point: workers leave after the block they are running.
    void abandon() {
        std::lock_guard lock(mutex_);
        done_ = true;
    }

    void rethrow_failure() const {
        if (failure_) std::rethrow_exception(failure_);
    }

    // Waits for workers to finish, reporting progress a few times per second while they run.
    // The workers only signal when they leave, so the waiting thread costs no CPU time.
    void wait(int workers, const run_control& control, const progress& shown) {
        constexpr auto refresh = std::chrono::milliseconds(250);
        const auto start = clock_type::now();
        const auto finished = [&] { return workers_finished_ >= workers; };
        std::unique_lock lock(mutex_);
        if (!control.on_progress) {
            changed_.wait(lock, finished);
            return;
        }
        while (!changed_.wait_until(lock, clock_type::now() + refresh, finished)) {
            progress now = shown;
            for (const worker_tally& t : tallies_) {
                now.trials_done += t.trials.load(std::memory_order_relaxed);
                now.failures += t.failures.load(std::memory_order_relaxed);
            }
            now.seconds = std::chrono::duration<double>(clock_type::now() - start).count();
            lock.unlock();
            control.on_progress(now);
            lock.lock();
        }
    }

    // After the workers have left: whether every trial of the point was counted (or the
    // --failures stop was reached), rather than only the first ones before a stop request.
    bool complete() const { return done_ && !cut_; }
    long trials() const { return trials_; }
    const std::vector<counts>& totals() const { return totals_; }

  private:
    void work_blocks(int worker, const std::atomic<bool>* stop) {
        auto workspace = std::make_unique<trial_workspace>();
        std::vector<decoder_outcome> outcomes(task_.decoders.size());
        worker_tally& tally = tallies_[static_cast<std::size_t>(worker)];
        long block;
        while (take(block, stop)) {
            block_result found = run_block(block, *workspace, outcomes, tally, stop);
            std::lock_guard lock(mutex_);
            pending_.emplace(block, std::move(found));
            fold();
        }
    }

    bool take(long& block, const std::atomic<bool>* stop) {
        std::lock_guard lock(mutex_);
        if (done_ || next_block_ >= block_count_ || is_set(stop)) return false;
        block = next_block_++;
        return true;
    }

    long block_size(long block) const {
        const long first = task_.range.first + block * TRIAL_BLOCK;
        return std::min(task_.range.last, first + TRIAL_BLOCK) - first;
    }

    block_result run_block(long block, trial_workspace& workspace,
                           std::span<decoder_outcome> outcomes, worker_tally& tally,
                           const std::atomic<bool>* stop) const {
        block_result r{0, std::vector<counts>(task_.decoders.size())};
        const long first = task_.range.first + block * TRIAL_BLOCK;
        for (long t = first; t < first + block_size(block) && !is_set(stop); ++t) {
            trial_key key = task_.key;
            key.trial = static_cast<std::uint64_t>(t);
            const int symbols = run_trial(task_.channel, key, *task_.message, task_.decoders,
                                          task_.want_spectrum, workspace, outcomes, stop);
            // The stop may have cut its decodes short: such a trial does not count.
            if (is_set(stop)) break;
            for (std::size_t d = 0; d < outcomes.size(); ++d)
                r.found[d].add(outcomes[d], symbols);
            ++r.finished;
            tally.trials.fetch_add(1, std::memory_order_relaxed);
            if (outcomes[0].verdict != outcome::decoded)
                tally.failures.fetch_add(1, std::memory_order_relaxed);
        }
        return r;
    }

    // Up to the first block a stop request cut short: later ones are dropped, so that the
    // counts are those of the first trials of the point, whichever workers ran what.
    void fold() {
        for (auto it = pending_.find(folded_); !done_ && it != pending_.end();
             it = pending_.find(folded_)) {
            const block_result& b = it->second;
            trials_ += b.finished;
            for (std::size_t d = 0; d < totals_.size(); ++d)
                totals_[d].add(b.found[d]);
            cut_ = b.finished < block_size(folded_);
            pending_.erase(it);
            ++folded_;
            done_ = cut_ || folded_ == block_count_ || failure_target_reached();
        }
    }

    // With several decoders the point runs until each of them has reached the target.
    bool failure_target_reached() const {
        if (!task_.failures) return false;
        return std::all_of(totals_.begin(), totals_.end(),
                           [&](const counts& c) { return c.failed + c.wrong >= *task_.failures; });
    }

    point_task task_;
    const long block_count_;
    std::vector<worker_tally> tallies_;
    std::mutex mutex_;
    std::condition_variable changed_;
    long next_block_ = 0;
    long folded_ = 0;
    long trials_ = 0;
    bool done_ = false;
    bool cut_ = false;
    int workers_finished_ = 0;
    std::exception_ptr failure_;
    std::map<long, block_result> pending_;
    std::vector<counts> totals_;
};

// The workers of one point, joined when it ends however it ends.
class worker_group {
  public:
    // Throws run_error when the system refuses a thread, after the ones it started have left.
    worker_group(point_run& run, int workers, const std::atomic<bool>* stop) {
        threads_.reserve(static_cast<std::size_t>(workers));
        try {
            for (int w = 0; w < workers; ++w)
                threads_.emplace_back([&run, stop, w] { run.work(w, stop); });
        } catch (const std::system_error& e) {
            run.abandon();
            join();
            throw run_error("cannot start worker thread " + std::to_string(threads_.size() + 1) +
                            " of " + std::to_string(workers) + ": " + e.code().message());
        }
    }
    worker_group(const worker_group&) = delete;
    worker_group& operator=(const worker_group&) = delete;
    ~worker_group() { join(); }

    void join() {
        for (std::thread& t : threads_)
            if (t.joinable()) t.join();
    }

  private:
    std::vector<std::thread> threads_;
};

// The stream of a point follows its value, so a point gives the same counts in any list.
std::uint64_t point_key(double x) {
    const double point = x + 0.0;  // -0 and +0 are one point
    std::uint64_t key = 0;
    std::memcpy(&key, &point, sizeof key);
    return key;
}

}  // namespace

trial_range shard_range(long trials, const std::optional<shard_slice>& shard) noexcept {
    if (!shard || shard->count <= 0) return {0, trials};
    // floor(trials * k / count) without forming trials * k.
    const auto edge = [&](long k) {
        return trials / shard->count * k + trials % shard->count * k / shard->count;
    };
    return {edge(shard->index), edge(shard->index + 1)};
}

simulation_result simulate(const simulation_setup& setup, const run_control& control) {
    const std::vector<decoder> decoders =
        control.decoders.empty() ? std::vector<decoder>{hard_decoder()} : control.decoders;
    const bool want_spectrum = std::any_of(decoders.begin(), decoders.end(),
                                           [](const decoder& d) { return d.needs_spectrum; });
    const trial_range range = shard_range(setup.trials, setup.shard);

    simulation_result result;
    result.setup = setup;
    result.named_decoders = !control.decoders.empty();
    for (std::size_t p = 0; p < setup.points.size(); ++p) {
        if (is_set(control.stop)) {
            result.interrupted = true;
            break;
        }
        const double x = setup.points[p];
        const double channel_x = setup.channel == channel_kind::snr ? snr_db_at(setup.axis, x) : x;
        const point_task task{{setup.channel, channel_x, setup.erasures, setup.impairments},
                              {setup.seed, point_key(channel_x), 0},
                              range,
                              &setup.message,
                              decoders,
                              want_spectrum,
                              setup.failures};
        const long blocks = (range.last - range.first + TRIAL_BLOCK - 1) / TRIAL_BLOCK;
        const int workers =
            static_cast<int>(std::clamp<long>(control.threads, 1, std::max(1L, blocks)));
        point_run run(task, workers);
        const auto start = clock_type::now();
        {
            worker_group group(run, workers, control.stop);
            run.wait(workers, control,
                     {p, setup.points.size(), x, 0, range.last - range.first, 0, 0.0});
        }
        run.rethrow_failure();
        const double seconds = std::chrono::duration<double>(clock_type::now() - start).count();
        const bool partial = !run.complete();
        // A point stopped before its first trial finished has nothing to show.
        for (std::size_t d = 0; d < decoders.size() && !(partial && run.trials() == 0); ++d) {
            const counts& c = run.totals()[d];
            result.points.push_back({x, decoders[d].name, run.trials(), c.decoded, c.failed,
                                     c.wrong, seconds, c.symbol_errors, c.bit_errors, partial,
                                     c.ml_lower});
        }
        if (partial) {
            result.interrupted = true;
            break;
        }
    }
    return result;
}

}  // namespace jt65::sim
