// SPDX-License-Identifier: MIT
#include "jt65/rs/channel.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "fast_code.h"
#include "jt65/rs/channel_code.h"
#include "jt65/rs/code.h"
#include "jt65/rs/codec.h"

namespace {
using channel_code::K;
using channel_code::N;
}  // namespace

// The one codec of the process; a function-local static makes concurrent first calls safe.
const rs_codec* rs_channel_codec() noexcept {
    namespace cc = channel_code;
    // Built once, on the first call. A failed creation is kept as well: every later call then
    // returns null, which is why each caller tests for it.
    static const rs_codec_ptr codec{
        rs_create(cc::SYMBOL_BITS, cc::FIELD_POLY, cc::FIRST_ROOT, cc::ROOT_STEP, cc::PARITY, 0)};
    return codec.get();
}

// The channel codec always has the fast tables (they are static); the general path serves
// other codecs only.
void rs_encode(const int symbols[K], int channel[N]) noexcept {
    const rs_codec* codec = rs_channel_codec();
    if (codec == nullptr) {
        // Without a codec the whole channel word is zeros, so the output is never left unset; the
        // caller gets no other sign of it.
        std::fill(channel, channel + N, 0);
        return;
    }
    rs_fast_encode_channel(*codec->fast, symbols, channel);
}

namespace {

// Both C entry points inline this: the plain one is the hot path of every caller.
[[gnu::always_inline]] inline int decode_channel(const int received[N], const int era0[],
                                                 const int numera0[], int decoded[K],
                                                 std::FILE* diagnostics) noexcept {
    const rs_codec* codec = rs_channel_codec();
    if (codec == nullptr) {
        // The message occupies the last K channel symbols, so these are the received symbols,
        // uncorrected; -1 marks them as not decoded.
        std::copy(received + N - K, received + N, decoded);
        return -1;
    }
    // A null numera0 means no erasures.
    const int no_eras = numera0 != nullptr ? numera0[0] : 0;
    rs_fast_detail detail;
    const int result =
        rs_fast_decode_channel(*codec->fast, received, era0, no_eras, decoded, detail);
    // The one failure that prints. It reports the count of distinct positions beside the count
    // named, which differ when one is repeated.
    if (result < 0 && detail.failure == jt65::decode_failure::duplicate_erasure)
        rs_print_duplicate_erasures(diagnostics, detail.distinct_erasures, no_eras);
    return result;
}

}  // namespace

int rs_decode(const int received[N], const int era0[], const int numera0[], int decoded[K],
              std::FILE* diagnostics) noexcept {
    return decode_channel(received, era0, numera0, decoded, diagnostics);
}

// As above, with the message about repeated erasures going to standard output.
int rs_decode(const int received[N], const int era0[], const int numera0[],
              int decoded[K]) noexcept {
    return decode_channel(received, era0, numera0, decoded, stdout);
}

void rs_print_duplicate_erasures(std::FILE* out, int distinct, int no_eras) noexcept {
    // A null stream silences the message; the result of the decode is the same.
    if (out != nullptr)
        std::fprintf(out, "count = %d no_eras = %d\n lambda(x) is WRONG\n", distinct, no_eras);
}

