// SPDX-License-Identifier: MIT
// Any received word and any erasure list: the decoder must stay inside its arrays, never
// claim success for a non-code word, leave its input alone on failure, and give exactly what
// the reference copy of the decoder it replaced gives.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "jt65/rs/channel.h"
#include "jt65/rs/channel_code.h"
#include "jt65/rs/code.h"
#include "jt65/rs/codec.h"
#include "jt65/rs/decoder.h"
#include "jt65/rs/trace.h"
#include "support/reference_decoder.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

const rs_codec* code() {
    return rs_channel_codec();
}

// The traced decoder gives the plain decoder's result, word and positions on any input.
void check_trace_agrees(const std::array<int, 63>& received, const std::array<int, 64>& era,
                        int no_eras) {
    std::array<int, 63> plain_word, traced_word;
    for (int k = 0; k < 63; ++k)
        plain_word[k] = traced_word[k] = received[62 - k];
    std::array<int, 64> plain_era = era, traced_era = era;
    rs_trace trace;
    const int plain =
        rs_decode_block(code(), plain_word.data(), plain_era.data(), no_eras, nullptr);
    const int traced = rs_decode_block_traced(code(), traced_word.data(), traced_era.data(),
                                              no_eras, &trace, nullptr);
    check(traced == plain && trace.result == plain && traced_word == plain_word &&
          traced_era == plain_era && (trace.failure == rs_failure::none) == (plain >= 0));
    // Every failure has a name; success has none.
    check((rs_failure_name(trace.failure) == nullptr) == (plain >= 0));
}

// The C++ face on the same input: any erasure list (out of range, repeated, too long) is a
// named failure, never a crash; decode, its trace and correct agree with rs_decode.
void check_cxx_agrees(const std::array<int, 63>& received, const std::array<int, 64>& era,
                      int no_eras, int result) {
    const auto count = static_cast<std::size_t>(std::clamp(no_eras, 0, 64));
    const std::span<const int> erasures(era.data(), count);
    const jt65::decoded_word got = jt65::decode(received, erasures);
    check(!jt65::describe(got.failure).empty());
    rs_trace trace;
    const jt65::decoded_word traced = jt65::decode_traced(received, erasures, trace);
    check(traced.failure == got.failure && traced.message == got.message);
    if (std::all_of(received.begin(), received.end(), [](int v) { return v < 64; })) {
        jt65::code_word word;
        std::copy(received.begin(), received.end(), word.begin());
        const jt65::code_word before = word;
        const bool corrected = jt65::correct(word, erasures);
        check(corrected == got.ok() && (corrected || word == before));
    }
    // rs_decode without an erasure count takes none.
    if (no_eras == 0) {
        std::array<int, 12> decoded;
        check(rs_decode(received.data(), era.data(), nullptr, decoded.data(), nullptr) == result);
    }
}

}  // namespace

// Layout: 63 received symbols (bytes, so values above 63 occur), one erasure count byte
// (signed), then erasure positions as signed bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 64) return 0;
    std::array<int, 63> received;
    for (int i = 0; i < 63; ++i)
        received[i] = data[i];
    const int no_eras = static_cast<std::int8_t>(data[63]);
    std::array<int, 64> era{};
    for (std::size_t i = 64; i < size && i - 64 < era.size(); ++i) {
        era[i - 64] = static_cast<std::int8_t>(data[i]);
    }

    check_trace_agrees(received, era, no_eras);

    std::array<int, 12> decoded;
    const int numera0[1] = {no_eras};
    const auto era_before = era;
    const int result = rs_decode(received.data(), era.data(), numera0, decoded.data(), nullptr);
    check(era == era_before);
    std::array<int, 12> reference_decoded;
    check(reference_decode(received.data(), era.data(), numera0, reference_decoded.data(),
                           nullptr) == result &&
          reference_decoded == decoded);
    check_cxx_agrees(received, era, no_eras, result);
    if (result < 0) {
        check(std::equal(decoded.begin(), decoded.end(), received.begin() + 51));
        return 0;
    }
    // Success: re-encoding the decoded symbols gives a code word that differs from the
    // received word in at most `result` places.
    std::array<int, 63> reencoded;
    rs_encode(decoded.data(), reencoded.data());
    int differences = 0;
    for (int i = 0; i < 63; ++i)
        differences += reencoded[i] != received[i];
    check(result <= 51 && differences <= result);

    // The codec-order entry point agrees and reports positions inside the word.
    std::array<int, 63> word;
    for (int k = 0; k < 63; ++k)
        word[k] = received[62 - k];
    std::array<int, 64> positions = era;
    std::array<int, 63> reference_word = word;
    std::array<int, 64> reference_positions = era;
    check(rs_decode_block(code(), word.data(), positions.data(), no_eras, nullptr) == result);
    check(reference_decode_block(code(), reference_word.data(), reference_positions.data(), no_eras,
                                 nullptr) == result);
    check(word == reference_word && positions == reference_positions);
    for (int i = 0; i < result; ++i)
        check(positions[i] >= 0 && positions[i] < 63);
    return 0;
}
