// SPDX-License-Identifier: MIT
// Grid field: a locator, report or short reply to the 16-bit ng value and back.
#pragma once

// Codes the third word c3 (at most six characters): a locator AA00..RR99 (further characters
// ignored), exactly -NN or R-NN with NN 01..30, exactly "RO", "RRR" or "73", or no word.
// text3 = 0 and ng set on success; text3 = -1 and ng untouched for any other word.
void pack_grid(const char* c3, int* ng, int* text3) noexcept;

// Writes the text of ng (< 32768) to grid[7]: a six-character locator, a report, a reply,
// or a single blank for a value without meaning (negative values included).
void unpack_grid(int ng, char grid[7]) noexcept;
