// SPDX-License-Identifier: MIT
// Command-line options shared by every command: options first, then operands.
#pragma once

#include <span>
#include <string_view>
#include <vector>

struct option_spec {
    std::string_view name;  // with its dashes, "--json"
    bool takes_value;
};

struct option_value {
    std::string_view name;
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
// Throws usage_error for an unknown option, a missing or unexpected value, or a repeated
// option; context ("encode") prefixes the message.
parsed_args parse_args(std::span<char* const> argv, int first, std::span<const option_spec> known,
                       std::string_view context);
