// SPDX-License-Identifier: MIT
#include "run_tool.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace {

// unique_ptr calls this only for a non-null pointer, so fclose never receives null.
struct file_closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using file_ptr = std::unique_ptr<std::FILE, file_closer>;

// Temporary files instead of pipes: nothing can block however much either side writes.
file_ptr temporary_file() {
    file_ptr file(std::tmpfile());
    if (!file) throw std::runtime_error("cannot create a temporary file");
    return file;
}

// The child writes through a duplicated descriptor that shares this file's offset, which is left
// at the end of its output; without the rewind nothing would be read.
std::string read_all(std::FILE* file) {
    std::rewind(file);
    std::string text;
    char chunk[4096];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        text.append(chunk, got);
    return text;
}

}  // namespace

std::string command_line(const std::vector<std::string>& args) {
    std::string line = "jt65lab";
    for (const std::string& arg : args)
        line += " " + arg;
    return line;
}

tool_run run_jt65lab(const std::vector<std::string>& args, const std::string& input) {
    const file_ptr in = temporary_file();
    const file_ptr out = temporary_file();
    const file_ptr err = temporary_file();
    std::fwrite(input.data(), 1, input.size(), in.get());
    // The child reads the descriptor, not this stdio buffer, so the bytes must be flushed first
    // and the shared offset then moved back to the start.
    std::fflush(in.get());
    std::rewind(in.get());

    std::vector<char*> argv;
    std::string path = JT65LAB_PATH;
    argv.push_back(path.data());
    // execv takes non-const pointers, so argv points into these copies and path; neither may
    // change or go away before the exec.
    std::vector<std::string> copies(args);
    for (std::string& arg : copies)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("cannot start jt65lab");
    if (child == 0) {
        dup2(fileno(in.get()), STDIN_FILENO);
        dup2(fileno(out.get()), STDOUT_FILENO);
        dup2(fileno(err.get()), STDERR_FILENO);
        execv(argv[0], argv.data());
        // Reached only when execv fails; _exit skips the exit handlers and stdio buffers inherited
        // from the parent.
        _exit(127);
    }

    int wait_status = 0;
    if (waitpid(child, &wait_status, 0) != child) throw std::runtime_error("lost jt65lab");
    tool_run run;
    // A child ended by a signal has no exit status and gives -1.
    run.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
    run.out = read_all(out.get());
    run.err = read_all(err.get());
    return run;
}
