// SPDX-License-Identifier: MIT
// Runs the channel-order entry points on 2000 seeded random words of one case, with only the
// calls under callgrind's instrumentation, so that instructions per call = collected / calls.
// Usage: rs_instructions CASE [CALLS], CASE one of encode, clean, e1, e25, e26, e10f31.
#include <valgrind/callgrind.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "jt65/rs/channel.h"
#include "words.h"

namespace {

constexpr int WORDS = 2000;

using bench_words::make_words;

struct Case {
    const char* name;
    int errors, erasures;
};

constexpr Case CASES[] = {
    {"clean", 0, 0}, {"e1", 1, 0}, {"e25", 25, 0}, {"e26", 26, 0}, {"e10f31", 10, 31}};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: rs_instructions encode|clean|e1|e25|e26|e10f31 [CALLS]\n");
        return 2;
    }
    const std::string which = argv[1];
    const long calls = argc > 2 ? std::strtol(argv[2], nullptr, 10) : WORDS;
    int sink = 0;
    if (which == "encode") {
        const auto words = make_words(WORDS, 0, 0, 1);
        std::array<int, 63> channel;
        rs_encode(words[0].symbols.data(), channel.data());  // first call outside the count
        CALLGRIND_START_INSTRUMENTATION;
        for (long i = 0; i < calls; ++i) {
            rs_encode(words[static_cast<size_t>(i % WORDS)].symbols.data(), channel.data());
            sink += channel[0];
        }
        CALLGRIND_STOP_INSTRUMENTATION;
    } else {
        const Case* c = nullptr;
        for (const Case& candidate : CASES) {
            if (which == candidate.name) c = &candidate;
        }
        if (c == nullptr) {
            std::fprintf(stderr, "rs_instructions: unknown case '%s'\n", which.c_str());
            return 2;
        }
        const auto words =
            make_words(WORDS, c->errors, c->erasures, 1000u + 64u * c->errors + c->erasures);
        std::array<int, 12> decoded;
        int numera0[1] = {words[0].erasure_count};
        sink +=
            rs_decode(words[0].channel.data(), words[0].erasures.data(), numera0, decoded.data());
        CALLGRIND_START_INSTRUMENTATION;
        for (long i = 0; i < calls; ++i) {
            const auto& w = words[static_cast<size_t>(i % WORDS)];
            numera0[0] = w.erasure_count;
            sink += rs_decode(w.channel.data(), w.erasures.data(), numera0, decoded.data());
            sink += decoded[0];
        }
        CALLGRIND_STOP_INSTRUMENTATION;
    }
    std::printf("%ld %d\n", calls, sink);
    return 0;
}
