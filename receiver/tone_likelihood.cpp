// SPDX-License-Identifier: MIT
#include "tone_likelihood.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

#include "avx2.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace jt65::receiver {
namespace {

// The two polynomial fits of Abramowitz and Stegun, 9.8.1 and 9.8.2, for any argument type; the
// lane version below must compute exactly what the scalar one does.
template <typename T>
JT65_LANE_HELPER void small_argument_fit(const T& x, T& fit) {
    // I0 is even, so the fit is a polynomial in the square of x / 3.75. At x = 0 it gives exactly
    // 1, and t stays below 1 for every x below the switch.
    const T t = (x / 3.75) * (x / 3.75);
    fit =
        1.0 +
        t * (3.5156229 +
             t * (3.0899424 + t * (1.2067492 + t * (0.2659732 + t * (0.0360768 + t * 0.0045813)))));
}

template <typename T>
JT65_LANE_HELPER void large_argument_series(const T& x, T& series) {
    // From the switch upwards t lies in (0, 1]. The series approximates sqrt(x) e^-x I0(x), not I0
    // itself: callers must still divide by sqrt(x) and carry x as the exponent.
    const T t = 3.75 / x;
    series = 0.39894228 +
             t * (0.01328592 +
                  t * (0.00225319 +
                       t * (-0.00157565 +
                            t * (0.00916281 +
                                 t * (-0.02057706 +
                                      t * (0.02635537 + t * (-0.01647633 + t * 0.00392377)))))));
}

// Compared with a strict <, in the scalar code and in the lanes alike: 3.75 itself takes the
// large-argument series and gets the exponent 3.75, not 0.
constexpr double FIT_SWITCH = 3.75;

using Doubles = double __attribute__((vector_size(32)));
using Mask = long long __attribute__((vector_size(32)));
// Four lanes of 8 bytes. The loops below step by this width and have no tail, which holds because
// 64 is a multiple of 4.
constexpr int WIDTH = sizeof(Doubles) / sizeof(double);

// Both branches give the same bits, as an IEEE square root is correctly rounded whether it is
// taken in pairs or one at a time.
JT65_LANE_HELPER void square_root(const Doubles& x, Doubles& root) {
#if defined(__SSE2__)
    using Half = double __attribute__((vector_size(16)));
    const Half low = _mm_sqrt_pd(Half{x[0], x[1]});
    const Half high = _mm_sqrt_pd(Half{x[2], x[3]});
    root = __builtin_shufflevector(low, high, 0, 1, 2, 3);
#else
    root = Doubles{std::sqrt(x[0]), std::sqrt(x[1]), std::sqrt(x[2]), std::sqrt(x[3])};
#endif
}

using Bits = std::uint64_t __attribute__((vector_size(32)));

JT65_LANE_HELPER bool any_lane(const Mask& mask) {
    std::array<std::uint64_t, WIDTH> lanes;
    // A vector comparison sets a lane to all ones or to 0, so the OR of the lanes as integers is
    // nonzero exactly when one of them is set.
    std::memcpy(lanes.data(), &mask, sizeof lanes);
    return (lanes[0] | lanes[1] | lanes[2] | lanes[3]) != 0;
}

// e^x for x in [-708, 708], where 2^n of the reduction below stays a normal number: x = n ln 2 + r
// with |r| <= ln 2 / 2, e^r by its Taylor series to r^13 (the rest is below 5e-18), and 2^n put
// in the exponent bits. ln 2 is split so that n times its high part is exact.
JT65_LANE_HELPER void exp_in_range(const Doubles& x, Doubles& power) {
    constexpr double LN2_HIGH = 6.93147180369123816490e-01;
    constexpr double LN2_LOW = 1.90821492927058770002e-10;
    constexpr double ROUNDING = 0x1.8p52;  // adding it rounds to an integer in the low bits
    const Doubles shifted = x * (1.0 / std::numbers::ln2) + ROUNDING;
    // Taking the constant off again leaves the rounded quotient as a double. For x = 1 the
    // quotient 1.4427 gives n = 1 and r = 1 - 0.6931 = 0.3069. Both steps must stay as written:
    // simplified algebraically, they would cancel and n would no longer be an integer.
    const Doubles n = shifted - ROUNDING;
    const Doubles r = (x - n * LN2_HIGH) - n * LN2_LOW;
    // 1/13!, 1/12!, ... 1/2!, 1, 1 by Horner's rule.
    const Doubles series =
        1.0 +
        r * (1.0 +
             r * (0.5 +
                  r * (1.0 / 6 +
                       r * (1.0 / 24 +
                            r * (1.0 / 120 +
                                 r * (1.0 / 720 +
                                      r * (1.0 / 5040 +
                                           r * (1.0 / 40320 +
                                                r * (1.0 / 362880 +
                                                     r * (1.0 / 3628800 +
                                                          r * (1.0 / 39916800 +
                                                               r * (1.0 / 479001600 +
                                                                    r / 6227020800.0))))))))))));
    // The low bits of shifted hold n in two's complement. Adding the exponent bias 1023 and
    // shifting by 52 pushes the constant's own high bits out: n = 1 leaves 1024 in the exponent
    // field, which is 2.0. For x within 708 of 0, n stays within 1021 of 0, so the field never
    // reaches the sign bit.
    const Bits power_of_two = (__builtin_bit_cast(Bits, shifted) + 1023) << 52;
    power = series * __builtin_bit_cast(Doubles, power_of_two);
}

}  // namespace

