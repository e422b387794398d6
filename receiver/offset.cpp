// SPDX-License-Identifier: MIT
#include "offset.h"

#include <algorithm>
#include <array>

namespace jt65::receiver {
namespace {

// sinc^2(j - 1/2) for j = -1..2: the energy a tone half a bin above bin t leaves in bin t + j.
constexpr std::array<double, 4> HALF_BIN_SHARE{0.04503163717437, 0.40528473456935, 0.40528473456935,
                                               0.04503163717437};
constexpr int FIRST_SHARE = -1;

}  // namespace

double pair_gain(const spectrum& powers, double noise) noexcept {
    // Written as a negation so that a NaN noise returns 0 as well, not just zero or negative
    // noise.
    if (!(noise > 0.0)) return 0.0;
    double gain = 0.0;
    for (const auto& row : powers.power) {
        double pair = 0.0;
        for (int t = 0; t + 1 < SPECTRUM_TONES; ++t)
            pair = std::max(pair, row[t] + row[t + 1]);
        gain += pair - *std::max_element(row.begin(), row.end());
    }
    return gain / (noise * SPECTRUM_SYMBOLS);
}

// out must not be the same object as in: later tones of a row still read bins that earlier tones
// would have overwritten.
void combine_half_bin(const spectrum& in, int direction, spectrum& out) noexcept {
    for (int s = 0; s < SPECTRUM_SYMBOLS; ++s) {
        for (int t = 0; t < SPECTRUM_TONES; ++t) {
            double sum = 0.0;
            for (int j = 0; j < static_cast<int>(HALF_BIN_SHARE.size()); ++j) {
                // For t = 10, direction +1 weighs bins 9 up to 12 and direction -1 bins 11 down to
                // 8, so the two large shares fall on 10 and 11, or on 10 and 9.
                const int bin = t + direction * (FIRST_SHARE + j);
                if (bin >= 0 && bin < SPECTRUM_TONES) sum += HALF_BIN_SHARE[j] * in.power[s][bin];
            }
            out.power[s][t] = sum;
        }
    }
}

}  // namespace jt65::receiver
