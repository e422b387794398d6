// SPDX-License-Identifier: MIT
#include <array>
#include <string>
#include <vector>

#include "commands.h"
#include "erasure_list.h"
#include "help.h"
#include "json.h"
#include "message_kind.h"
#include "options.h"
#include "receive.h"
#include "spectrum_decode.h"
#include "symbol_input.h"
#include "text_report.h"
#include "usage_error.h"

namespace {

constexpr std::array<option_spec, 7> decode_options{{
    {"--json", false},
    {"--codeword", false},
    {"--erase", true},
    {"--spectrum", false},
    {"--decoder", true},
    {"--seed", true},
    {"--help", false},
}};

std::string as_json(const reception& received) {
    return json_line()
        .add("result", received.result)
        .add("corrected", received.corrected)
        .add("packed", received.packed)
        .add("kind", read_fields(received.packed).kind_name())
        .add("unpacked", received.unpacked)
        .finish();
}

std::string verdict(int result) {
    if (result < 0) return "not decodable";
    if (result == 0) return "decoded, a code word as received";
    return "decoded, " + std::to_string(result) + (result == 1 ? " symbol" : " symbols") +
           " located and corrected";
}

std::string as_text(const reception& received) {
    const std::string corrected = received.corrected.empty()
                                      ? labelled_line("corrected", "none")
                                      : labelled_symbols("corrected", received.corrected);
    return labelled_line("verdict", verdict(received.result)) + corrected +
           labelled_symbols("packed", received.packed) +
           labelled_line("kind", read_fields(received.packed).describe()) +
           labelled_line("received", quoted_text(received.unpacked));
}

}  // namespace

command_result run_decode(std::span<char* const> argv, int first) {
    const parsed_args args = parse_args(argv, first, decode_options, "decode");
    if (args.has("--help")) return {std::string(decode_help())};
    if (args.has("--spectrum")) return decode_spectrum_command(args);
    for (const char* soft_only : {"--decoder", "--seed"}) {
        if (const option_value* o = args.find(soft_only))
            throw usage_error("decode: " + std::string(soft_only) + " (argument " +
                              std::to_string(o->index) + ") needs --spectrum");
    }

    const input_form form = args.has("--codeword") ? input_form::codeword : input_form::channel;
    std::vector<int> erasures;
    if (const option_value* erase = args.find("--erase")) erasures = parse_erasures(*erase);
    const std::array<int, 63> symbols = read_symbols(args.operands);

    const reception received = receive(symbols, form, erasures);
    return {args.has("--json") ? as_json(received) : as_text(received),
            received.result >= 0 ? 0 : 1};
}
