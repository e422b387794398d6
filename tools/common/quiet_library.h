// SPDX-License-Identifier: MIT
// Silences the library's console lines for as long as it lives.
#pragma once

#include <cstdio>

// The decoder's and the unpacker's console lines would mix with output that other programs
// parse; jt65lab refuses a repeated erasure before decoding and shows the received text anyway.
class quiet_library {
  public:
    quiet_library();
    ~quiet_library();
    quiet_library(const quiet_library&) = delete;
    quiet_library& operator=(const quiet_library&) = delete;

  private:
    std::FILE* rs_;
    std::FILE* message_;
};
