// SPDX-License-Identifier: MIT
// The random erasure patterns of the soft decoder.
#pragma once

#include <cstdint>

#include "candidate_search.h"

namespace jt65::receiver {

// How a pattern is drawn: by reliability rank r (0 = least reliable), a symbol is erased with
// probability erase_top for r < full_ranks, falling linearly to 0 at r = last_rank; an
// unreliable symbol not erased takes its second strongest value with probability swap.
struct soft_tuning {
    double erase_top = 1.0;
    int full_ranks = 30;
    int last_rank = 63;
    double swap = 0.0;
};

// Runs up to budget decodes (the hard decisions first), until one is certain.
void soft_search(const received_word& word, candidate_search& search, int budget,
                 std::uint64_t seed, const soft_tuning& tuning = {}) noexcept;

}  // namespace jt65::receiver
