// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>

#include "jt65/sim/rng.h"

namespace {

using jt65::sim::rng_stream;

// 0.999 quantiles of the chi-square distribution.
constexpr double CHI2_999_DF2 = 13.816;
constexpr double CHI2_999_DF62 = 102.16;

// SplitMix64 adds its increment to the state before mixing, so from state 0 the first value mixed
// is the increment itself, the argument here.
TEST(Rng, FinaliserMatchesTheSplitMix64ReferenceOutput) {
    // Known-answer value: the first output of SplitMix64 started from state 0.
    EXPECT_EQ(jt65::sim::mix64(0x9E3779B97F4A7C15ull), 0xE220A8397B1DCDAFull);
}

TEST(Rng, StreamsAreReproducibleAndDistinct) {
    // The stream comes in by value, so next() advances a copy and the const array below can be
    // read from.
    const auto first = [](rng_stream r) { return r.next(); };
    EXPECT_EQ(first(rng_stream(1, 2, 3, 0)), first(rng_stream(1, 2, 3, 0)));
    // The first four change one argument each; the last swaps the middle two, which a symmetric
    // mix of them would miss.
    const std::array<rng_stream, 5> others{rng_stream(2, 2, 3, 0), rng_stream(1, 3, 3, 0),
                                           rng_stream(1, 2, 4, 0), rng_stream(1, 2, 3, 1),
                                           rng_stream(1, 3, 2, 0)};
    for (std::size_t i = 0; i < others.size(); ++i)
        EXPECT_NE(first(rng_stream(1, 2, 3, 0)), first(others[i])) << "stream " << i;
}

// With a fixed total, the statistic has one degree of freedom fewer than there are counts: 2 for n
// = 3, 62 for n = 63.
double chi_square(const std::vector<long>& counts, double expected) {
    double sum = 0;
    for (const long c : counts)
        sum += (c - expected) * (c - expected) / expected;
    return sum;
}

TEST(Rng, BelowIsUniformAndInRange) {
    for (const std::uint32_t n : {3u, 63u}) {
        std::vector<long> counts(n, 0);
        rng_stream rng(7, n, 0);
        // Scaling the draws with n keeps the expected count at 2000 per value for either n.
        const long draws = 2000L * n;
        for (long i = 0; i < draws; ++i) {
            const std::uint32_t v = rng.below(n);
            // Must stop the test, since v indexes counts next.
            ASSERT_LT(v, n);
            ++counts[v];
        }
        const double limit = n == 3 ? CHI2_999_DF2 : CHI2_999_DF62;
        EXPECT_LT(chi_square(counts, 2000.0), limit) << "n = " << n;
    }
    rng_stream rng(1, 0, 0);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(rng.below(1), 0u);
}

TEST(Rng, UniformAndGaussianMoments) {
    rng_stream rng(3, 0, 0);
    constexpr int n = 200000;
    double u_sum = 0, g_sum = 0, g_squares = 0;
    long g_tail = 0;
    for (int i = 0; i < n; ++i) {
        const double u = rng.uniform();
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
        u_sum += u;
        const double g = rng.gaussian();
        g_sum += g;
        g_squares += g * g;
        // A standard normal lies beyond +-1.959964 with probability 0.05, so about 10000 of the
        // 200000 draws should count.
        if (std::abs(g) > 1.959964) ++g_tail;
    }
    // 99.9 % bounds (3.29 standard errors) from the known variances.
    EXPECT_NEAR(u_sum / n, 0.5, 3.29 * std::sqrt(1.0 / 12 / n));
    EXPECT_NEAR(g_sum / n, 0.0, 3.29 * std::sqrt(1.0 / n));
    EXPECT_NEAR(g_squares / n, 1.0, 3.29 * std::sqrt(2.0 / n));  // Var(g^2) = 2
    EXPECT_NEAR(g_tail / double(n), 0.05, 3.29 * std::sqrt(0.05 * 0.95 / n));
}

}  // namespace
