// SPDX-License-Identifier: MIT
// The random erasure patterns of the soft decoder.
#pragma once

#include <cstdint>

#include "candidate_search.h"

namespace jt65::receiver {

// How a pattern is drawn, for a word with about e wrong decisions (estimated_errors): by
// reliability rank r (0 = least reliable), a symbol is erased with probability erase_top for
// r < full_share * e, falling linearly to 0 at r = e + tail_ranks (at most 63); an unreliable
// symbol not erased takes its second strongest value with probability swap.
struct soft_tuning {
    double erase_top = 1.0;
    double full_share = 0.72;
    double tail_ranks = 21;
    double swap = 0.0;
};

// Runs up to budget decodes (the hard decisions first), until one is certain.
void soft_search(const received_word& word, candidate_search& search, int budget,
                 std::uint64_t seed, const soft_tuning& tuning = {}) noexcept;

}  // namespace jt65::receiver
