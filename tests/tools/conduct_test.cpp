// SPDX-License-Identifier: MIT
// How jt65lab behaves as a command: help, and every usage or input error (exit 2, one line on
// standard error, nothing on standard output).
#include <gtest/gtest.h>

#include "run_lab.h"
#include "usage_errors.h"

namespace {

// Most checks here are rows of usage_case tables, each holding a name, the arguments, the text on
// standard input and the message expected on standard error. The small builders and the hint
// strings make up those rows, the four INSTANTIATE lines feed the tables to the UsageError suite,
// and its one test body hands each row to expect_usage_error. Two plain tests stand beside it: one
// looks for the spelling guess inside a message, the other checks the help texts, which exit 0.
// The hints and zeros must stay above the tables, because namespace-scope strings are initialised
// in the order they are defined.
std::vector<std::string> decode_with(std::vector<std::string> options,
                                     const std::vector<std::string>& symbols) {
    options.insert(options.begin(), "decode");
    options.insert(options.end(), symbols.begin(), symbols.end());
    return options;
}

// 63 valid symbols with token i replaced.
std::vector<std::string> symbols_with(std::size_t i, const std::string& token) {
    std::vector<std::string> symbols(63, "0");
    // The index is unchecked, so i must be below 63. As the other 62 tokens are valid zeros, the
    // error can only name symbol i.
    symbols[i] = token;
    return symbols;
}

// Puts one blank between tokens. The separator depends on the text so far, so empty tokens at the
// front add no blank: {"", "a"} gives "a".
std::string joined(const std::vector<std::string>& tokens) {
    std::string text;
    for (const std::string& t : tokens)
        text += (text.empty() ? "" : " ") + t;
    return text;
}

// Lists 0 up to count - 1 with commas, so indices(3) is "0,1,2" and indices(0) is empty. The
// erasure limit is tested with indices(52), whose last entry is 51.
std::string indices(int count) {
    std::string list;
    for (int i = 0; i < count; ++i) {
        if (i > 0) list += ',';
        list += std::to_string(i);
    }
    return list;
}

// The fixture holds nothing but the row. Each table is instantiated under its own prefix, so a
// failure reads like Command/UsageError with the row's name at the end.
class UsageError : public testing::TestWithParam<usage_case> {};

TEST_P(UsageError, OneLineOnStandardErrorAndExitTwo) {
    expect_usage_error(GetParam());
}

// The hints are std::string objects and not literals because the rows append them with +, which
// two bare literals would not allow. Each one closes the message of its own command, so a change
// of wording is made here once.
const std::string general_hint = "; try 'jt65lab --help'";
const std::string encode_hint = "; try 'jt65lab encode --help'";
const std::string decode_hint = "; try 'jt65lab decode --help'";
// A complete, valid word for standard input. With it in place, a row about --erase can fail only
// for its option. In EmptyArgumentIsNoSymbol it also shows that an empty argument still makes the
// arguments the source: the word waiting on standard input is not read and 0 symbols are counted.
const std::string zeros = joined(std::vector<std::string>(63, "0"));

// Argument numbers in the messages start at 1 and leave out the program name, so in {"help",
// "frobnicate"} the bad word is argument 2. After "--" nothing is an option any more, which is why
// "--help" is then judged as a command name.
const usage_case command_cases[] = {
    {"NoCommand", {}, "", "no command given" + general_hint},
    {"UnknownCommand",
     {"frobnicate"},
     "",
     "'frobnicate' (argument 1) is not a command; the commands are encode, decode, simulate and "
     "merge" +
         general_hint},
    {"UnknownTopLevelOption",
     {"--verbose", "encode"},
     "",
     "'--verbose' (argument 1) is not a known option" + general_hint},
    {"UnknownHelpTopic",
     {"help", "frobnicate"},
     "",
     "help: 'frobnicate' (argument 2) is not a command; the commands are encode, decode, simulate "
     "and merge" +
         general_hint},
    {"OptionAfterDoubleDashIsACommand",
     {"--", "--help"},
     "",
     "'--help' (argument 2) is not a command; the commands are encode, decode, simulate and merge" +
         general_hint},
};

// The command word counts as argument 1, so the first word after it is argument 2. Length is
// measured after the words are joined by blanks: 11 for "Q5ZKV QX2VM", 1 + 4 for "JO40" and 1 + 6
// for "ABCDEF" make 23, one over the limit, and the word that crosses it is named. When two
// options exclude each other, the later one is blamed.
const usage_case encode_cases[] = {
    {"NegativeReportIsAnOption",
     {"encode", "-08"},
     "",
     "encode: '-08' (argument 2) is not a known option (to begin the message words with '-', "
     "put '--' first)" +
         encode_hint},
    {"UnknownOption",
     {"encode", "--jason", "CQ"},
     "",
     "encode: '--jason' (argument 2) is not a known option (did you mean '--json'?)" + encode_hint},
    {"NoMessage", {"encode", "--json"}, "", "encode: no message given" + encode_hint},
    {"OnlyWhiteSpace",
     {"encode", "", " \t\n "},
     "",
     "encode: the message is empty: arguments 2..3 hold only white space" + encode_hint},
    {"TwentyThreeCharacters",
     {"encode", "Q5ZKV QX2VM", "JO40", "ABCDEF"},
     "",
     "encode: the message has 23 characters, at most 22 are allowed; 'ABCDEF' (argument 4) "
     "passes the limit" +
         encode_hint},
    {"TooLongInOneWord",
     {"encode", "--json", "ABCDEFGHIJKLMNOPQRSTUVW"},
     "",
     "encode: the message has 23 characters, at most 22 are allowed; "
     "'ABCDEFGHIJKLMNOPQRSTUVW' (argument 3) passes the limit" +
         encode_hint},
    {"JsonAndSymbols",
     {"encode", "--json", "--symbols", "RRR"},
     "",
     "encode: '--symbols' (argument 3) cannot be combined with --json" + encode_hint},
    {"ExamplesAndJson",
     {"encode", "--json", "--examples"},
     "",
     "encode: '--examples' (argument 3) cannot be combined with --json" + encode_hint},
    {"ExamplesWithMessage",
     {"encode", "--examples", "RRR"},
     "",
     "encode: --examples takes no message, but 'RRR' (argument 3) follows" + encode_hint},
    {"FlagWithValue",
     {"encode", "--json=yes", "RRR"},
     "",
     "encode: '--json=yes' (argument 2): --json takes no value" + encode_hint},
    {"RepeatedOption",
     {"encode", "--json", "--json", "RRR"},
     "",
     "encode: '--json' (argument 3) repeats an option already given" + encode_hint},
    {"ControlCharacterShownEscaped",
     {"encode", "--x\x1b[31m", "RRR"},
     "",
     "encode: '--x\\x1B[31m' (argument 2) is not a known option" + encode_hint},
    {"OptionAfterTheWords",
     {"encode", "RRR", "--json"},
     "",
     "encode: '--json' (argument 3) follows the message words; options come first" + encode_hint},
    {"ShortHelpAfterTheWords",
     {"encode", "RRR", "-h"},
     "",
     "encode: '-h' (argument 3) follows the message words; options come first" + encode_hint},
    {"BatchWithMessage",
     {"encode", "--batch", "RRR"},
     "",
     "encode: --batch takes no message, but 'RRR' (argument 3) follows" + encode_hint},
    {"BatchAndJson",
     {"encode", "--json", "--batch"},
     "",
     "encode: '--batch' (argument 3) cannot be combined with --json" + encode_hint},
};

// Symbols are numbered from 0, unlike arguments, so the 64th is reported as symbol 63. A sign, a
// point or a letter makes a token "not a decimal number", while digits alone are "out of range"
// however many there are, as the twenty nines show. The same faults are tried from both sources,
// since the message ends differently for arguments and standard input.
const usage_case decode_symbol_cases[] = {
    {"PlusSign", decode_with({}, symbols_with(10, "+5")), "",
     "decode: symbol 10 '+5' is not a decimal number 0..63" + decode_hint},
    {"MinusSign", decode_with({}, symbols_with(1, "-1")), "",
     "decode: symbol 1 '-1' is not a decimal number 0..63" + decode_hint},
    {"Fraction", decode_with({}, symbols_with(62, "1.5")), "",
     "decode: symbol 62 '1.5' is not a decimal number 0..63" + decode_hint},
    {"Letter", decode_with({}, symbols_with(0, "x")), "",
     "decode: symbol 0 'x' is not a decimal number 0..63" + decode_hint},
    {"SixtyFour", decode_with({}, symbols_with(33, "64")), "",
     "decode: symbol 33 '64' is out of range 0..63" + decode_hint},
    {"HugeNumber", decode_with({}, symbols_with(33, "99999999999999999999")), "",
     "decode: symbol 33 '99999999999999999999' is out of range 0..63" + decode_hint},
    {"BadTokenOnStandardInput",
     {"decode"},
     joined(symbols_with(40, "4O")),
     "decode: symbol 40 '4O' is not a decimal number 0..63" + decode_hint},
    {"SixtyTwoSymbols", decode_with({}, std::vector<std::string>(62, "0")), "",
     "decode: 62 symbols given as arguments, 63 needed" + decode_hint},
    {"SixtyFourSymbols", decode_with({}, std::vector<std::string>(64, "7")), "",
     "decode: symbol 63 '7' is one too many: 63 symbols needed as arguments" + decode_hint},
    {"EmptyStandardInput",
     {"decode", "--json"},
     "",
     "decode: 0 symbols given on standard input, 63 needed" + decode_hint},
    {"OnlySeparatorsOnStandardInput",
     {"decode"},
     " ,\n,\t\n",
     "decode: 0 symbols given on standard input, 63 needed" + decode_hint},
    {"EmptyArgumentIsNoSymbol",
     {"decode", ""},
     zeros,
     "decode: 0 symbols given as arguments, 63 needed" + decode_hint},
    {"SixtyFourOnStandardInput",
     {"decode"},
     zeros + " 0\n",
     "decode: symbol 63 '0' is one too many: 63 symbols needed on standard input" + decode_hint},
    {"UnknownOption",
     {"decode", "--verbose"},
     zeros,
     "decode: '--verbose' (argument 2) is not a known option" + decode_hint},
    {"OptionAfterTheSymbols",
     [] {
         // decode_with places options ahead of the symbols, so this row appends its option by
         // hand. The command and 63 symbols are 64 arguments, which makes the option argument 65.
         auto args = decode_with({}, symbols_with(0, "0"));
         args.push_back("--erase=1");
         return args;
     }(),
     "", "decode: '--erase=1' (argument 65) follows the symbols; options come first" + decode_hint},
    {"DashAmongSymbols", decode_with({}, symbols_with(7, "-")), "",
     "decode: symbol 7 '-' is not a decimal number 0..63" + decode_hint},
    {"BatchWithSymbols",
     {"decode", "--batch", "1"},
     "",
     "decode: --batch reads standard input, but '1' (argument 3) follows" + decode_hint},
};

// List entries are numbered from 0 and empty ones are not counted, so in "1,,x" the x is entry 1.
// Duplicates are found by value: in "5,7,05" the third entry repeats index 5 although its spelling
// differs. A blank is kept as part of its entry, and a value such as "-1" after --erase is read as
// the list, not as another option. With "--erase=" the list belongs to argument 2, with a separate
// value to argument 3.
const usage_case decode_erase_cases[] = {
    {"EmptyList",
     {"decode", "--erase", ""},
     zeros,
     "decode: the --erase list '' (argument 3) names no index" + decode_hint},
    {"OnlyCommas",
     {"decode", "--erase=,,"},
     zeros,
     "decode: the --erase list ',,' (argument 2) names no index" + decode_hint},
    {"MissingValue",
     {"decode", "--erase"},
     zeros,
     "decode: '--erase' (argument 2) needs a value after it" + decode_hint},
    {"Duplicate",
     {"decode", "--erase", "5,7,05"},
     zeros,
     "decode: --erase entry 2 '05' names index 5 a second time" + decode_hint},
    {"OutOfRange",
     {"decode", "--erase", "62,63"},
     zeros,
     "decode: --erase entry 1 '63' is out of range 0..62" + decode_hint},
    {"Negative",
     {"decode", "--erase", "-1"},
     zeros,
     "decode: --erase entry 0 '-1' is not a decimal number 0..62" + decode_hint},
    {"BlankIsNoSeparator",
     {"decode", "--erase", "1, 2"},
     zeros,
     "decode: --erase entry 1 ' 2' is not a decimal number 0..62" + decode_hint},
    {"NotANumber",
     {"decode", "--erase", "1,,x"},
     zeros,
     "decode: --erase entry 1 'x' is not a decimal number 0..62" + decode_hint},
    {"FiftyTwo",
     {"decode", "--erase", indices(52)},
     zeros,
     "decode: --erase entry 51 '51' is one too many: at most 51 erasures" + decode_hint},
    {"Repeated",
     {"decode", "--erase", "1", "--erase", "2"},
     zeros,
     "decode: '--erase' (argument 4) repeats an option already given" + decode_hint},
    // The list is judged before any symbol is read.
    {"BadListWithBadSymbols",
     {"decode", "--erase", "70", "x"},
     "",
     "decode: --erase entry 0 '70' is out of range 0..62" + decode_hint},
};

// A mistyped command or option gets the one it most likely misspells; a word close to none,
// or equally close to two, gets no guess.
TEST(UsageError, DidYouMean) {
    struct row {
        std::vector<std::string> args;
        std::string meant;  // empty: no guess
    };
    // The rows cover each place where a guess can arise: commands, help topics, top-level options
    // and the options of a command. The last four pin the silence, which matters as much, since a
    // wrong guess would mislead.
    const row rows[] = {
        {{"simulat"}, "simulate"},                    // a letter dropped
        {{"deocde"}, "decode"},                       // two neighbours swapped
        {{"encodee"}, "encode"},                      // a letter added
        {{"marge"}, "merge"},                         // a letter changed
        {{"hlep"}, "help"},                           // "help" is a command too
        {{"help", "smiulate"}, "simulate"},           // a help topic
        {{"--verison"}, "--version"},                 // top-level option
        {{"encode", "--jsn", "RRR"}, "--json"},       // an option of the command
        {{"decode", "--spectr", "-"}, "--spectrum"},  // the start of exactly one option
        {{"simulate", "--trails", "5"}, "--trials"},
        {{"simulate", "--fadin", "rayleigh"}, "--fading"},
        {{"frobnicate"}, ""},            // close to nothing
        {{"xy"}, ""},                    // too short to guess from
        {{"encode", "--e", "RRR"}, ""},  // begins more than one option
        {{"simulate", "--zzz"}, ""},
    };
    for (const row& r : rows) {
        const auto run = run_jt65lab(r.args);
        const std::string label = joined(r.args);
        // A guess changes only the message: the misspelt word is never run in place of the right
        // one, so the status stays 2 and standard output stays empty.
        EXPECT_EQ(run.status, 2) << label;
        EXPECT_EQ(run.out, "") << label;
        if (r.meant.empty()) {
            // Searches for the bare phrase, so that any guess at all fails the row, whichever word
            // it offers.
            EXPECT_EQ(run.err.find("did you mean"), std::string::npos) << label << ": " << run.err;
        } else {
            // The closing quote and bracket are part of the search, so a longer name that merely
            // begins with the expected one does not pass. The rest of the message is left to the
            // tables above.
            EXPECT_NE(run.err.find(" (did you mean '" + r.meant + "'?)"), std::string::npos)
                << label << ": " << run.err;
        }
    }
}

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique
// within one instantiation. A name may recur in two tables, as UnknownOption does, because the
// prefix keeps them apart.
auto case_name = [](const testing::TestParamInfo<usage_case>& info) { return info.param.name; };
INSTANTIATE_TEST_SUITE_P(Command, UsageError, testing::ValuesIn(command_cases), case_name);
INSTANTIATE_TEST_SUITE_P(Encode, UsageError, testing::ValuesIn(encode_cases), case_name);
INSTANTIATE_TEST_SUITE_P(DecodeSymbols, UsageError, testing::ValuesIn(decode_symbol_cases),
                         case_name);
INSTANTIATE_TEST_SUITE_P(DecodeErase, UsageError, testing::ValuesIn(decode_erase_cases), case_name);

TEST(Help, EveryLevelPrintsUsageOnStandardOutput) {
    struct row {
        std::vector<std::string> args;
        std::string first_line;
        std::vector<std::string> mentions;
    };
    // The third row asks for help between another option and a message: help wins, nothing is
    // encoded, and the first line is the same as for a plain "encode --help".
    const std::vector<row> rows{
        {{"--help"}, "Usage: jt65lab COMMAND [OPTIONS] [ARGS]", {"encode", "decode", "--help"}},
        {{"encode", "--help"},
         "Usage: jt65lab encode [--json | --symbols] MESSAGE...",
         {"--json", "--symbols", "--examples", "22 characters"}},
        {{"encode", "--json", "--help", "RRR"},
         "Usage: jt65lab encode [--json | --symbols] MESSAGE...",
         {"--examples"}},
        {{"decode", "--help"},
         "Usage: jt65lab decode [--trace] [--json] [--codeword] [--erase LIST] [SYMBOL... | -]",
         {"--json", "--codeword", "--erase", "standard input", "Exit status"}},
    };
    for (const row& r : rows) {
        const auto run = run_jt65lab(r.args);
        EXPECT_EQ(run.status, 0) << command_line(r.args);
        EXPECT_EQ(run.err, "") << command_line(r.args);
        // Only the first line is compared in full. Without a newline, find gives npos and the
        // whole output would be compared.
        EXPECT_EQ(run.out.substr(0, run.out.find('\n')), r.first_line) << command_line(r.args);
        EXPECT_EQ(run.out.back(), '\n') << command_line(r.args);
        for (const std::string& word : r.mentions) {
            // The remaining text is only searched for key words, so a help page can be reworded
            // freely as long as it still names them.
            EXPECT_NE(run.out.find(word), std::string::npos)
                << command_line(r.args) << " does not mention " << word;
        }
    }
}

}  // namespace
