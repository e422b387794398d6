// SPDX-License-Identifier: MIT
#include "jt65/rs/encoder.h"

#include <algorithm>

#include "fast_code.h"

namespace {
// f + g for two reduced exponents: one conditional subtraction instead of a fold loop.
int add_exponents(const rs_codec* rs, int f, int g) {
    const int sum = f + g;
    return sum >= rs->block_length ? sum - rs->block_length : sum;
}
}  // namespace

void rs_encode_block(const rs_codec* rs, const int data[], int parity[]) noexcept {
    if (rs == nullptr || rs->parity_count != RS_PARITY) return;
    if (rs->fast != nullptr) {
        rs_fast_encode_block(*rs->fast, data, parity);
        return;
    }
    const int n = rs->block_length;
    const int data_count = n - RS_PARITY - rs->pad_symbols;
    const int* g = rs->generator.data();
    for (int i = 0; i < data_count; ++i) {
        // Masking to m bits keeps any data value inside the tables.
        const int feedback = rs->log_table[(data[i] ^ parity[0]) & n];
        if (feedback != n) {
            for (int j = 1; j < RS_PARITY; ++j) {
                parity[j] ^= rs->exp_table[add_exponents(rs, feedback, g[RS_PARITY - j])];
            }
        }
        std::copy(parity + 1, parity + RS_PARITY, parity);
        parity[RS_PARITY - 1] =
            feedback != n ? rs->exp_table[add_exponents(rs, feedback, g[0])] : 0;
    }
}
