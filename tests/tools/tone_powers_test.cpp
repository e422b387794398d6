// SPDX-License-Identifier: MIT
// Tone powers through jt65lab: encode --spectrum | decode --spectrum, the input errors of
// decode --spectrum, and simulate with several decoders and without a signal.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <sstream>

#include "run_lab.h"
#include "usage_errors.h"

namespace {

// 63 lines of 64 powers: the sent tone of every symbol at 9, the rest at 1.
std::string flat_lines(int lines = 63, int numbers = 64) {
    // n counts from 0, so the 9 stands sixth in its line, at column 11: a number takes one
    // character and has a blank before it unless it is the first. Asking for 63 or 65 numbers
    // gives a line that is one short or one over, and joining two calls puts such a line first or
    // last in an otherwise well-formed file.
    std::string text;
    for (int l = 0; l < lines; ++l) {
        for (int n = 0; n < numbers; ++n) {
            if (n > 0) text += ' ';
            text += n == 5 ? '9' : '1';
        }
        text += "\n";
    }
    return text;
}

// Replaces the number at (line, index) of flat_lines(), both from 1.
std::string with_number(int line, int index, const std::string& value) {
    std::string text = flat_lines();
    std::size_t at = 0;
    for (int l = 1; l < line; ++l)
        at = text.find('\n', at) + 1;
    for (int n = 1; n < index; ++n)
        at = text.find(' ', at) + 1;
    // The last number of a line ends at a newline, not at a blank. Searching for a blank alone
    // would make index 64 swallow the newline and the first number of the next line.
    const std::size_t end = text.find_first_of(" \n", at);
    return text.replace(at, end - at, value);
}

// Three seeds times three decoders: one noisy file per seed, read by each decoder in turn, so a
// failure names both the seed and the decoder.
TEST(SpectrumRoundTrip, AComfortableSnrGivesTheMessageBack) {
    for (const std::string seed : {"1", "2", "3"}) {
        // A failed encode ends the whole test here, since without its output the decoders below
        // would have nothing to read.
        const auto sent = run_jt65lab(
            {"encode", "--spectrum", "--snr", "-21", "--seed", seed, "Q5ZKV", "QX2VM", "JO40"});
        ASSERT_EQ(sent.status, 0) << sent.err;
        // The "-" at the end of the decode arguments names standard input explicitly; the other
        // tests leave the file out and feed standard input all the same.
        for (const std::string decoder : {"hard", "sweep", "soft:10000"}) {
            const auto back =
                run_jt65lab({"decode", "--spectrum", "--decoder", decoder, "-"}, sent.out);
            EXPECT_EQ(back.status, 0) << "seed " << seed << " " << decoder << ": " << back.err;
            EXPECT_NE(back.out.find("received  \"Q5ZKV  QX2VM  JO40\""), std::string::npos)
                << "seed " << seed << " " << decoder << ":\n"
                << back.out;
            // The label is padded to ten columns, so the decoder's name must follow "decoder" and
            // three blanks, spelled as it was given on the command line.
            EXPECT_NE(back.out.find("decoder   " + decoder), std::string::npos) << back.out;
        }
    }
}

// Repeatability is checked in two stages: encode run twice must write the same bytes, then decode
// run twice on that one file must give the same JSON and status.
TEST(SpectrumRoundTrip, TheSameSeedGivesTheSameFileAndTheSameSearch) {
    const std::vector<std::string> encode{"encode", "--spectrum", "--snr", "-24.5", "--seed",
                                          "11",     "CQ",         "K1ABC", "FN42"};
    const auto first = run_jt65lab(encode);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(run_jt65lab(encode).out, first.out);
    // The decoder's own seed is fixed here as well; it is separate from the 11 that encode was
    // given.
    const std::vector<std::string> decode{"decode",   "--spectrum", "--json", "--decoder",
                                          "soft:500", "--seed",     "4"};
    const auto a = run_jt65lab(decode, first.out);
    const auto b = run_jt65lab(decode, first.out);
    EXPECT_EQ(a.out, b.out);
    // The two statuses are compared with each other and not with 0, so the test holds whether or
    // not 500 trials find the message at this low level.
    EXPECT_EQ(a.status, b.status);
    // Guards the comparison above, which two empty outputs would also pass.
    EXPECT_NE(a.out.find("\"decodes\":"), std::string::npos) << a.out;
}

// One malformed file and the complaint it must cause. The name becomes part of the test's name, so
// it has to be unique and made of letters, digits and underscores only.
struct input_case {
    std::string name;
    std::string text;
    std::string message;  // after "jt65lab: decode: standard input, "
};

// Needs no state of its own; it only ties the input_case parameter to the test below.
class SpectrumInputError : public testing::TestWithParam<input_case> {};

TEST_P(SpectrumInputError, OneLineNamingLineAndColumn) {
    const input_case& c = GetParam();
    const auto r = run_jt65lab({"decode", "--spectrum"}, c.text);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              "jt65lab: decode: standard input, " + c.message + "; try 'jt65lab decode --help'\n");
}

