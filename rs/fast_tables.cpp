// SPDX-License-Identifier: MIT
#include "fast_code.h"

#include <cstdlib>

#include <vector>

#include "generator.h"

namespace {

using fast_code::Lanes;
using fast_code::SMALL;

// The second factor arrives as a nonnegative log, so a product is one addition of exponents: logs
// 40 and 30 give 70, reduced to 7. Zero has no log and is answered first.
int multiply(int a, int log_b) {
    return a == 0 ? 0 : SMALL.exp[(SMALL.log[a] + log_b) % fast_code::N];
}

// Parity of a single message symbol: the general register division, once per (p, v).
void fill_parity(rs_fast_tables& t) {
    constexpr int P = fast_code::PARITY;
    const std::vector<int> g = rs_generator::polynomial<std::uint8_t>(
        SMALL.exp, SMALL.log, fast_code::N, channel_code::FIRST_ROOT, channel_code::ROOT_STEP, P);
    for (int p = 0; p < fast_code::K; ++p) {
        for (int v = 0; v < 64; ++v) {
            // The register stays zero until step p feeds in v. Division is linear, so a whole
            // message's parity is the XOR of its twelve rows.
            int reg[P] = {};
            for (int i = 0; i < fast_code::K; ++i) {
                const int feedback = (i == p ? v : 0) ^ reg[0];
                for (int j = 0; j + 1 < P; ++j)
                    reg[j] = reg[j + 1] ^ multiply(feedback, SMALL.log[g[P - 1 - j]]);
                reg[P - 1] = multiply(feedback, SMALL.log[g[0]]);
            }
            Lanes& row = t.parity[p][v];
            // The register holds the highest power first; reversing it puts the coefficient of x^j
            // in lane j.
            for (int j = 0; j < 64; ++j)
                row.v()[j] = static_cast<std::uint8_t>(j < P ? reg[P - 1 - j] : 0);
        }
    }
}

// Lane i is what symbol v at x^power adds to the value at root i, so XORing one row per
// coefficient evaluates at every root together.
void fill_syndromes(rs_fast_tables& t) {
    for (int power = 0; power < fast_code::PARITY; ++power) {
        for (int v = 0; v < 64; ++v) {
            Lanes& row = t.syndrome[power][v];
            for (int i = 0; i < 64; ++i) {
                const int root = (channel_code::FIRST_ROOT + i) * channel_code::ROOT_STEP;
                row.v()[i] = static_cast<std::uint8_t>(
                    i < fast_code::PARITY ? multiply(v, root * power % fast_code::N) : 0);
            }
        }
    }
}

// Lane m is the term v x^j at x = alpha^(m + 1): for j = 2, m = 40 the exponent 82 reduces to 19.
// The bound is inclusive because degree 51 has 52 coefficients.
void fill_powers(rs_fast_tables& t) {
    for (int j = 0; j <= fast_code::PARITY; ++j) {
        for (int v = 0; v < 64; ++v) {
            Lanes& row = t.power[j][v];
            for (int m = 0; m < 64; ++m) {
                row.v()[m] = static_cast<std::uint8_t>(
                    m < fast_code::N ? multiply(v, j * (m + 1) % fast_code::N) : 0);
            }
        }
    }
}

void fill_reciprocals(rs_fast_tables& t) {
    for (int at = 0; at < fast_code::N; ++at) {
        Lanes& row = t.reciprocal[at];
        // Lane m = at has no reciprocal and the loop skips it, so it must already be zero.
        row = Lanes{};
        for (int m = 0; m < fast_code::N; ++m) {
            const int sum = SMALL.exp[m + 1] ^ SMALL.exp[at + 1];
            if (sum != 0) row.v()[m] = SMALL.exp[fast_code::N - SMALL.log[sum]];
        }
    }
}

struct Built {
    rs_fast_tables tables;
    Built() noexcept {
        fill_parity(tables);
        fill_syndromes(tables);
        fill_powers(tables);
        fill_reciprocals(tables);
        // These stay in place unless AVX2 is both compiled in and detected.
        tables.decoder = rs_fast_decode_portable;
        tables.encoder = rs_fast_encode_portable;
#ifdef JT65_RS_HAVE_AVX2
        // The tables may be built from a static initializer, before the run-time library has
        // read the processor's features.
        __builtin_cpu_init();
        bool avx2 = __builtin_cpu_supports("avx2");
#ifdef JT65_COVERAGE_BOTH_PATHS
        // The coverage build's second replay: the portable kernels.
        avx2 = avx2 && std::getenv("JT65_PORTABLE") == nullptr;
#endif
        if (avx2) {
            tables.decoder = rs_fast_decode_avx2;
            tables.encoder = rs_fast_encode_avx2;
        }
#endif
    }
};

}  // namespace

const rs_fast_tables* rs_fast_tables_get() noexcept {
    // Built once, on the first call, even with concurrent callers; the caller does not own the
    // result.
    static const Built built;
    return &built.tables;
}
