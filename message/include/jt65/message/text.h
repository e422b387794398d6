// SPDX-License-Identifier: MIT
// Free text: 13 characters of a 42-character alphabet in the three field values.
#pragma once

#include <string_view>

// In digit order: a character's position is its digit in the base-42 groups.
inline constexpr std::string_view FREE_TEXT_ALPHABET = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ +-./?";

// Codes msg[0..12] (characters outside the alphabet count as blanks); ng has bit 15 clear.
void pack_text(const char* msg, int* nc1, int* nc2, int* ng) noexcept;

// Writes 13 characters, nine blanks and a NUL (23 bytes) to msg; bit 15 of ng is ignored.
void unpack_text(int nc1, int nc2, int ng, char msg[23]) noexcept;
