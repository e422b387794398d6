// SPDX-License-Identifier: MIT
// How much likelier a tone bin's power is with the signal in it than with noise alone.
#pragma once

#include <array>

namespace jt65::receiver {

// I0(x) = mantissa * e^exponent, so that ratios of I0 of large arguments stay finite and need no
// logarithm: exponent is 0 below 3.75, where the fit is a polynomial, and x above.
struct bessel_i0_parts {
    double mantissa;
    double exponent;
};
// Within 5e-7 in its logarithm, for x >= 0: a bin of power P (in units of the mean noise power)
// holds a tone of amplitude a with likelihood ratio e^(-a^2) I0(2 a sqrt(P)) against noise alone.
bessel_i0_parts bessel_i0(double x) noexcept;

// The same fits for a symbol's 64 tones at once, each as its mantissa and exponent.
struct symbol_likelihoods {
    std::array<double, 64> mantissa;
    std::array<double, 64> exponent;
};
// bessel_i0(scale * sqrt(square[v])) for each v, several at a time: the same values as one at a
// time, with both fits computed and one kept where one at a time pays a branch for each.
void bessel_i0_of_roots(const std::array<double, 64>& square, double scale,
                        symbol_likelihoods& out) noexcept;

// Each tone's likelihood over that of tone reference, four at a time: the ratio of mantissas,
// times e to the difference of exponents where the exponents differ and are not 0 (a bin below
// the switch over one above it takes e^-exponent of the reference once). The exponential is a
// polynomial's, within two units in the last place of std::exp.
void likelihood_ratios(const symbol_likelihoods& likelihood, int reference,
                       std::array<double, 64>& ratio) noexcept;

}  // namespace jt65::receiver
