// SPDX-License-Identifier: MIT
#include "signal_presence.h"

#include <algorithm>
#include <numeric>

namespace jt65::receiver {

// Multiplying the strongest bin by SPECTRUM_TONES avoids dividing by the mean, so a row of zeros
// compares 0 > 0 and is not counted.
bool tones_stand_out(const spectrum& powers) noexcept {
    int standing_out = 0;
    for (const auto& row : powers.power) {
        const double total = std::accumulate(row.begin(), row.end(), 0.0);
        const double strongest = *std::max_element(row.begin(), row.end());
        standing_out += strongest * SPECTRUM_TONES > STAND_OUT * total;
    }
    return standing_out >= SIGNAL_SYMBOLS;
}

}  // namespace jt65::receiver
