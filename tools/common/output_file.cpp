// SPDX-License-Identifier: MIT
#include "common/output_file.h"

#include <cerrno>
#include <system_error>

#include "common/usage_error.h"

namespace {

// strerror is not safe with threads; this is.
std::string reason(int error) {
    return error != 0 ? std::generic_category().message(error) : "write error";
}

}  // namespace

output_file::output_file(std::string_view path, std::string_view option, std::string_view context)
    : path_(path) {
    errno = 0;
    file_.reset(std::fopen(path_.c_str(), "wb"));
    if (!file_) {
        throw usage_error(std::string(context) + ": " + std::string(option) + ": cannot open " +
                          quote_token(path_) + " for writing: " + reason(errno));
    }
}

std::string output_file::write_and_close(std::string_view text) {
    std::FILE* file = file_.release();
    errno = 0;
    bool written =
        std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fflush(file) == 0;
    int error = errno;
    // fclose reports what a buffered write could not do before.
    if (std::fclose(file) != 0 && written) {
        written = false;
        error = errno;
    }
    return written ? "" : reason(error);
}
