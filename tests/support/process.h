// SPDX-License-Identifier: MIT
// Runs a built program with given standard input and captures its output and exit status.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace testproc {

struct Result {
    std::string out;
    std::string err;
    int status = -1;  // exit status, or -1 when the program did not exit normally
};

inline std::string quote(const std::string& arg) {
    std::string q = "'";
    for (char c : arg)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline std::string slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs program with args; stdin is fed from `input` (closed at its end).
inline Result run(const std::string& program, const std::vector<std::string>& args,
                  const std::string& input) {
    static int serial = 0;
    const auto dir = std::filesystem::temp_directory_path() /
                     ("jt65test_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "in", std::ios::binary) << input;
    std::string command = quote(program);
    for (const auto& a : args) {
        command += ' ';
        command += quote(a);
    }
    for (const auto& [redirect, file] : {std::pair{" <", "in"}, {" >", "out"}, {" 2>", "err"}}) {
        command += redirect;
        command += quote(dir / file);
    }
    const int raw = std::system(command.c_str());
    Result r;
    r.out = slurp(dir / "out");
    r.err = slurp(dir / "err");
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::filesystem::remove_all(dir);
    return r;
}

}  // namespace testproc
