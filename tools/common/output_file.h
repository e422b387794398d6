// SPDX-License-Identifier: MIT
// A file named on the command line that receives output. It is checked when the command starts,
// so a path that cannot be written is refused before any work, and written once at the end:
// into a new file beside it, renamed over it only when complete, so that a run that fails or is
// killed leaves the file as it was. A device or a pipe is written in place.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

class output_file {
  public:
    // Throws usage_error, with the system's reason, when path cannot be written; option is the
    // option that named it ("--plot") and context the command.
    output_file(std::string_view path, std::string_view option, std::string_view context);

    // Writes text and closes the file (once). Returns the system's reason when that fails,
    // else "", and then the file is as it was before.
    std::string write_and_close(std::string_view text);

    const std::string& path() const { return path_; }
    const std::string& option() const { return option_; }

    // Whether both name one file, by any path or link. Devices and pipes never count as one:
    // two outputs may well both go to /dev/null.
    bool same_file(const output_file& other) const;

  private:
    struct closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::string write_replacing(std::string_view text);

    std::string path_;
    std::string option_;
    std::string target_;                         // path_, with a symbolic link followed
    std::unique_ptr<std::FILE, closer> stream_;  // a device or a pipe, opened at once
    bool in_place_ = false;
    bool exists_ = false;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    mode_t mode_ = 0;  // kept by the file that replaces it
};
