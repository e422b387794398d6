// SPDX-License-Identifier: MIT
// The few functions a channel draws its noise and impairments with, from additions,
// multiplications and divisions alone, each rounded as IEEE 754 prescribes on every machine: the
// same bits wherever they run. The C libraries' versions differ in the last bit now and then
// (glibc picks fused multiply-add variants on some processors, the WebAssembly build has musl),
// and a seeded channel must draw the same spectrum in the page as in jt65lab.
#pragma once

namespace jt65::sim {

// ln x, within one unit in the last place. 0 gives -infinity, a negative value or NaN gives NaN,
// infinity itself.
double portable_log(double x) noexcept;

// e^x, within one unit in the last place; 0 below about -745, infinity above about 709.8.
double portable_exp(double x) noexcept;

// sin(pi x) and cos(pi x) for finite x, within two units in the last place (of the result, or
// of 1/4 near a zero). The reduction by whole periods is exact, so they are exactly 0 and +-1
// where they should be.
double sin_pi(double x) noexcept;
double cos_pi(double x) noexcept;

// 10^x as e^(x ln 10): the rounding of x ln 10 makes the relative error up to about |x| 5e-16.
double portable_pow10(double x) noexcept;

// log10 x as ln x / ln 10.
double portable_log10(double x) noexcept;

}  // namespace jt65::sim
