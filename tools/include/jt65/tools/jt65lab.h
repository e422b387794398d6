// SPDX-License-Identifier: MIT
// The whole jt65lab run as a function, so that it also runs inside another program.
#pragma once

#include <atomic>
#include <istream>
#include <ostream>

// A request to end a simulate run early, made from another thread or from a signal handler.
// simulate sets accepting while it can act on a request; requested then ends the point in
// progress with the trials finished so far, and what was counted is printed (status 128 +
// signal, or 130 when signal is 0). Nothing clears requested: a run given a request already
// made stops before its first trial. A signal handler stores its signal before requested.
struct lab_stop {
    std::atomic<bool> requested{false};
    std::atomic<bool> accepting{false};
    std::atomic<int> signal{0};
};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler sets lab_stop");
static_assert(std::atomic<bool>::is_always_lock_free, "a signal handler sets lab_stop");

// Runs jt65lab with argv[0..argc) reading in, writing out and err; returns the exit status
// (0 success, 1 a word or batch line that failed, 2 a usage or input error or failed output,
// 128 + the signal, 130 without one, a simulation ended early through stop). The library's own
// console lines are silenced meanwhile. It installs no signal handler: a program that wants Ctrl+C
// to end a simulation early sets stop->requested from its own handler while stop->accepting is set.
int run_jt65lab(int argc, char** argv, std::istream& in, std::ostream& out, std::ostream& err,
                lab_stop* stop = nullptr);
