// SPDX-License-Identifier: MIT
// jt65lab encode, run as a program: every output form against known-answer values and an
// independent model of the chain.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "figures.h"
#include "lab_output.h"
#include "run_lab.h"

namespace {

// Runs the encode subcommand as a separate process and compares its exit status, standard error
// and standard output with expected results. Those come from literals in this code, from the
// fields of demo_messages, and from codeword_of and transmitted_word. Most tests go from an
// argument list through run_jt65lab to a comparison: exact text where layout matters, parsed
// values where many messages are covered. The text form is taken apart by text_fields and
// numbers_in first. The tests share constants but no changing state, so they can run in any order.
std::vector<std::string> encode_args(const std::string& option, const std::string& text) {
    std::vector<std::string> args{"encode"};
    // An empty option selects the text form; pushing it regardless would hand the program an empty
    // argument.
    if (!option.empty()) args.push_back(option);
    for (std::string& word : words_of(text))
        args.push_back(word);
    return args;
}

// The independent model agrees with the one code word the known-answer values give in full.
TEST(EncodeModel, MessageOneCodeWordIsTheKnownAnswer) {
    // This test doesn't start jt65lab, so a failure here points at the model.
    // NineMessagesInEveryForm takes its expected code words from the same function.
    EXPECT_EQ(codeword_of(demo_messages[0].packed), message1_codeword);
}

// Whole outputs, with the code word of "Q5ZKV QX2VM JO40" from the known-answer values and that
// of "RRR" from the independent model: the layout of every form, down to the last blank.
const std::string message1_json =
    R"({"message":"Q5ZKV QX2VM JO40","kind":"structured","nc1":260326191,"nc2":190783295,)"
    R"("ng":15440,"packed":[62,4,16,50,62,53,60,31,15,51,49,16],)"
    R"("codeword":[49,18,25,33,5,50,34,2,23,24,34,36,36,32,55,14,11,54,37,44,30,60,22,39,45,5,)"
    R"(55,36,37,30,3,45,7,11,20,61,44,23,16,27,28,13,14,41,1,61,24,26,35,45,51,62,4,16,50,62,53,)"
    R"(60,31,15,51,49,16],)"
    R"("channel":[41,3,44,34,55,35,9,59,47,27,28,9,29,17,58,61,42,34,21,20,14,52,2,28,1,33,16,)"
    R"(49,51,45,59,59,24,35,6,8,7,54,55,7,4,22,20,24,42,43,54,58,44,14,18,23,43,41,51,48,17,54,)"
    R"(30,11,50,33,24],"unpacked":"Q5ZKV  QX2VM  JO40"})"
    "\n";

// In the text form symbols fill two columns and wrap after 21, with continuation lines indented by
// 10; --symbols and JSON write them unpadded. The quotes around the received text make its
// trailing blanks visible: RRR comes back as 22 characters.
TEST(EncodeOutput, WholeOutputs) {
    const struct {
        std::vector<std::string> args;
        std::string out;
    } rows[] = {
        {{"encode", "Q5ZKV", "QX2VM", "JO40"},
         "message   Q5ZKV QX2VM JO40\n"
         "kind      structured (nc1 260326191, nc2 190783295, ng 15440)\n"
         "packed    62  4 16 50 62 53 60 31 15 51 49 16\n"
         "codeword  49 18 25 33  5 50 34  2 23 24 34 36 36 32 55 14 11 54 37 44 30\n"
         "          60 22 39 45  5 55 36 37 30  3 45  7 11 20 61 44 23 16 27 28 13\n"
         "          14 41  1 61 24 26 35 45 51 62  4 16 50 62 53 60 31 15 51 49 16\n"
         "channel   41  3 44 34 55 35  9 59 47 27 28  9 29 17 58 61 42 34 21 20 14\n"
         "          52  2 28  1 33 16 49 51 45 59 59 24 35  6  8  7 54 55  7  4 22\n"
         "          20 24 42 43 54 58 44 14 18 23 43 41 51 48 17 54 30 11 50 33 24\n"
         "received  \"Q5ZKV  QX2VM  JO40\"\n"},
        {{"encode", "--json", "Q5ZKV", "QX2VM", "JO40"}, message1_json},
        {{"encode", "--symbols", "Q5ZKV", "QX2VM", "JO40"},
         "41 3 44 34 55 35 9 59 47 27 28 9 29 17 58 61 42 34 21 20 14 52 2 28 1 33 16 49 51 45 59 "
         "59 24 35 6 8 7 54 55 7 4 22 20 24 42 43 54 58 44 14 18 23 43 41 51 48 17 54 30 11 50 33 "
         "24\n"},
        {{"encode", "rrr"},
         "message   RRR\n"
         "kind      free text (nc1 172130689, nc2 229506552, ng 65052 with the free-text mark)\n"
         "packed    41  2 32 24  7 26 55 61 62 15 56 28\n"
         "codeword  50 52 24 31 11 21 15 41 49 63 30 51 36 35 36 24 13 34 20 48 19\n"
         "          16 31 13 40 52 23 56 20 37 48 34  9 15 48 39 42 26 21 15 15 56\n"
         "          52 56 61 49 49 48  1  5 17 41  2 32 24  7 26 55 61 62 15 56 28\n"
         "channel   43 61 54 24 30 52 46  7 23 46 41 20 16 55 63 36 25 44 20 32 11\n"
         "          11 40 23 35 61 35 16 17 51 60 51 31 41  3 33 14 42 30 46 13  8\n"
         "          41 48  8 31 54 40 28  8  8 40 20 36  8 50 26 36 40 36  1  4 18\n"
         "received  \"RRR                   \"\n"},
    };
    for (const auto& row : rows) {
        const auto run = run_jt65lab(row.args);
        EXPECT_EQ(run.status, 0) << command_line(row.args);
        // Both messages read back with the same words, so no note about lost text may appear.
        EXPECT_EQ(run.err, "") << command_line(row.args);
        EXPECT_EQ(run.out, row.out) << command_line(row.args);
    }
}

// The text form read back: each label's value, continuation lines joined to it.
std::map<std::string, std::string> text_fields(const std::string& out) {
    std::map<std::string, std::string> fields;
    std::string label;
    for (const std::string& line : lines_of(out)) {
        // A line that starts with a blank continues the previous label, so label must outlive the
        // loop pass.
        if (!line.starts_with(' ')) label = line.substr(0, line.find(' '));
        // The search starts behind the label and skips the padding: for "packed    62" it goes
        // from 6 to 10. Each line needs a value, because with none the result is npos and substr
        // throws std::out_of_range.
        const std::size_t value =
            line.find_first_not_of(' ', line.starts_with(' ') ? 0 : label.size());
        // The blank keeps numbers apart at a line end: 30 followed by 60 would otherwise read as
        // 3060. A label that occurred twice would be joined in the same way.
        fields[label] += (fields[label].empty() ? "" : " ") + line.substr(value);
    }
    return fields;
}

// Extraction skips white space of any width, so padded cells and joined lines read alike. It ends
// at the first text that is no integer, which leaves a shorter list and fails the comparison.
std::vector<int> numbers_in(const std::string& text) {
    std::vector<int> numbers;
    std::istringstream stream(text);
    for (int n; stream >> n;)
        numbers.push_back(n);
    return numbers;
}

// Each of the nine messages in all three forms: the JSON values, what the text shows, and the
// transmitted word alone, against the known answers and the independent model.
TEST(EncodeOutput, NineMessagesInEveryForm) {
    // The index is message.number - 1, so the order must follow the message numbers. In the
    // free-text rows ng already includes the mark: 65052 is 32284 + 32768.
    const std::string kinds[9] = {
        "structured (nc1 260326191, nc2 190783295, ng 15440)",
        "structured (nc1 262177561, nc2 5293912, ng 3725)",
        "structured (nc1 5293912, nc2 190783295, ng 15440)",
        "structured (nc1 190783295, nc2 5293912, ng 32409)",
        "structured (nc1 5293912, nc2 190783295, ng 32462)",
        "free text (nc1 172130689, nc2 229506552, ng 65052 with the free-text mark)",
        "free text (nc1 44138377, nc2 229506552, ng 65052 with the free-text mark)",
        "structured (nc1 262177562, nc2 5293912, ng 3725)",
        "structured (nc1 262177561, nc2 5293912, ng 30030)",
    };
    for (const reference_message& message : demo_messages) {
        const std::string label = "message " + std::to_string(message.number);
        // Starts from the known packed symbols and not from the program's output, so a packing
        // error can't carry over into the expected code word.
        const std::array<int, 63> codeword = codeword_of(message.packed);
        const std::vector<int> channel = as_vector(transmitted_word(codeword));

        const auto json = run_jt65lab(encode_args("--json", message.text));
        const auto text = run_jt65lab(encode_args("", message.text));
        const auto symbols = run_jt65lab(encode_args("--symbols", message.text));
        for (const auto* run : {&json, &text, &symbols}) {
            EXPECT_EQ(run->status, 0) << label;
            // The same check applies to all three forms: whether a note is due depends on the
            // message and its received text, not on the option.
            EXPECT_EQ(check_loss_note(run->err, message.text, message.unpacked), "") << label;
        }

        // Values are compared here; the exact bytes of the JSON layout are held by WholeOutputs.
        EXPECT_EQ(json_line(json.out), encoded_values(message)) << label;

        const std::map<std::string, std::string> shown = text_fields(text.out);
        // Collected apart from the map, which sorts its keys and merges repeats and so can't show
        // a wrong order or a doubled label.
        std::vector<std::string> labels;
        for (const std::string& line : lines_of(text.out)) {
            if (!line.starts_with(' ')) labels.push_back(line.substr(0, line.find(' ')));
        }
        EXPECT_EQ(labels, (std::vector<std::string>{"message", "kind", "packed", "codeword",
                                                    "channel", "received"}))
            << label;
        // The map is const, so a missing label makes at() throw and ends the test, even though the
        // label check above lets it go on.
        EXPECT_EQ(shown.at("message"), message.text) << label;
        EXPECT_EQ(shown.at("kind"), kinds[message.number - 1]) << label;
        EXPECT_EQ(numbers_in(shown.at("packed")), as_vector(message.packed)) << label;
        EXPECT_EQ(numbers_in(shown.at("codeword")), as_vector(codeword)) << label;
        EXPECT_EQ(numbers_in(shown.at("channel")), channel) << label;
        EXPECT_EQ(shown.at("received"), "\"" + message.unpacked + "\"") << label;

        EXPECT_EQ(symbols.out, blank_separated(channel) + "\n") << label;
    }
}

// However the words are typed, the packer sees "Q5ZKV QX2VM JO40".
TEST(EncodeWords, WhiteSpaceAndCaseAreNormalised) {
    // The rows cover separate words, one argument holding all of them, white space inside and
    // around arguments, empty or blank arguments, and "--" before the message.
    const std::vector<std::vector<std::string>> spellings{
        {"q5zkv", "qx2vm", "jo40"},       {"Q5ZKV QX2VM JO40"},
        {" Q5ZKV\tQX2VM \n", "JO40 "},    {"", "Q5ZKV", "  ", "Qx2Vm \t\r\n JO40"},
        {"--", "Q5ZKV", "QX2VM", "JO40"},
    };
    for (const std::vector<std::string>& words : spellings) {
        std::vector<std::string> args{"encode", "--json"};
        args.insert(args.end(), words.begin(), words.end());
        const auto run = run_jt65lab(args);
        EXPECT_EQ(run.status, 0) << command_line(args);
        EXPECT_EQ(run.err, "") << command_line(args);
        // Comparing the whole output also proves that "message" shows the normalised text, not the
        // words as typed.
        EXPECT_EQ(run.out, message1_json) << command_line(args);
    }
}

// Free text codes 13 characters; what follows them still shows, escaped, in "message".
TEST(EncodeWords, FreeTextAndJsonEscaping) {
    struct row {
        std::vector<std::string> words;
        reference_message expected;
        // The message as it stands between the JSON quotes, escapes included. It is compared raw
        // with the output and also parsed to get the plain text.
        std::string message_json;
    };
    // The "!" is the 13th character and has no code, so it packs as a blank. The last group is D,
    // ?, blank: (13 * 42 + 41) * 42 + 36 = 24690, and 32768 adds the mark. The received text is 12
    // characters and 10 blanks.
    reference_message hello{0,           "",
                            "free_text", 107948028,
                            228870726,   24690 + 32768,
                            {},          "HELLO WORLD?" + std::string(10, ' ')};
    // Must come before rows is built, because each row takes a copy of hello.
    hello.packed = cut_fields(hello.nc1, hello.nc2, hello.ng);
    // The second row differs from the first only after character 13, so it packs the same. "-08"
    // follows "--" because it begins with a dash. "TNX QSO 73 GL" just fits in 13 characters,
    // while the last message is cut to "PSE QSY 14.07" and needs a note.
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
        // Parsing turns the escapes back into characters, since encoded_values is compared with
        // parsed output.
        expected.text = nlohmann::json::parse("\"" + r.message_json + "\"");
        EXPECT_EQ(run.status, 0) << command_line(args);
        EXPECT_EQ(check_loss_note(run.err, r.message_json, expected.unpacked), "")
            << command_line(args);
        EXPECT_TRUE(run.out.starts_with("{\"message\":\"" + r.message_json + "\",")) << run.out;
        EXPECT_EQ(json_line(run.out), encoded_values(expected)) << command_line(args);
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
    // Fatal, because front() on an empty vector is undefined.
    ASSERT_FALSE(lines.empty());
    // The columns are 22, 24 and 12 wide: "shows" and 17 blanks, "message" and 17, "kind" and 8.
    EXPECT_EQ(lines.front(), std::string(22, ' ').replace(0, 5, "shows") + "message" +
                                 std::string(17, ' ') + "kind" + std::string(8, ' ') + "received");
    for (const reference_message& message : demo_messages) {
        // Text and kind must fit their columns of 24 and 12. A longer one would wrap the unsigned
        // difference, and the string constructor would throw.
        const std::string row_end = message.text + std::string(24 - message.text.size(), ' ') +
                                    message.kind + std::string(12 - message.kind.size(), ' ') +
                                    "\"" + message.unpacked + "\"";
        const auto found =
            std::find_if(lines.begin(), lines.end(), [&row_end](const std::string& line) {
                // The first 22 columns may hold anything, but the length must match exactly.
                // Testing it first also keeps substr(22) within the line.
                return line.size() == 22 + row_end.size() && line.substr(22) == row_end;
            });
        EXPECT_NE(found, lines.end()) << "no row for message " << message.number << ":\n"
                                      << run.out;
    }
}

}  // namespace