// Each line of flat_lines() is 64 one-character numbers and 63 blanks: 127 characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpectrumInputError,
    testing::Values(input_case{"negative", with_number(4, 1, "-1"),
                               "line 4, column 1: '-1' is not a non-negative number"},
                    input_case{"word", with_number(63, 64, "x"),
                               "line 63, column 127: 'x' is not a non-negative number"},
                    input_case{"nan", with_number(2, 3, "nan"),
                               "line 2, column 5: 'nan' is not a non-negative number"},
                    input_case{"infinity", with_number(2, 3, "inf"),
                               "line 2, column 5: 'inf' is not a non-negative number"},
                    input_case{"short_line", flat_lines(1, 63) + flat_lines(62),
                               "line 1, column 126: 63 numbers, 64 needed"},
                    input_case{"long_line", flat_lines(62) + flat_lines(1, 65),
                               "line 63, column 129: a number more than the 64 tones"},
                    input_case{"too_few_lines", flat_lines(62),
                               "line 63, column 1: 62 lines of tone powers, 63 needed"},
                    input_case{"empty", "", "line 1, column 1: 0 lines of tone powers, 63 needed"},
                    input_case{"too_many_lines", flat_lines(64),
                               "line 64, column 1: more than 63 lines of tone powers"}),
    [](const auto& info) { return info.param.name; });

// Builds its own text instead of using flat_lines(), because every separator differs: commas
// between numbers, CR LF at the line ends, an empty line in front and more behind. None of the
// empty lines may count towards the 63.
TEST(SpectrumInput, CommasBlankLinesAndExponentsAreFine) {
    std::string text = "\n";
    for (int l = 0; l < 63; ++l) {
        for (int n = 0; n < 64; ++n) {
            if (n > 0) text += ',';
            text += n == 5 ? "9e1" : "1.0";
        }
        // The CR must be taken as part of the line end; read as part of the last number it would
        // make "1.0" malformed in every line.
        text += "\r\n";
    }
    const auto r = run_jt65lab({"decode", "--spectrum", "--decoder", "hard"}, text + "\n\n");
    // Only status 2, the one for input errors, is ruled out. All 63 lines have the same strongest
    // tone, so there is no message to expect and the file merely has to be readable.
    EXPECT_NE(r.status, 2) << r.err;
    EXPECT_EQ(r.err, "");
}

