// SPDX-License-Identifier: MIT
// The tone-power text of decode --spectrum, read from a file or standard input.
#pragma once

#include <istream>
#include <string_view>

#include "jt65/receiver/tone_powers.h"

// Reads the tone-power text from the file at path, or from in for "-", a line at a time so that
// memory stays bounded whatever the input. Throws usage_error naming the source, the line and
// the column of the first thing wrong, and input_failure when the source cannot be read.
jt65::receiver::spectrum read_spectrum_file(std::string_view path, std::istream& in);
