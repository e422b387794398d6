// SPDX-License-Identifier: MIT
#include "jt65/rs/codec.h"

#include <new>
#include <numeric>

#include "fast_code.h"
#include "generator.h"
#include "jt65/rs/channel_code.h"

namespace {

// 2^16 entries is the largest table pair a 32-bit int index can describe comfortably.
constexpr int MAX_SYMBOL_BITS = 16;

bool parameters_valid(int symbol_bits, int first_root, int root_step, int parity_count,
                      int pad_symbols) {
    if (symbol_bits < 1 || symbol_bits > MAX_SYMBOL_BITS) return false;
    const int size = 1 << symbol_bits;
    const int n = size - 1;
    if (first_root < 0 || first_root >= size) return false;
    if (root_step <= 0 || root_step >= size) return false;
    if (parity_count < 0 || parity_count >= size) return false;
    if (pad_symbols < 0 || pad_symbols >= n - parity_count) return false;
    // A step sharing a factor with n generates no full cycle of roots (and has no inverse).
    return std::gcd(root_step, n) == 1;
}

// Fills both tables with a shift register; false unless the register first returns to 1 after
// exactly n steps, that is unless the polynomial is primitive.
bool fill_tables(rs_codec& rs, int field_poly) {
    const int n = rs.block_length;
    rs.exp_table.assign(n + 1, 0);
    rs.log_table.assign(n + 1, n);
    int reg = 1;
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (reg == 1 || reg == 0)) return false;
        rs.log_table[reg] = i;
        rs.exp_table[i] = reg;
        reg <<= 1;
        if (reg & (1 << rs.symbol_bits)) reg ^= field_poly;
        reg &= n;
    }
    return reg == 1;
}

// The least x >= 1 with x * root_step = 1 mod n; 64-bit products, since n * root_step
// overflows an int for wide fields.
int inverse_of(int root_step, int n) {
    for (long long x = 1; x < n; ++x) {
        if (x * root_step % n == 1) return static_cast<int>(x);
    }
    return 1;  // n = 1: every x is an inverse
}

bool is_channel_code(int symbol_bits, int field_poly, int first_root, int root_step,
                     int parity_count, int pad_symbols) {
    namespace cc = channel_code;
    return symbol_bits == cc::SYMBOL_BITS && field_poly == cc::FIELD_POLY &&
           first_root == cc::FIRST_ROOT && root_step == cc::ROOT_STEP &&
           parity_count == cc::PARITY && pad_symbols == 0;
}

// Kept in log form: the encoder adds logs.
void build_generator(rs_codec& rs) {
    rs.generator = rs_generator::polynomial<int>(rs.exp_table, rs.log_table, rs.block_length,
                                                 rs.first_root, rs.root_step, rs.parity_count);
    for (int& coefficient : rs.generator)
        coefficient = rs.log_table[coefficient];
}

}  // namespace

rs_codec* rs_create(int symbol_bits, int field_poly, int first_root, int root_step,
                    int parity_count, int pad_symbols) noexcept {
    if (!parameters_valid(symbol_bits, first_root, root_step, parity_count, pad_symbols)) {
        return nullptr;
    }
    try {
        rs_codec_ptr rs = std::make_unique<rs_codec>();
        rs->symbol_bits = symbol_bits;
        rs->block_length = (1 << symbol_bits) - 1;
        rs->pad_symbols = pad_symbols;
        if (!fill_tables(*rs, field_poly)) return nullptr;
        rs->first_root = first_root;
        rs->root_step = root_step;
        rs->parity_count = parity_count;
        rs->inverse_step = inverse_of(root_step, rs->block_length);
        build_generator(*rs);
        if (is_channel_code(symbol_bits, field_poly, first_root, root_step, parity_count,
                            pad_symbols)) {
            rs->fast = rs_fast_tables_get();
        }
        return rs.release();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

int rs_modnn(const rs_codec* rs, int x) noexcept {
    // Subtract and fold instead of %: no division on the hot path.
    while (x >= rs->block_length) {
        x -= rs->block_length;
        x = (x >> rs->symbol_bits) + (x & rs->block_length);
    }
    return x;
}