// A file saved by NumPy's savetxt with a header (and a footer) decodes as the bare one does.
TEST(SpectrumInput, CommentLinesAsNumpyWritesThemAreSkipped) {
    // The level is high enough for 100 trials to recover the message, which the last check of the
    // test confirms on the bare file.
    const auto sent = run_jt65lab(
        {"encode", "--spectrum", "--snr", "-20", "--seed", "4", "Q5ZKV", "QX2VM", "JO40"});
    ASSERT_EQ(sent.status, 0) << sent.err;
    // No --seed is passed, so the equal outputs below also need the default search to be the same
    // from run to run.
    const std::vector<std::string> decode = {"decode", "--spectrum", "--decoder", "soft:100"};
    const auto bare = run_jt65lab(decode, sent.out);
    const auto commented =
        run_jt65lab(decode, "# 63 symbols x 64 tones, SNR -20 dB\n" + sent.out + "# end\n");
    ASSERT_EQ(bare.status, 0) << bare.err;
    EXPECT_EQ(commented.status, 0) << commented.err;
    EXPECT_EQ(commented.out, bare.out);
    EXPECT_EQ(commented.err, "");
    EXPECT_NE(bare.out.find("received  \"Q5ZKV  QX2VM  JO40\""), std::string::npos) << bare.out;
}

TEST(SpectrumNoSignal, FlatAndCarrierOnlyFilesAreNoSignal) {
    // flat_lines() is a carrier in bin 5 over a flat floor: set aside, nothing stands out.
    for (const std::string& text : {flat_lines(), with_number(1, 1, "1")}) {
        // The absence of a signal is a result and not an input error: status 1, an empty decode
        // count and the verdict on standard output.
        const auto r = run_jt65lab({"decode", "--spectrum", "--decoder", "hard"}, text);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(r.out, "verdict   no signal (no tone stands out)\ndecoder   hard\ndecodes   0\n");
        // Without --decoder the JSON also fixes the default, soft:10000. The metric is null
        // because no decode was made that could have one.
        const auto json = run_jt65lab({"decode", "--spectrum", "--json"}, text);
        EXPECT_EQ(json.status, 1) << json.err;
        EXPECT_EQ(json.out,
                  "{\"result\":-1,\"signal\":false,\"decoder\":\"soft:10000\",\"metric\":null,"
                  "\"decodes\":0}\n");
    }
}

// Every number of a file times the factor, written back with all its digits.
std::string scaled(const std::string& text, double factor) {
    // Copies the separators unchanged and rewrites only what stands between them. The text has to
    // end in a blank or newline, because the character at end is read after every number, and may
    // hold nothing but numbers, since std::stod throws on other words.
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find_first_of(" \n", at);
        // Two separators in a row leave nothing between them; the second is then copied without a
        // call to std::stod, which would throw on an empty string.
        if (end > at) {
            // 17 significant digits bring a double back exactly. The longest such text has 24
            // characters, as in -1.2345678901234567e-308, so 40 leave room for the final null.
            char number[40];
            std::snprintf(number, sizeof number, "%.17g",
                          std::stod(text.substr(at, end - at)) * factor);
            out += number;
        }
        out += text[end];
        at = end + 1;
    }
    return out;
}

// Only the ratios between powers may matter. The whole JSON text is compared, so each number in it
// has to be free of the scale too.
TEST(SpectrumScale, AnyScaleOfThePowersGivesTheSameOutput) {
    const auto sent = run_jt65lab(
        {"encode", "--spectrum", "--snr", "-24.5", "--seed", "11", "CQ", "K1ABC", "FN42"});
    ASSERT_EQ(sent.status, 0) << sent.err;
    const std::vector<std::string> decode{"decode", "--spectrum", "--json", "--decoder",
                                          "soft:3000"};
    const auto expected = run_jt65lab(decode, sent.out);
    // The reference must be a real decode; otherwise equal failures would pass for equal results.
    EXPECT_EQ(expected.status, 0) << expected.out;
    // The outer factors lie near the ends of the double range: the square of 1e-300 underflows to
    // 0 and that of 1e300 overflows to infinity. None of the four is a power of two, so the
    // products are rounded, and the output must not depend on that last digit either.
    for (const double factor : {1e-300, 2.5e-7, 3.0, 1e300}) {
        const auto r = run_jt65lab(decode, scaled(sent.out, factor));
        EXPECT_EQ(r.out, expected.out) << factor;
        EXPECT_EQ(r.status, expected.status) << factor;
    }
}

