// SPDX-License-Identifier: MIT
// Binary-reflected Gray code of channel symbols.
#pragma once

// direction > 0 codes (n ^ n >> 1); 0 or less decodes. Defined for every int: negative values
// are handled as their 32-bit pattern, so decoding inverts coding for every int.
int gray_value(int n, int direction) noexcept;

// Applies gray_value to values[0..count-1] in place; a count below 0 converts nothing.
void gray_code(int values[], int count, int direction) noexcept;
