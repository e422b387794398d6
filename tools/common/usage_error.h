// SPDX-License-Identifier: MIT
// The one kind of failure jt65lab reports with exit status 2: bad arguments or bad input.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

// Thrown by argument and input parsing; main prints what() after "jt65lab: " and exits 2.
class usage_error : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A token as it may appear inside a one-line message: quoted, bytes outside printable ASCII
// written as \xNN, and cut short after a few dozen characters.
std::string quote_token(std::string_view token);
