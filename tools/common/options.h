// SPDX-License-Identifier: MIT
// Command-line options shared by every command: options first, then operands.
#pragma once

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <vector>

struct option_spec {
    std::string_view name;  // with its dashes, "--json"
    bool takes_value;
    std::string_view short_name = {};  // "-h", or empty
};

// One table of a command's options from the tables of its groups.
template <std::size_t... N>
constexpr std::array<option_spec, (N + ...)> joined_options(
    const std::array<option_spec, N>&... groups) {
    std::array<option_spec, (N + ...)> all{};
    auto at = all.begin();
    ((at = std::copy(groups.begin(), groups.end(), at)), ...);
    return all;
}

// What a command accepts and how its errors read.
struct command_syntax {
    std::string_view context;             // prefixes every error: "encode"; empty at top level
    std::span<const option_spec> known;   // its options
    std::string_view operands;            // what follows the options: "the message words"
    bool operands_may_begin_with_minus;   // hint at "--" when an unknown option shows up
    bool operands_are_a_command = false;  // they bring their own options: no check for late ones
    // An option whose value is text of several words ("--message"): words left unquoted after
    // it are told to be quoted rather than taken for operands.
    std::string_view text_option = {};
};

struct option_value {
    std::string_view name;   // the long name, whichever form was given
    std::string_view value;  // empty for a flag
    int index;               // position of the option in argv
    int value_index;         // position of its value: index + 1, or index for "--name=value"
};

struct parsed_args {
    std::vector<option_value> options;
    std::vector<std::string_view> operands;
    int first_operand = 0;  // argv index of operands[0]

    bool has(std::string_view name) const;
    const option_value* find(std::string_view name) const;
};

// Parses argv[first..]: options until "--" or the first argument that is not an option ("-"
// alone is an operand). A value follows its option as the next argument or after "=".
// Throws usage_error for an unknown option, a missing or unexpected value, a repeated option,
// and a known option placed among the operands (unless "--" came first or they are a command),
// and for operands right after the syntax's text option.
parsed_args parse_args(std::span<char* const> argv, int first, const command_syntax& syntax);
