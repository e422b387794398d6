// SPDX-License-Identifier: MIT
#include "jt65/driver/listing.h"

#include <cstdio>

namespace {
constexpr int PER_LINE = 21;
}

void print_symbols(const char header[], const int values[], int count) {
    std::printf("%s\n", header);
    for (int i = 0; i < count; ++i) {
        // Right-aligned in two columns for 0..99, then one space.
        std::printf(values[i] < 10 ? " %d " : "%d ", values[i]);
        if ((i + 1) % PER_LINE == 0) std::printf("\n");
    }
    std::printf("\n");
}
