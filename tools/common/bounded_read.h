// SPDX-License-Identifier: MIT
// A whole input read into memory, but never more than a limit of it: a larger one is refused
// once the limit is passed, whatever its size, so that no input can take more memory.
#pragma once

#include <cstddef>
#include <istream>
#include <optional>
#include <stdexcept>
#include <string>

// A read that failed; what() is the system's reason ("No such file or directory").
class read_error : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The file's bytes, or nothing when it holds more than limit of them.
std::optional<std::string> read_file_at_most(const std::string& path, std::size_t limit);

// The same for the rest of a stream (standard input).
std::optional<std::string> read_stream_at_most(std::istream& in, std::size_t limit);
