// SPDX-License-Identifier: MIT
// A file named on the command line that receives output: opened when the command starts, so a
// path that cannot be written is refused before any work, and written once at the end.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

class output_file {
  public:
    // Creates or empties path. Throws usage_error, with the system's reason, when it cannot;
    // option is the option that named it ("--plot") and context the command.
    output_file(std::string_view path, std::string_view option, std::string_view context);

    // Writes text and closes the file (once). Returns the system's reason when that fails,
    // else "".
    std::string write_and_close(std::string_view text);

    const std::string& path() const { return path_; }

  private:
    struct closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::string path_;
    std::unique_ptr<std::FILE, closer> file_;
};
