// SPDX-License-Identifier: MIT
#include "information_set_source.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "avx2_clones.h"
#include "jt65/receiver/reliability.h"

namespace jt65::receiver {
namespace {

using Floats = four_floats;
using Signed = four_ints;

// A symbol this much surer than the least sure one is as good as always drawn; the floor keeps
// every draw a distinct positive float, so that no tie decides the set.
constexpr double SUREST_SCALE = 1e-25;

Floats lesser(Floats a, Floats b) {
    return a < b ? a : b;
}

// The least of the four lanes, in every lane.
Floats everywhere(Floats least) {
    least = lesser(least, __builtin_shufflevector(least, least, 2, 3, 0, 1));
    return lesser(least, __builtin_shufflevector(least, least, 1, 0, 3, 2));
}

bool any_lane(Signed mask) {
    std::uint64_t halves[2];
    std::memcpy(halves, &mask, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}

}  // namespace

information_set_source::information_set_source(const std::array<double, WORD_SYMBOLS>& doubt,
                                               double sharpness, std::uint64_t seed) noexcept
    : bits_(seed) {
    std::array<double, WORD_SYMBOLS> scale;
    for (int k = 0; k < WORD_SYMBOLS; ++k)
        scale[k] = std::pow(doubt[k], sharpness);
    const double largest = *std::max_element(scale.begin(), scale.end());
    for (int k = 0; k < WORD_SYMBOLS; ++k) {
        const double relative = largest > 0.0 ? scale[k] / largest : 1.0;
        scale_[k / WIDTH][k % WIDTH] = static_cast<float>(std::clamp(relative, SUREST_SCALE, 1.0));
    }
    scale_[LANES / WIDTH - 1][WIDTH - 1] = std::numeric_limits<float>::infinity();
}

JT65_AVX2_CLONES std::span<const int, INFORMATION_SET> information_set_source::next() noexcept {
    std::array<Floats, LANES / WIDTH> draws;
    for (int c = 0; c < LANES / WIDTH; ++c)
        draws[c] = bits_.exponentials() * scale_[c];
    // The smallest draw twelve times over, each taken out once found. The least of each group
    // of four vectors is kept, so that taking one out costs a group's worth of comparisons.
    constexpr int GROUP = 4;
    std::array<Floats, LANES / WIDTH / GROUP> group_least;
    const auto least_of_group = [&draws](int g) {
        const Floats* d = &draws[g * GROUP];
        return lesser(lesser(d[0], d[1]), lesser(d[2], d[3]));
    };
    for (int g = 0; g < LANES / WIDTH / GROUP; ++g)
        group_least[g] = least_of_group(g);
    for (int& position : kept_) {
        const Floats least = everywhere(
            lesser(lesser(group_least[0], group_least[1]), lesser(group_least[2], group_least[3])));
        int g = 0;
        while (!any_lane(group_least[g] == least))
            ++g;
        int c = g * GROUP;
        while (!any_lane(draws[c] == least))
            ++c;
        int lane = 0;
        while (draws[c][lane] != least[0])
            ++lane;
        draws[c][lane] = std::numeric_limits<float>::infinity();
        group_least[g] = least_of_group(g);
        position = c * WIDTH + lane;
    }
    return kept_;
}

}  // namespace jt65::receiver
