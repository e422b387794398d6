// SPDX-License-Identifier: MIT
#include "jt65/rs/decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "codec_words.h"
#include "jt65/rs/encoder.h"
#include "support/gf64.h"
#include "support/temp_file.h"

namespace {

using rs_tests::code;
using rs_tests::reference_word;
using rs_tests::Word;
using Positions = std::vector<int>;

// Independent check: the word (codec index p = coefficient of x^(62 - p)) vanishes at
// alpha^3..alpha^53.
bool is_codeword(const Word& word) {
    const std::vector<int> poly(word.rbegin(), word.rend());
    for (int e = 3; e <= 53; ++e) {
        if (gf64::eval(poly, gf64::pow_alpha(e)) != 0) return false;
    }
    return true;
}

struct Decoded {
    int result;
    Word word;
    std::array<int, 51> era_pos;
};

Decoded decode(Word word, const Positions& erasures = {}) {
    Decoded out{0, word, {}};
    out.era_pos.fill(-7);
    std::copy(erasures.begin(), erasures.end(), out.era_pos.begin());
    out.result = rs_decode_block(code(), out.word.data(), out.era_pos.data(),
                                 static_cast<int>(erasures.size()));
    return out;
}

Positions located(const Decoded& d) {
    return {d.era_pos.begin(), d.era_pos.begin() + std::max(d.result, 0)};
}

Positions range(int first, int last) {
    Positions p(last - first + 1);
    std::iota(p.begin(), p.end(), first);
    return p;
}

// Captures what the decoder prints to standard output during one call.
class DiagnosticCapture {
  public:
    DiagnosticCapture() { testing::internal::CaptureStdout(); }
    ~DiagnosticCapture() {
        if (!taken_) testing::internal::GetCapturedStdout();
    }
    DiagnosticCapture(const DiagnosticCapture&) = delete;
    DiagnosticCapture& operator=(const DiagnosticCapture&) = delete;
    std::string text() {
        taken_ = true;
        return testing::internal::GetCapturedStdout();
    }

