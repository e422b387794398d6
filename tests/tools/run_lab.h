// SPDX-License-Identifier: MIT
// Runs the built jt65lab (path from the build) and captures what it does.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "support/process.h"

inline testproc::Result run_jt65lab(const std::vector<std::string>& args,
                                    const std::string& input = "") {
    return testproc::run(JT65LAB, args, input);
}

// The arguments with more after them.
inline std::vector<std::string> with(std::vector<std::string> args,
                                     const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// A short simulation that shards, merges and pools.
inline const std::vector<std::string> ser_run = {"simulate", "--ser",  "0.3,0.4", "--trials",
                                                 "500",      "--seed", "5",       "--json"};

// "jt65lab a b c", for failure messages.
inline std::string command_line(const std::vector<std::string>& args) {
    std::string line = "jt65lab";
    for (const std::string& arg : args)
        line += " " + arg;
    return line;
}

// Two runs of one simulation differ only in their timing and in the command that made them: both
// masked, in JSON ("words_per_second", "command") and in CSV (the last column).
inline std::string without_run_details(const std::string& text) {
    const std::string rate = "\"words_per_second\":";
    const std::string command = "\"command\":";
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, rate.size(), rate) == 0) {
            out += rate + "_";
            for (i += rate.size(); i < text.size() && text[i] != ',' && text[i] != '}';)
                ++i;
        } else if (text.compare(i, command.size(), command) == 0) {
            out += command + "_";
            bool in_string = false;
            for (i += command.size(); i < text.size(); ++i) {
                const char c = text[i];
                if (in_string && c == '\\') {
                    ++i;
                } else if (c == '"') {
                    in_string = !in_string;
                } else if (!in_string && c == ']') {
                    ++i;
                    break;
                }
            }
        } else {
            out += text[i++];
        }
    }
    if (out.starts_with('{')) return out;
    std::string csv;
    std::size_t start = 0;
    for (std::size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = out.substr(start, end - start);
        const std::size_t last = line.rfind(',');
        csv += (line.starts_with('#') || last == std::string::npos ? line
                                                                   : line.substr(0, last) + ",_") +
               "\n";
    }
    return csv + out.substr(start);
}
