// SPDX-License-Identifier: MIT
// jt65lab run in process from several threads at once: each run gives what it gives alone, none
// of them writes to the process's standard output, and the program that runs them finds the
// library's C functions printing as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "jt65/message/message.h"
#include "jt65/tools/jt65lab.h"

namespace {

struct lab_result {
    int status = -1;
    std::string out, err;

    bool operator==(const lab_result&) const = default;
};

lab_result run_lab_once(std::vector<std::string> args) {
    args.insert(args.begin(), "jt65lab");
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    std::istringstream in;
    std::ostringstream out, err;
    const int status = run_jt65lab(static_cast<int>(argv.size()), argv.data(), in, out, err);
    return {status, out.str(), err.str()};
}

// A "CQ nnn" first field is what the unpacker would announce on the console.
const std::string cq_message = "CQ 123 0Q8ZXW PM95";

// The sent symbols of cq_message with three of them wrong, as decode arguments.
std::vector<std::string> damaged_word() {
    const lab_result sent = run_lab_once({"encode", "--symbols", cq_message});
    std::istringstream line(sent.out);
    std::vector<std::string> args{"decode"};
    for (int symbol; line >> symbol;) {
        const std::size_t slot = args.size() - 1;
        if (slot == 3 || slot == 30 || slot == 60) symbol = (symbol + 7) % 64;
        args.push_back(std::to_string(symbol));
    }
    return args;
}

// Without the words/s column, the one thing two runs of a simulation may differ in.
std::string without_rates(const std::string& csv) {
    std::string kept;
    std::istringstream lines(csv);
    for (std::string line; std::getline(lines, line);)
        kept += line.substr(0, line.rfind(',')) + "\n";
    return kept;
}

// What the C unpacker prints for cq_message: its "CQ ,nnn" line.
std::string c_unpacker_line() {
    char text[MESSAGE_LENGTH + 1] = {};
    cq_message.copy(text, MESSAGE_LENGTH);
    int symbols[12];
    pack_message(text, symbols);
    testing::internal::CaptureStdout();
    unpack_message(symbols, text);
    return testing::internal::GetCapturedStdout();
}

lab_result comparable(lab_result r, bool simulation) {
    if (simulation) r.out = without_rates(r.out);
    return r;
}

TEST(ConcurrentRuns, AgreeWithSerialRunsAndLeaveStandardOutputAlone) {
    constexpr int THREADS = 4;
    constexpr int ROUNDS = 1000;
    struct command {
        std::vector<std::string> args;
        bool simulation = false;
    };
    const std::vector<command> commands = {
        {{"encode", cq_message}},
        {damaged_word()},
        {{"simulate", "--errors", "24,26", "--message", cq_message, "--trials", "4", "--seed", "3",
          "--threads", "1", "--quiet", "--csv"},
         true},
        {{"encode", "--bogus", cq_message}},
    };

    ASSERT_EQ(c_unpacker_line(), "CQ ,123\n");
    testing::internal::CaptureStdout();
    std::vector<lab_result> alone;
    for (const command& c : commands)
        alone.push_back(comparable(run_lab_once(c.args), c.simulation));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "from runs one at a time";

    // What the runs are, lest four alike failures pass as agreement.
    ASSERT_EQ(commands[1].args.size(), 64u);
    EXPECT_EQ(alone[0].status, 0);
    EXPECT_NE(alone[0].out.find(cq_message), std::string::npos) << alone[0].out;
    EXPECT_EQ(alone[1].status, 0);
    EXPECT_NE(alone[1].out.find(cq_message), std::string::npos) << alone[1].out;
    EXPECT_EQ(alone[2].status, 0);
    EXPECT_EQ(std::count(alone[2].out.begin(), alone[2].out.end(), '\n'), 3) << alone[2].out;
    EXPECT_EQ(alone[3].status, 2);
    EXPECT_EQ(alone[3].out, "");
    EXPECT_NE(alone[3].err, "");
    for (const lab_result& r : {alone[0], alone[1], alone[2]})
        EXPECT_EQ(r.err, "");

    // Each thread starts at another command, so that different commands overlap.
    struct thread_outcome {
        int differing = 0;
        std::string first;
    };
    std::vector<thread_outcome> outcomes(THREADS);
    testing::internal::CaptureStdout();
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < ROUNDS; ++round) {
                const std::size_t k = static_cast<std::size_t>(t + round) % commands.size();
                const lab_result got =
                    comparable(run_lab_once(commands[k].args), commands[k].simulation);
                if (got == alone[k]) continue;
                if (outcomes[t].differing++ == 0)
                    outcomes[t].first = "command " + std::to_string(k) + ": status " +
                                        std::to_string(got.status) + ", out\n" + got.out + "err\n" +
                                        got.err;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    const std::string printed = testing::internal::GetCapturedStdout();

    for (int t = 0; t < THREADS; ++t)
        EXPECT_EQ(outcomes[t].differing, 0) << "thread " << t << ", first: " << outcomes[t].first;
    EXPECT_EQ(printed, "") << "on standard output while the threads ran";
    // The runs are over: whatever they did to keep the library quiet must not outlast them.
    EXPECT_EQ(c_unpacker_line(), "CQ ,123\n");
}

}  // namespace
