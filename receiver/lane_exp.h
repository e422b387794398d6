// SPDX-License-Identifier: MIT
// Powers and logarithms of alpha for 64 lanes at once: the information-set decoder works in logs.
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

// logs[k] = log_alpha(values[k]) for values 0..63 (LOG_ZERO for 0), chosen as xor_powers is.
void field_logs(const byte_lanes& values, byte_lanes& logs) noexcept;
void field_logs_portable(const byte_lanes& values, byte_lanes& logs) noexcept;

}  // namespace jt65::receiver
