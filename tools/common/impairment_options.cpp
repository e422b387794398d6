// SPDX-License-Identifier: MIT
#include "common/impairment_options.h"

#include <string>

#include "common/decimal_number.h"
#include "common/usage_error.h"

namespace {

using namespace jt65::sim;

// Reads the impairment options from parsed arguments into one channel_impairments. An option first
// passes applying, which checks it against the channel, and then its value is read, as a name for
// fading or through number_in for the numbers. An option not given travels through as a null
// pointer and leaves its field empty.
std::string where(std::string_view command, const option_value& option) {
    return std::string(command) + ": " + std::string(option.name) + " (argument " +
           std::to_string(option.value_index) + ")";
}

// The option, once it is known to apply to the channel; null when not given.
const option_value* applying(const parsed_args& args, std::string_view name,
                             std::string_view command, channel_kind channel, bool acts_on_signal) {
    const option_value* o = args.find(name);
    if (o != nullptr && !impairment_applies(channel, acts_on_signal)) {
        throw usage_error(where(command, *o) + " applies to " +
                          (acts_on_signal ? "--snr only" : "--snr and --noise only"));
    }
    return o;
}

std::optional<double> number_in(const value_range& range, const option_value* o,
                                std::string_view command) {
    if (o == nullptr) return std::nullopt;
    const decimal_reading reading = read_decimal(o->value);
    const std::optional<double> value = reading.value;
    // A token that is no number and one too large for a double both arrive without a value, so
    // they share this error with a number out of range; no_number_text tells them apart by the
    // reading.
    if (!value || !range.contains(*value)) {
        throw usage_error(where(command, *o) + ": " +
                          no_number_text(o->value, reading, range_text(range)));
    }
    // Adding 0.0 turns a negative zero into a plain zero and changes no other value: "-0", or
    // "-1e-400" which reads as -0.0, comes out as 0.
    return *value + 0.0;
}

}  // namespace

channel_impairments impairments_of(const parsed_args& args, std::string_view command,
                                   channel_kind channel) {
    channel_impairments i;
    if (const option_value* o = applying(args, "--fading", command, channel, true)) {
        i.fading = fading_from_name(o->value);
        if (!i.fading) {
            throw usage_error(where(command, *o) + ": " + quote_token(o->value) +
                              " is not a fading model (only rayleigh is known)");
        }
    }
    i.offset = number_in(OFFSET_RANGE, applying(args, "--offset", command, channel, true), command);
    i.carrier =
        number_in(CARRIER_RANGE, applying(args, "--carrier", command, channel, false), command);
    i.noise_spread = number_in(NOISE_SPREAD_RANGE,
                               applying(args, "--noise-spread", command, channel, false), command);
    return i;
}
