// SPDX-License-Identifier: MIT
// The nine built-in test messages, padded as they are shown and packed.
#pragma once

#include <array>
#include <string_view>

inline constexpr std::array<std::string_view, 9> TEST_MESSAGES = {
    "Q5ZKV QX2VM JO40      ", "CQ 0Q8ZXW PM95        ", "0Q8ZXW QX2VM JO40     ",
    "QX2VM 0Q8ZXW -08      ", "0Q8ZXW QX2VM RO       ", "RRR                   ",
    "73                    ", "QRZ 0Q8ZXW PM95       ", "CQ 0Q8ZXW/4 BP30     ",
};
