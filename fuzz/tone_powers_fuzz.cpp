// SPDX-License-Identifier: MIT
// Any text as the tone powers of a received word: the reader refuses with its own error, at a
// place inside the text, or gives non-negative finite powers that its writer puts back as the
// same text it reads, and the receiver's quick decoders hand back only code words whose message
// they name.
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "jt65/receiver/decoder.h"
#include "jt65/receiver/outcome.h"
#include "jt65/receiver/reliability.h"
#include "jt65/receiver/tone_powers_text.h"
#include "jt65/receiver/word.h"
#include "jt65/rs/channel.h"

namespace {

using namespace jt65::receiver;

void check(bool condition) {
    if (!condition) std::abort();
}

void check_decoder(const spectrum& powers, decoder_choice choice) {
    const decode_result result = decode_spectrum(powers, choice, 1);
    const decode_outcome outcome = outcome_of(powers, result);
    check(std::is_sorted(outcome.weaker_tones.begin(), outcome.weaker_tones.end()));
    check(std::all_of(outcome.weaker_tones.begin(), outcome.weaker_tones.end(),
                      [](int s) { return s >= 0 && s < 63; }));
    if (!result.decoded) return;
    check(outcome.message == result.message && outcome.codeword == result.codeword);
    std::array<int, 63> codeword;
    rs_encode(result.message.data(), codeword.data());
    check(codeword == result.codeword);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const spectrum_text_reading reading = parse_spectrum_text(text);
    if (reading.error) {
        const std::size_t lines =
            static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
        check(reading.error->line >= 1 && reading.error->line <= lines + 2);
        check(reading.error->column >= 1 && reading.error->column <= MAX_SPECTRUM_LINE + 1);
        return 0;
    }
    const spectrum& powers = reading.powers;
    for (const auto& symbol : powers.power)
        check(std::all_of(symbol.begin(), symbol.end(),
                          [](double p) { return std::isfinite(p) && p >= 0; }));
    const spectrum_text_reading again = parse_spectrum_text(format_spectrum_text(powers));
    check(!again.error && again.powers.power == powers.power);

    check_decoder(powers, {decoder_kind::hard, 0});
    check_decoder(powers, {decoder_kind::erasures, 40});
    check_decoder(powers, {decoder_kind::sweep, 0});
    check_decoder(powers, {decoder_kind::soft, 20});
    check_decoder(powers, {decoder_kind::soft, 20, 0, true});
    check_decoder(powers, {decoder_kind::soft, 20, 2});
    check_decoder(powers, {decoder_kind::soft, 1, 0, true});
    // A stop made before the search: at most the decodes of one check, and a code word if any.
    const std::atomic<bool> stopped{true};
    const decode_result cut = decode_spectrum(powers, {decoder_kind::soft, 100000}, 1, &stopped);
    check(cut.decodes < 100000);
    // Every way of ordering the symbols by reliability orders all of them.
    const received_word word = read_word(powers);
    for (const auto measure : {reliability_measure::doubt, reliability_measure::first_share,
                               reliability_measure::second_ratio}) {
        std::array<int, 63> order = reliability_order(word, measure);
        std::sort(order.begin(), order.end());
        for (int k = 0; k < 63; ++k)
            check(order[static_cast<std::size_t>(k)] == k);
    }
    return 0;
}