namespace jt65 {

std::string_view describe(decode_failure failure) noexcept {
    // No default case, so a compiler can warn when a new failure has no text. The return after the
    // switch serves values outside the enumeration.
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

// Inherits the behaviour of rs_encode: all zeros when there is no codec.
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
    // Must come before the positions are filled, as that array has room for PARITY entries only.
    if (erasures.size() > static_cast<std::size_t>(channel_code::PARITY)) {
        std::copy(received.end() - K, received.end(), out.message.begin());
        out.failure = decode_failure::too_many_erasures;
        return out;
    }
    // The decoder works in codec order: channel index j is codec position 62 - j.
    std::array<int, channel_code::PARITY> positions;
    // Index 0 becomes position 62 and index 62 position 0. An index out of range becomes -1
    // explicitly, since subtracting alone would turn -1 into 63 and 64 into -2.
    for (std::size_t i = 0; i < erasures.size(); ++i)
        positions[i] =
            erasures[i] >= 0 && erasures[i] < N ? channel_code::LAST_INDEX - erasures[i] : -1;
    rs_fast_detail detail;
    // The returned value is not needed: detail carries both the failure and the corrected
    // positions.
    rs_fast_decode_channel(*codec->fast, received.data(), positions.data(),
                           static_cast<int>(erasures.size()), out.message.data(), detail);
    out.failure = detail.failure;
    // Bit m stands for codec index m. Bits 60 and 3, for example, are reported as channel indices
    // 2 and 59, with a count of 2.
    const std::uint64_t located = detail.located;
    // Codec index m is channel index 62 - m: the highest codec index first gives ascending order.
    for (int m = channel_code::LAST_INDEX; m >= 0; --m)
        if ((located >> m) & 1)
            out.corrected[static_cast<std::size_t>(out.count++)] = channel_code::LAST_INDEX - m;
    return out;
}

// Corrects the word in place. Unlike decode, it hands the erasures on as channel indices, without
// turning them into codec positions. False covers a missing codec, too many erasures and a failed
// decode alike.
bool correct(code_word& word, std::span<const int> erasures) noexcept {
    const rs_codec* codec = rs_channel_codec();
    if (codec == nullptr || erasures.size() > static_cast<std::size_t>(channel_code::PARITY))
        return false;
    return rs_fast_correct_channel(*codec->fast, word.data(), erasures.data(),
                                   static_cast<int>(erasures.size())) >= 0;
}

namespace {

// The general decoder names one reason for any input outside the model; the erasures are
// checked first, as the channel decoder does.
decode_failure failure_of(rs_failure failure, bool erasures_in_range) noexcept {
    // Two of the general decoder's reasons become not_a_code_word. An input out of range leaves
    // the switch, and the erasures then decide which of two failures it is.
    switch (failure) {
        case rs_failure::none:
            return decode_failure::none;
        case rs_failure::repeated_erasure:
            return decode_failure::duplicate_erasure;
        case rs_failure::root_count:
            return decode_failure::root_count;
        case rs_failure::forney_denominator_zero:
        case rs_failure::not_a_code_word:
            return decode_failure::not_a_code_word;
        case rs_failure::input_out_of_range:
            break;
    }
    return erasures_in_range ? decode_failure::symbol_out_of_range
                             : decode_failure::erasure_out_of_range;
}

}  // namespace

decoded_word decode_traced(std::span<const int, N> received, std::span<const int> erasures,
                           rs_trace& trace) {
    decoded_word out;
    // Done before anything can fail, so each early return hands back the received message symbols
    // uncorrected.
    std::copy(received.end() - K, received.end(), out.message.begin());
    const rs_codec* codec = rs_channel_codec();
    if (codec == nullptr) {
        out.failure = decode_failure::no_codec;
        return out;
    }
    if (erasures.size() > static_cast<std::size_t>(channel_code::PARITY)) {
        out.failure = decode_failure::too_many_erasures;
        return out;
    }
    // A copy in codec order, because the decoder corrects the word in place and received is const.
    int word[N];
    for (int j = 0; j < N; ++j)
        word[codec_position_of(j)] = received[static_cast<std::size_t>(j)];
    // Both input and output: the erasures go in, and after a successful decode the corrected
    // positions are read back from it. It therefore has PARITY entries however few erasures are
    // given.
    std::array<int, channel_code::PARITY> positions{};
    for (std::size_t i = 0; i < erasures.size(); ++i)
        positions[i] = erasures[i] >= 0 && erasures[i] < N ? codec_position_of(erasures[i]) : -1;
    const int result = rs_decode_block_traced(codec, word, positions.data(),
                                              static_cast<int>(erasures.size()), &trace, nullptr);
    if (result < 0) {
        // Looks only at the entries filled from erasures; the rest are the zeros of the
        // initialisation.
        const bool erasures_in_range = std::none_of(
            positions.begin(), positions.begin() + static_cast<std::ptrdiff_t>(erasures.size()),
            [](int p) { return p < 0; });
        out.failure = failure_of(trace.failure, erasures_in_range);
        return out;
    }
    // The message follows the parity symbols: with 63 - 12 = 51 of them, message symbol 0 is
    // channel index 51.
    for (int i = 0; i < K; ++i)
        out.message[static_cast<std::size_t>(i)] =
            word[codec_position_of(channel_code::PARITY + i)];
    for (int k = 0; k < result; ++k)
        out.corrected[static_cast<std::size_t>(k)] =
            code_index_at(positions[static_cast<std::size_t>(k)]);
    out.count = result;
    // Puts the indices in ascending order, as decode reports them.
    std::sort(out.corrected.begin(), out.corrected.begin() + result);
    return out;
}

}  // namespace jt65
