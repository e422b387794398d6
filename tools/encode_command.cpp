// SPDX-License-Identifier: MIT
#include <array>
#include <string>
#include <utility>

#include "commands.h"
#include "help.h"
#include "json.h"
#include "message_kind.h"
#include "message_text.h"
#include "options.h"
#include "spectrum_encode.h"
#include "text_report.h"
#include "transmit.h"
#include "usage_error.h"

namespace {

// Turns the words of a message into the output of the encode command. run_encode parses the
// arguments, refuses options that contradict each other, sends the joined words through transmit
// and picks one rendering of the resulting transmission: JSON, bare symbols, a spectrum or
// labelled text. The result is returned, not printed, and usage problems leave as usage_error
// before anything is encoded.
constexpr std::array<option_spec, 7> encode_options{{
    {"--json", false},
    {"--symbols", false},
    {"--examples", false},
    {"--spectrum", false},
    {"--snr", true},
    {"--seed", true},
    {"--help", false},
}};

std::string as_json(const transmission& sent) {
    // The kind and the field values are read back from the packed symbols, not from the typed
    // text, so they describe what is really sent.
    const message_fields fields = read_fields(sent.packed);
    return json_line()
        .add("message", sent.message)
        .add("kind", fields.kind_name())
        .add("nc1", fields.nc1)
        .add("nc2", fields.nc2)
        .add("ng", fields.ng)
        .add("packed", sent.packed)
        .add("codeword", sent.codeword)
        .add("channel", sent.channel)
        .add("unpacked", sent.unpacked)
        .finish();
}

std::string as_text(const transmission& sent) {
    return labelled_line("message", sent.message) +
           labelled_line("kind", read_fields(sent.packed).describe()) +
           labelled_symbols("packed", sent.packed) + labelled_symbols("codeword", sent.codeword) +
           labelled_symbols("channel", sent.channel) +
           labelled_line("received", quoted_text(sent.unpacked));
}

// Does nothing unless both options were given. The error blames the one that came later: with
// --symbols as argument 2 and --json as argument 3, it says that --json (argument 3) cannot be
// combined with --symbols.
void reject_combination(const parsed_args& args, std::string_view a, std::string_view b) {
    const option_value* first = args.find(a);
    const option_value* second = args.find(b);
    if (first == nullptr || second == nullptr) return;
    if (first->index > second->index) std::swap(first, second);
    throw usage_error("encode: " + quote_token(second->name) + " (argument " +
                      std::to_string(second->index) + ") cannot be combined with " +
                      std::string(first->name));
}

}  // namespace

command_result run_encode(std::span<char* const> argv, int first) {
    const parsed_args args = parse_args(argv, first, encode_options, "encode");
    // Help comes before the checks below, so it is shown even next to options that exclude each
    // other.
    if (args.has("--help")) return {std::string(encode_help())};

    reject_combination(args, "--json", "--symbols");
    reject_combination(args, "--examples", "--json");
    reject_combination(args, "--examples", "--symbols");
    // With the three calls above, this covers all six pairs of the four output modes. At most one
    // is left afterwards, so the order of the tests further down does not decide between them.
    for (const char* other : {"--json", "--symbols", "--examples"})
        reject_combination(args, other, "--spectrum");
    for (const char* needs : {"--snr", "--seed"}) {
        const option_value* o = args.find(needs);
        if (o != nullptr && !args.has("--spectrum"))
            throw usage_error("encode: " + std::string(needs) + " (argument " +
                              std::to_string(o->index) + ") needs --spectrum");
    }
    // The table needs no message, so this branch must return before the operands are joined and
    // transmitted.
    if (args.has("--examples")) {
        if (!args.operands.empty()) {
            throw usage_error("encode: --examples takes no message, but " +
                              quote_token(args.operands.front()) + " (argument " +
                              std::to_string(args.first_operand) + ") follows");
        }
        return {examples_table()};
    }

    const transmission sent = transmit(join_message_words(args.operands, args.first_operand));
    if (args.has("--json")) return {as_json(sent)};
    if (args.has("--symbols")) return {blank_separated(sent.channel) + "\n"};
    if (args.has("--spectrum")) return {spectrum_text(sent, args)};
    return {as_text(sent)};
}
