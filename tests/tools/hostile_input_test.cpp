// SPDX-License-Identifier: MIT
// jt65lab on input meant to hurt or to mislead: sources that cannot be read, input without end,
// numbers at the edges of a double, and control characters on their way to a terminal.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "run_lab.h"

namespace {

// Runs a bash command line in which LAB stands for the built jt65lab.
testproc::Result run_shell(const std::string& line) {
    std::string command = line;
    for (auto at = command.find("LAB"); at != std::string::npos; at = command.find("LAB", at))
        command.replace(at, 3, testproc::quote(JT65LAB));
    return testproc::run("/bin/bash", {"-c", command}, "");
}

// C0 but the line feed, DEL, and any byte of 0x80 and above: the tools' own text is ASCII, so
// one of those is a C1 control or other outside text that reached the terminal raw.
bool has_control_character(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && c != '\n') || byte >= 0x7f;
    });
}

// 63 lines of 64 powers, the tone of every symbol at 9 and the rest at 1; `odd` in place of the
// third number of line 2.
std::string powers_with(const std::string& odd) {
    std::string text;
    for (int line = 1; line <= 63; ++line) {
        for (int n = 0; n < 64; ++n) {
            text += line == 2 && n == 2 ? odd : n == 5 ? "9" : "1";
            text += n < 63 ? ' ' : '\n';
        }
    }
    return text;
}

// What cannot be read at all is not wrong input: the system's reason, exit 2, no usage hint.
TEST(ReadFailure, OneLineWithTheSystemsReason) {
    const std::string closed = std::strerror(EBADF);
    const std::string directory = std::strerror(EISDIR);
    const struct {
        const char* line;
        std::string error;  // after "jt65lab: "
    } cases[] = {
        {"LAB decode <&-", "decode: cannot read standard input: " + closed},
        {"LAB decode - <&-", "decode: cannot read standard input: " + closed},
        {"LAB decode --batch <&-", "decode: cannot read standard input: " + closed},
        {"LAB decode --spectrum <&-", "decode: cannot read standard input: " + closed},
        {"LAB encode --batch <&-", "encode: cannot read standard input: " + closed},
        {"LAB decode </", "decode: cannot read standard input: " + directory},
        {"LAB decode --batch </", "decode: cannot read standard input: " + directory},
        {"LAB decode --spectrum /", "decode: cannot read '/': " + directory},
        {"LAB decode --spectrum /nonexistent/powers",
         "decode: cannot open '/nonexistent/powers': " + std::string(std::strerror(ENOENT))},
    };
    for (const auto& c : cases) {
        const auto run = run_shell(c.line);
        EXPECT_EQ(run.status, 2) << c.line;
        EXPECT_EQ(run.out, "") << c.line;
        EXPECT_EQ(run.err, "jt65lab: " + c.error + "\n") << c.line;
    }
}

// 64 MB of one digit through a pipe: decode --spectrum gives up within line 1, so the writer
// upstream never gets to finish (it dies of SIGPIPE, or fails to write when that is ignored).
TEST(EndlessInput, SpectrumStopsReadingAtTheFirstWrongLine) {
    const auto run = run_shell(
        "head -c 67108864 /dev/zero | tr '\\0' 7 | LAB decode --spectrum; "
        "s=(\"${PIPESTATUS[@]}\"); echo \"${s[1]} ${s[2]}\"");
    EXPECT_EQ(run.err,
              "jt65lab: decode: standard input, line 1, column 65537: the line is longer than "
              "65536 characters; try 'jt65lab decode --help'\n");
    const auto tr_status = run.out.substr(0, run.out.find(' '));
    EXPECT_NE(tr_status, "0") << "the whole input was read";
    EXPECT_EQ(run.out.substr(run.out.find(' ') + 1), "2\n");
}

struct number_case {
    std::vector<std::string> args;
    std::string input;
    int status;
    std::string error;  // a fragment of the one error line; empty when the run succeeds
};

