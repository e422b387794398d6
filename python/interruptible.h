// SPDX-License-Identifier: MIT
// Long calls that Ctrl+C can end: the work runs on a thread of its own while the calling thread,
// without the GIL, looks for a signal every 50 ms; one sets the work's stop request, and the
// signal's exception (KeyboardInterrupt) comes once the work has returned.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <type_traits>

#include "bindings.h"

namespace jt65py {

// What a worker thread that cannot start raises: RuntimeError with the system's reason.
[[noreturn]] inline void thread_refused(const std::system_error& e) {
    throw std::runtime_error("cannot start a thread: " + e.code().message());
}

// Runs work, which must not touch Python, and returns its result; signal then holds the error
// of a Ctrl+C that came meanwhile (the work was asked to stop through stop).
template <class Work>
std::invoke_result_t<Work&> run_interruptible(std::atomic<bool>& stop, Work&& work,
                                              std::optional<py::error_already_set>& signal) {
    std::optional<std::invoke_result_t<Work&>> result;
    std::exception_ptr failure;
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    {
        py::gil_scoped_release unlocked;
        std::thread worker;
        try {
            worker = std::thread([&] {
                try {
                    result.emplace(work());
                } catch (...) {
                    failure = std::current_exception();
                }
                std::lock_guard lock(mutex);
                done = true;
                finished.notify_one();
            });
        } catch (const std::system_error& e) {
            py::gil_scoped_acquire held;
            thread_refused(e);
        }
        std::unique_lock lock(mutex);
        while (!finished.wait_for(lock, std::chrono::milliseconds(50), [&] { return done; })) {
            if (signal) continue;
            lock.unlock();
            {
                py::gil_scoped_acquire held;
                if (PyErr_CheckSignals() != 0) {
                    signal.emplace();
                    stop = true;
                }
            }
            lock.lock();
        }
        lock.unlock();
        worker.join();
    }
    if (failure) std::rethrow_exception(failure);
    return std::move(*result);
}

// The same, raising the signal's exception in place of the result.
template <class Work>
std::invoke_result_t<Work&, std::atomic<bool>&> interruptible(Work&& work) {
    std::atomic<bool> stop{false};
    std::optional<py::error_already_set> signal;
    auto result = run_interruptible(
        stop, [&] { return work(stop); }, signal);
    if (signal) throw std::move(*signal);
    return result;
}

}  // namespace jt65py
