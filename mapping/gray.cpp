// SPDX-License-Identifier: MIT
#include "jt65/mapping/gray.h"

int gray_value(int n, int direction) noexcept {
    return direction > 0 ? jt65::gray_encode(n) : jt65::gray_decode(n);
}

void gray_code(int values[], int count, int direction) noexcept {
    // Element by element in place: no work array, so no count can overrun one.
    for (int i = 0; i < count; ++i)
        values[i] = gray_value(values[i], direction);
}
