// SPDX-License-Identifier: MIT
#include "common/message_text.h"

#include "common/tokens.h"
#include "common/usage_error.h"

// Normalises message text from two sources, command-line words and a line of input. Both go
// through collapsed_text, which delays a blank until another character follows it, so that blanks
// at the end never appear. The length counted there may exceed the text kept, which lets an error
// give the full length.
void collapsed_text::add(char c) {
    if (is_white_space(c)) {
        pending_blank_ = length_ > 0;
        return;
    }
    const std::size_t added = pending_blank_ ? 2 : 1;
    // The blank and its character are kept or dropped together. With kept_ 5, "ab cd ef" stores
    // "ab cd" at length 5; the "e" would need 7, so it is only counted, and the final length is 8.
    // As length_ never shrinks, nothing is stored after the first drop.
    if (length_ + added <= kept_) {
        if (pending_blank_) text_ += ' ';
        text_ += c;
    }
    length_ += added;
    pending_blank_ = false;
}

namespace {

std::string collapse_white_space(std::string_view word) {
    collapsed_text collapsed;
    for (const char c : word)
        collapsed.add(c);
    return collapsed.text();
}

std::string too_long(std::string_view command, std::size_t length) {
    return std::string(command) + ": the message has " + std::to_string(length) +
           " characters, at most " + std::to_string(MESSAGE_LENGTH) + " are allowed";
}

}  // namespace

std::string join_message_words(std::span<const std::string_view> words, int first,
                               std::string_view command) {
    const std::string prefix = std::string(command) + ": ";
    if (words.empty()) throw usage_error(prefix + "no message given");

    std::string message;
    std::optional<std::size_t> overflow_word;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string word = collapse_white_space(words[i]);
        if (word.empty()) continue;
        if (!message.empty()) message += ' ';
        message += word;
        // Only the first word to pass the limit is remembered, and the loop goes on so that the
        // error can give the length of the whole message.
        if (message.size() > MESSAGE_LENGTH && !overflow_word) overflow_word = i;
    }

    const int last = first + static_cast<int>(words.size()) - 1;
    if (message.empty()) {
        throw usage_error(prefix + "the message is empty: arguments " + std::to_string(first) +
                          ".." + std::to_string(last) + " hold only white space");
    }
    if (overflow_word) {
        throw usage_error(too_long(command, message.size()) + "; " +
                          quote_token(words[*overflow_word]) + " (argument " +
                          std::to_string(first + static_cast<int>(*overflow_word)) +
                          ") passes the limit");
    }
    return message;
}

std::optional<std::string> read_message_line(std::istream& in) {
    auto* buffer = in.rdbuf();
    constexpr int end = std::char_traits<char>::eof();
    // Looking without consuming tells the end of input from an empty line: the first gives
    // nullopt, while a lone line break goes on to the error for a line without a message.
    if (buffer->sgetc() == end) return std::nullopt;

    collapsed_text line(MESSAGE_LENGTH);
    // The line break is consumed but not added, so the next call starts on the following line.
    // Reading on past the limit also leaves the stream there after an error.
    for (int c = buffer->sbumpc(); c != end && c != '\n'; c = buffer->sbumpc())
        line.add(static_cast<char>(c));
    if (line.length() == 0) throw usage_error("encode: the line holds no message");
    if (line.length() > MESSAGE_LENGTH) throw usage_error(too_long("encode", line.length()));
    return line.text();
}
