// SPDX-License-Identifier: MIT
// The demo run end to end: the whole standard output for given answers, against a transcript
// built from the known-answer symbols and texts of the nine built-in messages and an independent
// model of the chain.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "support/builtin_messages.h"
#include "support/process.h"
#include "support/reference_chain.h"

namespace {

using Symbols = std::array<int, 12>;
using reference::Channel;

template <size_t N>
std::string listing(const std::string& header, const std::array<int, N>& values) {
    std::string s = header + "\n";
    for (size_t i = 0; i < N; ++i) {
        const std::string v = std::to_string(values[i]);
        s += (v.size() == 1 ? " " + v : v) + " ";
        if ((i + 1) % 21 == 0) s += "\n";
    }
    return s + "\n";
}

std::string banner_and_menu() {
    std::string s =
        "*******************************************************\n"
        "* Test program for encoding and decoding in JT65/ZALT *\n"
        "* Written by 0Q8ZXW                      Version 2.01 *\n"
        "*******************************************************\n\n"
        "No.  Test messages\n";
    for (int k = 0; k < 9; ++k)
        s += "[" + std::to_string(k + 1) + "]:" + demo_messages[k].stored + "\n";
    return s + "--------------------------------------\n";
}

// The transcript of a run of message `number` (1..9) with `errors` overwritten symbols, where
// the decoder is expected to succeed whenever at most 25 symbols really changed or the word
// became all zeros, and to fail otherwise. `failed_text` is the stage I text after a failure.
std::string transcript(int number, int errors, const std::string& failed_text = "") {
    const reference_message& m = demo_messages[number - 1];
    const Channel b = reference::encode(m.packed);
    const Channel c = reference::interleave(b);
    const Channel d = reference::gray(c);
    Channel e = d;
    for (int i = 0; i < errors; ++i)
        e[62 - i] = 0;
    const Channel f = reference::ungray(e);
    const Channel g = reference::deinterleave(f);
    int changed = 0;
    for (int i = 0; i < 63; ++i)
        changed += e[i] != d[i];
    const bool all_zero = std::all_of(e.begin(), e.end(), [](int v) { return v == 0; });

    Symbols h = m.packed;
    std::string verdict = "Number of error recovered=" + std::to_string(changed) + "\n";
    std::string text = m.unpacked;
    if (all_zero) {
        h = {};
        verdict = "Number of error recovered=0\n";
        text = "000AAA 000AAA RA90";
    } else if (changed > 25) {
        std::copy(g.begin() + 51, g.end(), h.begin());
        verdict = "Sorry! Unable to recovery\n";
        text = failed_text;
    }

    return banner_and_menu() +
           "Select a test message number [1..9] : " + "\nSelected test message\n" + m.stored +
           "\n\n" + listing("*--(A)Packed data(12)--*", m.packed) + "\n" +
           listing("*--(B)Encoded data in Reed-Solomon(63)--*", b) +
           listing("*--(C)Interleave of test_sent(63) --*", c) +
           listing("*--(D)Graycode (63) --*", d) +
           "Enter a number of error desired <0..63> : " + "\n" +
           listing("*-(E)Received with the symbols error(63) --*", e) +
           listing("*--(F)De-graycode (63)--*", f) + listing("*--(G)De-interleave(63) --*", g) +
           listing("*--(H)Decoded data(12)--*", h) + "\n" + verdict +
           "*--(I)Unpacked data(12)--*\n" + text + "\n*** [Ctrl]+C to EXIT ***\n";
}

testproc::Result run_demo(const std::string& input) {
    return testproc::run(JT65DEMO, {}, input);
}

TEST(Demo, ReferenceModelMatchesTheKnownAnswerCodeWord) {
    // Guards the oracle itself: the known-answer code word of message 1.
    const Channel& expected = message1_codeword;
    EXPECT_EQ(reference::encode(demo_messages[0].packed), expected);
    const Channel d = reference::gray(reference::interleave(expected));
    EXPECT_EQ(reference::deinterleave(reference::ungray(d)), expected);
    EXPECT_EQ(std::count(d.begin(), d.end(), 0), 0) << "message 1 has no zero channel symbol";
    const Channel d3 =
        reference::gray(reference::interleave(reference::encode(demo_messages[2].packed)));
    EXPECT_EQ(d3[56], 0) << "message 3 holds 0 at index 56";
}

struct DemoCase {
    const char* name;
    const char* input;
    int message;
    int errors;
};

class DemoRun : public ::testing::TestWithParam<DemoCase> {};

TEST_P(DemoRun, WholeOutput) {
    const DemoCase& r = GetParam();
    const testproc::Result result = run_demo(r.input);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, transcript(r.message, r.errors));
    EXPECT_EQ(result.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Answers, DemoRun,
    ::testing::Values(
        // Every message without errors: E = D, F = C, G = B, H = A.
        DemoCase{"m1_clean", "1\n0\n0\n", 1, 0}, DemoCase{"m2_clean", "2\n0\n0\n", 2, 0},
        DemoCase{"m3_clean", "3\n0\n0\n", 3, 0}, DemoCase{"m4_clean", "4\n0\n0\n", 4, 0},
        DemoCase{"m5_clean", "5\n0\n0\n", 5, 0}, DemoCase{"m6_clean", "6\n0\n0\n", 6, 0},
        DemoCase{"m7_clean", "7\n0\n0\n", 7, 0}, DemoCase{"m8_clean", "8\n0\n0\n", 8, 0},
        DemoCase{"m9_clean", "9\n0\n0\n", 9, 0},
        // At and around the correction limit.
        DemoCase{"m1_errors1", "1\n1\n0\n", 1, 1}, DemoCase{"m1_errors25", "1\n25\n0\n", 1, 25},
        DemoCase{"m3_errors7", "3\n7\n0\n", 3, 7}, DemoCase{"m3_errors26", "3\n26\n0\n", 3, 26},
        DemoCase{"m2_errors63", "2\n63\n0\n", 2, 63},
        // Selection answers that fall back to message 1.
        DemoCase{"select0", "0\n4\n0\n", 1, 4}, DemoCase{"select_letter", "x\n5\n", 1, 0},
        DemoCase{"select_minus", "-\n4\n0\n", 1, 4}, DemoCase{"select12", "12\n0\n", 1, 2},
        DemoCase{"select_blank_lines", "\n\n \n7\n3\n0\n", 7, 3},
        // Error-count answers.
        DemoCase{"count_abc", "3\nabc\n0\n", 3, 0}, DemoCase{"count_7x", "3\n7x\n0\n", 3, 7},
        DemoCase{"count_minus1", "3\n-1\n0\n", 3, 0}, DemoCase{"count_64", "3\n64\n0\n", 3, 0},
        DemoCase{"count_100", "3\n100\n0\n", 3, 0}, DemoCase{"count_0025", "3\n0025\n0\n", 3, 25},
        DemoCase{"count_plus5", "3\n+5\n0\n", 3, 5}, DemoCase{"count_1000", "3\n1000\n0\n", 3, 0},
        DemoCase{"count_huge", "3\n99999999999999999999999\n0\n", 3, 0},
        DemoCase{"count_sign_only", "3\n-\n0\n", 3, 0},
        // End of input at each read.
        DemoCase{"eof_at_selection", "", 1, 0}, DemoCase{"eof_at_count", "4", 4, 0},
        DemoCase{"eof_at_exit", "4\n3\n", 4, 3},
        DemoCase{"exit_answer_not_a_number", "4\n3\nq\n", 4, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Demo, FailuresPrintTheVerdictAndTheReceivedText) {
    // The text after a failure is whatever the received message symbols unpack to; these runs
    // check that the verdict and listings H and G agree, whatever that text is.
    const struct {
        const char* input;
        int message, errors;
    } cases[] = {{"1\n26\n0\n", 1, 26}, {"3\n27\n0\n", 3, 27}};
    for (const auto& c : cases) {
        const testproc::Result result = run_demo(c.input);
        EXPECT_EQ(result.status, 0) << c.input;
        const std::string header = "*--(I)Unpacked data(12)--*\n";
        const size_t at = result.out.find(header);
        ASSERT_NE(at, std::string::npos) << c.input;
        const size_t end = result.out.find('\n', at + header.size());
        const std::string text = result.out.substr(at + header.size(), end - at - header.size());
        EXPECT_EQ(result.out, transcript(c.message, c.errors, text)) << c.input;
    }
}

TEST(Demo, LongAnswerWordIsReadWholeAndTheFinalReadStillWaits) {
    // A 100000-character answer counts as 0 errors; the next word goes to the final read, so
    // nothing of the answer spills into another read.
    const std::string long_word(100000, '7');
    const testproc::Result result = run_demo("5\n" + long_word + "\n0\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, transcript(5, 0));
}

// Answers from a shell pipeline, so that an answer without end arrives through a pipe.
testproc::Result run_demo_piped(const std::string& answers) {
    return testproc::run("/bin/bash", {"-c", "(" + answers + ") | " + testproc::quote(JT65DEMO)},
                         "");
}

TEST(Demo, AnAnswerOf64MegabytesCountsAsTheWholeNumber) {
    const std::string bytes = "head -c 67108864 /dev/zero";
    const struct {
        const char* name;
        std::string answers;
        int message, errors;
    } cases[] = {
        {"sevens", "printf '1\\n'; " + bytes + " | tr '\\0' 7; printf '\\n0\\n'", 1, 0},
        {"zeros_then_25", "printf '1\\n'; " + bytes + " | tr '\\0' 0; printf '25\\n0\\n'", 1, 25},
        {"endless_at_exit", "printf '5\\n3\\n'; " + bytes + " | tr '\\0' 9", 5, 3},
    };
    for (const auto& c : cases) {
        const testproc::Result result = run_demo_piped(c.answers);
        EXPECT_EQ(result.status, 0) << c.name;
        EXPECT_EQ(result.out, transcript(c.message, c.errors)) << c.name;
        EXPECT_EQ(result.err, "") << c.name;
    }
}

TEST(Demo, OutputThatCannotBeWrittenExitsOne) {
    for (const char* answers : {"3\n26\n0\n", "", "1\n0\n"}) {
        const std::string command = testproc::quote(JT65DEMO) + " 2>&1 >/dev/full";
        const testproc::Result result = testproc::run("/bin/bash", {"-c", command}, answers);
        EXPECT_EQ(result.status, 1) << answers;
        EXPECT_EQ(result.out, "jt65demo: cannot write to standard output\n") << answers;
    }
}

}  // namespace
