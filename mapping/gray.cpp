// SPDX-License-Identifier: MIT
#include "jt65/mapping/gray.h"

int gray_value(int n, int direction) noexcept {
    // On the unsigned pattern the shifts are logical, so every int has an inverse and the
    // doubling loop stops at a shift of 16 (a shift of 32 would be undefined).
    auto u = static_cast<unsigned>(n);
    if (direction > 0) return static_cast<int>(u ^ (u >> 1));
    for (unsigned shift = 1; shift < 32 && (u >> shift) != 0; shift *= 2)
        u ^= u >> shift;
    return static_cast<int>(u);
}

void gray_code(int values[], int count, int direction) noexcept {
    // Element by element in place: no work array, so no count can overrun one.
    for (int i = 0; i < count; ++i)
        values[i] = gray_value(values[i], direction);
}
