// SPDX-License-Identifier: MIT
// The 72-bit message word: nc1 (28 bits) | nc2 (28 bits) | ng (16 bits) as twelve 6-bit symbols.
#pragma once

inline constexpr int CALL_SPACE = 37 * 36 * 10 * 27 * 27 * 27;  // plain call sign values
inline constexpr int GRID_SPACE = 180 * 180;                    // locator values
inline constexpr int FREE_TEXT_MARK = 1 << 15;                  // bit 15 of ng
static_assert(CALL_SPACE == 262177560);

// Cuts the three field values into symbols 0..11, most significant bits first.
void cut_message_word(int nc1, int nc2, int ng, int symbols[12]) noexcept;

// Joins twelve symbols back into the three field values; only the split symbols 4 and 9 are
// masked, as the format does.
void join_message_word(const int symbols[12], int* nc1, int* nc2, int* ng) noexcept;
