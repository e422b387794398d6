// SPDX-License-Identifier: MIT
// Runs the built jt65lab as a separate process and captures what it does.
#pragma once

#include <string>
#include <vector>

struct tool_run {
    int status = -1;  // exit status, or -1 when the process did not exit normally
    std::string out;
    std::string err;
};

// Starts jt65lab with args, feeds it input on standard input, and waits for it to end.
tool_run run_jt65lab(const std::vector<std::string>& args, const std::string& input = "");

// "jt65lab a b c", for failure messages.
std::string command_line(const std::vector<std::string>& args);
