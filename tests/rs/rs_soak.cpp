// SPDX-License-Identifier: MIT
// The long differential run (make soak): WORDS seeded words of every kind through the library
// and the reference decoder, split over worker processes (the diagnostic stream is
// process-wide). Prints the word count, the differences and the outcomes per kind.
// Usage: rs_soak [WORDS [WORKERS [SEED]]]
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "differential.h"

namespace {

// Workers send this struct through a pipe as raw bytes, so it must stay trivially copyable,
// without pointers or containers that own memory.
struct Tally {
    std::uint64_t words = 0, differences = 0, encoder_differences = 0;
    std::array<std::array<std::uint64_t, 3>, differential::KINDS> outcomes{};  // -1, 0, > 0
};

// Worker w takes words w, w + workers, w + 2 * workers and so on: of 10 words, worker 1 of 3
// checks 1, 4 and 7. The shares are disjoint and cover each index below words once.
Tally run_share(std::uint64_t words, int worker, int workers, std::uint64_t seed) {
    differential::Capture capture;
    Tally t;
    for (std::uint64_t i = static_cast<std::uint64_t>(worker); i < words; i += workers) {
        const differential::Case c = differential::make_case(seed, i);
        differential::Observed mine, theirs;
        if (!differential::same_as_reference(c, capture, &mine, &theirs)) {
            // Every difference is counted, but each worker prints only its first five.
            if (++t.differences <= 5) {
                std::fprintf(stderr, "difference at word %" PRIu64 " (%s): %d vs %d\n", i,
                             differential::kind_name(c.kind), mine.result, theirs.result);
            }
        }
        // The test is on the word index, so the same words reach the encoders whatever the worker
        // count. With two workers, they all fall to worker 0.
        if (i % 16 == 0 && !differential::encoders_agree(seed, i)) ++t.encoder_differences;
        ++t.words;
        ++t.outcomes[c.kind][theirs.result < 0 ? 0 : theirs.result == 0 ? 1 : 2];
    }
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    const std::uint64_t words = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 10000000;
    const int workers = argc > 2 ? std::atoi(argv[2]) : 2;
    const std::uint64_t seed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 20261217;
    // atoi gives 0 for text that is not a number, which is refused here; 64 is the size of the
    // pipes array.
    if (workers < 1 || workers > 64) {
        std::fprintf(stderr, "rs_soak: WORKERS must be 1..64\n");
        return 2;
    }
    std::array<int, 64> pipes{};
    for (int w = 0; w < workers; ++w) {
        int fd[2];
        if (pipe(fd) != 0) return 1;
        const pid_t pid = fork();
        if (pid < 0) return 1;
        if (pid == 0) {
            close(fd[0]);
            const Tally t = run_share(words, w, workers, seed);
            // A Tally is far smaller than the 512 bytes POSIX guarantees for an atomic pipe write,
            // so it arrives whole and the worker can exit before the parent reads.
            const ssize_t written = write(fd[1], &t, sizeof t);
            // _exit skips the exit handlers and stdio buffers inherited from the parent.
            _exit(written == static_cast<ssize_t>(sizeof t) ? 0 : 1);
        }
        // The parent must drop its write end before the next fork; otherwise a worker that died
        // without writing would leave the read below waiting instead of seeing end of file.
        close(fd[1]);
        pipes[w] = fd[0];
    }
    Tally total;
    bool complete = true;
    for (int w = 0; w < workers; ++w) {
        Tally t;
        // Once a read comes up short, the && skips the later ones; their tallies add zero and the
        // exit status becomes 1.
        complete = complete && read(pipes[w], &t, sizeof t) == static_cast<ssize_t>(sizeof t);
        close(pipes[w]);
        total.words += t.words;
        total.differences += t.differences;
        total.encoder_differences += t.encoder_differences;
        for (int k = 0; k < differential::KINDS; ++k) {
            for (int o = 0; o < 3; ++o)
                total.outcomes[k][o] += t.outcomes[k][o];
        }
    }
    // Reaps every worker; wait returns -1 when none is left.
    while (wait(nullptr) > 0) {
    }
    std::printf("# rs_soak words=%" PRIu64 " workers=%d seed=%" PRIu64 "\n", words, workers, seed);
    std::printf("%-24s %12s %12s %12s\n", "kind", "failed", "clean", "corrected");
    for (int k = 0; k < differential::KINDS; ++k) {
        std::printf("%-24s %12" PRIu64 " %12" PRIu64 " %12" PRIu64 "\n", differential::kind_name(k),
                    total.outcomes[k][0], total.outcomes[k][1], total.outcomes[k][2]);
    }
    std::printf("words %" PRIu64 ", decoder differences %" PRIu64 ", encoder differences %" PRIu64
                " (every 16th word)\n",
                total.words, total.differences, total.encoder_differences);
    return complete && total.differences == 0 && total.encoder_differences == 0 ? 0 : 1;
}
