// SPDX-License-Identifier: MIT
#include "encode/tone_powers_encode.h"

#include <memory>

#include "common/decimal_number.h"
#include "common/impairment_options.h"
#include "common/usage_error.h"
#include "decode/tone_powers_decode.h"
#include "jt65/receiver/tone_powers_text.h"
#include "jt65/sim/channel.h"
#include "jt65/sim/fsk.h"

namespace {

// Simulates sending an encoded message over a noisy channel and returns the measured tone powers
// as text. spectrum_text is the entry: it takes the SNR from snr_of, then the impairments and the
// seed from the same parsed arguments, and passes them with the channel symbols of the
// transmission to the simulation. snr_of throws usage_error when --snr is absent, is not a number
// or is out of range, so no simulation starts without a usable value.
double snr_of(const parsed_args& args) {
    const option_value* o = args.find("--snr");
    if (o == nullptr) throw usage_error("encode: --spectrum needs --snr X (dB in 2500 Hz)");
    const decimal_reading reading = read_decimal(o->value);
    const std::optional<double> snr = reading.value;
    if (!snr || !jt65::sim::point_in_range(jt65::sim::channel_kind::snr, *snr, 0)) {
        throw usage_error("encode: --snr (argument " + std::to_string(o->value_index) +
                          "): " + no_number_text(o->value, reading, "a number of dB -1000..1000"));
    }
    // Adding 0.0 turns a negative zero into plain zero, so "--snr -0" and "--snr 0" hand on the
    // same value; other numbers are unchanged.
    return *snr + 0.0;
}

}  // namespace

std::string spectrum_text(const transmission& sent, const parsed_args& args) {
    using namespace jt65::sim;
    const double snr = snr_of(args);
    const channel_impairments impairments = impairments_of(args, "encode", channel_kind::snr);
    // Too large for the stack of a small thread, and written once.
    const auto powers = std::make_unique<jt65::receiver::spectrum>();
    received_spectrum(sent.channel, snr, impairments, seed_option(args, "encode"), *powers);
    return jt65::receiver::format_spectrum_text(*powers);
}
