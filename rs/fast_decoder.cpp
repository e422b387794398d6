// SPDX-License-Identifier: MIT
// Same chain as the general decoder (erasure locator, Berlekamp-Massey from it, root search,
// Forney, code-word check) and the same results for every input, but: the syndromes come from
// the remainder left after re-encoding the message symbols (a clean word stops there, and a word
// whose errors all sit among the parity symbols is its own answer); the polynomials are 64-lane
// vectors, and Berlekamp-Massey carries S * Lambda and S * B along so that each discrepancy is
// one lane instead of a sum; the root search and the evaluator are one table row per
// coefficient for all 63 positions at once, Forney's values lane lookups; the code-word check
// re-encodes the corrections; and with 51 erasures the word is interpolated through the twelve
// trusted symbols.
#include <bit>
#include <cstdio>
#include <cstring>

#include "fast_code.h"
#include "fast_information_set.h"
#include "field_lanes.h"

namespace {

using fast_code::K;
using fast_code::Lanes;
using fast_code::N;
using fast_code::PARITY;
using fast_code::SMALL;
using jt65::decode_failure;

// first_root * (m + 1) mod n: Forney's X^(1 - first_root) times the 1 / X that turns the odd
// part of Lambda into Lambda', in logs, for the root X^-1 = alpha^(m + 1) of codec index m.
constexpr std::array<std::uint8_t, 64> forney_powers() {
    std::array<std::uint8_t, 64> p{};
    for (int m = 0; m < N; ++m)
        p[m] = static_cast<std::uint8_t>(channel_code::FIRST_ROOT * (m + 1) % N);
    return p;
}
constexpr auto FORNEY_POWER = forney_powers();

// The decoder, once per kernel L. Every function is inlined into the kernel's entry point, which
// carries the kernel's instruction set.
template <class L>
struct chain {
    using V = typename L::V;

    [[gnu::always_inline]] static V add_row(const V& acc, const Lanes& row) {
        return L::plus(acc, L::load(row));
    }

    // received mod g: the received parity plus the parity of the received message symbols.
    // The message symbols are range-checked ints.
    [[gnu::always_inline]] static V remainder(const rs_fast_tables& t, const Lanes& word,
                                              const int channel[]) {
        V r = L::masked(L::load(word), L::prefix(PARITY));
#pragma GCC unroll 12
        for (int p = 0; p < K; ++p)
            r = add_row(r, t.parity[p][channel[N - 1 - p]]);
        return r;
    }

    // The syndromes, polynomial form; the remainder has the same values at the roots as the word.
    [[gnu::always_inline]] static V syndromes(const rs_fast_tables& t, const Lanes& remainder) {
        V sum = L::load(t.syndrome[0][remainder.v()[0]]);
        for (int k = 1; k < PARITY; ++k)
            sum = add_row(sum, t.syndrome[k][remainder.v()[k]]);
        return sum;
    }

    struct locator {
        V lambda;
        V delta;
    };

    // Berlekamp-Massey as the general decoder runs it, started from the erasure locator. Its B
    // is x^k Lambda_B / d_B cut to the 51 coefficients that contribute; here Lambda_B is kept
    // as it was, in a zero-padded buffer so that x^k times it is a load k lanes down, and
    // 1 / d_B joins the factor of each update. Delta = S * Lambda and Theta = S * B (mod x^51)
    // follow every step, so the discrepancy of step r is Delta's coefficient r - 1, and Delta
    // ends as the evaluator's coefficients.
    [[gnu::always_inline]] static locator berlekamp_massey(const V& s, std::uint64_t erased,
                                                           int no_eras) {
        const V below_parity = L::prefix(PARITY);
        V lambda = L::load(field_lanes::one());
        V delta = s;
        // The erasure locator, a factor (1 + X x) per erasure, X = alpha^(62 - position).
        for (std::uint64_t left = erased; left != 0; left &= left - 1) {
            const int x = SMALL.exp[N - 1 - std::countr_zero(left)];
            lambda = L::plus(lambda, L::scale(L::times_x(lambda), x));
            delta = L::masked(L::plus(delta, L::scale(L::times_x(delta), x)), below_parity);
        }
        const V up_to_parity = L::prefix(PARITY + 1);
        alignas(64) std::uint8_t b[128] = {};  // Lambda_B at 64..127
        alignas(64) std::uint8_t theta[128] = {};
        L::store_bytes(b + 64, L::masked(lambda, below_parity));
        L::store_bytes(theta + 64, delta);
        int shift = 1;        // k of the next update
        int log_inverse = 0;  // of d_B; the erasure locator itself starts as B
        int length = no_eras;
        Lanes delta_lanes;
        for (int r = no_eras + 1; r <= PARITY; ++r) {
            L::store(delta_lanes, delta);
            const int d = delta_lanes.v()[r - 1];
            if (d == 0) {
                ++shift;
                continue;
            }
            const int factor = SMALL.exp[SMALL.log[d] + log_inverse];
            const V xb = L::masked(L::load_bytes(b + 64 - shift), up_to_parity);
            const V xtheta = L::masked(L::load_bytes(theta + 64 - shift), below_parity);
            const V next_lambda = L::plus(lambda, L::scale(xb, factor));
            const V next_delta = L::plus(delta, L::scale(xtheta, factor));
            if (2 * length <= r + no_eras - 1) {
                length = r + no_eras - length;
                L::store_bytes(b + 64, L::masked(lambda, below_parity));
                L::store_bytes(theta + 64, delta);
                log_inverse = N - SMALL.log[d];
                shift = 1;
            } else {
                ++shift;
            }
            lambda = next_lambda;
            delta = next_delta;
        }
        return {lambda, delta};
    }

