// SPDX-License-Identifier: MIT
// simulate keeps its work: its files are checked before the first trial, a write that fails
// keeps the others and says why, and a stop (Ctrl+C) prints the point in progress.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>
#include <thread>

#include "jt65/tools/jt65lab.h"
#include "run_lab.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// A scratch directory, removed with the test.
class KeepWork : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("jt65keep_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

  private:
    fs::path dir_;
};

// Endless but for a stop: 26 errors, where words mostly fail and some decode.
const std::vector<std::string> endless = {"simulate",      "--errors", "26,27", "--trials",
                                          "1000000000000", "--seed",   "3",     "--quiet"};

// The counts of the one point of a --json run.
std::vector<long> counts(const json& point) {
    return {point.at("trials").get<long>(), point.at("decoded").get<long>(),
            point.at("failed").get<long>(), point.at("wrong").get<long>()};
}

// A stopped --json run holds one partial point: the counts of a run of just its trials.
void expect_partial_first_point(const std::string& out) {
    const json result = json::parse(out);
    ASSERT_EQ(result.at("points").size(), 1u) << out;
    const json& point = result.at("points")[0];
    EXPECT_EQ(point.value("partial", false), true) << out;
    const long trials = point.at("trials").get<long>();
    ASSERT_GT(trials, 0) << out;
    const auto exact = run_jt65lab({"simulate", "--errors", "26", "--trials",
                                    std::to_string(trials), "--seed", "3", "--json"});
    ASSERT_EQ(exact.status, 0) << exact.err;
    const json whole = json::parse(exact.out).at("points")[0];
    EXPECT_FALSE(whole.contains("partial"));
    EXPECT_EQ(counts(point), counts(whole));
}

TEST_F(KeepWork, OutputFileHoldsWhatStandardOutputWouldHave) {
    const std::vector<std::string> run = {"simulate", "--ser", "0.35,0.4", "--trials", "200"};
    for (const std::string format : {"--json", "--csv"}) {
        const auto plain = run_jt65lab(with(run, {format}));
        ASSERT_EQ(plain.status, 0) << plain.err;
        const auto to_file = run_jt65lab(with(run, {format, "--output", path("result")}));
        EXPECT_EQ(to_file.status, 0) << to_file.err;
        EXPECT_EQ(to_file.out, "") << format;
        EXPECT_EQ(without_run_details(testproc::slurp(path("result"))),
                  without_run_details(plain.out))
            << format;
    }
    // merge writes there too, and may replace the file it reads.
    const auto shard = run_jt65lab(with(run, {"--json", "--output", path("shard")}));
    ASSERT_EQ(shard.status, 0) << shard.err;
    const std::string before = testproc::slurp(path("shard"));
    const auto merged = run_jt65lab({"merge", "--json", "--output", path("shard"), path("shard")});
    EXPECT_EQ(merged.status, 0) << merged.err;
    EXPECT_EQ(without_run_details(testproc::slurp(path("shard"))), without_run_details(before));
}

// Endless runs: only an error before the first trial lets them return.
TEST_F(KeepWork, UnwritablePathsAreRefusedBeforeAnyTrial) {
    struct row {
        std::string option, file, reason;
    };
    const std::vector<row> rows = {
        {"--output", path("missing/result"), "No such file or directory"},
        {"--plot", path("missing/plot.svg"), "No such file or directory"},
        {"--output", path(""), "Is a directory"},
    };
    for (const row& r : rows) {
        const auto run = run_jt65lab(with(endless, {r.option, r.file}));
        EXPECT_EQ(run.status, 2) << r.option << " " << r.file;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "jt65lab: simulate: " + r.option + ": cannot open '" + r.file +
                               "' for writing: " + r.reason + "; try 'jt65lab simulate --help'\n");
    }
    // A usage error elsewhere leaves the files alone.
    const auto typo = run_jt65lab(
        {"simulate", "--errors", "99", "--output", path("kept"), "--plot", path("kept.svg")});
    EXPECT_EQ(typo.status, 2);
    EXPECT_FALSE(fs::exists(path("kept")));
    EXPECT_FALSE(fs::exists(path("kept.svg")));
}

