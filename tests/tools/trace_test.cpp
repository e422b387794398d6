// SPDX-License-Identifier: MIT
// jt65lab decode --trace, run as a program: the sections of the text, the values they show
// (from the test's own field arithmetic), and the JSON trace against the text.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

#include "figures.h"
#include "lab_output.h"
#include "run_lab.h"
#include "support/gf64.h"
#include "support/reference_chain.h"

namespace {

using nlohmann::ordered_json;

// Inverts gf64::pow_alpha by trying the exponents 0..62, which reach each of the 63 nonzero
// elements once; 51 gives 30. Starting at 0 makes the logarithm of 1 come out as 0 and not as 63.
int log_alpha(int v) {
    for (int e = 0; e < 63; ++e) {
        if (gf64::pow_alpha(e) == v) return e;
    }
    // Reached for 0, which is no power of alpha, and for values outside the field.
    return -1;
}

// As the text writes a field element.
std::string power(int v) {
    // 0 has to be caught first, or it would be written as α^-1. The element 51 becomes "α^30".
    return v == 0 ? "0" : "α^" + std::to_string(log_alpha(v));
}

// The labels in the order they appear (a continuation line starts with a blank).
std::vector<std::string> labels_of(const std::string& text) {
    std::vector<std::string> labels;
    for (const std::string& line : lines_of(text)) {
        // A label ends at its first blank: "erasures  none" gives "erasures". A line without a
        // blank counts as a label in full.
        if (!line.empty() && line[0] != ' ') labels.push_back(line.substr(0, line.find(' ')));
    }
    return labels;
}

// The lines of one section, label column cut off.
std::vector<std::string> section(const std::string& text, const std::string& label) {
    // Stays empty if the label does not occur, so comparing the result with expected lines also
    // checks that the section is there.
    std::vector<std::string> out;
    bool inside = false;
    for (const std::string& line : lines_of(text)) {
        // A labelled line switches the copying on or off; a continuation line leaves it as it is
        // and so belongs to the label above it.
        if (!line.empty() && line[0] != ' ') inside = line.substr(0, line.find(' ')) == label;
        // The label column is ten characters wide: nine for the longest labels, such as
        // "syndromes", and a blank. Labels and padding are ASCII, so cutting by bytes is right
        // even though α and Λ take two bytes each in the text behind. A line shorter than ten
        // characters would make substr throw.
        if (inside) out.push_back(line.substr(10));
    }
    return out;
}

// Builds a command line with the options first and then the 63 symbols as separate arguments. The
// word is given in input order; which form it has, code word or transmitted, depends on whether
// the options contain --codeword.
std::vector<std::string> decode_args(const std::vector<std::string>& options,
                                     const std::array<int, 63>& word) {
    std::vector<std::string> args{"decode", "--trace"};
    args.insert(args.end(), options.begin(), options.end());
    for (const int v : word)
        args.push_back(std::to_string(v));
    return args;
}

// Message 1 in channel order, the reverse of what the trace prints: index c appears at position 62
// - c. The twelve packed symbols stand in indices 51..62, so they open the printed word in
// reverse, 16 49 51 and so on, while "packed" ends in 51 49 16. Tests damage copies of it.
const std::array<int, 63> codeword = codeword_of(demo_messages[0].packed);

// The labels of a decode that passes through every stage. A word with zero syndromes skips the
// stages from steps to forney, and a failed one has "failure" in place of evaluator and forney.
const std::vector<std::string> all_sections{
    "trace",     "word",   "erasures", "syndromes", "steps",  "locator", "roots",
    "evaluator", "forney", "verdict",  "corrected", "packed", "kind",    "received"};

// The README's example in full, the rows it leaves out included: the code word of message 1 with
// a 0 at channel index 60 (an error of alpha^30 = 51), and index 3 declared erased though right.
// The error alone makes the syndromes, S_j = alpha^30 (alpha^60)^j, and
// Λ(x) = (1 + alpha^3 x)(1 + alpha^60 x). Undamaged, the word stops at its zero syndromes.
std::array<int, 63> readme_word() {
    std::array<int, 63> word = codeword;
    word[60] = 0;
    return word;
}

// In the second row S_3 is α^(30 + 180) = α^210 = α^21, as exponents count modulo 63. The steps
// start at r=2 because the one erasure already gives Λ degree 1; there the discrepancy is S_4 +
// α^3 S_3 = α^18 + α^24 = α^19. Multiplied out, the x term of Λ is α^3 + α^60 = α^61 and the x^2
// term α^63 = 1. Its root α^3 lies at position 2, one less than the exponent.
TEST(DecodeTrace, WholeOutputs) {
    // The name only labels a failure; args is the complete command line and out the complete
    // standard output.
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string out;
    } rows[] = {
        {"code word as received", decode_args({"--codeword"}, codeword),
         "trace     decoder order: position p holds the coefficient of x^(62-p)\n"
         "word      16 49 51 15 31 60 53 62 50 16  4 62 51 45 35 26 24 61  1 41 14\n"
         "          13 28 27 16 23 44 61 20 11  7 45  3 30 37 36 55  5 45 39 22 60\n"
         "          30 44 37 54 11 14 55 32 36 36 34 24 23  2 34 50  5 33 25 18 49\n"
         "erasures  none\n"
         "syndromes S_3=0     S_4=0     S_5=0     S_6=0     S_7=0     S_8=0\n"
         "          S_9=0     S_10=0    S_11=0    S_12=0    S_13=0    S_14=0\n"
         "          S_15=0    S_16=0    S_17=0    S_18=0    S_19=0    S_20=0\n"
         "          S_21=0    S_22=0    S_23=0    S_24=0    S_25=0    S_26=0\n"
         "          S_27=0    S_28=0    S_29=0    S_30=0    S_31=0    S_32=0\n"
         "          S_33=0    S_34=0    S_35=0    S_36=0    S_37=0    S_38=0\n"
         "          S_39=0    S_40=0    S_41=0    S_42=0    S_43=0    S_44=0\n"
         "          S_45=0    S_46=0    S_47=0    S_48=0    S_49=0    S_50=0\n"
         "          S_51=0    S_52=0    S_53=0\n"
         "          all zero: the word is a code word\n"
         "verdict   decoded, a code word as received\n"
         "corrected none\n"
         "packed    62  4 16 50 62 53 60 31 15 51 49 16\n"
         "kind      structured (nc1 260326191, nc2 190783295, ng 15440)\n"
         "received  \"Q5ZKV  QX2VM  JO40\"\n"},
        {"README example", decode_args({"--codeword", "--erase", "3"}, readme_word()),
         "trace     decoder order: position p holds the coefficient of x^(62-p)\n"
         "word      16 49  0 15 31 60 53 62 50 16  4 62 51 45 35 26 24 61  1 41 14\n"
         "          13 28 27 16 23 44 61 20 11  7 45  3 30 37 36 55  5 45 39 22 60\n"
         "          30 44 37 54 11 14 55 32 36 36 34 24 23  2 34 50  5 33 25 18 49\n"
         "erasures  position 59 (input 3)\n"
         "          erasure locator Γ(x) = 1 + α^3 x\n"
         "          [α^0 α^3] (x^0 first)\n"
         "          1 root for degree 1\n"
         "syndromes S_3=α^21  S_4=α^18  S_5=α^15  S_6=α^12  S_7=α^9   S_8=α^6\n"
         "          S_9=α^3   S_10=α^0  S_11=α^60 S_12=α^57 S_13=α^54 S_14=α^51\n"
         "          S_15=α^48 S_16=α^45 S_17=α^42 S_18=α^39 S_19=α^36 S_20=α^33\n"
         "          S_21=α^30 S_22=α^27 S_23=α^24 S_24=α^21 S_25=α^18 S_26=α^15\n"
         "          S_27=α^12 S_28=α^9  S_29=α^6  S_30=α^3  S_31=α^0  S_32=α^60\n"
         "          S_33=α^57 S_34=α^54 S_35=α^51 S_36=α^48 S_37=α^45 S_38=α^42\n"
         "          S_39=α^39 S_40=α^36 S_41=α^33 S_42=α^30 S_43=α^27 S_44=α^24\n"
         "          S_45=α^21 S_46=α^18 S_47=α^15 S_48=α^12 S_49=α^9  S_50=α^6\n"
         "          S_51=α^3  S_52=α^0  S_53=α^60\n"
         "steps     r=2: discrepancy α^19, L=2, Λ changed\n"
         "          r=3: discrepancy α^3, L=2, Λ changed\n"
         "          r=4: discrepancy 0, L=2, Λ kept\n"
         "          r=5: discrepancy 0, L=2, Λ kept\n"
         "          r=6: discrepancy 0, L=2, Λ kept\n"
         "          r=7: discrepancy 0, L=2, Λ kept\n"
         "          r=8: discrepancy 0, L=2, Λ kept\n"
         "          r=9: discrepancy 0, L=2, Λ kept\n"
         "          r=10: discrepancy 0, L=2, Λ kept\n"
         "          r=11: discrepancy 0, L=2, Λ kept\n"
         "          r=12: discrepancy 0, L=2, Λ kept\n"
         "          r=13: discrepancy 0, L=2, Λ kept\n"
         "          r=14: discrepancy 0, L=2, Λ kept\n"
         "          r=15: discrepancy 0, L=2, Λ kept\n"
         "          r=16: discrepancy 0, L=2, Λ kept\n"
         "          r=17: discrepancy 0, L=2, Λ kept\n"
         "          r=18: discrepancy 0, L=2, Λ kept\n"
         "          r=19: discrepancy 0, L=2, Λ kept\n"
         "          r=20: discrepancy 0, L=2, Λ kept\n"
         "          r=21: discrepancy 0, L=2, Λ kept\n"
         "          r=22: discrepancy 0, L=2, Λ kept\n"
         "          r=23: discrepancy 0, L=2, Λ kept\n"
         "          r=24: discrepancy 0, L=2, Λ kept\n"
         "          r=25: discrepancy 0, L=2, Λ kept\n"
         "          r=26: discrepancy 0, L=2, Λ kept\n"
         "          r=27: discrepancy 0, L=2, Λ kept\n"
         "          r=28: discrepancy 0, L=2, Λ kept\n"
         "          r=29: discrepancy 0, L=2, Λ kept\n"
         "          r=30: discrepancy 0, L=2, Λ kept\n"
         "          r=31: discrepancy 0, L=2, Λ kept\n"
         "          r=32: discrepancy 0, L=2, Λ kept\n"
         "          r=33: discrepancy 0, L=2, Λ kept\n"
         "          r=34: discrepancy 0, L=2, Λ kept\n"
         "          r=35: discrepancy 0, L=2, Λ kept\n"
         "          r=36: discrepancy 0, L=2, Λ kept\n"
         "          r=37: discrepancy 0, L=2, Λ kept\n"
         "          r=38: discrepancy 0, L=2, Λ kept\n"
         "          r=39: discrepancy 0, L=2, Λ kept\n"
         "          r=40: discrepancy 0, L=2, Λ kept\n"
         "          r=41: discrepancy 0, L=2, Λ kept\n"
         "          r=42: discrepancy 0, L=2, Λ kept\n"
         "          r=43: discrepancy 0, L=2, Λ kept\n"
         "          r=44: discrepancy 0, L=2, Λ kept\n"
         "          r=45: discrepancy 0, L=2, Λ kept\n"
         "          r=46: discrepancy 0, L=2, Λ kept\n"
         "          r=47: discrepancy 0, L=2, Λ kept\n"
         "          r=48: discrepancy 0, L=2, Λ kept\n"
         "          r=49: discrepancy 0, L=2, Λ kept\n"
         "          r=50: discrepancy 0, L=2, Λ kept\n"
         "          r=51: discrepancy 0, L=2, Λ kept\n"
         "locator   Λ(x) = 1 + α^61 x + x^2, degree 2\n"
         "          [α^0 α^61 α^0] (x^0 first)\n"
         "roots     α^3 -> position 2 (input 60)\n"
         "          α^60 -> position 59 (input 3)\n"
         "          2 found for degree 2\n"
         "evaluator Ω(x) = α^21 + α^24 x\n"
         "          [α^21 α^24] (x^0 first)\n"
         "forney    position 59 (input 3): error 0, symbol 33 -> 33\n"
         "          position 2 (input 60): error α^30 = 51, symbol 0 -> 51\n"
         "verdict   decoded, 2 symbols located and corrected\n"
         "corrected  3 60\n"
         "packed    62  4 16 50 62 53 60 31 15 51 49 16\n"
         "kind      structured (nc1 260326191, nc2 190783295, ng 15440)\n"
         "received  \"Q5ZKV  QX2VM  JO40\"\n"},
    };
    for (const auto& row : rows) {
        const auto run = run_jt65lab(row.args);
        EXPECT_EQ(run.status, 0) << row.name;
        EXPECT_EQ(run.err, "") << row.name;
        // Compared byte by byte, so padding, line breaks and the blank before a one-digit symbol
        // are part of what is fixed here.
        EXPECT_EQ(run.out, row.out) << row.name;
    }
}

