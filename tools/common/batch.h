// SPDX-License-Identifier: MIT
// Batch use: one input line in, one JSON line out, in the same order and at constant memory.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "commands.h"

// What one line gave: its JSON line, and whether it counts as failed.
struct line_outcome {
    std::string json;
    bool failed = false;
};

// Calls next(number) for lines 1, 2, ... until it returns false; next writes nothing itself
// but fills the outcome. A usage_error it throws becomes {"line":N,"error":"..."} in the line's
// place; an input_failure (input that cannot be read) ends the batch. Returns 1 when any line
// failed, else 0; stops early when standard output fails.
int run_batch(const lab_io& io, const std::function<bool(long number, line_outcome&)>& next);

// encode --batch: one message per line; message_json(message, number) gives its JSON line.
int run_message_batch(const lab_io& io,
                      std::string (*message_json)(std::string_view, long, const lab_io&));
