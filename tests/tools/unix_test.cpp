// SPDX-License-Identifier: MIT
// jt65lab as a Unix tool: help and version forms, "-" for standard input, batch use, notes on
// what a receiver loses, escaped output, and a failing standard output.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "figures.h"
#include "lab_output.h"
#include "run_lab.h"

namespace {

// Runs jt65lab with many argument lists and inputs and checks its exit status, standard output and
// standard error. Expected results are built from demo_messages: symbols_line encodes a message's
// packed symbols, puts them in transmitted form and writes them as blank-separated text, which the
// decode tests feed to standard input. Good JSON lines are compared through json_line, error lines
// by their exact text. The tests change no shared state, so they can run in any order.
std::string symbols_line(const reference_message& message) {
    return blank_separated(as_vector(transmitted_word(codeword_of(message.packed))));
}

TEST(HelpForms, ShortOptionAndHelpCommandGiveTheSameTextAsLongOption) {
    struct row {
        std::vector<std::string> long_form;
        std::vector<std::vector<std::string>> same;
    };
    // The first list of a row is the reference and the others must print the same text. "encode -h
    // RRR" shows that help wins even when a message follows, and "help help" falls back to the
    // general help.
    const std::vector<row> rows{
        {{"--help"}, {{"-h"}, {"help"}, {"help", "help"}}},
        {{"encode", "--help"}, {{"encode", "-h"}, {"help", "encode"}, {"encode", "-h", "RRR"}}},
        {{"decode", "--help"}, {{"decode", "-h"}, {"help", "decode"}}},
    };
    for (const row& r : rows) {
        const auto expected = run_jt65lab(r.long_form);
        // Stops the test here, because matching a reference that itself failed would prove
        // nothing.
        ASSERT_EQ(expected.status, 0) << command_line(r.long_form);
        for (const auto& args : r.same) {
            const auto run = run_jt65lab(args);
            EXPECT_EQ(run.status, 0) << command_line(args);
            EXPECT_EQ(run.err, "") << command_line(args);
            EXPECT_EQ(run.out, expected.out) << command_line(args);
        }
    }
}

TEST(HelpForms, GeneralHelpNamesWhatReplacesTheLibraryLines) {
    const auto run = run_jt65lab({"--help"});
    // Looks for fragments, not the whole text, so the help can be reworded as long as these stay
    // in it.
    for (const std::string word : {"help [COMMAND]", "--version", "note", "Exit status"})
        EXPECT_NE(run.out.find(word), std::string::npos) << word;
}

TEST(Version, IsTheProjectVersion) {
    const auto run = run_jt65lab({"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // The macro must expand to a string literal, since it is joined to its neighbours at compile
    // time.
    EXPECT_EQ(run.out, "jt65lab " JT65_PROJECT_VERSION "\n");
}

TEST(DecodeInput, DashReadsStandardInputLikeNoSymbols) {
    const reference_message& message = demo_messages[1];
    // The second form puts the dash after "--", where it must still mean standard input.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"decode", "--json", "-"},
          std::vector<std::string>{"decode", "--json", "--", "-"}}) {
        const auto run = run_jt65lab(args, symbols_line(message) + "\n");
        EXPECT_EQ(run.status, 0) << command_line(args);
        EXPECT_EQ(json_line(run.out), decoded_values(0, {}, message)) << command_line(args);
    }
}

TEST(Batch, EncodeWritesOneJsonLinePerMessageAndErrorsInPlace) {
    const std::string too_long = "ABCDEFGHIJKL MNOPQRSTUVW";  // 24 characters
    // Five input lines: a good message, one too long, one of blanks only, one with blanks around
    // it and a CRLF ending, and a last one with no line break at all.
    const std::string input = demo_messages[0].text + "\n" + too_long + "\n \t\r\n" + "  " +
                              demo_messages[1].text + "  \r\n" + demo_messages[5].text;
    const auto run = run_jt65lab({"encode", "--batch"}, input);
    EXPECT_EQ(run.status, 1);
    const std::vector<std::string> lines = lines_of(run.out);
    // The blank line gets an error of its own instead of being skipped, so output line N still
    // answers input line N. The unterminated last line counts too.
    ASSERT_EQ(lines.size(), 5u) << run.out;
    EXPECT_EQ(json_line(lines[0] + "\n"), encoded_values(demo_messages[0]));
    EXPECT_EQ(lines[1],
              "{\"line\":2,\"error\":\"encode: the message has 24 characters, at most 22 are "
              "allowed\"}");
    EXPECT_EQ(lines[2], "{\"line\":3,\"error\":\"encode: the line holds no message\"}");
    EXPECT_EQ(json_line(lines[3] + "\n"), encoded_values(demo_messages[1]));
    EXPECT_EQ(json_line(lines[4] + "\n"), encoded_values(demo_messages[5]));
}

TEST(Batch, EncodeOfGoodLinesExitsZero) {
    std::string input;
    for (const reference_message& message : demo_messages)
        input += message.text + "\n";
    const auto run = run_jt65lab({"encode", "--batch"}, input);
    EXPECT_EQ(run.status, 0);
    // Checked on the raw output, because the split lines no longer show whether the last one was
    // terminated.
    EXPECT_TRUE(run.out.ends_with('\n'));
    const std::vector<std::string> lines = lines_of(run.out);
    // Must hold before the loop, which uses the same index for lines and demo_messages.
    ASSERT_EQ(lines.size(), demo_messages.size()) << run.out;
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(json_line(lines[i] + "\n"), encoded_values(demo_messages[i])) << "line " << i + 1;
}

TEST(Batch, DecodeWritesOneJsonLinePerWordAndErrorsInPlace) {
    const reference_message& first = demo_messages[0];
    const reference_message& second = demo_messages[3];
    std::string bad = symbols_line(first);
    // Turns the first blank into " x ", so "5 9 ..." would become "5 x 9 ...". The word now has 64
    // fields, yet the error expected below names symbol 1, counted from 0, and not the wrong
    // count.
    bad.replace(bad.find(' '), 1, " x ");
    const std::string input = symbols_line(first) + "\n" + bad + "\n" + "1 2 3\n" +
                              std::string(200000, '7') + "\n" + symbols_line(second) + "\n";
    const auto run = run_jt65lab({"decode", "--batch"}, input);
    EXPECT_EQ(run.status, 1);
    const std::vector<std::string> lines = lines_of(run.out);
    ASSERT_EQ(lines.size(), 5u) << run.out;
    EXPECT_EQ(json_line(lines[0] + "\n"), decoded_values(0, {}, first));
    // The last word decodes normally, which shows that three failed lines in a row leave nothing
    // behind that disturbs the next.
    EXPECT_EQ(json_line(lines[4] + "\n"), decoded_values(0, {}, second));
    const std::vector<std::string> errors{
        "{\"line\":2,\"error\":\"decode: symbol 1 'x' is not a decimal number 0..63\"}",
        "{\"line\":3,\"error\":\"decode: 3 symbols given on line 3, 63 needed\"}",
        "{\"line\":4,\"error\":\"decode: symbol 0 '" + std::string(40, '7') +
            "...' is out of range 0..63\"}",
    };
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.begin() + 4), errors);
}

