// SPDX-License-Identifier: MIT
// What theory expects of the channels: symbol error probabilities and the word error rate of a
// bounded-distance decoder, and the interval that goes with a measured rate.
#pragma once

namespace jt65::sim {

// Errors a bounded-distance decoder of the (63,12) code corrects: (63 - 12) / 2.
inline constexpr int CORRECTABLE = (63 - 12) / 2;
static_assert(2 * CORRECTABLE <= 63 - 12);

// Symbol error probability of noncoherent 64-FSK with the strongest-bin decision at Es/N0
// (a power ratio, >= 0). The textbook alternating sum cancels badly, so this integrates
// 1 - (1 - e^-x)^63 over the signal bin's power directly.
double fsk64_symbol_error(double es_n0) noexcept;

// The same when the signal fades: its amplitude times a complex Gaussian of unit mean power,
// new every symbol. The faded signal bin's power is exponential with mean 1 + Es/N0, so the
// chance that it beats all 63 noise bins is the integral of (1 - e^-x)^63 e^(-x/m) / m,
// m = 1 + Es/N0, which is Gamma(64) Gamma(1 + a) / Gamma(64 + a) = prod k / (k + a) over
// k = 1..63 with a = 1/m. Formed as a sum of logs, so small values keep their digits.
double fsk64_rayleigh_symbol_error(double es_n0) noexcept;

// P(more than CORRECTABLE of 63 symbols wrong) when each is wrong independently with
// probability p (clamped to 0..1).
double word_error_beyond_t(double p) noexcept;

// Bit error rate of the 72 message bits under the same independent symbol errors, a wrong symbol
// uniform over the other 63 values, when the decoder corrects every word within CORRECTABLE
// errors and otherwise hands on the message symbols as received. With k > CORRECTABLE errors a
// message symbol is wrong with probability k/63, and a difference uniform over the 63 non-zero
// 6-bit values has 32/63 of its bits set on average.
double bit_error_beyond_t(double p) noexcept;

// Word error rate of a bounded-distance decoder with e errors and f erasures: 0 while
// 2e + f <= 51, else 1.
double word_error_for_errors(int errors, int erasures) noexcept;

struct interval {
    double low;
    double high;
};

// Wilson score interval of failures / trials at the normal quantile z (1.959964 for 95 %);
// [0, 1] when trials is 0.
interval wilson_interval(long failures, long trials, double z) noexcept;

inline constexpr double Z95 = 1.959963984540054;

// One-sided upper confidence bound of a rate that showed no failure in n trials: the p with
// (1 - p)^n = 1 - confidence, about 3/n at 95 % (the rule of three); 1 when n is 0.
double no_failure_upper_bound(long trials, double confidence) noexcept;

}  // namespace jt65::sim
