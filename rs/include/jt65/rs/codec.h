// SPDX-License-Identifier: MIT
// Reed-Solomon codec record: GF(2^m) tables, generator polynomial and code parameters.
#pragma once

#include <memory>
#include <vector>

struct rs_fast_tables;

// Symbols are held in polynomial form (bit k = coefficient of x^k) or in log form
// (exponent of alpha); block_length (n = 2^m - 1) doubles as the log of zero.
struct rs_codec {
    int symbol_bits = 0;         // m
    int block_length = 0;        // n = 2^m - 1
    std::vector<int> exp_table;  // n + 1 entries: alpha^i, exp_table[n] = 0
    std::vector<int> log_table;  // n + 1 entries: log_table[0] = n
    std::vector<int> generator;  // parity_count + 1 entries, log form, monic
    int parity_count = 0;
    int first_root = 0;
    int root_step = 0;
    int inverse_step = 0;  // root_step^-1 mod n
    int pad_symbols = 0;
    // Set by rs_create for the channel code's parameters: its encoder and decoder then take
    // the specialised path (same results).
    const rs_fast_tables* fast = nullptr;
};

// Owning handle for a codec made by rs_create.
using rs_codec_ptr = std::unique_ptr<rs_codec>;

// Builds a codec, or returns null when a parameter is rejected (symbol_bits outside 1..16,
// a root or count out of range, a root_step sharing a factor with n, a field polynomial that
// is not primitive) or memory runs out. The caller owns the result (delete it, or hold it in
// an rs_codec_ptr).
[[nodiscard]] rs_codec* rs_create(int symbol_bits, int field_poly, int first_root, int root_step,
                                  int parity_count, int pad_symbols) noexcept;

// x mod block_length for x >= 0, without division; a negative x is returned unchanged.
[[nodiscard]] int rs_modnn(const rs_codec* codec, int x) noexcept;
