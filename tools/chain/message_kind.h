// SPDX-License-Identifier: MIT
// What twelve message symbols carry: the three field values and whether they hold free text.
#pragma once

#include <array>
#include <string>
#include <string_view>

struct message_fields {
    int nc1 = 0;
    int nc2 = 0;
    int ng = 0;  // with the free-text mark where set

    bool free_text() const;
    std::string_view kind_name() const;  // "structured" or "free_text"
    std::string describe() const;        // readable kind and field values
};

message_fields read_fields(const std::array<int, 12>& symbols);

// The text that unpacking writes for twelve symbols, trailing blanks kept.
std::string unpack_text_of(const std::array<int, 12>& symbols);
