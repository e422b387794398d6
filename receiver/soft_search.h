// SPDX-License-Identifier: MIT
// The random information sets of the soft decoder.
#pragma once

#include <atomic>
#include <cstdint>

#include "candidate_search.h"

namespace jt65::receiver {

// How an information set is drawn: its twelve symbols are drawn without replacement, a symbol
// weighing (odds for its hard decision)^sharpness; and how many of them are also tried with their
// second strongest tone (see information_set_decoder).
struct soft_tuning {
    double sharpness = 1.5;
    int second_tones = 0;
};

// Runs up to budget decodes, the hard decisions first and then one information set each, until
// a candidate is certain or stop (may be null) is set. Returns whether stop ended it.
bool soft_search(const received_word& word, candidate_search& search, int budget,
                 std::uint64_t seed, const std::atomic<bool>* stop,
                 const soft_tuning& tuning = {}) noexcept;

}  // namespace jt65::receiver
