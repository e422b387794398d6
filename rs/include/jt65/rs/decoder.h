// SPDX-License-Identifier: MIT
// Errors-and-erasures decoder of the (63,12) code, in codec order.
#pragma once

#include <cstdio>

#include "jt65/rs/codec.h"

// Corrects word (block_length - pad_symbols symbols) in place. era_pos holds no_eras distinct
// erasure positions on entry and, on a positive result, the located positions in the order the
// root search meets them: roots alpha^i for i = 1..n, position (i * inverse_step - 1) mod n.
// That is ascending for root step 1 (the channel code); for root step 5, errors at 40, 3 and 17
// come back as 40 3 17. era_pos may be null when no_eras is 0. Returns the number of located
// symbols, 0 for a code word, or -1 when the word cannot be decoded; on -1 neither word nor era_pos
// is touched. Out-of-model input (no_eras outside 0..51, a position outside 0..62, a symbol outside
// 0..n, a codec without 51 parity symbols) gives -1 at once and prints nothing. A duplicated
// erasure prints the erasure-locator line to standard output and gives -1, except on a
// code word: with no syndrome the erasures are never looked at, and the result is 0.
[[nodiscard]] int rs_decode_block(const rs_codec* codec, int word[], int era_pos[],
                                  int no_eras) noexcept;
// The same, with the erasure-locator line written to diagnostics instead (null: nowhere).
[[nodiscard]] int rs_decode_block(const rs_codec* codec, int word[], int era_pos[], int no_eras,
                                  std::FILE* diagnostics) noexcept;
