// SPDX-License-Identifier: MIT
// The channel-order wrappers as they were before the fast path, over the reference encoder
// and decoder (only the names differ).
#include "support/reference_decoder.h"

#include <algorithm>
#include <array>

#include "jt65/rs/codec.h"
#include "jt65/rs/encoder.h"

namespace {

constexpr int N = 63;
constexpr int K = 12;

// The one codec of the process; a function-local static makes concurrent first calls safe.
const rs_codec* shared_codec() noexcept {
    static const rs_codec_ptr codec{rs_create(6, 0x43, 3, 1, RS_PARITY, 0)};
    return codec.get();
}

}  // namespace

void reference_encode(const int symbols[K], int channel[N]) noexcept {
    std::array<int, RS_PARITY> b{};
    const rs_codec* codec = shared_codec();
    if (codec == nullptr) {
        std::fill(channel, channel + N, 0);
        return;
    }
    std::array<int, K> dat1;
    for (int i = 0; i < K; ++i)
        dat1[i] = symbols[K - 1 - i] & 63;
    reference_encode_block(codec, dat1.data(), b.data());
    for (int i = 0; i < RS_PARITY; ++i)
        channel[RS_PARITY - 1 - i] = b[i];
    for (int i = 0; i < K; ++i)
        channel[RS_PARITY + i] = dat1[K - 1 - i];
}

int reference_decode(const int received[N], const int era0[], const int numera0[], int decoded[K],
                     std::FILE* diagnostics) noexcept {
    // Channel order is codec order reversed.
    std::array<int, N> recd;
    for (int k = 0; k < N; ++k)
        recd[k] = received[N - 1 - k];
    const auto hand_back = [&recd, decoded] {
        for (int i = 0; i < K; ++i)
            decoded[i] = recd[K - 1 - i];
    };

    const rs_codec* codec = shared_codec();
    const int no_eras = numera0 != nullptr ? numera0[0] : 0;
    // Symbols outside the field are the decoder's to reject (it then touches nothing); the
    // count is checked here because it bounds the copy below.
    if (codec == nullptr || no_eras < 0 || no_eras > RS_PARITY ||
        (no_eras > 0 && era0 == nullptr)) {
        hand_back();
        return -1;
    }
    std::array<int, RS_PARITY> era_pos{};
    std::copy(era0, era0 + no_eras, era_pos.begin());
    const int result =
        reference_decode_block(codec, recd.data(), era_pos.data(), no_eras, diagnostics);
    hand_back();
    return result;
}
