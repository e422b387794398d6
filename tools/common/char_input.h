// SPDX-License-Identifier: MIT
// Input read a character at a time, where a source that cannot be read at all (a directory, a
// closed standard input) is reported with the system's reason, not as wrong input.
#pragma once

#include <ios>
#include <istream>
#include <stdexcept>
#include <string>
#include <string_view>

// What is read, as errors name it: command "decode", source "standard input" or a quoted file.
struct input_name {
    std::string command;
    std::string source;
};

// A source that cannot be opened or read; main prints what() after "jt65lab: " and exits 2,
// without the usage hint: nothing was typed wrong.
class input_failure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// "COMMAND: cannot read SOURCE: REASON", with the reason the stream's buffer met.
input_failure read_failure(const input_name& name, const std::ios_base::failure& failure);

// "COMMAND: cannot open SOURCE: REASON" for the errno of a failed open.
input_failure open_failure(const input_name& name, int error_number);

// Runs read(); a failed read, which a file buffer of the standard library throws as
// std::ios_base::failure, comes out as read_failure(name).
template <typename Read>
decltype(auto) guarded_read(const input_name& name, Read&& read) {
    try {
        return read();
    } catch (const std::ios_base::failure& failure) {
        throw read_failure(name, failure);
    }
}

// libc++'s buffers end a failed read as the end of the input and leave the system's error in
// errno, where libstdc++'s throw (guarded_read): an end of input met with errno set, after it was
// cleared before the reads, is a read failure too. Throws read_failure's input_failure then.
void check_end(const input_name& name);

// The characters of a stream straight from its buffer; each call throws input_failure when the
// source cannot be read.
class char_input {
  public:
    char_input(std::istream& in, input_name name);

    // The next character, or EOF; not consumed.
    int peek();
    // The next character, or EOF; consumed.
    int take();

    const input_name& name() const { return name_; }

  private:
    std::streambuf* buffer_;
    input_name name_;
};
