// SPDX-License-Identifier: MIT
#include "decode/tone_powers_decode.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <vector>

#include "chain/message_kind.h"
#include "common/decoder_list.h"
#include "common/json.h"
#include "common/text_report.h"
#include "common/usage_error.h"
#include "decode/tone_powers_input.h"
#include "jt65/chain/chain.h"
#include "jt65/receiver/decoder.h"
#include "jt65/receiver/outcome.h"

namespace {

using namespace jt65::receiver;

// Runs a spectrum given as tone powers through a receiver decoder and reports the result. The
// options are checked and turned into a decoder, a seed and a path first, so a bad option is
// refused before any input is consumed. The powers then go to decode_spectrum, and a word without
// signal ends in its own short report. Otherwise outcome_of compares the decode with the powers,
// and its message and weaker tones fill the JSON object or the text. The exit status is 0 for an
// accepted decode and 1 for the rest; wrong usage leaves as an exception.
constexpr decoder_choice DEFAULT_DECODER{decoder_kind::soft, 10000};

decoder_choice decoder_of(const parsed_args& args) {
    const option_value* o = args.find("--decoder");
    if (o == nullptr) return DEFAULT_DECODER;
    if (const auto choice = parse_decoder(o->value)) return *choice;
    // The message counts from value_index, the argument that holds the value, while a clash
    // between options is reported with the option's own index.
    throw usage_error("decode: --decoder (argument " + std::to_string(o->value_index) +
                      "): " + quote_token(o->value) + " is not a decoder; " + decoder_choices());
}

std::string file_operand(const parsed_args& args) {
    if (args.operands.size() > 1) {
        // With first_operand 4 the second operand is reported as argument 5.
        throw usage_error("decode: " + quote_token(args.operands[1]) + " (argument " +
                          std::to_string(args.first_operand + 1) +
                          ") is one file too many; --spectrum reads one");
    }
    // "-" is the name read_spectrum_file takes for standard input, so a missing operand and a
    // typed "-" follow the same path.
    return args.operands.empty() ? "-" : std::string(args.operands.front());
}

// Five decimals, in JSON too: the last bits of the metric follow the scale of the powers, and the
// output should not.
std::string metric_digits(double metric) {
    char text[32];
    std::snprintf(text, sizeof text, "%.5f", metric);
    return text;
}

std::string metric_text(const decode_result& r) {
    // A negative metric marks that no decode gave one; a metric of 0 or more can still belong to a
    // word that was not accepted.
    if (r.metric < 0) return "none (no decode succeeded)";
    return metric_digits(r.metric) + (r.decoded ? "" : " (below the acceptance threshold)");
}

// Nothing to decode: no symbol stands out once steady carriers are set aside.
int report_no_signal(const parsed_args& args, const std::string& name, const lab_io& io) {
    // The keys that describe a message (corrected, packed, kind, unpacked) are left out here, so a
    // consumer must look at "signal" before reading them.
    if (args.has("--json")) {
        json_object object{{"result", -1}, {"signal", false}, {"decoder", name}};
        object["metric"] = json_object(nullptr);
        object["decodes"] = 0;
        io.out << json_line(object);
    } else {
        io.out << labelled_line("verdict", "no signal (no tone stands out)") +
                      labelled_line("decoder", name) + labelled_line("decodes", "0");
    }
    // The same status as for a word that could not be decoded.
    return 1;
}

}  // namespace

unsigned long long seed_option(const parsed_args& args, std::string_view command) {
    const option_value* o = args.find("--seed");
    if (o == nullptr) return 1;
    unsigned long long seed = 0;
    const auto [end, error] =
        std::from_chars(o->value.data(), o->value.data() + o->value.size(), seed);
    // from_chars takes no sign or leading blank for an unsigned type and reports overflow, so "-1"
    // and "18446744073709551616" fail. It stops quietly at the first other character: "12x" yields
    // 12 with end at the x, which the last test catches.
    if (o->value.empty() || error != std::errc{} || end != o->value.data() + o->value.size()) {
        throw usage_error(std::string(command) + ": --seed (argument " +
                          std::to_string(o->value_index) + "): " + quote_token(o->value) +
                          " is not a whole number 0..18446744073709551615");
    }
    return seed;
}

int decode_spectrum_command(const parsed_args& args, const lab_io& io) {
    for (const char* other : {"--codeword", "--erase", "--batch", "--trace"}) {
        if (const option_value* o = args.find(other)) {
            throw usage_error("decode: " + std::string(other) + " (argument " +
                              std::to_string(o->index) + ") cannot be combined with --spectrum");
        }
    }
    const decoder_choice choice = decoder_of(args);
    const unsigned long long seed = seed_option(args, "decode");
    const std::string path = file_operand(args);
    const spectrum powers = read_spectrum_file(path, io.in);

    const decode_result r = decode_spectrum(powers, choice, seed);
    // This must come before outcome_of, so that no message is derived from a spectrum without
    // signal.
    if (!r.front_end.signal) return report_no_signal(args, decoder_name(choice), io);
    const decode_outcome outcome = outcome_of(powers, r);
    const std::array<int, 12>& packed = outcome.message;
    const std::vector<int>& changed = outcome.weaker_tones;
    // The count of weaker tones doubles as the result: 7 of them give 7, and 0 means that the
    // strongest tones were already right. A word that was not accepted gives -1, even though its
    // changed list is still reported.
    const int result = r.decoded ? static_cast<int>(changed.size()) : -1;
    const std::string unpacked = unpack_text_of(packed);
    const std::string name = decoder_name(choice);

    if (args.has("--json")) {
        json_object object{{"result", result},
                           {"signal", true},
                           {"corrected", changed},
                           {"packed", packed},
                           {"kind", read_fields(packed).kind_name()},
                           {"unpacked", unpacked},
                           {"decoder", name}};
        // Rounding goes through the text and back, so JSON and text show the same five decimals:
        // 0.1234567 becomes "0.12346" and then the number 0.12346.
        object["metric"] =
            r.metric >= 0 ? json_object(std::stod(metric_digits(r.metric))) : json_object(nullptr);
        object["decodes"] = r.decodes;
        io.out << json_line(object);
        return r.decoded ? 0 : 1;
    }
    const std::string verdict =
        r.decoded ? "decoded, " + std::to_string(changed.size()) + " tones other than the strongest"
                  : "not decodable";
    std::string out = labelled_line("verdict", verdict);
    out += changed.empty() ? labelled_line("corrected", "none")
                           : labelled_symbols("corrected", changed);
    out += labelled_symbols("packed", packed) +
           labelled_line("kind", read_fields(packed).describe()) +
           labelled_line("received", quoted_text(unpacked)) + labelled_line("decoder", name) +
           labelled_line("metric", metric_text(r)) +
           labelled_line("decodes", std::to_string(r.decodes));
    io.out << out;
    return r.decoded ? 0 : 1;
}