TEST_F(KeepWork, AFailedWriteKeepsTheOthersAndSaysWhy) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    const std::vector<std::string> run = {"simulate", "--errors", "20,30",
                                          "--trials", "100",      "--csv"};
    const auto plain = run_jt65lab(run);
    ASSERT_EQ(plain.status, 0) << plain.err;

    const auto plot_lost = run_jt65lab(with(run, {"--plot", "/dev/full"}));
    EXPECT_EQ(plot_lost.status, 2);
    EXPECT_EQ(without_run_details(plot_lost.out), without_run_details(plain.out));
    EXPECT_EQ(plot_lost.err,
              "jt65lab: simulate: cannot write the plot to '/dev/full': No space left on device\n");

    const auto result_lost =
        run_jt65lab(with(run, {"--output", "/dev/full", "--plot", path("plot.svg")}));
    EXPECT_EQ(result_lost.status, 2);
    EXPECT_EQ(result_lost.out, "");
    EXPECT_EQ(result_lost.err,
              "jt65lab: simulate: cannot write the result to '/dev/full': No space left on "
              "device\n");
    EXPECT_EQ(testproc::slurp(path("plot.svg")).rfind("<?xml", 0), 0u);
}

// In process, from another thread: what a program embedding jt65lab does.
TEST_F(KeepWork, AStopFromAnotherThreadPrintsThePartialPoint) {
    std::vector<std::string> args = with({"jt65lab"}, with(endless, {"--json", "--threads", "2"}));
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    lab_stop stop;
    std::thread stopper([&stop] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        stop.requested = true;
    });
    std::istringstream in;
    std::ostringstream out, err;
    const int status = run_jt65lab(static_cast<int>(argv.size()), argv.data(), in, out, err, &stop);
    stopper.join();
    EXPECT_EQ(status, 130) << err.str();
    EXPECT_FALSE(stop.accepting);
    expect_partial_first_point(out.str());

    // The mark survives a merge, and the table says what it means.
    std::ofstream(path("stopped.json")) << out.str();
    const long trials = json::parse(out.str()).at("points")[0].at("trials").get<long>();
    const auto table = run_jt65lab({"merge", path("stopped.json")});
    EXPECT_EQ(table.status, 0) << table.err;
    EXPECT_NE(table.out.find("\n# interrupted: the points finished so far, the last one partial "
                             "after " +
                             std::to_string(trials) + " trials\n"),
              std::string::npos)
        << table.out;
    const auto again = run_jt65lab({"merge", "--json", path("stopped.json")});
    EXPECT_EQ(json::parse(again.out).at("points")[0].value("partial", false), true) << again.out;
}

// Runs args, sends `number` once the first trials have had time to finish, and returns what the
// run did; a generous wait, longer if the machine is too busy to start them.
testproc::Result stopped_by(int number, const std::vector<std::string>& args,
                            const std::function<bool(const testproc::Result&)>& counted) {
    testproc::Result r;
    for (int wait_ms = 500; wait_ms <= 8000; wait_ms *= 2) {
        testproc::Running lab(JT65LAB, args);
        if (!lab.started()) return r;
        std::this_thread::sleep_for(std::chrono::milliseconds(wait_ms));
        lab.signal(number);
        r = lab.finish();
        if (r.status != 128 + number || counted(r)) return r;
    }
    return r;
}

bool has_points(const testproc::Result& r) {
    return !json::parse(r.out).at("points").empty();
}

// Ctrl+C, and the signals that end a job when its terminal goes or the system shuts down.
TEST(Signals, PrintThePartialPointAndExitWith128PlusTheSignal) {
    for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
        const testproc::Result r = stopped_by(number, with(endless, {"--json"}), has_points);
        ASSERT_EQ(r.status, 128 + number) << "signal " << number << ": " << r.err;
        ASSERT_TRUE(has_points(r)) << "no trial finished before signal " << number;
        expect_partial_first_point(r.out);
    }
}

// The file of --output keeps the old result until the new one is complete: a run that is
// killed leaves it as it was, one that is stopped writes what it counted in its place.
TEST_F(KeepWork, AKilledRunLeavesThePreviousOutput) {
    const std::string file = path("prev.json");
    const std::string previous = "{\"the previous result\": true}\n";
    std::ofstream(file) << previous;
    const auto args = with(endless, {"--json", "--output", file});
    {
        testproc::Running lab(JT65LAB, args);
        ASSERT_TRUE(lab.started());
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        lab.signal(SIGKILL);
        EXPECT_EQ(lab.finish().signal, SIGKILL);
    }
    EXPECT_EQ(testproc::slurp(file), previous);
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(file).parent_path()), {}), 1)
        << "a file was left beside it";

    const testproc::Result r = stopped_by(SIGTERM, args, [&](const testproc::Result&) {
        return !json::parse(testproc::slurp(file)).at("points").empty();
    });
    ASSERT_EQ(r.status, 128 + SIGTERM) << r.err;
    expect_partial_first_point(testproc::slurp(file));
}

