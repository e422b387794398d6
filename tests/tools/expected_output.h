// SPDX-License-Identifier: MIT
// The output jt65lab must print, built from expected values in its documented layout.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "figures.h"

// encode --json for a message with this code word.
std::string encode_json(const reference_message& message, const std::array<int, 63>& codeword);

// decode --json; message supplies packed, kind and unpacked.
std::string decode_json(int result, const std::vector<int>& corrected,
                        const reference_message& message);

// A labelled line of the text output, and a labelled list of symbols in two-column cells,
// 21 to a line.
std::string text_line(const std::string& label, const std::string& value);
std::string text_symbols(const std::string& label, const std::vector<int>& values);

// The "kind" line of the text output.
std::string kind_line(const std::string& kind, const message_fields& fields);

// True when text is before, then one line of text without double quotes, then after: for
// output whose unpacked text no known-answer value gives.
bool matches_around(const std::string& text, const std::string& before, const std::string& after);

// The words of a text, split at white space.
std::vector<std::string> words_of(const std::string& text);

// The lines of a text, without their line breaks.
std::vector<std::string> lines_of(const std::string& text);

// What encode writes on standard error for a message whose text reads back as unpacked: nothing
// when the two hold the same words, else one note line that quotes what the receiver reads.
// Returns an empty string when err is as expected, else what is wrong with it.
std::string check_loss_note(const std::string& err, const std::string& text,
                            const std::string& unpacked);
