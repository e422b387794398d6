// SPDX-License-Identifier: MIT
// jt65lab encode, run as a program: every output form against known-answer values and an
// independent model of the chain.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "expected_output.h"
#include "figures.h"
#include "run_lab.h"

namespace {

std::vector<std::string> encode_args(const std::string& option, const std::string& text) {
    std::vector<std::string> args{"encode"};
    if (!option.empty()) args.push_back(option);
    for (std::string& word : words_of(text))
        args.push_back(word);
    return args;
}

// The independent model agrees with the one code word the known-answer values give in full.
TEST(EncodeModel, MessageOneCodeWordIsTheKnownAnswer) {
    EXPECT_EQ(codeword_of(demo_messages[0].packed), message1_codeword);
}

class DemoMessage : public testing::TestWithParam<reference_message> {};

TEST_P(DemoMessage, JsonHoldsTheKnownAnswerValues) {
    const reference_message& message = GetParam();
    const auto run = run_jt65lab(encode_args("--json", message.text));
    EXPECT_EQ(run.status, 0) << "message " << message.number;
    EXPECT_EQ(check_loss_note(run.err, message.text, message.unpacked), "")
        << "message " << message.number;
    EXPECT_EQ(run.out, encode_json(message, codeword_of(message.packed)))
        << "message " << message.number;
}

TEST_P(DemoMessage, TextShowsEveryStage) {
    const reference_message& message = GetParam();
    const std::array<int, 63> codeword = codeword_of(message.packed);
    const auto run = run_jt65lab(encode_args("", message.text));
    EXPECT_EQ(run.status, 0) << "message " << message.number;
    EXPECT_EQ(check_loss_note(run.err, message.text, message.unpacked), "")
        << "message " << message.number;
    EXPECT_EQ(run.out, text_line("message", message.text) +
                           kind_line(message.kind, {message.nc1, message.nc2, message.ng}) +
                           text_symbols("packed", as_vector(message.packed)) +
                           text_symbols("codeword", as_vector(codeword)) +
                           text_symbols("channel", as_vector(transmitted_word(codeword))) +
                           text_line("received", "\"" + message.unpacked + "\""))
        << "message " << message.number;
}

TEST_P(DemoMessage, SymbolsAreTheTransmittedWord) {
    const reference_message& message = GetParam();
    const auto run = run_jt65lab(encode_args("--symbols", message.text));
    EXPECT_EQ(run.status, 0) << "message " << message.number;
    EXPECT_EQ(check_loss_note(run.err, message.text, message.unpacked), "")
        << "message " << message.number;
    EXPECT_EQ(run.out,
              blank_separated(as_vector(transmitted_word(codeword_of(message.packed)))) + "\n")
        << "message " << message.number;
}

INSTANTIATE_TEST_SUITE_P(NineMessages, DemoMessage, testing::ValuesIn(demo_messages),
                         [](const testing::TestParamInfo<reference_message>& info) {
                             return "Message" + std::to_string(info.param.number);
                         });

// However the words are typed, the packer sees "Q5ZKV QX2VM JO40".
TEST(EncodeWords, WhiteSpaceAndCaseAreNormalised) {
    const std::vector<std::vector<std::string>> spellings{
        {"q5zkv", "qx2vm", "jo40"},       {"Q5ZKV QX2VM JO40"},
        {" Q5ZKV\tQX2VM \n", "JO40 "},    {"", "Q5ZKV", "  ", "Qx2Vm \t\r\n JO40"},
        {"--", "Q5ZKV", "QX2VM", "JO40"},
    };
    const std::string expected = encode_json(demo_messages[0], message1_codeword);
    for (const std::vector<std::string>& words : spellings) {
        std::vector<std::string> args{"encode", "--json"};
        args.insert(args.end(), words.begin(), words.end());
        const auto run = run_jt65lab(args);
        EXPECT_EQ(run.status, 0) << command_line(args);
        EXPECT_EQ(run.err, "") << command_line(args);
        EXPECT_EQ(run.out, expected) << command_line(args);
    }
}

// Free text codes 13 characters; what follows them still shows, escaped, in "message".
TEST(EncodeWords, FreeTextAndJsonEscaping) {
    struct row {
        std::vector<std::string> words;
        reference_message expected;
        std::string message_json;
    };
    reference_message hello{0,           "",
                            "free_text", 107948028,
                            228870726,   24690 + 32768,
                            {},          "HELLO WORLD?" + std::string(10, ' ')};
    hello.packed = cut_fields(hello.nc1, hello.nc2, hello.ng);
    const std::vector<row> rows{
        {{"HELLO", "WORLD?!"}, hello, "HELLO WORLD?!"},
        {{"hello", "world?!\"\\\x01\xc3\xa9"}, hello, "HELLO WORLD?!\\\"\\\\\\u0001\\u00e9"},
        {{"--", "-08"}, free_text_message("-08"), "-08"},
        {{"TNX", "QSO", "73", "GL"}, free_text_message("TNX QSO 73 GL"), "TNX QSO 73 GL"},
        {{"PSE QSY 14.076 KHZ"}, free_text_message("PSE QSY 14.076 KHZ"), "PSE QSY 14.076 KHZ"},
    };
    for (const row& r : rows) {
        std::vector<std::string> args{"encode", "--json"};
        args.insert(args.end(), r.words.begin(), r.words.end());
        const auto run = run_jt65lab(args);
        reference_message expected = r.expected;
        expected.text = r.message_json;
        EXPECT_EQ(run.status, 0) << command_line(args);
        EXPECT_EQ(check_loss_note(run.err, r.message_json, expected.unpacked), "")
            << command_line(args);
        EXPECT_EQ(run.out, encode_json(expected, codeword_of(expected.packed)))
            << command_line(args);
    }
}

// The table lists the demo's messages among its examples, each with its kind and received text.
TEST(EncodeExamples, TableShowsTheDemoMessagesAsReceived) {
    const auto run = run_jt65lab({"encode", "--examples"});
    EXPECT_EQ(run.status, 0);
    // The table shows the received texts itself, so the unpacker's console line is silenced.
    EXPECT_EQ(run.err, "");

    std::vector<std::string> lines;
    std::istringstream stream(run.out);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), std::string(22, ' ').replace(0, 5, "shows") + "message" +
                                 std::string(17, ' ') + "kind" + std::string(8, ' ') + "received");
    for (const reference_message& message : demo_messages) {
        const std::string row_end = message.text + std::string(24 - message.text.size(), ' ') +
                                    message.kind + std::string(12 - message.kind.size(), ' ') +
                                    "\"" + message.unpacked + "\"";
        const auto found = std::ranges::find_if(lines, [&row_end](const std::string& line) {
            return line.size() == 22 + row_end.size() && line.substr(22) == row_end;
        });
        EXPECT_NE(found, lines.end()) << "no row for message " << message.number << ":\n"
                                      << run.out;
    }
}

}  // namespace
