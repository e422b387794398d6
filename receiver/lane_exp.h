// SPDX-License-Identifier: MIT
// alpha^e for 64 lanes of exponents at once: the information-set decoder's products in log form.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace jt65::receiver {

using byte_lanes = std::array<std::uint8_t, 64>;

// out[k] ^= alpha^(logs[r][k]) for every row r, exponents 0..62. Byte shuffles where the
// processor has AVX2 (chosen at run time), table look-ups elsewhere; the same result either way.
// A sum of several rows in one call sets the shuffles' tables up once.
void xor_powers(std::span<const byte_lanes> logs, byte_lanes& out) noexcept;
// The table look-ups alone, whatever the processor: what the shuffles must agree with.
void xor_powers_portable(std::span<const byte_lanes> logs, byte_lanes& out) noexcept;

}  // namespace jt65::receiver
