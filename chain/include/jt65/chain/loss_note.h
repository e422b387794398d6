// SPDX-License-Identifier: MIT
// What a receiver does not get back of a message, in words for a note to the sender.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "jt65/chain/chain.h"

namespace jt65 {

// What the text read back (read_back, unpacked from packed) lacks or changes against the
// message as packed (sent), or nullopt when it reads the same, blanks aside. Characters outside
// printable ASCII are escaped as \xNN.
[[nodiscard]] std::optional<std::string> loss_note(std::string_view sent,
                                                   const std::array<int, 12>& packed,
                                                   std::string_view read_back);
[[nodiscard]] std::optional<std::string> loss_note(const transmission& sent);

}  // namespace jt65
