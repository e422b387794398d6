// SPDX-License-Identifier: MIT
// The traced decoder: its intermediate values against the test's own field arithmetic, and its
// results against the plain decoder's.
#include "jt65/rs/trace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "codec_words.h"
#include "jt65/rs/decoder.h"
#include "jt65/rs/encoder.h"
#include "support/gf64.h"
#include "support/temp_file.h"

namespace {

using rs_tests::code;
using rs_tests::reference_word;
using rs_tests::Word;
using Poly = std::vector<int>;  // coefficient of x^i at index i, polynomial form

Word encode_with(const rs_codec* rs, const std::array<int, 12>& data) {
    std::array<int, 51> parity{};
    rs_encode_block(rs, data.data(), parity.data());
    Word word;
    std::copy(data.begin(), data.end(), word.begin());
    std::copy(parity.begin(), parity.end(), word.begin() + 12);
    return word;
}

// Locator number of codec position p, the coefficient of x^(62 - p).
int locator_number(int p) {
    return gf64::pow_alpha(62 - p);
}

// The word's polynomial at alpha^3 .. alpha^53, by the test's own arithmetic.
std::vector<int> syndromes_of(const Word& word) {
    const Poly poly(word.rbegin(), word.rend());
    std::vector<int> s;
    for (int j = 3; j <= 53; ++j)
        s.push_back(gf64::eval(poly, gf64::pow_alpha(j)));
    return s;
}

// prod(x + alpha^e) for e = 4..53 vanishes at every root of the code but alpha^3.
Word only_first_syndrome() {
    Poly pattern = {1};
    for (int e = 4; e <= 53; ++e)
        pattern = gf64::poly_mul(pattern, {gf64::pow_alpha(e), 1});
    Word word{};
    for (std::size_t power = 0; power < pattern.size(); ++power)
        word[62 - power] = pattern[power];
    return word;
}

struct Traced {
    int result;
    Word word;
    std::array<int, 51> era_pos;
    rs_trace trace;
};

Traced decode_traced(Word word, const std::vector<int>& erasures = {}) {
    Traced out{0, word, {}, {}};
    std::copy(erasures.begin(), erasures.end(), out.era_pos.begin());
    out.result = rs_decode_block_traced(code(), out.word.data(), out.era_pos.data(),
                                        static_cast<int>(erasures.size()), &out.trace);
    return out;
}

// Berlekamp-Massey past the last error sees only zero discrepancies and keeps Λ and L.
void expect_quiet_steps_from(const rs_trace& trace, std::size_t first, int length) {
    ASSERT_TRUE(trace.steps);
    for (std::size_t k = first; k < trace.steps->size(); ++k) {
        const rs_trace_step& step = (*trace.steps)[k];
        EXPECT_EQ(step.discrepancy, 0) << "r " << step.r;
        EXPECT_EQ(step.degree, length) << "r " << step.r;
        EXPECT_FALSE(step.changed) << "r " << step.r;
    }
}

TEST(Trace, CodeWordStopsAfterTheSyndromes) {
    const Traced t = decode_traced(reference_word(), {30});
    EXPECT_EQ(t.result, 0);
    EXPECT_EQ(t.trace.result, 0);
    EXPECT_EQ(t.trace.first_root, 3);
    const Word word = reference_word();
    EXPECT_EQ(t.trace.received, std::vector<int>(word.begin(), word.end()));
    EXPECT_EQ(t.trace.erasures, std::vector<int>{30});
    ASSERT_TRUE(t.trace.syndromes);
    EXPECT_EQ(*t.trace.syndromes, std::vector<int>(51, 0));
    EXPECT_FALSE(t.trace.erasure_locator);
    EXPECT_FALSE(t.trace.steps);
    EXPECT_FALSE(t.trace.locator);
    EXPECT_FALSE(t.trace.corrections);
    EXPECT_EQ(t.trace.failure, rs_failure::none);
}

// One error e at position p: S_j = e X^j with X = alpha^(62 - p). Step 1 gives Λ = 1 + S_3 x,
// step 2 (discrepancy S_4 + S_3^2) turns it into 1 + X x, whose root X^-1 = alpha^(p + 1);
// Ω = S_3, and Forney gives e back.
TEST(Trace, OneErrorAtAKnownPosition) {
    for (const int p : {0, 20, 62}) {
        const int e = 0x2d;
        Word damaged = reference_word();
        const int before = damaged[p];
        damaged[p] ^= e;
        const Traced t = decode_traced(damaged);
        SCOPED_TRACE("position " + std::to_string(p));
        ASSERT_EQ(t.result, 1);
        const int x = locator_number(p);
        std::vector<int> expected_s;
        for (int j = 3; j <= 53; ++j)
            expected_s.push_back(gf64::mul(e, gf64::pow_alpha(j * (62 - p))));
        EXPECT_EQ(*t.trace.syndromes, expected_s);

        ASSERT_EQ(t.trace.steps->size(), 51u);
        const int s3 = expected_s[0], s4 = expected_s[1];
        const int discrepancy[] = {s3, s4 ^ gf64::mul(s3, s3)};
        for (int k : {0, 1}) {
            const rs_trace_step step = (*t.trace.steps)[k];
            EXPECT_EQ(step.r, k + 1);
            EXPECT_EQ(step.discrepancy, discrepancy[k]) << k;
            EXPECT_EQ(step.degree, 1) << k;
            EXPECT_TRUE(step.changed) << k;
        }
        expect_quiet_steps_from(t.trace, 2, 1);

        EXPECT_EQ(*t.trace.locator, (Poly{1, x}));
        ASSERT_EQ(t.trace.roots->size(), 1u);
        EXPECT_EQ(t.trace.roots->front().exponent, p + 1);
        EXPECT_EQ(t.trace.roots->front().position, p);
        EXPECT_EQ(*t.trace.evaluator, Poly{expected_s[0]});
        ASSERT_EQ(t.trace.corrections->size(), 1u);
        const rs_trace_correction c = t.trace.corrections->front();
        EXPECT_EQ(c.position, p);
        EXPECT_EQ(c.error, e);
        EXPECT_EQ(c.before, before ^ e);
        EXPECT_EQ(c.after, before);
        EXPECT_FALSE(c.denominator_zero);
        EXPECT_EQ(t.trace.failure, rs_failure::none);
    }
}

// Erasures alone: Berlekamp-Massey starts at r = 3 from Γ(x) = (1 + X_a x)(1 + X_b x) and, with
// no further error, never changes it. The right symbol at b still counts, with error value 0.
TEST(Trace, TwoErasures) {
    const int a = 7, b = 40;
    const Word word = reference_word();
    Word damaged = word;
    damaged[a] ^= 0x11;
    const Traced t = decode_traced(damaged, {b, a});
    ASSERT_EQ(t.result, 2);
    const Poly gamma = gf64::poly_mul({1, locator_number(a)}, {1, locator_number(b)});
    EXPECT_EQ(t.trace.erasures, (std::vector<int>{b, a}));
    EXPECT_EQ(*t.trace.erasure_locator, gamma);
    EXPECT_EQ(*t.trace.erasure_roots, 2);
    ASSERT_EQ(t.trace.steps->size(), 49u);
    EXPECT_EQ(t.trace.steps->front().r, 3);
    expect_quiet_steps_from(t.trace, 0, 2);
    EXPECT_EQ(*t.trace.locator, gamma);
    ASSERT_EQ(t.trace.roots->size(), 2u);
    EXPECT_EQ((*t.trace.roots)[0].position, a);
    EXPECT_EQ((*t.trace.roots)[1].position, b);
    // Ω = S(x) Γ(x) mod x^2.
    const std::vector<int> s = syndromes_of(damaged);
    EXPECT_EQ(*t.trace.evaluator, (Poly{s[0], s[1] ^ gf64::mul(s[0], gamma[1])}));
    std::vector<std::array<int, 3>> fixes;  // position, error, after
    for (const rs_trace_correction& c : *t.trace.corrections)
        fixes.push_back({c.position, c.error, c.after});
    std::sort(fixes.begin(), fixes.end());
    EXPECT_EQ(fixes, (std::vector<std::array<int, 3>>{{a, 0x11, word[a]}, {b, 0, word[b]}}));
}

// Beyond the limit: the test counts the roots of the reported Λ itself.
TEST(Trace, TwentySixErrorsFailOnTheRootCount) {
    const Word word = reference_word();
    Word damaged = word;
    std::fill(damaged.begin(), damaged.begin() + 27, 0);  // index 16 already was 0
    const Traced t = decode_traced(damaged);
    ASSERT_EQ(t.result, -1);
    EXPECT_EQ(t.word, damaged);
    EXPECT_EQ(t.trace.failure, rs_failure::root_count);
    const Poly& lambda = *t.trace.locator;
    int roots = 0;
    for (int i = 1; i <= 63; ++i)
        roots += gf64::eval(lambda, gf64::pow_alpha(i)) == 0;
    EXPECT_NE(roots, static_cast<int>(lambda.size()) - 1);
    EXPECT_EQ(static_cast<int>(t.trace.roots->size()), roots);
    for (const rs_trace_root& root : *t.trace.roots)
        EXPECT_EQ(gf64::eval(lambda, gf64::pow_alpha(root.exponent)), 0) << root.exponent;
    EXPECT_EQ(t.trace.steps->back().degree, 26);  // L passed the limit of 25
    EXPECT_FALSE(t.trace.evaluator);
    EXPECT_FALSE(t.trace.corrections);
    EXPECT_STREQ(rs_failure_name(t.trace.failure), "root_count");
}

// Error pattern prod(x + alpha^e), e = 4..53: only S_3 is non-zero. Step 1 makes Λ = 1 + S_3 x,
// step 2 (discrepancy S_3^2) takes it back to 1, and the empty correction is no code word.
TEST(Trace, OnlyTheFirstSyndromeNonZero) {
    const Word word = only_first_syndrome();
    const Traced t = decode_traced(word);
    ASSERT_EQ(t.result, -1);
    const std::vector<int> s = syndromes_of(word);
    ASSERT_NE(s[0], 0);
    EXPECT_EQ(*t.trace.syndromes, s);
    const std::vector<rs_trace_step>& steps = *t.trace.steps;
    ASSERT_EQ(steps.size(), 51u);
    EXPECT_EQ(steps[0].discrepancy, s[0]);
    EXPECT_EQ(steps[1].discrepancy, gf64::mul(s[0], s[0]));
    for (int k : {0, 1}) {
        EXPECT_EQ(steps[k].degree, 1) << k;
        EXPECT_TRUE(steps[k].changed) << k;
    }
    expect_quiet_steps_from(t.trace, 2, 1);
    EXPECT_EQ(*t.trace.locator, Poly{1});
    EXPECT_TRUE(t.trace.roots->empty());
    EXPECT_TRUE(t.trace.evaluator->empty());
    EXPECT_TRUE(t.trace.corrections->empty());
    EXPECT_EQ(t.trace.failure, rs_failure::not_a_code_word);
    EXPECT_STREQ(rs_failure_name(t.trace.failure), "not_a_code_word");
}

TEST(Trace, RejectedInputAndRepeatedErasures) {
    Word damaged = reference_word();
    damaged[0] ^= 1;
    {
        testing::internal::CaptureStdout();
        const Traced t = decode_traced(damaged, {10, 11, 10});
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  "count = 2 no_eras = 3\n lambda(x) is WRONG\n");
        EXPECT_EQ(t.result, -1);
        EXPECT_EQ(*t.trace.erasure_roots, 2);
        EXPECT_EQ(t.trace.erasure_locator->size(), 4u);
        EXPECT_FALSE(t.trace.steps);
        EXPECT_EQ(t.trace.failure, rs_failure::repeated_erasure);
    }
    const Traced bad_position = decode_traced(damaged, {63});
    EXPECT_EQ(bad_position.result, -1);
    EXPECT_EQ(bad_position.trace.failure, rs_failure::input_out_of_range);
    EXPECT_FALSE(bad_position.trace.syndromes);
    damaged[5] = 64;
    EXPECT_EQ(decode_traced(damaged).trace.failure, rs_failure::input_out_of_range);

