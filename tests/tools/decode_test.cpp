// SPDX-License-Identifier: MIT
// jt65lab decode, run as a program: damaged words of the demo messages, with errors and erasures
// placed in either input form and the located positions mapped back to the input's own indices.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "figures.h"
#include "lab_output.h"
#include "run_lab.h"
#include "support/reference_chain.h"

namespace {

// Takes the code word of a demo message, damages it at known indices, runs jt65lab decode on it
// and compares the output with what those indices and the message call for. input_word gives the
// word in one of the two input forms, damage alters it and decode_args spells the command. A
// parameterised suite takes every entry of damage_cases through that path. The remaining tests
// cover a zeroed tail, a word beyond the limit, the text output, the accepted spellings of the
// input, the pipe from encode and the silence of the library. Message numbers in the rows count
// from 1, while demo_messages is indexed from 0.
enum class form { transmitted, codeword };

// Starts from the packed symbols and returns a fresh vector, so each caller can damage its word
// without touching the demo message. Only the transmitted form goes through transmitted_word; the
// other is the code word as it stands.
std::vector<int> input_word(const reference_message& message, form input) {
    const std::array<int, 63> codeword = codeword_of(message.packed);
    return as_vector(input == form::codeword ? codeword : transmitted_word(codeword));
}

// A different value at every damaged index: adding 1..62 modulo 64 never gives the same symbol.
void damage(std::vector<int>& word, const std::vector<int>& indices) {
    // Index 0 adds 1, index 61 adds 62 and index 62 adds 1 again. An index must be damaged only
    // once: at index 31 the step is 32, so a second pass would bring the total to 64 and restore
    // the right symbol.
    for (const int i : indices)
        word[i] = (word[i] + 1 + i % 62) % 64;
}

// Both ends are included: range(38, 62) holds 25 values. If last is below first, the result is
// empty.
std::vector<int> range(int first, int last) {
    std::vector<int> values;
    for (int i = first; i <= last; ++i)
        values.push_back(i);
    return values;
}

// errors and erasures must not overlap, and erased_wrong must be a subset of erasures. When any
// symbol is wrong, result is the number of errors plus all declared erasures, right ones included.
// When none is wrong, it is 0 even if erasures are declared.
struct damage_case {
    std::string name;
    int message;  // 1..9
    form input;
    std::vector<int> errors;    // damaged, not declared
    std::vector<int> erasures;  // declared; damaged too when listed in erased_wrong
    std::vector<int> erased_wrong;
    int result;

