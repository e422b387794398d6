// SPDX-License-Identifier: MIT
#include "jt65/sim/theory.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace jt65::sim {

double fsk64_symbol_error(double es_n0) noexcept {
    // With n = u + iv, u and v of variance 1/2, the signal bin's power is (a + u)^2 + v^2 and
    // P_s = (1/pi) integral of e^-(u^2 + v^2) (1 - (1 - e^-power)^63) du dv. The integrand is
    // entire and Gaussian in both variables, so the trapezoidal rule on a fine grid is accurate
    // to rounding; 1 - (1 - y)^63 is formed by expm1/log1p so that small values keep their digits.
    // The integrand is even in v, so each row sums its half once and counts it twice: a plot's
    // theory line asks for hundreds of values.
    constexpr double step = 0.0625;
    constexpr int half_width = 128;               // |u|, |v| <= 8: e^-64 is far below rounding
    std::array<double, half_width + 1> weight{};  // e^-(k step)^2
    for (int k = 0; k <= half_width; ++k)
        weight[k] = std::exp(-(k * step) * (k * step));
    const double amplitude = std::sqrt(std::max(es_n0, 0.0));
    // 1 - (1 - y)^63 for y = e^-power; e^-power = e^-(a + u)^2 e^-v^2, one exp a row.
    const auto wrong = [](double y) { return -std::expm1(63.0 * std::log1p(-y)); };
    double sum = 0.0;
    for (int i = -half_width; i <= half_width; ++i) {
        const double shifted = amplitude + i * step;  // a + u
        const double row_factor = std::exp(-shifted * shifted);
        double half_row = 0.0;
        for (int j = 1; j <= half_width; ++j)
            half_row += weight[j] * wrong(row_factor * weight[j]);
        sum += weight[std::abs(i)] * (wrong(row_factor) + 2.0 * half_row);
    }
    return std::clamp(sum * step * step / std::numbers::pi, 0.0, 1.0);
}

double fsk64_rayleigh_symbol_error(double es_n0) noexcept {
    const double a = 1.0 / (1.0 + std::max(es_n0, 0.0));
    double log_correct = 0.0;
    for (int k = 1; k <= 63; ++k)
        log_correct += std::log1p(-a / (k + a));
    return -std::expm1(log_correct);
}

namespace {

// The sum over k > CORRECTABLE of P(k of 63 wrong) weight(k). Every term is positive, so
// summing the tail loses nothing; logs keep C(63,k) p^k finite.
template <class Weight>
double binomial_tail(double p, Weight weight) noexcept {
    const double log_p = std::log(p);
    const double log_q = std::log1p(-p);
    double tail = 0.0;
    for (int k = CORRECTABLE + 1; k <= 63; ++k) {
        const double log_choose = std::lgamma(64.0) - std::lgamma(k + 1.0) - std::lgamma(64.0 - k);
        tail += std::exp(log_choose + k * log_p + (63 - k) * log_q) * weight(k);
    }
    return tail;
}

}  // namespace

double word_error_beyond_t(double p) noexcept {
    p = std::clamp(p, 0.0, 1.0);
    if (p == 0.0) return 0.0;
    if (p == 1.0) return 1.0;
    return std::min(binomial_tail(p, [](int) { return 1.0; }), 1.0);
}

double bit_error_beyond_t(double p) noexcept {
    p = std::clamp(p, 0.0, 1.0);
    constexpr double bits_per_wrong_symbol = 32.0 / 63.0;
    if (p == 0.0) return 0.0;
    if (p == 1.0) return bits_per_wrong_symbol;
    const double tail = binomial_tail(p, [](int k) { return k / 63.0; });
    return std::min(tail, 1.0) * bits_per_wrong_symbol;
}

double word_error_for_errors(int errors, int erasures) noexcept {
    return 2 * errors + erasures <= 63 - 12 ? 0.0 : 1.0;
}

double no_failure_upper_bound(long trials, double confidence) noexcept {
    if (trials <= 0) return 1.0;
    return -std::expm1(std::log1p(-confidence) / static_cast<double>(trials));
}

interval wilson_interval(long failures, long trials, double z) noexcept {
    if (trials <= 0) return {0.0, 1.0};
    const double n = static_cast<double>(trials);
    const double rate = static_cast<double>(failures) / n;
    const double z2 = z * z;
    const double centre = (rate + z2 / (2 * n)) / (1 + z2 / n);
    const double half = z / (1 + z2 / n) * std::sqrt(rate * (1 - rate) / n + z2 / (4 * n * n));
    // At the edges the bound is exact; the formula would leave rounding residue there.
    return {failures <= 0 ? 0.0 : std::max(0.0, centre - half),
            failures >= trials ? 1.0 : std::min(1.0, centre + half)};
}

}  // namespace jt65::sim
