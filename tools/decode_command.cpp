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
#include "symbol_input.h"
#include "text_report.h"
#include "trace_report.h"

namespace {

// Decodes one received word of 63 symbols given as operands and reports the result. The options
// settle the order of the symbols and the erased places, receive runs the decoder, and its
// reception is turned into JSON or text. With --trace a record is filled during that same call and
// printed along with the result. The exit status is 0 when the word was decoded and 1 when it was
// not.
constexpr std::array<option_spec, 5> decode_options{{
    {"--json", false},
    {"--trace", false},
    {"--codeword", false},
    {"--erase", true},
    {"--help", false},
}};

std::string as_json(const reception& received, const rs_trace* trace, input_form form) {
    json_line line;
    line.add("result", received.result)
        .add("corrected", received.corrected)
        .add("packed", received.packed)
        .add("kind", read_fields(received.packed).kind_name())
        .add("unpacked", received.unpacked);
    // The trace is added as a nested JSON value, not as quoted text; without --trace the key is
    // absent rather than null.
    if (trace != nullptr) line.add_json("trace", trace_json(*trace, form));
    return line.finish();
}

// Below 0 is a failure, 0 a word that needed no change, and above 0 the number of symbols: 1 gives
// "1 symbol", 2 gives "2 symbols".
std::string verdict(int result) {
    if (result < 0) return "not decodable";
    if (result == 0) return "decoded, a code word as received";
    return "decoded, " + std::to_string(result) + (result == 1 ? " symbol" : " symbols") +
           " located and corrected";
}

// The trace sections go first, so the verdict follows the steps that led to it. The remaining
// lines are printed for a failed decode too.
std::string as_text(const reception& received, const rs_trace* trace, input_form form) {
    const std::string steps =
        trace != nullptr ? trace_text(*trace, decoder_codec(), form) : std::string();
    const std::string corrected = received.corrected.empty()
                                      ? labelled_line("corrected", "none")
                                      : labelled_symbols("corrected", received.corrected);
    return steps + labelled_line("verdict", verdict(received.result)) + corrected +
           labelled_symbols("packed", received.packed) +
           labelled_line("kind", read_fields(received.packed).describe()) +
           labelled_line("received", quoted_text(received.unpacked));
}

}  // namespace

command_result run_decode(std::span<char* const> argv, int first) {
    const parsed_args args = parse_args(argv, first, decode_options, "decode");
    // Answered before the symbols are read, so --help works without any.
    if (args.has("--help")) return {std::string(decode_help())};

    const input_form form = args.has("--codeword") ? input_form::codeword : input_form::channel;
    std::vector<int> erasures;
    if (const option_value* erase = args.find("--erase")) erasures = parse_erasures(*erase);
    const std::array<int, 63> symbols = read_symbols(args.operands);

    rs_trace trace;
    // One pointer decides both whether receive records the stages and whether the report shows
    // them; null means neither.
    rs_trace* const wanted = args.has("--trace") ? &trace : nullptr;
    const reception received = receive(symbols, form, erasures, wanted);
    return {args.has("--json") ? as_json(received, wanted, form) : as_text(received, wanted, form),
            received.result >= 0 ? 0 : 1};
}
