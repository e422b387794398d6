// SPDX-License-Identifier: MIT
// How the order of an information-set search trades sets against work, before any decoding. A
// search of order w trusts 11 + w symbols and corrects up to w of them from the votes of the
// others: one free value is left, so each other tone votes once per pattern of w positions. For
// each word at the given SNR it counts whether one of the first N sets holds at most w wrong hard
// decisions among its first 11 + w symbols, for w = 0 .. 4 and for twelve with at most two wrong
// (what a search correcting any pair of its twelve would reach); and how many words hold 11 right
// decisions among their R most reliable symbols, which bounds what any choice of sets of twelve
// drawn from those R can do. The last column: within the sets whose votes cost what 10^4 sets of
// order 1 cost.
//
// Words as simulate makes them (seed 1, no front end); symbols drawn as the soft search draws
// them, each weighing (odds for its decision)^1.5, here in double precision from a generator
// seeded by the trial: the same distribution, not the same sets.
//
//   order_census SNR_DB [WORDS [SHARPNESS]]   defaults 200 and the search's 1.5
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>

#include "jt65/receiver/reliability.h"
#include "received_words.h"
#include "soft_search.h"

namespace {

using namespace jt65;
constexpr int N = receiver::WORD_SYMBOLS;
constexpr int DRAWN = 15;  // enough for order 4
constexpr std::array<long, 6> SETS = {100, 300, 1000, 3000, 10000, 30000};
constexpr std::array<int, 5> TOP = {16, 18, 20, 22, 24};

struct criterion {
    const char* name;
    int trusted;
    int most_wrong;
    long votes;  // a set's: patterns of wrong positions times voting tones
};

long binomial(int n, int k) {
    long b = 1;
    for (int i = 1; i <= k; ++i)
        b = b * (n - k + i) / i;
    return b;
}

constexpr int VOTING_TONES = 2;

criterion order(const char* name, int w) {
    const int trusted = 11 + w;
    return {name, trusted, w, binomial(trusted, w) * VOTING_TONES * (N - trusted)};
}

// Any pair of twelve: each tone votes along a line of 64 cells per pair.
criterion any_pair() {
    return {"any pair: <= 2 of 12", 12, 2, binomial(12, 2) * VOTING_TONES * (N - 12) * 64};
}

const std::array<criterion, 6> CRITERIA = {
    order("order 0: none of 11", 0), order("order 1: <= 1 of 12", 1),
    order("order 2: <= 2 of 13", 2), order("order 3: <= 3 of 14", 3),
    order("order 4: <= 4 of 15", 4), any_pair()};

// The sets whose votes cost what 10^4 sets of order 1 cost, as far as the sets drawn reach.
long equal_vote_sets(const criterion& c) {
    constexpr long ORDER_ONE_SETS = 10000;
    return std::clamp(ORDER_ONE_SETS * CRITERIA[1].votes / c.votes, 1L, SETS.back());
}

struct census {
    std::array<std::array<long, SETS.size()>, CRITERIA.size()> found{};
    std::array<long, CRITERIA.size()> found_equal{};
    std::array<long, TOP.size()> eleven_right{};
};

void add_word(double snr_db, long trial, double sharpness, census& c) {
    const auto [sent, word] = bench_words::received_at(snr_db, static_cast<std::uint64_t>(trial));
    const auto doubt = receiver::decision_doubt(word);
    std::array<double, N> scale;
    for (int k = 0; k < N; ++k)
        scale[k] = std::pow(doubt[k], sharpness);
    std::mt19937_64 rng(static_cast<std::uint64_t>(trial));
    std::exponential_distribution<double> exponential(1.0);
    std::array<long, CRITERIA.size()> first;
    first.fill(std::numeric_limits<long>::max());  // none found
    std::array<int, N> drawn;
    std::array<double, N> draw;
    for (long s = 0; s < SETS.back(); ++s) {
        for (int k = 0; k < N; ++k) {
            draw[k] = exponential(rng) * scale[k];
            drawn[k] = k;
        }
        std::partial_sort(drawn.begin(), drawn.begin() + DRAWN, drawn.end(),
                          [&](int a, int b) { return draw[a] < draw[b]; });
        std::array<int, DRAWN + 1> wrong{};  // among the first i drawn
        for (int i = 0; i < DRAWN; ++i)
            wrong[i + 1] = wrong[i] + (word.first[drawn[i]] != sent[drawn[i]]);
        for (std::size_t r = 0; r < CRITERIA.size(); ++r)
            if (wrong[CRITERIA[r].trusted] <= CRITERIA[r].most_wrong)
                first[r] = std::min(first[r], s);
    }
    for (std::size_t r = 0; r < CRITERIA.size(); ++r) {
        for (std::size_t m = 0; m < SETS.size(); ++m)
            c.found[r][m] += first[r] < SETS[m];
        c.found_equal[r] += first[r] < equal_vote_sets(CRITERIA[r]);
    }

    const auto order = receiver::reliability_order(word);  // least reliable first
    int right = 0;
    for (int rank = 1, t = 0; rank <= TOP.back(); ++rank) {
        const int k = order[N - rank];
        right += word.first[k] == sent[k];
        if (rank == TOP[t]) c.eleven_right[t++] += right >= 11;
    }
}

double percent(long count, long words) {
    return 100.0 * static_cast<double>(count) / static_cast<double>(words);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: order_census SNR_DB [WORDS [SHARPNESS]]\n");
        return 2;
    }
    const double snr_db = std::strtod(argv[1], nullptr);
    const long words = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 200;
    const double sharpness =
        argc > 3 ? std::strtod(argv[3], nullptr) : receiver::soft_tuning{}.sharpness;
    if (words <= 0 || !(sharpness > 0.0)) {
        std::fprintf(stderr, "order_census: WORDS and SHARPNESS must be positive\n");
        return 2;
    }
    census c;
    for (long t = 0; t < words; ++t)
        add_word(snr_db, t, sharpness, c);
    std::printf("SNR %g dB, %ld words, sharpness %g: words with a set within the first N sets\n",
                snr_db, words, sharpness);
    std::printf("%-22s %12s", "sets of", "votes a set");
    for (const long n : SETS)
        std::printf(" %7ld", n);
    std::printf("   equal votes\n");
    for (std::size_t r = 0; r < CRITERIA.size(); ++r) {
        std::printf("%-22s %12ld", CRITERIA[r].name, CRITERIA[r].votes);
        for (std::size_t m = 0; m < SETS.size(); ++m)
            std::printf(" %6.1f%%", percent(c.found[r][m], words));
        std::printf(" %6.1f%% of %ld\n", percent(c.found_equal[r], words),
                    equal_vote_sets(CRITERIA[r]));
    }
    std::printf("words with 11 right decisions among their R most reliable symbols\n");
    for (std::size_t t = 0; t < TOP.size(); ++t)
        std::printf("R = %-3d %5.1f%%\n", TOP[t], percent(c.eleven_right[t], words));
    return 0;
}
