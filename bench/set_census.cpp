// SPDX-License-Identifier: MIT
// How far an information-set search can get, before any decoding: for each word at the given
// SNR, whether any of the first SETS sets the soft search draws holds at most one wrong hard
// decision among its twelve (what its decode corrects), none, or at most two (what a search that
// also corrects pairs would reach); and whether one holds at most one, or two of which one is
// among the S symbols soft:T:S tries at their second tone and was sent at that tone (what
// soft:SETS:S corrects). Words and spectra as simulate makes them (seed 1, the receiver's reading
// of the word, no front end); sets drawn as soft:SETS draws them, from the trial's number as seed
// rather than from simulate's decoder stream: the same in distribution, not the same sets.
//
//   set_census SNR_DB [WORDS [SETS]]   defaults 200 and 10^4
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "information_set_source.h"
#include "jt65/chain/chain.h"
#include "jt65/receiver/reliability.h"
#include "jt65/receiver/word.h"
#include "received_words.h"
#include "soft_search.h"

namespace {

using namespace jt65;

constexpr int MOST_WRONG = 2;
constexpr std::array<int, 5> TRIED = {1, 2, 3, 6, 12};

struct census {
    std::array<long, MOST_WRONG + 1> words{};       // some set with at most k wrong
    std::array<long, MOST_WRONG + 1> sets{};        // sets with exactly k wrong
    std::array<long, TRIED.size()> second_words{};  // some set that soft:T:S corrects
    long pair_wrong = 0;   // wrong decisions in sets with exactly two wrong
    long pair_second = 0;  // those of them whose second tone was sent
};

// How many of the likeliest second tones of the set must be tried to reach one that was sent
// at a wrong decision; more than twelve if none was.
int second_tones_needed(const receiver::received_word& word, const code_word& sent,
                        const std::array<double, receiver::WORD_SYMBOLS>& chance,
                        std::span<const int, receiver::INFORMATION_SET> set) {
    std::array<int, receiver::INFORMATION_SET> order;
    std::copy(set.begin(), set.end(), order.begin());
    std::sort(order.begin(), order.end(), [&](int a, int b) { return chance[a] > chance[b]; });
    for (int rank = 0; rank < receiver::INFORMATION_SET; ++rank) {
        const int k = order[rank];
        if (word.first[k] != sent[k] && word.second[k] == sent[k]) return rank + 1;
    }
    return receiver::INFORMATION_SET + 1;
}

void add_word(double snr_db, long trial, long set_count, census& c) {
    const auto [sent, word] = bench_words::received_at(snr_db, static_cast<std::uint64_t>(trial));
    const receiver::decision_odds odds = receiver::odds_of_decisions(word);
    receiver::information_set_source source(odds.doubt, receiver::soft_tuning{}.sharpness,
                                            static_cast<std::uint64_t>(trial));
    int fewest = receiver::INFORMATION_SET;
    int fewest_tried = receiver::INFORMATION_SET + 1;  // second tones needed by a set of two
    for (long s = 0; s < set_count; ++s) {
        const auto set = source.next();
        int wrong = 0;
        for (const int k : set)
            wrong += word.first[k] != sent[k];
        if (wrong <= MOST_WRONG) ++c.sets[wrong];
        fewest = std::min(fewest, wrong);
        if (wrong != 2) continue;
        for (const int k : set) {
            if (word.first[k] == sent[k]) continue;
            ++c.pair_wrong;
            c.pair_second += word.second[k] == sent[k];
        }
        fewest_tried =
            std::min(fewest_tried, second_tones_needed(word, sent, odds.second_chance, set));
    }
    for (int k = fewest; k <= MOST_WRONG; ++k)
        ++c.words[k];
    for (std::size_t t = 0; t < TRIED.size(); ++t)
        c.second_words[t] += fewest <= 1 || fewest_tried <= TRIED[t];
}

double percent(long count, long words) {
    return 100.0 * static_cast<double>(count) / static_cast<double>(words);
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
        std::printf("%-6d %23.1f%% %24.2e\n", k, percent(c.words[k], words),
                    static_cast<double>(c.sets[k]) / (static_cast<double>(words) * sets));
    }
    std::printf("wrong decisions in sets with two wrong whose second tone was sent: %.1f%%\n",
                percent(c.pair_second, c.pair_wrong));
    std::printf("words with a set that soft:%ld:S corrects\n", sets);
    for (std::size_t t = 0; t < TRIED.size(); ++t)
        std::printf("S = %-2d %23.1f%%\n", TRIED[t], percent(c.second_words[t], words));
    return 0;
}
