// SPDX-License-Identifier: MIT
// jt65lab run in process on input far larger than a word: it reads only what it needs; and on
// input whose reading fails part way.
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <sstream>
#include <streambuf>
#include <string>
#include <system_error>
#include <vector>

#include "jt65/tools/jt65lab.h"

namespace {

// An input of `size` bytes repeating `pattern`, produced as it is read, counting what was read.
class generated_input : public std::streambuf {
  public:
    generated_input(std::string pattern, std::size_t size)
        : pattern_(std::move(pattern)), left_(size) {
        for (std::size_t i = 0; i < chunk_.size(); ++i)
            chunk_[i] = pattern_[i % pattern_.size()];
    }
    std::size_t consumed() const { return produced_ - static_cast<std::size_t>(egptr() - gptr()); }

  protected:
    int_type underflow() override {
        if (left_ == 0) return traits_type::eof();
        const std::size_t n = std::min(left_, chunk_.size() / pattern_.size() * pattern_.size());
        setg(chunk_.data(), chunk_.data(), chunk_.data() + n);
        left_ -= n;
        produced_ += n;
        return traits_type::to_int_type(chunk_[0]);
    }

  private:
    std::string pattern_;
    std::size_t left_;
    std::size_t produced_ = 0;
    std::array<char, 4096> chunk_{};
};

// Gives `text`, then fails as a file buffer of the standard library does when read() fails.
class failing_input : public std::streambuf {
  public:
    explicit failing_input(std::string text) : text_(std::move(text)) {
        setg(text_.data(), text_.data(), text_.data() + text_.size());
    }

  protected:
    int_type underflow() override {
        throw std::ios_base::failure("read failed", std::error_code(EIO, std::system_category()));
    }

  private:
    std::string text_;
};

struct outcome {
    int status;
    std::string out, err;
};

outcome run_lab(std::vector<std::string> args, std::istream& in) {
    args.insert(args.begin(), "jt65lab");
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    std::ostringstream out, err;
    const int status = run_jt65lab(static_cast<int>(argv.size()), argv.data(), in, out, err);
    return {status, out.str(), err.str()};
}

constexpr std::size_t hundred_megabytes = 100u << 20;

TEST(StreamedInput, DecodeStopsAtTheSixtyFourthToken) {
    generated_input source("12 ", hundred_megabytes);
    std::istream in(&source);
    const outcome run = run_lab({"decode"}, in);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "jt65lab: decode: symbol 63 '12' is one too many: 63 symbols needed on standard "
              "input; try 'jt65lab decode --help'\n");
    EXPECT_LT(source.consumed(), 64u * 3 + 4096);
}

// Standard input without end: merge stops reading once it holds more than any result may be.
TEST(StreamedInput, MergeStopsPastTheSizeOfAResult) {
    constexpr std::size_t limit = std::size_t{128} << 20;
    generated_input source(" ", 2 * limit);
    std::istream in(&source);
    const outcome run = run_lab({"merge", "-"}, in);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "jt65lab: merge: standard input is larger than 128 MiB, more than any result; try "
              "'jt65lab merge --help'\n");
    EXPECT_GT(source.consumed(), limit);
    EXPECT_LT(source.consumed(), limit + (1u << 20));
}

// A long token of digits keeps its value, however many leading zeros it has.
TEST(StreamedInput, LongTokenKeepsItsValue) {
    const std::pair<char, std::string> rows[] = {
        {'0', "decode: 1 symbols given on standard input, 63 needed"},
        {'9', "is out of range 0..63"},
    };
    for (const auto& [digit, error] : rows) {
        std::string token(10u << 20, digit);
        token += '5';
        std::istringstream in(token);
        const outcome run = run_lab({"decode"}, in);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(error), std::string::npos) << run.err;
    }
}

TEST(StreamedInput, BatchSkipsAHugeLineAndGoesOn) {
    std::string input(20u << 20, '1');
    input += "\n";
    for (int i = 0; i < 63; ++i)
        input += "0 ";
    std::istringstream in(input);
    const outcome run = run_lab({"decode", "--batch", "--codeword"}, in);
    EXPECT_EQ(run.status, 1);
    const auto second = run.out.find('\n') + 1;
    EXPECT_EQ(run.out.rfind("{\"line\":1,\"error\":", 0), 0u);
    EXPECT_EQ(run.out.substr(second, 12), "{\"result\":0,");
}

// One line of 64 powers, the sent tone (5) standing out.
std::string power_line() {
    std::string line;
    for (int n = 0; n < 64; ++n)
        line += n == 5 ? "9 " : "1 ";
    line.back() = '\n';
    return line;
}

TEST(StreamedInput, SpectrumStopsAtTheFirstWrongLine) {
    const std::string line = power_line();
    const struct {
        const char* name;
        std::string pattern;
        std::string error;
        std::size_t enough;  // what a reader that stops at the error needs to have read
    } cases[] = {
        {"endless first line", "7",
         "line 1, column 65537: the line is longer than 65536 characters", 65537},
        {"endless list of lines", line, "line 64, column 1: more than 63 lines of tone powers",
         64 * line.size()},
    };
    for (const auto& c : cases) {
        generated_input source(c.pattern, hundred_megabytes);
        std::istream in(&source);
        const outcome run = run_lab({"decode", "--spectrum"}, in);
        EXPECT_EQ(run.status, 2) << c.name;
        EXPECT_EQ(run.out, "") << c.name;
        EXPECT_EQ(run.err,
                  "jt65lab: decode: standard input, " + c.error + "; try 'jt65lab decode --help'\n")
            << c.name;
        EXPECT_LT(source.consumed(), c.enough + 4096) << c.name;
    }
}

// A read that fails part way ends the command with the system's reason, exit 2, whatever came
// before; never with the standard library's own words.
TEST(ReadFailure, EveryReaderNamesTheSystemError) {
    const struct {
        std::vector<std::string> args;
        std::string text;  // read before the failure
        std::string out;   // what was written before it
    } cases[] = {
        {{"decode"}, "1 2 3", ""},
        {{"decode", "-"}, "", ""},
        {{"decode", "--spectrum"}, power_line() + "1 1", ""},
        {{"decode", "--batch"},
         "x\n1 2",
         "{\"line\":1,\"error\":\"decode: symbol 0 'x' is not a decimal number 0..63\"}\n"},
        {{"encode", "--batch"}, "RRR\nRR", "{\"message\":\"RRR\","},
    };
    const std::string reason = std::strerror(EIO);
    for (const auto& c : cases) {
        failing_input source(c.text);
        std::istream in(&source);
        const outcome run = run_lab(c.args, in);
        const std::string command = c.args.front();
        EXPECT_EQ(run.status, 2) << c.args.back();
        EXPECT_EQ(run.out.substr(0, c.out.size()), c.out) << c.args.back();
        EXPECT_EQ(run.out.find('\n'), c.out.empty() ? std::string::npos : run.out.size() - 1)
            << "at most the line before the failure: " << run.out;
        EXPECT_EQ(run.err, "jt65lab: " + command + ": cannot read standard input: " + reason + "\n")
            << c.args.back();
    }
}

}  // namespace
