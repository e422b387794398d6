// SPDX-License-Identifier: MIT
// The commands of jt65lab. Each takes argv and the index of its first own argument, writes to
// the streams of io and returns the exit status. Usage and input errors are thrown as
// usage_error before anything reaches standard output.
#pragma once

#include <istream>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

struct lab_stop;

struct lab_io {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    lab_stop* stop = nullptr;  // the caller's request to end a simulation early, if any

    // One "jt65lab: note: " line on standard error.
    void note(std::string_view text) const;
};

// A simulation ended early by a stop request: 128 + SIGINT, as a shell reports Ctrl+C.
inline constexpr int INTERRUPTED_STATUS = 130;
// A usage or input error, or a result that could not be written.
inline constexpr int FAILURE_STATUS = 2;

int run_encode(std::span<char* const> argv, int first, const lab_io& io);
int run_decode(std::span<char* const> argv, int first, const lab_io& io);
int run_simulate(std::span<char* const> argv, int first, const lab_io& io);
int run_merge(std::span<char* const> argv, int first, const lab_io& io);

// The table of example messages shown by "encode --examples".
std::string examples_table();
