// SPDX-License-Identifier: MIT
// The codec's encoder, decoder and channel-order wrappers as they were before the fast path,
// for differential tests only. Same contracts as rs_encode_block, rs_decode_block, rs_encode
// and rs_decode, except that the erasure-locator line goes to diagnostics (null: nowhere); they
// only read the codec's tables and parameters, so any codec works.
#pragma once

#include <cstdio>

#include "jt65/rs/codec.h"

void reference_encode_block(const rs_codec* codec, const int data[], int parity[]) noexcept;
int reference_decode_block(const rs_codec* codec, int word[], int era_pos[], int no_eras,
                           std::FILE* diagnostics) noexcept;
void reference_encode(const int symbols[12], int channel[63]) noexcept;
int reference_decode(const int received[63], const int era0[], const int numera0[], int decoded[12],
                     std::FILE* diagnostics) noexcept;
