// SPDX-License-Identifier: MIT
// jt65lab decode --trace, run as a program: the sections of the text, the values they show
// (from the test's own field arithmetic), and the JSON trace against the text.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

#include "expected_output.h"
#include "figures.h"
#include "run_lab.h"
#include "support/gf64.h"
#include "support/reference_chain.h"

namespace {

using nlohmann::ordered_json;

int log_alpha(int v) {
    for (int e = 0; e < 63; ++e) {
        if (gf64::pow_alpha(e) == v) return e;
    }
    return -1;
}

// As the text writes a field element.
std::string power(int v) {
    return v == 0 ? "0" : "α^" + std::to_string(log_alpha(v));
}

// The labels in the order they appear (a continuation line starts with a blank).
std::vector<std::string> labels_of(const std::string& text) {
    std::vector<std::string> labels;
    for (const std::string& line : lines_of(text)) {
        if (!line.empty() && line[0] != ' ') labels.push_back(line.substr(0, line.find(' ')));
    }
    return labels;
}

// The lines of one section, label column cut off.
std::vector<std::string> section(const std::string& text, const std::string& label) {
    std::vector<std::string> out;
    bool inside = false;
    for (const std::string& line : lines_of(text)) {
        if (!line.empty() && line[0] != ' ') inside = line.substr(0, line.find(' ')) == label;
        if (inside) out.push_back(line.substr(10));
    }
    return out;
}

std::vector<std::string> decode_args(const std::vector<std::string>& options,
                                     const std::array<int, 63>& word) {
    std::vector<std::string> args{"decode", "--trace"};
    args.insert(args.end(), options.begin(), options.end());
    for (const int v : word)
        args.push_back(std::to_string(v));
    return args;
}

const std::array<int, 63> codeword = codeword_of(demo_messages[0].packed);

const std::vector<std::string> all_sections{
    "trace",     "word",   "erasures", "syndromes", "steps",  "locator", "roots",
    "evaluator", "forney", "verdict",  "corrected", "packed", "kind",    "received"};

TEST(DecodeTrace, CodeWordStopsAtTheSyndromes) {
    const auto run = run_jt65lab(decode_args({"--codeword"}, codeword));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(labels_of(run.out),
              (std::vector<std::string>{"trace", "word", "erasures", "syndromes", "verdict",
                                        "corrected", "packed", "kind", "received"}));
    const std::vector<std::string> syndromes = section(run.out, "syndromes");
    ASSERT_EQ(syndromes.size(), 10u);
    EXPECT_EQ(syndromes[0], "S_3=0     S_4=0     S_5=0     S_6=0     S_7=0     S_8=0");
    EXPECT_EQ(syndromes[8], "S_51=0    S_52=0    S_53=0");
    EXPECT_EQ(syndromes[9], "all zero: the word is a code word");
    EXPECT_EQ(section(run.out, "erasures"), std::vector<std::string>{"none"});
}

// One error e at channel index c (decoder position p = 62 - c): S_j = e alpha^(j c),
// Λ(x) = 1 + alpha^c x with root alpha^(p + 1), Ω = S_3, and the error value e.
TEST(DecodeTrace, OneErrorShowsEveryStage) {
    const int c = 40, p = 62 - c, e = 0x2d;
    std::array<int, 63> word = codeword;
    word[c] ^= e;
    const auto run = run_jt65lab(decode_args({"--codeword"}, word));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(labels_of(run.out), all_sections);

    std::vector<int> s;
    for (int j = 3; j <= 53; ++j)
        s.push_back(gf64::mul(e, gf64::pow_alpha(j * c)));
    const std::vector<std::string> syndromes = section(run.out, "syndromes");
    ASSERT_EQ(syndromes.size(), 9u);
    EXPECT_EQ(syndromes[0].substr(0, syndromes[0].find(' ')), "S_3=" + power(s[0]));
    EXPECT_EQ(syndromes[8].substr(syndromes[8].rfind(' ') + 1), "S_53=" + power(s[50]));

    const std::vector<std::string> steps = section(run.out, "steps");
    ASSERT_EQ(steps.size(), 51u);
    EXPECT_EQ(steps[0], "r=1: discrepancy " + power(s[0]) + ", L=1, Λ changed");
    EXPECT_EQ(steps[2], "r=3: discrepancy 0, L=1, Λ kept");
    const std::string x = "α^" + std::to_string(c);
    EXPECT_EQ(section(run.out, "locator"),
              (std::vector<std::string>{"Λ(x) = 1 + " + x + " x, degree 1",
                                        "[α^0 " + x + "] (x^0 first)"}));
    const std::string at = "position " + std::to_string(p) + " (input " + std::to_string(c) + ")";
    EXPECT_EQ(section(run.out, "roots"),
              (std::vector<std::string>{"α^" + std::to_string(p + 1) + " -> " + at,
                                        "1 found for degree 1"}));
    EXPECT_EQ(
        section(run.out, "evaluator"),
        (std::vector<std::string>{"Ω(x) = " + power(s[0]), "[" + power(s[0]) + "] (x^0 first)"}));
    EXPECT_EQ(section(run.out, "forney"),
              std::vector<std::string>{at + ": error " + power(e) + " = " + std::to_string(e) +
                                       ", symbol " + std::to_string(word[c]) + " -> " +
                                       std::to_string(codeword[c])});
    EXPECT_EQ(section(run.out, "verdict"),
              std::vector<std::string>{"decoded, 1 symbol located and corrected"});
}

// 26 zeroed transmitted symbols of message 1 fail; the reason names both counts, which the
// locator and roots sections show too.
TEST(DecodeTrace, TwentySixErrorsFailWithTheirReason) {
    std::array<int, 63> sent = transmitted_word(codeword);
    std::fill(sent.end() - 26, sent.end(), 0);
    const auto run = run_jt65lab(decode_args({}, sent));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> labels = labels_of(run.out);
    EXPECT_EQ(labels, (std::vector<std::string>{"trace", "word", "erasures", "syndromes", "steps",
                                                "locator", "roots", "failure", "verdict",
                                                "corrected", "packed", "kind", "received"}));
    const std::vector<std::string> locator_lines = section(run.out, "locator");
    const std::string locator = *std::ranges::find_if(locator_lines, [](const std::string& l) {
        return l.find(", degree ") != std::string::npos;
    });
    const std::string degree = locator.substr(locator.rfind(' ') + 1);
    const std::string roots = section(run.out, "roots").back();
    const std::string found = roots.substr(0, roots.find(' '));
    EXPECT_NE(found, degree);
    EXPECT_EQ(roots, found + " found for degree " + degree);
    EXPECT_EQ(section(run.out, "failure"),
              (std::vector<std::string>{"the number of roots (" + found +
                                            ") differs from the degree of Λ (" + degree + "):",
                                        "more errors than the code can locate"}));

    const auto as_json = run_jt65lab(decode_args({"--json"}, sent));
    EXPECT_EQ(as_json.status, 1);
    const ordered_json trace = ordered_json::parse(as_json.out).at("trace");
    EXPECT_EQ(trace.at("failure"), "root_count");
    EXPECT_EQ(std::to_string(trace.at("locator").size() - 1), degree);
    EXPECT_EQ(std::to_string(trace.at("roots").size()), found);
    EXPECT_TRUE(trace.at("evaluator").is_null());
    EXPECT_TRUE(trace.at("corrections").is_null());
}

// Two erasures in the transmitted word, one of them on a wrong symbol, and one error: every
// value of the JSON trace appears in the text as the same element, and the positions map to
// the input indices given.
TEST(DecodeTrace, JsonAgreesWithTheText) {
    std::array<int, 63> sent = transmitted_word(codeword);
    sent[10] ^= 7;
    sent[33] ^= 1;
    const std::vector<std::string> options{"--erase", "33,50"};
    const auto text = run_jt65lab(decode_args(options, sent));
    std::vector<std::string> json_options = options;
    json_options.push_back("--json");
    const auto line = run_jt65lab(decode_args(json_options, sent));
    ASSERT_EQ(text.status, 0);
    ASSERT_EQ(line.status, 0);

    const ordered_json all = ordered_json::parse(line.out);
    std::vector<std::string> keys;
    for (const auto& [key, value] : all.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"result", "corrected", "packed", "kind", "unpacked",
                                              "trace"}));
    const ordered_json& trace = all.at("trace");
    keys.clear();
    for (const auto& [key, value] : trace.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "received", "erasures", "syndromes", "erasure_locator", "erasure_roots",
                        "steps", "locator", "roots", "evaluator", "corrections", "failure"}));

    // What reaches the decoder, by the independent receive chain, reversed into decoder order.
    const std::array<int, 63> arrived = reference::deinterleave(reference::ungray(sent));
    std::vector<int> decoder_order(arrived.rbegin(), arrived.rend());
    EXPECT_EQ(trace.at("received").get<std::vector<int>>(), decoder_order);
    EXPECT_EQ(trace.at("erasure_roots"), 2);
    EXPECT_TRUE(trace.at("failure").is_null());

    std::vector<std::string> erasures;
    for (const ordered_json& e : trace.at("erasures")) {
        erasures.push_back("position " + std::to_string(e.at("position").get<int>()) + " (input " +
                           std::to_string(e.at("index").get<int>()) + ")");
    }
    std::vector<std::string> shown = section(text.out, "erasures");
    shown.resize(2);
    EXPECT_EQ(shown, erasures);
    EXPECT_EQ(trace.at("erasures")[0].at("index"), 33);
    EXPECT_EQ(trace.at("erasures")[1].at("index"), 50);

    std::string syndromes;
    for (const std::string& row : section(text.out, "syndromes"))
        syndromes += row + " ";
    for (std::size_t i = 0; i < trace.at("syndromes").size(); ++i) {
        const std::string cell =
            "S_" + std::to_string(i + 3) + "=" + power(trace.at("syndromes")[i].get<int>()) + " ";
        EXPECT_NE(syndromes.find(cell), std::string::npos) << cell;
    }

    std::vector<std::string> steps;
    for (const ordered_json& s : trace.at("steps")) {
        steps.push_back("r=" + std::to_string(s.at("r").get<int>()) + ": discrepancy " +
                        power(s.at("discrepancy").get<int>()) +
                        ", L=" + std::to_string(s.at("degree").get<int>()) +
                        (s.at("changed").get<bool>() ? ", Λ changed" : ", Λ kept"));
    }
    EXPECT_EQ(section(text.out, "steps"), steps);

    std::string coefficients = "[";
    for (const ordered_json& v : trace.at("locator"))
        coefficients += (coefficients.size() > 1 ? " " : "") + power(v.get<int>());
    EXPECT_EQ(section(text.out, "locator").at(1), coefficients + "] (x^0 first)");

    std::set<int> root_indices;
    std::vector<std::string> roots;
    for (const ordered_json& r : trace.at("roots")) {
        root_indices.insert(r.at("index").get<int>());
        roots.push_back("α^" + std::to_string(r.at("exponent").get<int>()) + " -> position " +
                        std::to_string(r.at("position").get<int>()) + " (input " +
                        std::to_string(r.at("index").get<int>()) + ")");
    }
    roots.push_back("3 found for degree 3");
    EXPECT_EQ(section(text.out, "roots"), roots);
    EXPECT_EQ(root_indices, (std::set<int>{10, 33, 50}));

    std::vector<std::string> fixes;
    for (const ordered_json& f : trace.at("corrections")) {
        const int error = f.at("error").get<int>();
        fixes.push_back("position " + std::to_string(f.at("position").get<int>()) + " (input " +
                        std::to_string(f.at("index").get<int>()) + "): error " + power(error) +
                        (error != 0 ? " = " + std::to_string(error) : "") + ", symbol " +
                        std::to_string(f.at("before").get<int>()) + " -> " +
                        std::to_string(f.at("after").get<int>()));
        // The erased symbol at input 50 was right.
        EXPECT_EQ(error == 0, f.at("index") == 50) << fixes.back();
    }
    EXPECT_EQ(section(text.out, "forney"), fixes);
}

