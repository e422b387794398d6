// SPDX-License-Identifier: MIT
// The one kind of failure jt65lab reports with exit status 2: bad arguments or bad input.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "jt65/diagnostics/printable.h"

// Thrown by argument and input parsing; main prints what() after "jt65lab: " and exits 2.
class usage_error : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Tokens are quoted in messages as the library quotes them.
using jt65::quote_token;
