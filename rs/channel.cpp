// SPDX-License-Identifier: MIT
#include "jt65/rs/channel.h"

#include <algorithm>
#include <array>

#include "fast_code.h"
#include "jt65/rs/channel_code.h"
#include "jt65/rs/codec.h"
#include "jt65/rs/decoder.h"
#include "jt65/rs/encoder.h"

namespace {
using channel_code::K;
using channel_code::N;
}  // namespace

// The one codec of the process; a function-local static makes concurrent first calls safe.
const rs_codec* rs_channel_codec() noexcept {
    namespace cc = channel_code;
    static const rs_codec_ptr codec{
        rs_create(cc::SYMBOL_BITS, cc::FIELD_POLY, cc::FIRST_ROOT, cc::ROOT_STEP, cc::PARITY, 0)};
    return codec.get();
}

void rs_encode(const int symbols[K], int channel[N]) noexcept {
    const rs_codec* codec = rs_channel_codec();
    if (codec == nullptr) {
        std::fill(channel, channel + N, 0);
        return;
    }
    if (codec->fast != nullptr) {
        rs_fast_encode_channel(*codec->fast, symbols, channel);
        return;
    }
    std::array<int, RS_PARITY> b{};
    std::array<int, K> dat1;
    for (int i = 0; i < K; ++i)
        dat1[i] = symbols[K - 1 - i] & channel_code::MAX_SYMBOL;
    rs_encode_block(codec, dat1.data(), b.data());
    for (int i = 0; i < RS_PARITY; ++i)
        channel[RS_PARITY - 1 - i] = b[i];
    for (int i = 0; i < K; ++i)
        channel[RS_PARITY + i] = dat1[K - 1 - i];
}

int rs_decode(const int received[N], const int era0[], const int numera0[],
              int decoded[K]) noexcept {
    const rs_codec* codec = rs_channel_codec();
    const int no_eras = numera0 != nullptr ? numera0[0] : 0;
    if (codec != nullptr && codec->fast != nullptr) {
        return rs_fast_decode_channel(*codec->fast, received, era0, no_eras, decoded);
    }
    // Channel order is codec order reversed.
    std::array<int, N> recd;
    for (int k = 0; k < N; ++k)
        recd[k] = received[N - 1 - k];
    const auto hand_back = [&recd, decoded] {
        for (int i = 0; i < K; ++i)
            decoded[i] = recd[K - 1 - i];
    };
    // Symbols outside the field are the decoder's to reject (it then touches nothing); the
    // count is checked here because it bounds the copy below.
    if (codec == nullptr || no_eras < 0 || no_eras > RS_PARITY ||
        (no_eras > 0 && era0 == nullptr)) {
        hand_back();
        return -1;
    }
    std::array<int, RS_PARITY> era_pos{};
    std::copy(era0, era0 + no_eras, era_pos.begin());
    const int result = rs_decode_block(codec, recd.data(), era_pos.data(), no_eras);
    hand_back();
    return result;
}