// A script's background job starts with SIGINT ignored; Ctrl+C at the terminal is not for it.
TEST(Signals, AnIgnoredInterruptStaysIgnored) {
    const std::vector<std::string> args =
        with({"-c", "trap '' INT; exec \"$0\" \"$@\"", JT65LAB}, with(endless, {"--json"}));
    testproc::Running lab("/bin/sh", args);
    ASSERT_TRUE(lab.started());
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    lab.signal(SIGINT);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    lab.signal(SIGTERM);
    const testproc::Result r = lab.finish();
    EXPECT_EQ(r.status, 128 + SIGTERM) << r.err;
}

// Two outputs on one file would write one over the other; refused before the first trial
// (the run is endless otherwise), whatever path or link names it.
TEST_F(KeepWork, TwoOutputsOnOneFileAreRefused) {
    std::ofstream(path("exists.out")) << "kept\n";
    fs::create_symlink(path("exists.out"), path("link"));
    fs::create_hard_link(path("exists.out"), path("hard"));
    fs::create_directory(path("sub"));
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {path("new.out"), path("new.out")},
        {path("new.out"), path("sub/../new.out")},
        {path("exists.out"), path("link")},
        {path("hard"), path("exists.out")},
    };
    for (const auto& [output, plot] : pairs) {
        const auto run = run_jt65lab(with(endless, {"--output", output, "--plot", plot}));
        EXPECT_EQ(run.status, 2) << output << " " << plot;
        EXPECT_EQ(run.err, "jt65lab: simulate: --plot (argument 11) '" + plot +
                               "' is the file of --output '" + output +
                               "'; give each its own file; try 'jt65lab simulate --help'\n");
    }
    EXPECT_EQ(testproc::slurp(path("exists.out")), "kept\n");
    EXPECT_FALSE(fs::exists(path("new.out")));
    // merge too, though it may write over a file it reads.
    const auto merge = run_jt65lab(
        {"merge", "--output", path("link"), "--plot", path("exists.out"), path("exists.out")});
    EXPECT_EQ(merge.status, 2);
    EXPECT_NE(merge.err.find("is the file of --output"), std::string::npos) << merge.err;
}

// A sanitizer reserves more address space than any limit a test could set.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool sanitized = true;
#elif defined(__has_feature)
constexpr bool sanitized = __has_feature(address_sanitizer) || __has_feature(thread_sanitizer);
#else
constexpr bool sanitized = false;
#endif

// 157 workers of 8 MB stacks each cannot fit in 400 MB: the system refuses one of them.
TEST(Threads, AWorkerThatCannotStartIsAnErrorNotAnAbort) {
    if (sanitized) GTEST_SKIP() << "a sanitizer does not run under an address-space limit";
    const auto r = testproc::run(
        "/bin/sh",
        {"-c",
         "ulimit -s 8192 && ulimit -v 400000 && export MALLOC_ARENA_MAX=1 && exec \"$0\" \"$@\"",
         JT65LAB, "simulate", "--errors", "20", "--trials", "10000", "--threads", "1024"},
        "");
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_EQ(r.out, "");
    const std::regex expected(
        "jt65lab: simulate: cannot start worker thread [0-9]+ of 157: [A-Za-z ]+; try fewer "
        "--threads\n");
    EXPECT_TRUE(std::regex_match(r.err, expected)) << r.err;
}

// Only a simulation acts on Ctrl+C: a command waiting for input ends as it always did.
TEST(CtrlC, EndsACommandWaitingForInput) {
    testproc::Running lab(JT65LAB, {"decode", "--batch"});
    ASSERT_TRUE(lab.started());
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    lab.signal(SIGINT);
    const testproc::Result r = lab.finish();
    EXPECT_EQ(r.signal, SIGINT);
    EXPECT_EQ(r.out, "");
}

}  // namespace