// The same example as JSON: the values the README derives, as integers.
TEST(DecodeTrace, JsonOfTheReadmeExample) {
    // Same arguments as the second text example plus --json, so the two outputs describe one and
    // the same decode.
    const auto run =
        run_jt65lab(decode_args({"--codeword", "--erase", "3", "--json"}, readme_word()));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const std::array<int, 63> word = readme_word();
    nlohmann::json syndromes = nlohmann::json::array();
    // Exponents run up to 30 + 60 * 53 = 3210 and rely on pow_alpha reducing them modulo 63. The
    // first is 210, which is 21, the S_3=α^21 of the text.
    for (int j = 3; j <= 53; ++j)
        syndromes.push_back(gf64::pow_alpha(30 + 60 * j));
    nlohmann::json steps = nlohmann::json::array();
    // 50 steps and not 51, since the erasure takes the place of r=1. Only r=2 and r=3 have a
    // discrepancy and change Λ; the degree stays 2 throughout, one for the erasure and one for the
    // error.
    for (int r = 2; r <= 51; ++r) {
        const int discrepancy = r == 2 ? gf64::pow_alpha(19) : r == 3 ? gf64::pow_alpha(3) : 0;
        steps.push_back(
            {{"r", r}, {"discrepancy", discrepancy}, {"degree", 2}, {"changed", r < 4}});
    }
    // Plain nlohmann::json sorts its keys, so this comparison ignores their order;
    // JsonOfErasuresInTheTransmittedWord checks that. A list of pairs that begin with a string
    // becomes an object, and the extra braces around it make an array of objects, also where there
    // is only one, as in "erasures".
    const nlohmann::json expected = {
        {"received", std::vector<int>(word.rbegin(), word.rend())},
        {"erasures", {{{"position", 59}, {"index", 3}}}},
        {"syndromes", syndromes},
        {"erasure_locator", {1, gf64::pow_alpha(3)}},
        {"erasure_roots", 1},
        {"steps", steps},
        {"locator", {1, gf64::pow_alpha(61), 1}},
        {"roots",
         {{{"exponent", 3}, {"position", 2}, {"index", 60}},
          {{"exponent", 60}, {"position", 59}, {"index", 3}}}},
        {"evaluator", {gf64::pow_alpha(21), gf64::pow_alpha(24)}},
        {"corrections",
         {{{"position", 59}, {"index", 3}, {"error", 0}, {"before", 33}, {"after", 33}},
          {{"position", 2}, {"index", 60}, {"error", 51}, {"before", 0}, {"after", 51}}}},
        {"failure", nullptr},
    };
    // Ties the literal 51 in the corrections above to the α^30 from which the syndromes are
    // computed; if the two disagreed, the expected trace would contradict itself.
    ASSERT_EQ(gf64::pow_alpha(30), 51);
    const nlohmann::json all = nlohmann::json::parse(run.out);
    EXPECT_EQ(all.at("trace"), expected);
    // Index 3 is listed although its symbol stays 33: an erased symbol counts as corrected even
    // when its error value is 0. The order is by input index, unlike that of the roots.
    EXPECT_EQ(all.at("corrected"), (std::vector<int>{3, 60}));
}

