// SPDX-License-Identifier: MIT
// Text built by appending. GCC 12 at -O3 warns falsely (-Wrestrict) where a string literal is
// put before a std::string, so the writers append instead of adding.
#pragma once

#include <string>
#include <string_view>

namespace jt65::sim {

template <class... Parts>
void append(std::string& out, const Parts&... parts) {
    (out.append(std::string_view(parts)), ...);
}

template <class... Parts>
std::string concat(const Parts&... parts) {
    std::string out;
    append(out, parts...);
    return out;
}

}  // namespace jt65::sim