// Not a number, too large for a double, too small for one (read as 0 or the denormal it is), and
// out of the option's range, shown as typed.
TEST(NumberMessages, EachFaultIsNamedForWhatItIs) {
    const std::string too_large = " is too large (the largest number is about 1.8e308)";
    const std::vector<number_case> cases = {
        {{"simulate", "--snr", "1e300..1e300", "--trials", "1"},
         "",
         2,
         "simulate: --snr (argument 3): '1e300' dB is out of range -1000..1000"},
        {{"simulate", "--snr", "990..1010:10", "--trials", "1"},
         "",
         2,
         "--snr (argument 3): '1010' dB is out of range -1000..1000"},
        {{"simulate", "--errors", "6.4e1", "--trials", "1"},
         "",
         2,
         "--errors (argument 3): '6.4e1' is not a symbol count 0..63"},
        {{"simulate", "--snr", "1e400", "--trials", "1"},
         "",
         2,
         "(argument 3): '1e400'" + too_large},
        {{"simulate", "--snr", "-1e400..0", "--trials", "1"}, "", 2, "'-1e400'" + too_large},
        {{"simulate", "--snr", "abc", "--trials", "1"}, "", 2, "'abc' is not a number"},
        {{"simulate", "--snr", "1e-400", "--trials", "1"}, "", 0, ""},
        {{"simulate", "--ser", "-1e-400,4.9e-324", "--trials", "1"}, "", 0, ""},
        {{"encode", "--spectrum", "--snr", "1e-400", "RRR"}, "", 0, ""},
        {{"encode", "--spectrum", "--snr", "1e400", "RRR"},
         "",
         2,
         "--snr (argument 4): '1e400'" + too_large},
        {{"encode", "--spectrum", "--snr", "1e4", "RRR"},
         "",
         2,
         "--snr (argument 4): '1e4' is not a number of dB -1000..1000"},
        {{"encode", "--spectrum", "--snr", "0", "--offset", "1e-400", "RRR"}, "", 0, ""},
        {{"encode", "--spectrum", "--snr", "0", "--noise-spread", "-1e-999", "RRR"}, "", 0, ""},
        {{"encode", "--spectrum", "--snr", "0", "--carrier", "1e999", "RRR"},
         "",
         2,
         "--carrier (argument 6): '1e999'" + too_large},
        {{"decode", "--spectrum"},
         powers_with("1e999"),
         2,
         "line 2, column 5: '1e999'" + too_large},
        {{"decode", "--spectrum"},
         powers_with("1x"),
         2,
         "line 2, column 5: '1x' is not a non-negative number"},
        {{"decode", "--spectrum", "--decoder", "hard"}, powers_with("1e-999"), 1, ""},
    };
    for (const number_case& c : cases) {
        const auto run = run_jt65lab(c.args, c.input);
        EXPECT_EQ(run.status, c.status) << command_line(c.args) << ": " << run.err;
        if (c.error.empty()) {
            EXPECT_EQ(run.err, "") << command_line(c.args);
            continue;
        }
        EXPECT_EQ(run.out, "") << command_line(c.args);
        EXPECT_NE(run.err.find(c.error), std::string::npos)
            << command_line(c.args) << ": " << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    }
}

// Text from outside reaches the terminal with its control characters escaped, never raw.
TEST(Escaping, OutsideTextNeverReachesTheTerminalRaw) {
    const struct {
        std::vector<std::string> args;
        std::string input;
        std::string shown;  // expected in standard output or standard error
    } cases[] = {
        {{"simulate", "--message", "RRR\nFAKE LINE", "--errors", "1", "--trials", "1"},
         "",
         "simulate --message 'RRR\\x0AFAKE LINE' --errors 1 --trials 1\n"},
        {{"simulate", "--message", "RRR\x1b[2J", "--zeros", "0", "--trials", "1"},
         "",
         "--message 'RRR\\x1B[2J' --zeros"},
        {{"decode", "--spectrum", "/nonexistent/a\nb\x1b"}, "", "'/nonexistent/a\\x0Ab\\x1B'"},
        {{"encode", "--batch"},
         "A\x1b"
         "B\n",
         "'\\x1B' is not one of the 42 characters"},
        {{"encode", "--batch"}, "A\rB\x07\n", "\"message\":\"A B\\u0007\""},
        {{"decode", "--batch"}, "1\x1b\n", "'1\\\\x1B' is not a decimal number"},
        {{"encode", "A\x7f"}, "", "message   A\\x7F\n"},
        // C1 controls, as UTF-8 and as raw bytes, and bytes that are no UTF-8 at all.
        {{"encode",
          "RRR\xc2\x9b"
          "2J"},
         "",
         "message   RRR\\xC2\\x9B2J\n"},
        {{"encode",
          "RRR\x9b"
          "2JX"},
         "",
         "message   RRR\\x9B2JX\n"},
        {{"simulate", "--message",
          "RRR\xc2\x9b"
          "2J",
          "--zeros", "0", "--trials", "1"},
         "",
         "--message 'RRR\\xC2\\x9B2J' --zeros"},
    };
    for (const auto& c : cases) {
        const auto run = run_jt65lab(c.args, c.input);
        EXPECT_FALSE(has_control_character(run.out)) << command_line(c.args) << ":\n" << run.out;
        EXPECT_FALSE(has_control_character(run.err)) << command_line(c.args) << ":\n" << run.err;
        EXPECT_NE((run.out + run.err).find(c.shown), std::string::npos)
            << command_line(c.args) << ":\n"
            << run.out << run.err;
    }
}

TEST(Escaping, SimulateHeaderKeepsItsThreeLines) {
    const auto run = run_jt65lab(
        {"simulate", "--message", "RRR\nFAKE LINE\n", "--errors", "1,2", "--trials", "1"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Three "#" lines, the column titles and one row per point.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 6) << run.out;
    EXPECT_EQ(run.out.find("\nFAKE"), std::string::npos) << run.out;
}

}  // namespace
