// SPDX-License-Identifier: MIT
#include "common/char_input.h"

#include <cerrno>
#include <cstring>
#include <system_error>

namespace {

// Reads characters straight from a stream's buffer and turns a failed read into an input_failure
// naming the command and the source. A failure can show in two ways: guarded_read converts a
// thrown one, and check_end looks at errno once a read has returned the end of input.
std::string reason_of(const std::ios_base::failure& failure) {
    // The library's file buffer carries the system error; a bare stream error leaves it in errno.
    if (failure.code().category() != std::iostream_category()) return failure.code().message();
    return errno != 0 ? std::strerror(errno) : "read error";
}

}  // namespace

input_failure read_failure(const input_name& name, const std::ios_base::failure& failure) {
    return input_failure(name.command + ": cannot read " + name.source + ": " + reason_of(failure));
}

input_failure open_failure(const input_name& name, int error_number) {
    return input_failure(name.command + ": cannot open " + name.source + ": " +
                         std::strerror(error_number));
}

char_input::char_input(std::istream& in, input_name name)
    : buffer_(in.rdbuf()), name_(std::move(name)) {}

void check_end(const input_name& name) {
    if (errno != 0) {
        throw input_failure(name.command + ": cannot read " + name.source + ": " +
                            std::strerror(errno));
    }
}

int char_input::peek() {
    // An errno left over from earlier work would make a plain end of input look like a failed
    // read, so it is cleared before the buffer is touched.
    errno = 0;
    const int c = guarded_read(name_, [this] { return buffer_->sgetc(); });
    if (c == std::char_traits<char>::eof()) check_end(name_);
    return c;
}

int char_input::take() {
    errno = 0;
    const int c = guarded_read(name_, [this] { return buffer_->sbumpc(); });
    if (c == std::char_traits<char>::eof()) check_end(name_);
    return c;
}
