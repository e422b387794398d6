// SPDX-License-Identifier: MIT
#include "common/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "common/usage_error.h"

namespace {

namespace fs = std::filesystem;

// strerror is not safe with threads; this is.
std::string reason(int error) {
    return error != 0 ? std::generic_category().message(error) : "write error";
}

// A symbolic link is followed, so that the file it names is replaced and the link kept.
std::string followed(const std::string& path) {
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
    std::error_code error;
    const fs::path target = fs::weakly_canonical(path, error);
    return error ? path : target.string();
}

// The new file beside target, created with O_EXCL under a name no other writer uses; the
// caller removes it. Returns -1 with errno set when the folder refuses it.
int create_beside(const std::string& target, std::string& temporary) {
    const fs::path file(target);
    // Short enough for any file system's limit on a name, however long the target's is.
    const std::string base = file.filename().string().substr(0, 180);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = (file.parent_path() / ("." + base + "." + std::to_string(::getpid()) + "." +
                                           std::to_string(attempt) + ".part"))
                        .string();
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool write_all(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

output_file::output_file(std::string_view path, std::string_view option, std::string_view context)
    : path_(path), option_(option), target_(followed(path_)) {
    const auto refuse = [&](int error) {
        return usage_error(std::string(context) + ": " + option_ + ": cannot open " +
                           quote_token(path_) + " for writing: " + reason(error));
    };
    struct stat info {};
    exists_ = ::stat(target_.c_str(), &info) == 0;
    if (exists_) {
        device_ = info.st_dev;
        inode_ = info.st_ino;
        mode_ = info.st_mode & 07777;
        if (S_ISDIR(info.st_mode)) throw refuse(EISDIR);
        if (!S_ISREG(info.st_mode)) {
            in_place_ = true;
            errno = 0;
            stream_.reset(std::fopen(path_.c_str(), "wb"));
            if (!stream_) throw refuse(errno);
            return;
        }
        if (::access(target_.c_str(), W_OK) != 0) throw refuse(errno);
    }
    // The folder must take the new file; nothing is left there until the end.
    std::string temporary;
    const int fd = create_beside(target_, temporary);
    if (fd < 0) throw refuse(errno);
    ::close(fd);
    ::unlink(temporary.c_str());
}

std::string output_file::write_and_close(std::string_view text) {
    if (!in_place_) return write_replacing(text);
    std::FILE* file = stream_.release();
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

std::string output_file::write_replacing(std::string_view text) {
    std::string temporary;
    const int fd = create_beside(target_, temporary);
    if (fd < 0) return reason(errno);
    bool done = write_all(fd, text) && (!exists_ || ::fchmod(fd, mode_) == 0) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && done) {
        done = false;
        error = errno;
    }
    if (done && ::rename(temporary.c_str(), target_.c_str()) != 0) {
        done = false;
        error = errno;
    }
    if (!done) ::unlink(temporary.c_str());
    return done ? "" : reason(error);
}

bool output_file::same_file(const output_file& other) const {
    if (in_place_ || other.in_place_) return false;
    if (exists_ && other.exists_) return device_ == other.device_ && inode_ == other.inode_;
    if (exists_ != other.exists_) return false;
    std::error_code error, other_error;
    const fs::path mine = fs::weakly_canonical(fs::absolute(target_), error);
    const fs::path theirs = fs::weakly_canonical(fs::absolute(other.target_), other_error);
    return !error && !other_error && mine == theirs;
}