TEST(Batch, UndecodableWordFailsTheRunButKeepsItsLine) {
    const reference_message& message = demo_messages[2];
    std::vector<int> word = as_vector(codeword_of(message.packed));
    // Adding 1 modulo 64 changes each of the 26 symbols and keeps it in 0..63, as 63 becomes 0.
    // The 63 - 12 = 51 parity symbols allow 51 / 2 = 25 errors, rounded down.
    for (int i = 0; i < 26; ++i)
        word[i] = (word[i] + 1) % 64;  // one more error than the code corrects
    // The unchanged word goes first, so that the failure below can be put down to the altered
    // symbols and not to the options or the input format.
    const auto good = run_jt65lab({"decode", "--batch", "--codeword"},
                                  blank_separated(as_vector(codeword_of(message.packed))));
    EXPECT_EQ(good.status, 0);
    EXPECT_EQ(json_line(good.out), decoded_values(0, {}, message));

    const auto run = run_jt65lab({"decode", "--batch", "--codeword"}, blank_separated(word));
    EXPECT_EQ(run.status, 1);
    // rfind with position 0 tests for a prefix. An undecodable word keeps its normal result line
    // with -1 instead of an "error" line, but still makes the exit status 1.
    EXPECT_EQ(run.out.rfind("{\"result\":-1,", 0), 0u) << run.out;
    EXPECT_EQ(lines_of(run.out).size(), 1u);
}

// Each way a message can lose part of itself on the way gets one note; the exit status stays 0.
TEST(Notes, EncodeSaysWhatTheReceiverLoses) {
    struct row {
        std::string message;
        // A piece of text the note must contain, naming what was lost.
        std::string mentions;
    };
    const std::vector<row> rows{
        {"PSE QSY 14.076 KHZ", "13 characters"},  // free text beyond 13 characters
        {"TNX@QSO", "'@'"},                       // outside the 42-character alphabet
        {"CQ 0Q8ZXW/4 BP30", "'0Q8ZXW/4'"},       // a suffix not carried
        {"Q5ZKV QX2VM JO40AB", "'JO40AB'"},       // a locator's subsquare letters
        {"Q5ZKV QX2VMAB JO40", "'QX2VMAB'"},      // a seventh call-sign character
    };
    for (const row& r : rows) {
        for (const std::string& option : {std::string("--json"), std::string("--symbols")}) {
            // The JSON run supplies the text read back, whichever option is under test.
            const auto json = run_jt65lab({"encode", "--json", r.message});
            const auto run = run_jt65lab({"encode", option, r.message});
            EXPECT_EQ(run.status, 0) << r.message;
            // The 12 skips the characters of "unpacked":" itself, so the position is that of the
            // first character of the value, which then runs to the next quote.
            const auto unpacked_at = json.out.find("\"unpacked\":\"") + 12;
            const std::string unpacked =
                json.out.substr(unpacked_at, json.out.find('"', unpacked_at) - unpacked_at);
            EXPECT_EQ(check_loss_note(run.err, r.message, unpacked), "") << r.message;
            EXPECT_NE(run.err.find(r.mentions), std::string::npos) << run.err;
        }
    }
}

