// SPDX-License-Identifier: MIT
// 64 field elements side by side, and the few operations the decoder's steps are made of: sum,
// product by one element, multiplication by x, a table lookup in every lane, words of ints
// packed into lanes and lanes added back to them. Two builds of one interface: plain code for
// any machine, and AVX2 for the x86-64 processors that have it, chosen at run time. Private to
// the rs library.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "fast_code.h"

#ifdef JT65_RS_HAVE_AVX2
#include <immintrin.h>
#endif

namespace field_lanes {

using fast_code::Chunk;
using fast_code::Lanes;

// The polynomial 1.
inline Lanes one() noexcept {
    Lanes l{};
    l.v()[0] = 1;
    return l;
}

// c * v as the sum of c * (v & 15) and c * (v & 48): two 16-entry tables per element c, the
// form a byte shuffle looks up.
struct alignas(32) nibble_products {
    std::uint8_t low[16];   // c * v, v < 16
    std::uint8_t high[16];  // c * 16h, h < 4 (the rest zero)
};

constexpr std::array<nibble_products, 64> make_nibble_products() {
    std::array<nibble_products, 64> t{};
    const auto product = [](int a, int b) {
        const auto& f = fast_code::SMALL;
        return a == 0 || b == 0 ? 0 : f.exp[(f.log[a] + f.log[b]) % fast_code::N];
    };
    for (int c = 0; c < 64; ++c) {
        for (int v = 0; v < 16; ++v)
            t[c].low[v] = static_cast<std::uint8_t>(product(c, v));
        for (int h = 0; h < 4; ++h)
            t[c].high[h] = static_cast<std::uint8_t>(product(c, 16 * h));
    }
    return t;
}

inline constexpr std::array<nibble_products, 64> NIBBLE = make_nibble_products();

// c * 2^b in each of sixteen bytes, b < 6: the portable product takes one per bit of v.
struct alignas(16) bit_products {
    std::uint8_t at[6][16];
};

constexpr std::array<bit_products, 64> make_bit_products() {
    std::array<bit_products, 64> t{};
    for (int c = 0; c < 64; ++c) {
        for (int b = 0; b < 6; ++b) {
            const std::uint8_t product =
                b < 4 ? NIBBLE[c].low[1 << b] : NIBBLE[c].high[1 << (b - 4)];
            for (int i = 0; i < 16; ++i)
                t[c].at[b][i] = product;
        }
    }
    return t;
}

inline constexpr std::array<bit_products, 64> BIT_PRODUCTS = make_bit_products();

// 64-entry log and exp tables for lane lookups: logs reduced (the log of zero read as 0, so
// callers mask zero lanes), exp of 0..62.
struct alignas(64) lane_table {
    std::uint8_t at[64];
};

constexpr lane_table make_lane_logs() {
    lane_table t{};
    for (int v = 1; v < 64; ++v)
        t.at[v] = fast_code::SMALL.log[v];
    return t;
}

constexpr lane_table make_lane_exps() {
    lane_table t{};
    for (int e = 0; e < 64; ++e)
        t.at[e] = fast_code::SMALL.exp[e];
    return t;
}

constexpr lane_table make_lane_minus_logs() {
    lane_table t{};
    for (int v = 1; v < 64; ++v)
        t.at[v] =
            static_cast<std::uint8_t>((fast_code::N - fast_code::SMALL.log[v]) % fast_code::N);
    return t;
}

inline constexpr lane_table LANE_LOG = make_lane_logs();
inline constexpr lane_table LANE_MINUS_LOG = make_lane_minus_logs();  // log 1 / v, 0 for v = 0
inline constexpr lane_table LANE_EXP = make_lane_exps();

// The portable kernel: the product by c as six masked sums of c * 2^b, one per bit of v.
struct portable {
    using V = Lanes;

