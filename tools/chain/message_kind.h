// SPDX-License-Identifier: MIT
// What twelve message symbols carry, and the text they unpack to.
#pragma once

#include <array>
#include <string>

#include "jt65/message/fields.h"

using jt65::message_fields;
using jt65::read_fields;

// The text that unpacking writes for twelve symbols, trailing blanks kept.
std::string unpack_text_of(const std::array<int, 12>& symbols);