// One error e at channel index c (decoder position p = 62 - c): S_j = e alpha^(j c),
// Λ(x) = 1 + alpha^c x with root alpha^(p + 1), Ω = S_3, and the error value e.
TEST(DecodeTrace, OneErrorShowsEveryStage) {
    // Here p is 22 and e is 45. Any e in 1..63 makes a real error, while 0 would leave the code
    // word intact and end the trace at its zero syndromes.
    const int c = 40, p = 62 - c, e = 0x2d;
    std::array<int, 63> word = codeword;
    // Addition in GF(64) is exclusive or, so the decoder has to find e itself as the error value.
    word[c] ^= e;
    const auto run = run_jt65lab(decode_args({"--codeword"}, word));
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(labels_of(run.out), all_sections);

    std::vector<int> s;
    // s[0] is S_3 and s[50] is S_53: the index in the vector is always j - 3.
    for (int j = 3; j <= 53; ++j)
        s.push_back(gf64::mul(e, gf64::pow_alpha(j * c)));
    const std::vector<std::string> syndromes = section(run.out, "syndromes");
    // 51 syndromes at six to a line fill eight lines and leave three for a ninth.
    ASSERT_EQ(syndromes.size(), 9u);
    // Only the two ends are compared. The first entry runs up to the first blank of the first
    // line, and the last one starts behind the final blank of the ninth, which therefore may have
    // no padding after it.
    EXPECT_EQ(syndromes[0].substr(0, syndromes[0].find(' ')), "S_3=" + power(s[0]));
    EXPECT_EQ(syndromes[8].substr(syndromes[8].rfind(' ') + 1), "S_53=" + power(s[50]));

    const std::vector<std::string> steps = section(run.out, "steps");
    // Nothing is erased, so the steps run from r=1 to r=51, one for each syndrome.
    ASSERT_EQ(steps.size(), 51u);
    // At r=1 the discrepancy is S_3 itself, since Λ is still 1. One error is settled by two
    // syndromes: after r=2 the coefficient of x is S_4 / S_3 = α^40, and from r=3 on every
    // discrepancy is 0.
    EXPECT_EQ(steps[0], "r=1: discrepancy " + power(s[0]) + ", L=1, Λ changed");
    EXPECT_EQ(steps[2], "r=3: discrepancy 0, L=1, Λ kept");
    const std::string x = "α^" + std::to_string(c);
    EXPECT_EQ(section(run.out, "locator"),
              (std::vector<std::string>{"Λ(x) = 1 + " + x + " x, degree 1",
                                        "[α^0 " + x + "] (x^0 first)"}));
    const std::string at = "position " + std::to_string(p) + " (input " + std::to_string(c) + ")";
    // The root is α^23, because α^40 α^23 = α^63 = 1 cancels the constant term, and its position
    // is one less than the exponent, 22.
    EXPECT_EQ(section(run.out, "roots"),
              (std::vector<std::string>{"α^" + std::to_string(p + 1) + " -> " + at,
                                        "1 found for degree 1"}));
    // With a single error Ω is a constant: the x term S_4 + α^40 S_3 is 0, as S_4 is α^40 S_3.
    EXPECT_EQ(
        section(run.out, "evaluator"),
        (std::vector<std::string>{"Ω(x) = " + power(s[0]), "[" + power(s[0]) + "] (x^0 first)"}));
    // The symbol goes from the damaged value back to the one in the code word.
    EXPECT_EQ(section(run.out, "forney"),
              std::vector<std::string>{at + ": error " + power(e) + " = " + std::to_string(e) +
                                       ", symbol " + std::to_string(word[c]) + " -> " +
                                       std::to_string(codeword[c])});
    // The count of one also fixes the singular "symbol"; the README example has the plural.
    EXPECT_EQ(section(run.out, "verdict"),
              std::vector<std::string>{"decoded, 1 symbol located and corrected"});
}

