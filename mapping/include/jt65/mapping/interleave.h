// SPDX-License-Identifier: MIT
// 7 by 9 block interleaver over the 63 channel symbols.
#pragma once

#include <array>

// Reorders values in place: direction >= 0 interleaves (input k goes to output
// 9*(k mod 7) + k div 7), direction < 0 undoes it. Always exactly 63 symbols.
void interleave63(int values[63], int direction) noexcept;

// Copies count / 9 whole rows of nine ints from src to dst; a negative count copies nothing.
void copy_block(const int src[], int dst[], int count) noexcept;

namespace jt65 {

// Code word index k is sent in slot 9 (k mod 7) + k div 7: the word written as nine rows of
// seven and read out by columns, so that a burst of neighbouring slots hits scattered indices.
[[nodiscard]] constexpr int interleaved_slot(int index) noexcept {
    return 9 * (index % 7) + index / 7;
}
[[nodiscard]] constexpr int deinterleaved_index(int slot) noexcept {
    return 7 * (slot % 9) + slot / 9;
}

[[nodiscard]] std::array<int, 63> interleave(const std::array<int, 63>& word) noexcept;
[[nodiscard]] std::array<int, 63> deinterleave(const std::array<int, 63>& slots) noexcept;

}  // namespace jt65
