// SPDX-License-Identifier: MIT
// The kinds of channel a simulated word can pass through, and their names.
#pragma once

#include <optional>
#include <string_view>

namespace jt65::sim {

enum class channel_kind {
    errors,  // exactly x symbol errors at random positions, plus declared erasures
    zeros,   // the last x transmitted symbols overwritten with 0
    ser,     // each symbol wrong with probability x
    snr,     // 64-FSK on white Gaussian noise, x = SNR in dB in 2500 Hz
    noise,   // the snr channel without a signal: every bin noise (x unused)
};

std::string_view channel_name(channel_kind kind) noexcept;
std::optional<channel_kind> channel_from_name(std::string_view name) noexcept;

}  // namespace jt65::sim
