// SPDX-License-Identifier: MIT
// Text of a result file (a merged decoder name may hold any character) written into the
// formats of the reports.
#pragma once

#include <string>
#include <string_view>

namespace jt65::sim {

// A CSV field after RFC 4180, control characters escaped first so that a field is one line.
std::string csv_field(std::string_view text);

// Character data of XML, control characters escaped first (XML 1.0 allows none of them).
std::string xml_text(std::string_view text);

}  // namespace jt65::sim
