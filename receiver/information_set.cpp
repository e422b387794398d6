// SPDX-License-Identifier: MIT
#include "information_set.h"

#include <algorithm>

#include "jt65/rs/channel_code.h"

namespace jt65::receiver {
namespace {

using channel_code::FIELD;
using channel_code::LOG_ZERO;
constexpr int ORDER = channel_code::N;  // of the multiplicative group

// i mod 63 for the sums of reduced logs below.
constexpr auto reduce = [] {
    std::array<std::uint8_t, 3 * ORDER> table{};
    for (int i = 0; i < 3 * ORDER; ++i)
        table[i] = static_cast<std::uint8_t>(i % ORDER);
    return table;
}();

static_assert(channel_code::ROOT_STEP == 1, "the evaluation form assumes consecutive roots");
// The code words vanish at alpha^3 .. alpha^53, so c_k = alpha^(SHIFT k) g(alpha^-k) with g of
// degree below 12.
constexpr int SHIFT = ORDER - channel_code::FIRST_ROOT - channel_code::PARITY;
constexpr double WEIGHT_UNIT = 65536.0;

constexpr int log_multiplier(int k) {
    return SHIFT * k % ORDER;
}

// distance[a][b]: log(x_a - x_b) with x_k = alpha^-k; the diagonal is never read.
constexpr auto distance = [] {
    std::array<std::array<std::uint8_t, WORD_SYMBOLS>, WORD_SYMBOLS> table{};
    for (int a = 0; a < WORD_SYMBOLS; ++a)
        for (int b = 0; b < WORD_SYMBOLS; ++b)
            if (a != b)
                table[a][b] =
                    FIELD.log[FIELD.exp[(ORDER - a) % ORDER] ^ FIELD.exp[(ORDER - b) % ORDER]];
    return table;
}();

// Symbol value v divided by the multiplier of position k.
std::uint8_t normalised(int v, int k) {
    const int value = v & (SYMBOL_VALUES - 1);
    if (value == 0) return 0;
    return FIELD.exp[FIELD.log[value] + ORDER - log_multiplier(k)];
}

int restored(int y, int k) {
    return y == 0 ? 0 : FIELD.exp[FIELD.log[y] + log_multiplier(k)];
}

}  // namespace

information_set_decoder::information_set_decoder(const received_word& word) noexcept {
    for (int k = 0; k < WORD_SYMBOLS; ++k) {
        const std::array<int, VOTED> tones{word.first[k], word.second[k]};
        for (int t = 0; t < VOTED; ++t) {
            value_[k][t] = normalised(tones[t], k);
            const double share = word.share[k][tones[t] & (SYMBOL_VALUES - 1)];
            weight_[k][t] = static_cast<int>(std::clamp(share, 0.0, 1.0) * WEIGHT_UNIT);
        }
    }
}

std::array<int, WORD_SYMBOLS> information_set_decoder::decode(
    std::span<const int, INFORMATION_SET> positions) noexcept {
    interpolate(positions);
    const int base_score = vote(positions);
    const correction change = best_correction(positions);
    return codeword(positions, change.score > base_score ? &change : nullptr);
}

void information_set_decoder::interpolate(
    std::span<const int, INFORMATION_SET> positions) noexcept {
    std::array<bool, WORD_SYMBOLS> trusted{};
    for (int p : positions)
        trusted[p] = true;
    // Bounded, so that positions repeated by mistake cannot write past the end.
    for (int k = 0, n = 0; k < WORD_SYMBOLS && n < OTHERS; ++k)
        if (!trusted[k]) others_[n++] = k;
    std::array<int, INFORMATION_SET> spread{};
    for (int i = 0; i < INFORMATION_SET; ++i) {
        int sum = 0;
        for (int p : positions)
            if (p != positions[i]) sum += distance[positions[i]][p];
        spread[i] = sum % ORDER;
    }
    for (int n = 0; n < OTHERS; ++n) {
        const auto& from_j = distance[others_[n]];
        int sum = 0;
        for (int i = 0; i < INFORMATION_SET; ++i) {
            const int apart = from_j[positions[i]];
            sum += apart;
            const int step = apart + spread[i];
            step_[n][i] = static_cast<std::uint8_t>(step < ORDER ? step : step - ORDER);
        }
        span_[n] = sum % ORDER;
    }
}

// Works out the code word through the trusted decisions and returns the power it puts on the
// voting tones of the other symbols. Each voting tone it misses votes, for every trusted
// position, for the change there that would make the code word hit it.
int information_set_decoder::vote(std::span<const int, INFORMATION_SET> positions) noexcept {
    // Exponent offsets that keep every index below positive; a trusted 0 adds nothing.
    std::array<int, INFORMATION_SET> coefficient{};
    for (int i = 0; i < INFORMATION_SET; ++i) {
        const int y = value_[positions[i]][0];
        coefficient[i] = (y == 0 ? LOG_ZERO : FIELD.log[y]) + ORDER;
    }
    for (auto& row : votes_)
        row.fill(0);
    int base_score = 0;
    for (int n = 0; n < OTHERS; ++n) {
        const auto& step = step_[n];
        const int span = span_[n];
        int b = 0;
        for (int i = 0; i < INFORMATION_SET; ++i)
            b ^= FIELD.exp[coefficient[i] + span - step[i]];
        base_[n] = static_cast<std::uint8_t>(b);
        const int j = others_[n];
        for (int t = 0; t < VOTED; ++t) {
            const int miss = value_[j][t] ^ b;
            const int w = weight_[j][t];
            if (miss == 0) {
                base_score += w;
                continue;
            }
            const int offset = FIELD.log[miss] + ORDER - span;
            for (int i = 0; i < INFORMATION_SET; ++i)
                votes_[i][reduce[offset + step[i]]] += w;
        }
    }
    return base_score;
}

// The change at one trusted position that scores best: the votes it gathers, plus the second
// tone's power if it lands there, less the power of the decision it overrides.
information_set_decoder::correction information_set_decoder::best_correction(
    std::span<const int, INFORMATION_SET> positions) noexcept {
    correction best{-2 * static_cast<int>(WEIGHT_UNIT), 0, 0};
    for (int i = 0; i < INFORMATION_SET; ++i) {
        auto& row = votes_[i];
        const auto& v = value_[positions[i]];
        const auto& w = weight_[positions[i]];
        if (v[1] != v[0]) row[FIELD.log[v[0] ^ v[1]]] += w[1];
        int top = 0;
        for (int c : row)
            top = std::max(top, c);
        if (top - w[0] <= best.score) continue;
        best.score = top - w[0];
        best.at = i;
        best.log_change = static_cast<int>(std::find(row.begin(), row.end(), top) - row.begin());
    }
    return best;
}

std::array<int, WORD_SYMBOLS> information_set_decoder::codeword(
    std::span<const int, INFORMATION_SET> positions, const correction* change) const noexcept {
    std::array<int, WORD_SYMBOLS> word{};
    for (int i = 0; i < INFORMATION_SET; ++i) {
        const int p = positions[i];
        const bool changed = change != nullptr && change->at == i;
        word[p] = restored(value_[p][0] ^ (changed ? FIELD.exp[change->log_change] : 0), p);
    }
    for (int n = 0; n < OTHERS; ++n) {
        int y = base_[n];
        if (change != nullptr)
            y ^= FIELD.exp[change->log_change + ORDER + span_[n] - step_[n][change->at]];
        word[others_[n]] = restored(y, others_[n]);
    }
    return word;
}

}  // namespace jt65::receiver