    struct roots {
        std::uint64_t positions;  // bit m: the root that belongs to codec index m
        Lanes odd;                // the odd part of Lambda at every root, x * Lambda'(x)
    };

    [[gnu::always_inline]] static roots find_roots(const rs_fast_tables& t, const Lanes& lambda,
                                                   int degree) {
        Lanes ones;
        std::memset(ones.v(), 1, N);  // lambda[0]
        ones.v()[N] = 0;
        V even = L::load(ones);
        V odd = L::load(Lanes{});
        for (int j = 1; j <= degree; ++j) {
            const Lanes& row = t.power[j][lambda.v()[j]];
            if (j % 2 != 0) {
                odd = add_row(odd, row);
            } else {
                even = add_row(even, row);
            }
        }
        roots found;
        found.positions = ~L::nonzero(L::plus(even, odd)) & ((std::uint64_t{1} << N) - 1);
        L::store(found.odd, odd);
        return found;
    }

    // Forney's values at the roots, into fix.value; false when they do not give a code word,
    // found by re-encoding the corrections into the received remainder. The values come for
    // all 63 places at once in logs, log w + first_root (m + 1) - log o, and are kept at the
    // roots.
    [[gnu::always_inline]] static bool forney(const rs_fast_tables& t, const Lanes& omega,
                                              int degree, const roots& found, const Lanes& received,
                                              rs_fast_fix& fix) {
        V omega_at = L::load(Lanes{});
        for (int i = 0; i < degree; ++i)
            omega_at = add_row(omega_at, t.power[i][omega.v()[i]]);
        const V logs = L::add_mod(L::lookup(field_lanes::LANE_LOG.at, omega_at),
                                  L::load_bytes(FORNEY_POWER.data()),
                                  L::lookup(field_lanes::LANE_MINUS_LOG.at, L::load(found.odd)));
        const V values = L::masked(
            L::and_not(L::lookup(field_lanes::LANE_EXP.at, logs), L::zero_lanes(omega_at)),
            L::lanes_of(found.positions));
        const V channel_values = L::reversed(values);
        L::store(fix.value, channel_values);

        V check = L::plus(L::load(received), L::masked(channel_values, L::prefix(PARITY)));
        const std::uint64_t message_roots = found.positions & ((std::uint64_t{1} << K) - 1);
        for (std::uint64_t left = message_roots; left != 0; left &= left - 1) {
            const int m = std::countr_zero(left);
            check = add_row(check, t.parity[m][fix.value.v()[N - 1 - m]]);
        }
        return L::is_zero(check);
    }

    // When every error sits among the parity symbols, the remainder is the error pattern; if it
    // is within the code's reach (2e + f <= 51) it is the one the chain finds, and the located
    // symbols are the erasures and the remainder's non-zero lanes. 0 when the chain must run.
    [[gnu::always_inline]] static int parity_errors(const Lanes& remainder, std::uint64_t nonzero,
                                                    std::uint64_t erased, int no_eras,
                                                    rs_fast_fix& fix) {
        const std::uint64_t located = fast_code::mirrored(nonzero) | erased;
        const int count = std::popcount(located);
        if (2 * count - no_eras > PARITY) return 0;
        fix.value = remainder;
        fix.positions = located;
        return count;
    }

    // Range checks of the general decoder for the erasures, one bit per codec position named
    // into erased; the duplicate test comes later, after the syndromes.
    [[gnu::always_inline]] static bool erasures_in_model(const rs_fast_erasures& erasures,
                                                         std::uint64_t& erased,
                                                         rs_fast_detail& detail) {
        if (erasures.count < 0 || erasures.count > PARITY) {
            detail.failure = decode_failure::too_many_erasures;
            return false;
        }
        erased = 0;
        if (erasures.count > 0 && (erasures.list == nullptr ||
                                   !L::bits_below_63(erasures.list, erasures.count, erased))) {
            detail.failure = decode_failure::erasure_out_of_range;
            return false;
        }
        if (erasures.channel_order) erased = fast_code::mirrored(erased);
        return true;
    }