    rs_trace trace;
    EXPECT_EQ(rs_decode_block_traced(nullptr, damaged.data(), nullptr, 0, &trace), -1);
    EXPECT_EQ(trace.failure, rs_failure::input_out_of_range);
    EXPECT_TRUE(trace.received.empty());
}

// count distinct positions in random order, from the raw generator output.
template <class Below>
std::vector<int> distinct_positions(Below& below, int count) {
    std::vector<int> all(63);
    for (int i = 0; i < 63; ++i)
        all[i] = i;
    for (int i = 0; i < count; ++i)
        std::swap(all[i], all[i + below(63 - i)]);
    return {all.begin(), all.begin() + count};
}

// Seeded words of every kind, decoded once plainly and once traced, on the channel code and on a
// code with other roots: the same result, word, positions and diagnostic, and a trace that agrees
// with what was done.
TEST(Trace, AgreesWithThePlainDecoder) {
    const rs_codec_ptr other{rs_create(6, 0x43, 1, 5, 51, 0)};
    std::mt19937 rng(2026);
    const auto below = [&rng](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    std::map<rs_failure, int> outcomes;  // none: a result of 0 or more
    for (int trial = 0; trial < 600; ++trial) {
        const rs_codec* rs = trial % 3 == 2 ? other.get() : code();
        std::array<int, 12> data;
        for (int& d : data)
            d = below(64);
        Word word = encode_with(rs, data);
        // Half the words stay near the limit 2e + f = 51, half go anywhere up to 63 errors.
        const int no_eras = below(52);
        const int errors = trial % 2 == 0 ? below((51 - no_eras) / 2 + 2) : below(64);
        for (const int p : distinct_positions(below, errors))
            word[p] ^= 1 + below(63);
        std::array<int, 51> era{};
        const std::vector<int> erased = distinct_positions(below, no_eras);
        std::copy(erased.begin(), erased.end(), era.begin());
        switch (trial % 10) {
            case 0:
                word[below(63)] = 64 + below(3);
                break;
            case 1:
                era[below(51)] = 63;
                break;
            case 2:
                word.fill(trial % 64);
                break;
            case 3:
                era[0] = era[no_eras / 2];
                break;
            case 4:
                if (rs == code()) {
                    const Word pattern = only_first_syndrome();
                    for (int k = 0; k < 63; ++k)
                        word[k] ^= pattern[k];
                }
                break;
            default:
                break;
        }
        const std::string where = "trial " + std::to_string(trial);

        std::array<std::string, 2> printed;
        Word plain_word = word, traced_word = word;
        std::array<int, 51> plain_era = era, traced_era = era;
        rs_trace trace;
        int plain = 0, traced = 0;
        {
            testfile::TempFile capture;
            plain =
                rs_decode_block(rs, plain_word.data(), plain_era.data(), no_eras, capture.get());
            printed[0] = capture.contents();
        }
        {
            testfile::TempFile capture;
            traced = rs_decode_block_traced(rs, traced_word.data(), traced_era.data(), no_eras,
                                            &trace, capture.get());
            printed[1] = capture.contents();
        }
        ASSERT_EQ(traced, plain) << where;
        ASSERT_EQ(traced_word, plain_word) << where;
        ASSERT_EQ(traced_era, plain_era) << where;
        ASSERT_EQ(printed[1], printed[0]) << where;
        ASSERT_EQ(trace.result, plain) << where;
        ASSERT_EQ(trace.failure == rs_failure::none, plain >= 0) << where;
        ++outcomes[trace.failure];
        if (plain > 0) {
            std::vector<int> fixed;
            for (const rs_trace_correction& c : *trace.corrections) {
                fixed.push_back(c.position);
                ASSERT_EQ(plain_word[c.position], c.after) << where;
                ASSERT_EQ(word[c.position], c.before) << where;
            }
            std::sort(fixed.begin(), fixed.end());
            std::vector<int> reported(plain_era.begin(), plain_era.begin() + plain);
            std::sort(reported.begin(), reported.end());
            ASSERT_EQ(fixed, reported) << where;
        }
    }
    // Every way out but the zero Forney denominator, which cannot occur once the root count
    // matches: the roots are then distinct and Λ' vanishes at none of them.
    for (const rs_failure kind :
         {rs_failure::none, rs_failure::input_out_of_range, rs_failure::repeated_erasure,
          rs_failure::root_count, rs_failure::not_a_code_word}) {
        EXPECT_GT(outcomes[kind], 0) << static_cast<int>(kind);
    }
}

}  // namespace