    // GoogleTest finds this by argument-dependent lookup and prints the case's name in failures
    // instead of the raw bytes of the struct.
    friend void PrintTo(const damage_case& c, std::ostream* os) { *os << c.name; }
};

std::vector<std::string> decode_args(const damage_case& c, const std::vector<int>& word) {
    std::vector<std::string> args{"decode", "--json"};
    if (c.input == form::codeword) args.push_back("--codeword");
    // The option is left out when there is nothing to declare, because an empty --erase list is a
    // usage error. Options must also precede the symbols, hence the order of this function.
    if (!c.erasures.empty()) {
        args.push_back("--erase");
        args.push_back(comma_separated(c.erasures));
    }
    for (const int v : word)
        args.push_back(std::to_string(v));
    return args;
}

class DamagedWord : public testing::TestWithParam<damage_case> {};

TEST_P(DamagedWord, DecodesAndReportsTheDamagedIndices) {
    const damage_case& c = GetParam();
    const reference_message& message = demo_messages[static_cast<std::size_t>(c.message - 1)];
    std::vector<int> word = input_word(message, c.input);
    // Two separate passes are sound only because errors and erased_wrong share no index. An index
    // in both would be shifted twice.
    damage(word, c.errors);
    damage(word, c.erased_wrong);

    // The set merges both lists and sorts them, giving the ascending order in which the positions
    // are expected. Erasures that held the right symbol belong here too: error 20 with right
    // erasure 5 gives 5, 20.
    std::set<int> located(c.errors.begin(), c.errors.end());
    located.insert(c.erasures.begin(), c.erasures.end());
    // With result 0 the word was already a code word, so no position is expected, not even a
    // declared erasure.
    const std::vector<int> corrected =
        c.result > 0 ? std::vector<int>(located.begin(), located.end()) : std::vector<int>{};

    const auto run = run_jt65lab(decode_args(c, word));
    EXPECT_EQ(run.status, 0) << c.name;
    EXPECT_EQ(run.err, "") << c.name;
    EXPECT_EQ(json_line(run.out), decoded_values(c.result, corrected, message)) << c.name;
}

// Indices at both ends and in the middle of a word; the limit 2e + f <= 51 in both forms.
const std::vector<int> spread{0, 1, 8, 9, 30, 31, 32, 53, 54, 61, 62};
// Ten errors and the 31 erasures below use the limit exactly: 2 * 10 + 31 = 51. The three lists
// build on one another and must keep this order.
const std::vector<int> ten_errors{0, 5, 12, 19, 26, 33, 40, 47, 54, 62};
// Collects the lowest 31 indices that are not in ten_errors, which run from 1 to 36, so no erasure
// falls on an error.
const std::vector<int> other_31 = [] {
    std::vector<int> rest;
    for (int i = 0; i < 63 && rest.size() < 31; ++i) {
        if (std::find(ten_errors.begin(), ten_errors.end(), i) == ten_errors.end())
            rest.push_back(i);
    }
    return rest;
}();
// Takes every second entry, 16 of the 31. The other 15 erasures are declared on symbols that are
// right, so the decoder meets both kinds in one word.
const std::vector<int> half_of_31 = [] {
    std::vector<int> half;
    for (std::size_t i = 0; i < other_31.size(); i += 2)
        half.push_back(other_31[i]);
    return half;
}();

std::vector<damage_case> damage_cases() {
    std::vector<damage_case> cases;
    // Every case runs in both forms with the same indices. These always refer to the input's own
    // order, so the same numbers strike different symbols of the code word. The tag keeps the test
    // names unique.
    for (const form input : {form::transmitted, form::codeword}) {
        const std::string tag = input == form::transmitted ? "Transmitted" : "Codeword";
        cases.push_back({tag + "Undamaged", 2, input, {}, {}, {}, 0});
        cases.push_back({tag + "OneError", 4, input, {62}, {}, {}, 1});
        cases.push_back({tag + "SpreadErrors", 2, input, spread, {}, {}, 11});
        cases.push_back({tag + "TwentyFiveErrors", 6, input, range(38, 62), {}, {}, 25});
        cases.push_back({tag + "TwentyFiveErrorsFromZero", 9, input, range(0, 24), {}, {}, 25});
        // Index 17 is declared but its symbol is right, so the word is still a code word and the
        // result is 0.
        cases.push_back({tag + "ErasureOnly", 5, input, {}, {17}, {}, 0});
        cases.push_back({tag + "ErrorAndRightErasure", 3, input, {20}, {5}, {}, 2});
        // Erasures alone can use up the limit: 2 * 0 + 51 = 51. Only the twelve symbols at 0..11
        // remain to decode from.
        cases.push_back({tag + "FiftyOneErasures", 7, input, {}, range(12, 62), range(12, 62), 51});
        cases.push_back(
            {tag + "TenErrorsThirtyOneErasures", 1, input, ten_errors, other_31, half_of_31, 41});
        // One erasure still fits beside 25 errors, as 2 * 25 + 1 = 51.
        cases.push_back(
            {tag + "TwentyFiveErrorsOneErasure", 8, input, range(0, 24), {62}, {62}, 26});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(RoundTrips, DamagedWord, testing::ValuesIn(damage_cases()),
                         [](const testing::TestParamInfo<damage_case>& info) {
                             return info.param.name;
                         });

// The demo's own error injection: the last n transmitted symbols overwritten with 0.
TEST(DecodeZeroedTail, CorrectsUpToTheLimitAndSkipsSymbolsThatWereZero) {
    struct row {
        int message;
        int zeroed;
        int result;
        std::vector<int> corrected;
    };
    // The 26 indices 37..62 less index 56 leave 25 real errors, which is why 26 zeroed symbols can
    // still be decoded here. The row with 7 zeroed gives 6 for the same reason.
    std::vector<int> message3_located = range(37, 62);
    std::erase(message3_located, 56);  // message 3 sends 0 at index 56: no error there
    const std::vector<row> rows{
        {1, 25, 25, range(38, 62)},
        {3, 26, 25, message3_located},
        {3, 7, 6, {57, 58, 59, 60, 61, 62}},
    };
    for (const row& r : rows) {
        const reference_message& message = demo_messages[static_cast<std::size_t>(r.message - 1)];
        std::vector<int> word = input_word(message, form::transmitted);
        // The zeroed symbols are not declared as erasures, so each one that changed counts as an
        // error and costs two of the 51.
        std::fill(word.end() - r.zeroed, word.end(), 0);
        const std::string input = blank_separated(word) + "\n";
        const auto run = run_jt65lab({"decode", "--json"}, input);
        const std::string label =
            "message " + std::to_string(r.message) + ", " + std::to_string(r.zeroed) + " zeroed";
        EXPECT_EQ(run.status, 0) << label;
        EXPECT_EQ(run.err, "") << label;
        EXPECT_EQ(json_line(run.out), decoded_values(r.result, r.corrected, message)) << label;
    }
}

// Beyond the limit the word comes back as received: the decoder hands back the message
// symbols of the damaged code word, and jt65lab exits 1 with its output still printed.
TEST(DecodeFailure, TwentySixZeroedSymbolsOfMessageOneExitOne) {
    // Message one with 25 zeroed symbols is corrected in the test above; one more makes 2 * 26 =
    // 52, over the limit of 51.
    std::vector<int> sent = input_word(demo_messages[0], form::transmitted);
    std::fill(sent.end() - 26, sent.end(), 0);

    // What arrives at the decoder, from the independent model of the receive chain: the
    // symbols the outputs below show.
    std::array<int, 63> sent_word{};
    std::copy(sent.begin(), sent.end(), sent_word.begin());
    const std::array<int, 63> received = reference::deinterleave(reference::ungray(sent_word));
    // The first 51 symbols of a code word are parity, so the message symbols are the 12 from index
    // 51 on.
    const std::vector<int> handed_back(received.begin() + 51, received.end());
    ASSERT_EQ(handed_back, (std::vector<int>{62, 4, 0, 0, 0, 53, 60, 31, 15, 0, 0, 0}));
    const message_fields fields = join_fields(handed_back);
    // The first field is 28 bits: four whole symbols and the upper four bits of the fifth. Here 62
    // * 2^22 + 4 * 2^16 = 260046848 + 262144 = 260308992.
    ASSERT_EQ(fields.nc1, 260308992);
    ASSERT_EQ(fields.nc2, 56565564);
    ASSERT_EQ(fields.ng, 0);

    // The same word is run twice. "--" only ends the options, so the second row gets the default
    // text output and can share the argument list below.
    const struct {
        std::string option;
        std::string out;
    } rows[] = {
        {"--json", R"({"result":-1,"corrected":[],"packed":[62,4,0,0,0,53,60,31,15,0,0,0],)"
                   R"("kind":"structured","unpacked":"Q5BVV  7Z3WJY RA90"})"
                   "\n"},
        {"--",
         "verdict   not decodable\n"
         "corrected none\n"
         "packed    62  4  0  0  0 53 60 31 15  0  0  0\n"
         "kind      structured (nc1 260308992, nc2 56565564, ng 0)\n"
         "received  \"Q5BVV  7Z3WJY RA90\"\n"},
    };
    for (const auto& r : rows) {
        std::vector<std::string> args{"decode", r.option};
        for (const int v : sent)
            args.push_back(std::to_string(v));
        const auto run = run_jt65lab(args);
        // Exit 1 with nothing on standard error sets a word that cannot be decoded apart from a
        // usage error, which exits 2 and prints no result.
        EXPECT_EQ(run.status, 1) << r.option;
        EXPECT_EQ(run.err, "") << r.option;
        EXPECT_EQ(run.out, r.out) << r.option;
    }
}

TEST(DecodeText, ShowsVerdictPositionsSymbolsAndMessage) {
    const reference_message& message = demo_messages[0];
    struct row {
        std::vector<int> errors;
        std::string verdict;
        std::string corrected;
    };
    // The rows pin the layout as well: "symbol" in the singular for one, positions padded to two
    // columns, 21 to a line, and further lines indented by ten blanks to stand under the first
    // position.
    const std::vector<row> rows{
        {{}, "decoded, a code word as received", "none"},
        {{40}, "decoded, 1 symbol located and corrected", "40"},
        {{3, 17, 40}, "decoded, 3 symbols located and corrected", " 3 17 40"},
        {range(0, 24), "decoded, 25 symbols located and corrected",
         " 0  1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 16 17 18 19 20\n"
         "          21 22 23 24"},
    };
    for (const row& r : rows) {
        std::vector<int> word = input_word(message, form::transmitted);
        damage(word, r.errors);
        const auto run = run_jt65lab({"decode"}, blank_separated(word));
        EXPECT_EQ(run.status, 0) << r.verdict;
        EXPECT_EQ(run.err, "") << r.verdict;
        // Only the verdict and the positions vary. The symbols and the message must be the same in
        // every row, whatever was damaged.
        EXPECT_EQ(run.out, "verdict   " + r.verdict + "\ncorrected " + r.corrected +
                               "\npacked    62  4 16 50 62 53 60 31 15 51 49 16\n"
                               "kind      structured (nc1 260326191, nc2 190783295, ng 15440)\n"
                               "received  \"Q5ZKV  QX2VM  JO40\"\n")
            << r.verdict;
    }
}

// Symbols on standard input: any mix of white space and commas, leading zeros, no final newline.
TEST(DecodeInput, StandardInputSpellings) {
    const reference_message& message = demo_messages[1];
    const std::vector<int> word = input_word(message, form::transmitted);
    auto joined = [&word](const std::string& separator, bool zero_padded) {
        std::string text;
        for (std::size_t i = 0; i < word.size(); ++i) {
            if (i > 0) text += separator;
            // Padding puts "00" before single digits only, so 5 becomes "005" and must still be
            // read as 5.
            text += (zero_padded && word[i] < 10 ? "00" : "") + std::to_string(word[i]);
        }
        return text;
    };
    // Repeated commas, a comma at the end and newlines at the start must not count as empty
    // symbols, or the total would no longer be 63.
    const std::vector<std::string> inputs{
        joined(" ", false) + "\n", joined(" ", false),        joined(",", false),
        joined(",,", true) + ",",  joined(" ,\t\r\n", false), "\n\n" + joined("\n", true),
    };
    const std::string expected =
        R"({"result":0,"corrected":[],"packed":[62,32,32,49,36,5,3,7,22,0,58,13],)"
        R"("kind":"structured","unpacked":"CQ  0Q8ZXW PM95"})"
        "\n";
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        const auto run = run_jt65lab({"decode", "--json"}, inputs[i]);
        EXPECT_EQ(run.status, 0) << "spelling " << i;
        EXPECT_EQ(run.err, "") << "spelling " << i;
        EXPECT_EQ(run.out, expected) << "spelling " << i;
    }
}

// The same tokens split inside arguments as on standard input.
TEST(DecodeInput, ArgumentsMaySplitAndJoinSymbols) {
    const reference_message& message = demo_messages[7];
    const std::vector<int> word = input_word(message, form::transmitted);
    // Two arguments carry the whole word: 30 symbols joined by commas in the first and 33
    // separated by blanks in the second.
    const std::vector<int> head(word.begin(), word.begin() + 30);
    const std::vector<int> tail(word.begin() + 30, word.end());
    const std::vector<std::string> args{"decode", "--json", comma_separated(head),
                                        blank_separated(tail)};
    const auto run = run_jt65lab(args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, R"({"result":0,"corrected":[],"packed":[62,32,32,49,40,5,3,7,22,0,58,13],)"
                       R"("kind":"structured","unpacked":"QRZ  0Q8ZXW PM95"})"
                       "\n");
}

// encode --symbols piped into decode, as the README shows it.
TEST(DecodeInput, EncodeSymbolsPipeIntoDecode) {
    for (const reference_message& message : demo_messages) {
        const auto sent = run_jt65lab({"encode", "--symbols", message.text});
        ASSERT_EQ(sent.status, 0) << "message " << message.number;
        // The output of encode is passed on untouched, with whatever line ending it has, just as a
        // shell pipe would do.
        const auto run = run_jt65lab({"decode", "--json"}, sent.out);
        EXPECT_EQ(run.status, 0) << "message " << message.number;
        EXPECT_EQ(run.err, "") << "message " << message.number;
        EXPECT_EQ(json_line(run.out), decoded_values(0, {}, message))
            << "message " << message.number;
    }
}

// The unpacker's console line for "CQ nnn" shows neither in the JSON nor on standard error.
TEST(DecodeDiagnostics, LibraryLinesNeverShow) {
    const std::array<int, 12> cq_123 = cut_fields(262177560 + 3 + 123, 5293912, 15440);
    // In code-word order the parity comes first, at 0..50. All 51 erasures fit the limit, so the
    // twelve message symbols alone determine the word, and the test needs no encoder for a message
    // outside the demo set.
    std::vector<int> codeword(51, 0);  // parity lost; all of it declared erased
    codeword.insert(codeword.end(), cq_123.begin(), cq_123.end());
    std::vector<std::string> args{"decode", "--json", "--codeword", "--erase",
                                  comma_separated(range(0, 50))};
    for (const int v : codeword)
        args.push_back(std::to_string(v));

    const auto run = run_jt65lab(args);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // All 51 declared positions are expected in the list, since the zeros standing in for the
    // parity make the received word wrong.
    const std::string before = "{\"result\":51,\"corrected\":" + json_array(range(0, 50)) +
                               ",\"packed\":" + json_array(as_vector(cq_123)) +
                               ",\"kind\":\"structured\",\"unpacked\":\"";
    // The output is pinned on both sides of the message text, which itself is left open. A console
    // line printed ahead of the JSON would break the match.
    EXPECT_TRUE(matches_around(run.out, before, "\"}\n")) << run.out;
}

}  // namespace
