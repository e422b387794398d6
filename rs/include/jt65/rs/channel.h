// SPDX-License-Identifier: MIT
// Channel-order entry points of the (63,12) code: index j holds the coefficient of x^j,
// parity at 0..50, the twelve message symbols at 51..62. Both share one codec, created on
// first use (thread-safe).
#pragma once

#include <cstdio>

#include "jt65/rs/channel_code.h"

// Encodes twelve message symbols into the 63-symbol channel word. Each input symbol is taken
// modulo 64 (its low six bits), so every input yields a code word. If the codec cannot be
// created (out of memory) the channel word is filled with zeros.
void rs_encode(const int symbols[channel_code::K], int channel[channel_code::N]) noexcept;

// Decodes 63 received channel symbols. numera0[0] erasures are read from era0 as codec
// positions (channel index j is position 62 - j). decoded receives the twelve message symbols
// after correction, or as received when the result is -1. Returns the decoder's result; a
// received symbol outside 0..63 gives -1 without decoding.
[[nodiscard]] int rs_decode(const int received[channel_code::N], const int era0[],
                            const int numera0[], int decoded[channel_code::K]) noexcept;
// The same, with the decoder's erasure-locator line written to diagnostics (null: nowhere)
// instead of standard output.
[[nodiscard]] int rs_decode(const int received[channel_code::N], const int era0[],
                            const int numera0[], int decoded[channel_code::K],
                            std::FILE* diagnostics) noexcept;
