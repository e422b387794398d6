// SPDX-License-Identifier: MIT
#include "jt65/rs/channel.h"

#include <algorithm>

#include "fast_code.h"
#include "jt65/rs/channel_code.h"
#include "jt65/rs/codec.h"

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

// The channel codec always has the fast tables (they are static); the general path serves
// other codecs only.
void rs_encode(const int symbols[K], int channel[N]) noexcept {
    const rs_codec* codec = rs_channel_codec();
    if (codec == nullptr) {
        std::fill(channel, channel + N, 0);
        return;
    }
    rs_fast_encode_channel(*codec->fast, symbols, channel);
}

int rs_decode(const int received[N], const int era0[], const int numera0[],
              int decoded[K]) noexcept {
    const rs_codec* codec = rs_channel_codec();
    if (codec == nullptr) {
        std::copy(received + N - K, received + N, decoded);
        return -1;
    }
    const int no_eras = numera0 != nullptr ? numera0[0] : 0;
    return rs_fast_decode_channel(*codec->fast, received, era0, no_eras, decoded);
}
