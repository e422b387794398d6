// SPDX-License-Identifier: MIT
// A tone power as a measurement: what is no finite positive number counts as no power at all.
#pragma once

#include <cmath>

namespace jt65::receiver {

inline double usable(double power) noexcept {
    return std::isfinite(power) && power > 0.0 ? power : 0.0;
}

}  // namespace jt65::receiver
