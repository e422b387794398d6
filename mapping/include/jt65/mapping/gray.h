// SPDX-License-Identifier: MIT
// Binary-reflected Gray code of channel symbols.
#pragma once

// direction > 0 codes (n ^ n >> 1); 0 or less decodes. Defined for every int: negative values
// are handled as their 32-bit pattern, so decoding inverts coding for every int.
int gray_value(int n, int direction) noexcept;

// Applies gray_value to values[0..count-1] in place; a count below 0 converts nothing.
void gray_code(int values[], int count, int direction) noexcept;

namespace jt65 {

// The tone that carries a value and the value a tone carries: the binary-reflected Gray code,
// so that neighbouring tones differ in one bit. Inverse of each other for every int, taken as
// its 32-bit pattern.
[[nodiscard]] constexpr int gray_encode(int value) noexcept {
    const auto u = static_cast<unsigned>(value);
    return static_cast<int>(u ^ (u >> 1));
}

[[nodiscard]] constexpr int gray_decode(int tone) noexcept {
    // On the unsigned pattern the shifts are logical; the doubling loop stops at a shift of 16.
    auto u = static_cast<unsigned>(tone);
    for (unsigned shift = 1; shift < 32 && (u >> shift) != 0; shift *= 2)
        u ^= u >> shift;
    return static_cast<int>(u);
}

static_assert(gray_encode(2) == 3 && gray_decode(3) == 2 && gray_decode(gray_encode(63)) == 63);

}  // namespace jt65
