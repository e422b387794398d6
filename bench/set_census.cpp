// SPDX-License-Identifier: MIT
// How far an information-set search can get, before any decoding: for each word at the given
// SNR, whether any of the first SETS sets the soft search draws holds at most one wrong hard
// decision among its twelve (what its decode corrects), none, or at most two (what a search that
// also corrects pairs would reach), and the share of sets of each kind. Words, spectra and sets
// as simulate and soft:SETS make them (seed 1, the receiver's reading of the word, no front end).
//
//   set_census SNR_DB [WORDS [SETS]]   defaults 200 and 10^4
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>

#include "information_set_source.h"
#include "jt65/chain/chain.h"
#include "jt65/receiver/reliability.h"
#include "jt65/receiver/word.h"
#include "received_words.h"

namespace {

using namespace jt65;

constexpr int MOST_WRONG = 2;

struct census {
    std::array<long, MOST_WRONG + 1> words{};  // some set with at most k wrong
    std::array<long, MOST_WRONG + 1> sets{};   // sets with exactly k wrong
};

void add_word(double snr_db, long trial, long set_count, census& c) {
    const auto [sent, word] = bench_words::received_at(snr_db, static_cast<std::uint64_t>(trial));
    receiver::information_set_source source(receiver::decision_doubt(word), 1.5,
                                            static_cast<std::uint64_t>(trial));
    int fewest = receiver::INFORMATION_SET;
    for (long s = 0; s < set_count; ++s) {
        int wrong = 0;
        for (const int k : source.next())
            wrong += word.first[k] != sent[k];
        if (wrong <= MOST_WRONG) ++c.sets[wrong];
        fewest = std::min(fewest, wrong);
    }
    for (int k = fewest; k <= MOST_WRONG; ++k)
        ++c.words[k];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: set_census SNR_DB [WORDS [SETS]]\n");
        return 2;
    }
    const double snr_db = std::strtod(argv[1], nullptr);
    const long words = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 200;
    const long sets = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 10000;
    if (words <= 0 || sets <= 0) {
        std::fprintf(stderr, "set_census: WORDS and SETS must be positive\n");
        return 2;
    }
    census c;
    for (long t = 0; t < words; ++t)
        add_word(snr_db, t, sets, c);
    std::printf("SNR %g dB, %ld words, %ld sets per word\n", snr_db, words, sets);
    std::printf("%-6s %24s %24s\n", "wrong", "words with a set of <=", "sets with exactly");
    for (int k = 0; k <= MOST_WRONG; ++k) {
        std::printf("%-6d %23.1f%% %24.2e\n", k,
                    100.0 * static_cast<double>(c.words[k]) / static_cast<double>(words),
                    static_cast<double>(c.sets[k]) / (static_cast<double>(words) * sets));
    }
    return 0;
}