// 26 zeroed transmitted symbols of message 1 fail; the reason names both counts, which the
// locator and roots sections show too.
TEST(DecodeTrace, TwentySixErrorsFailWithTheirReason) {
    // Puts the code word into the form in which it is sent, because this test runs decode without
    // --codeword.
    std::array<int, 63> sent = transmitted_word(codeword);
    // 51 syndromes are enough for 25 errors at unknown places, as each of them costs two; 26 would
    // need 52.
    std::fill(sent.end() - 26, sent.end(), 0);
    const auto run = run_jt65lab(decode_args({}, sent));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> labels = labels_of(run.out);
    // The evaluator and forney sections are missing because those stages need a complete set of
    // roots. The sections after the verdict are printed even so.
    EXPECT_EQ(labels, (std::vector<std::string>{"trace", "word", "erasures", "syndromes", "steps",
                                                "locator", "roots", "failure", "verdict",
                                                "corrected", "packed", "kind", "received"}));
    const std::vector<std::string> locator_lines = section(run.out, "locator");
    // A long polynomial may wrap over several lines, so the one with the degree is found by its
    // text and not by its number.
    const std::string locator = *std::find_if(
        locator_lines.begin(), locator_lines.end(),
        [](const std::string& l) { return l.find(", degree ") != std::string::npos; });
    // Degree and root count are taken from the output instead of being written into the test, and
    // stay strings because they are only compared and put back into expected lines.
    const std::string degree = locator.substr(locator.rfind(' ') + 1);
    const std::string roots = section(run.out, "roots").back();
    const std::string found = roots.substr(0, roots.find(' '));
    // This mismatch is the failure itself: to locate its errors, a Λ of degree n needs n different
    // roots among the nonzero elements.
    EXPECT_NE(found, degree);
    EXPECT_EQ(roots, found + " found for degree " + degree);
    EXPECT_EQ(section(run.out, "failure"),
              (std::vector<std::string>{"the number of roots (" + found +
                                            ") differs from the degree of Λ (" + degree + "):",
                                        "more errors than the code can locate"}));

    // The same word again as JSON, to be checked against the numbers read from the text.
    const auto as_json = run_jt65lab(decode_args({"--json"}, sent));
    EXPECT_EQ(as_json.status, 1);
    const ordered_json trace = ordered_json::parse(as_json.out).at("trace");
    EXPECT_EQ(trace.at("failure"), "root_count");
    // The array holds the coefficients from x^0 up, so a polynomial of degree n has n + 1 entries.
    EXPECT_EQ(std::to_string(trace.at("locator").size() - 1), degree);
    EXPECT_EQ(std::to_string(trace.at("roots").size()), found);
    // Stages that were not reached keep their keys and are null, so a reader finds the same keys
    // in every trace.
    EXPECT_TRUE(trace.at("evaluator").is_null());
    EXPECT_TRUE(trace.at("corrections").is_null());
}

