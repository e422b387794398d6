// SPDX-License-Identifier: MIT
// The two observers of the general decoder: one that records nothing and costs nothing, and one
// that fills an rs_trace. Hooks are called where each value becomes known; log-form arguments
// use block_length as the log of zero, as the decoder does.
#pragma once

#include <span>

#include "jt65/rs/codec.h"
#include "jt65/rs/trace.h"

// Empty inline hooks: the untraced decoder compiles to the code it had before tracing existed.
struct null_tracer {
    void failure(rs_failure) {}
    void syndromes(std::span<const int>) {}
    void erasure_locator(std::span<const int>, int) {}
    void step(int, int, int) {}
    void locator(std::span<const int>) {}
    void roots(std::span<const int>, std::span<const int>) {}
    void evaluator(std::span<const int>) {}
    void correction(int, int, bool) {}
};

class trace_recorder {
  public:
    // Records the word and the erasures as given (as far as they can be read safely).
    trace_recorder(const rs_codec* codec, const int word[], const int era_pos[], int no_eras,
                   rs_trace& out);

    void failure(rs_failure why);
    void syndromes(std::span<const int> polynomial_form);
    void erasure_locator(std::span<const int> polynomial_form, int roots);
    void step(int r, int discrepancy_log, int length);
    void locator(std::span<const int> log_form);
    void roots(std::span<const int> exponents, std::span<const int> positions);
    void evaluator(std::span<const int> log_form);
    void correction(int position, int value, bool denominator_zero);

  private:
    std::vector<int> from_log(std::span<const int> log_form) const;

    const rs_codec* codec_;
    const int* word_;
    rs_trace& out_;
};
