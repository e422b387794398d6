// SPDX-License-Identifier: MIT
// The channel code's own encoder and decoder: same results as the general ones, built on
// 64-lane tables and vectors instead of loops of field products, in a portable build and an
// AVX2 build chosen at run time. Private to the rs library.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>

#include "jt65/rs/channel_code.h"
#include "jt65/rs/code.h"

#if defined(__x86_64__) || defined(__i386__)
#define JT65_RS_HAVE_AVX2 1
// On the AVX2 builds' functions only: the rest of the library runs on any x86-64.
#define JT65_RS_AVX2 __attribute__((target("avx2")))
#endif

namespace fast_code {

using channel_code::K;
using channel_code::N;
using channel_code::PARITY;

// Four 16-byte vectors: SSE2 on x86-64, NEON on ARM, plain code elsewhere.
using Chunk = std::uint8_t __attribute__((vector_size(16)));

// Sixteen symbols widened to ints, as the entry points take them.
using Wide = std::int32_t __attribute__((vector_size(64)));

// 64 symbols side by side (63 positions or 51 syndromes, the rest zero), one cache line.
struct alignas(64) Lanes {
    Chunk c[4];
    std::uint8_t* v() noexcept { return reinterpret_cast<std::uint8_t*>(c); }
    const std::uint8_t* v() const noexcept { return reinterpret_cast<const std::uint8_t*>(c); }
};

inline void xor_into(Lanes& acc, const Lanes& row) noexcept {
    acc.c[0] ^= row.c[0];
    acc.c[1] ^= row.c[1];
    acc.c[2] ^= row.c[2];
    acc.c[3] ^= row.c[3];
}

// Bit 62 - i for bit i: sets of positions from codec order to channel order and back.
inline std::uint64_t mirrored(std::uint64_t x) noexcept {
    x = __builtin_bswap64(x);
    x = ((x >> 1) & 0x5555555555555555ULL) | ((x & 0x5555555555555555ULL) << 1);
    x = ((x >> 2) & 0x3333333333333333ULL) | ((x & 0x3333333333333333ULL) << 2);
    x = ((x >> 4) & 0x0f0f0f0f0f0f0f0fULL) | ((x & 0x0f0f0f0f0f0f0f0fULL) << 4);
    return x >> 1;
}

// The field tables of the code (log form, zero marked by LOG_ZERO).
using channel_code::LOG_ZERO;
inline constexpr const channel_code::field_tables& SMALL = channel_code::FIELD;

}  // namespace fast_code

// What a decode found beside its number: why it failed, for a duplicated erasure the number of
// distinct positions (the console line of the C entry points names it), and on a positive
// result a bit per codec index located. Written only where it applies, so that the common
// paths cost nothing for it.
struct rs_fast_detail {
    jt65::decode_failure failure = jt65::decode_failure::none;
    int distinct_erasures = 0;
    std::uint64_t located = 0;
};

// The corrections of a positive result.
struct rs_fast_fix {
    std::uint64_t positions;  // bit m: codec index m was located
    fast_code::Lanes value;   // by channel index, zero where nothing is corrected
};

struct rs_fast_tables;

// The erasures of a decode: codec positions (rs_decode and rs_decode_block) or channel indices
// (jt65::correct).
struct rs_fast_erasures {
    const int* list;
    int count;
    bool channel_order;
};

// The decoder on a word in channel order: the number located, 0 for a code word, -1 with the
// reason in detail. On a positive result it also corrects the symbols at corrected (channel
// order, may be the word itself) unless that is null. One build per instruction set; the tables
// name the one this processor runs.
using rs_fast_decoder = int (*)(const rs_fast_tables& tables, const int channel[],
                                const rs_fast_erasures& erasures, rs_fast_fix& fix,
                                rs_fast_detail& detail, int corrected[]) noexcept;

int rs_fast_decode_portable(const rs_fast_tables& tables, const int channel[],
                            const rs_fast_erasures& erasures, rs_fast_fix& fix,
                            rs_fast_detail& detail, int corrected[]) noexcept;

// rs_encode's work: one build per instruction set, as for the decoder.
using rs_fast_encoder = void (*)(const rs_fast_tables& tables, const int symbols[],
                                 int channel[]) noexcept;
void rs_fast_encode_portable(const rs_fast_tables& tables, const int symbols[],
                             int channel[]) noexcept;

#ifdef JT65_RS_HAVE_AVX2
// For processors with AVX2 only.
int rs_fast_decode_avx2(const rs_fast_tables& tables, const int channel[],
                        const rs_fast_erasures& erasures, rs_fast_fix& fix, rs_fast_detail& detail,
                        int corrected[]) noexcept;
void rs_fast_encode_avx2(const rs_fast_tables& tables, const int symbols[], int channel[]) noexcept;
#endif

struct rs_fast_tables {
    // parity[p][v]: the parity of the word whose only non-zero message symbol is v at codec
    // index p; lane j holds the coefficient of x^j (channel order).
    fast_code::Lanes parity[fast_code::K][64];
    // syndrome[j][v]: lane i holds v * alpha^((first_root + i) * j), the part of every
    // syndrome due to v x^j.
    fast_code::Lanes syndrome[fast_code::PARITY][64];
    // power[j][v]: lane m holds v * alpha^(j * (m + 1)), the term v x^j at the root that
    // belongs to codec index m.
    fast_code::Lanes power[fast_code::PARITY + 1][64];
    // reciprocal[t]: lane m holds 1 / (x_m + x_t) for x_m = alpha^(m + 1), zero at m = t.
    fast_code::Lanes reciprocal[fast_code::N];
    rs_fast_decoder decoder;
    rs_fast_encoder encoder;
};

// The tables, built on first use (thread-safe) and shared read-only.
const rs_fast_tables* rs_fast_tables_get() noexcept;

void rs_fast_encode_block(const rs_fast_tables& tables, const int data[], int parity[]) noexcept;
// rs_encode's work in channel order, without the reversals of the general wrapper.
void rs_fast_encode_channel(const rs_fast_tables& tables, const int symbols[],
                            int channel[]) noexcept;
int rs_fast_decode_block(const rs_fast_tables& tables, int word[], int era_pos[], int no_eras,
                         std::FILE* diagnostics) noexcept;
// rs_decode's work in channel order: the received word is not copied.
int rs_fast_decode_channel(const rs_fast_tables& tables, const int received[], const int era_pos[],
                           int no_eras, int decoded[], rs_fast_detail& detail) noexcept;
// jt65::correct's work: the whole word in channel order corrected in place, or left as it was
// on a failure (-1); the erasures by channel index.
int rs_fast_correct_channel(const rs_fast_tables& tables, int word[], const int erasures[],
                            int no_eras) noexcept;

// The decoder's console line for an erasure named twice, to out unless it is null.
void rs_print_duplicate_erasures(std::FILE* out, int distinct, int no_eras) noexcept;