// Two erasures in the transmitted word, one of them on a wrong symbol, and one error: the JSON
// trace has its keys in order, the word as it reaches the decoder, and positions mapped back to
// the input indices given.
TEST(DecodeTrace, JsonOfErasuresInTheTransmittedWord) {
    // Three places with three roles: 10 is wrong and not declared, 33 is wrong and erased, 50 is
    // right and erased. One error and two erasures cost 2 * 1 + 2 = 4 of the 51 check symbols, far
    // from the limit.
    std::array<int, 63> sent = transmitted_word(codeword);
    sent[10] ^= 7;
    sent[33] ^= 1;
    const auto line = run_jt65lab(decode_args({"--erase", "33,50", "--json"}, sent));
    ASSERT_EQ(line.status, 0);

    // ordered_json keeps the keys in the order of the text; plain json would sort them and the
    // order could not be checked.
    const ordered_json all = ordered_json::parse(line.out);
    std::vector<std::string> keys;
    for (const auto& [key, value] : all.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"result", "corrected", "packed", "kind", "unpacked",
                                              "trace"}));
    const ordered_json& trace = all.at("trace");
    // The vector is used again for the inner object; without clearing it the outer keys would
    // still stand in front.
    keys.clear();
    for (const auto& [key, value] : trace.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "received", "erasures", "syndromes", "erasure_locator", "erasure_roots",
                        "steps", "locator", "roots", "evaluator", "corrections", "failure"}));

    // What reaches the decoder, by the independent receive chain, reversed into decoder order.
    const std::array<int, 63> arrived = reference::deinterleave(reference::ungray(sent));
    // Entry 0 of "received" is the symbol at channel index 62, entry 62 the one at channel index
    // 0.
    std::vector<int> decoder_order(arrived.rbegin(), arrived.rend());
    EXPECT_EQ(trace.at("received").get<std::vector<int>>(), decoder_order);
    // Both erasures have to show up as roots of the erasure locator, one for each degree.
    EXPECT_EQ(trace.at("erasure_roots"), 2);
    EXPECT_TRUE(trace.at("failure").is_null());
    ASSERT_EQ(trace.at("erasures").size(), 2u);
    // The indices are those given to --erase, places in the transmitted word, although the decoder
    // itself works on the deinterleaved one.
    EXPECT_EQ(trace.at("erasures")[0].at("index"), 33);
    EXPECT_EQ(trace.at("erasures")[1].at("index"), 50);
    EXPECT_EQ(trace.at("locator").size(), 4u);  // degree 3: two erasures and one error

    // Compared as a set, because interleaving scatters the three places and the order of the roots
    // says nothing about that of the input indices.
    std::set<int> root_indices;
    for (const ordered_json& r : trace.at("roots"))
        root_indices.insert(r.at("index").get<int>());
    EXPECT_EQ(root_indices, (std::set<int>{10, 33, 50}));

    std::set<int> corrected_indices;
    for (const ordered_json& f : trace.at("corrections")) {
        corrected_indices.insert(f.at("index").get<int>());
        // The erased symbol at input 50 was right.
        EXPECT_EQ(f.at("error") == 0, f.at("index") == 50) << f.dump();
        // Each correction has to be consistent in itself: the old symbol plus the error value,
        // added by exclusive or, gives the new one.
        EXPECT_EQ(f.at("before").get<int>() ^ f.at("error").get<int>(), f.at("after")) << f.dump();
    }
    EXPECT_EQ(corrected_indices, (std::set<int>{10, 33, 50}));
}

