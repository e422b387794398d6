// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "jt65/sim/theory.h"

namespace {

using namespace jt65::sim;

// P(X > 25) for X ~ Binomial(63, p), with the coefficients from Pascal's triangle.
double pascal_tail(double p) {
    std::array<long double, 64> row{};
    row[0] = 1;
    for (int n = 1; n <= 63; ++n)
        for (int k = n; k > 0; --k)
            row[k] += row[k - 1];
    long double tail = 0;
    for (int k = 26; k <= 63; ++k) {
        long double term = row[k];
        for (int i = 0; i < k; ++i)
            term *= p;
        for (int i = k; i < 63; ++i)
            term *= 1 - p;
        tail += term;
    }
    return static_cast<double>(tail);
}

// The mean number of set bits of the 63 non-zero 6-bit values, by counting.
double mean_weight_of_a_wrong_symbol() {
    int bits = 0;
    for (unsigned v = 1; v < 64; ++v)
        for (unsigned b = v; b != 0; b >>= 1)
            bits += static_cast<int>(b & 1);
    return bits / 63.0;
}

// The sum over k > 25 of P(k wrong) (k / 63) weight / 6, with the coefficients from Pascal's
// triangle: k wrong symbols are at uniform positions, so each message symbol is one with
// probability k / 63.
double pascal_bit_error(double p) {
    std::array<long double, 64> row{};
    row[0] = 1;
    for (int n = 1; n <= 63; ++n)
        for (int k = n; k > 0; --k)
            row[k] += row[k - 1];
    long double sum = 0;
    for (int k = 26; k <= 63; ++k) {
        long double term = row[k] * k / 63;
        for (int i = 0; i < k; ++i)
            term *= p;
        for (int i = k; i < 63; ++i)
            term *= 1 - p;
        sum += term;
    }
    return static_cast<double>(sum) * mean_weight_of_a_wrong_symbol() / 6;
}

TEST(Theory, BitErrorRateBeyondTwentyFive) {
    for (const double p : {0.01, 0.2, 0.35, 0.4, 0.5, 0.9}) {
        const double expected = pascal_bit_error(p);
        EXPECT_NEAR(bit_error_beyond_t(p), expected, 1e-13 + 1e-10 * expected) << "p = " << p;
    }
    EXPECT_EQ(bit_error_beyond_t(0.0), 0.0);
    // Every symbol wrong: each bit differs in 32 of the 63 wrong values.
    EXPECT_DOUBLE_EQ(bit_error_beyond_t(1.0), 32.0 / 63);
    EXPECT_DOUBLE_EQ(mean_weight_of_a_wrong_symbol() / 6, 32.0 / 63);
}

// No failure in n trials: the bound p with (1 - p)^n = 5 %, so p = 1 - e^(ln 0.05 / n), and n p
// approaches -ln 0.05 = 2.996 (the rule of three) from below, since 1 - e^-a < a.
TEST(Theory, UpperBoundWithoutFailures) {
    for (const long n : {10L, 1000L, 1000000L}) {
        const double bound = no_failure_upper_bound(n, 0.95);
        EXPECT_NEAR(std::pow(1 - bound, static_cast<double>(n)), 0.05, 1e-9) << n << " trials";
        EXPECT_LT(static_cast<double>(n) * bound, 2.99574) << n << " trials";
        EXPECT_GT(static_cast<double>(n) * bound, 2.5) << n << " trials";
    }
    EXPECT_NEAR(1e6 * no_failure_upper_bound(1000000, 0.95), 2.99573, 1e-4);
    EXPECT_NEAR(no_failure_upper_bound(1, 0.95), 0.95, 1e-15);
    EXPECT_EQ(no_failure_upper_bound(0, 0.95), 1.0);
}

TEST(Theory, BinomialTailBeyondTwentyFive) {
    for (const double p : {0.01, 0.2, 0.35, 0.4, 0.5, 0.9})
        EXPECT_NEAR(word_error_beyond_t(p), pascal_tail(p), 1e-12 + 1e-10 * pascal_tail(p))
            << "p = " << p;
    EXPECT_EQ(word_error_beyond_t(0.0), 0.0);
    EXPECT_EQ(word_error_beyond_t(1.0), 1.0);
}

// The definition of the Rayleigh symbol error rate, integrated numerically: with the faded
// signal bin's power exponential of mean m = 1 + Es/N0, P_s = integral over x >= 0 of
// (1 - (1 - e^-x)^63) e^(-x/m) / m. Simpson's rule on [0, 80]; the integrand is smooth there
// and below 63 e^-80 beyond.
double rayleigh_integral(double es_n0) {
    const long double m = 1.0L + es_n0;
    constexpr int steps = 80000;
    constexpr long double h = 80.0L / steps;
    long double sum = 0;
    for (int i = 0; i <= steps; ++i) {
        const long double x = i * h;
        const long double wrong = -std::expm1(63 * std::log1p(-std::exp(-x)));
        const long double f = (i == 0 ? 1.0L : wrong) * std::exp(-x / m) / m;
        sum += f * (i == 0 || i == steps ? 1 : (i % 2 == 1 ? 4 : 2));
    }
    return static_cast<double>(sum * h / 3);
}

TEST(Theory, RayleighSymbolErrorIsItsIntegral) {
    for (const double es_n0 : {0.0, 0.5, 3.0, 10.0, 100.0, 1e4})
        EXPECT_NEAR(fsk64_rayleigh_symbol_error(es_n0) / rayleigh_integral(es_n0), 1.0, 1e-9)
            << "Es/N0 " << es_n0;
    // Without signal the bin is one of 64 alike.
    EXPECT_NEAR(fsk64_rayleigh_symbol_error(0.0), 63.0 / 64.0, 1e-15);
    // Far above the noise, P_s = a H_63 + O(a^2) with a = 1 / (1 + Es/N0): the small value
    // keeps its digits.
    double harmonic = 0;
    for (int k = 1; k <= 63; ++k)
        harmonic += 1.0 / k;
    EXPECT_NEAR(fsk64_rayleigh_symbol_error(1e12) / (harmonic / (1 + 1e12)), 1.0, 1e-9);
}

TEST(Theory, BoundedDistanceErrorsAndErasures) {
    struct row {
        int errors, erasures;
        double expected;
    };
    for (const row r : {row{25, 0, 0}, row{26, 0, 1}, row{0, 51, 0}, row{0, 52, 1}, row{20, 11, 0},
                        row{20, 12, 1}})
        EXPECT_EQ(word_error_for_errors(r.errors, r.erasures), r.expected)
            << r.errors << " errors, " << r.erasures << " erasures";
}

TEST(Theory, WilsonIntervalTextbookValues) {
    // 5 of 10: [0.2366, 0.7634]; 0 of 10: [0, z^2 / (10 + z^2)] = [0, 0.2775].
    const interval half = wilson_interval(5, 10, Z95);
    EXPECT_NEAR(half.low, 0.2366, 5e-5);
    EXPECT_NEAR(half.high, 0.7634, 5e-5);
    const interval none = wilson_interval(0, 10, Z95);
    EXPECT_EQ(none.low, 0.0);
    EXPECT_NEAR(none.high, Z95 * Z95 / (10 + Z95 * Z95), 1e-15);
    const interval all = wilson_interval(10, 10, Z95);
    EXPECT_NEAR(all.low, 10 / (10 + Z95 * Z95), 1e-15);
    EXPECT_EQ(all.high, 1.0);
    const interval empty = wilson_interval(0, 0, Z95);
    EXPECT_EQ(empty.low, 0.0);
    EXPECT_EQ(empty.high, 1.0);
}

}  // namespace
