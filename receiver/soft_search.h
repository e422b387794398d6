// SPDX-License-Identifier: MIT
// The random erasure patterns of the soft decoder.
#pragma once

#include <cstdint>

#include "candidate_search.h"

namespace jt65::receiver {

// How a pattern is drawn: it keeps `kept` symbols and erases the rest, so it decodes when at
// most (kept - 12) / 2 of the kept ones are wrong. The kept ones are drawn without replacement,
// a symbol weighing (odds for its hard decision)^sharpness.
struct soft_tuning {
    int kept = 16;
    double sharpness = 1.5;
};

// Runs up to budget decodes (the hard decisions first), until one is certain.
void soft_search(const received_word& word, candidate_search& search, int budget,
                 std::uint64_t seed, const soft_tuning& tuning = {}) noexcept;

}  // namespace jt65::receiver
