// SPDX-License-Identifier: MIT
#include <cstring>

#include "fast_code.h"
#include "field_lanes.h"

namespace {

using fast_code::K;
using fast_code::Lanes;
using fast_code::N;
using fast_code::PARITY;
using fast_code::Wide;

}  // namespace

// The register ends as (x^12 * start + x^51 * data) mod g, so a non-zero start adds its first
// twelve cells to the data and shifts the rest down by twelve cells.
void rs_fast_encode_block(const rs_fast_tables& t, const int data[], int parity[]) noexcept {
    // Lane j of the sum is the coefficient of x^j, while parity runs from the highest power down,
    // hence the reversed lane index in both loops below.
    Lanes sum{};
    for (int p = 0; p < K; ++p)
        fast_code::xor_into(sum, t.parity[p][(data[p] ^ parity[p]) & N]);
    // Must run upwards, as the register is updated in place: cell 0 takes lane 50 and the old cell
    // 12, cell 38 takes lane 12 and the old cell 50, each read before it is overwritten.
    for (int k = 0; k < PARITY - K; ++k)
        parity[k] = sum.v()[PARITY - 1 - k] ^ parity[k + K];
    for (int k = PARITY - K; k < PARITY; ++k)
        parity[k] = sum.v()[PARITY - 1 - k];
}

void rs_fast_encode_portable(const rs_fast_tables& t, const int symbols[], int channel[]) noexcept {
    Lanes sum{};
    for (int i = 0; i < K; ++i)
        fast_code::xor_into(sum, t.parity[K - 1 - i][symbols[i] & N]);
    // Lanes 0..47 widened sixteen at a time, then the last three.
    for (int c = 0; c < 3; ++c) {
        const Wide wide = __builtin_convertvector(sum.c[c], Wide);
        std::memcpy(channel + 16 * c, &wide, sizeof wide);
    }
    // Widening the fourth chunk whole would write channel[48..63], one int past the 63-symbol
    // word.
    for (int j = 48; j < PARITY; ++j)
        channel[j] = sum.v()[j];
    // This second read of symbols comes after the parity is stored, so symbols must not overlap
    // channel[0..50].
    for (int i = 0; i < K; ++i)
        channel[PARITY + i] = symbols[i] & N;
}

#ifdef JT65_RS_HAVE_AVX2
JT65_RS_AVX2 void rs_fast_encode_avx2(const rs_fast_tables& t, const int symbols[],
                                      int channel[]) noexcept {
    const __m256i mask = _mm256_set1_epi32(N);
    const __m256i first =
        _mm256_and_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(symbols)), mask);
    // A 128-bit load, so that exactly twelve symbols are read. Both parts are in registers before
    // channel is written, so the arrays may overlap here.
    const __m128i rest =
        _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(symbols + 8)),
                      _mm256_castsi256_si128(mask));
    alignas(32) int message[K];
    _mm256_store_si256(reinterpret_cast<__m256i*>(message), first);
    _mm_store_si128(reinterpret_cast<__m128i*>(message + 8), rest);
    // The aligned loads rely on Lanes being aligned to 64 bytes.
    const auto* row = reinterpret_cast<const __m256i*>(t.parity[K - 1][message[0]].v());
    __m256i lo = _mm256_load_si256(row);
    __m256i hi = _mm256_load_si256(row + 1);
    for (int i = 1; i < K; ++i) {
        row = reinterpret_cast<const __m256i*>(t.parity[K - 1 - i][message[i]].v());
        lo = _mm256_xor_si256(lo, _mm256_load_si256(row));
        hi = _mm256_xor_si256(hi, _mm256_load_si256(row + 1));
    }
    // Eight parity symbols per widening; the last one runs into the message symbols' places,
    // which are written after it.
    auto* out = reinterpret_cast<__m256i*>(channel);
    for (int q = 0; q < 4; ++q) {
        // The widening takes the low eight bytes, so odd q shifts the upper half down: q = 3 puts
        // lanes 24..31 into channel[24..31].
        const __m128i part = q < 2 ? _mm256_castsi256_si128(lo) : _mm256_extracti128_si256(lo, 1);
        const __m128i bytes = q % 2 == 0 ? part : _mm_srli_si128(part, 8);
        _mm256_storeu_si256(out + q, _mm256_cvtepu8_epi32(bytes));
    }
    const __m128i upper = _mm256_castsi256_si128(hi);
    _mm256_storeu_si256(out + 4, _mm256_cvtepu8_epi32(upper));
    _mm256_storeu_si256(out + 5, _mm256_cvtepu8_epi32(_mm_srli_si128(upper, 8)));
    _mm256_storeu_si256(out + 6, _mm256_cvtepu8_epi32(_mm256_extracti128_si256(hi, 1)));
    // These two stores fill channel[51..58] and channel[59..62], replacing what lanes 51..55 left
    // there and ending exactly at the word's last symbol.
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(channel + PARITY), first);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(channel + PARITY + 8), rest);
}
#endif

void rs_fast_encode_channel(const rs_fast_tables& t, const int symbols[], int channel[]) noexcept {
    t.encoder(t, symbols, channel);
}
