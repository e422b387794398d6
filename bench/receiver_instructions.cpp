// SPDX-License-Identifier: MIT
// Instructions per decode of the soft search, for callgrind (only the decodes are
// instrumented): "soft" runs whole searches on words far below the limit, so that every one
// spends its budget (a decode there is drawing a set, its information-set decode and weighing
// the candidate); "soft-second-tones" the same with two second tones tried in each set
// (soft:T:2); "information-set" is the information-set decode alone, on fixed sets.
// Usage: receiver_instructions soft|soft-second-tones|information-set [CALLS]
#include <valgrind/callgrind.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "information_set.h"
#include "jt65/receiver/decoder.h"
#include "received_words.h"

namespace {

using namespace jt65;

// Far below the limit: no search finds the sent word, none stops early.
constexpr double SNR_DB = -30.0;

receiver::received_word word_at(std::uint64_t trial) {
    return bench_words::received_at(SNR_DB, trial).word;
}

long soft_decodes(long calls, int second_tones) {
    constexpr int WORDS = 10;
    const int budget = static_cast<int>(std::max(1L, calls / WORDS));
    std::vector<receiver::received_word> words;
    for (int w = 0; w < WORDS; ++w)
        words.push_back(word_at(static_cast<std::uint64_t>(w)));
    const receiver::decoder_choice soft{receiver::decoder_kind::soft, budget, second_tones};
    long decodes = 0;
    CALLGRIND_START_INSTRUMENTATION;
    for (int w = 0; w < WORDS; ++w)
        decodes += receiver::decode_word(words[static_cast<std::size_t>(w)], soft, 7).decodes;
    CALLGRIND_STOP_INSTRUMENTATION;
    return decodes;
}

long information_set_decodes(long calls) {
    const receiver::received_word word = word_at(0);
    receiver::information_set_decoder decoder(word);
    std::array<std::array<int, receiver::INFORMATION_SET>, 8> sets{};
    for (int s = 0; s < 8; ++s)
        for (int i = 0; i < receiver::INFORMATION_SET; ++i)
            sets[s][i] = (5 * i + 7 * s) % receiver::WORD_SYMBOLS;
    int sink = 0;
    CALLGRIND_START_INSTRUMENTATION;
    for (long c = 0; c < calls; ++c)
        sink += decoder.decode(sets[static_cast<std::size_t>(c % 8)])[0];
    CALLGRIND_STOP_INSTRUMENTATION;
    std::printf("sink %d\n", sink);
    return calls;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string which = argc > 1 ? argv[1] : "";
    const long calls = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 2000;
    long decodes = 0;
    if (which == "soft") {
        decodes = soft_decodes(calls, 0);
    } else if (which == "soft-second-tones") {
        decodes = soft_decodes(calls, 2);
    } else if (which == "information-set") {
        decodes = information_set_decodes(calls);
    } else {
        std::fprintf(stderr,
                     "usage: receiver_instructions soft|soft-second-tones|information-set "
                     "[CALLS]\n");
        return 2;
    }
    // The count the caller divides by: decodes actually run.
    std::printf("decodes %ld\n", decodes);
    return 0;
}
