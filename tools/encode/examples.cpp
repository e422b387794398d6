// SPDX-License-Identifier: MIT
#include <array>
#include <string>
#include <string_view>

#include "chain/message_kind.h"
#include "chain/transmit.h"
#include "commands.h"

namespace {

// Builds the table of example messages by sending each one through the same transmit that encode
// uses. Kind and received text are therefore computed at each call, not stored beside the
// examples, and follow any change in the packer.
struct example {
    std::string_view shows;
    std::string_view message;
};

// The demo's nine messages first, then one of each further form the packer knows.
constexpr std::array<example, 19> examples{{
    {"calls and a locator", "Q5ZKV QX2VM JO40"},
    {"CQ", "CQ 0Q8ZXW PM95"},
    {"six-character call", "0Q8ZXW QX2VM JO40"},
    {"report", "QX2VM 0Q8ZXW -08"},
    {"RO", "0Q8ZXW QX2VM RO"},
    {"RRR alone", "RRR"},
    {"73 alone", "73"},
    {"QRZ", "QRZ 0Q8ZXW PM95"},
    {"suffix (not carried)", "CQ 0Q8ZXW/4 BP30"},
    {"CQ with a number", "CQ 123 QX2VM JO40"},
    {"R-report", "Q5ZKV QX2VM R-15"},
    {"RRR", "QX2VM Q5ZKV RRR"},
    {"73", "Q5ZKV QX2VM 73"},
    {"prefix (not carried)", "XX/0Q8ZXW QX2VM JO40"},
    {"suffix /P", "QX2VM/P Q5ZKV JO40"},
    {"southern locator", "Q5ZKV QX2VM GG66"},
    {"no third word", "Q5ZKV QX2VM"},
    {"free text", "TNX QSO 73 GL"},
    {"free text, cut", "PSE QSY 14.076 KHZ"},
}};

std::string row(std::string_view shows, std::string_view message, std::string_view kind,
                std::string_view received) {
    std::string line(shows);
    // Pads to 22 columns, but would also cut a longer text; the longest description in the list
    // has 20 characters.
    line.resize(22, ' ');
    line += message;
    // The message's own length cancels out, so the column ends 24 after its start, at 46. A
    // message longer than 24 characters would be cut.
    line.resize(line.size() + 24 - message.size(), ' ');
    line += kind;
    // The same step with 12 puts the received text at column 58.
    line.resize(line.size() + 12 - kind.size(), ' ');
    line += received;
    line += '\n';
    return line;
}

}  // namespace

std::string examples_table() {
    // The table already shows every received text; the unpacker's "CQ ,nnn" line adds nothing.
    std::string table = row("shows", "message", "kind", "received");
    for (const example& e : examples) {
        const transmission sent = transmit(e.message);
        // Shows the message as transmit returns it, not as the list spells it.
        table += row(e.shows, sent.message, read_fields(sent.packed).kind_name(),
                     "\"" + sent.unpacked + "\"");
    }
    return table;
}
