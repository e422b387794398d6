// SPDX-License-Identifier: MIT
// alpha^e for 64 lanes of exponents at once: the information-set decoder's products in log form.
#pragma once

#include <array>
#include <cstdint>

namespace jt65::receiver {

using byte_lanes = std::array<std::uint8_t, 64>;

// out[k] ^= alpha^(log[k]) for exponents 0..62. Byte shuffles where the processor has AVX2
// (chosen at run time), table look-ups elsewhere; the same result either way.
void xor_powers(const byte_lanes& log, byte_lanes& out) noexcept;
// The table look-ups alone, whatever the processor: what the shuffles must agree with.
void xor_powers_portable(const byte_lanes& log, byte_lanes& out) noexcept;

}  // namespace jt65::receiver