// One row per line, numbers separated by blanks. Reading a row stops at the first word that is no
// number, and an empty line gives an empty row, so callers check the sizes before they use the
// values.
std::vector<std::vector<double>> spectrum_rows(const std::string& text) {
    std::vector<std::vector<double>> rows;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream numbers(line);
        rows.emplace_back(std::istream_iterator<double>(numbers), std::istream_iterator<double>());
    }
    return rows;
}

// A carrier 30 dB over the noise, far above a signal at -30 dB (Es/N0 about 0 dB), is the
// strongest bin of every line, the same one throughout; the same seed gives the same file.
TEST(SpectrumImpairments, EncodeCarriesThemAndTheSeedRepeatsThem) {
    const std::vector<std::string> args{
        "encode",   "--spectrum", "--snr",    "-30", "--seed",         "5", "--carrier", "30",
        "--fading", "rayleigh",   "--offset", "0.5", "--noise-spread", "3", "RRR"};
    const auto r = run_jt65lab(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(run_jt65lab(args).out, r.out);
    const auto rows = spectrum_rows(r.out);
    ASSERT_EQ(rows.size(), 63u);
    std::set<long> strongest;
    for (const auto& row : rows) {
        // Checked before the maximum is taken: an empty row would count as column 0 instead of
        // failing.
        ASSERT_EQ(row.size(), 64u);
        strongest.insert(std::max_element(row.begin(), row.end()) - row.begin());
    }
    // The set holds column numbers, so one element after 63 rows means that the same bin won every
    // time.
    EXPECT_EQ(strongest.size(), 1u);
    // Same level, seed and message, but without the four impairment options, so the files differ
    // through those options alone.
    const auto plain = run_jt65lab({"encode", "--spectrum", "--snr", "-30", "--seed", "5", "RRR"});
    EXPECT_NE(plain.out, r.out);
}

TEST(SpectrumImpairments, UsageErrors) {
    // Arguments are counted with the command as number 1. In "offset of a whole bin" the value 1
    // is number 6, after encode, --spectrum, --snr, -20 and --offset; a bad value is reported by
    // its own place, while --fading, which lacks its companion, is reported by the place of the
    // option.
    const std::vector<usage_case> cases{
        {"fading without a spectrum",
         {"--fading", "rayleigh", "RRR"},
         "",
         "--fading (argument 2) needs --spectrum"},
        {"offset of a whole bin",
         {"--spectrum", "--snr", "-20", "--offset", "1", "RRR"},
         "",
         "--offset (argument 6): '1' is not a number of bins 0..0.5"},
        {"negative spread",
         {"--spectrum", "--snr", "-20", "--noise-spread", "-3", "RRR"},
         "",
         "--noise-spread (argument 6): '-3' is not a number of dB 0..1000"},
    };
    for (const usage_case& c : of_command("encode", cases))
        expect_usage_error(c);
}

TEST(SpectrumOptions, UsageErrors) {
    // Wrong combinations, values out of range, too many files and a file that does not exist. The
    // first and third rows are a pair: --spectrum needs --snr and --snr needs --spectrum.
    const std::vector<std::vector<std::string>> cases{
        {"encode", "--spectrum", "RRR"},
        {"encode", "--spectrum", "--snr", "x", "RRR"},
        {"encode", "--snr", "-20", "RRR"},
        {"encode", "--spectrum", "--json", "--snr", "-20", "RRR"},
        {"decode", "--spectrum", "--erase", "1"},
        {"decode", "--spectrum", "--decoder", "soft:0"},
        {"decode", "--spectrum", "--seed", "-1"},
        {"decode", "--decoder", "hard", "1"},
        {"decode", "--spectrum", "a", "b"},
        {"decode", "--spectrum", "/nonexistent/powers.txt"},
        {"simulate", "--snr", "-24", "--decoder", "hard,hard"},
        {"simulate", "--snr", "-24", "--decoder", "soft:"},
        {"simulate", "--noise", "--snr", "-24"},
        {"simulate", "--errors", "30", "--decoder", "hard,sweep"},
    };
    for (const auto& args : cases) {
        const auto r = run_jt65lab(args);
        EXPECT_EQ(r.status, 2) << command_line(args);
        EXPECT_EQ(r.out, "") << command_line(args);
        // rfind with start 0 can match only at the very beginning, so this asks whether the text
        // starts with the prefix.
        EXPECT_EQ(r.err.rfind("jt65lab: ", 0), 0u) << command_line(args) << ": " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << command_line(args);
    }
}

// A decoder list is refused at its first fault, named by its place on the command line.
TEST(SimulateDecoders, AListNamesItsFault) {
    // Counting simulate as argument 1, the list itself is number 5, after two words for --snr or
    // --errors and then --decoder.
    const std::string at = "jt65lab: simulate: --decoder (argument 5): ";
    const std::string help = "; try 'jt65lab simulate --help'\n";
    // The first row shows that an omitted S means 0: soft:10 and soft:10:0 are the same decoder,
    // and the later spelling is the one quoted. In the third, quick:10 is well formed but has no
    // tone powers to read under --errors.
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--snr", "-24", "--decoder", "sweep,soft:10,soft:10:0"}, "'soft:10:0' is listed twice"},
        {{"--snr", "-24", "--decoder", "hard,quick:0"},
         "'quick:0' is not a decoder; the decoders are hard, erasures:F (F 0..51), sweep, "
         "soft:T[:S] and quick:T[:S] (T 1..10000000, S 0..12)"},
        {{"--errors", "30", "--decoder", "hard,quick:10"},
         "'quick:10' reads tone powers, which only --snr and --noise measure"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"simulate"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto r = run_jt65lab(args);
        EXPECT_EQ(r.status, 2) << command_line(args);
        EXPECT_EQ(r.err, at + c.message + help) << command_line(args);
    }
}

// Several decoders: one series each, decoder by decoder in the order given, "decoder" after "x";
// without a signal every point has "x":null.
TEST(SimulateDecoders, SeriesInTheOrderGivenAndNoiseWithoutX) {
    // Two levels and two decoders, given in an order that is not alphabetical. Two threads share
    // the trials, and the order of the series must not depend on which of them finishes first.
    const auto r = run_jt65lab({"simulate", "--snr", "-22,-21", "--decoder", "sweep,hard",
                                "--trials", "16", "--threads", "2", "--json", "--quiet"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> heads;
    // Cuts every point from its opening {"x": up to ,"trials", which leaves
    // {"x":-22,"decoder":"sweep" for the first. Anything written between the decoder and the
    // trials would show up in the cut.
    for (std::size_t at = r.out.find("{\"x\":"); at != std::string::npos;
         at = r.out.find("{\"x\":", at + 1))
        heads.push_back(r.out.substr(at, r.out.find(",\"trials\"", at) - at));
    EXPECT_EQ(heads, (std::vector<std::string>{
                         "{\"x\":-22,\"decoder\":\"sweep\"", "{\"x\":-21,\"decoder\":\"sweep\"",
                         "{\"x\":-22,\"decoder\":\"hard\"", "{\"x\":-21,\"decoder\":\"hard\""}));

    // With 50 of the 51 check symbols used up by erasures only one is left to expose noise, so
    // wrong decodes are possible for erasures:50 and only its trial count is fixed. For hard all
    // 64 trials have to fail.
    const auto noise = run_jt65lab({"simulate", "--noise", "--decoder", "hard,erasures:50",
                                    "--trials", "64", "--json", "--quiet"});
    ASSERT_EQ(noise.status, 0) << noise.err;
    EXPECT_NE(noise.out.find(",\"channel\":\"noise\",\"axis\":null,"), std::string::npos)
        << noise.out;
    EXPECT_NE(noise.out.find("{\"x\":null,\"decoder\":\"hard\",\"trials\":64,\"decoded\":0,"
                             "\"failed\":64,\"wrong\":0,"),
              std::string::npos)
        << noise.out;
    EXPECT_NE(noise.out.find("{\"x\":null,\"decoder\":\"erasures:50\",\"trials\":64,"),
              std::string::npos)
        << noise.out;
}

}  // namespace
