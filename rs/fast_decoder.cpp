// SPDX-License-Identifier: MIT
// Same chain as the general decoder (erasure locator, Berlekamp-Massey from it, root search,
// Forney, code-word check) and the same results for every input, but: the syndromes come
// from the remainder left after re-encoding the message symbols (a clean word stops there),
// the root search and the evaluator are one table row per coefficient for all 63 positions
// at once, and the code-word check re-encodes the corrections.
#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>

#include "fast_code.h"

namespace {

using fast_code::K;
using fast_code::Lanes;
using fast_code::LOG_ZERO;
using fast_code::N;
using fast_code::PARITY;
using fast_code::SMALL;
using fast_code::xor_into;
using jt65::decode_failure;

constexpr int COEFFICIENTS = PARITY + 1;
using BytePoly = std::uint8_t[COEFFICIENTS];  // coefficient of x^i at index i

// Product of two elements given in log form (LOG_ZERO for zero).
inline int mul_logs(int a, int b) {
    return SMALL.exp[a + b];
}

inline std::uint64_t load64(const Lanes& lanes, int word) {
    std::uint64_t x;
    std::memcpy(&x, lanes.v() + 8 * word, 8);
    return x;
}

bool all_zero(const Lanes& lanes) {
    std::uint64_t any = 0;
    for (int w = 0; w < 8; ++w)
        any |= load64(lanes, w);
    return any == 0;
}

// Bit m set where lanes a and b agree.
std::uint64_t equal_lanes(const Lanes& a, const Lanes& b) {
    constexpr std::uint64_t LOW7 = 0x7f7f7f7f7f7f7f7fULL;
    std::uint64_t mask = 0;
    for (int w = 0; w < 8; ++w) {
        const std::uint64_t x = load64(a, w) ^ load64(b, w);
        // High bit of each byte set exactly where the byte is zero (no carry between bytes).
        const std::uint64_t zero = ~(((x & LOW7) + LOW7) | x | LOW7);
        // Gathers the eight high bits into one byte.
        mask |= ((zero >> 7) * 0x0102040810204080ULL >> 56) << (8 * w);
    }
    return mask;
}

// Range checks of the general decoder for the erasures; the duplicate test comes later, after
// the syndromes. erased receives one bit per named position.
bool erasures_in_model(const int era_pos[], int no_eras, std::uint64_t& erased,
                       rs_fast_detail& detail) {
    if (no_eras < 0 || no_eras > PARITY) {
        detail.failure = decode_failure::too_many_erasures;
        return false;
    }
    erased = 0;
    for (int i = 0; i < no_eras; ++i) {
        const auto p = era_pos == nullptr ? ~0u : static_cast<unsigned>(era_pos[i]);
        if (p >= static_cast<unsigned>(N)) {
            detail.failure = decode_failure::erasure_out_of_range;
            return false;
        }
        erased |= std::uint64_t{1} << p;
    }
    return true;
}

// Copies a word given coefficient of x^j first (channel order) into bytes; false for a symbol
// outside 0..n.
bool symbols_in_model(const int word[], std::uint8_t power_order[]) {
    unsigned any = 0;
    for (int j = 0; j < N; ++j) {
        any |= static_cast<unsigned>(word[j]);
        power_order[j] = static_cast<std::uint8_t>(word[j]);
    }
    return any <= static_cast<unsigned>(N);
}

// received mod g: the received parity plus the parity of the received message symbols.
Lanes remainder(const rs_fast_tables& t, const std::uint8_t power_order[]) {
    Lanes r{};
    std::memcpy(r.v(), power_order, PARITY);
    for (int p = 0; p < K; ++p)
        xor_into(r, t.parity[p][power_order[N - 1 - p]]);
    return r;
}

// Syndromes in log form; the remainder has the same values at the roots as the word.
void syndromes(const rs_fast_tables& t, const Lanes& remainder, std::uint8_t s[]) {
    Lanes sum{};
    for (int k = 0; k < PARITY; ++k)
        xor_into(sum, t.syndrome[k][remainder.v()[k]]);
    for (int i = 0; i < PARITY; ++i)
        s[i] = SMALL.log[sum.v()[i]];
}

// Product of (1 + X x) over the erasures, X = alpha^(62 - position); polynomial form.
void erasure_locator(const int era_pos[], int no_eras, BytePoly lambda) {
    std::memset(lambda, 0, COEFFICIENTS);
    lambda[0] = 1;
    for (int i = 0; i < no_eras; ++i) {
        const int u = N - 1 - era_pos[i];
        for (int j = i + 1; j > 0; --j)
            lambda[j] ^= mul_logs(u, SMALL.log[lambda[j - 1]]);
    }
}

// The general decoder's Berlekamp-Massey, step for step, with loops cut at the degrees the
// polynomials can have. B lives in a buffer that grows downwards, so x * B is a pointer move;
// like the general decoder's 52-entry array it never contributes beyond x^51.
int berlekamp_massey(const std::uint8_t s[], BytePoly lambda, int no_eras) {
    std::uint8_t b_store[PARITY + COEFFICIENTS];
    std::uint8_t* const b_start = b_store + PARITY;
    std::uint8_t* b = b_start;
    int degree = no_eras;  // bound on the degree of lambda
    for (int i = 0; i <= degree; ++i)
        b[i] = SMALL.log[lambda[i]];
    int b_degree = degree;
    int length = no_eras;
    BytePoly next;
    for (int r = no_eras + 1; r <= PARITY; ++r) {
        int d = 0;
        const int top = degree < r - 1 ? degree : r - 1;
        for (int i = 0; i <= top; ++i)
            d ^= mul_logs(SMALL.log[lambda[i]], s[r - i - 1]);
        if (d == 0) {
            *--b = LOG_ZERO;
            ++b_degree;
            continue;
        }
        const int log_d = SMALL.log[d];
        std::memcpy(next, lambda, COEFFICIENTS);
        const int b_top = b_degree < PARITY - 1 ? b_degree : PARITY - 1;
        for (int i = 0; i <= b_top; ++i)
            next[i + 1] ^= mul_logs(log_d, b[i]);
        if (2 * length <= r + no_eras - 1) {
            length = r + no_eras - length;
            b = b_start;
            for (int i = 0; i <= degree; ++i) {
                // lambda / d; the log stays below 2n so that one more log can be added.
                b[i] = lambda[i] == 0 ? LOG_ZERO : SMALL.log[lambda[i]] + N - log_d;
            }
            b_degree = degree;
        } else {
            *--b = LOG_ZERO;
            ++b_degree;
        }
        if (b_top + 1 > degree) degree = b_top + 1;
        std::memcpy(lambda, next, COEFFICIENTS);
    }
    while (degree > 0 && lambda[degree] == 0)
        --degree;
    return degree;
}

// Omega = S * Lambda mod x^degree, polynomial form.
void evaluator(const std::uint8_t s[], const std::uint8_t log_lambda[], int degree,
               std::uint8_t omega[]) {
    for (int i = 0; i < degree; ++i) {
        int sum = 0;
        for (int j = 0; j <= i; ++j)
            sum ^= mul_logs(s[i - j], log_lambda[j]);
        omega[i] = static_cast<std::uint8_t>(sum);
    }
}

struct Roots {
    std::uint64_t positions;  // bit m: the root that belongs to codec index m
    Lanes odd;                // the odd part of Lambda at every root, x * Lambda'(x)
};

Roots find_roots(const rs_fast_tables& t, const BytePoly lambda, int degree) {
    Lanes even;
    std::memset(even.v(), 1, N);  // lambda[0]
    even.v()[N] = 0;
    Roots found{0, {}};
    for (int j = 1; j <= degree; ++j)
        xor_into(j % 2 != 0 ? found.odd : even, t.power[j][lambda[j]]);
    found.positions = equal_lanes(even, found.odd) & ((std::uint64_t{1} << N) - 1);
    return found;
}

// first_root * (m + 1) mod n: Forney's X^(1 - first_root) times the 1 / X that turns the odd
// part of Lambda into Lambda', in logs, for the root X^-1 = alpha^(m + 1) of codec index m.
constexpr std::array<std::uint8_t, 64> forney_powers() {
    std::array<std::uint8_t, 64> p{};
    for (int m = 0; m < N; ++m)
        p[m] = static_cast<std::uint8_t>(channel_code::FIRST_ROOT * (m + 1) % N);
    return p;
}
constexpr auto FORNEY_POWER = forney_powers();

struct Corrections {
    std::uint64_t positions;  // bit m: codec index m was located
    std::uint8_t value[N];    // by codec index; may be 0 for a located symbol that was right
};

// Forney's values at the roots, into fix.value; false when they do not give a code word, found
// by re-encoding the corrections into the received remainder.
bool forney(const rs_fast_tables& t, const std::uint8_t s[], const BytePoly lambda, int degree,
            const Roots& roots, const Lanes& received, Corrections& fix) {
    std::uint8_t log_lambda[COEFFICIENTS];
    for (int j = 0; j <= degree; ++j)
        log_lambda[j] = SMALL.log[lambda[j]];
    std::uint8_t omega[PARITY];
    evaluator(s, log_lambda, degree, omega);
    Lanes omega_at{};
    for (int i = 0; i < degree; ++i)
        xor_into(omega_at, t.power[i][omega[i]]);

    Lanes check = received;
    for (std::uint64_t left = roots.positions; left != 0; left &= left - 1) {
        const int m = std::countr_zero(left);
        const int w = omega_at.v()[m];
        const int o = roots.odd.v()[m];
        // o is never zero at a simple root; the marker keeps the index in range regardless.
        const int log_o = o == 0 ? N : SMALL.log[o];
        const std::uint8_t value =
            w == 0 ? 0 : SMALL.exp[SMALL.log[w] + FORNEY_POWER[m] + N - log_o];
        fix.value[m] = value;
        if (m >= K) {
            check.v()[N - 1 - m] ^= value;
        } else {
            xor_into(check, t.parity[m][value]);
        }
    }
    return all_zero(check);
}

// The decoder proper on a word in channel order with range-checked input; fills fix on a
// positive result.
[[gnu::always_inline]] inline int decode(const rs_fast_tables& t, const std::uint8_t power_order[],
                                         const int era_pos[], int no_eras, std::uint64_t erased,
                                         Corrections& fix, rs_fast_detail& detail) {
    const Lanes received = remainder(t, power_order);
    if (all_zero(received)) return 0;
    std::uint8_t s[PARITY];
    syndromes(t, received, s);

    if (no_eras > 0) {
        // Distinct positions are distinct roots of the erasure locator.
        const int count = std::popcount(erased);
        if (count != no_eras) {
            detail.failure = decode_failure::duplicate_erasure;
            detail.distinct_erasures = count;
            return -1;
        }
    }
    BytePoly lambda;
    erasure_locator(era_pos, no_eras, lambda);
    const int degree = berlekamp_massey(s, lambda, no_eras);

    const Roots roots = find_roots(t, lambda, degree);
    if (std::popcount(roots.positions) != degree || degree == 0) {
        detail.failure = decode_failure::root_count;
        return -1;
    }

    if (!forney(t, s, lambda, degree, roots, received, fix)) {
        detail.failure = decode_failure::not_a_code_word;
        return -1;
    }
    fix.positions = roots.positions;
    return degree;
}

}  // namespace

