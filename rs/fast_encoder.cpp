// SPDX-License-Identifier: MIT
#include "fast_code.h"

// The register ends as (x^12 * start + x^51 * data) mod g, so a non-zero start adds its first
// twelve cells to the data and shifts the rest down by twelve cells.
void rs_fast_encode_block(const rs_fast_tables& t, const int data[], int parity[]) noexcept {
    using fast_code::K;
    using fast_code::PARITY;
    fast_code::Lanes sum{};
    for (int p = 0; p < K; ++p)
        fast_code::xor_into(sum, t.parity[p][(data[p] ^ parity[p]) & fast_code::N]);
    for (int k = 0; k < PARITY - K; ++k)
        parity[k] = sum.v[k] ^ parity[k + K];
    for (int k = PARITY - K; k < PARITY; ++k)
        parity[k] = sum.v[k];
}
