// SPDX-License-Identifier: MIT
#include "jt65/driver/listing.h"

namespace {
constexpr int PER_LINE = 21;
}

void print_symbols(const char header[], const int values[], int count) {
    print_symbols_to(stdout, header, values, count);
}

void print_symbols_to(std::FILE* out, const char header[], const int values[], int count) {
    std::fprintf(out, "%s\n", header);
    for (int i = 0; i < count; ++i) {
        // Right-aligned in two columns for 0..99, then one space.
        std::fprintf(out, values[i] < 10 ? " %d " : "%d ", values[i]);
        // Counting from one puts the break after values 21, 42 and 63.
        if ((i + 1) % PER_LINE == 0) std::fprintf(out, "\n");
    }
    // Ends a partial row, such as 12 values; after a full last row, as with 63, it leaves a blank
    // line.
    std::fprintf(out, "\n");
}
