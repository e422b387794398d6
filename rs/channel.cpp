// SPDX-License-Identifier: MIT
#include "jt65/rs/channel.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "fast_code.h"
#include "jt65/rs/channel_code.h"
#include "jt65/rs/code.h"
#include "jt65/rs/codec.h"
#include "jt65/rs/diagnostics.h"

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
    const rs_fast_result outcome =
        rs_fast_decode_channel(*codec->fast, received, era0, no_eras, decoded);
    if (outcome.failure == jt65::decode_failure::duplicate_erasure)
        rs_print_duplicate_erasures(outcome.distinct_erasures, no_eras);
    return outcome.result;
}

void rs_print_duplicate_erasures(int distinct, int no_eras) noexcept {
    if (std::FILE* out = rs_diagnostic_stream())
        std::fprintf(out, "count = %d no_eras = %d\n lambda(x) is WRONG\n", distinct, no_eras);
}

namespace jt65 {

std::string_view describe(decode_failure failure) noexcept {
    switch (failure) {
        case decode_failure::none:
            return "decoded";
        case decode_failure::symbol_out_of_range:
            return "a symbol outside 0..63";
        case decode_failure::too_many_erasures:
            return "more erasures than parity symbols";
        case decode_failure::erasure_out_of_range:
            return "an erasure outside 0..62";
        case decode_failure::duplicate_erasure:
            return "an erasure named twice";
        case decode_failure::root_count:
            return "more errors than the code can locate";
        case decode_failure::not_a_code_word:
            return "the corrections give no code word";
        case decode_failure::no_codec:
            return "no memory for the codec";
    }
    return "unknown";
}

code_word encode(const message_word& message) noexcept {
    code_word word;
    rs_encode(message.data(), word.data());
    return word;
}

decoded_word decode(std::span<const int, N> received, std::span<const int> erasures) noexcept {
    decoded_word out;
    const rs_codec* codec = rs_channel_codec();
    if (codec == nullptr) {
        std::copy(received.end() - K, received.end(), out.message.begin());
        out.failure = decode_failure::no_codec;
        return out;
    }
    if (erasures.size() > static_cast<std::size_t>(channel_code::PARITY)) {
        std::copy(received.end() - K, received.end(), out.message.begin());
        out.failure = decode_failure::too_many_erasures;
        return out;
    }
    // The decoder works in codec order: channel index j is codec position 62 - j.
    std::array<int, channel_code::PARITY> positions;
    for (std::size_t i = 0; i < erasures.size(); ++i)
        positions[i] =
            erasures[i] >= 0 && erasures[i] < N ? channel_code::LAST_INDEX - erasures[i] : -1;
    std::uint64_t located = 0;
    const rs_fast_result outcome =
        rs_fast_decode_channel(*codec->fast, received.data(), positions.data(),
                               static_cast<int>(erasures.size()), out.message.data(), &located);
    out.failure = outcome.failure;
    // Codec index m is channel index 62 - m: the highest codec index first gives ascending order.
    for (int m = channel_code::LAST_INDEX; m >= 0; --m)
        if ((located >> m) & 1)
            out.corrected[static_cast<std::size_t>(out.count++)] = channel_code::LAST_INDEX - m;
    return out;
}

}  // namespace jt65