  private:
    bool taken_ = false;
};

Word with_data_symbol_changed(Word word, int index, int change) {
    std::array<int, 12> data;
    std::copy(word.begin(), word.begin() + 12, data.begin());
    data[index] ^= change;
    return rs_tests::code_word(data);
}

// Fixed damage to the word of data 12..1; on a result of 0 or -1 neither the word nor the
// erasure list may change.
struct FixedCase {
    const char* name;
    Positions zeroed;   // set to 0
    Positions flipped;  // XORed with 0x15
    Positions erasures;
    int result;
    Positions located;  // when the result is positive
};

class FixedDamage : public ::testing::TestWithParam<FixedCase> {};

TEST_P(FixedDamage, GivesTheKnownResult) {
    const FixedCase& c = GetParam();
    const Word word = reference_word();
    ASSERT_EQ(word[16], 0);
    Word damaged = word;
    for (int p : c.zeroed)
        damaged[p] = 0;
    for (int p : c.flipped)
        damaged[p] ^= 0x15;
    const Decoded d = decode(damaged, c.erasures);
    EXPECT_EQ(d.result, c.result);
    if (c.result > 0) {
        EXPECT_EQ(d.word, word);
        EXPECT_EQ(located(d), c.located);
    } else {
        EXPECT_EQ(d.word, damaged);
        for (size_t i = 0; i < d.era_pos.size(); ++i)
            EXPECT_EQ(d.era_pos[i], i < c.erasures.size() ? c.erasures[i] : -7) << i;
    }
}

Positions except(Positions p, int left_out) {
    p.erase(std::find(p.begin(), p.end(), left_out));
    return p;
}

INSTANTIATE_TEST_SUITE_P(
    Table, FixedDamage,
    ::testing::Values(FixedCase{"CodeWord", {}, {}, {}, 0, {}},
                      FixedCase{"AllZeroWord", range(0, 62), {}, {}, 0, {}},
                      // The syndrome test comes first: an erasure on a clean word changes nothing.
                      FixedCase{"ErasureOnACodeWord", {}, {}, {30}, 0, {}},
                      // Index 16 already holds 0, so 24 symbols change.
                      FixedCase{"ZerosAt0To24", range(0, 24), {}, {}, 24, except(range(0, 24), 16)},
                      FixedCase{"ZerosAt0To25", range(0, 25), {}, {}, 25, except(range(0, 25), 16)},
                      FixedCase{"ZerosAt0To26", range(0, 26), {}, {}, -1, {}},
                      FixedCase{"PositionsAscending", {}, {40, 3, 17}, {}, 3, {3, 17, 40}},
                      FixedCase{"ErasureOfARightSymbolCounts", {}, {20}, {5}, 2, {5, 20}},
                      FixedCase{
                          "AllParityErased", range(12, 62), {}, range(12, 62), 51, range(12, 62)}),
    [](const auto& info) { return std::string(info.param.name); });

// 2e + f = 53: with every parity symbol erased the parity is simply recomputed, so an error
// in the message goes through as another code word.
TEST(Decoder, BeyondTheLimitWithAllParityErased) {
    const Word word = reference_word();
    Word damaged = word;
    damaged[4] ^= 9;
    std::fill(damaged.begin() + 12, damaged.end(), 0);
    const Decoded d = decode(damaged, range(12, 62));
    EXPECT_EQ(d.result, 51);
    EXPECT_EQ(d.word, with_data_symbol_changed(word, 4, 9));
    EXPECT_EQ(located(d), range(12, 62));
}

TEST(Decoder, DuplicateErasurePrintsTheLocatorMessage) {
    const struct {
        Positions erasures;
        const char* message;
    } cases[] = {
        {{10, 10}, "count = 1 no_eras = 2\n lambda(x) is WRONG\n"},
        {{10, 11, 10}, "count = 2 no_eras = 3\n lambda(x) is WRONG\n"},
    };
    Word damaged = reference_word();
    damaged[0] ^= 1;
    for (const auto& c : cases) {
        DiagnosticCapture capture;
        const Decoded d = decode(damaged, c.erasures);
        EXPECT_EQ(d.result, -1) << c.message;
        EXPECT_EQ(d.word, damaged) << c.message;
        EXPECT_EQ(capture.text(), c.message);
    }
    // A code word has no syndrome, so its erasures are never looked at.
    DiagnosticCapture capture;
    const Decoded clean = decode(reference_word(), {10, 10});
    EXPECT_EQ(clean.result, 0);
    EXPECT_EQ(capture.text(), "");
}

TEST(Decoder, InputOutsideTheModelIsRejectedQuietly) {
    Word damaged = reference_word();
    damaged[3] ^= 9;
    const struct {
        const char* name;
        Word word;
        Positions erasures;
        int no_eras;
    } cases[] = {
        {"negative count", damaged, {}, -1},      {"52 erasures", damaged, range(0, 51), 52},
        {"position -1", damaged, {-1}, 1},        {"position 63", damaged, {63}, 1},
        {"position huge", damaged, {1 << 30}, 1},
    };
    for (const auto& c : cases) {
        DiagnosticCapture capture;
        Word word = c.word;
        std::array<int, 64> era{};
        std::copy(c.erasures.begin(), c.erasures.end(), era.begin());
        const std::array<int, 64> era_before = era;
        EXPECT_EQ(rs_decode_block(code(), word.data(), era.data(), c.no_eras), -1) << c.name;
        EXPECT_EQ(word, c.word) << c.name;
        EXPECT_EQ(era, era_before) << c.name;
        EXPECT_EQ(capture.text(), "") << c.name;
    }
    for (int bad : {-1, 64, 1000}) {
        Word word = damaged;
        word[62] = bad;
        const Word before = word;
        EXPECT_EQ(rs_decode_block(code(), word.data(), nullptr, 0), -1) << "symbol " << bad;
        EXPECT_EQ(word, before) << "symbol " << bad;
    }
    EXPECT_EQ(rs_decode_block(nullptr, damaged.data(), nullptr, 0), -1);
}

// A word whose only non-zero syndrome is the first: the error pattern is
// prod(x + alpha^e) for e = 4..53, which vanishes at every root but alpha^3. The plain
// algorithm ends with lambda = 1 and would report 0 for a word that is no code word.
TEST(Decoder, NeverReportsSuccessForANonCodeWord) {
    std::vector<int> pattern = {1};
    for (int e = 4; e <= 53; ++e)
        pattern = gf64::poly_mul(pattern, {gf64::pow_alpha(e), 1});
    Word word{};
    for (size_t power = 0; power < pattern.size(); ++power)
        word[62 - power] = pattern[power];
    ASSERT_FALSE(is_codeword(word));
    const Decoded d = decode(word);
    EXPECT_EQ(d.result, -1);
    EXPECT_EQ(d.word, word);
}

// Seeded random words with e errors and f erasures; the raw generator output is reduced by
// hand so the sequence is the same on every standard library.
class RandomDamage {
  public:
    explicit RandomDamage(unsigned seed) : rng_(seed) {}
    int below(int n) { return static_cast<int>(rng_() % static_cast<unsigned>(n)); }
    Word codeword() {
        std::array<int, 12> data;
        for (int& d : data)
            d = below(64);
        return rs_tests::code_word(data);
    }
    // Distinct positions in random order.
    Positions positions(int count) {
        Positions all = range(0, 62);
        for (int i = 0; i < count; ++i)
            std::swap(all[i], all[i + below(63 - i)]);
        return {all.begin(), all.begin() + count};
    }

