// SPDX-License-Identifier: MIT
// Runs the built jt65lab (path from the build) and captures what it does.
#pragma once

#include <string>
#include <vector>

#include "support/process.h"

inline testproc::Result run_jt65lab(const std::vector<std::string>& args,
                                    const std::string& input = "") {
    return testproc::run(JT65LAB, args, input);
}

// "jt65lab a b c", for failure messages.
inline std::string command_line(const std::vector<std::string>& args) {
    std::string line = "jt65lab";
    for (const std::string& arg : args)
        line += " " + arg;
    return line;
}
