// SPDX-License-Identifier: MIT
// What twelve message symbols carry: the three field values and whether they hold free text.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace jt65 {

struct message_fields {
    int nc1 = 0;
    int nc2 = 0;
    int ng = 0;  // with the free-text mark where set

    [[nodiscard]] bool free_text() const noexcept;
    [[nodiscard]] std::string_view kind_name() const noexcept;  // "structured" or "free_text"
    [[nodiscard]] std::string describe() const;                 // readable kind and field values
};

[[nodiscard]] message_fields read_fields(const std::array<int, 12>& symbols) noexcept;

}  // namespace jt65
