// SPDX-License-Identifier: MIT
// The functions that give the noise the same bits everywhere must still be the functions: within
// about one unit in the last place of the exact value, which long double brings close enough.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "jt65/sim/portable_math.h"

namespace {

using namespace jt65::sim;

// The distance of got from the exact logarithm of x, in units of the last place of got.
double ulps_off(double x, double got) {
    const long double exact = std::log(static_cast<long double>(x));
    const double ulp =
        std::nextafter(std::abs(got), std::numeric_limits<double>::infinity()) - std::abs(got);
    return static_cast<double>(std::abs(static_cast<long double>(got) - exact) / ulp);
}

TEST(PortableLog, WithinOneUlpAcrossTheRange) {
    std::uint64_t state = 42;
    double worst = 0;
    double worst_x = 0;
    for (int i = 0; i < 200000; ++i) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        // Half the draws anywhere among positive finite doubles, half in (0, 1) as the noise uses
        // it.
        std::uint64_t bits =
            i % 2 == 0 ? (state >> 1) % 0x7ff0000000000000u : (state >> 12) | 0x3ff0000000000000u;
        double x = 0;
        std::memcpy(&x, &bits, sizeof x);
        if (i % 2 == 1) x -= 1.0;  // [1, 2) moved to [0, 1)
        if (x == 0 || x == 1) continue;
        const double off = ulps_off(x, portable_log(x));
        if (off > worst) {
            worst = off;
            worst_x = x;
        }
    }
    EXPECT_LT(worst, 1.0) << "at x = " << worst_x;
}

TEST(PortableLog, ExactValuesAndEdges) {
    EXPECT_EQ(portable_log(1.0), 0.0);
    EXPECT_NEAR(portable_log(2.0), 0.69314718055994530942, 1e-16);
    EXPECT_NEAR(portable_log(std::exp(1.0)), 1.0, 2.3e-16);
    EXPECT_LT(ulps_off(1e-310, portable_log(1e-310)), 1.0);  // subnormal
    EXPECT_LT(ulps_off(1.0 + 1e-12, portable_log(1.0 + 1e-12)), 1.0);
    EXPECT_LT(ulps_off(1.7976931348623157e308, portable_log(1.7976931348623157e308)), 1.0);
    EXPECT_EQ(portable_log(0.0), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(portable_log(std::numeric_limits<double>::infinity()),
              std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(portable_log(-1.0)));
    EXPECT_TRUE(std::isnan(portable_log(std::numeric_limits<double>::quiet_NaN())));
}

// Error of got against exact, in units of the last place of scale (the result's size, or 1 for
// the trigonometric functions near their zeros).
double ulps_against(long double exact, double got, double scale) {
    const double ulp = std::nextafter(scale, std::numeric_limits<double>::infinity()) - scale;
    return static_cast<double>(std::abs(static_cast<long double>(got) - exact) / ulp);
}

TEST(PortableMath, ExpSinCosPow10NearTheExactValues) {
    const long double pi = 3.141592653589793238462643383279502884L;
    std::uint64_t state = 7;
    const auto uniform = [&state](double low, double high) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return low + (high - low) * static_cast<double>(state >> 11) * 0x1p-53;
    };
    double worst_exp = 0, worst_sin = 0, worst_cos = 0, worst_pow10 = 0;
    for (int i = 0; i < 100000; ++i) {
        const double x = uniform(-700, 700);
        const double e = portable_exp(x);
        worst_exp = std::max(worst_exp, ulps_against(std::exp(static_cast<long double>(x)), e, e));
        const double t = uniform(-70, 70);  // half turns: the sinc of the channel goes to 64
        const long double angle = pi * static_cast<long double>(t);
        const long double s = std::sin(angle);
        const long double c = std::cos(angle);
        worst_sin =
            std::max(worst_sin, ulps_against(s, sin_pi(t), std::max(std::abs(sin_pi(t)), 0.25)));
        worst_cos =
            std::max(worst_cos, ulps_against(c, cos_pi(t), std::max(std::abs(cos_pi(t)), 0.25)));
        const double d = uniform(-50, 50);  // the dB / 20 of carriers and noise spreads
        const double p = portable_pow10(d);
        worst_pow10 =
            std::max(worst_pow10, ulps_against(std::pow(10.0L, static_cast<long double>(d)), p, p));
    }
    EXPECT_LT(worst_exp, 1.0);
    EXPECT_LT(worst_sin, 2.0);
    EXPECT_LT(worst_cos, 2.0);
    EXPECT_LT(worst_pow10, 256.0);  // x ln 10 rounded: |x| 50 costs up to 2.5e-14
}

TEST(PortableMath, ExactPointsAndLimits) {
    const struct {
        double x, sin, cos;
    } turns[] = {{0, 0, 1}, {0.5, 1, 0},   {1, 0, -1},  {1.5, -1, 0},
                 {2, 0, 1}, {-0.5, -1, 0}, {63, 0, -1}, {64.5, 1, 0}};
    for (const auto& t : turns) {
        EXPECT_EQ(sin_pi(t.x), t.sin) << t.x;
        EXPECT_EQ(cos_pi(t.x), t.cos) << t.x;
    }
    EXPECT_NEAR(sin_pi(1.0 / 6), 0.5, 1.2e-16);
    EXPECT_EQ(portable_exp(0.0), 1.0);
    EXPECT_EQ(portable_exp(-800.0), 0.0);
    EXPECT_EQ(portable_exp(800.0), std::numeric_limits<double>::infinity());
    EXPECT_EQ(portable_pow10(0.0), 1.0);
    EXPECT_NEAR(portable_log10(1000.0), 3.0, 4.5e-16);
}

}  // namespace
