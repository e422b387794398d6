// SPDX-License-Identifier: MIT
#include "jt65/rs/codec.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/gf64.h"

namespace {

// Checks what rs_create builds: the field tables, the generator polynomial, the choice of which
// parameters to accept, and the reduction of exponents modulo the block length. Expected values
// come from fixed tables and from separate field arithmetic (gf64, field_mul and field_pow), so an
// error in the codec's own tables cannot confirm itself. The fixed-code tests each build their own
// codec here, with 6-bit symbols and 51 parity symbols, and stop at once if it is null. The
// parameterized test builds one codec per table row and looks inside only when the row is
// accepted.
rs_codec_ptr make_code() {
    return rs_codec_ptr{rs_create(6, 0x43, 3, 1, 51, 0)};
}

// n must not exceed v.size(), as nothing here checks it.
std::vector<int> prefix(const std::vector<int>& v, size_t n) {
    return {v.begin(), v.begin() + static_cast<long>(n)};
}

TEST(Codec, FieldTablesOfTheCode) {
    const auto rs = make_code();
    ASSERT_NE(rs, nullptr);
    EXPECT_EQ(rs->block_length, 63);
    EXPECT_EQ(rs->inverse_step, 1);
    EXPECT_EQ(prefix(rs->exp_table, 13),
              (std::vector<int>{1, 2, 4, 8, 16, 32, 3, 6, 12, 24, 48, 35, 5}));
    EXPECT_EQ(rs->exp_table[62], 33);
    EXPECT_EQ(rs->exp_table[63], 0);
    EXPECT_EQ(prefix(rs->log_table, 8), (std::vector<int>{63, 0, 1, 6, 2, 12, 7, 26}));
    EXPECT_EQ(rs->log_table[63], 58);
    for (int i = 0; i < 63; ++i) {
        EXPECT_EQ(rs->exp_table[i], gf64::pow_alpha(i)) << "alpha^" << i;
        EXPECT_EQ(rs->log_table[rs->exp_table[i]], i) << "alpha^" << i;
    }
}

TEST(Codec, GeneratorPolynomial) {
    const auto rs = make_code();
    ASSERT_NE(rs, nullptr);
    // The codec stores the generator as exponents of alpha, lowest coefficient first. The fourth
    // entry, 12, stands for exp_table[12] = 5, the fourth entry of poly_form, and the closing 0
    // stands for alpha^0 = 1.
    const std::vector<int> log_form = {42, 36, 57, 12, 9,  41, 22, 21, 27, 39, 18, 41, 52,
                                       19, 39, 21, 4,  59, 27, 15, 51, 10, 37, 51, 58, 36,
                                       8,  37, 37, 30, 10, 58, 29, 48, 24, 39, 0,  25, 12,
                                       52, 48, 32, 60, 55, 56, 1,  27, 2,  12, 1,  50, 0};
    const std::vector<int> poly_form = {58, 22, 62, 5,  24, 29, 53, 59, 14, 54, 15, 29, 21,
                                        30, 54, 59, 16, 61, 14, 40, 43, 48, 44, 43, 63, 22,
                                        12, 44, 44, 51, 48, 63, 56, 13, 17, 54, 1,  34, 5,
                                        21, 13, 9,  57, 46, 31, 2,  14, 4,  5,  2,  52, 1};
    EXPECT_EQ(rs->generator, log_form);
    std::vector<int> g;
    for (int e : rs->generator)
        g.push_back(rs->exp_table[e]);
    EXPECT_EQ(g, poly_form);
    // Independently: the product of (x + alpha^e) for e = 3..53.
    std::vector<int> product = {1};
    // Addition is XOR in this field, so x + alpha^e has alpha^e as its root. The 51 factors give
    // degree 51 and thus 52 coefficients.
    for (int e = 3; e <= 53; ++e)
        product = gf64::poly_mul(product, {gf64::pow_alpha(e), 1});
    EXPECT_EQ(product, poly_form);
}

// The first six fields follow the argument order of rs_create. Rejected rows carry a dummy
// inverse_step of 0.
struct CreateCase {
    int bits, poly, first_root, step, parity, pad;
    bool accepted;
    int inverse_step;  // checked when accepted
};

// Shift-and-add product in GF(2^bits) modulo poly, independent of the codec's tables.
long long field_mul(long long a, long long b, int bits, int poly) {
    long long product = 0;
    for (int bit = 0; bit < bits; ++bit) {
        if (b & (1LL << bit)) product ^= a;
        a <<= 1;
        // poly includes its top bit, so the XOR both clears the overflow bit and reduces a. With 6
        // bits and 0x43, doubling 32 gives 64, and 64 ^ 0x43 = 3. This keeps a below 2^bits for
        // the next round.
        if (a & (1LL << bits)) a ^= poly;
    }
    return product;
}

// Square and multiply: x runs through x, x^2, x^4 and so on, and is multiplied in where e has a
// set bit. e must not be negative; 0 gives 1.
long long field_pow(long long x, long long e, int bits, int poly) {
    long long result = 1;
    for (; e > 0; e >>= 1) {
        if (e & 1) result = field_mul(result, x, bits, poly);
        x = field_mul(x, x, bits, poly);
    }
    return result;
}

class CreateParameters : public ::testing::TestWithParam<CreateCase> {};

// An accepted codec must hold a working field and a generator with exactly the asked roots.
TEST_P(CreateParameters, AcceptsOrRejects) {
    const CreateCase c = GetParam();
    const rs_codec_ptr rs{rs_create(c.bits, c.poly, c.first_root, c.step, c.parity, c.pad)};
    ASSERT_EQ(rs != nullptr, c.accepted);
    if (!rs) return;
    EXPECT_EQ(rs->inverse_step, c.inverse_step);
    const long long n = (1LL << c.bits) - 1;
    // The stride keeps large fields quick: for n = 63 or 255 it is 1 and every power is checked,
    // for n = 65535 it is 1 + 131 = 132.
    for (long long i = 0; i < n; i += 1 + n / 500) {
        ASSERT_EQ(rs->exp_table[i], field_pow(2, i, c.bits, c.poly)) << "alpha^" << i;
        ASSERT_EQ(rs->log_table[rs->exp_table[i]], i) << "alpha^" << i;
    }
    std::vector<long long> g;
    for (int e : rs->generator)
        g.push_back(rs->exp_table[e]);
    ASSERT_EQ(g.size(), static_cast<size_t>(c.parity + 1));
    EXPECT_EQ(g.back(), 1);  // monic
    // A monic polynomial of degree parity that vanishes at parity distinct roots can have no
    // others, so these checks together with the size and the leading 1 fix the generator
    // completely.
    for (int i = 0; i < c.parity; ++i) {
        // The exponent may be reduced modulo n because alpha^n = 1: first root 3, step 5 and i =
        // 12 give 15 * 5 = 75, which is 12 mod 63.
        const long long root =
            field_pow(2, (c.first_root + i) * static_cast<long long>(c.step) % n, c.bits, c.poly);
        long long value = 0;  // Horner, highest coefficient first
        for (auto it = g.rbegin(); it != g.rend(); ++it)
            value = field_mul(value, root, c.bits, c.poly) ^ *it;
        EXPECT_EQ(value, 0) << "root " << i;
    }
}

// The step needs an inverse modulo the block length, or the roots would repeat. Ranges are checked
// on the values as given: step 64 is refused although it equals 1 mod 63, while first root 63 is
// still accepted.
INSTANTIATE_TEST_SUITE_P(
    Table, CreateParameters,
    ::testing::Values(
        CreateCase{6, 0x43, 3, 1, 51, 11, true, 1},   // last pad with data left
        CreateCase{6, 0x43, 3, 1, 51, 12, false, 0},  // no data symbol left
        CreateCase{6, 0x43, 63, 1, 51, 0, true, 1}, CreateCase{6, 0x43, 64, 1, 51, 0, false, 0},
        CreateCase{6, 0x43, -1, 1, 51, 0, false, 0}, CreateCase{6, 0x43, 3, 0, 51, 0, false, 0},
        CreateCase{6, 0x43, 3, 64, 51, 0, false, 0}, CreateCase{6, 0x43, 3, 1, 63, 0, false, 0},
        CreateCase{6, 0x43, 3, 1, -1, 0, false, 0}, CreateCase{6, 0x43, 3, 1, 51, -1, false, 0},
        CreateCase{-1, 0x43, 3, 1, 51, 0, false, 0}, CreateCase{33, 0x43, 3, 1, 51, 0, false, 0},
        CreateCase{0, 0x1, 0, 1, 0, 0, false, 0},
        CreateCase{17, 0x20009, 3, 1, 51, 0, false, 0},  // tables too large
        CreateCase{6, 0x41, 3, 1, 51, 0, false, 0},      // x^6 + 1
        CreateCase{6, 0x40, 3, 1, 51, 0, false, 0},      // x^6
        CreateCase{6, 0x49, 3, 1, 51, 0, false, 0},      // x^6 + x^3 + 1: period 9
        CreateCase{6, 0x43, 3, 3, 51, 0, false, 0},      // gcd(3, 63) = 3
        CreateCase{6, 0x43, 3, 63, 51, 0, false, 0},
        CreateCase{6, 0x43, 3, 2, 51, 0, true, 32},  // 2 * 32 = 64 = 1 mod 63
        CreateCase{6, 0x43, 3, 5, 51, 0, true, 38},  // 5 * 38 = 190 = 1 mod 63
        CreateCase{8, 0x11d, 0, 1, 32, 0, true, 1}, CreateCase{16, 0x1100b, 1, 1, 51, 0, true, 1},
        // 65534 = -1 mod 65535 is its own inverse; the search once overflowed an int here.
        CreateCase{16, 0x1100b, 0, 65534, 51, 0, true, 65534}));

TEST(Codec, ModnnReducesWithoutDivision) {
    const auto rs = make_code();
    ASSERT_NE(rs, nullptr);
    // The edges of the reduction: a multiple of 63 must give 0, not 63, since 63 as an exponent
    // would select the table entry for zero.
    const std::pair<int, int> cases[] = {{0, 0},  {62, 62}, {63, 0},
                                         {64, 1}, {126, 0}, {50 * 63, 0}};
    for (auto [x, expected] : cases)
        EXPECT_EQ(rs_modnn(rs.get(), x), expected) << "x = " << x;
    for (int x = 0; x < 200000; ++x)
        ASSERT_EQ(rs_modnn(rs.get(), x), x % 63) << "x = " << x;
    // Outside its domain: a negative x comes back unchanged.
    for (int x : {-1, -63, -64, -1000})
        EXPECT_EQ(rs_modnn(rs.get(), x), x) << "x = " << x;
}

}  // namespace
