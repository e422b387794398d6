// SPDX-License-Identifier: MIT
#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "chain/message_kind.h"
#include "chain/notes.h"
#include "chain/receive.h"
#include "commands.h"
#include "common/batch.h"
#include "common/help.h"
#include "common/json.h"
#include "common/options.h"
#include "common/text_report.h"
#include "common/usage_error.h"
#include "decode/erasure_list.h"
#include "decode/symbol_input.h"
#include "decode/tone_powers_decode.h"
#include "decode/trace_report.h"

namespace {

// Turns 63 received symbols into a readable verdict or a line of JSON. run_decode parses the
// arguments, refuses options that do not go together, reads the symbols, passes them to receive
// and prints the reception. --batch does the reading and decoding for each line of standard input,
// and --spectrum hands over to decode_spectrum_command. On the symbol path, option errors are
// thrown before any symbol is read.
constexpr std::array<option_spec, 9> decode_options{{
    {"--json", false},
    {"--trace", false},
    {"--codeword", false},
    {"--erase", true},
    {"--batch", false},
    {"--spectrum", false},
    {"--decoder", true},
    {"--seed", true},
    {"--help", false, "-h"},
}};

constexpr command_syntax decode_syntax{"decode", decode_options, "the symbols", false};

std::string as_json(const reception& received, const rs_trace* trace, input_form form) {
    json_object object{{"result", received.result},
                       {"corrected", received.corrected},
                       {"packed", received.packed},
                       {"kind", read_fields(received.packed).kind_name()},
                       {"unpacked", received.unpacked}};
    // Without a trace the key is left out, not written as null.
    if (trace != nullptr) object["trace"] = trace_json(*trace, form);
    return json_line(object);
}

std::string verdict(int result) {
    // The one number carries both outcome and count: negative is a failure, 0 means nothing had to
    // be corrected, and 3 gives "decoded, 3 symbols located and corrected".
    if (result < 0) return "not decodable";
    if (result == 0) return "decoded, a code word as received";
    return "decoded, " + std::to_string(result) + (result == 1 ? " symbol" : " symbols") +
           " located and corrected";
}

std::string as_text(const reception& received, const rs_trace* trace, input_form form) {
    const std::string steps =
        trace != nullptr ? trace_text(*trace, decoder_codec(), form) : std::string();
    // An empty list would leave a bare label, so it is shown as "none".
    const std::string corrected = received.corrected.empty()
                                      ? labelled_line("corrected", "none")
                                      : labelled_symbols("corrected", received.corrected);
    return steps + labelled_line("verdict", verdict(received.result)) + corrected +
           labelled_symbols("packed", received.packed) +
           labelled_line("kind", read_fields(received.packed).describe()) +
           labelled_line("received", quoted_text(received.unpacked));
}

// What the options settle once. In a batch the same form and erasures apply to each line.
struct decode_settings {
    input_form form = input_form::channel;
    std::vector<int> erasures;
    bool trace = false;
};

// The callback handles one line per call: it returns false when no line is left, and true once
// outcome is filled.
int decode_batch(const decode_settings& settings, const lab_io& io) {
    token_reader tokens(io.in, true, {"decode", "standard input"});
    return run_batch(io, [&](long number, line_outcome& outcome) {
        // next_line() skips what is still unread of the line before, and its line break. The first
        // line needs no skip, only the check that there is any input.
        if (number > 1 && !tokens.next_line()) return false;
        if (number == 1 && tokens.at_end()) return false;
        const std::array<int, 63> symbols =
            read_symbols(tokens, "on line " + std::to_string(number));
        // Made anew for each line, so that no steps of an earlier word can show up in this one's
        // trace.
        rs_trace trace;
        rs_trace* const wanted = settings.trace ? &trace : nullptr;
        const reception received = receive(symbols, settings.form, settings.erasures, wanted);
        // A word that cannot be decoded still gets its JSON; the second value flags it for
        // run_batch.
        outcome = {as_json(received, wanted, settings.form), received.result < 0};
        if (const auto note = dead_channel_note(received))
            io.note("line " + std::to_string(number) + ": " + *note);
        return true;
    });
}

// Symbols from the arguments, or from standard input when there are none or only "-".
std::array<int, 63> read_word(const parsed_args& args, const lab_io& io) {
    if (args.operands.empty() || (args.operands.size() == 1 && args.operands[0] == "-")) {
        token_reader tokens(io.in, false, {"decode", "standard input"});
        return read_symbols(tokens, "on standard input");
    }
    // Joining the operands with blanks makes one quoted "1 2 3" read the same as three separate
    // arguments.
    std::stringstream joined;
    for (const std::string_view operand : args.operands)
        joined << operand << ' ';
    token_reader tokens(joined, false, {"decode", "the arguments"});
    return read_symbols(tokens, "as arguments");
}

}  // namespace

int run_decode(std::span<char* const> argv, int first, const lab_io& io) {
    const parsed_args args = parse_args(argv, first, decode_syntax);
    if (args.has("--help")) {
        io.out << decode_help();
        return 0;
    }
    // This has to come before the loop below, which refuses --decoder and --seed and would
    // otherwise reject them with --spectrum too.
    if (args.has("--spectrum")) return decode_spectrum_command(args, io);
    for (const char* soft_only : {"--decoder", "--seed"}) {
        if (const option_value* o = args.find(soft_only))
            throw usage_error("decode: " + std::string(soft_only) + " (argument " +
                              std::to_string(o->index) + ") needs --spectrum");
    }

    decode_settings settings;
    if (args.has("--codeword")) settings.form = input_form::codeword;
    settings.trace = args.has("--trace");
    if (const option_value* erase = args.find("--erase"))
        settings.erasures = parse_erasures(*erase);
    if (args.has("--batch")) {
        if (args.has("--json")) {
            throw usage_error("decode: --batch always writes JSON; --json is not needed with it");
        }
        // Even a lone "-" is refused here, although read_word takes it as standard input.
        if (!args.operands.empty()) {
            throw usage_error("decode: --batch reads standard input, but " +
                              quote_token(args.operands.front()) + " (argument " +
                              std::to_string(args.first_operand) + ") follows");
        }
        return decode_batch(settings, io);
    }

    rs_trace trace;
    // A null pointer tells receive, as_json and as_text that no trace is wanted.
    rs_trace* const wanted = settings.trace ? &trace : nullptr;
    const reception received =
        receive(read_word(args, io), settings.form, settings.erasures, wanted);
    io.out << (args.has("--json") ? as_json(received, wanted, settings.form)
                                  : as_text(received, wanted, settings.form));
    if (const auto note = dead_channel_note(received)) io.note(*note);
    // A result of 0 is a success as well: the word was a code word as received. Status 1 means
    // only that it could not be decoded, apart from the 2 of a usage_error.
    return received.result >= 0 ? 0 : 1;
}
