// SPDX-License-Identifier: MIT
// Random numbers for simulations: one independent stream per (seed, point, trial, lane), so a
// trial draws the same numbers whichever thread runs it and whenever. The distributions are
// written here from the raw 64-bit output, so results do not depend on the standard library.
#pragma once

#include <cmath>
#include <cstdint>

#include "jt65/sim/portable_math.h"

namespace jt65::sim {

// The finaliser of SplitMix64: a bijection of 64-bit words with full avalanche.
constexpr std::uint64_t mix64(std::uint64_t z) noexcept {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

class rng_stream {
  public:
    // Lane 0 is the channel's and the payload's; each decoder draws from a lane of its own, so
    // adding a decoder never shifts the numbers another one sees.
    constexpr rng_stream(std::uint64_t seed, std::uint64_t point, std::uint64_t trial,
                         std::uint64_t lane = 0) noexcept
        : state_(mix64(mix64(mix64(mix64(seed) ^ point) + trial) ^ (lane * GOLDEN))) {}

    // SplitMix64: a Weyl sequence through the finaliser; period 2^64 per stream.
    constexpr std::uint64_t next() noexcept {
        state_ += GOLDEN;
        return mix64(state_);
    }

    // Uniform on 0..n-1 for n >= 1, without bias: Lemire's multiply-and-reject.
    std::uint32_t below(std::uint32_t n) noexcept {
        std::uint64_t product = (next() >> 32) * n;
        auto low = static_cast<std::uint32_t>(product);
        if (low < n) {
            const std::uint32_t threshold = (0u - n) % n;  // 2^32 mod n
            while (low < threshold) {
                product = (next() >> 32) * n;
                low = static_cast<std::uint32_t>(product);
            }
        }
        return static_cast<std::uint32_t>(product >> 32);
    }

    // Uniform on [0, 1) with 53 random bits.
    double uniform() noexcept { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

    // Standard normal, by Marsaglia's polar method; the second value of each pair is kept.
    double gaussian() noexcept {
        if (has_spare_) {
            has_spare_ = false;
            return spare_;
        }
        double u, v, s;
        do {
            u = 2.0 * uniform() - 1.0;
            v = 2.0 * uniform() - 1.0;
            s = u * u + v * v;
        } while (s >= 1.0 || s == 0.0);
        const double scale = std::sqrt(-2.0 * portable_log(s) / s);
        spare_ = v * scale;
        has_spare_ = true;
        return u * scale;
    }

  private:
    static constexpr std::uint64_t GOLDEN = 0x9E3779B97F4A7C15ull;  // 2^64 / golden ratio

    std::uint64_t state_;
    double spare_ = 0.0;
    bool has_spare_ = false;
};

}  // namespace jt65::sim
