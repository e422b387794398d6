// SPDX-License-Identifier: MIT
// 7 by 9 block interleaver over the 63 channel symbols.
#pragma once

// Reorders values in place: direction >= 0 interleaves (input k goes to output
// 9*(k mod 7) + k div 7), direction < 0 undoes it. Always exactly 63 symbols.
void interleave63(int values[63], int direction) noexcept;

// Copies count / 9 whole rows of nine ints from src to dst; a negative count copies nothing.
void copy_block(const int src[], int dst[], int count) noexcept;
