// SPDX-License-Identifier: MIT
#include "common/bounded_read.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Reads a whole file or stream into memory in 64 KiB chunks and gives nullopt once the text
// exceeds the limit; exactly limit bytes are still returned. Failures are thrown as read_error
// with the system's text, so errno is cleared before reading starts.
constexpr std::size_t chunk = 64 * 1024;

read_error system_error(int error) {
    return read_error(error != 0 ? std::strerror(error) : "read error");
}

struct file_closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

std::optional<std::string> read_file_at_most(const std::string& path, std::size_t limit) {
    errno = 0;
    const std::unique_ptr<std::FILE, file_closer> file(std::fopen(path.c_str(), "rb"));
    if (!file) throw system_error(errno);
    std::string text;
    std::array<char, chunk> buffer;
    for (;;) {
        const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), file.get());
        if (std::ferror(file.get())) throw system_error(errno);
        text.append(buffer.data(), got);
        if (text.size() > limit) return std::nullopt;
        // A short count without an error means the end; a file of exactly 65536 bytes needs a
        // second read that gets 0.
        if (got < buffer.size()) return text;
    }
}

std::optional<std::string> read_stream_at_most(std::istream& in, std::size_t limit) {
    std::string text;
    std::array<char, chunk> buffer;
    errno = 0;
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        if (in.bad()) throw system_error(errno);
        // The last read may set the fail state and still deliver bytes, so gcount is appended
        // before the loop tests the stream again.
        text.append(buffer.data(), static_cast<std::size_t>(in.gcount()));
        if (text.size() > limit) return std::nullopt;
    }
    return text;
}