    [[gnu::always_inline]] static int decode(const rs_fast_tables& t, const int channel[],
                                             const rs_fast_erasures& erasures, rs_fast_fix& fix,
                                             rs_fast_detail& detail, int corrected[]) {
        const int result = locate(t, channel, erasures, fix, detail);
        if (result > 0 && corrected != nullptr) L::add_to_symbols(fix.value, corrected);
        return result;
    }

    [[gnu::always_inline]] static int locate(const rs_fast_tables& t, const int channel[],
                                             const rs_fast_erasures& erasures, rs_fast_fix& fix,
                                             rs_fast_detail& detail) {
        std::uint64_t erased;
        if (!erasures_in_model(erasures, erased, detail)) return -1;
        const int no_eras = erasures.count;
        Lanes word;
        if (!L::pack(channel, word)) {
            detail.failure = decode_failure::symbol_out_of_range;
            return -1;
        }
        const V remainder = chain::remainder(t, word, channel);
        if (L::is_zero(remainder)) return 0;
        const std::uint64_t nonzero = L::nonzero(remainder);
        Lanes received;
        L::store(received, remainder);

        if (no_eras > 0) {
            // Distinct positions are distinct roots of the erasure locator.
            const int count = std::popcount(erased);
            if (count != no_eras) {
                detail.failure = decode_failure::duplicate_erasure;
                detail.distinct_erasures = count;
                return -1;
            }
        }
        if (no_eras == PARITY)
            return information_set_code::information_set<L>(t, channel, word, erased, fix);
        const int shortcut = parity_errors(received, nonzero, erased, no_eras, fix);
        if (shortcut > 0) return shortcut;

        const locator found = berlekamp_massey(syndromes(t, received), erased, no_eras);
        Lanes lambda;
        L::store(lambda, found.lambda);
        const std::uint64_t terms = L::nonzero(found.lambda);
        const int degree = 63 - std::countl_zero(terms);  // lambda[0] = 1

        const roots at = find_roots(t, lambda, degree);
        if (std::popcount(at.positions) != degree || degree == 0) {
            detail.failure = decode_failure::root_count;
            return -1;
        }

        // The evaluator: S * Lambda mod x^degree.
        Lanes omega;
        L::store(omega, L::masked(found.delta, L::prefix(degree)));
        if (!forney(t, omega, degree, at, received, fix)) {
            detail.failure = decode_failure::not_a_code_word;
            return -1;
        }
        fix.positions = at.positions;
        return degree;
    }
};

}  // namespace

int rs_fast_decode_portable(const rs_fast_tables& t, const int channel[],
                            const rs_fast_erasures& erasures, rs_fast_fix& fix,
                            rs_fast_detail& detail, int corrected[]) noexcept {
    return chain<field_lanes::portable>::decode(t, channel, erasures, fix, detail, corrected);
}

#ifdef JT65_RS_HAVE_AVX2
// Flattened, so that the kernel's functions are inlined here, under this function's target.
[[gnu::flatten]] JT65_RS_AVX2 int rs_fast_decode_avx2(const rs_fast_tables& t, const int channel[],
                                                      const rs_fast_erasures& erasures,
                                                      rs_fast_fix& fix, rs_fast_detail& detail,
                                                      int corrected[]) noexcept {
    return chain<field_lanes::avx2>::decode(t, channel, erasures, fix, detail, corrected);
}
#endif

int rs_fast_decode_block(const rs_fast_tables& t, int word[], int era_pos[], int no_eras,
                         std::FILE* diagnostics) noexcept {
    int channel[N];
    for (int j = 0; j < N; ++j)
        channel[j] = word[N - 1 - j];
    rs_fast_fix fix;
    rs_fast_detail detail;
    const int result = t.decoder(t, channel, {era_pos, no_eras, false}, fix, detail, nullptr);
    if (detail.failure == decode_failure::duplicate_erasure)
        rs_print_duplicate_erasures(diagnostics, detail.distinct_erasures, no_eras);
    if (result <= 0) return result;
    int count = 0;
    for (std::uint64_t left = fix.positions; left != 0; left &= left - 1) {
        const int m = std::countr_zero(left);
        word[m] ^= fix.value.v()[N - 1 - m];
        if (era_pos != nullptr) era_pos[count] = m;
        ++count;
    }
    return result;
}

int rs_fast_decode_channel(const rs_fast_tables& t, const int received[], const int era_pos[],
                           int no_eras, int decoded[], rs_fast_detail& detail) noexcept {
    std::memcpy(decoded, received + PARITY, K * sizeof(int));
    rs_fast_fix fix;
    const int result = t.decoder(t, received, {era_pos, no_eras, false}, fix, detail, nullptr);
    if (result <= 0) return result;
    for (int i = 0; i < K; ++i)
        decoded[i] ^= fix.value.v()[PARITY + i];
    detail.located = fix.positions;
    return result;
}

int rs_fast_correct_channel(const rs_fast_tables& t, int word[], const int erasures[],
                            int no_eras) noexcept {
    rs_fast_fix fix;
    rs_fast_detail detail;
    return t.decoder(t, word, {erasures, no_eras, true}, fix, detail, word);
}