TEST(Notes, NoneWhenTheTextComesBackWhole) {
    // "TNX QSO 73 GL" has exactly 13 characters, the longest free text that loses nothing.
    for (const std::string message : {"Q5ZKV QX2VM JO40", "TNX QSO 73 GL", "-08 RRR"}) {
        // Without "--" the message "-08 RRR" would start like an option.
        const auto run = run_jt65lab({"encode", "--", message});
        EXPECT_EQ(run.status, 0) << message;
        EXPECT_EQ(run.err, "") << message;
    }
}

TEST(Notes, DecodedAllZeroWordIsNoted) {
    // Zeros stay zeros under interleaving and Gray coding, so the same input serves both as
    // transmitted symbols and as a code word.
    const std::string zeros = blank_separated(std::vector<int>(63, 0));
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"decode", "--json"},
          std::vector<std::string>{"decode", "--codeword"}}) {
        const auto run = run_jt65lab(args, zeros);
        EXPECT_EQ(run.status, 0) << command_line(args);
        EXPECT_EQ(lines_of(run.err).size(), 1u) << run.err;
        EXPECT_EQ(run.err.rfind("jt65lab: note: ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find("dead channel"), std::string::npos) << run.err;
    }
    // Each batch line gets its own note with its line number. A note is not a failure, so the
    // status stays 0.
    const auto batch = run_jt65lab({"decode", "--batch"}, zeros + "\n" + zeros + "\n");
    EXPECT_EQ(batch.status, 0);
    EXPECT_EQ(lines_of(batch.err).size(), 2u) << batch.err;
    EXPECT_NE(batch.err.find("line 2: "), std::string::npos) << batch.err;
}

TEST(Escaping, TextOutputShowsControlCharactersEscaped) {
    // ESC [2J is the terminal sequence that clears the screen; printed raw, it would act on the
    // user's terminal.
    const auto run = run_jt65lab({"encode", "A\x1b[2JB"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
    // Just the control byte is rewritten; the harmless "[2J" after it stays as typed.
    EXPECT_EQ(lines_of(run.out).front(), "message   A\\x1B[2JB");
    // Standard error matters as well, since a loss note can quote parts of the message.
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos);
}

// Characters, not bytes: a valid UTF-8 sequence becomes one escape of its code point (two for
// one beyond the first plane), an invalid one U+FFFD.
TEST(Escaping, JsonEscapesCharactersNotBytes) {
    struct row {
        std::string text;
        std::string json;
    };
    // U+1F600 needs a surrogate pair: less 0x10000 it is 0xF600, whose upper bits give d800 + 3d
    // and lower ten bits dc00 + 200. The literals before "B" are split because B is a hex digit
    // and would otherwise join the escape.
    const std::vector<row> rows{
        {"\xc3\xa9", "\\u00e9"},                 // e acute, two bytes
        {"\xe2\x82\xac", "\\u20ac"},             // euro sign, three bytes
        {"\xf0\x9f\x98\x80", "\\ud83d\\ude00"},  // beyond U+FFFF
        {"A\xff"
         "B",
         "A\\ufffdB"},  // never a UTF-8 byte
        {"A\xc3"
         "B",
         "A\\ufffdB"},                   // cut short
        {"\x01\x7f", "\\u0001\\u007f"},  // controls
    };
    for (const row& r : rows) {
        const auto run = run_jt65lab({"encode", "--json", r.text});
        EXPECT_EQ(run.status, 0);
        // The closing quote and comma are part of the prefix, so extra escapes after the expected
        // ones would fail too.
        EXPECT_EQ(run.out.rfind("{\"message\":\"" + r.json + "\",", 0), 0u) << run.out;
    }
}

TEST(Output, WriteFailureIsReportedWithExitTwo) {
    for (const std::string args : {"encode RRR", "encode --batch", "--help"}) {
        // The order of redirections matters: standard error is first pointed at the captured
        // output, then standard output alone goes to /dev/full. The here-string feeds --batch one
        // line and needs bash, not a plain sh.
        const std::string command =
            testproc::quote(JT65LAB) + " " + args + " <<<'RRR' 2>&1 >/dev/full";
        const auto run = testproc::run("/bin/bash", {"-c", command}, "");
        EXPECT_EQ(run.status, 2) << args;
        // /dev/full refuses every write for want of space; the reason shows when the refused
        // write is the final flush, not an earlier one that left only the stream's failure.
        const std::string line = "jt65lab: cannot write to standard output";
        EXPECT_TRUE(run.out == line + "\n" ||
                    run.out == line + ": " + std::string(std::strerror(ENOSPC)) + "\n")
            << args << ": " << run.out;
    }
}

}  // namespace
