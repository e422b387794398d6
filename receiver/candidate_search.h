// SPDX-License-Identifier: MIT
// The decodes of one received word and the best code word they found.
#pragma once

#include <array>
#include <span>

#include "jt65/receiver/word.h"

namespace jt65::receiver {

class candidate_search {
  public:
    explicit candidate_search(const received_word& word) noexcept : word_(word) {}

    // One errors-and-erasures decode of values (channel order) with the given code word
    // positions erased (distinct, at most 51). Returns whether it produced a code word.
    bool decode(const std::array<int, WORD_SYMBOLS>& values, std::span<const int> erased) noexcept;
    // One decode by other means that produced this code word (channel order).
    void add(const std::array<int, WORD_SYMBOLS>& codeword) noexcept;
    // One decode whose candidate comes with an upper bound on its metric: build() makes the code
    // word, and is called only when the candidate could beat the best so far.
    template <typename Build>
    void add(double bound, Build&& build) noexcept {
        ++decodes_;
        if (bound + BOUND_SLACK > best_metric_) weigh(build());
    }
    // The code holds the constant words, so the best word plus any constant is a code word too;
    // weighs those 63 (no decode). Plus 1 moves every tone to a neighbour, which half a bin off
    // fits about as well as the sent tones do.
    void try_translates() noexcept;

    bool found() const noexcept { return best_metric_ >= 0.0; }
    bool certain() const noexcept;
    int decodes() const noexcept { return decodes_; }
    double best_metric() const noexcept { return best_metric_; }
    const std::array<int, WORD_SYMBOLS>& best() const noexcept { return best_; }

  private:
    // Rounding is far below this slack of the bounds.
    static constexpr double BOUND_SLACK = 1e-9;

    void consider(const std::array<int, WORD_SYMBOLS>& codeword) noexcept;
    void weigh(const std::array<int, WORD_SYMBOLS>& codeword) noexcept;

    const received_word& word_;
    std::array<int, WORD_SYMBOLS> best_{};
    double best_metric_ = -1.0;
    int decodes_ = 0;
};

}  // namespace jt65::receiver
