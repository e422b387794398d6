// SPDX-License-Identifier: MIT
// The receiver on tone powers, and the tone powers the simulated channel makes for a message.
#include <pybind11/stl.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "arrays.h"
#include "bindings.h"
#include "interruptible.h"
#include "jt65/jt65.h"
#include "jt65/receiver/decoder.h"
#include "jt65/receiver/outcome.h"
#include "jt65/sim/channel.h"
#include "jt65/sim/fsk.h"

namespace jt65py {

namespace {

using jt65::receiver::decode_result;
using jt65::receiver::decoder_choice;

// Too large for the stack of a small thread.
std::unique_ptr<jt65::spectrum> spectrum_of(py::handle powers) {
    // The shape must match exactly, one row of tone powers for each symbol, since the copy below
    // relies on it.
    const std::vector<double> values =
        power_values(powers, "powers", {jt65::SPECTRUM_SYMBOLS, jt65::SPECTRUM_TONES});
    auto out = std::make_unique<jt65::spectrum>();
    // The values are in C order, so the row of symbol s starts at s * SPECTRUM_TONES.
    for (int s = 0; s < jt65::SPECTRUM_SYMBOLS; ++s) {
        std::copy_n(values.begin() + s * jt65::SPECTRUM_TONES, jt65::SPECTRUM_TONES,
                    out->power[static_cast<std::size_t>(s)].begin());
    }
    return out;
}

// Five decimals, as jt65lab reports it: the last bits follow the scale of the powers.
double rounded_metric(double metric) {
    // Going through decimal text gives the double nearest to the five-decimal number: 0.1234567
    // prints as 0.12346 and is read back as that.
    char text[32];
    std::snprintf(text, sizeof text, "%.5f", metric);
    return std::strtod(text, nullptr);
}

// All arguments are read and checked before interruptible starts, because the decoder then runs on
// another thread without the GIL. The dict comes in two forms: without a signal it lacks the keys
// corrected, packed, kind and unpacked.
py::dict decode_powers(py::handle powers, py::handle decoder_name, py::handle seed) {
    const std::string decoder = text_of(decoder_name, "decoder");
    const std::optional<decoder_choice> choice = jt65::receiver::parse_decoder(decoder);
    if (!choice) {
        throw py::value_error(argument("decoder") + ": '" + decoder +
                              "' is not a decoder; the decoders are " +
                              jt65::receiver::decoder_syntax());
    }
    const std::uint64_t stream = seed_of(seed);
    const std::unique_ptr<jt65::spectrum> received = spectrum_of(powers);
    // The stop flag is handed on to the decoder, since there is no loop here that could look at
    // it. After a signal this call throws and no dict is built.
    const decode_result r = interruptible([&](const std::atomic<bool>& stop) {
        return jt65::receiver::decode_spectrum(*received, *choice, stream, &stop);
    });
    py::dict out;
    const std::string name = jt65::receiver::decoder_name(*choice);
    if (!r.front_end.signal) {
        out["result"] = -1;
        out["signal"] = false;
        out["decoder"] = name;
        out["metric"] = py::none();
        out["decodes"] = 0;
        return out;
    }
    const jt65::receiver::decode_outcome outcome = jt65::receiver::outcome_of(*received, r);
    const std::array<int, 12>& packed = outcome.message;
    const std::vector<int>& weaker = outcome.weaker_tones;
    // The count of weaker tones when decoded, so 0 is a success with none of them. -1 stands both
    // for no decode and, above, for no signal; the "signal" key tells them apart.
    out["result"] = r.decoded ? static_cast<int>(weaker.size()) : -1;
    out["signal"] = true;
    out["corrected"] = weaker;
    out["packed"] = int64_array(packed, {12});
    out["kind"] = jt65::read_fields(packed).kind_name();
    out["unpacked"] = jt65::unpack(packed).text;
    out["decoder"] = name;
    // A negative metric means there is none to report, so it becomes None.
    out["metric"] = r.metric >= 0 ? py::object(py::float_(rounded_metric(r.metric))) : py::none();
    out["decodes"] = r.decodes;
    return out;
}

// Checks the numbers and the message, then runs the simulated snr channel once. The same seed_of,
// message_text and impairments_of serve the other bindings, so a value is accepted or refused here
// by the same rules.
py::array_t<double> channel_powers(py::handle message, py::handle snr, py::handle seed,
                                   py::handle fading, py::handle offset, py::handle carrier,
                                   py::handle noise_spread) {
    using namespace jt65::sim;
    const double snr_db = real_of(snr, "snr");
    if (!point_in_range(channel_kind::snr, snr_db, 0))
        throw py::value_error(argument("snr") + " must be a number of dB -1000..1000");
    const channel_impairments impairments =
        impairments_of(fading, offset, carrier, noise_spread, channel_kind::snr);
    const jt65::tone_word tones =
        jt65::transmit(message_text(text_of(message, "message"), "message")).tones;
    const auto powers = std::make_unique<jt65::spectrum>();
    // Adding 0.0 turns -0.0 into 0.0 and leaves other values as they are.
    received_spectrum(tones, snr_db + 0.0, impairments, seed_of(seed), *powers);
    py::array_t<double> out({jt65::SPECTRUM_SYMBOLS, jt65::SPECTRUM_TONES});
    double* data = out.mutable_data();
    // copy returns the end of what it wrote, so each row lands right behind the one before, as C
    // order needs.
    for (const auto& row : powers->power)
        data = std::ranges::copy(row, data).out;
    return out;
}

// None is settled before applies is looked at, so leaving an impairment out is fine on any
// channel, while giving one that does not act there is an error even when its value would be in
// range.
std::optional<double> impairment(py::handle value, std::string_view name,
                                 const jt65::sim::value_range& range, bool applies) {
    if (value.is_none()) return std::nullopt;
    if (!applies) {
        throw py::value_error(argument(name) + " does not act on this channel");
    }
    const double x = real_of(value, name);
    if (!range.contains(x)) {
        throw py::value_error(argument(name) + " must be " + jt65::sim::range_text(range) +
                              ", not " + py::repr(value).cast<std::string>());
    }
    return x + 0.0;
}

}  // namespace

double real_of(py::handle value, std::string_view name) {
    // bool has to be excluded first because it is a subclass of int in Python. The __float__ test
    // lets in other number types, such as numpy scalars; a str has no such method and is refused.
    if (py::isinstance<py::bool_>(value) ||
        !(py::isinstance<py::float_>(value) || py::isinstance<py::int_>(value) ||
          py::hasattr(value, "__float__"))) {
        throw py::type_error(argument(name) + " must be a number, not " +
                             py::str(py::type::of(value).attr("__name__")).cast<std::string>());
    }
    return value.cast<double>();
}

std::uint64_t seed_of(py::handle seed) {
    if (py::isinstance<py::bool_>(seed) || !py::isinstance<py::int_>(seed)) {
        throw py::type_error(argument("seed") + " must be an int, not " +
                             py::str(py::type::of(seed).attr("__name__")).cast<std::string>());
    }
    const unsigned long long value = PyLong_AsUnsignedLongLong(seed.ptr());
    // On failure the call returns 2^64-1, which is also a valid seed, so only the pending Python
    // error tells the two apart. It is cleared so that the ValueError takes its place: -1 and
    // 2**64 end here, 2**64-1 passes.
    if (PyErr_Occurred() != nullptr) {
        PyErr_Clear();
        throw py::value_error(argument("seed") + " must be a whole number 0..18446744073709551615");
    }
    return value;
}

jt65::sim::channel_impairments impairments_of(py::handle fading, py::handle offset,
                                              py::handle carrier, py::handle noise_spread,
                                              jt65::sim::channel_kind channel) {
    using namespace jt65::sim;
    channel_impairments i;
    // The flag chooses between impairments of the signal (true) and of the noise (false). Fading
    // and offset need the first, carrier and noise spread the second.
    const bool on_signal = impairment_applies(channel, true);
    const bool on_noise = impairment_applies(channel, false);
    if (!fading.is_none()) {
        if (!on_signal) throw py::value_error(argument("fading") + " does not act on this channel");
        if (!py::isinstance<py::str>(fading))
            throw py::type_error(argument("fading") + " must be a str");
        // An unknown name gives an empty optional, which the next test turns into a ValueError; a
        // run therefore cannot go on without the fading that was asked for.
        i.fading = fading_from_name(fading.cast<std::string>());
        if (!i.fading) {
            throw py::value_error(argument("fading") + ": " + py::repr(fading).cast<std::string>() +
                                  " is not a fading model (only 'rayleigh' is known)");
        }
    }
    i.offset = impairment(offset, "offset", OFFSET_RANGE, on_signal);
    i.carrier = impairment(carrier, "carrier", CARRIER_RANGE, on_noise);
    i.noise_spread = impairment(noise_spread, "noise_spread", NOISE_SPREAD_RANGE, on_noise);
    return i;
}

void bind_receiver(py::module_& m) {
    // pybind11 stores the defaults as Python objects, so they pass through the same parsing and
    // checks as a caller's values.
    m.def("decode_spectrum", &decode_powers, py::arg("powers"), py::arg("decoder") = "soft:10000",
          py::arg("seed") = 1);
    m.def("spectrum", &channel_powers, py::arg("message"), py::arg("snr"), py::arg("seed") = 1,
          py::arg("fading") = py::none(), py::arg("offset") = py::none(),
          py::arg("carrier") = py::none(), py::arg("noise_spread") = py::none());
}

}  // namespace jt65py
