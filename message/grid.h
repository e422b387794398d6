// SPDX-License-Identifier: MIT
// Grid field: a locator, report or short reply to the 16-bit ng value and back.
#pragma once

// Codes the third word c3 (at most six characters). text3 = 0 and ng set on success;
// text3 = -1 and ng untouched when the word is none of the codable forms.
void pack_grid(const char* c3, int* ng, int* text3) noexcept;

// Writes the text of ng (< 32768) to grid[7]: a six-character locator, a report, a reply,
// or a single blank for a value without meaning.
void unpack_grid(int ng, char grid[7]) noexcept;
