// SPDX-License-Identifier: MIT
#include "information_set.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "avx2.h"
#include "jt65/rs/channel_code.h"
#include "lane_exp.h"
#include "lane_metric.h"

namespace jt65::receiver {
namespace {

using channel_code::FIELD;
constexpr int ORDER = channel_code::N;  // of the multiplicative group

static_assert(channel_code::ROOT_STEP == 1, "the evaluation form assumes consecutive roots");
// The code words vanish at alpha^3 .. alpha^53, so c_k = alpha^(SHIFT k) g(alpha^-k) with g of
// degree below 12.
constexpr int SHIFT = ORDER - channel_code::FIRST_ROOT - channel_code::PARITY;
// Votes count in 16 bits: a row gathers at most the 51 voters' shares (at most 1 each) and one
// second tone's, under 2^15 in units of 2^-9.
constexpr double WEIGHT_UNIT = 512.0;
static_assert((channel_code::N - channel_code::K + 1) * WEIGHT_UNIT < 32768);

constexpr int log_multiplier(int k) {
    return SHIFT * k % ORDER;
}

// distance[a][b]: log(x_a - x_b) with x_k = alpha^-k, 0 on the diagonal; padded to a lane per
// word position.
using Lanes = byte_lanes;
alignas(64) constexpr auto distance = [] {
    std::array<Lanes, WORD_SYMBOLS> table{};
    for (int a = 0; a < WORD_SYMBOLS; ++a)
        for (int b = 0; b < WORD_SYMBOLS; ++b)
            if (a != b)
                table[a][b] =
                    FIELD.log[FIELD.exp[(ORDER - a) % ORDER] ^ FIELD.exp[(ORDER - b) % ORDER]];
    return table;
}();

// Logs sixteen or 32 lanes at a time (AVX2, or SSE2 halves, on x86-64, NEON on ARM, plain code
// elsewhere). Rows of 64 lanes go by Wide; the voters' rows of sixteen by Bytes. Reduced modulo
// 63 by an unsigned minimum, which both builds do in one instruction, where a comparison of 32
// bytes without AVX2 would go lane by lane.
using Bytes = std::uint8_t __attribute__((vector_size(16)));
using Wide = std::uint8_t __attribute__((vector_size(32)));
constexpr int CHUNKS = 64 / sizeof(Wide);

template <typename V>
JT65_LANE_HELPER void load(const Lanes& lanes, int chunk, V& v) {
    std::memcpy(&v, lanes.data() + chunk * sizeof(V), sizeof v);
}

JT65_LANE_HELPER void store(Lanes& lanes, int chunk, const Wide& v) {
    std::memcpy(lanes.data() + chunk * sizeof(Wide), &v, sizeof v);
}

// a = a + b mod 63, for a in 0..62 and b in 0..63.
template <typename V>
JT65_LANE_HELPER void add_mod_order(V& a, const V& b) {
    a += b;
    const V less = a - ORDER;  // wraps to 193..255 below 63
    a = less < a ? less : a;
}

// Every lane holding the same log 0..62, a vector per log: loaded in one instruction where
// spreading a byte across a vector takes several without SSSE3.
alignas(32) constexpr auto spread_log = [] {
    std::array<std::array<std::uint8_t, sizeof(Wide)>, ORDER> table{};
    for (int c = 0; c < ORDER; ++c)
        table[c].fill(static_cast<std::uint8_t>(c));
    return table;
}();

JT65_LANE_HELPER void all_lanes(int log, Wide& v) {
    std::memcpy(&v, spread_log[log].data(), sizeof v);
}

// Each half of r transposed in place, r[i][16h + j] <-> r[j][16h + i]: four rounds that each
// interleave row p with row p + 8 within the halves, which moves every byte's row bits into its
// column bits one at a time; AVX2's interleaves work on the halves so.
JT65_LANE_HELPER void transpose_halves(std::array<Wide, 16>& r) {
    for (int round = 0; round < 4; ++round) {
        std::array<Wide, 16> next;
        for (int p = 0; p < 8; ++p) {
            next[2 * p] = __builtin_shufflevector(r[p], r[p + 8], 0, 32, 1, 33, 2, 34, 3, 35, 4, 36,
                                                  5, 37, 6, 38, 7, 39, 16, 48, 17, 49, 18, 50, 19,
                                                  51, 20, 52, 21, 53, 22, 54, 23, 55);
            next[2 * p + 1] = __builtin_shufflevector(
                r[p], r[p + 8], 8, 40, 9, 41, 10, 42, 11, 43, 12, 44, 13, 45, 14, 46, 15, 47, 24,
                56, 25, 57, 26, 58, 27, 59, 28, 60, 29, 61, 30, 62, 31, 63);
        }
        r = next;
    }
}

// The largest of a row of votes, sixteen lanes at a time.
using Shorts = std::int16_t __attribute__((vector_size(32)));

JT65_LANE_HELPER void keep_larger(Shorts& most, const Shorts& other) {
    most = most > other ? most : other;
}

JT65_LANE_HELPER int largest(const std::array<std::int16_t, 64>& row) {
    std::array<Shorts, 4> lanes;
    std::memcpy(lanes.data(), row.data(), sizeof lanes);
    keep_larger(lanes[0], lanes[1]);
    keep_larger(lanes[2], lanes[3]);
    Shorts most = lanes[0];
    keep_larger(most, lanes[2]);
    keep_larger(most, __builtin_shufflevector(most, most, 8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3,
                                              4, 5, 6, 7));
    keep_larger(most, __builtin_shufflevector(most, most, 4, 5, 6, 7, 0, 1, 2, 3, 12, 13, 14, 15, 8,
                                              9, 10, 11));
    keep_larger(most, __builtin_shufflevector(most, most, 2, 3, 0, 1, 6, 7, 4, 5, 10, 11, 8, 9, 14,
                                              15, 12, 13));
    keep_larger(most, __builtin_shufflevector(most, most, 1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13,
                                              12, 15, 14));
    return most[0];
}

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

information_set_decoder::information_set_decoder(
    const received_word& word, int second_tones,
    const std::array<double, WORD_SYMBOLS>& second_chance) noexcept
    : information_set_decoder(word) {
    second_tones_ = std::clamp(second_tones, 0, INFORMATION_SET);
    second_chance_ = second_chance;
}

information_set_decoder::information_set_decoder(const received_word& word) noexcept
    : noise_spread_(word.noise_spread) {
    for (int k = 0; k < WORD_SYMBOLS; ++k) {
        const std::array<int, VOTED> tones{word.first[k], word.second[k]};
        for (int t = 0; t < VOTED; ++t) {
            value_[t][k] = normalised(tones[t], k);
            const double share = word.share[k][tones[t] & (SYMBOL_VALUES - 1)];
            weight_[k][t] = static_cast<int>(std::clamp(share, 0.0, 1.0) * WEIGHT_UNIT);
        }
        // By logs, so that each entry costs one look-up: y = alpha^l is restored(y, k) =
        // alpha^(l + log_multiplier(k)).
        share_[k][0] = word.share[k][0];
        const int shift = log_multiplier(k);
        for (int l = 0; l < ORDER; ++l)
            share_[k][FIELD.exp[l]] = word.share[k][FIELD.exp[l + shift]];
    }
}

std::array<int, WORD_SYMBOLS> information_set_decoder::decode(
    std::span<const int, INFORMATION_SET> positions) noexcept {
    search(positions);
    return codeword();
}

double information_set_decoder::search(std::span<const int, INFORMATION_SET> positions) noexcept {
#ifdef JT65_RECEIVER_AVX2
    if (has_avx2()) return search_avx2(positions);
#endif
    return search_portable(positions);
}

#ifdef JT65_RECEIVER_AVX2
JT65_AVX2_ENTRY double information_set_decoder::search_avx2(
    std::span<const int, INFORMATION_SET> positions) noexcept {
    return search_lanes(positions);
}
#endif

JT65_PORTABLE_ENTRY double information_set_decoder::search_portable(
    std::span<const int, INFORMATION_SET> positions) noexcept {
    return search_lanes(positions);
}

double information_set_decoder::search_lanes(
    std::span<const int, INFORMATION_SET> positions) noexcept {
    interpolate(positions);
    through_trusted(positions);
    double best = decode_from(positions, base_, NONE, found_);
    for (const int i : second_tone_trials(positions)) {
        const int p = positions[i];
        byte_lanes shifted = base_;
        add_multiple(i, FIELD.log[value_[0][p] ^ value_[1][p]], shifted);
        const double bound = decode_from(positions, shifted, i, other_);
        if (bound > best) {
            best = bound;
            found_ = other_;
        }
    }
    return best;
}

// The trusted positions whose second tone is likeliest the sent value, second_tones_ of them.
std::span<const int> information_set_decoder::second_tone_trials(
    std::span<const int, INFORMATION_SET> positions) noexcept {
    if (second_tones_ == 0) return {};
    int count = 0;
    for (int i = 0; i < INFORMATION_SET; ++i)
        if (value_[1][positions[i]] != value_[0][positions[i]]) trials_[count++] = i;
    const int kept = std::min(count, second_tones_);
    std::partial_sort(
        trials_.begin(), trials_.begin() + kept, trials_.begin() + count,
        [&](int a, int b) { return second_chance_[positions[a]] > second_chance_[positions[b]]; });
    return std::span<const int>(trials_.data(), static_cast<std::size_t>(kept));
}

double information_set_decoder::decode_from(std::span<const int, INFORMATION_SET> positions,
                                            const byte_lanes& base, int second_at,
                                            byte_lanes& found) noexcept {
    const int base_score = vote(base);
    const correction change = best_correction(positions, second_at);
    const correction* applied = change.score > base_score ? &change : nullptr;
    found = base;
    if (applied != nullptr) add_multiple(applied->at, applied->log_change, found);
    for (int i = 0; i < INFORMATION_SET; ++i) {
        const int p = positions[i];
        const bool changed = applied != nullptr && applied->at == i;
        found[p] = static_cast<std::uint8_t>(value_[i == second_at ? 1 : 0][p] ^
                                             (changed ? FIELD.exp[applied->log_change] : 0));
    }
    return metric_bound(found);
}

void information_set_decoder::interpolate(
    std::span<const int, INFORMATION_SET> positions) noexcept {
    untrusted_ = (std::uint64_t{1} << WORD_SYMBOLS) - 1;
    for (int p : positions)
        untrusted_ &= ~(std::uint64_t{1} << p);
    // span_ over every lane; at a trusted position it is the spread of that position, the log of
    // prod_m (x_i - x_m) over the other trusted m (the diagonal adds 0).
    for (int c = 0; c < CHUNKS; ++c) {
        Wide sum{};
        for (int p : positions) {
            Wide d;
            load(distance[p], c, d);
            add_mod_order(sum, d);
        }
        store(span_, c, sum);
    }
    for (int i = 0; i < INFORMATION_SET; ++i) {
        Wide spread;
        all_lanes(span_[positions[i]], spread);
        for (int c = 0; c < CHUNKS; ++c) {
            Wide step;
            load(distance[positions[i]], c, step);
            add_mod_order(step, spread);
            store(step_[i], c, step);
        }
    }
    for (int c = 0; c < CHUNKS; ++c) {
        std::array<Wide, 16> block;
        for (int i = 0; i < INFORMATION_SET; ++i)
            load(step_[i], c, block[i]);
        for (int i = INFORMATION_SET; i < 16; ++i)
            block[i] = Wide{};
        transpose_halves(block);
        for (int half = 0; half < 2; ++half)
            for (int j = 0; j < 16; ++j) {
                const int position = c * 32 + half * 16 + j;
                if (position < WORD_SYMBOLS)
                    std::memcpy(across_[position].data(),
                                reinterpret_cast<const char*>(&block[j]) + half * 16, 16);
            }
    }
}

// Lane by lane: log y + span_[j] - step_[i][j].
void information_set_decoder::multiple_logs(int i, int log_y, byte_lanes& logs) const noexcept {
    Wide coefficient;
    all_lanes(log_y, coefficient);
    for (int c = 0; c < CHUNKS; ++c) {
        Wide sum;
        Wide step;
        load(span_, c, sum);
        load(step_[i], c, step);
        add_mod_order(sum, coefficient);
        add_mod_order(sum, ORDER - step);  // 63 stands for 0
        store(logs, c, sum);
    }
}

void information_set_decoder::add_multiple(int i, int log_y, byte_lanes& out) const noexcept {
    byte_lanes logs;
    multiple_logs(i, log_y, logs);
    xor_powers(std::span(&logs, 1), out);
}

void information_set_decoder::through_trusted(
    std::span<const int, INFORMATION_SET> positions) noexcept {
    // The code word through the trusted decisions at every lane: the sum over them of
    // y_i L_i(x_j), in logs log y_i + span_[j] - step_[i][j]; a trusted 0 adds nothing.
    std::array<byte_lanes, INFORMATION_SET> terms;
    int count = 0;
    for (int i = 0; i < INFORMATION_SET; ++i) {
        const int y = value_[0][positions[i]];
        if (y != 0) multiple_logs(i, FIELD.log[y], terms[count++]);
    }
    base_.fill(0);
    xor_powers(std::span(terms.data(), static_cast<std::size_t>(count)), base_);
}

// The power the code word base puts on the voting tones of the other symbols. Each voting tone
// it misses votes, for every trusted position, for the change there that would make it hit.
int information_set_decoder::vote(const byte_lanes& base) noexcept {
    // Lane by lane first: what each tone misses the code word by, and the log of that over
    // span_, where a tone's cell at trusted position i is step_[i][j] plus that log.
    std::array<byte_lanes, VOTED> miss;
    std::array<byte_lanes, VOTED> offset;
    for (int t = 0; t < VOTED; ++t) {
        for (int c = 0; c < CHUNKS; ++c) {
            Wide value;
            Wide word;
            load(value_[t], c, value);
            load(base, c, word);
            store(miss[t], c, value ^ word);
        }
        field_logs(miss[t], offset[t]);
        for (int c = 0; c < CHUNKS; ++c) {
            Wide difference;
            Wide span;
            load(offset[t], c, difference);
            load(span_, c, span);
            difference -= span;
            // Below 0 it has wrapped to 193..255; 63 more wraps it to its residue.
            const Wide residue = difference + ORDER;
            store(offset[t], c, residue < difference ? residue : difference);
        }
    }
    std::memset(votes_.data(), 0, sizeof votes_);
    int base_score = 0;
    for (std::uint64_t voters = untrusted_; voters != 0; voters &= voters - 1) {
        const int j = std::countr_zero(voters);
        Bytes steps;
        std::memcpy(&steps, across_[j].data(), sizeof steps);
        for (int t = 0; t < VOTED; ++t) {
            const int w = weight_[j][t];
            if (miss[t][j] == 0) {
                base_score += w;
                continue;
            }
            // Spread by a broadcast, which AVX2 does in one instruction.
            Bytes sum = steps;
            add_mod_order(sum, Bytes{} + offset[t][j]);
            alignas(16) std::array<std::uint8_t, 16> cells;
            std::memcpy(cells.data(), &sum, sizeof sum);
            // Read back from memory: one load a cell, where extracting each byte from the
            // register would cost a store and a load.
            asm("" : "+m"(cells));
            for (int i = 0; i < INFORMATION_SET; ++i)
                votes_[i][cells[i]] += w;
        }
    }
    return base_score;
}

// The change at one trusted position that scores best: the votes it gathers, plus the second
// tone's power if it lands there, less the power of the decision it overrides.
information_set_decoder::correction information_set_decoder::best_correction(
    std::span<const int, INFORMATION_SET> positions, int skip) noexcept {
    correction best{-2 * static_cast<int>(WEIGHT_UNIT), 0, 0};
    int best_votes = 0;
    for (int i = 0; i < INFORMATION_SET; ++i) {
        if (i == skip) continue;
        auto& row = votes_[i];
        const std::array<int, VOTED> v{value_[0][positions[i]], value_[1][positions[i]]};
        const auto& w = weight_[positions[i]];
        if (v[1] != v[0]) row[FIELD.log[v[0] ^ v[1]]] += w[1];
        const int top = largest(row);
        if (top - w[0] <= best.score) continue;
        best.score = top - w[0];
        best.at = i;
        best_votes = top;
    }
    // Where in its row, looked up once for the winner.
    const auto& row = votes_[best.at];
    best.log_change = static_cast<int>(std::find(row.begin(), row.end(), best_votes) - row.begin());
    return best;
}

// Weighed on the normalised word, as the candidate search weighs the code word.
double information_set_decoder::metric_bound(const byte_lanes& found) const noexcept {
    return lane_metric_bound(noise_spread_, share_, found, value_[0]);
}

std::array<int, WORD_SYMBOLS> information_set_decoder::codeword() const noexcept {
    std::array<int, WORD_SYMBOLS> word{};
    for (int k = 0; k < WORD_SYMBOLS; ++k)
        word[k] = restored(found_[k], k);
    return word;
}

}  // namespace jt65::receiver