int rs_fast_decode_block(const rs_fast_tables& t, int word[], int era_pos[], int no_eras,
                         std::FILE* diagnostics) noexcept {
    std::uint64_t erased = 0;
    rs_fast_detail detail;
    if (!erasures_in_model(era_pos, no_eras, erased, detail)) return -1;
    int reversed[N];
    for (int j = 0; j < N; ++j)
        reversed[j] = word[N - 1 - j];
    std::uint8_t power_order[N];
    if (!symbols_in_model(reversed, power_order)) return -1;
    Corrections fix;
    const int result = decode(t, power_order, era_pos, no_eras, erased, fix, detail);
    if (detail.failure == decode_failure::duplicate_erasure)
        rs_print_duplicate_erasures(diagnostics, detail.distinct_erasures, no_eras);
    if (result <= 0) return result;
    int count = 0;
    for (std::uint64_t left = fix.positions; left != 0; left &= left - 1) {
        const int m = std::countr_zero(left);
        word[m] ^= fix.value[m];
        if (era_pos != nullptr) era_pos[count] = m;
        ++count;
    }
    return result;
}

int rs_fast_decode_channel(const rs_fast_tables& t, const int received[], const int era_pos[],
                           int no_eras, int decoded[], rs_fast_detail& detail) noexcept {
    std::copy(received + PARITY, received + N, decoded);
    std::uint64_t erased = 0;
    std::uint8_t power_order[N];
    if (!erasures_in_model(era_pos, no_eras, erased, detail)) return -1;
    if (!symbols_in_model(received, power_order)) {
        detail.failure = decode_failure::symbol_out_of_range;
        return -1;
    }
    Corrections fix;
    const int result = decode(t, power_order, era_pos, no_eras, erased, fix, detail);
    if (result <= 0) return result;
    // Message symbol i sits at codec index 11 - i.
    for (int i = 0; i < K; ++i) {
        if ((fix.positions >> (K - 1 - i)) & 1) decoded[i] ^= fix.value[K - 1 - i];
    }
    detail.located = fix.positions;
    return result;
}