bessel_i0_parts bessel_i0(double x) noexcept {
    double value;
    if (x < FIT_SWITCH) {
        small_argument_fit(x, value);
        // The whole value is in the mantissa here, so two results below the switch compare by
        // their mantissas alone.
        return {value, 0.0};
    }
    large_argument_series(x, value);
    return {value / std::sqrt(x), x};
}

namespace {

JT65_LANE_HELPER void bessel_i0_of_roots_lanes(const std::array<double, 64>& square, double scale,
                                               symbol_likelihoods& out) noexcept {
    for (std::size_t v = 0; v < square.size(); v += WIDTH) {
        Doubles s;
        std::memcpy(&s, square.data() + v, sizeof s);
        Doubles root;
        square_root(s, root);
        const Doubles x = scale * root;
        const Mask small = x < FIT_SWITCH;
        // The lanes of the other fit may hold infinities or NaN; they are not kept.
        Doubles series;
        large_argument_series(x, series);
        // From here root is the square root of x, the divisor the large-argument series needs, and
        // no longer that of the bin's power.
        square_root(x, root);
        Doubles fit;
        small_argument_fit(x, fit);
        // Chosen lane by lane. A power of 0 gives x = 0, where the series divides by zero; that
        // lane takes the fit, which is 1.
        const Doubles mantissa = small ? fit : series / root;
        const Doubles exponent = small ? Doubles{} : x;
        std::memcpy(out.mantissa.data() + v, &mantissa, sizeof mantissa);
        std::memcpy(out.exponent.data() + v, &exponent, sizeof exponent);
    }
}

JT65_LANE_HELPER void likelihood_ratios_lanes(const symbol_likelihoods& likelihood, int reference,
                                              std::array<double, 64>& ratio) noexcept {
    const double reference_exponent = likelihood.exponent[reference];
    // One division here turns those of the 64 values into multiplications.
    const double per_mantissa = 1.0 / likelihood.mantissa[reference];
    // The factor for a value with exponent 0 against a reference above the switch: with a
    // reference exponent of 10 it is e^-10 over the reference's mantissa.
    const double from_zero = std::exp(-reference_exponent) * per_mantissa;
    constexpr double IN_RANGE = 708.0;
    for (std::size_t v = 0; v < ratio.size(); v += WIDTH) {
        Doubles mantissa;
        Doubles exponent;
        std::memcpy(&mantissa, likelihood.mantissa.data() + v, sizeof mantissa);
        std::memcpy(&exponent, likelihood.exponent.data() + v, sizeof exponent);
        const Doubles of_mantissas = mantissa * per_mantissa;
        const Doubles difference = exponent - reference_exponent;
        Doubles power;
        // With equal exponents the difference is 0 and the power exactly 1, which leaves the plain
        // ratio of mantissas. Lanes outside the range hold a meaningless power until they are
        // replaced below.
        exp_in_range(difference, power);
        Doubles scaled = of_mantissas * power;
        // Outside the range (a word filled in by hand) each lane on its own.
        const Mask outside = !(difference >= -IN_RANGE && difference <= IN_RANGE);
        // The range test is negated so that a NaN difference counts as outside too. A difference
        // of -800 then becomes 0 and one of 800 infinity, as std::exp gives them.
        if (any_lane(outside))
            for (int w = 0; w < WIDTH; ++w)
                if (outside[w]) scaled[w] = of_mantissas[w] * std::exp(difference[w]);
        // A reference that itself has exponent 0 is left out: its lanes already hold the ratio of
        // mantissas in scaled.
        const Mask below_switch = exponent == 0.0 && exponent != reference_exponent;
        const Doubles r = below_switch ? mantissa * from_zero : scaled;
        std::memcpy(ratio.data() + v, &r, sizeof r);
    }
}

#ifdef JT65_RECEIVER_AVX2
JT65_AVX2_ENTRY void bessel_i0_of_roots_avx2(const std::array<double, 64>& square, double scale,
                                             symbol_likelihoods& out) noexcept {
    bessel_i0_of_roots_lanes(square, scale, out);
}

JT65_AVX2_ENTRY void likelihood_ratios_avx2(const symbol_likelihoods& likelihood, int reference,
                                            std::array<double, 64>& ratio) noexcept {
    likelihood_ratios_lanes(likelihood, reference, ratio);
}
#endif

JT65_PORTABLE_ENTRY void bessel_i0_of_roots_portable(const std::array<double, 64>& square,
                                                     double scale,
                                                     symbol_likelihoods& out) noexcept {
    bessel_i0_of_roots_lanes(square, scale, out);
}

JT65_PORTABLE_ENTRY void likelihood_ratios_portable(const symbol_likelihoods& likelihood,
                                                    int reference,
                                                    std::array<double, 64>& ratio) noexcept {
    likelihood_ratios_lanes(likelihood, reference, ratio);
}

}  // namespace

void bessel_i0_of_roots(const std::array<double, 64>& square, double scale,
                        symbol_likelihoods& out) noexcept {
#ifdef JT65_RECEIVER_AVX2
    // Chosen at run time on each call. Both entries run the same lane code, so a change to the
    // arithmetic belongs in the shared function and not in one entry.
    if (has_avx2()) return bessel_i0_of_roots_avx2(square, scale, out);
#endif
    bessel_i0_of_roots_portable(square, scale, out);
}

// reference indexes the arrays unchecked and must be in 0..63.
void likelihood_ratios(const symbol_likelihoods& likelihood, int reference,
                       std::array<double, 64>& ratio) noexcept {
#ifdef JT65_RECEIVER_AVX2
    if (has_avx2()) return likelihood_ratios_avx2(likelihood, reference, ratio);
#endif
    likelihood_ratios_portable(likelihood, reference, ratio);
}

}  // namespace jt65::receiver
