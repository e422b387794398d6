// SPDX-License-Identifier: MIT
#include <array>
#include <string>
#include <utility>

#include "chain/message_kind.h"
#include "chain/notes.h"
#include "chain/transmit.h"
#include "commands.h"
#include "common/batch.h"
#include "common/help.h"
#include "common/impairment_options.h"
#include "common/json.h"
#include "common/message_text.h"
#include "common/options.h"
#include "common/text_report.h"
#include "common/usage_error.h"
#include "encode/tone_powers_encode.h"
#include "jt65/diagnostics/printable.h"

namespace {

// Encodes a message and prints each stage of the way to the channel symbols, or one chosen view of
// them. Options are checked for clashes before anything is written. The examples table and batch
// mode then take over completely and accept no message; otherwise the operands are joined into one
// message, sent through transmit once and printed in the chosen form. Notes about text lost in
// packing go through io.note, apart from the output itself.
constexpr std::array<option_spec, 8> encode_own_options{{
    {"--json", false},
    {"--symbols", false},
    {"--examples", false},
    {"--batch", false},
    {"--spectrum", false},
    {"--snr", true},
    {"--seed", true},
    {"--help", false, "-h"},
}};

// The options --fading, --offset, --carrier and --noise-spread, which check_combinations tests
// for, are not in the list above and come in here.
constexpr auto encode_options = joined_options(encode_own_options, impairment_options);

constexpr command_syntax encode_syntax{"encode", encode_options, "the message words", true};

// Kind and number fields are read back from the packed symbols, so they describe what is sent, not
// what was typed.
std::string as_json(const transmission& sent) {
    const message_fields fields = read_fields(sent.packed);
    return json_line({{"message", sent.message},
                      {"kind", fields.kind_name()},
                      {"nc1", fields.nc1},
                      {"nc2", fields.nc2},
                      {"ng", fields.ng},
                      {"packed", sent.packed},
                      {"codeword", sent.codeword},
                      {"channel", sent.channel},
                      {"unpacked", sent.unpacked}});
}

// The message passes through printable before it reaches the screen; the JSON object takes it as
// it is.
std::string as_text(const transmission& sent) {
    return labelled_line("message", jt65::printable(sent.message)) +
           labelled_line("kind", read_fields(sent.packed).describe()) +
           labelled_symbols("packed", sent.packed) + labelled_symbols("codeword", sent.codeword) +
           labelled_symbols("channel", sent.channel) +
           labelled_line("received", quoted_text(sent.unpacked));
}

void reject_combination(const parsed_args& args, std::string_view a, std::string_view b) {
    const option_value* first = args.find(a);
    const option_value* second = args.find(b);
    if (first == nullptr || second == nullptr) return;
    // The pointers are put in command-line order, so the later option gets the blame: for
    // "--symbols --json" the message names --json as the one that cannot be combined.
    if (first->index > second->index) std::swap(first, second);
    throw usage_error("encode: " + quote_token(second->name) + " (argument " +
                      std::to_string(second->index) + ") cannot be combined with " +
                      std::string(first->name));
}

// Called for the modes that take no message, so that words typed after them are refused rather
// than ignored.
void reject_operands(const parsed_args& args, std::string_view option) {
    if (args.operands.empty()) return;
    throw usage_error("encode: " + std::string(option) + " takes no message, but " +
                      quote_token(args.operands.front()) + " (argument " +
                      std::to_string(args.first_operand) + ") follows");
}

void check_combinations(const parsed_args& args) {
    constexpr std::string_view exclusive[] = {"--json", "--symbols", "--examples", "--batch",
                                              "--spectrum"};
    // Starting j after i tests each pair once, ten for the five options. With several clashes, the
    // first pair in the order of this list is reported, not the first on the command line.
    for (std::size_t i = 0; i < std::size(exclusive); ++i) {
        for (std::size_t j = i + 1; j < std::size(exclusive); ++j)
            reject_combination(args, exclusive[i], exclusive[j]);
    }
    // These options shape the tone powers alone; without --spectrum they would be ignored
    // silently, so they are refused.
    for (const char* needs :
         {"--snr", "--seed", "--fading", "--offset", "--carrier", "--noise-spread"}) {
        const option_value* o = args.find(needs);
        if (o != nullptr && !args.has("--spectrum"))
            throw usage_error("encode: " + std::string(needs) + " (argument " +
                              std::to_string(o->index) + ") needs --spectrum");
    }
}

// One message line of a batch: its note, if any, names the line.
std::string encode_line(std::string_view message, long number, const lab_io& io) {
    const transmission sent = transmit(message);
    // The note carries the line number because it travels apart from the JSON line it belongs to.
    if (const auto note = loss_note(sent)) io.note("line " + std::to_string(number) + ": " + *note);
    return as_json(sent);
}

}  // namespace

int run_encode(std::span<char* const> argv, int first, const lab_io& io) {
    const parsed_args args = parse_args(argv, first, encode_syntax);
    // Help comes before the combination checks, so it is shown even beside options that clash.
    if (args.has("--help")) {
        io.out << encode_help();
        return 0;
    }

    check_combinations(args);
    if (args.has("--examples")) {
        reject_operands(args, "--examples");
        io.out << examples_table();
        return 0;
    }
    if (args.has("--batch")) {
        reject_operands(args, "--batch");
        return run_message_batch(io, encode_line);
    }

    // first_operand goes along with the words, so their places on the command line are known while
    // joining.
    const transmission sent = transmit(join_message_words(args.operands, args.first_operand));
    if (args.has("--json")) {
        io.out << as_json(sent);
    } else if (args.has("--symbols")) {
        // Bare channel symbols without a label, for use as input elsewhere.
        io.out << blank_separated(sent.channel) << '\n';
    } else if (args.has("--spectrum")) {
        io.out << spectrum_text(sent, args);
    } else {
        io.out << as_text(sent);
    }
    // Every output form of a single message gets the note, after its output.
    if (const auto note = loss_note(sent)) io.note(*note);
    return 0;
}
