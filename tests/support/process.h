// SPDX-License-Identifier: MIT
// Runs a built program with given standard input and captures its output and exit status.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace testproc {

struct Result {
    std::string out;
    std::string err;
    int status = -1;  // exit status, or -1 when the program did not exit normally
    int signal = 0;   // the signal that ended it, if one did
};

inline std::string quote(const std::string& arg) {
    std::string q = "'";
    for (char c : arg)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline std::string slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs program with args; stdin is fed from `input` (closed at its end).
inline Result run(const std::string& program, const std::vector<std::string>& args,
                  const std::string& input) {
    static int serial = 0;
    const auto dir = std::filesystem::temp_directory_path() /
                     ("jt65test_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "in", std::ios::binary) << input;
    std::string command = quote(program);
    for (const auto& a : args) {
        command += ' ';
        command += quote(a);
    }
    for (const auto& [redirect, file] : {std::pair{" <", "in"}, {" >", "out"}, {" 2>", "err"}}) {
        command += redirect;
        command += quote(dir / file);
    }
    const int raw = std::system(command.c_str());
    Result r;
    r.out = slurp(dir / "out");
    r.err = slurp(dir / "err");
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::filesystem::remove_all(dir);
    return r;
}

// A program started in the background with standard output and error going to files and
// standard input a pipe kept open, so that a reader waits, until finish(). SIGINT has its
// default action in it whatever the test runner's is, as in a shell's foreground job.
class Running {
  public:
    Running(const std::string& program, const std::vector<std::string>& args) {
        static int serial = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("jt65run_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
        std::filesystem::create_directories(dir_);
        const std::string out = (dir_ / "out").string(), err = (dir_ / "err").string();
        std::vector<std::string> argv_text{program};
        argv_text.insert(argv_text.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : argv_text)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        int input[2];
        if (::pipe(input) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            std::signal(SIGINT, SIG_DFL);
            // Only calls that are safe between fork and exec in a threaded program.
            const int out_fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int err_fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            ::dup2(input[0], STDIN_FILENO);
            ::dup2(out_fd, STDOUT_FILENO);
            ::dup2(err_fd, STDERR_FILENO);
            for (const int fd : {input[0], input[1], out_fd, err_fd})
                if (fd > STDERR_FILENO) ::close(fd);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(input[0]);
        input_ = input[1];
    }
    ~Running() {
        if (started() && !finished_) {
            signal(SIGKILL);  // a test that gave up on it
            finish();
        }
        std::filesystem::remove_all(dir_);
    }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

    bool started() const { return pid_ > 0; }
    void signal(int number) const { ::kill(pid_, number); }

    // Closes its standard input, waits for it to end and collects what it wrote.
    Result finish() {
        if (!started()) return {};
        ::close(input_);
        int raw = 0;
        while (::waitpid(pid_, &raw, 0) < 0 && errno == EINTR) {
        }
        finished_ = true;
        Result r;
        r.out = slurp(dir_ / "out");
        r.err = slurp(dir_ / "err");
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.signal = WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
        return r;
    }

  private:
    std::filesystem::path dir_;
    pid_t pid_ = -1;
    int input_ = -1;
    bool finished_ = false;
};

}  // namespace testproc