    // Bit p set for every p in list; false for an entry outside 0..62.
    static bool bits_below_63(const int list[], int count, std::uint64_t& bits) noexcept {
        unsigned largest = 0;
        std::uint64_t named = 0;
        for (int i = 0; i < count; ++i) {
            const auto p = static_cast<unsigned>(list[i]);
            largest = p > largest ? p : largest;
            named |= std::uint64_t{1} << (p & 63);
        }
        bits = named;
        return largest < 63;
    }
    // Adds lanes 0..62 to the 63 symbols of a word.
    static void add_to_symbols(const Lanes& lanes, int word[]) noexcept {
        using fast_code::Wide;
        for (int c = 0; c < 3; ++c) {
            Wide symbols;
            std::memcpy(&symbols, word + 16 * c, sizeof symbols);
            symbols ^= __builtin_convertvector(lanes.c[c], Wide);
            std::memcpy(word + 16 * c, &symbols, sizeof symbols);
        }
        for (int j = 48; j < 63; ++j)
            word[j] ^= lanes.v()[j];
    }
    // The 63 symbols of a word as bytes (lane 63 zero); false for a symbol outside 0..63.
    static bool pack(const int word[], Lanes& out) noexcept {
        unsigned any = 0;
        for (int j = 0; j < 63; ++j) {
            any |= static_cast<unsigned>(word[j]);
            out.v()[j] = static_cast<std::uint8_t>(word[j]);
        }
        out.v()[63] = 0;
        return any <= 63;
    }
    static V load(const Lanes& lanes) noexcept { return lanes; }
    static void store_bytes(std::uint8_t bytes[64], const V& v) noexcept {
        std::memcpy(bytes, v.v(), 64);
    }
    static V load_bytes(const std::uint8_t bytes[64]) noexcept {
        V r;
        std::memcpy(r.v(), bytes, 64);
        return r;
    }
    static void store(Lanes& out, const V& v) noexcept { out = v; }
    static V plus(const V& a, const V& b) noexcept {
        return {{a.c[0] ^ b.c[0], a.c[1] ^ b.c[1], a.c[2] ^ b.c[2], a.c[3] ^ b.c[3]}};
    }
    static V masked(const V& a, const V& mask) noexcept {
        return {{a.c[0] & mask.c[0], a.c[1] & mask.c[1], a.c[2] & mask.c[2], a.c[3] & mask.c[3]}};
    }
    static V prefix(int n) noexcept {
        V m{};
        std::memset(m.v(), 0xff, static_cast<std::size_t>(n));
        return m;
    }
    static V scale(const V& v, int c) noexcept {
        const auto& of_bit = BIT_PRODUCTS[c];
        V r{};
#pragma GCC unroll 6
        for (int b = 0; b < 6; ++b) {
            Chunk product;
            std::memcpy(&product, of_bit.at[b], sizeof product);
            Chunk bit;
            std::memset(&bit, 1 << b, sizeof bit);
#pragma GCC unroll 4
            for (int i = 0; i < 4; ++i)
                r.c[i] ^= __builtin_convertvector((v.c[i] & bit) == bit, Chunk) & product;
        }
        return r;
    }
    static V times_x(const V& v) noexcept {
        V r;
        r.v()[0] = 0;
        std::memcpy(r.v() + 1, v.v(), 63);
        return r;
    }
    // table[v] in every lane; lanes are below 64.
    static V lookup(const std::uint8_t table[64], const V& v) noexcept {
        V r;
        for (int i = 0; i < 64; ++i)
            r.v()[i] = table[v.v()[i] & 63];
        return r;
    }
    // The sum of lanes below 63 + 63 + 63, reduced below 63.
    static V add_mod(const V& a, const V& b, const V& c) noexcept {
        V r;
        for (int i = 0; i < 64; ++i)
            r.v()[i] = static_cast<std::uint8_t>((a.v()[i] + b.v()[i] + c.v()[i]) % 63);
        return r;
    }
    // All ones where a lane is zero.
    static V zero_lanes(const V& v) noexcept {
        V r;
        for (int i = 0; i < 4; ++i)
            r.c[i] = v.c[i] == 0;
        return r;
    }
    static V and_not(const V& a, const V& mask) noexcept {
        return {
            {a.c[0] & ~mask.c[0], a.c[1] & ~mask.c[1], a.c[2] & ~mask.c[2], a.c[3] & ~mask.c[3]}};
    }
    // All ones in lane i where bit i is set.
    static V lanes_of(std::uint64_t bits) noexcept {
        V r;
        for (int i = 0; i < 64; ++i)
            r.v()[i] = (bits >> i) & 1 ? 0xff : 0;
        return r;
    }
    // Lane i moved to lane 62 - i (codec order to channel order and back), lane 63 cleared.
    static V reversed(const V& v) noexcept {
        V r;
        for (int i = 0; i < 63; ++i)
            r.v()[i] = v.v()[62 - i];
        r.v()[63] = 0;
        return r;
    }
    static bool is_zero(const V& v) noexcept {
        Chunk any = v.c[0] | v.c[1] | v.c[2] | v.c[3];
        std::uint64_t half[2];
        std::memcpy(half, &any, sizeof half);
        return (half[0] | half[1]) == 0;
    }
    // Bit i set where lane i is not zero.
    static std::uint64_t nonzero(const V& v) noexcept {
        constexpr std::uint64_t LOW7 = 0x7f7f7f7f7f7f7f7fULL;
        std::uint64_t mask = 0;
        for (int w = 0; w < 8; ++w) {
            std::uint64_t x;
            std::memcpy(&x, v.v() + 8 * w, 8);
            // High bit of each byte set exactly where the byte is not zero (no carry between
            // bytes), then the eight high bits gathered into one byte.
            const std::uint64_t any = ((x & LOW7) + LOW7) | x;
            mask |= (((any >> 7) & 0x0101010101010101ULL) * 0x0102040810204080ULL >> 56) << (8 * w);
        }
        return mask;
    }
};

#ifdef JT65_RS_HAVE_AVX2

// Each product is four byte shuffles; 64 lanes are two registers.
struct avx2 {
    struct V {
        __m256i lo, hi;
    };