  private:
    std::mt19937 rng_;
};

struct Mix {
    int errors, erasures;
};

class WithinTheLimit : public ::testing::TestWithParam<Mix> {};

TEST_P(WithinTheLimit, CorrectsEveryPattern) {
    const auto [errors, erasures] = GetParam();
    RandomDamage random(1000u * errors + erasures);
    for (int trial = 0; trial < 300; ++trial) {
        const Word word = random.codeword();
        Word damaged = word;
        const Positions at = random.positions(errors + erasures);
        const Positions erased(at.begin() + errors, at.end());
        for (int i = 0; i < errors; ++i)
            damaged[at[i]] ^= 1 + random.below(63);
        for (int p : erased)
            damaged[p] = random.below(64);  // may equal the right symbol
        const Decoded d = decode(damaged, erased);
        Positions expected = at;
        std::sort(expected.begin(), expected.end());
        const int want = damaged == word ? 0 : errors + erasures;
        ASSERT_EQ(d.result, want) << "trial " << trial;
        ASSERT_EQ(d.word, word) << "trial " << trial;
        if (want > 0) {
            ASSERT_EQ(located(d), expected) << "trial " << trial;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Mixes, WithinTheLimit,
                         ::testing::Values(Mix{0, 0}, Mix{1, 0}, Mix{10, 0}, Mix{24, 0}, Mix{25, 0},
                                           Mix{0, 1}, Mix{0, 50}, Mix{0, 51}, Mix{10, 31},
                                           Mix{20, 11}, Mix{24, 3}, Mix{25, 1}, Mix{12, 27},
                                           Mix{1, 49}),
                         [](const auto& info) {
                             std::string name = "e";
                             name += std::to_string(info.param.errors);
                             name += "_f";
                             name += std::to_string(info.param.erasures);
                             return name;
                         });

TEST(Decoder, EveryMixAtOrBelowTheLimitOverManyWords) {
    RandomDamage random(77);
    for (int trial = 0; trial < 4000; ++trial) {
        const int erasures = random.below(52);
        const int errors = random.below((51 - erasures) / 2 + 1);
        const Word word = random.codeword();
        Word damaged = word;
        const Positions at = random.positions(errors + erasures);
        for (int i = 0; i < errors; ++i)
            damaged[at[i]] ^= 1 + random.below(63);
        for (int i = errors; i < errors + erasures; ++i)
            damaged[at[i]] = random.below(64);
        const Decoded d = decode(damaged, Positions(at.begin() + errors, at.end()));
        ASSERT_EQ(d.word, word) << "trial " << trial << " e=" << errors << " f=" << erasures;
        ASSERT_EQ(d.result, damaged == word ? 0 : errors + erasures) << "trial " << trial;
    }
}

TEST(Decoder, TheLimitAtBothEndsOfTheWord) {
    const Word word = reference_word();
    const Positions ends[] = {range(0, 24), range(38, 62)};
    for (const Positions& at : ends) {
        Word damaged = word;
        for (int p : at)
            damaged[p] ^= 0x2a;
        const Decoded d = decode(damaged);
        EXPECT_EQ(d.result, 25) << "first position " << at.front();
        EXPECT_EQ(d.word, word) << "first position " << at.front();
        EXPECT_EQ(located(d), at);
    }
    Word damaged = word;
    for (int p : {0, 62})
        damaged[p] ^= 1;
    const Decoded d = decode(damaged, range(1, 47));  // 2 * 2 + 47 = 51
    EXPECT_EQ(d.result, 49);
    EXPECT_EQ(d.word, word);
}

// Beyond the limit the decoder may fail or land on another code word, never on anything else;
// a failure leaves word and erasure list as they were. Without erasures nearly every such word
// fails; with them (2e + f from 52 to 60) some still do.
TEST(Decoder, BeyondTheLimitFailsOrGivesACodeWord) {
    const struct {
        const char* name;
        unsigned seed;
        int trials;
        Mix (*pick)(RandomDamage&);
        int failures_above;
    } rows[] = {
        {"26 to 45 errors", 4242, 3000,
         [](RandomDamage& r) {
             return Mix{26 + r.below(20), 0};
         },
         2900},
        {"errors and erasures", 4343, 2000,
         [](RandomDamage& r) {
             const int erasures = 1 + r.below(51);
             const int errors = std::min((52 - erasures + 1) / 2 + r.below(5), 63 - erasures);
             return Mix{errors, erasures};
         },
         0},
    };
    for (const auto& row : rows) {
        RandomDamage random(row.seed);
        int failures = 0, miscorrections = 0;
        for (int trial = 0; trial < row.trials; ++trial) {
            const auto [errors, erasures] = row.pick(random);
            const Word word = random.codeword();
            Word damaged = word;
            const Positions at = random.positions(errors + erasures);
            for (int p : at)
                damaged[p] ^= 1 + random.below(63);
            const Positions erased(at.begin() + errors, at.end());
            const Decoded d = decode(damaged, erased);
            if (d.result < 0) {
                ++failures;
                ASSERT_EQ(d.word, damaged) << row.name << ", trial " << trial;
                std::array<int, 51> as_given;
                as_given.fill(-7);
                std::copy(erased.begin(), erased.end(), as_given.begin());
                ASSERT_EQ(d.era_pos, as_given) << row.name << ", trial " << trial;
            } else {
                // Some patterns just past the limit are still corrected in full.
                if (d.word != word) ++miscorrections;
                ASSERT_TRUE(is_codeword(d.word)) << row.name << ", trial " << trial;
            }
        }
        RecordProperty(std::string("miscorrections, ") + row.name, miscorrections);
        EXPECT_GT(failures, row.failures_above) << row.name;
    }
}

// Root step 5, first root 1: the roots are alpha^(5 (1 + i)). The root search meets position p
// at alpha^i with i = 5 (p + 1) mod 63 (the inverse of its locator alpha^(5 (62 - p))), so
// errors at 40, 3 and 17 (i = 16, 20, 27) are reported in that order, not ascending.
TEST(Decoder, AnotherRootStepReportsInRootOrder) {
    const rs_codec_ptr rs{rs_create(6, 0x43, 1, 5, 51, 0)};
    ASSERT_NE(rs, nullptr);
    const std::array<int, 12> data = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    std::array<int, 51> parity{};
    rs_encode_block(rs.get(), data.data(), parity.data());
    Word word;
    std::copy(data.begin(), data.end(), word.begin());
    std::copy(parity.begin(), parity.end(), word.begin() + 12);
    const std::vector<int> poly(word.rbegin(), word.rend());
    for (int i = 0; i < 51; ++i)
        ASSERT_EQ(gf64::eval(poly, gf64::pow_alpha(5 * (1 + i))), 0) << "root " << i;

    Word damaged = word;
    for (int p : {40, 3, 17})
        damaged[p] ^= 0x15;
    std::array<int, 51> era{};
    ASSERT_EQ(rs_decode_block(rs.get(), damaged.data(), era.data(), 0), 3);
    EXPECT_EQ(damaged, word);
    EXPECT_EQ(Positions(era.begin(), era.begin() + 3), (Positions{40, 3, 17}));
}

TEST(Decoder, NoPaddingAssumedForShortenedCodes) {
    // A shortened codec: the same code with 5 leading zero symbols left out of the word.
    const rs_codec_ptr shortened{rs_create(6, 0x43, 3, 1, 51, 5)};
    ASSERT_NE(shortened, nullptr);
    std::array<int, 7> data = {1, 2, 3, 4, 5, 6, 7};
    std::array<int, 51> parity{};
    rs_encode_block(shortened.get(), data.data(), parity.data());
    std::array<int, 58> word;
    std::copy(data.begin(), data.end(), word.begin());
    std::copy(parity.begin(), parity.end(), word.begin() + 7);
    const auto clean = word;
    word[0] ^= 3;
    word[57] ^= 4;
    std::array<int, 51> era{};
    EXPECT_EQ(rs_decode_block(shortened.get(), word.data(), era.data(), 0), 2);
    EXPECT_EQ(word, clean);
    EXPECT_EQ(era[0], 5);  // positions count from the start of the full word
    EXPECT_EQ(era[1], 62);
}

}  // namespace
