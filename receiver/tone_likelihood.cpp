// SPDX-License-Identifier: MIT
#include "tone_likelihood.h"

#include <cmath>
#include <cstring>

#include "avx2_clones.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace jt65::receiver {
namespace {

// The two polynomial fits of Abramowitz and Stegun, 9.8.1 and 9.8.2, for any argument type; the
// lane version below must compute exactly what the scalar one does.
template <typename T>
T small_argument_fit(T x) {
    const T t = (x / 3.75) * (x / 3.75);
    return 1.0 + t * (3.5156229 +
                      t * (3.0899424 +
                           t * (1.2067492 + t * (0.2659732 + t * (0.0360768 + t * 0.0045813)))));
}

template <typename T>
T large_argument_series(T x) {
    const T t = 3.75 / x;
    return 0.39894228 +
           t * (0.01328592 +
                t * (0.00225319 +
                     t * (-0.00157565 +
                          t * (0.00916281 +
                               t * (-0.02057706 +
                                    t * (0.02635537 + t * (-0.01647633 + t * 0.00392377)))))));
}

constexpr double FIT_SWITCH = 3.75;

using Doubles = double __attribute__((vector_size(32)));
using Mask = long long __attribute__((vector_size(32)));
constexpr int WIDTH = sizeof(Doubles) / sizeof(double);

Doubles square_root(Doubles x) {
#if defined(__SSE2__)
    using Half = double __attribute__((vector_size(16)));
    const Half low = _mm_sqrt_pd(Half{x[0], x[1]});
    const Half high = _mm_sqrt_pd(Half{x[2], x[3]});
    return __builtin_shufflevector(low, high, 0, 1, 2, 3);
#else
    return Doubles{std::sqrt(x[0]), std::sqrt(x[1]), std::sqrt(x[2]), std::sqrt(x[3])};
#endif
}

}  // namespace

bessel_i0_parts bessel_i0(double x) noexcept {
    if (x < FIT_SWITCH) return {small_argument_fit(x), 0.0};
    return {large_argument_series(x) / std::sqrt(x), x};
}

JT65_AVX2_CLONES void bessel_i0_of_roots(const std::array<double, 64>& square, double scale,
                                         symbol_likelihoods& out) noexcept {
    for (std::size_t v = 0; v < square.size(); v += WIDTH) {
        Doubles s;
        std::memcpy(&s, square.data() + v, sizeof s);
        const Doubles x = scale * square_root(s);
        const Mask small = x < FIT_SWITCH;
        // The lanes of the other fit may hold infinities or NaN; they are not kept.
        const Doubles large = large_argument_series(x) / square_root(x);
        const Doubles mantissa = small ? small_argument_fit(x) : large;
        const Doubles exponent = small ? Doubles{} : x;
        std::memcpy(out.mantissa.data() + v, &mantissa, sizeof mantissa);
        std::memcpy(out.exponent.data() + v, &exponent, sizeof exponent);
    }
}

}  // namespace jt65::receiver