    JT65_RS_AVX2 static bool bits_below_63(const int list[], int count,
                                           std::uint64_t& bits) noexcept {
        // Four entries at a time, each shifting a one into its own 64-bit lane; the last group
        // reads only its entries.
        const __m256i one = _mm256_set1_epi64x(1);
        __m256i named = _mm256_setzero_si256();
        __m128i largest = _mm_setzero_si128();
        for (int i = 0; i < count; i += 4) {
            const int left = count - i;
            const __m128i take = _mm_cmpgt_epi32(_mm_set1_epi32(left), _mm_setr_epi32(0, 1, 2, 3));
            const __m128i p = _mm_maskload_epi32(list + i, take);
            largest = _mm_max_epu32(largest, p);
            const __m256i shifted = _mm256_sllv_epi64(one, _mm256_cvtepu32_epi64(p));
            named = _mm256_or_si256(named, _mm256_and_si256(shifted, _mm256_cvtepi32_epi64(take)));
        }
        const __m128i half =
            _mm_or_si128(_mm256_castsi256_si128(named), _mm256_extracti128_si256(named, 1));
        bits = static_cast<std::uint64_t>(_mm_cvtsi128_si64(half) | _mm_extract_epi64(half, 1));
        largest = _mm_max_epu32(largest, _mm_shuffle_epi32(largest, 0x4e));
        largest = _mm_max_epu32(largest, _mm_shuffle_epi32(largest, 0xb1));
        return static_cast<unsigned>(_mm_cvtsi128_si32(largest)) < 63;
    }
    JT65_RS_AVX2 static void add_to_symbols(const Lanes& lanes, int word[]) noexcept {
        for (int g = 0; g < 7; ++g) {
            auto* p = reinterpret_cast<__m256i*>(word + 8 * g);
            _mm256_storeu_si256(p, plus_widened(_mm256_loadu_si256(p), lanes.v() + 8 * g));
        }
        // Seven symbols left: no access past the word.
        const __m256i last = _mm256_setr_epi32(-1, -1, -1, -1, -1, -1, -1, 0);
        _mm256_maskstore_epi32(
            word + 56, last, plus_widened(_mm256_maskload_epi32(word + 56, last), lanes.v() + 56));
    }
    JT65_RS_AVX2 static bool pack(const int word[], Lanes& out) noexcept {
        __m256i v[8];
#pragma GCC unroll 7
        for (int i = 0; i < 7; ++i)
            v[i] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(word + 8 * i));
        // Symbols 55..62 moved down one place, lane 63 cleared: no read past the word.
        const __m256i last = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(word + 55));
        v[7] = _mm256_blend_epi32(
            _mm256_permutevar8x32_epi32(last, _mm256_setr_epi32(1, 2, 3, 4, 5, 6, 7, 7)),
            _mm256_setzero_si256(), 0x80);
        __m256i any = last;
#pragma GCC unroll 7
        for (int i = 0; i < 7; ++i)
            any = _mm256_or_si256(any, v[i]);
        // The saturating packs leave 32-bit groups in the order 0, 2, 4, 6, 1, 3, 5, 7.
        const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
        auto* p = reinterpret_cast<__m256i*>(out.v());
#pragma GCC unroll 2
        for (int h = 0; h < 2; ++h) {
            const __m256i* q = v + 4 * h;
            const __m256i bytes =
                _mm256_packus_epi16(_mm256_packs_epi32(q[0], q[1]), _mm256_packs_epi32(q[2], q[3]));
            _mm256_store_si256(p + h, _mm256_permutevar8x32_epi32(bytes, order));
        }
        return _mm256_testz_si256(any, _mm256_set1_epi32(~63)) != 0;
    }
    JT65_RS_AVX2 static V load(const Lanes& lanes) noexcept {
        const auto* p = reinterpret_cast<const __m256i*>(lanes.v());
        return {_mm256_load_si256(p), _mm256_load_si256(p + 1)};
    }
    JT65_RS_AVX2 static V load_bytes(const std::uint8_t bytes[64]) noexcept {
        const auto* p = reinterpret_cast<const __m256i*>(bytes);
        return {_mm256_loadu_si256(p), _mm256_loadu_si256(p + 1)};
    }
    JT65_RS_AVX2 static void store_bytes(std::uint8_t bytes[64], const V& v) noexcept {
        auto* p = reinterpret_cast<__m256i*>(bytes);
        _mm256_storeu_si256(p, v.lo);
        _mm256_storeu_si256(p + 1, v.hi);
    }
    JT65_RS_AVX2 static void store(Lanes& out, const V& v) noexcept {
        auto* p = reinterpret_cast<__m256i*>(out.v());
        _mm256_store_si256(p, v.lo);
        _mm256_store_si256(p + 1, v.hi);
    }
    JT65_RS_AVX2 static V plus(const V& a, const V& b) noexcept {
        return {_mm256_xor_si256(a.lo, b.lo), _mm256_xor_si256(a.hi, b.hi)};
    }
    JT65_RS_AVX2 static V masked(const V& a, const V& mask) noexcept {
        return {_mm256_and_si256(a.lo, mask.lo), _mm256_and_si256(a.hi, mask.hi)};
    }
    JT65_RS_AVX2 static V prefix(int n) noexcept {
        const __m256i index =
            _mm256_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19,
                             20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31);
        const __m256i count = _mm256_set1_epi8(static_cast<char>(n));
        const __m256i upper = _mm256_sub_epi8(count, _mm256_set1_epi8(32));
        return {_mm256_cmpgt_epi8(count, index), _mm256_cmpgt_epi8(upper, index)};
    }
    JT65_RS_AVX2 static V scale(const V& v, int c) noexcept {
        const nibble_products& p = NIBBLE[c];
        const __m256i low =
            _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(p.low)));
        const __m256i high =
            _mm256_broadcastsi128_si256(_mm_load_si128(reinterpret_cast<const __m128i*>(p.high)));
        return {product(v.lo, low, high), product(v.hi, low, high)};
    }
    JT65_RS_AVX2 static V times_x(const V& v) noexcept {
        // Byte shifts stay within 128-bit halves: each half takes its carry from the one below.
        const __m256i below_lo = _mm256_permute2x128_si256(v.lo, v.lo, 0x08);
        const __m256i below_hi = _mm256_permute2x128_si256(v.lo, v.hi, 0x21);
        return {_mm256_alignr_epi8(v.lo, below_lo, 15), _mm256_alignr_epi8(v.hi, below_hi, 15)};
    }
    JT65_RS_AVX2 static V lookup(const std::uint8_t table[64], const V& v) noexcept {
        // Sixteen entries per shuffle: a lane outside a quarter's range gets an index with its
        // top bit set, which the shuffle turns into zero.
        const auto* quarters = reinterpret_cast<const __m128i*>(table);
        V r{_mm256_setzero_si256(), _mm256_setzero_si256()};
        for (int q = 0; q < 4; ++q) {
            const __m256i entries = _mm256_broadcastsi128_si256(_mm_loadu_si128(quarters + q));
            const __m256i base = _mm256_set1_epi8(static_cast<char>(16 * q));
            const __m256i top = _mm256_set1_epi8(0x70);
            r.lo = _mm256_or_si256(
                r.lo,
                _mm256_shuffle_epi8(entries, _mm256_adds_epu8(_mm256_sub_epi8(v.lo, base), top)));
            r.hi = _mm256_or_si256(
                r.hi,
                _mm256_shuffle_epi8(entries, _mm256_adds_epu8(_mm256_sub_epi8(v.hi, base), top)));
        }
        return r;
    }
    JT65_RS_AVX2 static V add_mod(const V& a, const V& b, const V& c) noexcept {
        return {sum_mod(a.lo, b.lo, c.lo), sum_mod(a.hi, b.hi, c.hi)};
    }
    JT65_RS_AVX2 static V zero_lanes(const V& v) noexcept {
        const __m256i zero = _mm256_setzero_si256();
        return {_mm256_cmpeq_epi8(v.lo, zero), _mm256_cmpeq_epi8(v.hi, zero)};
    }
    JT65_RS_AVX2 static V and_not(const V& a, const V& mask) noexcept {
        return {_mm256_andnot_si256(mask.lo, a.lo), _mm256_andnot_si256(mask.hi, a.hi)};
    }
    JT65_RS_AVX2 static V lanes_of(std::uint64_t bits) noexcept {
        // Byte k of the mask to lanes 8k..8k+7, then each lane keeps its own bit.
        const __m256i all = _mm256_set1_epi64x(static_cast<long long>(bits));
        const __m256i spread_lo = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1,
                                                   2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3);
        const __m256i spread_hi = _mm256_setr_epi8(4, 4, 4, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 5, 5, 5,
                                                   6, 6, 6, 6, 6, 6, 6, 6, 7, 7, 7, 7, 7, 7, 7, 7);
        const __m256i bit = _mm256_set1_epi64x(static_cast<long long>(0x8040201008040201ULL));
        return {_mm256_cmpeq_epi8(_mm256_and_si256(_mm256_shuffle_epi8(all, spread_lo), bit), bit),
                _mm256_cmpeq_epi8(_mm256_and_si256(_mm256_shuffle_epi8(all, spread_hi), bit), bit)};
    }
    JT65_RS_AVX2 static V reversed(const V& v) noexcept {
        // Bytes reversed within each 128-bit half and the four halves in reverse order put lane
        // i at 63 - i; one lane down from there.
        const __m256i mirror =
            _mm256_setr_epi8(15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 15, 14, 13, 12,
                             11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0);
        const __m256i lo = _mm256_permute2x128_si256(_mm256_shuffle_epi8(v.hi, mirror),
                                                     _mm256_shuffle_epi8(v.hi, mirror), 0x01);
        const __m256i hi = _mm256_permute2x128_si256(_mm256_shuffle_epi8(v.lo, mirror),
                                                     _mm256_shuffle_epi8(v.lo, mirror), 0x01);
        const __m256i next_lo = _mm256_permute2x128_si256(lo, hi, 0x21);
        const __m256i next_hi = _mm256_permute2x128_si256(hi, hi, 0x81);
        return {_mm256_alignr_epi8(next_lo, lo, 1), _mm256_alignr_epi8(next_hi, hi, 1)};
    }
    JT65_RS_AVX2 static bool is_zero(const V& v) noexcept {
        const __m256i any = _mm256_or_si256(v.lo, v.hi);
        return _mm256_testz_si256(any, any) != 0;
    }
    JT65_RS_AVX2 static std::uint64_t nonzero(const V& v) noexcept {
        const __m256i zero = _mm256_setzero_si256();
        const auto lo =
            static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v.lo, zero)));
        const auto hi =
            static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v.hi, zero)));
        return ~(std::uint64_t{hi} << 32 | lo);
    }

  private:
    // Eight symbols plus eight lanes.
    JT65_RS_AVX2 static __m256i plus_widened(__m256i symbols, const std::uint8_t* lanes) noexcept {
        return _mm256_xor_si256(
            symbols,
            _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(lanes))));
    }
    JT65_RS_AVX2 static __m256i sum_mod(__m256i a, __m256i b, __m256i c) noexcept {
        const __m256i n = _mm256_set1_epi8(63);
        __m256i x = _mm256_add_epi8(_mm256_add_epi8(a, b), c);
        x = _mm256_min_epu8(x, _mm256_sub_epi8(x, n));
        return _mm256_min_epu8(x, _mm256_sub_epi8(x, n));
    }
    JT65_RS_AVX2 static __m256i product(__m256i x, __m256i low, __m256i high) noexcept {
        const __m256i nibble = _mm256_set1_epi8(0x0f);
        // Lane values are below 64: the 16-bit shift brings in no bits that survive the mask.
        return _mm256_xor_si256(
            _mm256_shuffle_epi8(low, _mm256_and_si256(x, nibble)),
            _mm256_shuffle_epi8(high, _mm256_and_si256(_mm256_srli_epi16(x, 4), nibble)));
    }
};

#endif

}  // namespace field_lanes
