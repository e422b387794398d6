// SPDX-License-Identifier: MIT
// The (63,12) codec the suite decodes with, and code words made by it in codec order: data
// first, then parity.
#pragma once

#include <algorithm>
#include <array>

#include "jt65/rs/codec.h"
#include "jt65/rs/encoder.h"

namespace rs_tests {

using Word = std::array<int, 63>;

inline const rs_codec* code() {
    static const rs_codec_ptr rs{rs_create(6, 0x43, 3, 1, 51, 0)};
    return rs.get();
}

inline Word code_word(const std::array<int, 12>& data) {
    std::array<int, 51> parity{};
    rs_encode_block(code(), data.data(), parity.data());
    Word word;
    std::copy(data.begin(), data.end(), word.begin());
    std::copy(parity.begin(), parity.end(), word.begin() + 12);
    return word;
}

// Data 12..1 and its parity; codec index 16 (parity cell 4) holds 0.
inline Word reference_word() {
    return code_word({12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1});
}

}  // namespace rs_tests
