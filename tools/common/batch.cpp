// SPDX-License-Identifier: MIT
#include "common/batch.h"

#include <cerrno>

#include "common/char_input.h"
#include "common/json.h"
#include "common/message_text.h"
#include "common/usage_error.h"

// Turns input lines into JSON lines one at a time. run_batch numbers the lines, calls next and
// writes each outcome, while run_message_batch supplies a next that reads messages from standard
// input. A usage_error costs just its own line; exceptions not derived from it leave the loop.
int run_batch(const lab_io& io, const std::function<bool(long number, line_outcome&)>& next) {
    bool any_failed = false;
    for (long number = 1; io.out; ++number) {
        line_outcome outcome;
        try {
            if (!next(number, outcome)) break;
        } catch (const usage_error& error) {
            outcome = {json_line({{"line", number}, {"error", error.what()}}), true};
        }
        io.out << outcome.json;
        any_failed = any_failed || outcome.failed;
    }
    return any_failed ? 1 : 0;
}

int run_message_batch(const lab_io& io,
                      std::string (*message_json)(std::string_view, long, const lab_io&)) {
    return run_batch(io, [&](long number, line_outcome& outcome) {
        const input_name name{"encode", "standard input"};
        // Cleared so that a value left by an earlier call is not taken for this read's error.
        errno = 0;
        const auto message = guarded_read(name, [&] { return read_message_line(io.in); });
        if (!message) {
            check_end(name);
            return false;
        }
        outcome.json = message_json(*message, number, io);
        return true;
    });
}
