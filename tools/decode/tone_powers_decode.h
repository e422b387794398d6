// SPDX-License-Identifier: MIT
// decode --spectrum: a received word given as its tone powers, through a receiver decoder.
#pragma once

#include "commands.h"
#include "common/options.h"

// args are decode's; the operand, if any, names the file ("-" or none: standard input).
// Returns the exit status.
int decode_spectrum_command(const parsed_args& args, const lab_io& io);

// The --seed of decode and encode: a whole number 0..2^64-1, default 1.
unsigned long long seed_option(const parsed_args& args, std::string_view command);
