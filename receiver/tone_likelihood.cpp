// SPDX-License-Identifier: MIT
#include "tone_likelihood.h"

#include <cmath>
#include <cstring>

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

using Doubles = double __attribute__((vector_size(16)));
using Mask = long long __attribute__((vector_size(16)));
constexpr int WIDTH = sizeof(Doubles) / sizeof(double);

Doubles square_root(Doubles x) {
#if defined(__SSE2__)
    return _mm_sqrt_pd(x);
#else
    return Doubles{std::sqrt(x[0]), std::sqrt(x[1])};
#endif
}

}  // namespace

bessel_i0_parts bessel_i0(double x) noexcept {
    if (x < FIT_SWITCH) return {small_argument_fit(x), 0.0};
    return {large_argument_series(x) / std::sqrt(x), x};
}

void bessel_i0(const std::array<double, 64>& x, std::array<bessel_i0_parts, 64>& parts) noexcept {
    for (std::size_t v = 0; v < x.size(); v += WIDTH) {
        Doubles lanes;
        std::memcpy(&lanes, x.data() + v, sizeof lanes);
        const Mask small = lanes < FIT_SWITCH;
        // The lanes of the other fit may hold infinities or NaN; they are not kept.
        const Doubles large = large_argument_series(lanes) / square_root(lanes);
        const Doubles mantissa = small ? small_argument_fit(lanes) : large;
        const Doubles exponent = small ? Doubles{} : lanes;
        for (int w = 0; w < WIDTH; ++w)
            parts[v + static_cast<std::size_t>(w)] = {mantissa[w], exponent[w]};
    }
}

}  // namespace jt65::receiver
