// SPDX-License-Identifier: MIT
// Usage and input errors of jt65lab: exit 2, nothing on standard output, one line on standard
// error.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "run_lab.h"

struct usage_case {
    std::string name;
    std::vector<std::string> args;
    std::string input;  // standard input
    std::string error;  // after "jt65lab: ", without the line break

    friend void PrintTo(const usage_case& c, std::ostream* os) { *os << c.name; }
};

inline void expect_usage_error(const usage_case& c) {
    const auto run = run_jt65lab(c.args, c.input);
    EXPECT_EQ(run.status, 2) << c.name;
    EXPECT_EQ(run.out, "") << c.name;
    EXPECT_EQ(run.err, "jt65lab: " + c.error + "\n") << c.name;
}

// Cases written without the command: its name goes before the arguments and before the error,
// and its help hint after it.
inline std::vector<usage_case> of_command(const std::string& command,
                                          std::vector<usage_case> cases) {
    for (usage_case& c : cases) {
        c.args.insert(c.args.begin(), command);
        c.error = command + ": " + c.error + "; try 'jt65lab " + command + " --help'";
    }
    return cases;
}
