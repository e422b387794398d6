// SPDX-License-Identifier: MIT
// A small, fast generator for the soft search: the same seed gives the same bits everywhere.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace jt65::receiver {

// Eight lanes at a time: AVX2 where the function using them is built for it, two SSE2 or NEON
// halves otherwise, plain code elsewhere.
using eight_floats = float __attribute__((vector_size(32)));
using eight_words = std::uint32_t __attribute__((vector_size(32)));
using eight_ints = std::int32_t __attribute__((vector_size(32)));

// splitmix64: passes the usual statistical batteries and seeds from any 64-bit value.
class random_bits {
  public:
    explicit random_bits(std::uint64_t seed) noexcept : state_(seed) {}

    std::uint64_t next() noexcept {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

    // Eight exponential variates of mean 1 from the next 256 bits, in single precision: 23 bits
    // each make u = (n + 1/2) 2^-23, exact and never 0 or 1, and -ln u comes from u = m 2^e with
    // m in [1, 2) and ln m = 2 atanh((m - 1) / (m + 1)) by its series, within 2e-6 + 1e-6 (-ln u)
    // (the series' tail and the rounding of single precision).
    void exponentials(eight_floats& out) noexcept {
        std::array<std::uint64_t, 4> words;
        for (auto& w : words)
            w = next();
        // Each word's low half first, in the lanes as in the words where the processor is
        // little-endian.
        eight_words raw;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&raw, words.data(), sizeof raw);
        } else {
            for (int w = 0; w < 4; ++w) {
                raw[2 * w] = static_cast<std::uint32_t>(words[w]);
                raw[2 * w + 1] = static_cast<std::uint32_t>(words[w] >> 32);
            }
        }
        const eight_floats u =
            (__builtin_convertvector(raw >> 9, eight_floats) + 0.5f) * 0x1.0p-23f;
        const auto bits = __builtin_bit_cast(eight_words, u);
        const eight_floats e =
            __builtin_convertvector(__builtin_bit_cast(eight_ints, bits >> 23) - 127, eight_floats);
        const eight_floats m =
            __builtin_bit_cast(eight_floats, (bits & 0x007f'ffffU) | 0x3f80'0000U);
        const eight_floats t = (m - 1.0f) / (m + 1.0f);
        const eight_floats t2 = t * t;
        const eight_floats ln_m =
            2.0f * t * (1.0f + t2 * (1.0f / 3 + t2 * (1.0f / 5 + t2 * (1.0f / 7 + t2 / 9))));
        out = -(e * 0.69314718f + ln_m);
    }

  private:
    std::uint64_t state_;
};
}  // namespace jt65::receiver
