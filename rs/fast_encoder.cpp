// SPDX-License-Identifier: MIT
#include <cstring>

#include "fast_code.h"

namespace {

using fast_code::K;
using fast_code::Lanes;
using fast_code::N;
using fast_code::PARITY;

using Wide = std::int32_t __attribute__((vector_size(64)));

}  // namespace

// The register ends as (x^12 * start + x^51 * data) mod g, so a non-zero start adds its first
// twelve cells to the data and shifts the rest down by twelve cells.
void rs_fast_encode_block(const rs_fast_tables& t, const int data[], int parity[]) noexcept {
    Lanes sum{};
    for (int p = 0; p < K; ++p)
        fast_code::xor_into(sum, t.parity[p][(data[p] ^ parity[p]) & N]);
    for (int k = 0; k < PARITY - K; ++k)
        parity[k] = sum.v()[PARITY - 1 - k] ^ parity[k + K];
    for (int k = PARITY - K; k < PARITY; ++k)
        parity[k] = sum.v()[PARITY - 1 - k];
}

void rs_fast_encode_channel(const rs_fast_tables& t, const int symbols[], int channel[]) noexcept {
    Lanes sum{};
    for (int i = 0; i < K; ++i)
        fast_code::xor_into(sum, t.parity[K - 1 - i][symbols[i] & N]);
    // Lanes 0..47 widened sixteen at a time, then the last three.
    for (int c = 0; c < 3; ++c) {
        const Wide wide = __builtin_convertvector(sum.c[c], Wide);
        std::memcpy(channel + 16 * c, &wide, sizeof wide);
    }
    for (int j = 48; j < PARITY; ++j)
        channel[j] = sum.v()[j];
    for (int i = 0; i < K; ++i)
        channel[PARITY + i] = symbols[i] & N;
}
