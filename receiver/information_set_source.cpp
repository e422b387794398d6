// SPDX-License-Identifier: MIT
#include "information_set_source.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "avx2.h"
#include "jt65/receiver/reliability.h"

namespace jt65::receiver {
namespace {

using Floats = eight_floats;
using Ints = eight_ints;

// A symbol this much surer than the least sure one is as good as always drawn; the floor keeps
// every draw a distinct positive float, so that no tie decides the set.
constexpr double SUREST_SCALE = 1e-25;

// The smallest draw of each lane's candidates and where it lies (0..63). Passed and returned as
// a whole: a structure of two 32-byte vectors travels in memory with and without AVX alike.
struct least_draw {
    Floats value;
    Ints at;
};

JT65_LANE_HELPER least_draw lesser(const least_draw& a, const least_draw& b) {
    const Ints b_less = b.value < a.value;
    return {b_less ? b.value : a.value, b_less ? b.at : a.at};
}

// The lanes swapped by the given pattern, values and places alike.
template <int... Lane>
JT65_LANE_HELPER least_draw swapped(const least_draw& d) {
    return {__builtin_shufflevector(d.value, d.value, Lane...),
            __builtin_shufflevector(d.at, d.at, Lane...)};
}

// The least of the eight lanes, in lane 0.
JT65_LANE_HELPER least_draw across_lanes(least_draw d) {
    d = lesser(d, swapped<4, 5, 6, 7, 0, 1, 2, 3>(d));
    d = lesser(d, swapped<2, 3, 0, 1, 6, 7, 4, 5>(d));
    return lesser(d, swapped<1, 0, 3, 2, 5, 4, 7, 6>(d));
}

// The draws of vector c with their places.
JT65_LANE_HELPER least_draw draws_at(const std::array<float, 64>& draws, int c) {
    constexpr int WIDTH = sizeof(Floats) / sizeof(float);
    least_draw d;
    std::memcpy(&d.value, draws.data() + c * WIDTH, sizeof d.value);
    d.at = Ints{0, 1, 2, 3, 4, 5, 6, 7} + c * WIDTH;
    return d;
}

// The least of the two vectors of draws 16 g .. 16 g + 15, lane by lane, with their places.
JT65_LANE_HELPER least_draw least_of_pair(const std::array<float, 64>& draws, int g) {
    return lesser(draws_at(draws, 2 * g), draws_at(draws, 2 * g + 1));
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

std::span<const int, INFORMATION_SET> information_set_source::next() noexcept {
#ifdef JT65_RECEIVER_AVX2
    if (has_avx2()) return next_avx2();
#endif
    return next_portable();
}

#ifdef JT65_RECEIVER_AVX2
JT65_AVX2_ENTRY std::span<const int, INFORMATION_SET> information_set_source::next_avx2() noexcept {
    return next_lanes();
}
#endif

JT65_PORTABLE_ENTRY std::span<const int, INFORMATION_SET>
information_set_source::next_portable() noexcept {
    return next_lanes();
}

std::span<const int, INFORMATION_SET> information_set_source::next_lanes() noexcept {
    constexpr int VECTORS = LANES / WIDTH;
    // Kept as floats, so that taking one out is one store.
    alignas(32) std::array<float, LANES> draws;
    for (int c = 0; c < VECTORS; ++c) {
        Floats v;
        bits_.exponentials(v);
        v *= scale_[c];
        std::memcpy(draws.data() + c * WIDTH, &v, sizeof v);
    }
    // The smallest draw twelve times over, each taken out once found. The least of each pair of
    // vectors is kept with its places, so that taking one out costs a pair's comparison.
    std::array<least_draw, VECTORS / 2> pair_least;
    for (int g = 0; g < VECTORS / 2; ++g)
        pair_least[g] = least_of_pair(draws, g);
    for (int& position : kept_) {
        const least_draw least = across_lanes(
            lesser(lesser(pair_least[0], pair_least[1]), lesser(pair_least[2], pair_least[3])));
        position = least.at[0];
        draws[position] = std::numeric_limits<float>::infinity();
        pair_least[position / (2 * WIDTH)] = least_of_pair(draws, position / (2 * WIDTH));
    }
    return kept_;
}

}  // namespace jt65::receiver
