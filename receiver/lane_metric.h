// SPDX-License-Identifier: MIT
// The metric bound of a candidate held as a byte per position, as the information-set decoder
// holds its code words.
#pragma once

#include <array>

#include "jt65/receiver/word.h"
#include "lane_exp.h"

namespace jt65::receiver {

using share_table = std::array<std::array<double, 64>, WORD_SYMBOLS>;

// metric_bound (metric_bound.h) with share(k) = share[k][word[k]] and strongest(k) =
// word[k] == strongest[k]: the same sums in the same order, the shares gathered four at a time
// where the processor has AVX2 (chosen at run time). Values are 0..63.
double lane_metric_bound(double noise_spread, const share_table& share, const byte_lanes& word,
                         const byte_lanes& strongest) noexcept;
// The one-at-a-time form alone, whatever the processor: what the gathers must agree with.
double lane_metric_bound_portable(double noise_spread, const share_table& share,
                                  const byte_lanes& word, const byte_lanes& strongest) noexcept;

}  // namespace jt65::receiver
