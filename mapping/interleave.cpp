// SPDX-License-Identifier: MIT
#include "jt65/mapping/interleave.h"

#include <array>

namespace {
constexpr int ROWS = 7;  // rows of nine in the interleaved order
constexpr int COLS = 9;
constexpr int N = ROWS * COLS;
}  // namespace

void copy_block(const int src[], int dst[], int count) noexcept {
    // Integer division drops a partial row, so a count of 20 copies 18 ints.
    for (int i = 0; i < (count / COLS) * COLS; ++i)
        dst[i] = src[i];
}

void interleave63(int values[N], int direction) noexcept {
    // Left unset because either branch fills all 63 entries before reading any; permuting values
    // directly would overwrite symbols not yet moved.
    std::array<int, N> d2;
    if (direction >= 0) {
        // Read as 9 rows of 7, write out transposed as 7 rows of 9.
        for (int i = 0; i < ROWS; ++i) {
            // Input 10 is j = 1, i = 3, so it lands in slot 28.
            for (int j = 0; j < COLS; ++j)
                d2[COLS * i + j] = values[ROWS * j + i];
        }
        copy_block(d2.data(), values, N);
    } else {
        // Must come before the loop, which overwrites values.
        copy_block(values, d2.data(), N);
        for (int i = 0; i < ROWS; ++i) {
            for (int j = 0; j < COLS; ++j)
                values[ROWS * j + i] = d2[COLS * i + j];
        }
    }
}

namespace jt65 {

std::array<int, 63> interleave(const std::array<int, 63>& word) noexcept {
    std::array<int, 63> slots;
    for (int k = 0; k < 63; ++k)
        slots[interleaved_slot(k)] = word[k];
    return slots;
}

std::array<int, 63> deinterleave(const std::array<int, 63>& slots) noexcept {
    std::array<int, 63> word;
    // Same slot formula as interleave with the two sides swapped, which makes this its exact
    // inverse.
    for (int k = 0; k < 63; ++k)
        word[k] = slots[interleaved_slot(k)];
    return word;
}

static_assert(deinterleaved_index(interleaved_slot(10)) == 10 && interleaved_slot(1) == 9);

}  // namespace jt65
