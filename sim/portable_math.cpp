// SPDX-License-Identifier: MIT
#include "jt65/sim/portable_math.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace jt65::sim {

namespace {

// ln 2 in two parts: the high part has its last 32 bits zero, so k · LN2_HI is exact for any
// exponent k of a double.
constexpr double LN2_HI = 6.93147180369123816490e-01;
constexpr double LN2_LO = 1.90821492927058770002e-10;
constexpr double TWO54 = 1.80143985094819840000e+16;
// The minimax polynomial of (log(1 + f) - 2s) / s for s = f / (2 + f), |s| <= 0.1716, in s^2.
constexpr double LG1 = 6.666666666666735130e-01;
constexpr double LG2 = 3.999999999940941908e-01;
constexpr double LG3 = 2.857142874366239149e-01;
constexpr double LG4 = 2.222219843214978396e-01;
constexpr double LG5 = 1.818357216161805012e-01;
constexpr double LG6 = 1.531383769920937332e-01;
constexpr double LG7 = 1.479819860511658591e-01;
// e^r - 1 - r - r^2/2 on |r| <= ln 2 / 2, as a rational function in r^2 (Remez).
constexpr double P1 = 1.66666666666666019037e-01;
constexpr double P2 = -2.77777777770155933842e-03;
constexpr double P3 = 6.61375632143793436117e-05;
constexpr double P4 = -1.65339022054652515390e-06;
constexpr double P5 = 4.13813679705723846039e-08;
constexpr double INV_LN2 = 1.44269504088896338700e+00;
// sin x and cos x on |x| <= pi/4 (minimax, in x^2).
constexpr double S1 = -1.66666666666666324348e-01;
constexpr double S2 = 8.33333333332248946124e-03;
constexpr double S3 = -1.98412698298579493134e-04;
constexpr double S4 = 2.75573137070700676789e-06;
constexpr double S5 = -2.50507602534068634195e-08;
constexpr double S6 = 1.58969099521155010221e-10;
constexpr double C1 = 4.16666666666666019037e-02;
constexpr double C2 = -1.38888888888741095749e-03;
constexpr double C3 = 2.48015872894767294178e-05;
constexpr double C4 = -2.75573143513906633035e-07;
constexpr double C5 = 2.08757232129817482790e-09;
constexpr double C6 = -1.13596475577881948265e-11;
constexpr double PI = 3.14159265358979311600e+00;
constexpr double LN10 = 2.30258509299404568402e+00;

std::uint64_t bits_of(double x) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

double from_bits(std::uint64_t bits) {
    double x = 0;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

double kernel_sin(double x) {
    const double z = x * x;
    const double r = S2 + z * (S3 + z * (S4 + z * (S5 + z * S6)));
    return x + z * x * (S1 + z * r);
}

double kernel_cos(double x) {
    const double z = x * x;
    const double r = z * (C1 + z * (C2 + z * (C3 + z * (C4 + z * (C5 + z * C6)))));
    const double hz = 0.5 * z;
    const double w = 1.0 - hz;
    return w + (((1.0 - w) - hz) + z * r);
}

// x - 2n for the whole n nearest x / 2: in [-1, 1], and exact (both are multiples of x's last
// place, and the difference is small).
double half_turns(double x) {
    return x - 2.0 * std::nearbyint(0.5 * x);
}

}  // namespace

double portable_log(double x) noexcept {
    if (x != x || x < 0) return std::numeric_limits<double>::quiet_NaN();
    if (x == 0) return -std::numeric_limits<double>::infinity();
    if (x == std::numeric_limits<double>::infinity()) return x;
    int k = 0;
    if (x < std::numeric_limits<double>::min()) {  // subnormal: scale into the normal range
        x *= TWO54;
        k -= 54;
    }
    std::uint64_t bits = bits_of(x);
    auto high = static_cast<std::int32_t>(bits >> 32);
    k += (high >> 20) - 1023;
    high &= 0x000fffff;
    // x = 2^k · m with m in [sqrt(2)/2, sqrt(2)): the mantissa, halved where it is above sqrt(2).
    const std::int32_t half = (high + 0x95f64) & 0x100000;
    bits =
        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(high | (half ^ 0x3ff00000))) << 32) |
        (bits & 0xffffffffu);
    k += half >> 20;
    const double f = from_bits(bits) - 1.0;
    const double dk = k;
    if ((0x000fffff & (2 + high)) < 3) {  // |f| < 2^-20: two terms of the series suffice
        if (f == 0.0) return k == 0 ? 0.0 : dk * LN2_HI + dk * LN2_LO;
        const double r = f * f * (0.5 - 0.33333333333333333 * f);
        return k == 0 ? f - r : dk * LN2_HI - ((r - dk * LN2_LO) - f);
    }
    const double s = f / (2.0 + f);
    const double z = s * s;
    const double w = z * z;
    const double t1 = w * (LG2 + w * (LG4 + w * LG6));
    const double t2 = z * (LG1 + w * (LG3 + w * (LG5 + w * LG7)));
    const double r = t2 + t1;
    // Away from 1 (m outside about [0.9, 1.1]) f²/2 is split off for accuracy.
    if (((high - 0x6147a) | (0x6b851 - high)) > 0) {
        const double hfsq = 0.5 * f * f;
        return k == 0 ? f - (hfsq - s * (hfsq + r))
                      : dk * LN2_HI - ((hfsq - (s * (hfsq + r) + dk * LN2_LO)) - f);
    }
    return k == 0 ? f - s * (f - r) : dk * LN2_HI - ((s * (f - r) - dk * LN2_LO) - f);
}

double portable_exp(double x) noexcept {
    if (x != x) return x;
    if (x > 709.782712893383973096) return std::numeric_limits<double>::infinity();
    if (x < -745.13321910194110842) return 0.0;
    // x = k ln 2 + r with |r| <= ln 2 / 2; k ln 2 in two parts keeps r exact to a few bits more.
    const double k = std::nearbyint(x * INV_LN2);
    const double hi = x - k * LN2_HI;
    const double lo = k * LN2_LO;
    const double r = hi - lo;
    const double t = r * r;
    const double c = r - t * (P1 + t * (P2 + t * (P3 + t * (P4 + t * P5))));
    const double y = 1.0 - ((lo - (r * c) / (2.0 - c)) - hi);
    return std::ldexp(y, static_cast<int>(k));  // exact: a power of two
}

double sin_pi(double x) noexcept {
    double r = half_turns(x);  // sin(pi x) = sin(pi r), r in [-1, 1]
    const double sign = r < 0 ? -1.0 : 1.0;
    r = std::abs(r);
    if (r > 0.5) r = 1.0 - r;  // sin(pi - a) = sin a; exact for r in [0.5, 1]
    // r in [0, 1/2]: near 1/2 the cosine of the rest is the more accurate.
    return sign * (r <= 0.25 ? kernel_sin(PI * r) : kernel_cos(PI * (0.5 - r)));
}

double cos_pi(double x) noexcept {
    double r = std::abs(half_turns(x));  // cos(pi x) = cos(pi r), r in [0, 1]
    double sign = 1.0;
    if (r > 0.5) {  // cos(pi - a) = -cos a
        r = 1.0 - r;
        sign = -1.0;
    }
    if (r == 0.5) return 0.0;
    return sign * (r <= 0.25 ? kernel_cos(PI * r) : kernel_sin(PI * (0.5 - r)));
}

double portable_pow10(double x) noexcept {
    return portable_exp(x * LN10);
}

double portable_log10(double x) noexcept {
    return portable_log(x) / LN10;
}

}  // namespace jt65::sim