// In a batch every line carries the trace of its own word.
TEST(DecodeTrace, BatchLinesCarryTheirTraces) {
    std::array<int, 63> damaged = codeword;
    // None of the first 26 symbols of this code word is 0, so every one that is zeroed becomes an
    // error, one more than the 25 that can be located.
    std::fill(damaged.begin(), damaged.begin() + 26, 0);
    const std::string input =
        blank_separated(as_vector(codeword)) + "\n" + blank_separated(as_vector(damaged)) + "\n";
    const auto run = run_jt65lab({"decode", "--batch", "--trace", "--codeword"}, input);
    // One failed word is enough for status 1, though the line before it decodes.
    EXPECT_EQ(run.status, 1);
    const std::vector<std::string> lines = lines_of(run.out);
    // One line per word, each a JSON object of its own even though --json is not given.
    ASSERT_EQ(lines.size(), 2u);
    const ordered_json clean = ordered_json::parse(lines[0]),
                       failed = ordered_json::parse(lines[1]);
    EXPECT_EQ(clean.at("result"), 0);
    // The text output says "all zero" in words; here all 51 zeros are listed.
    EXPECT_EQ(clean.at("trace").at("syndromes"), ordered_json(std::vector<int>(51, 0)));
    // Zero syndromes end the decode before the first step, hence null and not an empty array.
    EXPECT_TRUE(clean.at("trace").at("steps").is_null());
    EXPECT_EQ(failed.at("result"), -1);
    // Only the presence of a reason is checked here; TwentySixErrorsFailWithTheirReason looks at
    // the reason itself.
    EXPECT_FALSE(failed.at("trace").at("failure").is_null());
    const std::vector<int> received = failed.at("trace").at("received");
    // Ties the second trace to the second word: the word that failed, reversed into decoder order.
    EXPECT_EQ(received, std::vector<int>(damaged.rbegin(), damaged.rend()));
}

// The sample polynomial shows that the help explains how field elements are written, beyond naming
// the option.
TEST(DecodeTrace, HelpDescribesTheOption) {
    const auto run = run_jt65lab({"decode", "--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("--trace"), std::string::npos);
    EXPECT_NE(run.out.find("1 + α^12 x + α^40 x^2"), std::string::npos);
}

}  // namespace
