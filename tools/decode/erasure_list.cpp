// SPDX-License-Identifier: MIT
#include "decode/erasure_list.h"

#include <array>
#include <string>

#include "common/tokens.h"
#include "common/usage_error.h"
#include "jt65/rs/channel_code.h"
#include "jt65/rs/encoder.h"

// Splits the option's value at commas, parses each entry and collects the indices in the order
// given. The first entry that breaks a rule throws, so the caller gets a whole valid list or none.
// Entries are counted from 0 after empty pieces are dropped: in "3,,7" the 7 is entry 1.
std::vector<int> parse_erasures(const option_value& option) {
    const std::vector<std::string> tokens = split_at_commas(option.value);
    if (tokens.empty()) {
        throw usage_error("decode: the " + std::string(option.name) + " list " +
                          quote_token(option.value) + " (argument " +
                          std::to_string(option.value_index) + ") names no index");
    }

    // Each erasure costs one parity symbol, so the code has room for RS_PARITY of them.
    std::vector<int> indices;
    std::array<bool, channel_code::N> named{};
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const std::string what =
            "decode: " + std::string(option.name) + " entry " + std::to_string(i);
        const int index = parse_list_entry(tokens[i], channel_code::LAST_INDEX, what);
        // parse_list_entry has already refused anything beyond LAST_INDEX, so index can serve as a
        // subscript here.
        if (named[index]) {
            throw usage_error(what + " " + quote_token(tokens[i]) + " names index " +
                              std::to_string(index) + " a second time");
        }
        // Tested after the repeat, so a repeated index is reported as such even when the list is
        // full.
        if (indices.size() == RS_PARITY) {
            throw usage_error(what + " " + quote_token(tokens[i]) + " is one too many: at most " +
                              std::to_string(RS_PARITY) + " erasures");
        }
        named[index] = true;
        indices.push_back(index);
    }
    return indices;
}
