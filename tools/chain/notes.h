// SPDX-License-Identifier: MIT
// Notes on what a receiver does not get back, for lines on standard error.
#pragma once

#include <optional>
#include <string>

#include "chain/receive.h"
#include "chain/transmit.h"

// What of the message the text read back lacks or changes, or nullopt when it reads the same
// (blanks aside).
std::optional<std::string> loss_note(const transmission& sent);

// The note for a word decoded as all zeros, which is what a dead channel gives.
std::optional<std::string> dead_channel_note(const reception& received);
