// SPDX-License-Identifier: MIT
#include "offset.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

namespace jt65::receiver {
namespace {

// sinc^2(j - 1/2) for j = -1..2: the energy a tone half a bin above bin t leaves in bin t + j.
constexpr std::array<double, 4> HALF_BIN_SHARE{0.04503163717437, 0.40528473456935, 0.40528473456935,
                                               0.04503163717437};
constexpr int FIRST_SHARE = -1;

}  // namespace

int adjacent_peaks(const spectrum& powers) noexcept {
    int adjacent = 0;
    for (const auto& row : powers.power) {
        int first = 0;
        int second = 1;
        if (row[1] > row[0]) std::swap(first, second);
        for (int t = 2; t < SPECTRUM_TONES; ++t) {
            if (row[t] > row[first]) {
                second = first;
                first = t;
            } else if (row[t] > row[second]) {
                second = t;
            }
        }
        adjacent += std::abs(first - second) == 1;
    }
    return adjacent;
}

void combine_half_bin(const spectrum& in, int direction, spectrum& out) noexcept {
    for (int s = 0; s < SPECTRUM_SYMBOLS; ++s) {
        for (int t = 0; t < SPECTRUM_TONES; ++t) {
            double sum = 0.0;
            for (int j = 0; j < static_cast<int>(HALF_BIN_SHARE.size()); ++j) {
                const int bin = t + direction * (FIRST_SHARE + j);
                if (bin >= 0 && bin < SPECTRUM_TONES) sum += HALF_BIN_SHARE[j] * in.power[s][bin];
            }
            out.power[s][t] = sum;
        }
    }
}

}  // namespace jt65::receiver
