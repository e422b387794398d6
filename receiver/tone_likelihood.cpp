// SPDX-License-Identifier: MIT
#include "tone_likelihood.h"

#include <cmath>

namespace jt65::receiver {

bessel_i0_parts bessel_i0(double x) noexcept {
    // The two polynomial fits of Abramowitz and Stegun, 9.8.1 and 9.8.2.
    if (x < 3.75) {
        const double t = (x / 3.75) * (x / 3.75);
        return {
            1.0 + t * (3.5156229 +
                       t * (3.0899424 +
                            t * (1.2067492 + t * (0.2659732 + t * (0.0360768 + t * 0.0045813))))),
            0.0};
    }
    const double t = 3.75 / x;
    const double series =
        0.39894228 +
        t * (0.01328592 +
             t * (0.00225319 +
                  t * (-0.00157565 +
                       t * (0.00916281 +
                            t * (-0.02057706 +
                                 t * (0.02635537 + t * (-0.01647633 + t * 0.00392377)))))));
    return {series / std::sqrt(x), x};
}

}  // namespace jt65::receiver
