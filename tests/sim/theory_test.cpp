// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <array>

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

TEST(Theory, BinomialTailBeyondTwentyFive) {
    for (const double p : {0.01, 0.2, 0.35, 0.4, 0.5, 0.9})
        EXPECT_NEAR(word_error_beyond_t(p), pascal_tail(p), 1e-12 + 1e-10 * pascal_tail(p))
            << "p = " << p;
    EXPECT_EQ(word_error_beyond_t(0.0), 0.0);
    EXPECT_EQ(word_error_beyond_t(1.0), 1.0);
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
