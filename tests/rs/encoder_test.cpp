// SPDX-License-Identifier: MIT
#include "jt65/rs/encoder.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

#include "support/gf64.h"

namespace {

using Parity = std::array<int, 51>;
using Data = std::array<int, 12>;

// The codec is built on the first call and shared by the later ones. The parity array must start
// at zero because rs_encode_block carries on from whatever the register holds, so leftovers would
// change the result.
Parity parity_of(const Data& data) {
    static const rs_codec_ptr rs{rs_create(6, 0x43, 3, 1, 51, 0)};
    Parity parity{};
    rs_encode_block(rs.get(), data.data(), parity.data());
    return parity;
}

// The code word in codec order as a polynomial, lowest power first.
std::vector<int> codeword_poly(const Data& data, const Parity& parity) {
    // Data then parity, reversed, so data[0] becomes the coefficient of x^62, data[11] that of
    // x^51 and parity[50] the constant term.
    std::vector<int> word(data.begin(), data.end());
    word.insert(word.end(), parity.begin(), parity.end());
    return {word.rbegin(), word.rend()};
}

struct KnownParity {
    const char* name;
    Data data;
    Parity parity;
};

class EncoderKnownAnswer : public ::testing::TestWithParam<KnownParity> {};

TEST_P(EncoderKnownAnswer, GivesTheParity) {
    EXPECT_EQ(parity_of(GetParam().data), GetParam().parity);
}

// In "x51" the single 1 at data[11] is x^51, so data and parity together are the monic polynomial
// of degree 51 with the code's 51 roots: its parity lists the generator's lower coefficients,
// highest power first. The last one is the product of the roots, alpha^(3 + ... + 53) = alpha^1428
// = alpha^42 = 58, since alpha^63 = 1.
INSTANTIATE_TEST_SUITE_P(
    Table, EncoderKnownAnswer,
    ::testing::Values(
        KnownParity{"zero", {}, {}},
        KnownParity{"x51",
                    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
                    {52, 2,  5,  4,  14, 2,  31, 46, 57, 9,  13, 21, 5,  34, 1,  54, 17,
                     13, 56, 63, 48, 51, 44, 44, 12, 22, 63, 43, 44, 48, 43, 40, 14, 61,
                     16, 59, 54, 30, 21, 29, 15, 54, 14, 59, 53, 29, 24, 5,  62, 22, 58}},
        KnownParity{"x62",
                    {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                    {59, 12, 53, 18, 41, 13, 53, 20, 10, 15, 42, 3,  48, 18, 50, 59, 57,
                     25, 3,  52, 19, 37, 43, 63, 63, 56, 62, 19, 24, 63, 37, 24, 22, 13,
                     38, 34, 58, 57, 47, 48, 33, 54, 57, 13, 58, 55, 33, 51, 18, 40, 62}},
        KnownParity{"descending",
                    {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1},
                    {42, 62, 33, 7,  0,  56, 27, 34, 44, 30, 8,  18, 58, 47, 62, 57, 51,
                     52, 27, 18, 50, 0,  48, 57, 31, 38, 4,  0,  40, 18, 35, 53, 46, 15,
                     49, 50, 57, 24, 27, 25, 38, 55, 12, 31, 27, 44, 50, 5,  5,  49, 16}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Encoder, CodeWordsVanishAtTheRootsOnly) {
    const Data data = {12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
    const auto word = codeword_poly(data, parity_of(data));
    // Exponents 3..53 are 51 roots, one per parity symbol.
    for (int e = 3; e <= 53; ++e)
        EXPECT_EQ(gf64::eval(word, gf64::pow_alpha(e)), 0) << "alpha^" << e;
    // The neighbours catch a root range that is shifted or too wide. A code word may vanish there
    // by chance, so the check holds for this data, not for arbitrary data.
    for (int e : {1, 2, 54})
        EXPECT_NE(gf64::eval(word, gf64::pow_alpha(e)), 0) << "alpha^" << e;
}

TEST(Encoder, RandomWordsAreLinearCodeWords) {
    std::mt19937 rng(20261216);
    for (int trial = 0; trial < 500; ++trial) {
        Data a, b, sum;
        for (int i = 0; i < 12; ++i) {
            a[i] = static_cast<int>(rng() & 63);
            b[i] = static_cast<int>(rng() & 63);
            // Addition in GF(64) is XOR, so the parity of a ^ b must be the XOR of the two
            // parities.
            sum[i] = a[i] ^ b[i];
        }
        const Parity pa = parity_of(a), pb = parity_of(b), psum = parity_of(sum);
        for (int k = 0; k < 51; ++k)
            ASSERT_EQ(psum[k], pa[k] ^ pb[k]) << "trial " << trial << " cell " << k;
        const auto word = codeword_poly(a, pa);
        for (int e = 3; e <= 53; ++e) {
            ASSERT_EQ(gf64::eval(word, gf64::pow_alpha(e)), 0)
                << "trial " << trial << " alpha^" << e;
        }
    }
}

TEST(Encoder, OutOfRangeDataIsReducedToSixBits) {
    // Masking keeps the low six bits: 64 becomes 0, -1 becomes 63, 1000 becomes 40 and 65 becomes
    // 1.
    Data wild = {64, -1, 1000, 127, 0, 0, 0, 0, 0, 0, 0, 65};
    Data masked;
    for (int i = 0; i < 12; ++i)
        masked[i] = wild[i] & 63;
    EXPECT_EQ(parity_of(wild), parity_of(masked));
}

TEST(Encoder, IgnoresACodecOfAnotherParityCount) {
    const rs_codec_ptr other{rs_create(6, 0x43, 1, 1, 32, 0)};
    ASSERT_NE(other, nullptr);
    Data data{};
    // A non-zero symbol is needed: all-zero data has all-zero parity, so the final check could not
    // tell an encode from a call that did nothing.
    data[0] = 5;
    Parity parity{};
    rs_encode_block(other.get(), data.data(), parity.data());
    EXPECT_EQ(parity, Parity{});
}

}  // namespace
