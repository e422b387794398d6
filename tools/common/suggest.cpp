// SPDX-License-Identifier: MIT
#include "common/suggest.h"

#include <algorithm>
#include <vector>

namespace {

// Optimal string alignment distance: Levenshtein with swaps of neighbours, the commonest slip
// of typing.
std::size_t edits(std::string_view a, std::string_view b) {
    // d[i][j] is the distance between the first i characters of a and the first j of b, so the
    // last cell holds the answer.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i)
        d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j)
        d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t changed = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + changed});
            // Two swapped neighbours cost 1 instead of 2 changes: "ab" and "ba" reach d[0][0] + 1.
            // The tests on i and j keep the subscripts from going below 0.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

// The characters that tell words apart: an option's leading dashes count for nothing.
std::size_t letters(std::string_view word) {
    // For a word of dashes alone the search finds nothing, and min turns its npos into the word's
    // size, which gives 0.
    return word.size() - std::min(word.find_first_not_of('-'), word.size());
}

}  // namespace

std::optional<std::string_view> closest_word(std::string_view word,
                                             std::span<const std::string_view> candidates) {
    std::optional<std::string_view> best;
    std::size_t best_edits = 3;  // at most two
    bool tied = false;
    for (const std::string_view candidate : candidates) {
        const std::size_t e = edits(word, candidate);
        // With the three letters of "--cvs", one edit passes (2 < 3) and two do not (4 >= 3).
        if (2 * e >= letters(word)) continue;
        if (e < best_edits) {
            best = candidate;
            best_edits = e;
            tied = false;
        } else if (e == best_edits) {
            // Three edits can also land here while best is still empty. That does no harm: a tie
            // counts only when there is a best, and a nearer candidate clears it.
            tied = true;
        }
    }
    if (best && !tied) return best;
    if (best) return std::nullopt;

    std::optional<std::string_view> begun;
    for (const std::string_view candidate : candidates) {
        // The dashes take part in starts_with but not in the length, so "--ou" can begin
        // "--output" while "--o" is too short.
        if (letters(word) < 2 || !candidate.starts_with(word)) continue;
        if (begun) return std::nullopt;
        begun = candidate;
    }
    return begun;
}
