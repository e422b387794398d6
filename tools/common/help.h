// SPDX-License-Identifier: MIT
// Usage texts, printed on standard output by --help, -h and "jt65lab help".
#pragma once

#include <optional>
#include <string_view>

std::string_view general_help();
std::string_view encode_help();
std::string_view decode_help();
std::string_view simulate_help();
std::string_view merge_help();

// The help of a command by name, or nullopt for a name that is not a command.
std::optional<std::string_view> command_help(std::string_view command);

// "jt65lab VERSION" and a line break.
std::string_view version_text();
