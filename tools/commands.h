// SPDX-License-Identifier: MIT
// The commands of jt65lab. Each takes argv and the index of its first own argument and returns
// what to print on standard output with the exit status; usage and input errors are thrown as
// usage_error, so nothing reaches standard output then.
#pragma once

#include <span>
#include <string>

struct command_result {
    std::string output;
    int status = 0;
};

command_result run_encode(std::span<char* const> argv, int first);
command_result run_decode(std::span<char* const> argv, int first);
command_result run_simulate(std::span<char* const> argv, int first);
command_result run_merge(std::span<char* const> argv, int first);

// The table of example messages shown by "encode --examples".
std::string examples_table();