// In a batch every line carries the trace of its own word.
TEST(DecodeTrace, BatchLinesCarryTheirTraces) {
    std::array<int, 63> damaged = codeword;
    std::fill(damaged.begin(), damaged.begin() + 26, 0);
    const std::string input =
        blank_separated(as_vector(codeword)) + "\n" + blank_separated(as_vector(damaged)) + "\n";
    const auto run = run_jt65lab({"decode", "--batch", "--trace", "--codeword"}, input);
    EXPECT_EQ(run.status, 1);
    const std::vector<std::string> lines = lines_of(run.out);
    ASSERT_EQ(lines.size(), 2u);
    const ordered_json clean = ordered_json::parse(lines[0]),
                       failed = ordered_json::parse(lines[1]);
    EXPECT_EQ(clean.at("result"), 0);
    EXPECT_EQ(clean.at("trace").at("syndromes"), ordered_json(std::vector<int>(51, 0)));
    EXPECT_TRUE(clean.at("trace").at("steps").is_null());
    EXPECT_EQ(failed.at("result"), -1);
    EXPECT_FALSE(failed.at("trace").at("failure").is_null());
    const std::vector<int> received = failed.at("trace").at("received");
    EXPECT_EQ(received, std::vector<int>(damaged.rbegin(), damaged.rend()));
}

TEST(DecodeTrace, HelpDescribesTheOption) {
    const auto run = run_jt65lab({"decode", "--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("--trace"), std::string::npos);
    EXPECT_NE(run.out.find("1 + α^12 x + α^40 x^2"), std::string::npos);
}

}  // namespace
