// SPDX-License-Identifier: MIT
// A scratch FILE* for tests that feed a stream to a reader or capture what a writer prints.
#pragma once

#include <cstdio>
#include <string>

namespace testfile {

// What is left to read from the stream's current position.
inline std::string read_rest(std::FILE* f) {
    std::string out;
    for (int c; (c = std::fgetc(f)) != EOF;)
        out += static_cast<char>(c);
    return out;
}

class TempFile {
  public:
    explicit TempFile(const std::string& contents = "") : file_(std::tmpfile()) {
        std::fputs(contents.c_str(), file_);
        std::rewind(file_);
    }
    ~TempFile() { std::fclose(file_); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    std::FILE* get() const { return file_; }

    // Everything written so far.
    std::string contents() {
        std::fflush(file_);
        std::rewind(file_);
        return read_rest(file_);
    }

  private:
    std::FILE* file_;
};

}  // namespace testfile
